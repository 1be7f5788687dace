/*
 * Lays view cells out in a QGridLayout and keeps one of them focused. UpdateLayout undoes the
 * previous layout through ResetLayout, places the new cells, records them in the views list, the
 * cell list and the position map, derives the stretches and then focuses a cell. Mouse presses
 * caught by the event filter and key codes given to MoveFocus end in the same two methods,
 * SetFocusView and SetOneScreenMode. One-screen mode leaves the cells in the grid: it hides the
 * others and zeroes their stretches, and the saved stretch lists bring the grid back. Cell kinds
 * are probed through Qt's meta-object, so the concrete cell classes need not be included here.
 */
#include "player/BorvPlayerLayoutPanel.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"

namespace BorvPlayerLayoutPanelFile {
constexpr int kMargin = 3;

// The cell kinds built above this layer are known by what they answer, not by name, so that a
// stand-in or a test cell of another name serves as well.
bool Answers(const QObject *object, int (QMetaObject::*find)(const char *) const, const char *signature)
{
    // The member pointer picks which lookup runs (method, signal or slot); each returns -1 for an
    // unknown signature. Normalizing drops "const" and "&" from a const reference argument, so
    // "SlotHighlightSelect(ItemIdentifier)" also matches a slot declared with const ItemIdentifier
    // &.
    return (object->metaObject()->*find)(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

// The item a live-view cell shows; false for any other cell.
bool LiveviewItemOf(BorvBaseView *view, ItemIdentifier *item)
{
    if (!view || !Answers(view, &QMetaObject::indexOfMethod, "GetItemIdentifier()")) {
        return false;
    }
    // A direct call fills *item before this returns. When the function returns false because of
    // the check above, *item keeps the caller's value, which SlotSelectFocusViewOnEmap relies on.
    return QMetaObject::invokeMethod(view, "GetItemIdentifier", Qt::DirectConnection,
                                     Q_RETURN_ARG(ItemIdentifier, *item));
}

// All three members must be there, because UpdateLayout connects to each of them by its text
// signature. The view is dereferenced unchecked, so it must not be null.
bool IsEmapCell(const BorvBaseView *view)
{
    return Answers(view, &QMetaObject::indexOfSignal, "SigSetFocus(ItemIdentifier)") &&
           Answers(view, &QMetaObject::indexOfSignal, "SigEmapDataLoadDone()") &&
           Answers(view, &QMetaObject::indexOfSlot, "SlotHighlightSelect(ItemIdentifier)");
}

// The limit is compared by subtraction, after the spans are known not to be negative, so that huge
// server values cannot overflow a sum. With a limit of 256, column 250 with span 6 passes (250 <=
// 250) and with span 7 fails (250 <= 249).
bool IsPlaceable(const LayoutLocationInfo &cell)
{
    using P = BorvPlayerLayoutPanel;
    if (!cell.view || (cell.columnSpan == 0 && cell.rowSpan == 0)) {
        return false;
    }
    // The positions come from the server's layout text: a negative one or one far beyond any
    // layout would make the grid and the cell map grow without bound.
    return cell.column >= 0 && cell.row >= 0 && cell.columnSpan >= 0 && cell.rowSpan >= 0 &&
           cell.column <= P::kMaxGridUnits - cell.columnSpan && cell.row <= P::kMaxGridUnits - cell.rowSpan;
}
}  // namespace BorvPlayerLayoutPanelFile

using namespace BorvPlayerLayoutPanelFile;

// The panel stores a reference to the owner's list, so that list must outlive it. The focus frame
// and the grid have to exist before UpdateLayout runs, since it uses both.
BorvPlayerLayoutPanel::BorvPlayerLayoutPanel(QWidget *parent, QList<BorvBaseView *> &views, bool layOutEmpty)
    : QWidget(parent), m_views(views)
{
    m_focusFrame = new BorvFocusWidget(this, FOCUS_TYPE_NORMAL);
    m_focusFrame->SetVisible(true, true);
    m_focusFrame->raise();
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_grid->setSpacing(InnerSpacing());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (layOutEmpty) {
        UpdateLayout(QList<LayoutLocationInfo>());
    }
}

// Creates the cell on the first call and returns the same one afterwards. The const_cast is there
// because this const getter has to store the new pointer.
BorvBaseView *BorvPlayerLayoutPanel::GetPlaceholderView() const
{
    if (!m_placeholder) {
        auto *self = const_cast<BorvPlayerLayoutPanel *>(this);
        self->m_placeholder = BorvBaseView::CreateView(VIEW_TYPE_NONE, self);
        // At the bottom, as when it was the panel's first child.
        self->m_placeholder->lower();
        self->m_placeholder->hide();
    }
    return m_placeholder;
}

BorvPlayerLayoutPanel::~BorvPlayerLayoutPanel() = default;

int BorvPlayerLayoutPanel::InnerSpacing()
{
    // A negative skin value is raised to 0, because a negative spacing would make QGridLayout fall
    // back to the style's own spacing. Without a skin the spacing is 0.
    Skin *skin = GetSkinInstance();
    return skin ? qMax(0, skin->GetInt(SKIN_MODULE::BORV_PLAYER_LAYOUT_PANEL,
                                       SKIN_BORV_PLAYER_LAYOUT_PANEL::LAYOUT_INNER_SPACING))
                : 0;
}

void BorvPlayerLayoutPanel::UpdateLayout(QList<LayoutLocationInfo> cells)
{
    m_grid->setEnabled(false);
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Reset the previous layout");
    ResetLayout();

    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Insert new widgets");
    QList<LayoutLocationInfo> placeable;
    for (const LayoutLocationInfo &cell : qAsConst(cells)) {
        if (IsPlaceable(cell)) {
            placeable.append(cell);
        } else if (cell.view) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Skip cell Col[%d]Row[%d]ColSpan[%d]RowSpan[%d]",
                     cell.column, cell.row, cell.columnSpan, cell.rowSpan);
        }
    }
    // A layout of nothing placeable is an empty layout: the placeholder keeps a cell focused.
    if (placeable.isEmpty()) {
        // This call must come before the next line, which reads m_placeholder directly and would
        // otherwise find it null on the first empty layout.
        GetPlaceholderView()->show();
        placeable.append(LayoutLocationInfo(0, 0, 1, 1, m_placeholder));
    } else if (m_placeholder) {
        m_placeholder->hide();
    }

    m_cells.clear();
    for (const LayoutLocationInfo &cell : qAsConst(placeable)) {
        BorvBaseView *view = cell.view;
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "Col[%d]Row[%d]ColSpan[%d]RowSpan[%d] Type[%d]", cell.column,
                 cell.row, cell.columnSpan, cell.rowSpan, static_cast<int>(view->GetViewType()));
        // Adding a view to the grid also makes it a child of the panel, so Qt deletes a view that
        // is still parented here when the panel is destroyed.
        m_grid->addWidget(view, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
        // The grid state shows every cell, also one a previous one-screen mode had hidden.
        if (view != m_placeholder) {
            view->show();
        }
        m_views.append(view);
        m_cells.append(cell);
        // Registers the cell under each unit position it covers: row 0, column 2 with both spans 2
        // gives (0,2), (0,3), (1,2) and (1,3). MoveFocus needs the inner positions to find a wide
        // or tall neighbour.
        for (int j = 0; j < cell.rowSpan; ++j) {
            for (int i = 0; i < cell.columnSpan; ++i) {
                m_cellMap.insert(qMakePair(cell.row + j, cell.column + i), cell);
            }
        }
        view->installEventFilter(this);
        // Only the live-view window's e-map cell is wired; the preview e-map type (12) is not.
        if (view->GetViewType() == VIEW_TYPE_EMAP && IsEmapCell(view)) {
            // The text form of connect is resolved at run time, so the view's class can stay
            // unknown here. IsEmapCell has already confirmed that the signatures exist.
            connect(view, SIGNAL(SigSetFocus(ItemIdentifier)), this, SLOT(SlotSetFocus(ItemIdentifier)),
                    Qt::UniqueConnection);
            connect(view, SIGNAL(SigEmapDataLoadDone()), this, SLOT(SlotSelectFocusViewOnEmap()),
                    Qt::UniqueConnection);
            connect(this, SIGNAL(SigHighlightSelect(ItemIdentifier)), view, SLOT(SlotHighlightSelect(ItemIdentifier)),
                    Qt::UniqueConnection);
        }
    }

    // Has to wait until m_cells is complete, because a cell's stretch depends on where the other
    // cells start.
    UpdateRowColStretch();
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Focus the first view");
    FocusFirstView();
    m_grid->setEnabled(true);
    // Redoes the geometry now instead of waiting for the event loop to deliver a layout request.
    m_grid->activate();
}

// Takes the panel back to a state without cells. The widgets are only taken out of the grid,
// neither hidden nor deleted. The views list holds plain pointers that are dereferenced here, so
// an owner that deletes a view earlier must also remove it from the list.
void BorvPlayerLayoutPanel::ResetLayout()
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Remove widgets from layout");
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->removeEventFilter(this);
        }
        delete item;
    }
    for (BorvBaseView *view : qAsConst(m_views)) {
        // There is no view type check as in UpdateLayout: disconnecting something that was never
        // connected does nothing. A cell that lives on after the layout must no longer move this
        // panel's focus.
        if (IsEmapCell(view)) {
            disconnect(view, SIGNAL(SigSetFocus(ItemIdentifier)), this, SLOT(SlotSetFocus(ItemIdentifier)));
            disconnect(view, SIGNAL(SigEmapDataLoadDone()), this, SLOT(SlotSelectFocusViewOnEmap()));
            disconnect(this, SIGNAL(SigHighlightSelect(ItemIdentifier)), view,
                       SLOT(SlotHighlightSelect(ItemIdentifier)));
        }
        view->SetSingleView(false);
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Reset variables and layout status");
    // The lists are emptied before SetOneScreenMode on purpose. With no saved stretches it sets
    // each row and column stretch to 0, which UpdateRowColStretch takes as "not set yet", and with
    // no views it changes no visibility. The call is forced because the mode is often off already
    // and it would return early.
    m_views.clear();
    m_rowStretch.clear();
    m_colStretch.clear();
    SetOneScreenMode(false, m_focusView, true);
    m_cellMap.clear();
    m_focusFrame->SetSizeTrackingWidget(nullptr);
    // The pointer itself is kept, so that the next SetFocusView still sees this view as the
    // previous one and disconnects its player's audio signals.
    if (m_focusView) {
        m_focusView->SetFocus(false, true);
    }
}

// Gives the units from start to the nearest other start inside the span. A cell at column 0 with
// span 4 gets 2 when another cell starts at column 2. If none starts inside, the smallest span
// among the cells starting at the same position is used: spans 4 and 2 at column 0 give 2.
int BorvPlayerLayoutPanel::GetAppropriateStretch(int start, int span, bool isRow) const
{
    if (span < 2) {
        return 1;
    }
    for (int i = start + 1; i <= start + span - 1; ++i) {
        for (const LayoutLocationInfo &cell : m_cells) {
            if ((isRow ? cell.row : cell.column) == i) {
                return i - start;
            }
        }
    }
    int smallest = span;
    for (const LayoutLocationInfo &cell : m_cells) {
        if ((isRow ? cell.row : cell.column) == start) {
            smallest = qMin(smallest, isRow ? cell.rowSpan : cell.columnSpan);
        }
    }
    return smallest;
}

// A stretch goes only to rows and columns where a cell starts, and the first cell listed there
// decides it. Cells at column 0 with span 2 and at column 2 with span 1 give 2, 0, 1, a width
// ratio of 2 to 1. The result is saved for the way back from one-screen mode.
void BorvPlayerLayoutPanel::UpdateRowColStretch()
{
    m_rowStretch.clear();
    m_colStretch.clear();
    for (const LayoutLocationInfo &cell : qAsConst(m_cells)) {
        if (m_grid->rowStretch(cell.row) == 0) {
            m_grid->setRowStretch(cell.row, GetAppropriateStretch(cell.row, cell.rowSpan, true));
        }
        if (m_grid->columnStretch(cell.column) == 0) {
            m_grid->setColumnStretch(cell.column, GetAppropriateStretch(cell.column, cell.columnSpan, false));
        }
    }
    for (int i = 0; i < m_grid->rowCount(); ++i) {
        m_rowStretch.append(m_grid->rowStretch(i));
    }
    for (int i = 0; i < m_grid->columnCount(); ++i) {
        m_colStretch.append(m_grid->columnStretch(i));
    }
}

// Finds the top left unit position of a view by taking the smallest row and the smallest column
// among its map entries. A null view or one not in the map gives (-1, -1), which is never a key.
QPair<int, int> BorvPlayerLayoutPanel::GetRealRowCol(const BorvBaseView *view) const
{
    int row = -1;
    int column = -1;
    for (auto it = m_cellMap.cbegin(); it != m_cellMap.cend(); ++it) {
        if (it.value().view != view) {
            continue;
        }
        row = row < 0 ? it.key().first : qMin(row, it.key().first);
        column = column < 0 ? it.key().second : qMin(column, it.key().second);
    }
    return qMakePair(row, column);
}

void BorvPlayerLayoutPanel::SetOneScreenMode(bool on, BorvBaseView *view, bool force)
{
    // The comparison is with the focused view, not with the one-screen view. A repeated request
    // for it ends here without a signal, unless forced.
    if (!force && m_oneScreenMode == on && view == m_focusView) {
        return;
    }
    m_oneScreenMode = on;
    m_oneScreenView = on ? view : nullptr;
    m_grid->setEnabled(false);

    const QPair<int, int> origin = GetRealRowCol(view);
    for (int i = 0; i < m_grid->rowCount(); ++i) {
        // With saved column stretches 2, 0, 1 and the view at column 2, switching on gives 0, 0, 1
        // and switching off gives 2, 0, 1 again. Positions beyond the saved list get 0.
        m_grid->setRowStretch(i, on ? (i == origin.first ? 1 : 0) : m_rowStretch.value(i, 0));
    }
    for (int i = 0; i < m_grid->columnCount(); ++i) {
        m_grid->setColumnStretch(i, on ? (i == origin.second ? 1 : 0) : m_colStretch.value(i, 0));
    }
    // A null view or one outside the list leaves the visibility of the cells as it is.
    if (view && m_views.contains(view)) {
        for (BorvBaseView *each : qAsConst(m_views)) {
            each->setVisible(each == view || !on);
        }
    }
    m_grid->setSpacing(on ? 0 : InnerSpacing());
    m_grid->setEnabled(true);
    UpdateSingleView();
    emit SigOneScreenModeChanged(m_oneScreenMode);
}

void BorvPlayerLayoutPanel::SetOneScreenMode(bool on, int index)
{
    BorvBaseView *view = index >= 0 && index < m_views.size() ? m_views.at(index) : m_focusView.data();
    SetOneScreenMode(on, view, !on && index == -1);
}

BorvBaseView *BorvPlayerLayoutPanel::GetOneScreenView() const
{
    return m_oneScreenView;
}

// A cell counts as single when it is the only one in the layout, in either mode, or when it is the
// one filling the panel. It reads the mode and the one-screen view, so both must be set before the
// call.
void BorvPlayerLayoutPanel::UpdateSingleView()
{
    const bool alone = m_views.size() == 1;
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->SetSingleView(alone || (m_oneScreenMode && view == m_oneScreenView));
    }
}

void BorvPlayerLayoutPanel::SetFocusView(BorvBaseView *view, bool force)
{
    if (!view) {
        return;
    }
    if (!force && view == m_focusView) {
        // Choosing the focused view again still refreshes the highlight and reports the index, but
        // SigChangeFocusView is not sent because nothing changed.
        SlotSelectFocusViewOnEmap();
        emit SigChangeFocusIdx(m_views.indexOf(view));
        return;
    }
    // Read before m_focusView is overwritten: its audio relays must be cut, or two players would
    // report through the panel, and the signal at the end passes it on.
    BorvBaseView *previous = m_focusView;
    if (previous) {
        previous->SetFocus(false, true);
        if (BorvPlayer *player = previous->GetPlayer()) {
            disconnect(player, &BorvPlayer::SigAudioMuteChanged, this, &BorvPlayerLayoutPanel::SigAudioMuteChanged);
            disconnect(player, &BorvPlayer::SigAudioVolumeChanged, this,
                       &BorvPlayerLayoutPanel::SigAudioVolumeChanged);
        }
    }
    m_focusView = view;
    if (!m_oneScreenMode || view == m_oneScreenView) {
        view->SetFocus(true, true);
        if (BorvPlayer *player = view->GetPlayer()) {
            connect(player, &BorvPlayer::SigAudioMuteChanged, this, &BorvPlayerLayoutPanel::SigAudioMuteChanged,
                    Qt::UniqueConnection);
            connect(player, &BorvPlayer::SigAudioVolumeChanged, this, &BorvPlayerLayoutPanel::SigAudioVolumeChanged,
                    Qt::UniqueConnection);
        }
        m_focusFrame->SetSizeTrackingWidget(view);
    } else if (m_oneScreenView) {
        // The one-screen cell stays the one framed and focused on screen.
        m_oneScreenView->SetFocus(true, true);
        m_focusFrame->SetSizeTrackingWidget(m_oneScreenView);
    }
    // Reads m_focusView, so it has to follow the assignment above.
    SlotSelectFocusViewOnEmap();
    emit SigChangeFocusIdx(m_views.indexOf(view));
    emit SigChangeFocusView(view, previous);
}

void BorvPlayerLayoutPanel::SetFocusView(int index, bool force)
{
    if (index < 0 || index >= m_views.size()) {
        return;
    }
    SetFocusView(m_views.at(index), force);
}

BorvBaseView *BorvPlayerLayoutPanel::GetFocusView() const
{
    return m_focusView;
}

BorvPlayer *BorvPlayerLayoutPanel::GetFocusPlayer() const
{
    return m_focusView ? m_focusView->GetPlayer() : nullptr;
}

int BorvPlayerLayoutPanel::GetFocusIdx() const
{
    return qMax(0, m_views.indexOf(m_focusView));
}

// Takes the first cell that is not of the empty type, or simply the first one if all are empty.
// The focus is forced because the same view may still be in m_focusView although ResetLayout took
// its focus away.
void BorvPlayerLayoutPanel::FocusFirstView()
{
    BorvBaseView *first = nullptr;
    for (int i = 0; i < m_views.size(); ++i) {
        if (m_views.at(i)->GetViewType() != VIEW_TYPE_NONE) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "First view [%d]", i);
            first = m_views.at(i);
            break;
        }
    }
    if (!first && !m_views.isEmpty()) {
        first = m_views.first();
    }
    SetFocusView(first, true);
    // Needed again here, since the views list was still empty when ResetLayout updated the single
    // state.
    UpdateSingleView();
}

void BorvPlayerLayoutPanel::MoveFocus(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const bool was = m_oneScreenMode;
        // The old mode doubles as the force flag, so leaving one-screen mode is never stopped by
        // the early return.
        SetOneScreenMode(!was, m_focusView, was);
        return;
    }
    if (m_oneScreenMode) {
        return;
    }
    // Moves start from the cell's top left unit. Right and down jump over the cell's own span,
    // while left and up go back one unit and land on whatever cell covers it. From (0,0) with
    // column span 2, right looks at (0,2); from there left looks at (0,1), which maps back to the
    // wide cell. A target outside the map leaves the focus alone.
    const QPair<int, int> origin = GetRealRowCol(m_focusView);
    const auto here = m_cellMap.constFind(origin);
    if (here == m_cellMap.cend()) {
        return;
    }
    QPair<int, int> target;
    switch (key) {
        case Qt::Key_Left:
            target = qMakePair(origin.first, origin.second - 1);
            break;
        case Qt::Key_Up:
            target = qMakePair(origin.first - 1, origin.second);
            break;
        case Qt::Key_Right:
            target = qMakePair(origin.first, origin.second + here.value().columnSpan);
            break;
        case Qt::Key_Down:
            target = qMakePair(origin.first + here.value().rowSpan, origin.second);
            break;
        default:
            return;
    }
    const auto there = m_cellMap.constFind(target);
    if (there != m_cellMap.cend()) {
        SetFocusView(there.value().view, false);
    }
}

void BorvPlayerLayoutPanel::SetFocusWidgetVisible(bool visible)
{
    m_focusFrame->SetVisible(visible, true);
    if (visible) {
        // Widgets that became children of the panel later are stacked above the frame and would
        // cover it.
        m_focusFrame->raise();
    }
}

void BorvPlayerLayoutPanel::SetBottomBorderVisible(bool visible)
{
    m_grid->setContentsMargins(kMargin, kMargin, kMargin, visible ? kMargin : 0);
}

void BorvPlayerLayoutPanel::ShowInfoBar(bool show)
{
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->ShowInfoBar(show);
    }
}

void BorvPlayerLayoutPanel::ShowVideoLabel(bool show)
{
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->ShowVideoLabel(show);
    }
}

void BorvPlayerLayoutPanel::SetFixedRatio(bool fixed)
{
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->SetFixedAspectRatio(fixed);
    }
}

void BorvPlayerLayoutPanel::UpdateVoWidgetRect()
{
    for (BorvBaseView *view : qAsConst(m_views)) {
        if (BorvPlayer *player = view->GetPlayer()) {
            player->UpdateVoWidgetRect();
        }
    }
}

// Takes the bare slot name, as invokeMethod expects, and adds the argument only for the lookup:
// "SlotSetContrast" is searched as "SlotSetContrast(int)". Cells without the slot are passed over.
void BorvPlayerLayoutPanel::ForEachPlaybackView(const char *slot, int value)
{
    const QByteArray signature = QByteArray(slot) + "(int)";
    for (BorvBaseView *view : qAsConst(m_views)) {
        if (Answers(view, &QMetaObject::indexOfSlot, signature.constData())) {
            QMetaObject::invokeMethod(view, slot, Qt::DirectConnection, Q_ARG(int, value));
        }
    }
}

void BorvPlayerLayoutPanel::SlotSetBrightness(int Value)
{
    ForEachPlaybackView("SlotSetBrightness", Value);
}

void BorvPlayerLayoutPanel::SlotSetSharpness(int Value)
{
    ForEachPlaybackView("SlotSetSharpness", Value);
}

void BorvPlayerLayoutPanel::SlotSetContrast(int Value)
{
    ForEachPlaybackView("SlotSetContrast", Value);
}

void BorvPlayerLayoutPanel::SlotSetSaturation(int Value)
{
    ForEachPlaybackView("SlotSetSaturation", Value);
}

// Answers a selection made in an e-map cell. The first cell showing the same item gets the focus;
// otherwise the focus goes to the e-map cell that sent the signal. sender() is null on a direct
// call, and then an item that is not found changes nothing.
void BorvPlayerLayoutPanel::SlotSetFocus(const ItemIdentifier &Identifier)
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Identifier Type = [%d], Id = [%d], CrvId = [%d], PortIdx = [%d]",
             static_cast<int>(Identifier.GetType()), Identifier.GetDevId(), Identifier.GetCrvId(),
             Identifier.GetDIPortIdx());
    for (BorvBaseView *view : qAsConst(m_views)) {
        ItemIdentifier item;
        if (LiveviewItemOf(view, &item) && item == Identifier) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Setting focus to the base view found, view = '%p'",
                     static_cast<void *>(view));
            SetFocusView(view, false);
            return;
        }
    }
    if (auto *clicked = qobject_cast<BorvBaseView *>(sender())) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG,
                 "Clicked item in emap can not be found on layout panel, set focus to sender view");
        SetFocusView(clicked, false);
        // Must come after SetFocusView, which itself sends a highlight for the focused cell's own
        // item, or LAYOUT_ITEM_NONE when it has none. Sent earlier, the clicked item's highlight
        // would be replaced at once.
        emit SigHighlightSelect(Identifier);
    }
}

void BorvPlayerLayoutPanel::SlotSelectFocusViewOnEmap()
{
    // This value goes out unchanged when the focused cell is missing or is not a live-view cell.
    ItemIdentifier item(LAYOUT_ITEM_NONE, 0, 0);
    LiveviewItemOf(m_focusView, &item);
    emit SigHighlightSelect(item);
}

void BorvPlayerLayoutPanel::NotifyChangeLayout()
{
    emit SigChangeLayout();
}

void BorvPlayerLayoutPanel::NotifySubEmapOpen()
{
    emit SigSubEmapOpen();
}

// Watches the placed cells for left button presses and double clicks. It does not consume the
// event: the base class lets it through, so the cell still handles its own clicks.
bool BorvPlayerLayoutPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto *view = qobject_cast<BorvBaseView *>(watched);
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && view && !view->isHidden() &&
            m_views.contains(view)) {
            if (type == QEvent::MouseButtonPress) {
                SetFocusView(view, false);
            } else if (m_doubleClickEnabled) {
                SetFocusView(view, false);
                // The requested mode is the opposite of the current one, so the early return
                // cannot apply even without force.
                SetOneScreenMode(!m_oneScreenMode, view, false);
                emit SigDoubleClicked();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A plain QWidget subclass does not draw a style sheet background or border by itself; drawing
// PE_Widget through the style makes them appear.
void BorvPlayerLayoutPanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
