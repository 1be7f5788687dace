/*
 * Ties a base window to its app id, its server, the window manager, the taskbar and the user
 * settings. Showing, minimising and closing go through the window manager. Changes of size,
 * position, screen or style then end in one of two save slots, which write only when IsStateKept()
 * finds the window in the manager's list. A close from the header first asks the revertable
 * children of the content whether anything is unsaved. The opening fit, if there is one, is
 * stopped before a resize, a maximise or the full-screen style takes over the size.
 */
#include "widget/window/BorvAppWindow.h"
#include "widget/window/ServerLinkBanner.h"

#include <json/json.h>

#include <QAbstractButton>

#include "core/JournalSender.h"
#include "widget/interface/CmsUtilIf.h"
#include "widget/interface/HelpUtilsIf.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/TaskbarBaseIf.h"
#include "widget/interface/UserSettingMgrIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/ListOpeningFit.h"
#include "widget/window/MainDialogBase.h"

namespace BorvAppWindowFile {
// The header's icon variant.
constexpr int kHeaderIconType = 24;
// The app id meaning "no app excepted".
constexpr int kNoApp = -1;
}  // namespace BorvAppWindowFile

BorvAppWindow::BorvAppWindow(BORV_APP app, int serverId, ScreenBaseIf *screen, WINDOW_MARGIN_TYPE margin)
    : BorvBaseWindow(margin, screen), m_serverId(serverId), m_app(app)
{
    // Qt deletes the window once its close event is accepted, and BorvBaseWindow::closeEvent()
    // accepts it.
    setAttribute(Qt::WA_DeleteOnClose);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    SetWindowFlag(WINDOW_FLAG_CLOSE | WINDOW_FLAG_MINIMIZE | WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE |
                      WINDOW_FLAG_APP_STATE | WINDOW_FLAG_HELP,
                  true);
    SetHeaderIconPath();
    // The window is its own app, so BorvBaseWindow::SetFocus() reaches this window's
    // SetIconChecked().
    SetApp(this);
    RegSignal();
    // Says over the window's content when its server is out of reach.
    new ServerLinkBanner(GetBody(), serverId);
}

BorvAppWindow::~BorvAppWindow()
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Delete Type [%d]", static_cast<int>(m_app));
    // Has to happen here: the base destructor takes the window out of the mask register but not
    // out of the over-mask one.
    if (GetWindowFlag() & WINDOW_FLAG_OVER_MASK) {
        if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
            masks->RemoveOverMaskApp(this);
        }
    }
}

void BorvAppWindow::RegSignal()
{
    BorvWindowHeader *header = GetHeader();
    connect(header, &BorvWindowHeader::SigClickMinimize, this, &BorvAppWindow::SlotMinimize);
    connect(header, &BorvWindowHeader::SigClickClose, this, &BorvAppWindow::SlotCheckClose);
    // The base constructor connected SlotDragHeaderDone() to this signal earlier, and Qt calls
    // slots in the order of connection. The position is therefore final when it is saved here.
    connect(header, &BorvWindowHeader::SigReleaseHeader, this, &BorvAppWindow::SlotUpdateSizePos);
    connect(this, &BorvBaseWindow::SigChangeScreen, this, &BorvAppWindow::SlotChangeScreen);
    if (MainDialogBase *main = GetMainDialog()) {
        connect(main, &MainDialogBase::SigRetranslateUi, this, &BorvAppWindow::SlotRetranslateUi);
    }
}

void BorvAppWindow::LaunchShortcutApp(BorvAppWindow *window, const Json::Value &launch)
{
    if (!window) {
        return;
    }
    window->Show(nullptr);
    // isMember() needs a JSON object, so the type is tested first. A launch without "param" just
    // shows the window.
    if (launch.isObject() && launch.isMember("param")) {
        window->LaunchCustom(launch);
    }
}

void BorvAppWindow::ApplyStandalongAppStyle(BorvAppWindow *window)
{
    if (window) {
        window->SetWindowFlag(WINDOW_FLAG_FIXED_POS | WINDOW_FLAG_STANDALONE | WINDOW_FLAG_FULL_SCREEN, false);
    }
}

BORV_APP BorvAppWindow::GetType() const
{
    return m_app;
}

int BorvAppWindow::GetCrvId() const
{
    return m_serverId;
}

void BorvAppWindow::SetCrvId(int serverId)
{
    m_serverId = serverId;
    // Sets the same title again so that the server name in front of it follows the new id.
    SetTitle(m_title);
}

void BorvAppWindow::SetTitle(QString title)
{
    // Keeps the bare title. With the composed one stored, each SetCrvId() would put another server
    // name in front.
    m_title = title;
    if (m_serverId == 0) {
        BorvBaseWindow::SetTitle(title);
        return;
    }
    BorvBaseWindow::SetTitle(
        QStringLiteral("%1 - %2").arg(CmsUtilIf::GetInstance()->CrvId2Name(m_serverId), title));
}

QString BorvAppWindow::GetAppTitle() const
{
    return m_title;
}

void BorvAppWindow::SetHeaderIconPath()
{
    const QString path = AppFactoryIf::GetInstance()->GetAppIconPath(m_app, BorvAppWindowFile::kHeaderIconType);
    // Without a path the header keeps the icon it has.
    if (!path.isEmpty()) {
        GetHeader()->SetIconPath(path);
    }
}

void BorvAppWindow::SetHeaderStandaloneStyle()
{
    ApplyStandalongAppStyle(this);
}

void BorvAppWindow::CreateTaskBarIcon()
{
    if (ScreenBaseIf *screen = GetScreen()) {
        if (TaskbarBaseIf *taskbar = screen->GetTaskBarIf()) {
            taskbar->CreateAppIcon(this, m_app);
        }
    }
}

void BorvAppWindow::SetIconTooltip(QString tooltip)
{
    ScreenBaseIf *screen = GetScreen();
    TaskbarBaseIf *taskbar = screen ? screen->GetTaskBarIf() : nullptr;
    if (QAbstractButton *icon = taskbar ? taskbar->GetAppIcon(this) : nullptr) {
        icon->setToolTip(tooltip);
    }
}

// BorvBaseWindow::SetFocus() calls this with the new focus state, so the signal follows the focus
// of the window.
void BorvAppWindow::SetIconChecked(bool checked)
{
    emit SigSetIconChecked(checked);
}

void BorvAppWindow::NotifyClose()
{
    emit SigNotifyClose();
}

bool BorvAppWindow::IsFullScreen() const
{
    return m_fullScreen;
}

BorvTabWidget *BorvAppWindow::GetTabWidget() const
{
    return m_pTabWidget;
}

// The map holds bare pointers and deletes none: whoever sets a store keeps it alive for as long as
// it may be asked for. A second store under the same name replaces the first.
void BorvAppWindow::SetStore(const QString &name, QObject *store)
{
    m_stores.insert(name, store);
}

QObject *BorvAppWindow::GetStore(const QString &name) const
{
    return m_stores.value(name, nullptr);
}

QString BorvAppWindow::GetHelpIndex()
{
    return HelpUtilsIf::GetInstance()->GetHelpIndex(m_app);
}

// The argument is ignored, as the window is its own app; LaunchShortcutApp() passes null. Mask
// registration comes before ShowApp(), and the state is saved last, once the manager has handled
// the window.
void BorvAppWindow::Show(BorvAppWindow *)
{
    BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance();
    if (masks && (GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK)) {
        masks->InsertMaskWidget(this, SCREEN_MASK_PRIORITY_FEATURE, true, false);
    }
    if (masks && (GetWindowFlag() & WINDOW_FLAG_OVER_MASK)) {
        masks->InsertOverMaskApp(this, SCREEN_MASK_PRIORITY_FEATURE);
    }
    WindowMgrIf::GetInstance()->ShowApp(this);
    SlotUpdateAppState();
}

void BorvAppWindow::Activate() {}

void BorvAppWindow::Deactivate() {}

void BorvAppWindow::LaunchCustom(const Json::Value &) {}

void BorvAppWindow::ResetDefault()
{
    // Only the state: the geometry stays as it is.
    SetMaximizedState(false);
}

void BorvAppWindow::RetranslateUi()
{
    // The loading mask exists only after its first use. An override that does not call this
    // version leaves the mask's text in the old language.
    if (BorvLoadingMask *mask = GetLoadingMask()) {
        mask->RetranslateUi();
    }
}

void BorvAppWindow::ResetVariable() {}

void BorvAppWindow::AppendAppParams(Json::Value &) {}

void BorvAppWindow::KeyPress(int) {}

Json::Value BorvAppWindow::GetRestoreParam()
{
    return Json::Value(Json::objectValue);
}

void BorvAppWindow::Restore(const Json::Value &) {}

void BorvAppWindow::SetDefAppPref(int) {}

// Looks at direct children of the content only: a revertable inside a plain container widget is
// not found. The list is built anew on each call, so children added or removed later are taken
// into account.
QList<BorvRevertable *> BorvAppWindow::RevertableChildren() const
{
    QList<BorvRevertable *> revertables;
    for (QObject *child : GetContent()->children()) {
        if (auto *revertable = dynamic_cast<BorvRevertable *>(child)) {
            revertables.append(revertable);
        }
    }
    return revertables;
}

void BorvAppWindow::Reset() {}

void BorvAppWindow::Revert()
{
    for (BorvRevertable *revertable : RevertableChildren()) {
        revertable->Revert();
    }
}

bool BorvAppWindow::IsDirty()
{
    bool dirty = false;
    // Every child is asked: an implementer may refresh its state in IsDirty().
    for (BorvRevertable *revertable : RevertableChildren()) {
        // The call stands left of the "||" on purpose: with "dirty" first, the children after the
        // first dirty one would not be asked.
        dirty = revertable->IsDirty() || dirty;
    }
    return dirty;
}

bool BorvAppWindow::IsDefault()
{
    return true;
}

void BorvAppWindow::CommitChange() {}

void BorvAppWindow::Abort() {}

QRect BorvAppWindow::GetWinGeometry() const
{
    // "||" binds tighter than "?:", so either state selects the normal geometry.
    return IsMaximized() || m_fullScreen ? GetNormalGeometry() : geometry();
}

QSize BorvAppWindow::GetOpeningSize(const QRect &desktop)
{
    return m_openingFit ? m_openingFit->OpeningSize(desktop) : size();
}

void BorvAppWindow::FitOpeningToRows(int width)
{
    // The first call decides: a later one with another width changes nothing.
    if (!m_openingFit) {
        m_openingFit = new ListOpeningFit(this, width);
    }
}

void BorvAppWindow::SetFullScreenStyle(bool on)
{
    if (on == m_fullScreen) {
        return;
    }
    // Must come before the geometry changes below. A maximised window already had its normal
    // geometry stored by SlotMaximize(), and saving now would overwrite it with the desktop's.
    if (on && !IsMaximized()) {
        SetNormalGeometry(geometry());
    }
    m_fullScreen = on;
    if (on && m_openingFit) {
        m_openingFit->Stop();
    }
    HideHeader(on);
    // A window that was maximised before full screen returns to maximised, so its resize regions
    // stay hidden on the way back too.
    HideResizeRegion(IsMaximized() || on);
    ScreenBaseIf *screen = GetScreen();
    if (on && screen) {
        setGeometry(screen->AsWidget()->geometry());
    } else if (IsMaximized() && screen) {
        QRect desk = screen->GetDesktopRect();
        MainDialogBase *main = GetMainDialog();
        if (main && parentWidget() && parentWidget() != main) {
            // The desktop rectangle is in the main dialog's coordinates, while setGeometry() takes
            // the parent's. With a parent at (100, 50) in the main dialog, a desktop at (0, 0)
            // becomes (-100, -50).
            desk.moveTopLeft(parentWidget()->mapFrom(main, desk.topLeft()));
        }
        setGeometry(desk);
    } else if (!on) {
        setGeometry(GetNormalGeometry());
    }
    SlotUpdateAppState();
    WindowMgrIf::GetInstance()->SetFullScreenApp(this, on);
}

void BorvAppWindow::SlotMinimize()
{
    WindowMgrIf::GetInstance()->MinimizeApp(this);
    SlotUpdateAppState();
}

void BorvAppWindow::SlotMaximize()
{
    if (m_openingFit) {
        // The user decides the size from here on, so later rows must not change it.
        m_openingFit->Stop();
    }
    BorvBaseWindow::SlotMaximize();
    SlotUpdateSizePos();
}

void BorvAppWindow::SlotClose()
{
    WindowMgrIf::GetInstance()->CloseApp(this);
}

// A clean window closes at once. A dirty one stays open until Yes is clicked, and SlotClose() then
// runs without asking about changes again. If no box comes back, the window stays open.
void BorvAppWindow::SlotCheckClose()
{
    if (!IsDirty()) {
        SlotClose();
        return;
    }
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BorvAppWindow::SlotClose);
    }
}

void BorvAppWindow::SlotResizeWin()
{
    if (m_openingFit) {
        m_openingFit->Stop();
    }
    BorvBaseWindow::SlotResizeWin();
    SlotUpdateSizePos();
}

// Server id 0 with no app excepted. Both save slots pass through this test, so a window missing
// from that list writes neither its position nor its restore state.
bool BorvAppWindow::IsStateKept()
{
    return WindowMgrIf::GetInstance()->GetAllAppWin(0, BorvAppWindowFile::kNoApp).contains(this);
}

void BorvAppWindow::SlotUpdateSizePos()
{
    if (IsStateKept()) {
        UserSettingMgrIf::GetInstance()->UpdateAppSizePos(this);
        UserSettingMgrIf::GetInstance()->SaveAppStateForCrashRestore(this);
    }
}

void BorvAppWindow::SlotUpdateAppState()
{
    if (IsStateKept()) {
        UserSettingMgrIf::GetInstance()->SaveAppStateForCrashRestore(this);
    }
}

void BorvAppWindow::SlotRetranslateUi()
{
    RetranslateUi();
}

void BorvAppWindow::SlotChangeScreen(ScreenBaseIf *pPrev, ScreenBaseIf *pNew)
{
    bool checked = false;
    if (TaskbarBaseIf *taskbar = pPrev ? pPrev->GetTaskBarIf() : nullptr) {
        QAbstractButton *icon = taskbar->GetAppIcon(this);
        // Read before the old icon is removed, so that the new screen's icon can take over the
        // checked state.
        checked = icon && icon->isChecked();
        taskbar->RemoveAppIcon(this, icon);
    }
    if (TaskbarBaseIf *taskbar = pNew ? pNew->GetTaskBarIf() : nullptr) {
        if (QAbstractButton *icon = taskbar->CreateAppIcon(this, m_app)) {
            icon->setChecked(checked);
        }
    }
    SlotUpdateAppState();
}
