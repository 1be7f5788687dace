#pragma once
// The account and name of one camera found by the batch search, and its verification: a user
// name and password, and a name by rule (the camera's model or a typed prefix, a hyphen and the
// lowest free three-digit number; see CamBatchNaming) or typed freely. Names must differ from
// the recording server's cameras (deleted ones included, without their suffix) and from the
// names given to other cameras of the search table (a verified camera's own name excepted);
// letter case counts. The rule is applied on the first show. Locked while the name (or, when it
// is in use, the prefix) is illegal; dirty when a credential, a radio, the rule or the prefix
// changed. VerifyCam sends the one record through the batch add helper, whose three signals
// the form relays; the password never reaches the journal. GUI thread only.

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "player/camera/CamVerifyData.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"

class BorvComboBox;
class BorvLineEdit;
class BorvRadioButton;
class CamBatchAddHelper;

class CamBatchSingleVerify : public QWidget, public BorvStateSaver, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    enum NAMING_RULE : int
    {
        RULE_MODEL = 1,
        RULE_PREFIX = 2,
    };

    CamBatchSingleVerify();

    void SetServerId(const int &serverId) { m_serverId = serverId; }
    void SetCamVerifyData(CamVerifyData data);
    CamVerifyData GetCamVerifyData() const { return m_data; }
    void SetOccupiedNameList(const QStringList &names);
    void SetAutoFillNamePassword(const QString &user, const QString &password);
    void VerifyCam();
    CamBatchAddHelper *GetCamAddHelper();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override;
    void SaveState(QHash<QString, QVariant> &state) override;

    BorvLineEdit *GetUserEdit() const { return m_user; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvLineEdit *GetPrefixEdit() const { return m_prefix; }
    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvComboBox *GetRuleCombo() const { return m_rule; }
    BorvRadioButton *GetRuleRadio() const { return m_ruleRadio; }
    BorvRadioButton *GetCustomRadio() const { return m_customRadio; }

signals:
    void SigBeforeCamVerify();
    void SigVerified(QList<CamVerifyData> CamVerifyList);
    void SigVerifyFailed(QString strErrorMsg);

public slots:
    void SlotUpdateNamingType();
    void SlotUpdateCustomName();
    void SlotUpdateRuleEnable();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitContent();
    void UpdateUniqueNameList();
    void UpdateCustomName(const QString &base);
    bool IsNameFree(const QString &name);

    bool m_firstShow = true;
    int m_serverId = 0;
    CamVerifyData m_data;
    QStringList m_occupied;
    CamBatchAddHelper *m_helper = nullptr;
    BorvLineEdit *m_user = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvRadioButton *m_ruleRadio = nullptr;
    BorvComboBox *m_rule = nullptr;
    BorvLineEdit *m_prefix = nullptr;
    BorvRadioButton *m_customRadio = nullptr;
    BorvLineEdit *m_name = nullptr;
};
