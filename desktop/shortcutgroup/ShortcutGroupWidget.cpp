/*
 * Shows the members of a shortcut group in a floating strip where the group can be renamed and its
 * shortcuts reordered, dragged in or dragged out. UpdateShortcutGroup fills the flow layout from
 * the group's JSON, and from then on the flow holds the current order. A new name goes to the
 * group icon at once, a new order when the strip is hidden or loses a member. A drag is followed
 * through m_dragIndex, m_savedDragIndex, m_placeholder and m_draggedOut, which SlotClearDragInfo
 * settles and resets at its end.
 */
#include "desktop/shortcutgroup/ShortcutGroupWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>

#include "core/DpiUtils.h"
#include "core/VTRYJson.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/DragDropManager.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/drag/BorvDragIcon.h"
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"
#include "skin/Skin.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/shadow/BorvDropShadowEffect.h"
#include "widget/window/MainDialogBase.h"

namespace ShortcutGroupWidgetFile {
// These formats tell where a drag began. The first equals what ShortcutGroupIcon::GetMimeType
// returns, the last is given to the strip's own members, and a drag with none of them is refused.
const char kFromDesktop[] = "DragShortcutFromDesktop";
const char kFromMainMenu[] = "DragShortcutFromMainMenu";
const char kFromGroup[] = "DragShortcutFromGroupWidget";
constexpr int kScrollMs = 50;
// One step per tick: 20 pixels each 50 ms, or 400 pixels a second.
constexpr int kScrollStep = 20;
constexpr int kCleanupMs = 10000;
constexpr int kHeaderHeight = 45;

QSize Size(int key)
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, key);
}

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, key);
}

bool HasFormat(const QMimeData *data, const char *format)
{
    return data && data->hasFormat(QLatin1String(format));
}

bool IsStripDrag(const QMimeData *data)
{
    return HasFormat(data, kFromDesktop) || HasFormat(data, kFromMainMenu) || HasFormat(data, kFromGroup);
}

// Null when there is no manager or when the dragged item is of another class, so callers test the
// result.
BorvDragIcon *CurrentDragIcon()
{
    DragDropManager *manager = DragDropManager::GetInstance();
    return manager ? qobject_cast<BorvDragIcon *>(manager->GetDragItem()) : nullptr;
}

void SetDragItemValid()
{
    if (DragDropManager *manager = DragDropManager::GetInstance()) {
        manager->SetDragItemValid(true);
    }
}
}  // namespace ShortcutGroupWidgetFile

ShortcutGroupWidget::ShortcutGroupWidget(DesktopBase *desktop) : BorvFloatMenu(desktop), m_desktop(desktop)
{
    setObjectName(QStringLiteral("ShortcutGroupWidget"));
    InitUi();
    MoveArrow(0);
    m_scrollTimer.setInterval(ShortcutGroupWidgetFile::kScrollMs);
    // Single shot: each start puts the clean-up off by another full ten seconds, so it runs after
    // the last removal of a series.
    m_cleanupTimer.setSingleShot(true);
    m_cleanupTimer.setInterval(ShortcutGroupWidgetFile::kCleanupMs);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &ShortcutGroupWidget::SlotUpdateGroupName);
    connect(&m_scrollTimer, &QTimer::timeout, this, &ShortcutGroupWidget::SlotMoveScrollBar);
    connect(&m_cleanupTimer, &QTimer::timeout, this, &ShortcutGroupWidget::SlotDeleteUnusedShortcut);
}

ShortcutGroupWidget::~ShortcutGroupWidget()
{
    // A strip destroyed while open is still registered with the application.
    if (m_filtering) {
        qApp->removeEventFilter(this);
    }
    ConnectDragItemDelete(false);
}

// Lays out the frame with name field, divider and scrolling flow of icons, and leaves a margin on
// the left for the arrow.
void ShortcutGroupWidget::InitUi()
{
    using namespace ShortcutGroupWidgetFile;
    const Skin *skin = GetSkinInstance();
    const QSize widgetSize = Size(SKIN_DESKTOP::GRP_WIDGET_SIZE);
    const QSize arrowSize = Size(SKIN_DESKTOP::GRP_ARROW_SIZE);
    // The widget is wider than its frame by the arrow's width. The frame is aligned right, which
    // leaves that part free for the arrow.
    setFixedSize(widgetSize.width() + arrowSize.width(), widgetSize.height());
    setAcceptDrops(true);
    setAttribute(Qt::WA_StyledBackground, false);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("ShortcutGroupFrameWidget"));
    m_frame->setAttribute(Qt::WA_StyledBackground);
    m_frame->setFixedSize(widgetSize);
    row->addWidget(m_frame, 0, Qt::AlignRight);
    m_frame->lower();
    BorvDropShadowEffect::ApplyEffect(m_frame, BorvDropShadowEffect::EFFECT_PRESET_SOFT, false);

    auto *column = new QVBoxLayout(m_frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new QWidget(m_frame);
    m_header->setFixedSize(widgetSize.width(), kHeaderHeight);
    auto *headerColumn = new QVBoxLayout(m_header);
    headerColumn->setContentsMargins(10, 7, 10, 0);
    headerColumn->setSpacing(0);
    m_nameEdit = new BorvLineEdit(m_header, VTYPE_NAME, true, 64);
    m_nameEdit->setObjectName(QStringLiteral("ShortcutGroupLineEdit"));
    m_nameEdit->setFixedSize(Size(SKIN_DESKTOP::GRP_NAME_SIZE));
    // A line edit takes text drops by default. With drops off here and on the scroll area, drags
    // reach the strip's own drag handlers.
    m_nameEdit->setAcceptDrops(false);
    headerColumn->addWidget(m_nameEdit, 0, Qt::AlignHCenter);
    headerColumn->addSpacing(7);
    m_divider = new QWidget(m_header);
    m_divider->setFixedSize(Geo(SKIN_DESKTOP::GRP_DIVIDER_WIDTH), 1);
    m_divider->setAttribute(Qt::WA_StyledBackground);
    m_divider->setStyleSheet(QStringLiteral("background-color: ") +
                             skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SHORTCUT_GROUP_BORDER_COLOR) +
                             QStringLiteral(";"));
    headerColumn->addWidget(m_divider, 0, Qt::AlignHCenter);
    column->addWidget(m_header);

    m_scrollArea = new BorvScrollArea(m_frame, false);
    m_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setAcceptDrops(false);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    m_content = new QWidget();
    m_content->setObjectName(QStringLiteral("ShortcutGroupContent"));
    m_content->setAutoFillBackground(false);
    m_content->setStyleSheet(QStringLiteral("QWidget#ShortcutGroupContent{background: transparent;}"));
    m_flow = new BorvFlowLayout(m_content, 12, 8, true);
    m_flow->SetAnimationDisabled(false);
    const int margin = Geo(SKIN_DESKTOP::GRP_APP_WALL_MARGIN);
    m_flow->setContentsMargins(margin, margin, margin, margin);
    m_flow->setSpacing(0);
    m_scrollArea->setWidget(m_content);
    column->addWidget(m_scrollArea, 1);

    // The arrow is in no layout; MoveArrow places it.
    m_arrow = new QLabel(this);
    m_arrow->setFixedSize(arrowSize);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    InitArrow();
    m_arrow->raise();
}

void ShortcutGroupWidget::InitArrow()
{
    const Skin *skin = GetSkinInstance();
    const QSize size = ShortcutGroupWidgetFile::Size(SKIN_DESKTOP::GRP_ARROW_SIZE);
    const qreal ratio = DpiUtils::GetDpr();
    const int w = size.width();
    const int h = size.height();
    QPixmap arrow(qRound(w * ratio), qRound(h * ratio));
    arrow.setDevicePixelRatio(ratio);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(skin->GetColor(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SHORTCUT_GROUP_BORDER_COLOR));
    // The border is an open line of three points, so no stroke runs down the right side where the
    // arrow meets the frame.
    const QPointF line[3] = {QPointF(w - 2, 0), QPointF(0, h / 2.0), QPointF(w - 2, h - 1)};
    painter.drawPolyline(line, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(skin->GetColor(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SHORTCUT_GROUP_BG_COLOR));
    const QPointF triangle[3] = {QPointF(w, -1), QPointF(0, h / 2.0), QPointF(w, h)};
    painter.drawPolygon(triangle, 3);
    painter.end();
    m_arrow->setPixmap(arrow);
}

// Places the arrow at the strip's middle height, shifted by the offset. With a strip 400 high, an
// arrow of 20 and an offset of -50 it lands at -50 + 190 = 140.
void ShortcutGroupWidget::MoveArrow(int offset)
{
    m_arrowOffset = offset;
    const int height = ShortcutGroupWidgetFile::Size(SKIN_DESKTOP::GRP_WIDGET_SIZE).height();
    m_arrow->move(2, offset + (height - m_arrow->height()) / 2);
    m_arrow->raise();
}

QList<ShortcutIcon *> ShortcutGroupWidget::GetMemberIcons() const
{
    QList<ShortcutIcon *> icons;
    for (const QPointer<ShortcutIcon> &icon : m_members) {
        if (icon) {
            icons << icon.data();
        }
    }
    return icons;
}

// Returns null for an index outside the flow, so -1 for "nothing dragged" can be passed in
// directly, and also for an item that is not an app icon.
AppIconBase *ShortcutGroupWidget::FlowIconAt(int index) const
{
    if (index < 0 || index >= m_flow->count()) {
        return nullptr;
    }
    return qobject_cast<AppIconBase *>(m_flow->itemAt(index)->widget());
}

// Lists the icons in the order shown, unlike m_members, which keeps the order in which they were
// added.
QList<AppIconBase *> ShortcutGroupWidget::GetFlowIcons() const
{
    QList<AppIconBase *> icons;
    for (int i = 0; i < m_flow->count(); ++i) {
        if (AppIconBase *icon = FlowIconAt(i)) {
            icons << icon;
        }
    }
    return icons;
}

bool ShortcutGroupWidget::HasMember(const AppIconBase *icon) const
{
    for (const QPointer<ShortcutIcon> &member : m_members) {
        if (member && member.data() == icon) {
            return true;
        }
    }
    return false;
}

// Each icon leaves the flow before it is deleted. Icons waiting in m_kept are not in this list and
// stay for the clean-up timer.
void ShortcutGroupWidget::ClearShortcutList()
{
    for (const QPointer<ShortcutIcon> &icon : m_members) {
        if (icon) {
            m_flow->removeWidget(icon);
            delete icon.data();
        }
    }
    m_members.clear();
}

// Opens another group in the strip: replaces the member icons, fills in the name and copies the
// badges from the group icon. With dragIn set, the last member is the shortcut being dropped.
void ShortcutGroupWidget::UpdateShortcutGroup(ShortcutGroupIcon *icon, const Json::Value &group, bool dragIn)
{
    m_icon = icon;
    // Both the icon and the JSON must be the new ones before the name field is filled. Its
    // textChanged signal runs SlotUpdateGroupName, which writes m_group into m_icon and would
    // otherwise mix two groups.
    m_group = group;
    ClearShortcutList();
    m_nameEdit->setText(QString::fromStdString(JsonIn(group, "title", "")));

    MainDialogBase *main = GetMainDialog();
    auto *screen = main ? dynamic_cast<ScreenBase *>(main->GetScreenByGlbPos(QCursor::pos())) : nullptr;
    // With no screen under the cursor the desktop's own one is used.
    if (!screen && m_desktop) {
        screen = m_desktop->GetScreen();
    }
    ShortcutIcon *last = nullptr;
    const Json::Value *items = VTRYJson::FindMember(group, "subItems");
    if (items && items->isArray()) {
        for (const Json::Value &item : *items) {
            const BORV_APP type = BorvAppFactory::GetAppTypeByShortcutInfo(item);
            // A skipped entry gets no icon, so it is missing from the list when
            // UpdateToPariedGroupIcon next rebuilds it from the flow.
            if (!AppUtils::IsValidApp(type)) {
                continue;
            }
            auto *member = new ShortcutIcon(m_content, type, screen, item, true);
            // Marks drags of this icon as coming from the strip, which lets dragEnterEvent tell
            // reordering from dropping in.
            member->SetMimeType(QString::fromLatin1(ShortcutGroupWidgetFile::kFromGroup));
            // Hiding goes through the virtual setVisible, so a click on a member also saves
            // pending changes and ends the event watch.
            connect(member, &QPushButton::clicked, this, &QWidget::hide);
            if (m_desktop) {
                connect(member, &AppIconBase::SigRightClicked, m_desktop.data(),
                        &DesktopBase::SlotShortcutRightClicked);
            }
            m_members << member;
            m_flow->addWidget(member);
            member->show();
            last = member;
        }
    }
    // Filling the flow is no change of the group; a shortcut dropped in is.
    m_flow->SetItemChanged(false);
    // The dropped shortcut keeps its place in the flow but stays invisible until the drag ends.
    // The connection covers a drag that finishes without entering the strip.
    if (dragIn && last) {
        last->SetVisible(false);
        m_placeholder = last;
        m_flow->SetItemChanged(true);
        ConnectDragItemDelete(true);
    }
    m_flow->update();
    if (m_icon) {
        for (ShortcutIcon *member : GetMemberIcons()) {
            if (member->IsCustomShortcut()) {
                continue;
            }
            // A warning takes the place of the number, as on the group icon.
            if (m_icon->GetBadgeAlert(member->GetAppType())) {
                member->SetBadgeWarning(true);
            } else {
                member->SetBadgeNum(m_icon->GetBadgeNum(member->GetAppType()));
            }
        }
    }
    UpdateScrollBar();
}

// Passes each edit of the name on to the group icon at once. Saving waits until the strip is
// hidden, so typing does not save letter by letter.
void ShortcutGroupWidget::SlotUpdateGroupName(QString name)
{
    m_nameChanged = true;
    m_group["title"] = name.toStdString();
    if (m_icon) {
        m_icon->SetShortcutJsonParam(m_group);
        m_icon->UpdateGroupName();
    }
}

// Rebuilds "subItems" from the flow, which is how a new order or a removal reaches the JSON, then
// lets the icon redraw. The icon must get the JSON first because UpdateShortcut reads it from
// there.
void ShortcutGroupWidget::UpdateToPariedGroupIcon()
{
    Json::Value items(Json::arrayValue);
    for (AppIconBase *icon : GetFlowIcons()) {
        items.append(icon->GetShortcutJsonParam());
    }
    m_group["subItems"] = items;
    if (m_icon) {
        m_icon->SetShortcutJsonParam(m_group);
        m_icon->UpdateShortcut();
    }
}

// Saves once for all changes since the last time, and not at all when there were none. The group
// icon is brought up to date before the desktop is asked to save.
void ShortcutGroupWidget::UpdateToDesktop()
{
    const bool itemsChanged = m_flow->IsItemChanged();
    if (itemsChanged) {
        UpdateToPariedGroupIcon();
        m_flow->SetItemChanged(false);
    }
    if ((m_nameChanged || itemsChanged) && m_desktop) {
        m_desktop->SaveShortcutList();
    }
    m_nameChanged = false;
}

// Showing and hiding both pass through here, which makes it the place for the desktop's mask, the
// saving and the event watch.
void ShortcutGroupWidget::setVisible(bool visible)
{
    BorvFloatMenu::setVisible(visible);
    const bool shown = !isHidden();
    if (m_desktop) {
        m_desktop->ShowDesktopLayerMask(shown);
    }
    if (shown) {
        UpdateScrollBar();
        raise();
    } else {
        UpdateToDesktop();
    }
    // While shown, presses outside and Escape are watched; hidden by any road, the watch goes.
    if (shown && !m_filtering) {
        // The flag keeps installing and removing paired when the strip is shown or hidden twice in
        // a row.
        qApp->installEventFilter(this);
        m_filtering = true;
    } else if (!shown && m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
}

// Sees the events of the whole application while the strip is open. A press outside closes the
// strip but still reaches its target; Escape is used up here.
bool ShortcutGroupWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends a press to the window object as well as to the widget, and the widget test passes
    // over the former.
    if (isHidden() || !watched->isWidgetType()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!IsUnderMouse(static_cast<QMouseEvent *>(event)->globalPos())) {
                SetVisible(false);
            }
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                SetVisible(false);
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

// Fits the scroll range to the content and returns to the top. Content 500 high in an area of 300
// gives a range of 0 to 200; shorter content gives 0, so nothing scrolls.
void ShortcutGroupWidget::UpdateScrollBar()
{
    m_content->adjustSize();
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    bar->setRange(0, qMax(0, m_content->height() - m_scrollArea->height()));
    bar->setValue(0);
}

// Starts scrolling when the pointer is near the top or bottom edge and tells whether it did. With
// an area 300 high and a range of 20, y from 0 to 20 scrolls up and from 280 to 300 down.
bool ShortcutGroupWidget::DoScroll(const QPoint &point)
{
    // Stopped first, so a pointer that left the edge ends the scrolling. One resting there sends
    // no stop, and the repeating timer goes on.
    m_scrollTimer.stop();
    const int y = m_scrollArea->mapFrom(this, point).y();
    const int e = ShortcutGroupWidgetFile::Geo(SKIN_DESKTOP::GRP_SCROLL_AREA_RANGE);
    const int h = m_scrollArea->height() - 1;
    if (y >= 0 && y <= e) {
        m_scrollUp = true;
        m_scrollTimer.start();
        return true;
    }
    if (y >= h - e + 1 && y <= h + 1) {
        m_scrollUp = false;
        m_scrollTimer.start();
        return true;
    }
    return false;
}

void ShortcutGroupWidget::SlotMoveScrollBar()
{
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    if (bar->value() < bar->minimum() || bar->value() > bar->maximum()) {
        m_scrollTimer.stop();
        return;
    }
    // The scroll bar limits the value to its range, so a step past either end stops at the end.
    bar->setValue(bar->value() + (m_scrollUp ? -ShortcutGroupWidgetFile::kScrollStep
                                             : ShortcutGroupWidgetFile::kScrollStep));
}

// Expects a point in scroll area coordinates. Icon positions are relative to the content and are
// shifted by the scroll value: an icon at 200 with the bar at 150 is found at 50.
int ShortcutGroupWidget::GetAppIconIdx(const QPoint &point) const
{
    const int scroll = m_scrollArea->verticalScrollBar()->value();
    for (int i = 0; i < m_flow->count(); ++i) {
        AppIconBase *icon = FlowIconAt(i);
        if (icon && icon->geometry().translated(0, -scroll).contains(point)) {
            return i;
        }
    }
    return -1;
}

// Moves the dragged item next to the icon under the pointer. The half of the icon that is hit
// decides whether it goes before or after.
void ShortcutGroupWidget::DragMoveShortcut(const QPoint &point)
{
    const int i = GetAppIconIdx(point);
    const int c = m_dragIndex;
    if (i == c || i < 0) {
        return;
    }
    const QRect geometry = m_flow->itemAt(i)->geometry().translated(0, -m_scrollArea->verticalScrollBar()->value());
    const int x1 = geometry.left();
    const int w = geometry.right() - x1 + 1;
    const int half = w / 2;
    const bool rows = point.y() >= geometry.top() && point.y() <= geometry.bottom();
    const int x = point.x();
    int target = -1;
    // Taking the item out shifts those behind it by one, hence the two cases. Dragging item 0 over
    // icon 3 gives 2 on the left half and 3 on the right; dragging item 5 over icon 2 gives 2 and
    // 3.
    if (rows && x >= x1 - 20 && x <= x1 + half - 1) {
        target = c < i ? i - 1 : i;
    } else if (rows && x >= x1 + half - 21 && x <= x1 + 2 * half - 2) {
        target = c < i ? i : i + 1;
    } else {
        return;
    }
    // The index follows only a move that took place, so it keeps pointing at the dragged item.
    if (m_flow->MoveItem(c, target)) {
        m_dragIndex = target;
    }
}

// Always disconnects before connecting, so repeated calls leave one connection and
// SlotClearDragInfo runs once per signal.
void ShortcutGroupWidget::ConnectDragItemDelete(bool on)
{
    DragDropManager *manager = DragDropManager::GetInstance();
    if (!manager) {
        return;
    }
    disconnect(manager, &DragDropManager::SigBeforeDragItemDelete, this, &ShortcutGroupWidget::SlotClearDragInfo);
    if (on) {
        connect(manager, &DragDropManager::SigBeforeDragItemDelete, this, &ShortcutGroupWidget::SlotClearDragInfo);
    }
}

void ShortcutGroupWidget::dragEnterEvent(QDragEnterEvent *event)
{
    using namespace ShortcutGroupWidgetFile;
    // Inside the strip dropEvent does the final work, so the signal for the end of the drag is not
    // needed until the drag leaves again.
    ConnectDragItemDelete(false);
    const QMimeData *data = event->mimeData();
    if (HasFormat(data, kFromDesktop) || HasFormat(data, kFromMainMenu)) {
        SetDragItemValid();
        // No saved index means the drag enters for the first time. On a return the position it had
        // when leaving is taken up again.
        if (m_savedDragIndex == -1) {
            if (BorvDragIcon *icon = CurrentDragIcon()) {
                icon->SetForceValid(true);
                icon->SetDragStatus(DRAG_STATUS_NORMAL);
            }
            // The desktop appended the shortcut being dropped in before the strip opened.
            const int last = m_flow->count() - 1;
            if (AppIconBase *icon = FlowIconAt(last)) {
                m_placeholder = icon;
                icon->SetVisible(false);
            }
            m_dragIndex = last;
        } else {
            m_dragIndex = m_savedDragIndex;
            m_savedDragIndex = -1;
        }
    } else if (HasFormat(data, kFromGroup)) {
        if (BorvDragIcon *icon = CurrentDragIcon()) {
            icon->SetDragStatus(DRAG_STATUS_NORMAL);
        }
        SetDragItemValid();
        // The member is back in the strip, so a drop here must not move it to the desktop.
        m_draggedOut = nullptr;
        if (m_savedDragIndex == -1) {
            QWidget *source = qobject_cast<QWidget *>(event->source());
            // The event may carry no source widget; the icon class's own record of the drag then
            // stands in.
            if (!source) {
                source = AppIconBase::GetDragSource();
            }
            m_dragIndex = source ? m_flow->indexOf(source) : -1;
        } else {
            m_dragIndex = m_savedDragIndex;
            m_savedDragIndex = -1;
        }
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

void ShortcutGroupWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!ShortcutGroupWidgetFile::IsStripDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint point = event->posF().toPoint();
    // Near an edge the list scrolls and the order is left alone, so icons passing under the
    // pointer are not rearranged. Otherwise the point is converted for DragMoveShortcut.
    if (!DoScroll(point)) {
        DragMoveShortcut(m_scrollArea->mapFrom(this, point));
    }
    if (DragDropManager *manager = DragDropManager::GetInstance()) {
        manager->MoveDragItem(this, point);
    }
    event->accept();
}

void ShortcutGroupWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    // Remembered for a return of the same drag, see dragEnterEvent.
    m_savedDragIndex = m_dragIndex;
    m_scrollTimer.stop();
    // Without a placeholder the dragged icon is one of the group's own, and it is noted as a
    // candidate for the desktop. A shortcut that was being dropped in is not; it is shown again in
    // the group when the drag ends.
    if (!m_placeholder) {
        m_draggedOut = FlowIconAt(m_dragIndex);
        if (BorvDragIcon *icon = ShortcutGroupWidgetFile::CurrentDragIcon()) {
            icon->SetForceValid(true);
            icon->SetDragStatus(DRAG_STATUS_ADD);
        }
    }
    // From here on the drag can end elsewhere, and the manager's signal is what then triggers the
    // clean-up.
    ConnectDragItemDelete(true);
    BorvFloatMenu::dragLeaveEvent(event);
}

void ShortcutGroupWidget::dropEvent(QDropEvent *event)
{
    if (!ShortcutGroupWidgetFile::IsStripDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    SlotClearDragInfo();
    event->accept();
}

// Ends a drag, called from dropEvent for a drop in the strip or by the manager's signal for one
// outside. It shows the placeholder, hands a member dragged out over to the desktop and resets the
// drag state.
void ShortcutGroupWidget::SlotClearDragInfo()
{
    ConnectDragItemDelete(false);
    if (m_placeholder) {
        m_placeholder->SetVisible(true);
        m_placeholder = nullptr;
    }
    if (AppIconBase *out = m_draggedOut.data()) {
        // Cleared before the work below, so a second call during it finds nothing left to move.
        m_draggedOut = nullptr;
        auto *member = qobject_cast<ShortcutIcon *>(out);
        if (m_desktop && member) {
            // The desktop gets its shortcut before the member is removed, as the removal of the
            // last one also removes the group icon and hides the strip.
            m_desktop->CreateShortcut(member->GetShortcutJsonParam());
            RemoveShortcut(member, true);
            // The member now lives on the desktop: kept, even if nothing else is saved before
            // the user signs out.
            if (m_desktop) {
                m_desktop->SaveShortcutList();
            }
        }
    }
    m_dragIndex = -1;
    m_savedDragIndex = -1;
    m_scrollTimer.stop();
}

// Takes a member out of the strip. With keep set the icon is only hidden and deleted later by the
// timer, since it can be the source of the drag that is just ending; the group icon is updated or,
// for an empty group, removed.
void ShortcutGroupWidget::RemoveShortcut(ShortcutIcon *icon, bool keep)
{
    if (!icon) {
        return;
    }
    m_flow->removeWidget(icon);
    for (auto it = m_members.begin(); it != m_members.end();) {
        // Entries whose icon is already gone are cleared out on the same pass.
        it = (!*it || it->data() == icon) ? m_members.erase(it) : std::next(it);
    }
    if (keep) {
        icon->hide();
        m_kept << icon;
        m_cleanupTimer.start();
    } else {
        icon->deleteLater();
    }
    if (GetMemberIcons().isEmpty()) {
        if (m_desktop && m_icon) {
            m_desktop->RemoveShortcut(m_icon, true);
        }
        // The icon and both change flags are reset before hiding, so UpdateToDesktop finds nothing
        // to write for a group that no longer exists.
        m_icon = nullptr;
        m_flow->SetItemChanged(false);
        m_nameChanged = false;
        SetVisible(false);
    } else {
        UpdateToPariedGroupIcon();
    }
    UpdateScrollBar();
}

// Deletes the kept icons that are hidden and in no flow position. One that is in use again stays
// listed and is looked at on the next run, which the next kept removal starts.
void ShortcutGroupWidget::SlotDeleteUnusedShortcut()
{
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        ShortcutIcon *icon = it->data();
        if (!icon) {
            it = m_kept.erase(it);
        } else if (icon->isHidden() && m_flow->indexOf(icon) < 0) {
            it = m_kept.erase(it);
            icon->deleteLater();
        } else {
            ++it;
        }
    }
}
