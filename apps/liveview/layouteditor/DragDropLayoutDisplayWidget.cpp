/*
 * Turns drags over the grid into changes of the form's channel list and custom position list.
 * While a drag moves, ComputeDropPositions picks the cells and HighlightDropPositions checks their
 * buttons; a drop from the tree runs the same computation, then AdjustGridPosition reshapes the
 * grid before the channels are written. A drag that starts here goes through SlotPress, which
 * stores the cell in m_PressedIdx and blocks in RunDrag; DropFromSelf or DropToSrcList later finds
 * the dragged channel through that index. The buttons are checkable only while a drag is on, since
 * the checked state serves as the highlight.
 */
#include "apps/liveview/layouteditor/DragDropLayoutDisplayWidget.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTreeWidgetItem>

#include <algorithm>
#include <set>
#include <tuple>

#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "apps/liveview/layouteditor/LayoutSrcItemUtils.h"
#include "core/JournalSender.h"
#include "core/JournalDefs.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "storeutil/LayoutUtils.h"
#include "widget/interface/DragDropManagerIf.h"
#include "widget/window/MainDialogBase.h"
#include "widget/WidgetUtils.h"
#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/BorvSrcListWidget.h"

namespace DragDropLayoutDisplayWidgetFile {

// This format and the next only mark where a drag came from: the handlers test for their presence
// and never read their data. The scope id format, in contrast, is compared by its content.
const char kFromSrcList[] = "DragFromSrcList";
const char kFromLayoutDisplay[] = "DragFromLayoutDisplay";
const char kScopeId[] = "DragScopeId";

// Null while there is no main dialog, so callers test the result before each use.
DragDropManagerIf *Manager()
{
    MainDialogBase *main = GetMainDialog();
    return main ? main->GetDragDropManagerIf() : nullptr;
}

bool HasFormat(const QMimeData *mime, const char *format)
{
    return mime && mime->hasFormat(QString::fromLatin1(format));
}

// Half of a row or column count, rounded up: 4 gives 2, 3 gives 2 and 1 gives 1, so a block is at
// least one cell wide and high.
int CeilHalf(int n)
{
    return (n + 1) / 2;
}

// The order of the expansion candidates: nearest centre first; ties the greater top, then the
// greater left.
struct Candidate
{
    QRect rect;
    qint64 distance = 0;
};

// std::sort does not keep equal elements in order, so ties on distance are settled here by
// position. Without that, the block chosen for a cell could differ between builds.
bool CandidateBefore(const Candidate &a, const Candidate &b)
{
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    if (a.rect.top() != b.rect.top()) {
        return a.rect.top() > b.rect.top();
    }
    return a.rect.left() > b.rect.left();
}

}  // namespace DragDropLayoutDisplayWidgetFile

DragDropLayoutDisplayWidget::DragDropLayoutDisplayWidget(LayoutForm *form, QWidget *parent)
    : LayoutDisplayWidget(form, parent, false)
{
    InitGrids();
}

// A virtual call made while the base constructor runs does not reach this class's GridButtonMade,
// so the buttons that exist by now are set up here.
void DragDropLayoutDisplayWidget::InitGrids()
{
    setAcceptDrops(true);
    for (LayoutGridButton *button : GridButtons()) {
        if (button) {
            SetUpGridButton(button);
        }
    }
}

void DragDropLayoutDisplayWidget::GridButtonMade(int, LayoutGridButton *button)
{
    SetUpGridButton(button);
}

// The button takes the current checkable state, so one made in the middle of a drag can be
// highlighted like the rest.
void DragDropLayoutDisplayWidget::SetUpGridButton(LayoutGridButton *button)
{
    connect(button, &QPushButton::pressed, this, &DragDropLayoutDisplayWidget::SlotPress);
    button->setCheckable(m_GridsCheckable);
}

void DragDropLayoutDisplayWidget::SetDragScopeId(const QByteArray &scopeId)
{
    m_DragScopeId = scopeId;
}

bool DragDropLayoutDisplayWidget::IsExpandableItem(int itemType, int deviceType)
{
    return itemType == LAYOUT_ITEM_DOOR || itemType == LAYOUT_ITEM_POS || deviceType == kIntercomDeviceType;
}

void DragDropLayoutDisplayWidget::showEvent(QShowEvent *event)
{
    LayoutDisplayWidget::showEvent(event);
    UpdateLayoutAndText();
}

// The state is kept in m_GridsCheckable as well, for buttons made later.
void DragDropLayoutDisplayWidget::SetAllGridCheckable(bool checkable)
{
    m_GridsCheckable = checkable;
    for (LayoutGridButton *button : GridButtons()) {
        if (!button) {
            continue;
        }
        // Unchecking comes first because setChecked has no effect on a button that is not
        // checkable.
        if (!checkable) {
            button->setChecked(false);
        }
        button->setCheckable(checkable);
    }
}

// Both the move handler and the drop handlers find their cell through this method, so the
// highlighted target and the filled one follow the same rounding of the pointer position.
int DragDropLayoutDisplayWidget::GetDropGridIdx(const QDropEvent *event) const
{
    return GetGridIdxByPostion(event->posF().toPoint());
}

// Returns the place in the channel list, not a cell index; -1 means that no channel has this cell.
// The result goes stale as soon as a channel is removed from the list.
int DragDropLayoutDisplayWidget::GetChannelListIdx(int gridIdx) const
{
    const QList<LayoutInfo::ChannelElement> &channels = CurChannels();
    for (int i = 0; i < channels.size(); ++i) {
        if (channels.at(i).location == gridIdx) {
            return i;
        }
    }
    return -1;
}

// value() yields null for an index out of range, which counts as not occupied.
bool DragDropLayoutDisplayWidget::IsOccupied(int gridIdx) const
{
    const LayoutGridButton *button = GridButtons().value(gridIdx);
    return button && !button->GetText().isEmpty();
}

// Finds the first usable cell at or after start and does not wrap round to the cells before it. A
// negative start is treated as 0, and -1 is returned when the grid is used up.
int DragDropLayoutDisplayWidget::GetAcceptableLocation(int start, bool allowOccupied, const QRegion &taken) const
{
    for (int a = qMax(0, start); a < GetGridCount(); ++a) {
        const QRect cell = GridButtons().value(a)->geometry();
        // Cells merged away are 0 x 0 and can't take an item; cells inside a block already given
        // out in this drop are passed over too.
        if (cell.width() <= 0 || cell.height() <= 0 || taken.intersects(cell)) {
            continue;
        }
        if (allowOccupied || !IsOccupied(a)) {
            return a;
        }
    }
    return -1;
}

// Finds a block of about half the grid in each direction that contains the start cell, or failing
// that a later cell. The result is a union of whole cells inside the widget and clear of taken.
// The layout size must have at least one column and one row, as both are used as divisors.
DragDropLayoutDisplayWidget::DropPosition DragDropLayoutDisplayWidget::GetExpandedPosition(int start,
                                                                                           const QRegion &taken) const
{
    using namespace DragDropLayoutDisplayWidgetFile;
    DropPosition failed;
    failed.gridIdx = -1;
    const int count = GetGridCount();
    if (start < 0 || start >= count) {
        return failed;
    }
    const QSize size = GetLayoutSize(CurLayoutType());
    const int columns = size.width();
    const int rows = size.height();
    // For a 400 x 400 widget with 4 x 4 cells, cw and ch are 100 and the block is 200 x 200.
    const int cw = width() / columns;
    const int ch = height() / rows;
    const int bw = cw * CeilHalf(columns);
    const int bh = ch * CeilHalf(rows);
    const QList<LayoutGridButton *> &buttons = GridButtons();

    const QRect startCell = buttons.at(start)->geometry();
    // A cell that was already enlarged to block size or more keeps its present shape, so placing
    // an item there again does not move or grow it.
    if (startCell.width() >= bw && startCell.height() >= bh) {
        DropPosition found;
        found.valid = true;
        found.gridIdx = start;
        found.rect = startCell;
        return found;
    }

    QList<Candidate> candidates;
    const int cx = cw / 2;
    const int cy = ch / 2;
    // Each candidate is the block shifted left by i cells and up by j cells, relative to the
    // cell's corner, so all of them still cover the cell itself.
    for (int i = 0; i < CeilHalf(columns); ++i) {
        for (int j = 0; j < CeilHalf(rows); ++j) {
            Candidate c;
            c.rect = QRect(-i * cw, -j * ch, bw, bh);
            const int left = c.rect.left();
            const int top = c.rect.top();
            // Integer division makes the order uneven. With 100 pixel cells and a 200 pixel block,
            // the unshifted block has its centre at 99 and dx = 49, while the one shifted left has
            // (-100 + 99) / 2 = 0 and dx = -50. The block going right and down from the cell
            // (4802) is thus tried first, then the one shifted left (4901, the tie won by the
            // greater top), the one shifted up (4901) and the one shifted both ways (5000).
            const qint64 dx = (left + (left + bw - 1)) / 2 - cx;
            const qint64 dy = (top + (top + bh - 1)) / 2 - cy;
            c.distance = dx * dx + dy * dy;
            candidates.append(c);
        }
    }
    std::sort(candidates.begin(), candidates.end(), CandidateBefore);

    const QRect area(0, 0, width(), height());
    std::set<std::tuple<int, int, int, int>> tried;
    for (int cell = start; cell < count; ++cell) {
        const QPoint origin = buttons.at(cell)->geometry().topLeft();
        for (const Candidate &candidate : qAsConst(candidates)) {
            QRect r = candidate.rect.translated(origin);
            // At the top right cell of that grid, origin (300, 0), the unshifted block would end
            // beyond the right edge and is dropped; the one shifted left, at (200, 0), fits.
            if (!area.contains(r)) {
                continue;
            }
            // Neighbouring cells produce the same rectangles: the cell at (0, 0) unshifted and the
            // cell at (100, 0) shifted left both give a block at (0, 0). As the buttons and taken
            // do not change during the call, a second try would end the same way.
            if (!tried.insert(std::make_tuple(r.left(), r.top(), r.width(), r.height())).second) {
                continue;
            }
            // A block may not cut through a merged cell, so it grows over every cell it touches. A
            // block of 200 x 200 at (100, 0) that meets a merged cell of 200 x 200 at (200, 0)
            // becomes 300 x 200. The pass repeats until nothing changes, because the added strip
            // can touch further merged cells. Hidden 0 x 0 cells are null rectangles and never
            // intersect.
            bool grown = true;
            while (grown) {
                grown = false;
                for (int k = 0; k < count; ++k) {
                    const QRect geometry = buttons.at(k)->geometry();
                    if (geometry.intersects(r)) {
                        const QRect united = r.united(geometry);
                        if (united != r) {
                            r = united;
                            grown = true;
                        }
                    }
                }
            }
            // Tested after the growth, since growing can carry the block into an area given to an
            // earlier item.
            if (taken.intersects(r)) {
                continue;
            }
            // The visible cell with the lowest index in the block holds the item.
            // AdjustGridPosition and HighlightDropPositions rely on this when they look only at
            // later indexes.
            for (int k = 0; k < count; ++k) {
                if (buttons.at(k)->geometry().intersects(r)) {
                    DropPosition found;
                    found.valid = true;
                    found.gridIdx = k;
                    found.rect = r;
                    return found;
                }
            }
        }
    }
    return failed;
}

// The result has one entry per item, in the order of items; an item that found no place stays
// invalid. Blocks are placed first, as they need the most room, and single cells fill in after
// them. In a 4 x 4 grid numbered row by row, a camera and a door dropped on cell 0 give the door
// the block of cells 0, 1, 4 and 5, and the camera cell 2.
QList<DragDropLayoutDisplayWidget::DropPosition> DragDropLayoutDisplayWidget::ComputeDropPositions(
    int target, const QList<ItemDescriptor> &items, bool allowOccupied) const
{
    QList<DropPosition> result;
    for (int k = 0; k < items.size(); ++k) {
        result.append(DropPosition());
    }
    QRegion taken;
    int next = target;
    for (int k = 0; k < items.size(); ++k) {
        if (!IsExpandableItem(items.at(k).first, items.at(k).second)) {
            continue;
        }
        result[k] = GetExpandedPosition(next, taken);
        if (result.at(k).valid) {
            taken = taken.united(result.at(k).rect);
            // A block may begin before the target: one for the last cell, 15, starts at cell 10.
            // qMax keeps the search from going back to cells before the target.
            next = qMax(next, result.at(k).gridIdx + 1);
        }
    }
    for (int k = 0; k < items.size(); ++k) {
        if (IsExpandableItem(items.at(k).first, items.at(k).second)) {
            continue;
        }
        next = GetAcceptableLocation(next, allowOccupied, taken);
        // Leaving the loop matters here: GetAcceptableLocation would take -1 as 0 and start again
        // at the first cell.
        if (next == -1) {
            break;
        }
        result[k].valid = true;
        result[k].gridIdx = next;
        result[k].rect = GridButtons().at(next)->geometry();
        ++next;
    }
    return result;
}

// Gives each holding cell the shape of its block and hides the other cells in it, along with their
// channels. For an item in a single cell the rectangle is the cell's own, so nothing changes. A
// channel already in the holding cell is left for the caller to deal with.
void DragDropLayoutDisplayWidget::AdjustGridPosition(const QList<DropPosition> &positions)
{
    QList<LayoutInfo::ChannelElement> &channels = CurChannels();
    for (const DropPosition &position : positions) {
        if (!position.valid || position.gridIdx < 0 || position.gridIdx >= GetGridCount()) {
            continue;
        }
        LayoutGridButton *cell = GridButton(position.gridIdx);
        cell->setFixedSize(position.rect.size());
        cell->move(position.rect.topLeft());
        for (int k = position.gridIdx + 1; k < GetGridCount(); ++k) {
            LayoutGridButton *later = GridButton(k);
            if (!later->geometry().intersects(position.rect)) {
                continue;
            }
            later->setFixedSize(0, 0);
            const int merged = GetChannelListIdx(k);
            if (merged != -1) {
                channels.removeAt(merged);
            }
        }
    }
    // The custom list is built from the buttons' geometry, so this must follow all the resizing
    // above.
    QList<QRect> custom;
    GenCustomPosList(custom, false, QSize());
    CurCustomRects() = custom;
}

// Gives a channel its block if its type needs one; an index out of range, such as the -1 of a
// failed lookup, is ignored.
void DragDropLayoutDisplayWidget::CheckValidExpand(int channelIdx)
{
    QList<LayoutInfo::ChannelElement> &channels = CurChannels();
    if (channelIdx < 0 || channelIdx >= channels.size()) {
        return;
    }
    // A copy, because the element is removed from the list before its new location is known.
    LayoutInfo::ChannelElement copy = channels.at(channelIdx);
    if (!IsExpandableItem(copy.itemType, copy.deviceType)) {
        return;
    }
    const DropPosition position = GetExpandedPosition(copy.location, QRegion());
    if (!position.valid) {
        return;
    }
    // The channel is taken out before the grid changes, since AdjustGridPosition drops the
    // channels of absorbed cells. A door at cell 15 whose block starts at cell 10 would be lost
    // that way; instead its copy is appended with location 10.
    channels.removeAt(channelIdx);
    AdjustGridPosition({position});
    copy.location = position.gridIdx;
    CurChannels().append(copy);
}

// An entry whose cell already has the size of its rectangle lights that cell alone. For a block
// still to be formed, all the cells it would absorb are lit, such as 0, 1, 4 and 5. Having no
// valid entry clears the highlight.
void DragDropLayoutDisplayWidget::HighlightDropPositions(const QList<DropPosition> &positions)
{
    QList<int> cells;
    for (const DropPosition &position : positions) {
        if (!position.valid || position.gridIdx < 0 || position.gridIdx >= GetGridCount()) {
            continue;
        }
        const QRect geometry = GridButtons().at(position.gridIdx)->geometry();
        if (geometry.size() == position.rect.size()) {
            cells.append(position.gridIdx);
            continue;
        }
        for (int k = position.gridIdx; k < GetGridCount(); ++k) {
            if (GridButtons().at(k)->geometry().intersects(position.rect)) {
                cells.append(k);
            }
        }
    }
    ShowDropTargetStyle(cells);
}

void DragDropLayoutDisplayWidget::ShowDropTargetStyle(const QList<int> &gridIdxs)
{
    // Only a cell whose highlight changes is set (each change repaints it): a drag moving within
    // the same cells, mouse move after mouse move, changes none.
    const QList<LayoutGridButton *> &buttons = GridButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        LayoutGridButton *button = buttons.at(i);
        const bool highlighted = gridIdxs.contains(i);
        if (button && button->isChecked() != highlighted) {
            button->setChecked(highlighted);
        }
    }
}

// DropFromSrcList pairs these with the selected rows by index, so each row must yield exactly one
// descriptor, in the same order.
QList<DragDropLayoutDisplayWidget::ItemDescriptor> DragDropLayoutDisplayWidget::SelectedDescriptors() const
{
    QList<ItemDescriptor> items;
    const BorvSrcListWidget *sources = m_pLayoutForm->GetSrcListWidget();
    if (!sources) {
        return items;
    }
    for (const QTreeWidgetItem *row : sources->GetSelectedItems()) {
        items.append(ItemDescriptor(LayoutUtils::EmapItemType2LayoutItemType(row->data(COL_TYPE, Qt::EditRole).toInt()),
                                    row->data(COL_DEVICE_TYPE, Qt::EditRole).toInt()));
    }
    return items;
}

void DragDropLayoutDisplayWidget::dragEnterEvent(QDragEnterEvent *event)
{
    using namespace DragDropLayoutDisplayWidgetFile;
    const QMimeData *mime = event->mimeData();
    // Ignoring the enter event keeps Qt from sending this drag's move and drop events here, which
    // is why the later handlers do not compare the scope id again.
    if (!mime || mime->data(QString::fromLatin1(kScopeId)) != m_DragScopeId) {
        event->ignore();
        return;
    }
    if (DragDropManagerIf *manager = Manager()) {
        manager->SetDragItemValid(true);
    }
    // Must come before the first highlight, which is shown through the buttons' checked state.
    SetAllGridCheckable(true);
    event->accept();
}

void DragDropLayoutDisplayWidget::dragMoveEvent(QDragMoveEvent *event)
{
    using namespace DragDropLayoutDisplayWidgetFile;
    if (DragDropManagerIf *manager = Manager()) {
        manager->MoveDragItem(this, event->pos());
    }
    const QMimeData *mime = event->mimeData();
    if (HasFormat(mime, kFromLayoutDisplay)) {
        const int target = GetDropGridIdx(event);
        const int pressed = GetChannelListIdx(m_PressedIdx);
        // When the pointer is over no cell, the last highlight stays as it is.
        if (target != -1 && pressed != -1) {
            const LayoutInfo::ChannelElement &channel = CurChannels().at(pressed);
            HighlightDropPositions(
                ComputeDropPositions(target, {ItemDescriptor(channel.itemType, channel.deviceType)}, true));
        }
    } else if (HasFormat(mime, kFromSrcList)) {
        const int target = GetDropGridIdx(event);
        if (target != -1) {
            // Dropping on a filled cell allows overwriting for the whole drop, so the following
            // cells may be replaced as well; dropping on an empty one makes single-cell items skip
            // occupied cells. DropFromSrcList uses the same test, so the highlight matches the
            // result.
            const bool allowOccupied = GetChannelListIdx(target) != -1;
            HighlightDropPositions(ComputeDropPositions(target, SelectedDescriptors(), allowOccupied));
        }
    }
    event->accept();
}

void DragDropLayoutDisplayWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    SetAllGridCheckable(false);
    event->accept();
}

void DragDropLayoutDisplayWidget::dropEvent(QDropEvent *event)
{
    using namespace DragDropLayoutDisplayWidgetFile;
    VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG3, "Drop event");
    const QMimeData *mime = event->mimeData();
    if (HasFormat(mime, kFromLayoutDisplay)) {
        DropFromSelf(event);
    } else if (HasFormat(mime, kFromSrcList)) {
        DropFromSrcList(event);
    }
    SetAllGridCheckable(false);
    // Cleared only after DropFromSelf, which needs the index to find the dragged channel. For a
    // drag begun here this runs before RunDrag returns to SlotPress.
    m_PressedIdx = -1;
}

void DragDropLayoutDisplayWidget::DropFromSrcList(QDropEvent *event)
{
    const int target = GetDropGridIdx(event);
    const BorvSrcListWidget *sources = m_pLayoutForm->GetSrcListWidget();
    const QList<QTreeWidgetItem *> rows = sources ? sources->GetSelectedItems() : QList<QTreeWidgetItem *>();
    if (target == -1 || rows.isEmpty()) {
        return;
    }
    const QList<ItemDescriptor> items = SelectedDescriptors();
    const bool allowOccupied = GetChannelListIdx(target) != -1;
    const QList<DropPosition> positions = ComputeDropPositions(target, items, allowOccupied);
    // The grid is reshaped first because this can remove channels and shift the list; the lookups
    // of existing channels below then see valid indexes.
    AdjustGridPosition(positions);
    for (int k = 0; k < positions.size() && k < rows.size(); ++k) {
        if (!positions.at(k).valid) {
            continue;
        }
        const LayoutInfo::ChannelElement channel = CreateChnElement(positions.at(k).gridIdx, rows.at(k));
        // A channel already in the cell is replaced in its place in the list, so the cell does not
        // end up with two.
        const int existing = GetChannelListIdx(positions.at(k).gridIdx);
        if (existing != -1) {
            CurChannels()[existing] = channel;
        } else {
            CurChannels().append(channel);
        }
        if (m_pLayoutForm->IsPreviewMode()) {
            m_pLayoutForm->GetElementPreview(channel);
        }
    }
    UpdateLayoutAndText();
    m_pLayoutForm->FilterSrcList();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DragDropLayoutDisplayWidget::DropFromSelf(QDropEvent *event)
{
    const int target = GetDropGridIdx(event);
    if (target != -1 && target != m_PressedIdx) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG3, "LocalDrop: move item from [%d] to [%d]", m_PressedIdx, target);
        // Both lookups are done before either location changes. Once the dragged channel has been
        // given the target, a search for the target could find that channel instead of the one to
        // be swapped.
        const int src = GetChannelListIdx(m_PressedIdx);
        const int dst = GetChannelListIdx(target);
        QList<LayoutInfo::ChannelElement> &channels = CurChannels();
        // From cell 2 to cell 5, the channel of 2 gets location 5 and that of 5 gets location 2;
        // if cell 5 had no channel, this is a plain move.
        if (src != -1) {
            channels[src].location = target;
        }
        if (dst != -1) {
            channels[dst].location = m_PressedIdx;
        }
        CheckValidExpand(src);
        // The first call can remove and append channels, so the index in dst may no longer hold;
        // the channel now in the pressed cell is looked up afresh.
        CheckValidExpand(GetChannelListIdx(m_PressedIdx));
        UpdateLayoutAndText();
        m_pLayoutForm->FilterSrcList();
    }
    event->accept();
}

// Starts a drag for the pressed cell and returns only when the drag has ended. A cell with neither
// tooltip nor icon starts none.
void DragDropLayoutDisplayWidget::SlotPress()
{
    using namespace DragDropLayoutDisplayWidgetFile;
    auto *button = qobject_cast<LayoutGridButton *>(sender());
    const int index = button ? GridButtons().indexOf(button) : -1;
    if (index < 0 || index >= GetGridCount()) {
        return;
    }
    if (button->toolTip().isEmpty() && button->icon().isNull()) {
        return;
    }
    m_PressedIdx = index;
    const int channelIdx = GetChannelListIdx(index);
    if (channelIdx == -1) {
        return;
    }
    // This reference is used only before the drag starts, as a drop handler may change the list
    // while RunDrag is waiting.
    const LayoutInfo::ChannelElement &channel = CurChannels().at(channelIdx);
    const BorvSrcItem item = LayoutSrcItemUtils::GetSrcItem(channel);
    auto *mime = new QMimeData();
    mime->setText(button->GetText());
    mime->setData(QString::fromLatin1(kFromLayoutDisplay), QByteArray());
    mime->setData(QStringLiteral("ItemName"), channel.name.toUtf8());
    mime->setData(QString::fromLatin1(kScopeId), m_DragScopeId);
    mime->setData(QStringLiteral("ItemType"), QByteArray::number(item.GetType()));
    mime->setData(QStringLiteral("ItemCrvId"), QByteArray::number(item.GetCrvId()));
    mime->setData(QStringLiteral("ItemId"), QByteArray::number(item.GetItemIdOnHost()));
    mime->setData(QStringLiteral("ItemSubId"), QByteArray::number(item.GetSubId()));
    mime->setData(QStringLiteral("ItemArchId"), QByteArray::number(item.GetArchId()));

    // The nested event loop can delete this widget, the button or the drag, so all three are
    // watched and tested again afterwards.
    const QPointer<DragDropLayoutDisplayWidget> self(this);
    const QPointer<LayoutGridButton> pressed(button);
    const QPointer<QDrag> drag(new QDrag(this));
    drag->setMimeData(mime);
    drag->setPixmap(
        LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_DRAG_CURSOR)));
    drag->setDragCursor(GetCursor(CURSOR_POINTING_HAND).pixmap(), Qt::MoveAction);
    SetAllGridCheckable(true);
    if (DragDropManagerIf *manager = Manager()) {
        manager->CreateDragLabel(1);
    }
    QObject *target = nullptr;
    const Qt::DropAction action = RunDrag(drag, target);
    // Done before the check of self, because the drag label has to go even if the widget no longer
    // exists, and this step uses none of its members.
    if (DragDropManagerIf *manager = Manager()) {
        manager->DeleteDragItem();
    }
    if (!self) {
        return;
    }
    // A move that ended on another widget of this program takes the channel out of the layout. A
    // drop on the grid itself was already handled by dropEvent.
    if (action == Qt::MoveAction && target && target != this && qobject_cast<QWidget *>(target)) {
        DropToSrcList();
    }
    if (pressed) {
        // The drag consumes the mouse release, so the button would otherwise stay drawn as
        // pressed.
        pressed->setDown(false);
    }
}

Qt::DropAction DragDropLayoutDisplayWidget::RunDrag(QDrag *drag, QObject *&target)
{
    // The drag is a child of this widget and is deleted with it if that happens during exec; the
    // target is then reported as null.
    const QPointer<QDrag> guard(drag);
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    // QDrag deletes itself later: its target is still readable here.
    target = guard ? guard->target() : nullptr;
    return action;
}

// Removes only the channel; the cell's shape and the custom position list are not changed here, so
// a block stays merged after its item has left.
void DragDropLayoutDisplayWidget::DropToSrcList()
{
    const int channelIdx = GetChannelListIdx(m_PressedIdx);
    if (channelIdx == -1) {
        return;
    }
    CurChannels().removeAt(channelIdx);
    UpdateLayoutAndText();
    m_PressedIdx = -1;
}

// Read from the form at each call, as is the button style below, so a switch of preview mode needs
// no update in this class.
bool DragDropLayoutDisplayWidget::IsPreviewEnabled() const
{
    return m_pLayoutForm->IsPreviewMode();
}

bool DragDropLayoutDisplayWidget::IsPostfixEnabled() const
{
    return true;
}

int DragDropLayoutDisplayWidget::GetGridBtnStyle() const
{
    return m_pLayoutForm->IsPreviewMode() ? 1 : 0;
}
