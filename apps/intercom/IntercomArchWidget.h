#pragma once
// The "Archive Settings" tab of the intercom app: the rotation rules by which the server keeps
// one camera's intercom log ("GetArchSetting", "SetArchSetting"): days to keep (1 to 1000, sent
// as text) and, optionally, a record limit (10,000, 100,000 or 10,000,000).
//
// Contract: loads once on the first show; Save sends all three values only when something
// changed and the days are legal; a limit changed while the limit is off goes back to its saved
// value and is never sent. A failed load or save shows the server's text and keeps the page as
// edited. The reply is outside input: a missing or mistyped member gives its default (90 days,
// no limit, 100,000). GUI thread only; answers are dropped when the page is gone.

#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;
class Destructible;

class IntercomArchWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kDaysMin = 1;
    static constexpr int kDaysMax = 1000;

    // The archive settings as a page shows and sends them.
    struct ArchSetting
    {
        int keptDays = 90;
        bool limitByNum = false;
        int numLimit = 100000;
    };
    static ArchSetting ReadArchSetting(const Json::Value &data);
    // The "SetArchSetting" parameters: "kept_days" as text.
    static Json::Value SaveParams(int camId, const QString &keptDays, bool limitByNum, int numLimit);

    explicit IntercomArchWidget(QWidget *parent);
    ~IntercomArchWidget() override;

    void SetCamId(int serverId, int camId);
    void RetranslateUi();
    QString GetHelpIndex() override;
    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLegal() const;

    bool IsUiBuilt() const { return m_uiBuilt; }
    BorvLineEdit *GetDaysEdit() const { return m_days; }
    BorvCheckBox *GetLimitCheck() const { return m_limit; }
    BorvComboBox *GetNumberList() const { return m_number; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotSave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void InitArchiveSetting();
    void GetSettingWebAPI();
    void GetSettingDone(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SetSettingDone(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void TakeSavedValues();

    int m_serverId = 0;
    int m_camId = 0;
    int m_loadReq = 0;
    int m_saveReq = 0;
    bool m_uiBuilt = false;
    bool m_shown = false;
    QString m_savedDays;
    bool m_savedLimit = false;
    int m_savedNumIndex = -1;

    BorvBottomBar *m_bottomBar = nullptr;
    BorvFieldSet *m_fieldSet = nullptr;
    BorvElideLabel *m_daysLabel = nullptr;
    BorvLineEdit *m_days = nullptr;
    BorvCheckBox *m_limit = nullptr;
    BorvComboBox *m_number = nullptr;
};
