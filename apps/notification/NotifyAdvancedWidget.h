#pragma once
// The notification app's "Advanced" tab: the server-wide notification options that belong to no
// channel, one record read with "BORV.Vantory.Notification" "GetAdvSetting" v7 and written with
// "SetAdvSetting" v7: follow the CRVM's notifications and channel settings, how event snapshots
// are taken, what non-administrator mobile users get, combining repeated notifications, and the
// two template variables. Muting has its own call ("SetMute" v5) and a live countdown.
//
// Contract:
// - SlotLoad masks and asks; its reply unmasks, fills and commits the form and relays the three
//   facts to the other tabs (SigUpdateSyncCrvm, SigUpdateCompactMsg, SigUpdateCrvmJoinCms); a
//   failed load changes and relays nothing. A first opening ("blFirstOpen") offers the CRVM sync:
//   Yes ticks the sync box and saves at once.
// - SlotSave sends nothing without changes (status 257) or with invalid fields (259); a good save
//   commits and relays the sync and combine flags again; a failed one keeps the edits.
// - The remaining mute time is a duration ("24:00:00" for a full day, "--" when none). It counts
//   down locally once a second on the panel's clock (SetClock, for tests) and is read from the
//   server again every 30 s, after every mute toggle and when it reaches zero; the countdown
//   stops when the server reports nothing left. Load and save share one request (a newer aborts
//   the older); a resynchronisation is not sent while one is pending.
// - The form is built when the panel is first shown or one of its fields is asked for; until then
//   the panel keeps the last record loaded and the mute state, relays the facts as above and is
//   never dirty, and the form built later shows and commits that record as if it had been there.
// GUI thread only.

#include <QBasicTimer>
#include <QSharedPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "widget/label/BorvStatusWidget.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

namespace Json {
class Value;
}
class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;
class BorvRadioButton;
class BorvScrollArea;
class Destructible;
class QButtonGroup;
class QLabel;

// The advanced record as the server sends and takes it.
struct NotifyAdvancedInfo
{
    bool blSyncCrvm = false;
    bool blCompactMsg = false;
    int compactMsgInterval = 60;  // seconds
    QString strPkgName;
    QString strCompanyName;
    int muteTime = 30;  // minutes
    int snapshotType = 1;
    int snapshotPostEvtTime = 1;
    int nonAdminSetting = 0;
    bool blMuteOn = false;
    int remainMuteTime = 0;  // seconds
    bool blCrvmJoinCms = false;
    bool blFirstOpen = false;

    // A member that is missing or of another type reads as its default.
    static NotifyAdvancedInfo FromJson(const Json::Value &data);
    // The nine members "SetAdvSetting" writes, in the server's order.
    Json::Value ToSaveParams() const;
};

class NotifyAdvancedWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit NotifyAdvancedWidget(QWidget *parent);
    ~NotifyAdvancedWidget() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    QString GetHelpIndex() override;
    void RetranslateUi();
    void Validate();
    bool IsValid();

    // The record the form would save now.
    NotifyAdvancedInfo GetFormInfo();
    // "hh:mm:ss" of a duration in seconds, hours not wrapping; "--" for none.
    static QString DurationText(int seconds);

    void SetClock(Clock clock);
    bool IsMuteCountdownRunning() const { return m_muteTimer.isActive(); }
    int GetRemainSeconds() const;

    // For tests, the gallery and screenshots; each builds the form when it is not yet.
    bool IsFormBuilt() const { return m_scroll != nullptr; }
    BorvCheckBox *GetSyncBox() { EnsureForm(); return m_syncBox; }
    BorvCheckBox *GetCompactBox() { EnsureForm(); return m_compactBox; }
    BorvLineEdit *GetIntervalField() { EnsureForm(); return m_intervalField; }
    BorvLineEdit *GetPkgNameField() { EnsureForm(); return m_pkgField; }
    BorvLineEdit *GetCompanyField() { EnsureForm(); return m_companyField; }
    BorvComboBox *GetMuteList() { EnsureForm(); return m_muteList; }
    BorvButton *GetMuteButton() { EnsureForm(); return m_muteBtn; }
    QLabel *GetRemainLabel() { EnsureForm(); return m_remainLabel; }
    BorvRadioButton *GetSnapshotOneRadio() { EnsureForm(); return m_snapOne; }
    BorvRadioButton *GetSnapshotContinueRadio() { EnsureForm(); return m_snapContinue; }
    BorvComboBox *GetSnapshotIntervalList() { EnsureForm(); return m_snapInterval; }
    BorvComboBox *GetNonAdminList() { EnsureForm(); return m_nonAdmin; }

    void LoadBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);
    void SaveBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);
    void ToggleMuteNotifyBack(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void PollingRemainTimeBack(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);

signals:
    void SigUpdateSyncCrvm(bool blSyncCrvm);
    void SigUpdateCrvmJoinCms(bool blCms);
    void SigUpdateCompactMsg(bool blCompactMsg);
    void SigMask(bool blShowLoading);
    void SigUnmask();
    void SigShowStatus(WIDGET_STATUS_ID StatusId);
    void SigClearStatus();
    void SigChkAttachSnapshot();

public slots:
    void SlotLoad();
    void SlotSave();
    void SlotEnableSyncCrvm();
    void SlotToggleMuteNotify(bool blMute);
    void SlotChkAttahcSnapshot(bool blChk);
    // One second of the countdown (the timer's tick; tests call it after moving their clock).
    void SlotMuteTick();

protected:
    void timerEvent(QTimerEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Builds the form, once, and fills it with what was loaded before.
    void EnsureForm();
    void InitUi();
    void InitSignal();
    void InitCmbMuteTime();
    void InitCmbSnapshotPostTime();
    void PollingRemainTime();
    // Shows the server's mute state and restarts the local countdown from it.
    void ApplyMuteState(bool muteOn, int remainSeconds);
    // The mute button, duration list and remaining time as the mute state stands.
    void ShowMuteState();
    void FillForm(const NotifyAdvancedInfo &info);
    // The members back to the form's starting values, committed.
    void ResetForm();
    void LayoutForm(const QSize &size);
    void ShowRemain(int seconds);
    QList<BorvRevertable *> Revertables() const;

    BorvScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QList<BorvFieldSet *> m_fieldSets;
    QList<QWidget *> m_bodies;
    QList<QLabel *> m_descs;
    BorvCheckBox *m_syncBox = nullptr;
    BorvInfoIcon *m_syncIcon = nullptr;
    QLabel *m_muteForLabel = nullptr;
    BorvComboBox *m_muteList = nullptr;
    BorvButton *m_muteBtn = nullptr;
    QLabel *m_remainName = nullptr;
    QLabel *m_remainLabel = nullptr;
    QButtonGroup *m_snapGroup = nullptr;
    BorvRadioButton *m_snapOne = nullptr;
    BorvRadioButton *m_snapContinue = nullptr;
    QLabel *m_snapIntervalLabel = nullptr;
    BorvComboBox *m_snapInterval = nullptr;
    QLabel *m_nonAdminLabel = nullptr;
    BorvComboBox *m_nonAdmin = nullptr;
    BorvCheckBox *m_compactBox = nullptr;
    BorvInfoIcon *m_compactIcon = nullptr;
    QLabel *m_intervalLabel = nullptr;
    BorvLineEdit *m_intervalField = nullptr;
    BorvInfoIcon *m_intervalIcon = nullptr;
    QLabel *m_pkgLabel = nullptr;
    BorvLineEdit *m_pkgField = nullptr;
    QLabel *m_companyLabel = nullptr;
    BorvLineEdit *m_companyField = nullptr;

    int m_reqId = 0;
    int m_pollReqId = 0;
    // The last record loaded while the form was not built.
    std::optional<NotifyAdvancedInfo> m_pendingInfo;
    bool m_muteOn = false;
    QBasicTimer m_muteTimer;
    Clock m_clock;
    // The remaining seconds the server reported, and when (on m_clock).
    int m_remainAtSync = 0;
    qint64 m_syncAtMs = 0;
    // The remaining-time label's look: -1 none yet, 0 normal, 1 counting down.
    int m_remainLook = -1;
};
