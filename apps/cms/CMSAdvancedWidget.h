#pragma once
// The "Advanced" tab of the central-management app: the signed-in server's pairing mode (host,
// recording server, failover server; the compact model is never offered the host mode, the
// failover mode only while the failover add-on, service 14, is enabled), the host's video relay
// and the recording server's lock against changes from its users. The state is read once from
// "BORV.Vantory.CMS" "GetInfo" (also handed to CMSInfo); Save stays off until a read succeeded,
// so a change is never measured against a guess. Saving asks the questions CMSModeRules gives
// for the change, in order, each "No" or closed window ending the chain with nothing sent; then
// "ApplyOption". A new mode or lock takes effect at the next sign-in (a silent re-sign-in is
// asked of the main dialog); a relay change alone is committed here. The check-box window of
// leaving the failover mode is closed when the chain ends, however it ends. The page masks its
// window through SigMaskAll / SigUnmaskAll while a request is under way. GUI thread only.

#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "store/BorvAppsStatus.h"
#include "webapi/Destructible.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvBottomBar;
class BorvButtonGroup;
class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvRadioButton;
class BorvWrapLabel;
class BorvWindow;

class CMSAdvancedWidget : public QWidget, public BorvRevertableGroup, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // readInfo false: the page sends no "GetInfo" of its own and shows the loading status until
    // its owner, which asked, hands it the answer (ApplyInfo).
    explicit CMSAdvancedWidget(QWidget *parent = nullptr, bool readInfo = true);

    void RetranslateUi();
    QString GetHelpIndex() override;

    bool IsLeaveHost() const;
    bool IsLeaveRec() const;
    bool IsLeaveFailover() const;
    int GetCheckedMode() const;
    int GetCommittedMode() const;
    bool IsInfoRead() const { return m_infoRead; }
    // The "ApplyOption" parameters of what the page shows.
    Json::Value ApplyParams() const;

    void CheckSambaEnabled();
    void CheckFailover();
    void SendCheckSamba();
    void SendApplyWebapi();
    void SendGetInfoWebapi();

    // Hands a read to CMSInfo, then ApplyInfo.
    void GetInfoCallback(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    // Shows a "GetInfo" answer: the mode, relay and lock read, committed, and Save on; or the
    // failure, Save staying off.
    void ApplyInfo(bool success, const Json::Value &data);
    void CheckSambaBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void Applyback(bool success, const Json::Value &data, const Json::Value &params,
                   QSharedPointer<Destructible> owner);

    BorvFieldSet *GetPanel() const { return m_panel; }
    BorvRadioButton *GetModeButton(int mode) const;
    BorvComboBox *GetRelayCombo() const { return m_relay; }
    BorvCheckBox *GetLockBox() const { return m_lock; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    // The check-box window of leaving the failover mode while it is open.
    BorvWindow *GetLeaveFailoverWin() const;

signals:
    void SigMaskAll(bool blShowLoading);
    void SigUnmaskAll();

public slots:
    void SlotSave();
    void SlotAddonStatusChanged(ADDON_SERVICE Service, bool blEnabled);

private:
    void InitUi();
    void ApplyModeRules(int mode);
    void EndChain();
    void AskYesNo(const QString &text, void (CMSAdvancedWidget::*next)());
    void ShowFailed();

    bool m_centralEnable = false;
    bool m_infoRead = false;
    BorvFieldSet *m_panel = nullptr;
    BorvRadioButton *m_host = nullptr;
    BorvWrapLabel *m_relayLabel = nullptr;
    BorvComboBox *m_relay = nullptr;
    BorvRadioButton *m_rec = nullptr;
    BorvCheckBox *m_lock = nullptr;
    BorvRadioButton *m_failover = nullptr;
    BorvButtonGroup *m_modes = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    QPointer<BorvWindow> m_leaveFailoverWin;
};
