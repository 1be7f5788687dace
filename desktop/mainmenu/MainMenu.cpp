/*
 * Shows the apps as a scrolling wall of icons over the desktop, filters them by name and lets the
 * user drag them to a new place or out onto the desktop. The flow layout holds the order that the
 * other parts work on: header widgets first, then the icons, with filtered-out ones keeping their
 * index. A drag passes from dragEnterEvent through dragMoveEvent and the rest timer to
 * DragMoveShortcut, and ends in SlotClearDragInfo, which saves a changed order. The constructor
 * leaves the wall empty; CreateAppWall only adds, so ClearAppWall has to come before a refill.
 */
#include "desktop/mainmenu/MainMenu.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QtMath>

#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/DragDropManager.h"
#include "desktop/mainmenu/AppViewIcon.h"
#include "desktop/mainmenu/MainMenuTip.h"
#include "desktop/drag/BorvDragIcon.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/scroll/BorvFloatScrollBar.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/MainDialogBase.h"

namespace MainMenuFile {
// How long a drag can stay in the add-to-desktop region before SlotHide runs.
constexpr int kHideMs = 1200;
// How long a drag must rest over the wall before the icons make room for it.
constexpr int kDragMoveMs = 400;
// Shared by the search header and the spacer, so the icons stay where they are when Filter swaps
// the two.
constexpr int kHeaderHeight = 60;
constexpr int kTutorialDrag = 11;
const char *const kMime = "DragShortcutFromMainMenu";
const char *const kTipName = "MainMenu";

int AppWidth()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_WIDTH);
}

int AppHeight()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_HEIGHT);
}

bool HasMenuFormat(const QMimeData *data)
{
    return data && data->hasFormat(QString::fromLatin1(kMime));
}
}  // namespace MainMenuFile

MainMenu::MainMenu(QWidget *parent, ScreenBase *screen) : TaskbarFloatPanel(parent, screen), m_screen(screen)
{
    setObjectName(QStringLiteral("MainMenu"));
    setAcceptDrops(true);
    Skin *skin = GetSkinInstance();
    const int appWidth = MainMenuFile::AppWidth();
    const int appHeight = MainMenuFile::AppHeight();

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_scrollArea->setMinimumSize(0, 0);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is not drawn, but its value still holds the scroll offset that the drag arithmetic
    // adds.
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background: transparent;}"));
    m_scrollArea->viewport()->setAutoFillBackground(false);
    new BorvFloatScrollBar(m_scrollArea->verticalScrollBar(), m_scrollArea, m_scrollArea->viewport(), QPoint());

    m_searchResult = new QLabel(this);
    m_searchResult->setFixedHeight(MainMenuFile::kHeaderHeight);
    m_searchResult->hide();
    m_searchResult->setStyleSheet(
        QStringLiteral("QLabel{background-image: url(") +
        skin->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SEARCH_HINT_LABLE_STYLE) +
        QStringLiteral("); background-position: left;background-color: transparent; background-repeat: "
                       "no-repeat; ") +
        QStringLiteral("font-size: ") +
        QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_BIG)) +
        QStringLiteral("px; ") + QStringLiteral(" font-weight: bold; ") + QStringLiteral("color: ") +
        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE).name().toUpper() +
        QStringLiteral("; ") +
        // The text starts past the hint's 48-pixel magnifier, which it would cover.
        QStringLiteral("; padding-left: 52px; }"));

    m_headerSpacer = new QWidget(this);
    m_headerSpacer->setStyleSheet(QStringLiteral("QWidget {background-color: transparent;}"));
    m_headerSpacer->setFixedHeight(MainMenuFile::kHeaderHeight);

    m_appWall = new QWidget(m_scrollArea);
    m_appWall->setObjectName(QStringLiteral("MainMenuAppWall"));
    // The object name confines the rule to the wall; a plain QWidget rule would also reach the
    // icons inside it.
    m_appWall->setStyleSheet(QStringLiteral("QWidget#MainMenuAppWall{background: transparent;}"));
    m_appWall->setMinimumSize(4 * appWidth, 2 * appHeight);

    m_flowLayout = new BorvFlowLayout(m_appWall, 0,
                                      skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_LAYOUT_VSPACING), true);
    m_flowLayout->SetAnimationDisabled(false);
    m_flowLayout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_flowLayout->setContentsMargins(0, 0, 0, 0);
    m_flowLayout->setSpacing(0);
    // The header widgets must be added before any icon, because the loops and index sums that
    // begin at kHeaderItems take everything from there on as icons.
    m_flowLayout->addWidget(m_searchResult);
    m_flowLayout->addWidget(m_headerSpacer);
    m_scrollArea->setWidget(m_appWall);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scrollArea, 1, Qt::AlignHCenter);

    // Does nothing while the screen has no desktop holder yet; SlotResize tries again.
    ListenToDesktopHolder();
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(MainMenuFile::kHideMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &MainMenu::SlotHide);
    m_dragMoveTimer.setSingleShot(true);
    m_dragMoveTimer.setInterval(MainMenuFile::kDragMoveMs);
    connect(&m_dragMoveTimer, &QTimer::timeout, this, &MainMenu::SlotStartDragMove);
    RetranslateUi();
    SlotResize();
}

// ---- filling --------------------------------------------------------------------------------

void MainMenu::CreateAppWall()
{
    QList<BORV_APP> types;
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        types = settings->GetMainMenuIconList();
    } else {
        // Without per-user state (before the desktop's services exist): the table's order.
        for (BORV_APP type : BorvAppFactory::GetMainMenuAppList()) {
            if (AppUtils::IsValidApp(type)) {
                types << type;
            }
        }
    }
    // Only the primary screen's icons can be dragged and have a context menu.
    const bool primary = m_screen && m_screen->GetInfo().IsPrimaryScreen();
    for (BORV_APP type : qAsConst(types)) {
        // Made in the wall itself: moving a styled icon there would style it all over again.
        auto *icon = new AppViewIcon(m_appWall, type, m_screen, primary);
        if (primary) {
            connect(icon, &AppIconBase::SigRightClicked, this, &MainMenu::SlotAppIconRightClicked);
        }
        connect(icon, &QPushButton::clicked, this, &MainMenu::SlotHide);
        m_flowLayout->addWidget(icon);
        // Hidden by the current filter from the start.
        if (!m_filterText.isEmpty() &&
            !StrTable::LoadStr(icon->GetStringId()).toLower().contains(m_filterText)) {
            icon->hide();
        }
    }
    m_flowLayout->update();
    // Filling shows the user's order; only a move changes it.
    m_flowLayout->SetItemChanged(false);
    UpdateBadge();
}

void MainMenu::ClearAppWall()
{
    for (AppViewIcon *icon : findChildren<AppViewIcon *>()) {
        m_flowLayout->removeWidget(icon);
        // An icon about to be deleted must not remain the target of a menu action or a drag.
        if (icon == m_rightClickedIcon) {
            m_rightClickedIcon = nullptr;
        }
        if (icon == m_draggedIcon) {
            m_draggedIcon = nullptr;
        }
        // Deletion waits for the event loop, and until then the icon would still be seen.
        icon->hide();
        icon->deleteLater();
    }
    // A cleared wall is no change of the user's order.
    m_flowLayout->SetItemChanged(false);
}

QList<AppViewIcon *> MainMenu::GetAppIcons() const
{
    QList<AppViewIcon *> icons;
    // Icons hidden by the filter are included, which SaveMainMenuList needs to write a complete
    // order.
    for (int i = kHeaderItems; i < m_flowLayout->count(); ++i) {
        if (auto *icon = qobject_cast<AppViewIcon *>(m_flowLayout->itemAt(i)->widget())) {
            icons.append(icon);
        }
    }
    return icons;
}

void MainMenu::Filter(QString strFilterText)
{
    const QString text = strFilterText.toLower();
    // Compared in lower case, so a change from "Cam" to "cam" costs no new layout. CreateAppWall
    // applies the stored text to icons made later.
    if (text == m_filterText) {
        return;
    }
    m_filterText = text;
    for (AppViewIcon *icon : GetAppIcons()) {
        const QString name = StrTable::LoadStr(icon->GetStringId()).toLower();
        icon->setVisible(text.isEmpty() || name.contains(text));
    }
    m_searchResult->setVisible(!text.isEmpty());
    m_headerSpacer->setVisible(text.isEmpty());
    // Places the icons at once instead of letting them glide while the filter changes; setGeometry
    // lays them out for the new visibility without waiting for an event.
    m_flowLayout->SetAnimationDisabled(true);
    m_flowLayout->setGeometry(QRect(QPoint(0, 0), m_appWall->size()));
    m_flowLayout->SetAnimationDisabled(false);
}

// ---- badges ---------------------------------------------------------------------------------

void MainMenu::UpdateBadge()
{
    TaskQueueMgr *queue = TaskQueueMgr::GetInstance();
    BorvServerList *servers = GlobalStore::GetServerList();
    if (queue && servers) {
        // The central-management app's badge counts the recording servers in failover.
        queue->SlotSetBadgeNum(APP_CMS, servers->GetRecServInFailoverCnt());
    }
}

void MainMenu::RepeatAppBadge(int appType)
{
    // Sends the badge already on the menu's icon out again, so that a shortcut just created can
    // show it too. A warning takes precedence over a number, and an app without either sends
    // nothing.
    int number = 0;
    bool warning = false;
    for (AppViewIcon *icon : GetAppIcons()) {
        if (static_cast<int>(icon->GetAppType()) == appType) {
            number = icon->GetBadgeNum();
            warning = icon->IsWarnBadge();
            break;
        }
    }
    const auto type = static_cast<BORV_APP>(appType);
    if (warning) {
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            signaler->NotifyAppBadgeWarning(type, true);
        }
    } else if (number > 0) {
        if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
            queue->SlotSetBadgeNum(type, number);
        }
    }
}

// ---- context menu ---------------------------------------------------------------------------

void MainMenu::SlotAppIconRightClicked(AppIconBase *pAppIcon, QPoint Pos)
{
    // Remembered because the menu's slots take no argument; set before the menu opens, since the
    // condition of its second entry reads it.
    m_rightClickedIcon = pAppIcon;
    QWidget *main = GetMainDialog();
    GetContextMenu()->ShowByPos(main ? main->mapToGlobal(Pos) : Pos);
}

BorvContextMenu *MainMenu::GetContextMenu()
{
    // Built once and kept; the second condition is a function that looks at the icon clicked most
    // recently, not at the one of the first use.
    if (!m_contextMenu) {
        m_contextMenu = new BorvContextMenu(this, ITEM_FIT_CONTENT);
        m_contextMenu->AddAction(StrTable::desktop_add_to_desktop, SLOT(SlotCreateAppShortCut()),
                                 std::function<bool()>([] { return true; }), this);
        m_contextMenu->AddAction(StrTable::desktop_open_in_new_window, SLOT(SlotOpenStandaloneApp()),
                                 std::function<bool()>([this] { return IsFocusStandaloneApp(); }), this);
    }
    return m_contextMenu;
}

bool MainMenu::IsFocusStandaloneApp() const
{
    return m_rightClickedIcon && AppUtils::IsAllowStandaloneType(m_rightClickedIcon->GetAppType());
}

void MainMenu::CreateShortcutOnDesktop(AppIconBase *icon)
{
    DesktopBase *desktop = m_screen ? m_screen->GetDesktop() : nullptr;
    if (!desktop) {
        return;
    }
    desktop->CreateShortcut(BorvAppFactory::GetAppClassNameJson(icon->GetAppType()));
    desktop->SaveShortcutList();
}

void MainMenu::SlotCreateAppShortCut()
{
    if (!m_rightClickedIcon || !m_screen) {
        return;
    }
    CreateShortcutOnDesktop(m_rightClickedIcon);
    // Comes after the shortcut exists, since a badge sent earlier would miss it.
    RepeatAppBadge(static_cast<int>(m_rightClickedIcon->GetAppType()));
}

void MainMenu::SlotOpenStandaloneApp()
{
    if (!m_rightClickedIcon) {
        return;
    }
    if (MainDialogBase *main = GetMainDialog()) {
        main->LaunchStandaloneApp(static_cast<int>(m_rightClickedIcon->GetAppType()), QString());
    }
}

// ---- drag arithmetic ------------------------------------------------------------------------

int MainMenu::GetAppIconIdx(const QPoint &pos) const
{
    // Turns a position in the panel into a layout index by grid arithmetic. With a wall 960 wide
    // and cells of 120 by 140, the point x 250, y 300 (scroll offset included) gives 8 columns,
    // row 2, column 2, thus 8 * 2 + 2 = 18, plus kHeaderItems. The result may lie beyond the last
    // item, so callers compare it with a limit. Cell sizes must not be zero.
    const QPoint p = m_scrollArea->mapFrom(this, pos);
    const int y = p.y() + m_scrollArea->verticalScrollBar()->value();
    const int appWidth = MainMenuFile::AppWidth();
    const int columns = m_appWall->width() / appWidth;
    return columns * (y / MainMenuFile::AppHeight()) + p.x() / appWidth + kHeaderItems;
}

int MainMenu::ConvertVisibleIconIndexToAllIndex(int visibleIndex) const
{
    if (m_filterText.isEmpty()) {
        return visibleIndex;
    }
    // Counts visible icons until the requested one is reached. With the icons A, B, C and B
    // hidden, the visible index kHeaderItems + 1 means C and yields kHeaderItems + 2. An index
    // past the last visible icon yields the item count.
    int counter = kHeaderItems;
    for (int i = kHeaderItems; i < m_flowLayout->count(); ++i) {
        QWidget *widget = m_flowLayout->itemAt(i)->widget();
        if (widget && !widget->isHidden()) {
            ++counter;
        }
        if (counter == visibleIndex + 1) {
            return i;
        }
    }
    return m_flowLayout->count();
}

int MainMenu::VisibleLayoutItems() const
{
    int visible = 0;
    for (int i = 0; i < m_flowLayout->count(); ++i) {
        QWidget *widget = m_flowLayout->itemAt(i)->widget();
        // isHidden reports only an explicit hide, so the count also works while the panel itself
        // is not on screen. The visible header widget is counted too.
        if (widget && !widget->isHidden()) {
            ++visible;
        }
    }
    return visible;
}

bool MainMenu::IsAddToDesktopRegion(const QPoint &pos) const
{
    if (!m_scrollArea->geometry().contains(pos)) {
        return true;
    }
    const int columns = m_appWall->width() / MainMenuFile::AppWidth();
    // A wall narrower than one icon has no cells, and the division below needs at least one
    // column.
    if (columns <= 0) {
        return true;
    }
    // Rounded up: 17 visible items in 8 columns need (17 + 7) / 8 = 3 rows, so indexes from 24 on
    // count as the region.
    const int rows = (VisibleLayoutItems() + columns - 1) / columns;
    return GetAppIconIdx(pos) >= rows * columns;
}

void MainMenu::DragMoveShortcut(const QPoint &pos)
{
    // A filtered wall shows only some icons: the order is not changed through it.
    if (!m_filterText.isEmpty()) {
        return;
    }
    const int idx = GetAppIconIdx(pos);
    QPoint p = m_scrollArea->mapFrom(this, pos);
    p.ry() += m_scrollArea->verticalScrollBar()->value();
    const int count = m_flowLayout->count();
    if (idx == m_dragIndex || idx > count || idx < 0) {
        return;
    }
    int target = 0;
    if (idx == count) {
        target = count - 1;
    } else {
        // GetAppIconIdx goes by the grid alone, so the point is checked against the item's real
        // rectangle; outside it nothing moves.
        const QRect r = m_flowLayout->itemAt(idx)->geometry();
        const int half = r.width() / 2;
        const bool inHeight = p.y() >= r.top() && p.y() <= r.bottom();
        if (inHeight && p.x() >= r.left() && p.x() <= r.left() + half - 1) {
            // Taking the dragged icon out shifts the items behind it down by one. Dragged from 5
            // over item 8, the left half gives 7 and the right half 8; dragged from 10 over item
            // 8, they give 8 and 9.
            target = m_dragIndex < idx ? idx - 1 : idx;
        } else if (inHeight && p.x() >= r.left() + half && p.x() <= r.left() + 2 * half - 1) {
            target = m_dragIndex < idx ? idx : idx + 1;
        } else {
            return;
        }
    }
    // The header items keep their places.
    if (target < kHeaderItems) {
        return;
    }
    // The index follows the icon only after a real move, so the next step starts from its true
    // place.
    if (m_flowLayout->MoveItem(m_dragIndex, target)) {
        m_dragIndex = target;
    }
}

void MainMenu::DragEnterDesktop()
{
    // Dims the wall and shows the dragged icon again, as a drop here adds a shortcut to the
    // desktop and leaves the menu's icon where it is.
    SetAppOpacityEffectEnabled(true);
    DragDropManager *manager = DragDropManager::GetInstance();
    if (auto *dragIcon = qobject_cast<BorvDragIcon *>(manager ? manager->GetDragItem() : nullptr)) {
        dragIcon->SetDragStatus(DRAG_STATUS_ADD);
    }
    if (m_draggedIcon) {
        m_draggedIcon->SetVisible(true);
    }
    // This runs on every drag move in the region. The timer is started only when idle, so the hide
    // comes 1200 ms after entering however much the pointer moves.
    if (!m_hideTimer.isActive()) {
        m_hideTimer.start();
    }
}

void MainMenu::DragEnterAppWall()
{
    // Undoes DragEnterDesktop: the wall is bright again, the dragged icon gives way to the drag
    // picture and the pending hide is cancelled.
    SetAppOpacityEffectEnabled(false);
    DragDropManager *manager = DragDropManager::GetInstance();
    if (auto *dragIcon = qobject_cast<BorvDragIcon *>(manager ? manager->GetDragItem() : nullptr)) {
        dragIcon->SetDragStatus(DRAG_STATUS_NORMAL);
    }
    if (m_draggedIcon) {
        m_draggedIcon->SetVisible(false);
    }
    if (m_hideTimer.isActive()) {
        m_hideTimer.stop();
    }
}

void MainMenu::SetAppOpacityEffectEnabled(bool enabled)
{
    for (AppViewIcon *icon : GetAppIcons()) {
        icon->SetOpacityEffectEnable(enabled);
    }
}

void MainMenu::SaveMainMenuList()
{
    // Nothing is written unless the layout's order has changed; filling, clearing and saving reset
    // the flag.
    if (!m_flowLayout->IsItemChanged()) {
        return;
    }
    QList<BORV_APP> order;
    for (AppViewIcon *icon : GetAppIcons()) {
        order.append(icon->GetAppType());
    }
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        settings->UpdateMainMenuAppOrder(order);
    }
    m_flowLayout->SetItemChanged(false);
}

void MainMenu::SlotStartDragMove()
{
    DragMoveShortcut(m_dragPos);
}

void MainMenu::SlotClearDragInfo()
{
    // Ends a drag, whether it was dropped here or finished elsewhere after leaving the panel. The
    // connection exists only in the second case, and disconnecting a missing one has no effect.
    if (DragDropManager *manager = DragDropManager::GetInstance()) {
        disconnect(manager, &DragDropManager::SigBeforeDragItemDelete, this, &MainMenu::SlotClearDragInfo);
    }
    if (m_draggedIcon) {
        m_draggedIcon->SetVisible(true);
        m_draggedIcon = nullptr;
    }
    m_hideTimer.stop();
    m_dragMoveTimer.stop();
    m_dragIndex = -1;
    m_savedDragIndex = -1;
    SaveMainMenuList();
    SetAppOpacityEffectEnabled(false);
}

// ---- drag events ----------------------------------------------------------------------------

void MainMenu::dragEnterEvent(QDragEnterEvent *event)
{
    // While the drag is inside, dropEvent ends it; the manager's signal is needed only after
    // dragLeaveEvent.
    DragDropManager *manager = DragDropManager::GetInstance();
    if (manager) {
        disconnect(manager, &DragDropManager::SigBeforeDragItemDelete, this, &MainMenu::SlotClearDragInfo);
    }
    if (!MainMenuFile::HasMenuFormat(event->mimeData())) {
        event->ignore();
        return;
    }
    if (manager) {
        manager->SetDragItemValid(true);
    }
    // A saved index means the drag left and has come back: it goes on with the icon already known
    // instead of looking for the source again.
    if (m_savedDragIndex == -1) {
        QObject *source = event->source();
        m_draggedIcon = qobject_cast<AppViewIcon *>(source ? source : AppIconBase::GetDragSource());
        // Only an icon of this panel has a place in its layout.
        if (m_draggedIcon && m_draggedIcon->parentWidget() != m_appWall) {
            m_draggedIcon = nullptr;
        }
        m_dragIndex = m_draggedIcon ? m_flowLayout->indexOf(m_draggedIcon) : -1;
    } else {
        m_dragIndex = m_savedDragIndex;
        m_savedDragIndex = -1;
    }
    event->accept();
}

void MainMenu::dragMoveEvent(QDragMoveEvent *event)
{
    if (!MainMenuFile::HasMenuFormat(event->mimeData())) {
        event->ignore();
        return;
    }
    // Restarted by each move over the wall, so the icons rearrange only once the pointer has
    // rested for 400 ms; in the add-to-desktop region it stays stopped.
    m_dragMoveTimer.stop();
    const QPoint pos = event->pos();
    if (IsAddToDesktopRegion(pos)) {
        DragEnterDesktop();
    } else {
        DragEnterAppWall();
        m_dragPos = pos;
        m_dragMoveTimer.start();
    }
    if (DragDropManager *manager = DragDropManager::GetInstance()) {
        manager->MoveDragItem(this, pos);
    }
    event->accept();
}

void MainMenu::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (m_hideTimer.isActive()) {
        m_hideTimer.stop();
    }
    m_savedDragIndex = m_dragIndex;
    if (DragDropManager *manager = DragDropManager::GetInstance()) {
        // From here on a drop does not reach this panel, so the manager's signal has to end the
        // drag. A unique connection keeps repeated leaving from running the slot twice.
        connect(manager, &DragDropManager::SigBeforeDragItemDelete, this, &MainMenu::SlotClearDragInfo,
                Qt::UniqueConnection);
    }
    TaskbarFloatPanel::dragLeaveEvent(event);
}

void MainMenu::dropEvent(QDropEvent *event)
{
    if (!MainMenuFile::HasMenuFormat(event->mimeData())) {
        event->ignore();
        return;
    }
    if (m_draggedIcon && IsAddToDesktopRegion(event->pos())) {
        // Has to come before SlotClearDragInfo, which forgets the dragged icon.
        CreateShortcutOnDesktop(m_draggedIcon);
    }
    SlotClearDragInfo();
    event->accept();
}

// ---- sizing, tip, showing -------------------------------------------------------------------

int MainMenu::ColumnsForWidth(int width, int appWidth)
{
    // A tenth of the width, at least 80, is left free on either side, plus 48 more. For a width of
    // 1920 and icons of 120: margin 192, (1920 - 384 - 48) / 120 = 12 columns before the limit of
    // kMaxColumns. Very narrow widths would come out negative and give 0.
    const int margin = qMax(80, qRound(width * 0.1));
    const int columns = appWidth > 0 ? (width - 2 * margin - 48) / appWidth : 0;
    return qBound(0, columns, kMaxColumns);
}

void MainMenu::ListenToDesktopHolder()
{
    QWidget *holder = m_screen ? m_screen->GetDesktopHolder() : nullptr;
    // One listener is enough for the life of the panel; m_listening is set only once a holder was
    // found.
    if (m_listening || !holder) {
        return;
    }
    m_listening = true;
    auto *listener = new BorvListener(holder);
    connect(listener, &BorvListener::SigResizeListened, this, &MainMenu::SlotResize);
}

void MainMenu::SlotResize()
{
    ListenToDesktopHolder();
    QWidget *holder = m_screen ? m_screen->GetDesktopHolder() : nullptr;
    if (!holder || size() == holder->size()) {
        return;
    }
    setFixedSize(holder->size());
    AdjustScrollAreaWidth();
}

void MainMenu::AdjustScrollAreaWidth()
{
    const int appWidth = MainMenuFile::AppWidth();
    // A whole number of columns, so centring the area leaves no part of a column over at one side.
    m_scrollArea->setFixedWidth(ColumnsForWidth(width(), appWidth) * appWidth);
}

void MainMenu::resizeEvent(QResizeEvent *event)
{
    TaskbarFloatPanel::resizeEvent(event);
    m_searchResult->setFixedWidth(width());
    m_headerSpacer->setFixedWidth(width());
    if (m_tip) {
        m_tip->Relayout();
    }
}

QPoint MainMenu::GetTipPos() const
{
    if (m_flowLayout->count() == 0) {
        return QPoint(0, 0);
    }
    // The tip's height follows the last item, while its x lies in the first column. For a cell of
    // 120 and a picture of 72 the picture's left edge is (120 - 72) / 2 = 24 pixels into the cell.
    const QRect r = m_flowLayout->itemAt(m_flowLayout->count() - 1)->geometry();
    const QPoint q = m_appWall->mapTo(m_appWall->parentWidget(), r.topLeft());
    const int iconWidth = GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_ICON_SIZE).width();
    const int x = m_scrollArea->x() + (MainMenuFile::AppWidth() - iconWidth) / 2;
    const int y = q.y() + (r.bottom() - r.top()) + MainMenuFile::kTutorialDrag;
    return QPoint(x, y);
}

void MainMenu::ShowMainMenuTip()
{
    if (m_tip) {
        return;
    }
    m_tip = new MainMenuTip(this);
}

void MainMenu::showEvent(QShowEvent *event)
{
    SlotResize();
    TaskbarFloatPanel::showEvent(event);
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (settings && settings->IsShowTutorial(QString::fromLatin1(MainMenuFile::kTipName))) {
        ShowMainMenuTip();
        // Recorded at once, so that later openings of the menu do not bring the tip again.
        settings->SetTutorialShowed(QString::fromLatin1(MainMenuFile::kTipName));
    }
}

void MainMenu::hideEvent(QHideEvent *event)
{
    TaskbarFloatPanel::hideEvent(event);
    if (m_tip) {
        m_tip->close();
    }
}

void MainMenu::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        SetVisible(false);
    }
    TaskbarFloatPanel::mousePressEvent(event);
}

void MainMenu::paintEvent(QPaintEvent *)
{
    // Lets the style sheet paint the panel, which Qt does not do by itself for a QWidget subclass.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

bool MainMenu::IsUnderMouse(const QPoint &globalPos)
{
    TaskbarBase *taskbar = m_screen ? m_screen->GetTaskBar() : nullptr;
    QWidget *filterPart = taskbar ? taskbar->GetFilterPart() : nullptr;
    // The taskbar's filter part goes with the menu, so a pointer over it counts as inside although
    // it lies in another widget.
    if (filterPart && filterPart->isVisible() && filterPart->rect().contains(filterPart->mapFromGlobal(globalPos))) {
        return true;
    }
    return TaskbarFloatPanel::IsUnderMouse(globalPos);
}

bool MainMenu::ShowUnderKbd()
{
    return true;
}

void MainMenu::Abort()
{
    SetVisible(false);
}

void MainMenu::RetranslateUi()
{
    for (AppViewIcon *icon : GetAppIcons()) {
        icon->RetranslateUi();
    }
    // The context menu is made on its first use, in the language of that moment.
    if (m_contextMenu) {
        m_contextMenu->RetranslateUi();
    }
    m_searchResult->setText(StrTable::LoadStr(StrTable::desktop_mainmenu_search_result));
}
