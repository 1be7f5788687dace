#pragma once
// One event of an action rule, as a collapsible panel of the event page: the event source, the
// recording server (central-management host editing its own rules only), the device or
// cameras, the event, one item row where the event needs it (digital input, application,
// intercom event, access rule), the trigger type, and for webhook and external-device events
// the incoming webhook URL or the external command.
//
// Contract:
// - Every choice narrows the next one: a new source refills the devices, a new device the
//   events, a new event shows or hides the item rows and fixes or frees the trigger type.
// - Device and capability data come from the page manager's caches. A camera source whose
//   server's cameras are not cached asks for them and keeps its old choices until they arrive;
//   a door or access-controller source without door data asks for them and resumes when the
//   manager reports them. That report reaches every panel of the page: only a panel with a
//   pending import or one that asked reacts; the others keep the operator's choices.
// - Export gives one event entry ("id", "evtSrc", "evtCrvId", "evtDevId", "evtDevIds",
//   "evtId", "evtWebhookToken", "evtItem" where the event uses one, "evtTrig"); Import shows
//   one, read with the typed readers (a member of another type is a missing value).
// - The webhook URL percent-encodes its query values, so a token with "+", "/", "&" or "="
//   reaches the server unchanged. No journal line carries the URL or the token.
// GUI thread only; replies reach the panel only while it exists.

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "widget/input/BorvFieldSet.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ActRuleMultiSelectField;
class ActRulePageMgr;
class BorvButton;
class BorvComboBox;
class BorvElideLabel;
class BorvIconButton;
class BorvInfoIcon;
class BorvTextEdit;
class Destructible;
class QGridLayout;
class QLabel;

// The "evtSrc" values.
enum ACTRULE_EVT_SRC : int
{
    ACTRULE_EVT_SRC_CAMERA = 0,
    ACTRULE_EVT_SRC_EXTERNAL = 1,
    ACTRULE_EVT_SRC_DOOR = 2,
    ACTRULE_EVT_SRC_ACS_CTRLER = 3,
    ACTRULE_EVT_SRC_SERVER = 4,
    ACTRULE_EVT_SRC_IOMODULE = 7,
    ACTRULE_EVT_SRC_POS = 8,
    ACTRULE_EVT_SRC_SPEAKER = 9,
    ACTRULE_EVT_SRC_QVA = 11,
    ACTRULE_EVT_SRC_WEBHOOK = 13,
};

class EventFieldSet : public BorvFieldSet, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    typedef QList<QPair<QString, int>> Items;
    // The item-data role that marks an analytics task group in the device row.
    static const int kGroupRole = Qt::UserRole + 1;

    EventFieldSet(QWidget *parent, ActRulePageMgr *manager, int number);
    ~EventFieldSet() override;

    int GetIdx() const { return m_idx; }
    void SetIdx(int idx);
    Json::Value Export() const;
    // True when the entry's recording server is not normal (the page reports it).
    bool Import(const Json::Value &entry);
    void ResetContent();
    void ValidateSelection();
    void UpdateTitleStatus(const Json::Value &entry);
    void UpdateSourceFromActChanged();
    void AdjustSize();
    bool IsImportPending() const { return m_importPending; }
    // The title carries the "Invalid" mark.
    bool IsTitleInvalid() const { return m_titleInvalid; }

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    // ---- the vocabulary (stateless rules, also for the tests) ----
    // The events a source lists; for analytics, group tells a task group from a task.
    static Items SourceEvents(int source, bool group, bool peopleCounting, bool motion);
    // 0 one time, 1 constant, -1 the user's choice; unknown sets *unknown.
    static int FixedTrigType(int event, bool *unknown);
    static bool IsSupportCmbTrigType(int source);
    static bool IsShowCmbDI(int source, int event);
    static bool IsShowCmbIntercom(int source, int event);
    // The incoming webhook URL of a base ("scheme://address:port") and a token.
    static QString BuildWebhookUrl(const QString &base, const QString &token);

    // ---- rows and state (for the event page, the tests and the gallery) ----
    int GetSource() const;
    int GetServerId() const;
    int GetEventId() const;
    QList<int> GetDeviceIdList() const;
    const QString &GetWebhookToken() const { return m_webhookToken; }
    QString TokenToUrl() const;
    BorvComboBox *GetCmbSource() const { return m_cmbSource; }
    BorvComboBox *GetCmbServer() const { return m_cmbServer; }
    BorvComboBox *GetCmbDevice() const { return m_cmbDevice; }
    ActRuleMultiSelectField *GetCamField() const { return m_camField; }
    BorvComboBox *GetCmbEvent() const { return m_cmbEvent; }
    BorvComboBox *GetCmbDI() const { return m_cmbDI; }
    BorvComboBox *GetCmbApp() const { return m_cmbApp; }
    BorvComboBox *GetCmbIntercom() const { return m_cmbIntercom; }
    BorvComboBox *GetCmbAcsRule() const { return m_cmbAcsRule; }
    BorvComboBox *GetCmbTrigType() const { return m_cmbTrigType; }
    BorvTextEdit *GetUrlField() const { return m_urlField; }
    QWidget *GetLinkArea() const { return m_linkArea; }
    BorvButton *GetBtnGetCommand() const { return m_btnGetCommand; }
    BorvInfoIcon *GetLaTip() const { return m_laTip; }
    BorvIconButton *GetBtnRefresh() const { return m_btnRefresh; }
    BorvIconButton *GetBtnCopy() const { return m_btnCopy; }
    QString GetDeviceLabelText() const;

    // Reply of the token request.
    virtual void GetRefreshTokenCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                                         QSharedPointer<Destructible> owner);

signals:
    void SigEventChanged();
    void SigUpdateCmbCamCapDone();
    void SigTextCopyDone();

public slots:
    void SlotUpdateSourceDepend();
    void SlotUpdateSourceDependPhase2();
    void SlotUpdateServerDepend();
    void SlotUpdateDeviceDepend();
    void SlotUpdateEventDepend();
    void SlotEnumRecCamCapDone();
    void SlotEnumRecAcsCtrlerDoorDone();
    void SlotShowExtCmdWin();
    void SlotRefreshWebhookUrl();
    void SlotCopyWebhookUrl();

private:
    void InitUi();
    void InitContent();
    void InitSignal();
    bool UpdateCmbDevice();
    void UpdateCmbEvent();
    void FilterCamEvent(Items &list) const;
    void UpdateCmbTrigType();
    void UpdateCmbServerVisible();
    void CheckCmbServerValid(bool importing);
    void UpdateCmbDIContent();
    void UpdateCmbDIVisble();
    void UpdateCmbIntercomContent();
    void UpdateCmbIntercomVisble();
    void UpdateCmbAcapApp();
    void UpdateCmbAcsRule();
    void UpdateWebhookUrlField();
    void UpdateBtnGetCommand();
    void UpdateLaTipVisble();
    void RequestToken();
    void RestoreFromDevice(int devId, const QString &devIds, int evtId, int item, const Json::Value *entry);
    bool IsCmsHostEditing() const;
    int ChosenData(const BorvComboBox *combo) const;
    void SetRowVisible(QWidget *label, QWidget *field, bool visible);

    bool m_importPending = false;
    int m_storedId = -1;
    int m_pendingDevId = 0;
    int m_pendingEvtId = 0;
    int m_idx = 1;
    int m_pendingItem = 0;
    QString m_pendingCamList;
    QString m_webhookToken;
    ActRulePageMgr *m_mgr = nullptr;
    // This panel asked for door data and waits for them.
    bool m_doorWait = false;
    // A token request of this panel is outstanding.
    bool m_tokenPending = false;
    bool m_titleInvalid = false;

    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
    BorvElideLabel *m_lblSource = nullptr;
    BorvComboBox *m_cmbSource = nullptr;
    BorvElideLabel *m_lblServer = nullptr;
    BorvComboBox *m_cmbServer = nullptr;
    BorvElideLabel *m_lblDevice = nullptr;
    BorvComboBox *m_cmbDevice = nullptr;
    ActRuleMultiSelectField *m_camField = nullptr;
    BorvElideLabel *m_lblEvent = nullptr;
    BorvComboBox *m_cmbEvent = nullptr;
    BorvInfoIcon *m_laTip = nullptr;
    BorvElideLabel *m_lblDI = nullptr;
    BorvComboBox *m_cmbDI = nullptr;
    BorvElideLabel *m_lblApp = nullptr;
    BorvComboBox *m_cmbApp = nullptr;
    BorvElideLabel *m_lblIntercom = nullptr;
    BorvComboBox *m_cmbIntercom = nullptr;
    BorvElideLabel *m_lblAcsRule = nullptr;
    BorvComboBox *m_cmbAcsRule = nullptr;
    BorvElideLabel *m_lblTrigType = nullptr;
    BorvComboBox *m_cmbTrigType = nullptr;
    QWidget *m_linkArea = nullptr;
    QLabel *m_lblUrl = nullptr;
    BorvIconButton *m_btnRefresh = nullptr;
    BorvIconButton *m_btnCopy = nullptr;
    BorvTextEdit *m_urlField = nullptr;
    QWidget *m_commandRow = nullptr;
    BorvButton *m_btnGetCommand = nullptr;
    BorvInfoIcon *m_cmdTip = nullptr;
};
