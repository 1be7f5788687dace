#pragma once
// One account and one naming rule for many cameras of the batch search: every camera gets the
// user name and password, and a name of the form base, hyphen, three-digit number (the base the
// camera's model or a typed prefix), the lowest number whose name is on no camera of the
// recording server (deleted ones included, without their suffix) and among no name given to a
// camera of the search table; each name given joins those names, so later cameras avoid it,
// and a camera's own earlier name is released first, so it may keep it. Letter case counts.
// Locked while the prefix field's last check failed. VerifyCam names the cameras and sends
// them in one verification through the batch add helper, whose three signals the form relays.
// GUI thread only.

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "player/camera/CamVerifyData.h"
#include "widget/mixin/BorvLockable.h"

class BorvComboBox;
class BorvLineEdit;
class CamBatchAddHelper;

class CamBatchMultiVerify : public QWidget, public BorvLockable
{
    Q_OBJECT
public:
    CamBatchMultiVerify();

    void SetServerId(const int &serverId);
    void SetOccupiedNameList(QStringList names);
    void SetCamVerifyList(QList<CamVerifyData> list) { m_verifyList = list; }
    QList<CamVerifyData> GetCamVerifyList() const { return m_verifyList; }
    QStringList GetOccupiedNameList() const { return m_occupied; }
    void SetAutoFillNamePassword(const QString &user, const QString &password);
    bool IsLocked() override;

    bool CheckUnique(const QString &name) const;
    QString FindValidBatchName(const QString &base, const QString &name) const;
    QString GetCamBatchName(const CamVerifyData &data) const;
    void UpdateVerifyList();
    void VerifyCam();
    CamBatchAddHelper *GetCamAddHelper();

    BorvLineEdit *GetUserEdit() const { return m_user; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvLineEdit *GetPrefixEdit() const { return m_prefix; }
    BorvComboBox *GetRuleCombo() const { return m_rule; }

signals:
    void SigBeforeCamVerify();
    void SigVerified(QList<CamVerifyData> CamVerifyList);
    void SigVerifyFailed(QString strErrorMsg);

public slots:
    void SlotUpdateNamingType();
    void SlotUpdateRuleEnable();

private:
    void InitContent();
    void UpdateUniqueNameList();
    void Occupy(const QString &name);
    void Release(const QString &name);

    int m_serverId = 0;
    QList<CamVerifyData> m_verifyList;
    QSet<QString> m_serverNames;
    QStringList m_occupied;
    // How often each occupied name is held, for look-ups in constant time.
    QHash<QString, int> m_occupiedCount;
    CamBatchAddHelper *m_helper = nullptr;
    BorvLineEdit *m_user = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvComboBox *m_rule = nullptr;
    BorvLineEdit *m_prefix = nullptr;
};
