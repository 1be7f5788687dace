/*
 * Builds one screen's taskbar row and keeps a multi-hash from app windows to icons in step with
 * the icons in that row. CreateAppIcon and RemoveAppIcon move an icon between its window's key and
 * the null key as windows come and go, while the pinned and loading methods add or drop entries
 * under the null key. Lookups by app type walk the row, and lookups by window use the hash, so a
 * change to an icon has to reach both. The context menu is one shared object whose slots act on
 * the icon remembered in m_contextIcon. Opening the main menu swaps the right part of the row for
 * the filter field.
 */
#include "desktop/taskbar/TaskbarBase.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/taskbar/IconPlaceHolder.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/ResourceMonitor.h"
#include "desktop/taskbar/ShowDesktopBtn.h"
#include "desktop/taskbar/TaskBarUtils.h"
#include "desktop/taskbar/TaskbarBtnPanel.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvWindowDefs.h"
#include "widget/window/MainDialogBase.h"

namespace TaskbarBaseFile {
constexpr int kShadowWidth = 8;
constexpr int kRowSpacing = 8;
// These three are bit masks tested against GetWindowFlag() in UpdateContextMenu.
constexpr int kWindowKeptFlag = WINDOW_FLAG_APP_STATE;
constexpr int kMaximizeFlag = WINDOW_FLAG_MAXIMIZE;
constexpr int kMinimizeFlag = WINDOW_FLAG_MINIMIZE;
}  // namespace TaskbarBaseFile

using namespace TaskbarBaseFile;

// The order matters: RegSig connects widgets that InitUi makes, and NotifySignOut uses the
// main-menu button and the resource monitor. On a new bar the icon map is empty, so that last call
// just puts the bar into its signed-out state.
TaskbarBase::TaskbarBase(QWidget *parent, ScreenBase *screen) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("TaskbarBase"));
    setFixedHeight(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::TASKBAR_HEIGHT));
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InitUi();
    RegSig();
    NotifySignOut();
}

TaskbarBase::~TaskbarBase()
{
    // Icons go with the row; nothing may reach back into the map while they do.
    m_iconMap.clear();
}

void TaskbarBase::InitUi()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_showDesktopBtn = new ShowDesktopBtn(this);
    m_mainMenuBtn = new MainMenuBtn(this, m_screen);
    m_iconPlaceHolder = new IconPlaceHolder(this);
    row->addWidget(m_showDesktopBtn);
    row->addWidget(m_mainMenuBtn);
    row->addWidget(GenShadow());
    // The stretch of 1 hands spare width to the icon row, which pushes the right part to the edge.
    row->addWidget(m_iconPlaceHolder, 1);
    row->addSpacing(kRowSpacing);

    auto *right = new QHBoxLayout();
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setContentsMargins(0, 0, 8, 0);
    right->setSpacing(0);
    // On other screens m_resourceMonitor stays null, which is why NotifySignOut and
    // SlotSetRightPartVisible test it first.
    if (IsPrimary()) {
        m_resourceMonitor = new ResourceMonitor(this);
        right->addWidget(m_resourceMonitor);
        m_resourceMonitor->hide();
    }
    m_buttonPanel = new TaskbarBtnPanel(this, IsPrimary());
    right->addWidget(m_buttonPanel);
    row->addLayout(right);

    m_filterPart = new QWidget(this);
    auto *filterRow = new QHBoxLayout(m_filterPart);
    filterRow->setContentsMargins(0, 0, 10, 0);
    filterRow->setSpacing(0);
    m_filterBar = new BorvFilterTextBar(m_filterPart);
    m_filterBar->setFixedWidth(kFilterWidth);
    filterRow->addWidget(m_filterBar, 1);
    row->addWidget(m_filterPart);
    // Starts hidden because the main menu starts closed; SlotSetRightPartVisible shows it in place
    // of the button panel.
    m_filterPart->hide();
}

QWidget *TaskbarBase::GenShadow()
{
    auto *shadow = new QWidget(this);
    shadow->setFixedWidth(kShadowWidth);
    shadow->setStyleSheet(
        QStringLiteral("QWidget{border-image:url(%1); background: transparent;}")
            .arg(GetSkinInstance()->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::MENU_SHADOW)));
    return shadow;
}

void TaskbarBase::RegSig()
{
    connect(m_mainMenuBtn, &QPushButton::toggled, this, &TaskbarBase::SlotSetRightPartVisible);
    connect(m_filterBar, &QLineEdit::textChanged, m_mainMenuBtn, &MainMenuBtn::SlotSetFilterKeyword);
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigRetranslateUi, m_filterBar, &BorvFilterTextBar::RetranslateUi);
    }
}

// A bar without a screen counts as primary, so it gets the resource monitor and the full button
// panel.
bool TaskbarBase::IsPrimary() const
{
    return !m_screen || m_screen->GetInfo().IsPrimaryScreen();
}

ScreenBaseIf *TaskbarBase::GetScreenIf() const
{
    return m_screen;
}

// A QWidget subclass with its own paintEvent must draw PE_Widget itself, or style sheet
// backgrounds do not appear.
void TaskbarBase::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

QRect TaskbarBase::GetMainMenuBtnRect() const
{
    // In the taskbar's own coordinates, whichever container holds the button.
    return QRect(m_mainMenuBtn->mapTo(const_cast<TaskbarBase *>(this), QPoint(0, 0)), m_mainMenuBtn->size());
}

QAbstractButton *TaskbarBase::GetMainMenuButton() const
{
    return m_mainMenuBtn;
}

bool TaskbarBase::IsFullScreenChecked() const
{
    return m_buttonPanel->IsFullScreenChecked();
}

TaskbarBaseBtn *TaskbarBase::GetTaskbarBtn(TaskbarBaseBtn::Type type) const
{
    return m_buttonPanel->GetTaskbarBtn(type);
}

void TaskbarBase::RestoreMiniWidget()
{
    m_buttonPanel->RestoreMiniWidget();
}

int TaskbarBase::GetCamNonRecCnt() const
{
    return m_buttonPanel->GetCamNonRecCnt();
}

// Removes the app wall before creating it, so the same call serves the first sign-in and a later
// RefreshAppWall.
void TaskbarBase::NotifySignInDone()
{
    m_mainMenuBtn->RemoveAppWall();
    m_mainMenuBtn->CreateAppWall();
}

void TaskbarBase::RefreshAppWall()
{
    NotifySignInDone();
}

// Clears out icons without a window but leaves those of open windows. Take a pinned icon on window
// A with a second launch queued, so it sits under A and under null: its loading state ends, the
// null entry goes and the entry under A stays. SavePinnedList is not called on this path, so
// emptying the row does not overwrite the user's stored pins.
void TaskbarBase::NotifySignOut()
{
    const QList<TaskbarIcon *> idle = m_iconMap.values(nullptr);
    for (TaskbarIcon *icon : idle) {
        // A pinned icon that is loading while its window is still open stays with the window
        // (it goes when the window closes); every idle one goes now.
        if (icon->GetApp()) {
            icon->SetLoading(false);
            continue;
        }
        m_iconPlaceHolder->RemoveIcon(icon);
        // Deletion waits for the event loop, so code further up the call stack, including the
        // icon's own signal handlers, can finish first.
        icon->deleteLater();
    }
    m_mainMenuBtn->RemoveAppWall();
    // Drops every windowless entry at once, including those of icons the loop skipped because they
    // have a window.
    m_iconMap.remove(nullptr);
    if (m_resourceMonitor) {
        m_resourceMonitor->hide();
    }
}

void TaskbarBase::RetranslateUi()
{
    m_filterBar->RetranslateUi();
}

QList<TaskbarIcon *> TaskbarBase::GetIcons() const
{
    return m_iconPlaceHolder->GetIconList();
}

QList<int> TaskbarBase::GetLoadingAppTypes() const
{
    QList<int> types;
    for (TaskbarIcon *icon : GetIcons()) {
        if (icon->IsLoading()) {
            types.append(static_cast<int>(icon->GetAppType()));
        }
    }
    return types;
}

QList<int> TaskbarBase::GetPinnedAppTypes() const
{
    QList<int> types;
    for (BORV_APP type : m_iconPlaceHolder->GetPinedIconList()) {
        types.append(static_cast<int>(type));
    }
    return types;
}

// Returns the first match in row order, with or without a window, so a caller that wants to reuse
// the icon must check GetApp() itself.
TaskbarIcon *TaskbarBase::GetSameAppTypePinnedIcon(BORV_APP type) const
{
    for (TaskbarIcon *icon : GetIcons()) {
        if (icon->GetAppType() == type && icon->IsPinned()) {
            return icon;
        }
    }
    return nullptr;
}

TaskbarIcon *TaskbarBase::GetSameAppTypeLoadingIcon(BORV_APP type) const
{
    for (TaskbarIcon *icon : GetIcons()) {
        if (icon->GetAppType() == type && icon->IsLoading()) {
            return icon;
        }
    }
    return nullptr;
}

// Finds or makes the icon for a window. A window already in the map gets its present icon back, so
// repeated calls add nothing. Otherwise a pinned icon of the type is preferred, then a loading
// one, but it is taken over only while it has no window. For example, with a pinned icon on window
// A, opening window B of the same type makes a new icon for B and leaves A's entry alone.
TaskbarIcon *TaskbarBase::CreateAppIcon(BorvAppWindow *app, BORV_APP type)
{
    if (!app) {
        return nullptr;
    }
    if (TaskbarIcon *existing = m_iconMap.value(app, nullptr)) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "App type [%d] is already in the taskbar",
                 static_cast<int>(existing->GetAppType()));
        return existing;
    }
    TaskbarIcon *icon = GetSameAppTypePinnedIcon(type);
    if (!icon) {
        icon = GetSameAppTypeLoadingIcon(type);
    }
    if (icon && !icon->GetApp()) {
        icon->UpdateAppOfIcon(app);
    } else {
        icon = new TaskbarIcon(this, app, type);
    }
    icon->SetLoading(false);
    // The icon now belongs to a window, so its windowless entry goes; for a newly made icon this
    // removes nothing.
    m_iconMap.remove(nullptr, icon);
    m_iconMap.insert(app, icon);
    // A window deleted without being handed back must not leave its key behind.
    connect(app, &QObject::destroyed, this, [this, app, icon = QPointer<TaskbarIcon>(icon)]() {
        // The window is already being destroyed here, so its pointer serves as a map key and is
        // not dereferenced in this handler. The check skips the call when the icon was deleted or
        // the window was already handed back through RemoveAppIcon.
        if (icon && m_iconMap.contains(app, icon.data())) {
            RemoveAppIcon(app, icon.data());
        }
    });
    m_iconPlaceHolder->InsertIcon(icon);
    return icon;
}

// Detaches an icon from its window, taking the icon from the button if one is given and otherwise
// looking it up by window. An unpinned icon leaves the map and the row and is deleted. A pinned
// one stays in the row, unchecked and without a window, under the null key.
void TaskbarBase::RemoveAppIcon(BorvAppWindow *app, QAbstractButton *button)
{
    // The cast gives null for an omitted button as well as for one that is not a TaskbarIcon, so
    // both cases fall back to the lookup by window.
    TaskbarIcon *icon = qobject_cast<TaskbarIcon *>(button);
    if (!icon) {
        if (!app) {
            return;
        }
        icon = m_iconMap.value(app, nullptr);
        if (!icon) {
            return;
        }
    }
    m_iconMap.remove(app, icon);
    if (!icon->IsPinned()) {
        // A loading icon under the null key goes with it.
        m_iconMap.remove(nullptr, icon);
        m_iconPlaceHolder->RemoveIcon(icon);
        icon->deleteLater();
        return;
    }
    // A pinned icon with a queued launch may already be under null. The multi-hash would accept
    // the same pair a second time, and the icon would then turn up twice among the null key's
    // values.
    if (!m_iconMap.contains(nullptr, icon)) {
        m_iconMap.insert(nullptr, icon);
    }
    icon->setChecked(false);
    icon->UpdateAppOfIcon(nullptr);
}

// Adds an icon on each call without looking for one of the same type, so callers should pass a
// type once. The pinned list is not saved here.
void TaskbarBase::CreatePinnedAppIcon(BORV_APP type)
{
    auto *icon = new TaskbarIcon(this, nullptr, type);
    icon->SetPinned(true);
    m_iconMap.insert(nullptr, icon);
    m_iconPlaceHolder->InsertIcon(icon);
}

// Marks a queued launch. A pinned icon of the type is reused even if it already has a window,
// which is how one icon comes to sit under two keys. An unpinned icon with a window is not reused,
// so the launch gets an icon of its own.
void TaskbarBase::CreateLoadingAppIcon(BORV_APP type)
{
    if (GetSameAppTypeLoadingIcon(type)) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "App type [%d] is already loading",
                 static_cast<int>(type));
        return;
    }
    TaskbarIcon *icon = GetSameAppTypePinnedIcon(type);
    if (!icon) {
        icon = new TaskbarIcon(this, nullptr, type);
    }
    icon->SetLoading(true);
    if (!m_iconMap.contains(nullptr, icon)) {
        m_iconMap.insert(nullptr, icon);
    }
    m_iconPlaceHolder->InsertIcon(icon);
}

void TaskbarBase::RemoveLoadingAppIcon(BORV_APP type)
{
    TaskbarIcon *icon = GetSameAppTypeLoadingIcon(type);
    if (!icon) {
        return;
    }
    icon->SetLoading(false);
    // A pinned icon keeps its null entry even if it has a window; RemoveAppIcon allows for that
    // when the window closes.
    if (icon->IsPinned()) {
        return;
    }
    m_iconMap.remove(nullptr, icon);
    // An icon can be loading, unpinned and still have a window, for instance when it was unpinned
    // while a second launch was queued. It then lives on under its window's key.
    if (!icon->GetApp()) {
        m_iconPlaceHolder->RemoveIcon(icon);
        icon->deleteLater();
    }
}

// Unpins icons of apps that are no longer enabled. One with an open window stays in the row until
// that window closes. Without an app status object nothing is changed.
void TaskbarBase::RemoveInvalidPinnedApp()
{
    BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    if (!status) {
        return;
    }
    for (TaskbarIcon *icon : m_iconPlaceHolder->GetPinnedTaskbarIconList()) {
        if (!status->IsAppEnabled(icon->GetAppType())) {
            SlotUnpinApp(icon);
        }
    }
}

TaskbarIcon *TaskbarBase::GetAppIcon(BorvAppWindow *app)
{
    // The null check is needed because null is a real key here: a lookup with it would return some
    // pinned or loading icon.
    return app ? m_iconMap.value(app, nullptr) : nullptr;
}

// Builds the menu on first use and then refreshes the same object for each icon, so callers must
// ask again before each showing.
BorvContextMenu *TaskbarBase::GetContextMenu(TaskbarIcon *icon)
{
    if (!m_contextMenu) {
        m_contextMenu = new BorvContextMenu(this, ITEM_FIT_CONTENT);
        m_contextMenu->hide();
        m_contextMenu->AddAction(StrTable::taskbar_pin, SLOT(SlotPinApp()), nullptr, this);
        // The string names the overload without arguments, which acts on m_contextIcon.
        m_contextMenu->AddAction(StrTable::taskbar_unpin, SLOT(SlotUnpinApp()), nullptr, this);
        m_contextMenu->AddAction(StrTable::taskbar_maximize, SLOT(SlotMaximizeApp()), nullptr, this);
        m_contextMenu->AddAction(StrTable::taskbar_minimize, SLOT(SlotMinimizeApp()), nullptr, this);
        m_contextMenu->AddAction(StrTable::desktop_restore, SLOT(SlotRestoreApp()), nullptr, this);
        m_contextMenu->AddAction(StrTable::vtry_common_close, SLOT(SlotAppClose()), nullptr, this);
    }
    if (!icon) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Icon is NULL");
        return m_contextMenu;
    }
    UpdateContextMenu(icon);
    // Held through a QPointer, so if the icon is deleted while the menu is open, the menu's slots
    // find null and do nothing.
    m_contextIcon = icon;
    return m_contextMenu;
}

BorvContextMenu *TaskbarBase::GetContextMenu(BorvAppWindow *app)
{
    return GetContextMenu(GetAppIcon(app));
}

// Sets which entries show and which are enabled. An icon without a window has flags 0 and shows
// just the unpin entry. For a visible, maximized window, maximize is disabled and restore enabled;
// for a hidden one, maximize and minimize are both disabled.
void TaskbarBase::UpdateContextMenu(TaskbarIcon *icon)
{
    BorvAppWindow *app = icon->GetApp();
    const int flags = app ? app->GetWindowFlag() : 0;
    const bool kept = (flags & kWindowKeptFlag) != 0;
    const bool hidden = app && app->isHidden();
    const bool maximized = app && app->IsMaximized();
    // Keeps a type from being pinned twice through the menu. With two windows of one type and the
    // first icon pinned, the second icon offers neither pin nor unpin.
    const bool pinnedOfType = GetSameAppTypePinnedIcon(icon->GetAppType()) != nullptr;
    BorvContextMenu *menu = m_contextMenu;
    menu->SetActionVisible(StrTable::taskbar_pin,
                           app && kept && !pinnedOfType && IsPrimary() && !icon->IsPinned());
    menu->SetActionVisible(StrTable::taskbar_unpin, !app || (kept && icon->IsPinned()));
    menu->SetActionVisible(StrTable::taskbar_maximize, app != nullptr);
    menu->SetActionEnabled(StrTable::taskbar_maximize, (flags & kMaximizeFlag) && !hidden && !maximized);
    menu->SetActionVisible(StrTable::taskbar_minimize, app != nullptr);
    menu->SetActionEnabled(StrTable::taskbar_minimize, (flags & kMinimizeFlag) && !hidden);
    menu->SetActionVisible(StrTable::desktop_restore, app != nullptr);
    menu->SetActionEnabled(StrTable::desktop_restore, maximized || hidden);
    menu->SetActionVisible(StrTable::vtry_common_close, app != nullptr);
}

// This is the window of the icon the menu was last prepared for, not the one with keyboard focus.
// It is null once that icon is gone or has lost its window.
BorvAppWindow *TaskbarBase::GetFocusApp() const
{
    return m_contextIcon ? m_contextIcon->GetApp() : nullptr;
}

void TaskbarBase::SavePinnedList()
{
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        settings->UpdatePinIcon(m_iconPlaceHolder->GetPinedIconList());
    }
}

void TaskbarBase::SlotPinApp()
{
    if (!m_contextIcon) {
        return;
    }
    // No null entry is needed yet, since the icon is under its window's key; RemoveAppIcon adds
    // one when the window closes.
    m_contextIcon->SetPinned(true);
    SavePinnedList();
}

void TaskbarBase::SlotUnpinApp(TaskbarIcon *pIcon)
{
    if (!pIcon) {
        return;
    }
    // Must come before RemoveAppIcon, which would otherwise treat the icon as pinned and keep it.
    pIcon->SetPinned(false);
    if (!pIcon->GetApp()) {
        RemoveAppIcon(nullptr, pIcon);
    }
    // Runs last because the saved list is read back from the row as it now stands.
    SavePinnedList();
}

void TaskbarBase::SlotUnpinApp()
{
    if (m_contextIcon) {
        SlotUnpinApp(m_contextIcon.data());
    }
}

void TaskbarBase::SlotMaximizeApp()
{
    if (BorvAppWindow *app = GetFocusApp()) {
        app->SlotMaximize();
    }
}

void TaskbarBase::SlotMinimizeApp()
{
    if (BorvAppWindow *app = GetFocusApp()) {
        app->SlotMinimize();
    }
}

void TaskbarBase::SlotRestoreApp()
{
    BorvAppWindow *app = GetFocusApp();
    if (!app) {
        return;
    }
    // Hidden is tested first: a window both hidden and maximized is just shown. For a visible
    // window the menu enables restore only while it is maximized, so SlotMaximize is used here as
    // the way back.
    if (app->isHidden()) {
        app->Show(nullptr);
    } else {
        app->SlotMaximize();
    }
}

void TaskbarBase::SlotAppClose()
{
    if (BorvAppWindow *app = GetFocusApp()) {
        app->SlotCheckClose();
    }
}

// Works only as a slot, because sender() is null in a direct call and nothing would happen.
// Unchecking an icon can raise the same signal again; that nested call carries false and returns
// at the first test.
void TaskbarBase::SlotUncheckOtherIcon(bool blChecked)
{
    if (!blChecked) {
        return;
    }
    auto *checked = qobject_cast<TaskbarIcon *>(sender());
    if (!checked) {
        return;
    }
    for (TaskbarIcon *icon : GetIcons()) {
        if (icon != checked) {
            icon->setChecked(false);
        }
    }
}

void TaskbarBase::SlotSetRightPartVisible(bool blToggled)
{
    // Repainting is held back until the swap and the new layout are complete, so no half-changed
    // row is drawn.
    setUpdatesEnabled(false);
    if (m_resourceMonitor) {
        m_resourceMonitor->setVisible(!blToggled && TaskBarUtils::IsResourceMonitorAvailable() &&
                                      MiniWidgetUtils::IsShowTaskbarResourceMonitor());
    }
    m_buttonPanel->setVisible(!blToggled);
    m_filterPart->setVisible(blToggled);
    // Runs on opening and on closing. If text was left in the field, textChanged carries the empty
    // keyword to the main-menu button, so an old filter does not linger.
    m_filterBar->setText(QString());
    m_filterBar->clearFocus();
    if (layout()) {
        layout()->activate();
    }
    setUpdatesEnabled(true);
    if (blToggled) {
        // The open main menu filters by what is typed: the field takes the keys at once, with
        // no click into it first (the window is made active for the keyboard too).
        if (QWidget *top = window()) {
            top->activateWindow();
        }
        // Has to follow both the clearFocus() above and the showing of the filter part, or the
        // focus would be lost again.
        m_filterBar->setFocus(Qt::PopupFocusReason);
    }
}
