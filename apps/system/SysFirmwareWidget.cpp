/*
 * Runs the firmware tab as a chain of web requests in which each reply decides the next step. An
 * information reply fills the page and, for an available update, leads to a status request; its
 * answer offers Download, offers Update now or keeps polling. Download first has the server's
 * environment checked, while Update now checks the package, asks the user and then installs. Later
 * steps read what earlier ones left in m_info and m_packagePath, so they depend on this order. The
 * download, cancel and update buttons are disabled while their own request runs.
 */
#include "apps/system/SysFirmwareWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/system/SysLoadFailedPanel.h"
#include "core/CommonUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "login/LoginSessionArchiver.h"
#include "skin/Skin.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace SysFirmwareWidgetFile {

// One scheduler for all instances of the tab, created empty on first use. SchedulePoll() takes
// QTimer while it is empty.
SysFirmwareWidget::Scheduler &SchedulerRef()
{
    static SysFirmwareWidget::Scheduler scheduler;
    return scheduler;
}

const char *const kSystemApi = "BORV.Vantory.System";
const char *const kPackageApi = "BORV.Core.Package.Installation";
const char *const kPackageDownloadApi = "BORV.Core.Package.Installation.Download";
const char *const kPackageName = "Vantory";
// Timeouts of the requests that a recording server answers through its host (seconds).
constexpr int kCheckTimeoutS = 80;
constexpr int kInstallTimeoutS = 420;

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::SYSTEM, key);
}

}  // namespace SysFirmwareWidgetFile

// Changes how the wait between two status polls is timed, for the whole process; an empty
// scheduler brings QTimer back. It takes effect with the next poll that is scheduled, not with one
// already waiting.
void SysFirmwareWidget::SetScheduler(Scheduler scheduler)
{
    SysFirmwareWidgetFile::SchedulerRef() = std::move(scheduler);
}

SysFirmwareWidget::SysFirmwareWidget(QWidget *parent) : BorvScrollArea(parent, true)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

SysFirmwareWidget::~SysFirmwareWidget()
{
    // The installation mask is not given this tab as a parent, so it would stay on the screen if
    // the tab went away during an installation.
    ReleaseInstallingIndicator();
}

void SysFirmwareWidget::Init()
{
    // The timer doubles as the mark that Init() has run: a second call neither starts another
    // timer nor sends another load.
    if (m_reloadTimer) {
        return;
    }
    BuildUi();
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setInterval(kReloadMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &SysFirmwareWidget::SlotLoadInfo);
    m_reloadTimer->start();
    // The timer first fires after a full interval, so the first load is sent by hand.
    SlotLoadInfo();
}

void SysFirmwareWidget::BuildUi()
{
    using namespace SysFirmwareWidgetFile;
    // The two functions that apply replies call this as well, so a reply can be applied before
    // Init() has run; the page is still built only once.
    if (m_content) {
        return;
    }
    auto *page = new QWidget(this);
    m_content = new QWidget(page);
    m_description = new BorvElideLabel(m_content);
    m_versionCaption = new BorvElideLabel(m_content);
    m_versionValue = new BorvElideLabel(m_content);
    // The version is a text from the server and is set unescaped, so the label must not take it
    // for markup.
    m_versionValue->setTextFormat(Qt::PlainText);
    m_statusCaption = new BorvElideLabel(m_content);
    m_statusValue = new BorvElideLabel(m_content);
    // This row holds the markup of StatusRichText(), whose link opens outside the application;
    // server texts have to be escaped before they are set here.
    m_statusValue->setTextFormat(Qt::RichText);
    m_statusValue->setOpenExternalLinks(true);
    m_statusValue->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_statusValue->setStyleSheet(
        QStringLiteral("BorvElideLabel {color: ") +
        GetSkinInstance()->GetColor(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::FIRMWARE_LASTEST_UPDATE).name() +
        QStringLiteral(";}"));
    m_autoUpdate = new BorvCheckBox(m_content);
    m_download = new BorvButton(m_content);
    m_cancel = new BorvButton(m_content);
    m_updateNow = new BorvButton(m_content);
    m_progress = new BorvElideLabel(m_content);
    m_progress->setTextFormat(Qt::PlainText);
    m_bottomBar = new BorvBottomBar(page);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    m_failed = new SysLoadFailedPanel(StrTable::LoadStr(StrTable::system_firmware_load_failed), page);
    m_failed->hide();
    connect(m_failed, &SysLoadFailedPanel::SigRetry, this, &SysFirmwareWidget::SlotRetry);

    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(SkinInt(SKIN_SYSTEM::FIRMWARE_DOWNLOAD_SPACING));
    buttons->addWidget(m_download);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_updateNow);
    buttons->addWidget(m_progress);
    buttons->addStretch();

    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::FIRMWARE_GRID_LAYOUT_CONTENT_MARGIN));
    grid->setVerticalSpacing(SkinInt(SKIN_SYSTEM::FIRMWARE_CONTENT_SPACING));
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, SkinInt(SKIN_SYSTEM::FIRMWARE_COL_1_W));
    grid->setColumnMinimumWidth(1, SkinInt(SKIN_SYSTEM::FIRMWARE_COL_2_W));
    for (int row = 0; row < 4; ++row) {
        grid->setRowMinimumHeight(row, SkinInt(SKIN_SYSTEM::FIRMWARE_ROW_H));
    }
    grid->addWidget(m_description, 0, 0, 1, 2);
    grid->addWidget(m_versionCaption, 1, 0);
    grid->addWidget(m_versionValue, 1, 1);
    grid->addWidget(m_statusCaption, 2, 0);
    grid->addWidget(m_statusValue, 2, 1);
    grid->addWidget(m_autoUpdate, 3, 0);
    grid->addLayout(buttons, 3, 1);
    // Column 2 and row 4 hold nothing and take the spare room, which keeps the rows together at
    // the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    layout->setSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_SPACING));
    // The failure panel and the content share this place with equal stretch; at most one of them
    // is visible at a time.
    layout->addWidget(m_failed, 1);
    layout->addWidget(m_content, 1);
    layout->addWidget(m_bottomBar);
    setWidget(page);

    // Which of these four shows depends on replies of the server, so they start hidden and the
    // replies reveal them. The content and the bottom bar stay hidden until the first information
    // reply, so that no empty version appears.
    m_download->hide();
    m_cancel->hide();
    m_updateNow->hide();
    m_progress->hide();
    m_content->hide();
    m_bottomBar->hide();

    connect(m_download, &QPushButton::clicked, this, &SysFirmwareWidget::SlotCheckEnv);
    connect(m_cancel, &QPushButton::clicked, this, &SysFirmwareWidget::SlotCancel);
    connect(m_updateNow, &QPushButton::clicked, this, &SysFirmwareWidget::SlotCheckPkg);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QPushButton::clicked, this,
            &SysFirmwareWidget::SlotSetAutoUpdate);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QPushButton::clicked, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });

    // Needs every widget made above, the bottom bar and the failure panel included.
    RetranslateUi();
    AddRevertable(m_autoUpdate);
    m_archiver = new LoginSessionArchiver(this);
}

void SysFirmwareWidget::RetranslateUi()
{
    if (!m_content) {
        return;
    }
    m_description->setText(StrTable::LoadStr(StrTable::system_firmware_description));
    m_versionCaption->setText(LoadStrColon(StrTable::system_info_vantory_version));
    m_statusCaption->setText(LoadStrColon(StrTable::vtry_common_status));
    m_autoUpdate->setText(StrTable::LoadStr(StrTable::system_firmware_auto_update));
    m_download->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_cancel->setText(StrTable::LoadStr(StrTable::vtry_common_common_cancel));
    m_updateNow->setText(StrTable::LoadStr(StrTable::system_firmware_update_now));
    m_bottomBar->RetranslateUi();
    m_failed->RetranslateUi();
    // During the first load or a retry the row is left alone, because the reply sets it anyway.
    if (!m_loading) {
        m_statusValue->setText(m_statusText);
    }
}

void SysFirmwareWidget::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    // Asks for the mask again if the tab comes to the front while a load is still running;
    // ApplyInfoReply() clears m_loading and takes the mask away.
    if (m_loading) {
        emit SigMask(true);
    }
}

// Every request of this tab leaves through here, with API version 1 and the id GetAppCrvId() gives
// for this widget. The reply comes back to the handler, a member function of this class.
int SysFirmwareWidget::Send(const char *api, const char *method, const Json::Value &params,
                            void (SysFirmwareWidget::*handler)(bool, const Json::Value &, const Json::Value &,
                                                               QSharedPointer<Destructible>),
                            bool passBlocked)
{
    return SendWebApi(QString::fromLatin1(api), QString::fromLatin1(method), 1, GetAppCrvId(this), params,
                      QSharedPointer<Destructible>(),
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<SysFirmwareWidget>(this, handler)),
                      {}, nullptr, BorvWebApi::REDIRECT_NONE, false, passBlocked);
}

// Shows the server's reason, escaped because it goes into a message box as markup. The journal
// line is a fixed text without the reply; only a failed installation on a recording server passes
// log as false.
void SysFirmwareWidget::ShowError(const Json::Value &reply, bool log)
{
    if (log) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Send webapi failed");
    }
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(reply).toHtmlEscaped(), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void SysFirmwareWidget::SlotRetry()
{
    m_failed->hide();
    // Set before the request, so that showEvent() asks for the mask again if the user leaves the
    // tab and returns before the reply.
    m_loading = true;
    emit SigMask(true);
    SlotLoadInfo();
}

void SysFirmwareWidget::SlotLoadInfo()
{
    using namespace SysFirmwareWidgetFile;
    VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_DEBUG, "Get firmware info send web api");
    Send(kSystemApi, "GetFirmwareInfo", Json::Value(), &SysFirmwareWidget::LoadInfoCallBack);
}

void SysFirmwareWidget::LoadInfoCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    // The reply goes into the journal through WriteRedacted() and not as it came.
    VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_DEBUG, "Get firmware info callback, success = '%d', response = '%s'",
             ok ? 1 : 0, VTRYJson::WriteRedacted(data).c_str());
    ApplyInfoReply(ok, data);
}

void SysFirmwareWidget::ApplyInfoReply(bool ok, const Json::Value &data)
{
    BuildUi();
    SysFirmwareInfo info = SysFirmwareReader::ReadInfo(ok, data);
    if (info.state == SysFirmwareInfo::STATE_NO_INFO) {
        // A reply that succeeded but has no usable content carries no error to translate, so it
        // gets the general system error text.
        const QString reason = ok ? StrTable::LoadStr(StrTable::vtry_common_error_system) : GetErrorMsg(data);
        // m_info is replaced only by a usable reply, so this state in it means that no load has
        // succeeded so far.
        if (m_info.state == SysFirmwareInfo::STATE_NO_INFO) {
            // Nothing loaded yet: the tab says so, with the server's reason and Retry, in place of
            // an empty version (no box over whatever tab is in front).
            m_failed->SetMessage(StrTable::LoadStr(StrTable::system_firmware_load_failed) + QLatin1Char('\n') +
                                 reason);
            m_failed->show();
            m_content->hide();
            m_bottomBar->hide();
            m_loading = false;
            emit SigUnmask();
            return;
        }
        // A later reload that fails keeps what was shown and names the reason in the status row.
        m_statusText = QStringLiteral("<span style='color: ") +
                       GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR).name() +
                       QStringLiteral(";'>") + reason.toHtmlEscaped() + QStringLiteral("</span>");
    } else {
        // Download() and SlotCheckEnv() later take the link, the size and the checksum from here.
        // An unreachable update service counts as a usable reply too and replaces the previous
        // one.
        m_info = info;
        m_versionValue->setText(info.version);
        // A reply without the switch leaves the check box as it is, instead of showing it as off.
        if (info.hasAutoUpdate) {
            m_autoUpdate->setChecked(info.autoUpdate);
        }
        m_statusText = SysFirmwareReader::StatusRichText(info);
    }
    m_statusValue->setText(m_statusText);
    m_failed->hide();
    m_content->show();
    m_bottomBar->show();
    CommitChange();
    m_loading = false;
    emit SigUnmask();
    // m_info may still say that an update is available after a failed reload; comparing it with
    // the state of this reply keeps such a failure from asking for the download status.
    if (m_info.state == SysFirmwareInfo::STATE_UPDATE_AVAILABLE && info.state == m_info.state) {
        // A progress above 0 means the server already has a download running, perhaps begun before
        // this tab was opened, so Cancel appears without waiting for the status reply.
        if (info.progress > 0) {
            UpdateBtnsToDownloading();
        }
        // Asked even without progress: the Download button is hidden from the start, and it takes
        // a finished status without a task to show it.
        SlotGetStatus();
    }
}

void SysFirmwareWidget::SlotSetAutoUpdate()
{
    using namespace SysFirmwareWidgetFile;
    // Without a change nothing is sent, and the bottom bar says so.
    if (!IsDirty()) {
        m_bottomBar->SlotShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    emit SigMask(false);
    // The switch has no parameter; its two positions are two methods of the API.
    Send(kSystemApi, m_autoUpdate->isChecked() ? "AutoUpdateEnable" : "AutoUpdateDisable", Json::Value(),
         &SysFirmwareWidget::SetAutoUpdateCallBack);
}

void SysFirmwareWidget::SetAutoUpdateCallBack(bool ok, const Json::Value &, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    if (ok) {
        // Makes the new position the saved one before the reload goes out, so the reload's reply
        // does not meet an unsaved change.
        CommitChange();
        m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
        SlotLoadInfo();
    } else {
        // The change is not committed on this path, so it still counts as unsaved and Save can
        // send it again.
        m_bottomBar->SlotClearStatus();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
    }
    // Both outcomes pass here, which pairs with the mask shown when the request was sent.
    emit SigUnmask();
}

void SysFirmwareWidget::SlotCheckEnv()
{
    using namespace SysFirmwareWidgetFile;
    // Stays disabled over two requests, the environment check and the start of the download.
    // CheckEnvCallBack() enables it again only on failure; otherwise DownloadCallBack() does,
    // which keeps a second click from starting the chain twice.
    m_download->setEnabled(false);
    Json::Value params(Json::objectValue);
    params["id"] = kPackageName;
    params["size"] = Json::Int64(m_info.size);
    Send(kSystemApi, "CheckUpgradeEnv", params, &SysFirmwareWidget::CheckEnvCallBack);
}

void SysFirmwareWidget::CheckEnvCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    if (ok) {
        Download();
        return;
    }
    m_download->setEnabled(true);
    ShowError(data, true);
}

// Starts the download with the same "install" method that SlotUpgrade() uses for the installation:
// here it is given a url with size and checksum, there the path of a file on the server.
void SysFirmwareWidget::Download()
{
    using namespace SysFirmwareWidgetFile;
    Json::Value params(Json::objectValue);
    params["url"] = m_info.link.toStdString();
    params["name"] = kPackageName;
    params["filesize"] = Json::Int64(m_info.size);
    params["checksum"] = m_info.checksum.toStdString();
    Send(kPackageApi, "install", params, &SysFirmwareWidget::DownloadCallBack);
}

void SysFirmwareWidget::DownloadCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    if (ok) {
        UpdateBtnsToDownloading();
        // The first status request goes out at once; the waits come only between the following
        // ones.
        SlotGetStatus();
    } else {
        ShowError(data, true);
    }
    // Enabled again on success too, although hidden by then, so that it works when a later reply
    // shows it again.
    m_download->setEnabled(true);
}

void SysFirmwareWidget::UpdateBtnsToDownloading()
{
    m_download->hide();
    m_cancel->show();
    // Drops the percentage of an earlier download, which would otherwise show until the next
    // status reply.
    m_progress->clear();
    m_progress->show();
}

void SysFirmwareWidget::SlotGetStatus()
{
    using namespace SysFirmwareWidgetFile;
    Json::Value params(Json::objectValue);
    params["task_id"] = SysFirmwareReader::kDownloadTask;
    Send(kPackageApi, "status", params, &SysFirmwareWidget::GetStatusCallBack);
}

void SysFirmwareWidget::GetStatusCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    ApplyStatusReply(ok, data);
}

// Handles one status reply and decides whether another is requested. A failed reply shows its
// error and ends the polling, since no further request is scheduled on that path.
void SysFirmwareWidget::ApplyStatusReply(bool ok, const Json::Value &data)
{
    BuildUi();
    const SysFirmwareStatus status = SysFirmwareReader::ReadStatus(ok, data);
    if (!status.ok) {
        ShowError(data, true);
        return;
    }
    if (status.finished) {
        m_cancel->hide();
        m_progress->hide();
        // A finished task that still has its id has left a package to install, so Update now
        // appears; without an id there is nothing to install and Download appears. Exactly one of
        // the two is visible afterwards.
        m_updateNow->setVisible(status.hasTaskId);
        m_download->setVisible(!status.hasTaskId);
        return;
    }
    // Below 1 the download is running: 0.45 shows as 45 % and the next poll is scheduled. At 1 the
    // text stays as it is, and polling goes on only while the server reports an installation. A
    // reply without progress reads as 1 and takes that second way.
    if (status.progress < 1) {
        m_progress->setText(SysFirmwareReader::ProgressText(status.progress));
        SchedulePoll();
    } else if (status.installing) {
        SchedulePoll();
    }
}

void SysFirmwareWidget::SchedulePoll()
{
    // A scheduler set from outside may run the step after the tab has been destroyed; the guarded
    // pointer then makes the step do nothing. QTimer drops the call by itself, since the tab is
    // its context object.
    const QPointer<SysFirmwareWidget> self(this);
    auto step = [self] {
        if (self) {
            self->SlotGetStatus();
        }
    };
    const Scheduler &scheduler = SysFirmwareWidgetFile::SchedulerRef();
    if (scheduler) {
        scheduler(kPollMs, this, step);
    } else {
        QTimer::singleShot(kPollMs, this, step);
    }
}

void SysFirmwareWidget::SlotCancel()
{
    using namespace SysFirmwareWidgetFile;
    // Keeps a second cancel from being sent before the reply to this one; the reply enables the
    // button again whether it succeeded or not.
    m_cancel->setEnabled(false);
    m_progress->hide();
    Json::Value params(Json::objectValue);
    params["taskid"] = SysFirmwareReader::kDownloadTask;
    Send(kPackageApi, "cancel", params, &SysFirmwareWidget::CancelCallBack);
}

void SysFirmwareWidget::CancelCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    if (ok) {
        // Download is not shown here: it returns with a status reply that is finished and has no
        // task id.
        m_cancel->hide();
    } else {
        ShowError(data, true);
    }
    m_cancel->setEnabled(true);
}

void SysFirmwareWidget::SlotCheckPkg()
{
    using namespace SysFirmwareWidgetFile;
    m_updateNow->setEnabled(false);
    // The mask and the disabled button last until CheckPkgCallBack(), which undoes both on either
    // outcome.
    emit SigMask(true);
    Json::Value params(Json::objectValue);
    params["taskid"] = SysFirmwareReader::kDownloadTask;
    // Only a recording server gets the time limit, as its request is passed on through the host.
    if (GetAppCrvId(this) != 0) {
        params["timeout"] = kCheckTimeoutS;
    }
    Send(kPackageDownloadApi, "check", params, &SysFirmwareWidget::CheckPkgCallBack);
}

void SysFirmwareWidget::CheckPkgCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    // A failed request and a reply without a file name end up the same, as an empty path, so one
    // branch below handles both.
    const QString path = ok ? SysFirmwareReader::ReadPackagePath(data) : QString();
    if (!path.isEmpty()) {
        // Kept for SlotUpgrade(), which runs only after the user has agreed and has no reply of
        // its own to read the path from.
        m_packagePath = path;
        CheckBeforeUpgrade();
    } else {
        // Back to the state before the download: the package is not (or no longer) there.
        m_download->show();
        m_updateNow->hide();
        m_packagePath.clear();
    }
    emit SigUnmask();
    m_updateNow->setEnabled(true);
}

// Builds the question from two parts, the new version with its downtime and below it what the
// update means for this connection. The recording server is asked about first, so the local
// display and sign-in texts are used only for the server itself. The result is markup, which is
// why the version and the model name are escaped before they are filled in.
QString SysFirmwareWidget::ConfirmationText() const
{
    QString consequence;
    if (GetAppCrvId(this) != 0) {
        consequence = StrTable::LoadStr(StrTable::system_firmware_confirm_cms);
    } else if (IsNvr()) {
        consequence = StrTable::LoadStr(StrTable::system_firmware_confirm_local_display);
    } else {
        QString model = QString::fromUtf8(GetLocalDevModelName());
        // Gives the sentence a name to show when the model is not known.
        if (model.isEmpty()) {
            model = QStringLiteral("Vantory");
        }
        consequence = StrTable::LoadStr(StrTable::system_firmware_confirm_relogin).replace(QStringLiteral("{0}"),
                                                                                          model.toHtmlEscaped());
    }
    const QString version =
        StrTable::LoadStr(StrTable::system_firmware_confirm_downtime)
            .replace(QStringLiteral("{0}"), m_info.newVersion.toHtmlEscaped());
    return version + QStringLiteral("<br />") + consequence;
}

void SysFirmwareWidget::CheckBeforeUpgrade()
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, ConfirmationText(), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // Queued, so SlotUpgrade() runs from the event loop after the box has finished handling the
    // click, and not within it; SlotUpgrade() opens a window of its own.
    connect(box, &BorvMsgWidget::SigYesClicked, this, &SysFirmwareWidget::SlotUpgrade, Qt::QueuedConnection);
}

// Closes whichever indicator is up, the message box or the screen mask, and may be called when
// there is none. The widget is deleted later, from the event loop, so events still under way in it
// can finish.
void SysFirmwareWidget::ReleaseInstallingIndicator()
{
    if (m_installing) {
        m_installing->close();
        m_installing->deleteLater();
    }
    m_installing = nullptr;
}

void SysFirmwareWidget::SlotUpgrade()
{
    using namespace SysFirmwareWidgetFile;
    // Takes down an indicator left from an earlier attempt, since m_installing can hold only one.
    ReleaseInstallingIndicator();
    Json::Value params(Json::objectValue);
    params["path"] = m_packagePath.toStdString();
    // On a recording server only this window is affected, so a box without buttons is enough. On
    // the server itself the whole screen is masked.
    if (GetAppCrvId(this) != 0) {
        m_installing = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::system_firmware_installing),
                                                 ICON_TYPE_EXCLAMATION, MSG_BTNS_NONE);
        params["timeout"] = kInstallTimeoutS;
    } else {
        // Has to happen before the request is sent; UpgradeCallBack() calls Restore() on success
        // and on failure, so the two calls stay paired.
        m_archiver->Archive();
        BorvProgressWidget *mask = BorvProgressWidget::ShowMask(StrTable::LoadStr(StrTable::system_firmware_installing),
                                                                BorvProgressWidget::AUTO_UPDATE,
                                                                SCREEN_MASK_PRIORITY_SYSTEM);
        mask->show();
        m_installing = mask;
    }
    Send(kPackageApi, "install", params, &SysFirmwareWidget::UpgradeCallBack, true);
}

void SysFirmwareWidget::UpgradeCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // Comes before everything else, so that neither a message box nor the new sign-in appears
    // beneath the mask.
    ReleaseInstallingIndicator();
    const bool recordingServer = GetAppCrvId(this) != 0;
    if (ok) {
        if (recordingServer) {
            if (BorvAppWindow *window = GetAppWindow(this)) {
                // The update of a recording server leaves the user's own session alone, so closing
                // the window is all that is done.
                window->SlotClose();
            }
        } else {
            // The session is put back before the sign-in is run again, in the same order as on
            // failure, where it precedes the message.
            m_archiver->Restore();
            if (MainDialogBase *dialog = GetMainDialog()) {
                dialog->FakeReSignIn(false);
            }
        }
        return;
    }
    if (recordingServer) {
        ShowError(data, false);
        return;
    }
    m_archiver->Restore();
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data).toHtmlEscaped(), ICON_TYPE_NONE, MSG_BTNS_OK);
    // Signing out waits until the user has confirmed the message, so the reason can be read first.
    // With this tab as the context the connection ends with it, and the main dialog is looked up
    // only at the click.
    connect(box, &BorvMsgWidget::SigOkClicked, this, [] {
        if (MainDialogBase *dialog = GetMainDialog()) {
            dialog->RequestSignOut(false);
        }
    });
}
