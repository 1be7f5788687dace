/*
 * Runs one screen's desktop: the shortcut grid, the banners, the group pop-up, the context menu
 * and the dragging of shortcuts. Only the primary screen has m_shortcutLayout; elsewhere it is
 * null, so code using the grid tests for it. A drag enters through dragEnterEvent, which sets
 * m_dragIndex; each move restarts a timer that reorders or merges once the pointer rests; and
 * SlotClearDragInfo ends the drag, whether dropped here or ended outside. The grid's item-changed
 * flag decides whether that end saves the list.
 */
#include "desktop/desk/DesktopBase.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QVBoxLayout>

#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/desk/DesktopAlertWidget.h"
#include "desktop/desk/DesktopLayer.h"
#include "desktop/desk/DragDropManager.h"
#include "desktop/desk/RecPlayerShortcutOpener.h"
#include "desktop/desk/ReportBugWidget.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/drag/BorvDragIcon.h"
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"
#include "desktop/shortcutgroup/ShortcutGroupWidget.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"

namespace DesktopBaseFile {
// The first two formats mark a drag as a shortcut drag and tell where it began. The third carries
// the app type as decimal text and is read for drags from the main menu.
const char kFromDesktop[] = "DragShortcutFromDesktop";
const char kFromMainMenu[] = "DragShortcutFromMainMenu";
const char kAppType[] = "ShortcutAppType";
// The pointer must rest 400 ms before icons move or merge. The group pop-up follows a merge after
// 300 ms, and merged icons are deleted 10 seconds after the drag has ended.
constexpr int kDragMoveMs = 400;
constexpr int kGroupShowMs = 300;
constexpr int kDeleteUnusedMs = 10000;

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, key);
}

// Gives a null value for a missing key or a non-object, so calls can be nested along a path
// without testing each step; indexing a non-object directly is an error in JsonCpp.
Json::Value Member(const Json::Value &object, const char *key)
{
    return object.isObject() && object.isMember(key) ? object[key] : Json::Value();
}

bool IsShortcutDrag(const QMimeData *data)
{
    return data &&
           (data->hasFormat(QLatin1String(kFromDesktop)) || data->hasFormat(QLatin1String(kFromMainMenu)));
}

// Null when there is no drag manager or the dragged item is of another kind.
BorvDragIcon *CurrentDragIcon()
{
    DragDropManager *manager = DragDropManager::GetInstance();
    return manager ? qobject_cast<BorvDragIcon *>(manager->GetDragItem()) : nullptr;
}

// A typed id read: a number as such, an array by its first element, anything else 0.
int FirstId(const Json::Value &value)
{
    // Nested arrays are followed too: [[7, 8], 9] gives 7, and an empty array gives 0.
    if (value.isArray()) {
        return value.empty() ? 0 : FirstId(value[0u]);
    }
    // JsonIn reads by key, so the bare value is wrapped in an object first.
    Json::Value holder(Json::objectValue);
    holder["id"] = value;
    return JsonIn(holder, "id", 0);
}
}  // namespace DesktopBaseFile

DesktopBase::DesktopBase(QWidget *parent, ScreenBase *screen) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("Desktop"));
    // A desktop without a screen counts as the primary one.
    const bool primary = !screen || screen->GetScreenId() == 0;
    // Must come before InitUi, which reads acceptDrops to decide whether to make the grid.
    // RegSignal in turn needs the pop-up that InitUi makes.
    setAcceptDrops(primary);
    InitUi();
    RegSignal();
    m_dragMoveTimer.setSingleShot(true);
    m_dragMoveTimer.setInterval(DesktopBaseFile::kDragMoveMs);
    m_groupShowTimer.setSingleShot(true);
    m_groupShowTimer.setInterval(DesktopBaseFile::kGroupShowMs);
    m_deleteUnusedTimer.setSingleShot(true);
    m_deleteUnusedTimer.setInterval(DesktopBaseFile::kDeleteUnusedMs);
}

DesktopBase::~DesktopBase()
{
    m_deleteUnusedTimer.stop();
    ConnectDragItemDelete(false);
}

void DesktopBase::InitUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // From here on, a null m_shortcutLayout means a secondary screen.
    if (acceptDrops()) {
        m_shortcutLayout = new BorvFlowLayout(nullptr, DesktopBaseFile::Geo(SKIN_DESKTOP::APPWALL_HSPACING),
                                              DesktopBaseFile::Geo(SKIN_DESKTOP::APPWALL_VSPACING), false);
        const int margin = DesktopBaseFile::Geo(SKIN_DESKTOP::APPWALL_MARGIN);
        m_shortcutLayout->setContentsMargins(margin, margin, margin, margin);
        m_shortcutLayout->SetAnimationDisabled(false);
        column->addLayout(m_shortcutLayout, 1);
    } else {
        // Without a grid the stretch keeps the banners at the bottom.
        column->addStretch(1);
    }
    m_reportBugWidget = new ReportBugWidget(this);
    m_reportBugWidget->hide();
    column->addWidget(m_reportBugWidget, 0, Qt::AlignHCenter);
    m_dualAuthAlert = new DesktopAlertWidget(this, false);
    m_dualAuthAlert->setObjectName(QStringLiteral("DualAuthAlert"));
    // The link name "Logout" is the word DesktopAlertWidget::SlotLinkActivated acts on.
    m_dualAuthAlert->SetText(FillHyperText(
        StrTable::LoadStr(StrTable::dual_auth_desktop_alert_msg_dual_auth_mode), QStringLiteral("Logout"),
        QStringLiteral("#FFFFFF"), QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    column->addWidget(m_dualAuthAlert);
    m_failoverAlert = new DesktopAlertWidget(this, true);
    m_failoverAlert->setObjectName(QStringLiteral("FailoverAlert"));
    column->addWidget(m_failoverAlert);
    // The pop-up is left out of the column because it floats; ToggleGroup places it.
    m_groupWidget = new ShortcutGroupWidget(this);
    m_groupWidget->hide();
    // The server's logo on the wallpaper keeps clear of the banners along the bottom edge.
    for (QWidget *banner : Banners()) {
        banner->installEventFilter(this);
    }
}

// Installed on the banners only. Events are watched, not consumed.
bool DesktopBase::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            UpdateWatermarkSpace();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void DesktopBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateWatermarkSpace();
}

// The strips that take room at the bottom. The event filter, the watermark margin and RaiseBanners
// work from this list, so a new strip has to be added here.
QList<QWidget *> DesktopBase::Banners() const
{
    return {m_reportBugWidget, m_dualAuthAlert, m_failoverAlert};
}

void DesktopBase::UpdateWatermarkSpace()
{
    DesktopLayer *layer = m_screen ? m_screen->GetDesktopLayer() : nullptr;
    if (!layer) {
        return;
    }
    // Starts at the lower edge, meaning no banner. isHidden is used because it tells a banner's
    // own state even while the desktop itself is not on screen.
    int top = height();
    for (QWidget *banner : Banners()) {
        if (!banner->isHidden() && banner->height() > 0) {
            top = qMin(top, banner->geometry().top());
        }
    }
    // The desktop ends where the layer ends: the room under the logo is what the banners take.
    const int layerBottom = layer->mapFromGlobal(mapToGlobal(QPoint(0, height()))).y();
    // With a height of 900 and the highest banner at 840, the banners take 60. If the layer
    // reaches 20 pixels below the desktop, the margin becomes 80. The qMax keeps a layer that ends
    // higher from reducing it.
    layer->SetWatermarkBottomMargin(qMax(0, layer->height() - layerBottom) + height() - top);
}

void DesktopBase::InitContextMenu()
{
    // Made at the first right click on a shortcut.
    if (m_contextMenu) {
        return;
    }
    m_contextMenu = new BorvContextMenu(this);
    // Decides for each app entry whether it suits the shortcut last right-clicked. The removal
    // entry gets no filter, since groups can be removed as well.
    const std::function<bool(QWidget *)> filter = [this](QWidget *action) {
        return IsContextMenuActAllow(action);
    };
    // The slots are named as text, so renaming one still compiles but leaves its entry without
    // effect.
    m_contextMenu->AddAction(StrTable::camera_camera_preview, SLOT(SlotOpenCamPreview()), filter, this);
    m_contextMenu->AddAction(StrTable::menu_menu_recording, SLOT(SlotOpenRecordingApp()), filter, this);
    m_contextMenu->AddAction(StrTable::event_event_player, SLOT(SlotOpenRecordingPlayer()), filter, this);
    m_contextMenu->AddAction(StrTable::emap_emap_viewer, SLOT(SlotOpenEmapViewer()), filter, this);
    m_contextMenu->AddAction(StrTable::snapshot_snapshot_editor, SLOT(SlotOpenSnapshotEditor()), filter,
                             this);
    m_contextMenu->AddAction(StrTable::desktop_open_in_new_window, SLOT(SlotOpenStandaloneApp()), filter,
                             this);
    m_contextMenu->AddSeparator();
    m_contextMenu->AddAction(StrTable::desktop_remove_shortcut, SLOT(SlotRemoveAppShortcut()), nullptr, this);
    m_contextMenu->hide();
}

// Sources that do not exist yet when the desktop is made are skipped and not connected later.
void DesktopBase::RegSignal()
{
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        connect(servers, &BorvServerList::SigServerLoadDone, this, &DesktopBase::SlotFailoverChanged);
        connect(servers, &BorvServerList::SigServerListUpdated, this, &DesktopBase::SlotFailoverChanged);
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigDesktopFontColorChange, this, &DesktopBase::SlotChangeFontColor);
        connect(signaler, &AppSignaler::SigDesktopEnableCustColor, this, &DesktopBase::SlotEnableCustColor);
    }
    connect(&m_dragMoveTimer, &QTimer::timeout, this, &DesktopBase::SlotStartDragMove);
    connect(&m_groupShowTimer, &QTimer::timeout, m_groupWidget, &QWidget::show);
    connect(&m_deleteUnusedTimer, &QTimer::timeout, this, &DesktopBase::SlotDeleteUnusedShortcut);
    if (MainDialogBase *main = GetMainDialog()) {
        connect(main, &MainDialogBase::SigRetranslateUi, this, &DesktopBase::RetranslateUi);
    }
}

// Icons ---------------------------------------------------------------------------------------

AppIconBase *DesktopBase::IconAt(int index) const
{
    // The range test lets callers pass an index straight from GetAppIconIdx or a drag index of -1.
    // Items that are not shortcut icons give null as well.
    if (!m_shortcutLayout || index < 0 || index >= m_shortcutLayout->count()) {
        return nullptr;
    }
    return qobject_cast<AppIconBase *>(m_shortcutLayout->itemAt(index)->widget());
}

// Lists the icons in grid order, which is also the order they are saved in. Hidden icons count as
// long as they are in the layout.
QList<AppIconBase *> DesktopBase::GetShortcutIcons() const
{
    QList<AppIconBase *> icons;
    for (int i = 0; m_shortcutLayout && i < m_shortcutLayout->count(); ++i) {
        if (AppIconBase *icon = IconAt(i)) {
            icons << icon;
        }
    }
    return icons;
}

// One usable member is enough. A group with missing or empty "subItems" has none.
bool DesktopBase::IsGrpHasValidApp(const Json::Value &json) const
{
    const Json::Value items = DesktopBaseFile::Member(json, "subItems");
    if (!items.isArray()) {
        return false;
    }
    for (const Json::Value &item : items) {
        if (AppUtils::IsValidApp(BorvAppFactory::GetAppTypeByShortcutInfo(item))) {
            return true;
        }
    }
    return false;
}

// Appends an icon to the end of the grid and saves nothing itself. Returns null without a grid,
// for an unknown type, and for a group with no usable member, so callers must test the result.
AppIconBase *DesktopBase::CreateShortcut(const Json::Value &json)
{
    const BORV_APP type = BorvAppFactory::GetAppTypeByShortcutInfo(json);
    if (!m_shortcutLayout || type == APP_INVALID) {
        return nullptr;
    }
    AppIconBase *icon = nullptr;
    if (type == APP_VIRTUAL_GROUP) {
        if (!IsGrpHasValidApp(json)) {
            return nullptr;
        }
        auto *group = new ShortcutGroupIcon(this, m_screen, json);
        // The group is captured because the signal carries only its content. A click is no merge,
        // hence the false, which makes the pop-up toggle.
        connect(group, &ShortcutGroupIcon::SigToggleShortcutGroupIcon, this,
                [this, group](const Json::Value &content) { ToggleGroup(content, group, false); });
        icon = group;
    } else {
        icon = new ShortcutIcon(this, type, m_screen, json, false);
    }
    connect(icon, &AppIconBase::SigRightClicked, this, &DesktopBase::SlotShortcutRightClicked);
    m_shortcutLayout->addWidget(icon);
    return icon;
}

void DesktopBase::SlotCreateAppShortcut(BORV_APP type)
{
    CreateShortcut(BorvAppFactory::GetAppClassNameJson(type));
}

// Hands over the whole list as it stands in the grid. It must not run while the grid is emptied
// for a sign-out, or the user's shortcuts would be overwritten with nothing.
void DesktopBase::SaveShortcutList()
{
    QList<Json::Value> list;
    for (AppIconBase *icon : GetShortcutIcons()) {
        list << icon->GetShortcutJsonParam();
    }
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        settings->UpdateShortcut(list);
    }
}

bool DesktopBase::RemoveShortcut(AppIconBase *icon, bool save)
{
    if (!m_shortcutLayout || !icon || !acceptDrops()) {
        return false;
    }
    // deleteLater keeps the icon alive until control returns to the event loop, so it leaves the
    // layout first; otherwise the save below would still include it.
    m_shortcutLayout->removeWidget(icon);
    icon->hide();
    icon->deleteLater();
    if (save) {
        SaveShortcutList();
    }
    return true;
}

void DesktopBase::RemoveInvalidShortcut()
{
    // findChildren returns a list of its own, so removing icons does not disturb the loop. An icon
    // stays if either check accepts it.
    for (ShortcutIcon *icon : findChildren<ShortcutIcon *>()) {
        if (!AppUtils::IsValidApp(icon->GetAppType()) &&
            !AppUtils::IsValidRecApp(icon->GetAppType(), icon->GetCrvId())) {
            RemoveShortcut(icon, true);
        }
    }
}

// Finds the first single shortcut of the type; groups do not match. Without one the rectangle is
// empty.
QRect DesktopBase::GetShortcutIconRect(BORV_APP type) const
{
    for (AppIconBase *icon : GetShortcutIcons()) {
        auto *shortcut = qobject_cast<ShortcutIcon *>(icon);
        if (shortcut && shortcut->GetAppType() == type) {
            // The icon's rectangle is in its parent's coordinates; the tutorial wants the desktop's.
            const QRect rect = shortcut->GetIconRect();
            QWidget *parent = shortcut->parentWidget();
            // For an icon directly on the desktop the rectangle already has the right coordinates.
            // For a parent outside the desktop mapTo cannot be used, as it needs an ancestor, so
            // the rectangle is returned unchanged.
            if (!parent || parent == this || !isAncestorOf(parent)) {
                return rect;
            }
            return QRect(parent->mapTo(const_cast<DesktopBase *>(this), rect.topLeft()), rect.size());
        }
    }
    return QRect();
}

void DesktopBase::RaiseShortcut(BORV_APP type)
{
    for (AppIconBase *icon : GetShortcutIcons()) {
        if (icon->GetAppType() == type) {
            icon->raise();
            return;
        }
    }
}

void DesktopBase::RaiseBanners()
{
    for (QWidget *banner : Banners()) {
        banner->raise();
    }
}

void DesktopBase::ShowDesktopLayerMask(bool show)
{
    if (m_screen && m_screen->GetDesktopLayer()) {
        m_screen->GetDesktopLayer()->ShowMask(show);
    }
}

// Adds to what is already there, so a second call without NotifySignOut in between would double
// the icons.
void DesktopBase::CreateDesktopShortcuts()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    for (const Json::Value &json : settings->GetShortcutJsonList()) {
        CreateShortcut(json);
    }
}

void DesktopBase::NotifySignInDone()
{
    // Secondary screens stop here and show neither shortcuts nor the sign-in banners.
    if (!m_shortcutLayout) {
        return;
    }
    // A context menu of the last session is gone with it.
    m_rightClickedIcon = nullptr;
    DualAuthSessionCheck();
    CreateDesktopShortcuts();
    // Created icons are not a change of the user's list.
    m_shortcutLayout->SetItemChanged(false);
    UpdateReportBugVisible();
}

void DesktopBase::NotifySignOut()
{
    // An open strip closes first: a rename or reorder it holds is saved with the whole list,
    // never with the emptied one.
    m_groupWidget->hide();
    if (m_shortcutLayout) {
        // Removed without saving: the stored list must survive for the next sign-in.
        for (AppIconBase *icon : findChildren<AppIconBase *>()) {
            RemoveShortcut(icon, false);
        }
        // Emptying the grid is not an edit. Left set, the flag would make the end of a later drag
        // save without a change by the user.
        m_shortcutLayout->SetItemChanged(false);
    }
    UpdateReportBugVisible();
    m_dualAuthAlert->SetVisible(false);
    m_failoverAlert->SetVisible(false);
    // The next session gets the failover banner again, even if this user closed it.
    m_failoverAlert->Reset();
}

void DesktopBase::RetranslateUi()
{
    if (m_contextMenu) {
        m_contextMenu->RetranslateUi();
    }
}

// Banners -------------------------------------------------------------------------------------

void DesktopBase::SlotFailoverChanged()
{
    BorvServerList *servers = GlobalStore::GetServerList();
    // Without a server list the count is 0 and the banner hides.
    const int failedOver = servers ? servers->GetInProgRecCrvCnt() : 0;
    if (failedOver > 0) {
        // Administrators get a link that opens the failover list; others get plain text, as they
        // have nothing to open.
        const QString text =
            PrivUtils::IsAdmin()
                ? FillHyperText(StrTable::LoadStr(StrTable::failover_desktop_alert_msg),
                                QStringLiteral("CMS_failover"),
                                GetSkinInstance()->GetString(SKIN_MODULE::DESKTOP,
                                                             SKIN_DESKTOP::DESKTOP_ALERT_LINK_COLOR),
                                QStringLiteral("{0}"), QStringLiteral("{1}"), 1)
                : StrTable::LoadStr(StrTable::failover_desktop_alert_msg_non_admin);
        m_failoverAlert->SetText(text);
    }
    // A banner closed by the user stays closed here even if the count falls to 0 and rises again;
    // only the sign-out resets it.
    m_failoverAlert->SetVisible(failedOver > 0);
}

void DesktopBase::DualAuthSessionCheck()
{
    BorvSessionData *session = GlobalStore::GetSession();
    // No session counts as no dual authentication.
    m_dualAuthAlert->SetVisible(session && session->GetBoolData(QStringLiteral("IS_DUAL_AUTH"), false));
}

void DesktopBase::UpdateReportBugVisible()
{
    BorvSessionData *session = GlobalStore::GetSession();
    if (session && session->GetBoolData(QStringLiteral("IS_BETA"), false)) {
        const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        // The address is set before the widget shows, and is empty without global info.
        m_reportBugWidget->SetReportUrl(info ? info->GetReportUrl() : QString());
        m_reportBugWidget->show();
    } else {
        m_reportBugWidget->hide();
    }
}

// Font colour ---------------------------------------------------------------------------------

void DesktopBase::SlotChangeFontColor(QString color)
{
    for (AppIconBase *icon : GetShortcutIcons()) {
        icon->SetTextColor(color);
    }
}

void DesktopBase::SlotEnableCustColor(bool enabled, QString fontColor, QString)
{
    // A disabled or unreadable custom colour falls back to the skin's white.
    SlotChangeFontColor(
        enabled && QColor::isValidColor(fontColor)
            ? fontColor
            : GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE).name());
}

// Groups --------------------------------------------------------------------------------------

void DesktopBase::SlotToggleShortcutGroupIcon(const Json::Value &json, ShortcutGroupIcon *group)
{
    // An explicit group means the call comes from a merge. Without one the sender is taken, and
    // ToggleGroup returns at once if that is no group icon.
    ShortcutGroupIcon *target = group ? group : qobject_cast<ShortcutGroupIcon *>(sender());
    ToggleGroup(json, target, group != nullptr);
}

// Fills the pop-up with the group's content and places it beside the group's icon. A merge leaves
// it hidden for m_groupShowTimer to show; a click opens it or closes it.
void DesktopBase::ToggleGroup(const Json::Value &json, ShortcutGroupIcon *group, bool fromMerge)
{
    if (!group) {
        return;
    }
    Skin *skin = GetSkinInstance();
    const QRect geometry = group->geometry();
    const int offset = DesktopBaseFile::Geo(SKIN_DESKTOP::GRP_ICO_TO_ARROW_OFFSET);
    const int taskbarHeight = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::TASKBAR_HEIGHT);
    // Half the difference between cell and icon width is the empty strip beside the icon. With a
    // right edge of 199, an offset of 4, a cell of 100 and an icon of 60, x is 199 + 4 - 20 = 183.
    const int x = geometry.right() + offset -
                  (DesktopBaseFile::Geo(SKIN_DESKTOP::APP_WIDTH) -
                   skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_ICON_SIZE).width()) /
                      2;
    // Sets the pop-up so that an arrow halfway down its side meets the icon. With a top of 200, a
    // margin of 10, an offset of 4, a taskbar of 40, a pop-up height of 300 and an arrow of 20, y
    // is 254 - 140 = 114, and the centred arrow starts at 254.
    const int y = geometry.top() + skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_MARGINS).top() +
                  offset + taskbarHeight -
                  (skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_WIDGET_SIZE).height() -
                   skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_ARROW_SIZE).height()) /
                      2;
    m_groupWidget->UpdateShortcutGroup(group, json, fromMerge);
    // The place is in the screen's desktop page (taskbar on top, desktop below it); the pop-up
    // floats on the main dialog.
    QWidget *page =
        m_screen && m_screen->GetDesktopLayer() ? static_cast<QWidget *>(m_screen->GetDesktopLayer()) : this;
    QWidget *top = page->window();
    // move expects coordinates of the pop-up's parent, so the point goes through the window that
    // holds both.
    QWidget *holder = m_groupWidget->parentWidget() ? m_groupWidget->parentWidget() : top;
    m_groupWidget->move(holder->mapFrom(top, page->mapTo(top, QPoint(x, qMax(y, taskbarHeight)))));
    // The pop-up may not rise over the taskbar, so the arrow makes up the difference. With y at 10
    // and a taskbar of 40 the pop-up stands at 40 and the arrow shifts by -30.
    m_groupWidget->MoveArrow(y < taskbarHeight ? y - taskbarHeight : 0);
    m_groupWidget->setVisible(fromMerge ? false : m_groupWidget->isHidden());
}

// Context menu --------------------------------------------------------------------------------

ShortcutIcon *DesktopBase::RightClickedShortcut() const
{
    // Null for a group icon, and also when the icon has been deleted since the click.
    return qobject_cast<ShortcutIcon *>(m_rightClickedIcon.data());
}

bool DesktopBase::IsContextMenuActAllow(QWidget *action) const
{
    // For a group every filtered entry is refused, which leaves the removal.
    if (!m_rightClickedIcon || qobject_cast<ShortcutGroupIcon *>(m_rightClickedIcon.data())) {
        return false;
    }
    auto *entry = qobject_cast<BorvAction *>(action);
    ShortcutIcon *icon = RightClickedShortcut();
    if (!entry || !icon) {
        return false;
    }
    const Json::Value launch = icon->GetLaunchParam();
    if (launch.isObject()) {
        for (const std::string &name : launch.getMemberNames()) {
            // The launch keys differ from the string names only in the colon:
            // "camera:camera_preview" becomes "camera_camera_preview", the name of the entry's
            // text. An app entry is thus offered when the shortcut carries launch data for it.
            const QString key = QString::fromStdString(name).replace(QLatin1Char(':'), QLatin1Char('_'));
            if (StrTable::LookupStrID(key) == entry->GetStrId()) {
                return true;
            }
        }
    }
    // Opening in a new window has no launch key of its own. A custom shortcut answers for itself,
    // other shortcuts by their app type.
    if (entry->GetStrId() == StrTable::desktop_open_in_new_window) {
        return icon->IsCustomShortcut() ? icon->IsShortcutAllowStandalone()
                                        : AppUtils::IsAllowStandaloneType(icon->GetAppType());
    }
    return false;
}

void DesktopBase::SlotShortcutRightClicked(AppIconBase *icon, QPoint pos)
{
    // Set before the menu shows, because the entries' filters read it.
    m_rightClickedIcon = icon;
    InitContextMenu();
    // The menu goes with the shortcut it was opened for.
    if (icon) {
        // The unique connection keeps repeated right clicks on one icon from adding the same
        // connection again.
        connect(icon, &QObject::destroyed, m_contextMenu, &QWidget::hide, Qt::UniqueConnection);
    }
    QWidget *main = GetMainDialog();
    // The position is in the main dialog's coordinates; without a main dialog it is used as a
    // global one.
    m_contextMenu->ShowByPos(main ? main->mapToGlobal(pos) : pos, main);
}

void DesktopBase::SlotRemoveAppShortcut()
{
    AppIconBase *icon = m_rightClickedIcon.data();
    m_rightClickedIcon = nullptr;
    if (!icon) {
        return;
    }
    // A member of the open group leaves the group; the group's new content is in its icon.
    if (m_groupWidget->HasMember(icon)) {
        m_groupWidget->RemoveShortcut(qobject_cast<ShortcutIcon *>(icon), false);
    } else {
        // Neither branch saves by itself; the one save below covers both.
        RemoveShortcut(icon, false);
    }
    SaveShortcutList();
}

// Opens the app on the screen under the mouse pointer, or on this desktop's screen if there is
// none. The parameters are wrapped under "param" for LaunchShortcutApp. If no app window comes
// back, nothing is launched.
void DesktopBase::OpenItemApp(BORV_APP type, int serverId, const Json::Value &param)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    MainDialogBase *main = GetMainDialog();
    if (!windows) {
        return;
    }
    Json::Value launch(Json::objectValue);
    launch["param"] = param;
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    if (auto *window = qobject_cast<BorvAppWindow *>(
            windows->CreateApp(screen ? screen : m_screen, type, serverId, this))) {
        BorvAppWindow::LaunchShortcutApp(window, launch);
    }
}

void DesktopBase::SlotOpenCamPreview()
{
    ShortcutIcon *icon = RightClickedShortcut();
    if (!icon) {
        return;
    }
    // Missing launch data gives camera id 0.
    const int camId =
        JsonIn(DesktopBaseFile::Member(icon->GetLaunchParam(), "camera:camera_preview"), "camId", 0);
    BorvSrcList *sources = GlobalStore::GetSrcList();
    Json::Value param(Json::objectValue);
    param["camId"] = camId;
    param["title"] = (sources ? sources->GetCamName(camId) : QString()).toStdString();
    OpenItemApp(APP_PREVIEW_PLAYER, 0, param);
}

void DesktopBase::SlotOpenRecordingApp()
{
    ShortcutIcon *icon = RightClickedShortcut();
    if (!icon) {
        return;
    }
    Json::Value json(Json::objectValue);
    // The launch data saved with the shortcut is passed on whole; a missing key gives a null
    // "param".
    json["param"] = DesktopBaseFile::Member(icon->GetLaunchParam(), "menu:menu_recording");
    MainDialogBase *main = GetMainDialog();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    ShortcutIcon::CreateAppWithShortcutParam(screen ? screen : m_screen, APP_EVENT, json);
}

void DesktopBase::SlotOpenRecordingPlayer()
{
    ShortcutIcon *icon = RightClickedShortcut();
    if (!icon) {
        return;
    }
    Json::Value player = DesktopBaseFile::Member(icon->GetLaunchParam(), "event:event_player");
    // Both levels must be objects before the flag can be written into them, so missing or
    // malformed ones are replaced by empty objects.
    if (!player.isObject()) {
        player = Json::Value(Json::objectValue);
    }
    if (!player["params"].isObject()) {
        player["params"] = Json::Value(Json::objectValue);
    }
    player["params"]["blIncludeSnapshot"] = true;
    // The opener has the first try; the player app opens with the same parameters only when it
    // reports false.
    if (!RecPlayerShortcutOpener::Open(this, player["params"])) {
        OpenItemApp(APP_RECORDING_PLAYER, 0, player["params"]);
    }
}

void DesktopBase::SlotOpenEmapViewer()
{
    ShortcutIcon *icon = RightClickedShortcut();
    if (!icon) {
        return;
    }
    const Json::Value json = icon->GetJsonParam();
    const Json::Value emap =
        DesktopBaseFile::Member(DesktopBaseFile::Member(json, "launchParams"), "emap:emap_viewer");
    Json::Value param(Json::objectValue);
    param["emapId"] = JsonIn(emap, "emapId", 0);
    param["title"] = JsonIn(json, "title", "");
    // The window is opened for the server that owns the map, 0 when the shortcut names none.
    OpenItemApp(APP_EMAP_PREVIEWER, JsonIn(emap, "ownerCrvId", 0), param);
}

void DesktopBase::SlotOpenSnapshotEditor()
{
    ShortcutIcon *icon = RightClickedShortcut();
    if (!icon) {
        return;
    }
    const Json::Value json = icon->GetJsonParam();
    const Json::Value editor =
        DesktopBaseFile::Member(DesktopBaseFile::Member(json, "launchParams"), "snapshot:snapshot_editor");
    Json::Value param(Json::objectValue);
    // Only the first id of the filter's list is opened: [12, 15] gives 12, an empty or missing
    // list 0.
    param["snapshotId"] = DesktopBaseFile::FirstId(
        DesktopBaseFile::Member(DesktopBaseFile::Member(editor, "filter"), "idList"));
    OpenItemApp(APP_SNAPSHOT_EDITOR, JsonIn(DesktopBaseFile::Member(json, "param"), "crvId", 0), param);
}

void DesktopBase::SlotOpenStandaloneApp()
{
    AppIconBase *icon = m_rightClickedIcon.data();
    MainDialogBase *main = GetMainDialog();
    if (!icon || !main) {
        return;
    }
    ShortcutIcon *shortcut = RightClickedShortcut();
    // The text holds the shortcut's full JSON. It is empty when the icon is not a single shortcut,
    // and then only the app type is passed on.
    const QString text =
        shortcut ? QString::fromStdString(VTRYJson::Write(shortcut->GetJsonParam(), true)) : QString();
    // The shell starts the child with an argument vector and hands it the credentials on its
    // standard input; nothing secret goes among the arguments.
    main->LaunchStandaloneApp(static_cast<int>(icon->GetAppType()), text);
}

// Dragging ------------------------------------------------------------------------------------

int DesktopBase::GetAppIconIdx(const QPoint &pos) const
{
    const int margin = DesktopBaseFile::Geo(SKIN_DESKTOP::APPWALL_MARGIN);
    const int w = DesktopBaseFile::Geo(SKIN_DESKTOP::APP_WIDTH);
    const int h = DesktopBaseFile::Geo(SKIN_DESKTOP::APP_HEIGHT);
    if (w <= 0 || h <= 0) {
        return -1;
    }
    // Cells are numbered down each column, then on to the next. With a margin of 10, cells of 100
    // by 120 and a size hint 490 high there are 4 rows, so the point (150, 300) is row 2 of column
    // 1, index 2 + 4 * 1 = 6. The result can lie past the last icon, so callers check the range.
    const int rows = m_shortcutLayout ? (m_shortcutLayout->sizeHint().height() - margin) / h : 0;
    const int row = (pos.y() - margin) / h;
    const int column = (pos.x() - margin) / w;
    return row + rows * column;
}

bool DesktopBase::IsWithinAddGroupRegion(const QPoint &pos) const
{
    const int index = GetAppIconIdx(pos);
    // The dragged shortcut's own cell is no merge target.
    AppIconBase *icon = index == m_dragIndex ? nullptr : IconAt(index);
    if (!icon) {
        return false;
    }
    const QRect cell = icon->geometry();
    const int top = GetSkinInstance()->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_MARGINS).top();
    const int label = DesktopBaseFile::Geo(SKIN_DESKTOP::APP_LABEL_HEIGHT);
    // Only the band between the top margin and the label merges; the strips above and below it
    // reorder. DragMoveShortcut uses the same bounds, and the two must agree.
    return pos.y() >= cell.top() + top && pos.y() <= cell.bottom() - label;
}

// Acts on the cell under the pointer: its top strip places the dragged icon before it, the middle
// merges the two, and the label strip places it after. The first free cell past the last icon
// moves it to the end.
void DesktopBase::DragMoveShortcut(const QPoint &pos)
{
    if (!m_shortcutLayout) {
        return;
    }
    const int index = GetAppIconIdx(pos);
    const int count = m_shortcutLayout->count();
    if (index == m_dragIndex || index < 0 || index > count) {
        return;
    }
    int target = -1;
    if (index == count) {
        target = count - 1;
    } else {
        const QRect cell = m_shortcutLayout->itemAt(index)->geometry();
        const int top = GetSkinInstance()->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_MARGINS).top();
        const int label = DesktopBaseFile::Geo(SKIN_DESKTOP::APP_LABEL_HEIGHT);
        const int y = pos.y();
        if (y >= cell.top() && y <= cell.top() + top - 1) {
            // Taking the dragged icon out shifts later icons back by one. Dragging 2 to just
            // before 5 therefore gives target 4, while dragging 7 there gives 5.
            target = m_dragIndex < index ? index - 1 : index;
        } else if (y >= cell.top() + top && y <= cell.bottom() - label) {
            // No further merge while the pop-up of the last one is waiting to show or already
            // open; otherwise a resting pointer could add the shortcut again.
            if (!m_groupShowTimer.isActive() && m_groupWidget->isHidden()) {
                MergeShortcut(m_dragIndex, index);
            }
            return;
        } else if (y > cell.bottom() - label && y <= cell.bottom() - 1) {
            // The mirror case, placing it after the cell: from 7 past 5 the target is 6, from 2
            // past 5 it is 5.
            target = index < m_dragIndex ? index + 1 : index;
        } else {
            return;
        }
    }
    // The drag index follows only a move that took place, so it keeps pointing at the dragged
    // icon.
    if (m_shortcutLayout->MoveItem(m_dragIndex, target)) {
        m_dragIndex = target;
    }
}

// Dropping onto a group appends to it. Dropping onto a single shortcut first makes a group holding
// that shortcut in its place, then calls itself to append the dragged one. The merged icons stay
// in the layout until the drag ends and are only noted in m_mergedIcons.
void DesktopBase::MergeShortcut(int from, int to)
{
    // The dragged icon must be a single shortcut; a group cannot go into another.
    auto *dragged = qobject_cast<ShortcutIcon *>(IconAt(from));
    AppIconBase *target = IconAt(to);
    if (!dragged || !target || from == to) {
        return;
    }
    if (auto *group = qobject_cast<ShortcutGroupIcon *>(target)) {
        Json::Value json = group->GetShortcutJsonParam();
        if (!json.isObject() || !json["subItems"].isArray()) {
            return;
        }
        json["subItems"].append(dragged->GetShortcutJsonParam());
        // Passing the group marks this as a merge, so the pop-up is filled and placed but stays
        // hidden until the timer started next runs out.
        SlotToggleShortcutGroupIcon(json, group);
        m_groupShowTimer.start();
        m_mergedIcons << dragged;
        if (BorvDragIcon *icon = DesktopBaseFile::CurrentDragIcon()) {
            icon->SetForceValid(true);
            icon->SetDragStatus(DRAG_STATUS_NORMAL);
        }
        return;
    }
    Json::Value json(Json::objectValue);
    json["className"] = "BORV.BQX.VirtualGroup";
    json["title"] = "New Group";
    json["subItems"] = Json::Value(Json::arrayValue);
    json["subItems"].append(target->GetShortcutJsonParam());
    // CreateShortcut refuses a group whose only member is not usable. Nothing has been hidden or
    // moved by then, so both shortcuts stay as they were.
    AppIconBase *group = CreateShortcut(json);
    if (!group) {
        return;
    }
    target->hide();
    dragged->hide();
    group->hide();
    // The new group was appended last and moves to the target's place.
    m_shortcutLayout->MoveItem(m_shortcutLayout->count() - 1, to);
    group->show();
    // Both indexes are looked up again because the insertion may have shifted them: with the
    // dragged icon at 5 and the target at 2, the dragged one is now at 6.
    MergeShortcut(m_shortcutLayout->indexOf(dragged), m_shortcutLayout->indexOf(group));
    m_mergedIcons << target;
    // The group went in before the dragged shortcut's place may have shifted it.
    if (m_dragIndex >= 0) {
        m_dragIndex = m_shortcutLayout->indexOf(dragged);
    }
}

// Takes the merged icons out of the grid but does not delete them; SlotDeleteUnusedShortcut does
// that later. Icons deleted in the meantime are null and skipped.
void DesktopBase::RemoveShortcutSetFromLayout()
{
    for (const QPointer<AppIconBase> &icon : qAsConst(m_mergedIcons)) {
        if (icon && m_shortcutLayout->indexOf(icon) >= 0) {
            icon->hide();
            m_shortcutLayout->removeWidget(icon);
            // The merged shortcut lives on in its group only: the list changed.
            m_shortcutLayout->SetItemChanged(true);
        }
    }
}

void DesktopBase::ConnectDragItemDelete(bool on)
{
    DragDropManager *manager = DragDropManager::GetInstance();
    if (!manager) {
        return;
    }
    // Disconnecting first keeps at most one connection, however often this is called with true.
    disconnect(manager, &DragDropManager::SigBeforeDragItemDelete, this, &DesktopBase::SlotClearDragInfo);
    if (on) {
        connect(manager, &DragDropManager::SigBeforeDragItemDelete, this, &DesktopBase::SlotClearDragInfo);
    }
}

void DesktopBase::SlotStartDragMove()
{
    DragMoveShortcut(m_lastDragPos);
}

// The common end of a drag, reached from a drop or, after the drag has left the desktop, from the
// deletion of the dragged item. Merging and removing come before the save, so the stored list
// holds the final state.
void DesktopBase::SlotClearDragInfo()
{
    ConnectDragItemDelete(false);
    BorvDragIcon *dragIcon = DesktopBaseFile::CurrentDragIcon();
    // A drop before the 400 ms are over has not merged yet, so it is done here. The ADD status
    // excludes dragged groups, and a null position means no move was seen.
    if (!m_lastDragPos.isNull() && IsWithinAddGroupRegion(m_lastDragPos) && dragIcon &&
        dragIcon->GetCurDragStatus() == DRAG_STATUS_ADD) {
        MergeShortcut(m_dragIndex, GetAppIconIdx(m_lastDragPos));
    }
    if (!m_mergedIcons.isEmpty()) {
        RemoveShortcutSetFromLayout();
        m_deleteUnusedTimer.start();
    }
    if (m_menuDragIcon) {
        // The icon made for a drag from the main menu was hidden while it held its place.
        m_menuDragIcon->SetVisible(true);
        m_menuDragIcon = nullptr;
    }
    m_dragMoveTimer.stop();
    m_groupShowTimer.stop();
    m_lastDragPos = QPoint();
    m_savedDragIndex = -1;
    m_dragIndex = -1;
    // Saves only when the layout reports a change, then clears the flag for the next drag.
    if (m_shortcutLayout && m_shortcutLayout->IsItemChanged()) {
        SaveShortcutList();
        m_shortcutLayout->SetItemChanged(false);
    }
}

// Deletes merged icons that are both hidden and out of the layout. Others stay in the list for a
// later run, and those already deleted are dropped from it.
void DesktopBase::SlotDeleteUnusedShortcut()
{
    for (auto it = m_mergedIcons.begin(); it != m_mergedIcons.end();) {
        AppIconBase *icon = it->data();
        if (!icon) {
            it = m_mergedIcons.erase(it);
        } else if (icon->isHidden() && (!m_shortcutLayout || m_shortcutLayout->indexOf(icon) < 0)) {
            // The entry goes before the icon is scheduled for deletion; the pointer was copied out
            // above, as the iterator no longer refers to it.
            it = m_mergedIcons.erase(it);
            icon->deleteLater();
        } else {
            ++it;
        }
    }
}

void DesktopBase::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DesktopBaseFile::IsShortcutDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    // Back over the desktop, the drop handler ends the drag, so the deletion signal is no longer
    // needed.
    ConnectDragItemDelete(false);
    if (!m_shortcutLayout) {
        event->ignore();
        return;
    }
    DragDropManager *manager = DragDropManager::GetInstance();
    if (manager) {
        manager->SetDragItemValid(true);
    }
    const bool fromDesktop = event->mimeData()->hasFormat(QLatin1String(DesktopBaseFile::kFromDesktop));
    // The drag left and came back: it resumes at its old index, and a main-menu drag does not
    // create a second icon.
    if (m_savedDragIndex != -1) {
        m_dragIndex = m_savedDragIndex;
        m_savedDragIndex = -1;
    } else if (fromDesktop) {
        QWidget *source = qobject_cast<QWidget *>(event->source());
        if (!source) {
            // The event may carry no usable source widget; the icon class then supplies the one it
            // recorded.
            source = AppIconBase::GetDragSource();
        }
        m_dragIndex = source ? m_shortcutLayout->indexOf(source) : -1;
    } else {
        if (BorvDragIcon *icon = DesktopBaseFile::CurrentDragIcon()) {
            icon->SetForceValid(true);
            icon->SetDragStatus(DRAG_STATUS_NORMAL);
        }
        bool ok = false;
        // Data that is not a number creates no icon, and m_dragIndex is left unset by this branch.
        const int type = event->mimeData()->data(QLatin1String(DesktopBaseFile::kAppType)).toInt(&ok);
        AppIconBase *icon =
            ok ? CreateShortcut(BorvAppFactory::GetAppClassNameJson(static_cast<BORV_APP>(type))) : nullptr;
        if (icon) {
            m_menuDragIcon = icon;
            // The new icon holds its place in the grid unseen until the drag ends.
            icon->SetVisible(false);
            m_dragIndex = m_shortcutLayout->indexOf(icon);
        }
    }
    event->accept();
}

void DesktopBase::dragMoveEvent(QDragMoveEvent *event)
{
    if (!DesktopBaseFile::IsShortcutDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    // Each move restarts the wait, so nothing shifts while the pointer is travelling.
    m_dragMoveTimer.stop();
    const QPoint pos = event->pos();
    if (BorvDragIcon *icon = DesktopBaseFile::CurrentDragIcon()) {
        QObject *source = event->source() ? event->source() : AppIconBase::GetDragSource();
        const bool fromGroup = qobject_cast<ShortcutGroupIcon *>(source) != nullptr;
        if (IsWithinAddGroupRegion(pos)) {
            // A dragged group cannot be merged, so it shows the ban sign where a single shortcut
            // shows the add sign.
            icon->SetDragStatus(fromGroup ? DRAG_STATUS_BAN : DRAG_STATUS_ADD);
        } else {
            icon->SetDragStatus(DRAG_STATUS_NORMAL);
        }
    }
    m_lastDragPos = pos;
    m_dragMoveTimer.start();
    if (DragDropManager *manager = DragDropManager::GetInstance()) {
        manager->MoveDragItem(this, pos);
    }
    event->accept();
}

void DesktopBase::dragLeaveEvent(QDragLeaveEvent *event)
{
    // Keeps the place for a return. With the deletion signal connected, a drag that ends elsewhere
    // still cleans up and saves.
    m_savedDragIndex = m_dragIndex;
    ConnectDragItemDelete(true);
    QWidget::dragLeaveEvent(event);
}

void DesktopBase::dropEvent(QDropEvent *event)
{
    if (!DesktopBaseFile::IsShortcutDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    // Runs before the event is accepted and uses the position and index left by the last move.
    SlotClearDragInfo();
    event->accept();
}
