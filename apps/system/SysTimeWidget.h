#pragma once
// The "Time" tab of the system-settings window: the server's current time as a clock that
// ticks once a second from the time last loaded, its time zone, and either a date and time set
// by hand or a time server ("Synchronize with NTP server", with "Update Now"). Everything goes
// to "BORV.Vantory.System" on the window's server: "TimeGet" loads, "TimeSet" saves, "SyncNtp"
// synchronises. In time-server mode a save synchronises first and saves only after the
// synchronisation succeeded, and the greyed date and time run with the clock (until set by
// hand). Each load hands the server time to the information tab
// (SigNewCurTime); each save makes it load again (SigSaveDone).
//
// A save or a synchronisation that ends with no answer (the connection dropped) is sent again
// kResendLimit times, kResendDelayMs apart, with the window kept masked; a save the server
// refuses is not: its reason shows at once (the server's words, else its code's text), and so
// it does after the last resend (or the synchronisation failure text), the status cleared, the
// window unmasked and the form kept. A first load that fails says so with a "Retry" button. The waits run through
// a scheduler that tests may replace (SetScheduler). GUI thread only; replies reach the tab
// through the callback adapter, which drops them once the tab is gone.

#include <QDateTime>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

#include <json/json.h>

#include "apps/system/SysTimeReader.h"
#include "webapi/Destructible.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class BorvButton;
class BorvComboBox;
class BorvDateField;
class BorvEditableComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvLoadingMask;
class BorvRadioButton;
class BorvTimeField;
class QLabel;
class QTimer;
class SysLoadFailedPanel;

// The owner of the tab's "TimeGet" and "TimeSet" requests: whether the save behind them
// changed the date or the time.
class ChangeTimeInfo : public Destructible
{
public:
    explicit ChangeTimeInfo(bool changeTime) : m_changeTime(changeTime) {}
    bool IsChangeTime() const { return m_changeTime; }

private:
    bool m_changeTime;
};

class SysTimeWidget : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    static constexpr int kClockMs = 1000;
    static constexpr int kResendLimit = 3;
    static constexpr int kResendDelayMs = 2000;
    static constexpr int kSyncSuccessMs = 5000;
    // The three time servers offered.
    static const char *const kServers[3];

    // Runs step on receiver after ms milliseconds (unless receiver is gone by then); an empty
    // scheduler restores the single-shot timers.
    using Scheduler = std::function<void(int ms, QObject *receiver, std::function<void()> step)>;
    static void SetScheduler(Scheduler scheduler);

    explicit SysTimeWidget(QWidget *parent = nullptr);
    ~SysTimeWidget() override;

    // Builds the tab and starts the first load; once.
    void Init();
    // Builds the widgets only (the gallery shows replies without a server).
    void BuildUi();
    bool IsInitialised() const { return m_content != nullptr; }
    bool IsLoaded() const { return !m_notLoaded; }

    virtual void RetranslateUi();
    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    void LoadTimeInfo(bool blChangeTime);
    void SaveTimeSetting();
    void DoNtpSync(bool blSaveAfter);
    // Shows a "TimeGet" reply as the server's would be shown (the gallery's states).
    void ApplyTimeInfo(bool ok, const Json::Value &data, bool changeTime);

    void LoadTimeInfoBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void SaveTimeSettingBack(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void SyncNtpBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    // For tests and the gallery.
    QDateTime GetCurTime() const { return m_curTime; }
    QString GetClockText() const;
    QWidget *GetContent() const { return m_content; }
    BorvFieldSet *GetPanel(int index) const { return m_panels[index]; }
    BorvComboBox *GetZoneField() const { return m_zone; }
    BorvRadioButton *GetManualRadio() const { return m_manual; }
    BorvRadioButton *GetNtpRadio() const { return m_ntp; }
    BorvDateField *GetDateField() const { return m_date; }
    BorvTimeField *GetTimeField(int index) const { return m_times[index]; }
    BorvEditableComboBox *GetServerField() const { return m_server; }
    BorvButton *GetUpdateNowButton() const { return m_updateNow; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    BorvLoadingMask *GetSyncMask() const { return m_syncMask; }
    SysLoadFailedPanel *GetFailedPanel() const { return m_failed; }
    QTimer *GetClockTimer() const { return m_clock; }
    // The form as a save would send it.
    SysTimeForm GetForm() const;

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();
    void SigSaveDone();
    void SigNewCurTime(QDateTime NewCurTime);

public slots:
    void SlotSave();
    void SlotNtpUpdate();
    void SlotReset();
    void SlotUpdateCurTime();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The greyed date and time follow the running clock in time-server mode.
    void FollowClock();
    int Send(const char *method, const Json::Value &params, QSharedPointer<Destructible> owner,
             void (SysTimeWidget::*handler)(bool, const Json::Value &, const Json::Value &,
                                            QSharedPointer<Destructible>));
    void Schedule(int ms, std::function<void()> step);
    QString ProductName() const;
    void EnableByMode();
    void ShowLoadFailed(const QString &reason);
    // In time-server mode the server field must name a server: an empty one is refused on its
    // field (its reason beside it, the refusal in the status line) and nothing is sent.
    bool RefuseEmptyServer();
    QList<BorvRevertable *> Revertables() const;

    bool m_notLoaded = true;
    bool m_appliedAfterReload = false;
    bool m_syncSaveAfter = false;
    int m_saveResends = 0;
    int m_syncResends = 0;
    QDateTime m_curTime;
    QTimer *m_clock = nullptr;
    QWidget *m_content = nullptr;
    BorvFieldSet *m_panels[3] = {};
    BorvElideLabel *m_clockLabel = nullptr;
    QLabel *m_zoneLabel = nullptr;
    BorvComboBox *m_zone = nullptr;
    BorvRadioButton *m_manual = nullptr;
    BorvRadioButton *m_ntp = nullptr;
    QLabel *m_dateLabel = nullptr;
    BorvDateField *m_date = nullptr;
    QLabel *m_timeLabel = nullptr;
    BorvTimeField *m_times[3] = {};
    QLabel *m_serverLabel = nullptr;
    BorvEditableComboBox *m_server = nullptr;
    BorvButton *m_updateNow = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    BorvLoadingMask *m_syncMask = nullptr;
    SysLoadFailedPanel *m_failed = nullptr;
};
