#pragma once
// The "Firmware Upgrade" tab of the system-settings window: the version of the server's
// recording package, whether a newer one is available, and the steps to take it, each a request
// to the window's server (GetAppCrvId): Download (after "CheckUpgradeEnv" the server downloads
// the package as its task "@BORVPKG_DOWNLOAD_Vantory"), its progress polled every second,
// Cancel, Update Now (the package checked, then installed after a confirmation naming the
// version and the downtime) and the "Auto-update" switch, saved with Save. The client moves no
// package data itself.
//
// Before an install on the server signed in to, the session is set aside (LoginSessionArchiver)
// and the screen masked; afterwards the session is restored and signed in again silently, or,
// when the install failed, the user is signed out once the error is confirmed. For a recording
// server behind the central-management host the window closes after a successful install.
//
// The tab is dirty exactly while the check box differs from the value last loaded or saved.
// A failed information load names the server's error (the reply's text; the red "check your
// Internet connection" line only when the server answers that it cannot reach its update
// service): in the tab with "Retry" while nothing was loaded ("Unable to load the server's
// firmware information."), in the status row over what a later reload keeps. It never pops a
// box: the tab loads with the window, usually behind another tab. Buttons change only with the transitions of a download; a later information reply
// leaves them. The one-second polls and the 24-hour reload run through a scheduler that tests may
// replace (SetScheduler). GUI thread only; replies reach the tab through the callback adapter,
// which drops them once the tab is gone.

#include <QPointer>
#include <QSharedPointer>
#include <functional>

#include <json/json.h>

#include "apps/system/SysFirmwareReader.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvBottomBar;
class BorvButton;
class BorvCheckBox;
class BorvElideLabel;
class Destructible;
class LoginSessionArchiver;
class QTimer;
class SysLoadFailedPanel;

class SysFirmwareWidget : public BorvScrollArea, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;
    static constexpr int kReloadMs = 86400000;

    // Runs step on receiver after ms milliseconds (unless receiver is gone by then); an empty
    // scheduler restores the single-shot timers.
    using Scheduler = std::function<void(int ms, QObject *receiver, std::function<void()> step)>;
    static void SetScheduler(Scheduler scheduler);

    explicit SysFirmwareWidget(QWidget *parent = nullptr);
    ~SysFirmwareWidget() override;

    // Builds the tab, starts the 24-hour reload and asks for the information.
    void Init();
    // Builds the widgets only (the gallery shows replies without a server).
    void BuildUi();
    void RetranslateUi();

    // For tests and the gallery.
    bool IsBuilt() const { return m_content != nullptr; }
    bool IsLoading() const { return m_loading; }
    const SysFirmwareInfo &GetInfo() const { return m_info; }
    QString GetStatusText() const { return m_statusText; }
    QString GetPackagePath() const { return m_packagePath; }
    QWidget *GetContent() const { return m_content; }
    BorvElideLabel *GetVersionValue() const { return m_versionValue; }
    BorvElideLabel *GetStatusValue() const { return m_statusValue; }
    BorvCheckBox *GetAutoUpdate() const { return m_autoUpdate; }
    BorvButton *GetDownloadButton() const { return m_download; }
    BorvButton *GetCancelButton() const { return m_cancel; }
    BorvButton *GetUpdateNowButton() const { return m_updateNow; }
    BorvElideLabel *GetProgressLabel() const { return m_progress; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    SysLoadFailedPanel *GetFailedPanel() const { return m_failed; }
    QTimer *GetReloadTimer() const { return m_reloadTimer; }
    QWidget *GetInstallingIndicator() const { return m_installing; }
    // Shows a reply as the server's would be shown (the gallery's states).
    void ApplyInfoReply(bool ok, const Json::Value &data);
    void ApplyStatusReply(bool ok, const Json::Value &data);

    // Reply handlers.
    void LoadInfoCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void SetAutoUpdateCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void CheckEnvCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void DownloadCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void GetStatusCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void CancelCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void CheckPkgCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void UpgradeCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

    // The confirmation's text for the window's server.
    QString ConfirmationText() const;

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();

public slots:
    void SlotLoadInfo();
    // Asks again after a failed load, masked.
    void SlotRetry();
    void SlotSetAutoUpdate();
    void SlotCheckEnv();
    void SlotGetStatus();
    void SlotCheckPkg();
    void SlotCancel();
    void SlotUpgrade();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int Send(const char *api, const char *method, const Json::Value &params,
             void (SysFirmwareWidget::*handler)(bool, const Json::Value &, const Json::Value &,
                                                QSharedPointer<Destructible>),
             bool passBlocked = false);
    void Download();
    void CheckBeforeUpgrade();
    void UpdateBtnsToDownloading();
    void ShowError(const Json::Value &reply, bool log);
    void SchedulePoll();
    void ReleaseInstallingIndicator();

    bool m_loading = true;
    SysFirmwareInfo m_info;
    QString m_statusText;
    QString m_packagePath;
    QWidget *m_content = nullptr;
    BorvElideLabel *m_description = nullptr;
    BorvElideLabel *m_versionCaption = nullptr;
    BorvElideLabel *m_versionValue = nullptr;
    BorvElideLabel *m_statusCaption = nullptr;
    BorvElideLabel *m_statusValue = nullptr;
    BorvCheckBox *m_autoUpdate = nullptr;
    BorvButton *m_download = nullptr;
    BorvButton *m_cancel = nullptr;
    BorvButton *m_updateNow = nullptr;
    BorvElideLabel *m_progress = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    SysLoadFailedPanel *m_failed = nullptr;
    QTimer *m_reloadTimer = nullptr;
    LoginSessionArchiver *m_archiver = nullptr;
    QPointer<QWidget> m_installing;
};
