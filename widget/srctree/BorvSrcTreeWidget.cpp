// The tree itself: construction, sort keys, modes and supported kinds, selection, lookups,
// mouse handling, expansion and tooltips. Filters, population, row builders, server lists,
// painting and drag and drop live in the BorvSrcTree*.cpp files beside this one.

#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/srctree/SrcTreeRow.h"
#include "widget/srctree/SrcTreeRowStates.h"

#include <algorithm>

#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>

#include "core/JournalSender.h"
#include "core/PaddedNumber.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/StoreLinks.h"
#include "storeutil/SpeakerUtils.h"
#include "storeutil/standin/DoorUtils.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"
#include "widget/itemview/BorvListEmptyPanel.h"

using namespace SrcTreeRow;

namespace BorvSrcTreeWidgetFile {
// The keys' widths are at most 8, within kPaddedNumberMaxLength.
QString Padded(int value, int width)
{
    QChar text[kPaddedNumberMaxLength];
    // The buffer has no terminator: WritePaddedNumber returns the number of characters it wrote,
    // and the string takes just that many.
    return QString(text, WritePaddedNumber(text, value, width));
}

// Padded(value, width) + "-" + tail, written in one allocation.
QString PaddedKey(int value, int width, const QString &tail)
{
    QChar head[kPaddedNumberMaxLength];
    const int length = WritePaddedNumber(head, value, width);
    // The characters start out uninitialized, so the three writes below have to fill exactly this
    // length. A width of 3 and a tail of 4 characters make 3 + 1 + 4 = 8.
    QString text(length + 1 + tail.size(), Qt::Uninitialized);
    QChar *out = std::copy(head, head + length, text.data());
    *out++ = QLatin1Char('-');
    std::copy(tail.constData(), tail.constData() + tail.size(), out);
    return text;
}

// Padded(value, width) + "-" + Padded(id, idWidth), written in one allocation.
QString PaddedPair(int value, int width, int id, int idWidth)
{
    // Room for two numbers of the greatest length and the dash between them.
    QChar text[2 * kPaddedNumberMaxLength + 1];
    int length = WritePaddedNumber(text, value, width);
    text[length++] = QLatin1Char('-');
    length += WritePaddedNumber(text + length, id, idWidth);
    return QString(text, length);
}

QString SkinStr(int module, int key)
{
    return GetSkinInstance()->GetString(module, key);
}

QString SkinPath(int module, int key)
{
    return GetSkinInstance()->GetPath(module, key);
}
}  // namespace BorvSrcTreeWidgetFile


BorvSrcTreeWidget::BorvSrcTreeWidget(QWidget *parent, SRC_LIST_MODE mode)
    : QTreeWidget(parent), m_mode(mode), m_rowStates(new SrcTreeRowStates)
{
    using BorvSrcTreeWidgetFile::SkinPath;
    using BorvSrcTreeWidgetFile::SkinStr;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Any change of the rows may change their order (a sort by another key included).
    QAbstractItemModel *rows = model();
    // Two sets of listeners hang on the row model. This one forgets which key the rows are sorted
    // by, so that SortByKey cannot skip a sort that is needed; the other one, below, drops the
    // filter's record.
    connect(rows, &QAbstractItemModel::rowsInserted, this, &BorvSrcTreeWidget::ForgetSortedKey);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &BorvSrcTreeWidget::ForgetSortedKey);
    connect(rows, &QAbstractItemModel::rowsMoved, this, &BorvSrcTreeWidget::ForgetSortedKey);
    connect(rows, &QAbstractItemModel::dataChanged, this, &BorvSrcTreeWidget::ForgetSortedKey);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &BorvSrcTreeWidget::ForgetSortedKey);
    connect(rows, &QAbstractItemModel::modelReset, this, &BorvSrcTreeWidget::ForgetSortedKey);
    m_rowStates->SetIndexLookup(this, [this](const QTreeWidgetItem *row) { return indexFromItem(row); });
    // The filter's record of the rows goes with any row added, removed or renamed; a sort keeps it.
    connect(rows, &QAbstractItemModel::rowsInserted, this, [this] { m_rowStates->Invalidate(); });
    // Removal and reset are caught before they happen, so the record is dropped while the rows it
    // was made from still exist.
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_rowStates->Invalidate(); });
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_rowStates->Invalidate(); });
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft) { OnRowsChanged(topLeft); });
    const QString rowColor = SkinStr(SKIN_MODULE::BORV_TREE_VIEW, SKIN_BORV_TREE_VIEW::TREE_ROW_COLOR);
    const QString fontSize = SkinStr(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    // The icons are named the other way round from what one might expect: a closed branch shows
    // the collapse image and an open one the expand image. GetIndicatorIconPath follows the same
    // rule, so change both together.
    const QString collapse = SkinPath(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_ICON_COLLAPSE);
    const QString expand = SkinPath(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_ICON_EXPAND);
    setStyleSheet(
        QStringLiteral("QTreeView{color:#36434D; font-size:") + fontSize +
        QStringLiteral("px; background-color: ") + rowColor + QStringLiteral(";}QTreeView::item{height:") +
        SkinStr(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::TREE_WIDGET_ITEM_HEIGHT) +
        QStringLiteral("px; font-size:") + fontSize + QStringLiteral("px; background-color: ") + rowColor +
        QStringLiteral(";}QTreeView::item:selected{background-color:rgb(64,68,71);}QTreeView::branch{"
                       "background-color: ") +
        rowColor +
        QStringLiteral(";}QTreeView::branch:selected{background-color:rgb(64,68,71);}"
                       "QTreeView::branch:closed:has-children:!has-siblings,QTreeView::branch:closed:has-children:"
                       "has-siblings{image:url(") +
        collapse +
        QStringLiteral(");}QTreeView::branch:open:has-children:!has-siblings,QTreeView::branch:open:has-children:"
                       "has-siblings{image:url(") +
        expand + QStringLiteral(");}"));

    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setCursor(GetCursor(CURSOR_ARROW));
    setFrameShape(QFrame::NoFrame);
    const int indicator = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_INDICATOR_ICON_SIZE);
    setIconSize(QSize(indicator, indicator));
    setCursor(GetCursor(CURSOR_POINTING_HAND));

    // Nothing can be selected until UpdateSelectionMode or SetSelectEnable applies the mode that
    // InitSupportType stored.
    setSelectionMode(QAbstractItemView::NoSelection);
    setAnimated(true);
    setDragEnabled(false);
    // Qt sorts at once when sorting is turned on, which costs nothing here as the tree has no rows
    // yet.
    setSortingEnabled(true);
    setColumnCount(kColumnCount);
    setHeaderHidden(true);
    // Every column but the name only stores values: the row is the name column, as wide as the
    // view, so that names are cut at the view's edge.
    for (int column = 1; column < kColumnCount; ++column) {
        setColumnHidden(column, true);
    }
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Rows are painted whole by drawRow; every row has one height, so the view need not ask.
    setUniformRowHeights(true);

    // The panel lies over the tree and lets the mouse through to it. It has to exist before
    // RetranslateUi, which sets its text, and resizeEvent keeps it as large as the tree.
    m_emptyPanel = new BorvListEmptyPanel(this);
    m_emptyPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_emptyPanel->hide();
    RetranslateUi();

    ReadRecServerIds();

    connect(this, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem *item, int) { SlotItemPressed(item); });
    // A load runs in steps joined by these signals: once the supported kinds are settled,
    // SigUpdateSupportTypeDone starts SlotLoadSrcTree, and SigWebApiFinish has SlotGenTreeList
    // run.
    connect(this, &BorvSrcTreeWidget::SigWebApiFinish, this, &BorvSrcTreeWidget::SlotGenTreeList);
    connect(this, &BorvSrcTreeWidget::SigUpdateSupportTypeDone, this, &BorvSrcTreeWidget::SlotLoadSrcTree);
    // Either store may be null; the tree then simply gets no refresh from it.
    if (BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo()) {
        connect(layouts, &BorvLayoutInfo::SigLvLayoutUpdated, this, &BorvSrcTreeWidget::SlotRefreshLayoutList);
    }
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        connect(sources, &BorvSrcList::SigEmapUpdated, this, &BorvSrcTreeWidget::SlotRefreshEmapList);
    }
}

BorvSrcTreeWidget::~BorvSrcTreeWidget()
{
    // The callbacks of pending requests hold a pointer to this widget, so the requests are aborted
    // before anything is taken apart.
    for (int reqId : m_pendingReqIds) {
        AbortReq(reqId);
    }
    // Clearing drops the selection, which the tree would report; its owner, whose destruction
    // this usually is, is no longer the class its connections name.
    const QSignalBlocker blocker(this);
    // The blocker silences the tree but not its row model: the reset still runs the lambdas
    // connected in the constructor, so m_rowStates has to be alive at this point.
    clear();
    ClearAllLists();
    // The row model outlives this class's part of the object: Qt deletes it with the children,
    // and its last reset must not reach a slot of a class already gone.
    disconnect(model(), nullptr, this, nullptr);
}

void BorvSrcTreeWidget::RetranslateUi()
{
    // The camera rows' tooltips name the kinds in the language: rows built before are not taken,
    // this tree's nor (when it had some) the ones its mode shares.
    if (m_camRowsKey.valid)
        DropSharedCamRows();
    m_camRowsKey.valid = false;
    m_emptyPanel->SetText(StrTable::LoadStr(StrTable::smartsearch_no_item_list));
}

// ---- Items, categories and sort keys ---------------------------------------------------------
void BorvSrcTreeWidget::SetItemSortData(QTreeWidgetItem *row, int order, int id, const QString &name)
{
    using BorvSrcTreeWidgetFile::PaddedKey;
    using BorvSrcTreeWidgetFile::PaddedPair;
    // The keys are text, so the numbers are padded to a fixed width; unpadded, 10 would sort
    // before 9. The descending key counts the order down from 12 so that the kinds stay in place
    // while the names turn round: orders 2 and 3 become 10 and 9, and a descending sort still puts
    // the first kind first. An order above 12 would make that number negative.
    SrcTreeRow::SetText(row, COL_SORT_NAME_ASC, PaddedKey(order, 3, name));
    SrcTreeRow::SetText(row, COL_SORT_NAME_DESC, PaddedKey(12 - order, 3, name));
    // Sorting by time goes by the id: no time is stored in the key.
    SrcTreeRow::SetText(row, COL_SORT_TIME_ASC, PaddedPair(order, 3, id, 8));
    SrcTreeRow::SetText(row, COL_SORT_TIME_DESC, PaddedPair(12 - order, 3, id, 8));
}

void BorvSrcTreeWidget::SetParentItemSortData(QTreeWidgetItem *row, SRC_TREE_CATEG_ORDER categ,
                                              const QPair<int, QString> &key, SRC_TREE_CATEG_TOPPING topping)
{
    using BorvSrcTreeWidgetFile::Padded;
    // The topping comes first in the key and so outweighs the category, which in turn outweighs
    // the name or the id.
    const QString asc = Padded(topping, 3) + QLatin1Char('-') + Padded(categ, 3) + QLatin1Char('-');
    // Both numbers are mirrored for the descending sort, as for the plain rows. Topping 0 with
    // category 4 gives 2 and 9, topping 1 with category 1 gives 1 and 12: the first still comes
    // first when the larger key wins.
    const QString desc = Padded(2 - topping, 3) + QLatin1Char('-') + Padded(13 - categ, 3) + QLatin1Char('-');
    const QString idText = Padded(key.first, 8);
    row->setData(COL_SORT_NAME_ASC, Qt::EditRole, asc + key.second);
    row->setData(COL_SORT_NAME_DESC, Qt::EditRole, desc + key.second);
    row->setData(COL_SORT_TIME_ASC, Qt::EditRole, asc + idText);
    row->setData(COL_SORT_TIME_DESC, Qt::EditRole, desc + idText);
}

BorvSrcItem BorvSrcTreeWidget::GetSrcItem(const QTreeWidgetItem *row)
{
    const int mountId = IntCol(row, COL_MOUNT_ID);
    // One field of the item serves for two things: a mount id of 1 or more is taken, otherwise the
    // region id, with negative values raised to 0. Mount 5 with region 2 gives 5; mount 0 with
    // region -1 gives 0.
    const int subId = mountId >= 1 ? mountId : qMax(0, IntCol(row, COL_REGION_ID));
    BorvSrcItem item(IntCol(row, COL_TYPE), IntCol(row, COL_CRV_ID), subId, IntCol(row, COL_ITEM_ID),
                     IntCol(row, COL_ARCH_ID));
    // Only a port row gets port details, which take part in telling items apart; a module's row
    // has the flag set to false.
    if (row->data(COL_IS_IO_PORT, Qt::EditRole).toBool()) {
        item.SetIOPortInfo(IntCol(row, COL_PORT_IDX), IntCol(row, COL_PORT_TYPE));
    }
    return item;
}

// Makes a heading row, marked by -1 as its type, server and item id. GetAllTreeItems leaves such
// rows out and mousePressEvent gives them another indentation. The row is added to the list only,
// not to the tree, and the list and the caller share the same pointer.
QTreeWidgetItem *BorvSrcTreeWidget::InsertItemToList(QList<QTreeWidgetItem *> &list, const QString &name)
{
    auto *row = new SrcTreeItem();
    row->setData(COL_NAME, Qt::EditRole, name);
    // The first text is empty on purpose: viewportEvent passes over empty texts, so the first hit
    // area of a heading shows no tooltip.
    row->setData(COL_TOOLTIPS, Qt::EditRole, QStringList{QString(), name});
    // The arrow is shown even while the heading has no children.
    row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    row->setData(COL_TYPE, Qt::EditRole, -1);
    row->setData(COL_CRV_ID, Qt::EditRole, -1);
    row->setData(COL_ITEM_ID, Qt::EditRole, -1);
    list.append(row);
    return row;
}

namespace BorvSrcTreeWidgetFile {
// These words become part of an icon's path in GetFisheyeIconPath, so they are not translated.
// GetFisheyeIconToolTip covers the same types 0 to 4 with translated texts; a new type needs a
// case in both.
const char *RegionName(int regionType)
{
    switch (regionType) {
        case 0:
            return "fisheye_region";
        case 1:
            return "fisheye_panorama";
        case 2:
            return "fisheye_double_panorama";
        case 3:
            return "fisheye_triple_view";
        case 4:
            return "fisheye_quad_view";
        default:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Unhandle Type [%d]", regionType);
            return "";
    }
}
}  // namespace BorvSrcTreeWidgetFile

QString BorvSrcTreeWidget::GetFisheyeIconToolTip(int regionType)
{
    switch (regionType) {
        case 0:
            return StrTable::LoadStr(StrTable::fisheye_region);
        case 1:
            return StrTable::LoadStr(StrTable::fisheye_panorama);
        case 2:
            return StrTable::LoadStr(StrTable::fisheye_double_panorama);
        case 3:
            return StrTable::LoadStr(StrTable::fisheye_triple_view);
        case 4:
            return StrTable::LoadStr(StrTable::fisheye_quad_view);
        default:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Unhandle Type [%d]", regionType);
            return QString();
    }
}

QString BorvSrcTreeWidget::GetFisheyeIconPath(int camStatus, int regionType, bool hover)
{
    const QString region = QString::fromLatin1(BorvSrcTreeWidgetFile::RegionName(regionType));
    QString state = hover ? QStringLiteral("hover") : QStringLiteral("normal");
    // These camera states win over hovering. Region type 1 under the mouse asks for the hover icon
    // of fisheye_panorama, but with status 7 for the disabled one.
    if (camStatus == 2 || camStatus == 7 || camStatus == 8) {
        state = QStringLiteral("disabled");
    }
    // Chained arg calls fill the place markers from the lowest number up, so the region has to be
    // given before the state.
    return BorvSrcTreeWidgetFile::SkinPath(SKIN_MODULE::TREE_WIDGET, SKIN_TREE_WIDGET::ICON_ARGS)
        .arg(region)
        .arg(state);
}

QString BorvSrcTreeWidget::GetIndicatorIconPath(const QTreeWidgetItem *row)
{
    // A row that is null or not in a tree has no expanded state to ask for and gets the icon of a
    // closed row.
    const bool expanded = row && row->treeWidget() && row->isExpanded();
    return BorvSrcTreeWidgetFile::SkinPath(SKIN_MODULE::BORV_SRC_LIST, expanded ? SKIN_BORV_SRC_LIST::STW_ICON_EXPAND
                                                                                 : SKIN_BORV_SRC_LIST::STW_ICON_COLLAPSE);
}

// The direction picks the column as well as the order. The descending columns hold mirrored
// prefixes, so sorting an ascending column in descending order would turn the kinds round along
// with the names.
int BorvSrcTreeWidget::KeyColumn(Qt::SortOrder order, SRC_TREE_SORT_TYPE type)
{
    if (type == SRC_TREE_SORT_TIME)
        return order == Qt::AscendingOrder ? COL_SORT_TIME_ASC : COL_SORT_TIME_DESC;
    return order == Qt::AscendingOrder ? COL_SORT_NAME_ASC : COL_SORT_NAME_DESC;
}

// Only remembers the key for a later load; the rows now in the tree keep their order.
void BorvSrcTreeWidget::SetLoadSort(Qt::SortOrder order, SRC_TREE_SORT_TYPE type)
{
    m_loadSortColumn = KeyColumn(order, type);
    m_loadSortOrder = order;
}

void BorvSrcTreeWidget::SortByKey(Qt::SortOrder order, SRC_TREE_SORT_TYPE type)
{
    const int column = KeyColumn(order, type);
    if (column == m_sortedColumn && order == m_sortedOrder)
        return;
    // With sorting on, a new sort indicator has the header's signal sort the rows and
    // sortItems sort them again: the indicator is set quietly and the rows sorted once (the
    // sort is stable, so a second one by the same key kept the order of equal keys anyway).
    {
        const QSignalBlocker quiet(header());
        header()->setSortIndicator(column, order);
    }
    model()->sort(column, order);
    // Noted after the sort, not before: sorting has the model report a changed layout, which calls
    // ForgetSortedKey and would wipe the values out again.
    m_sortedColumn = column;
    m_sortedOrder = order;
}

void BorvSrcTreeWidget::ForgetSortedKey()
{
    // No key column is -1, so the next SortByKey cannot match it and has to sort.
    m_sortedColumn = -1;
}

// A changed range runs from its top left cell to the right, so one that starts after COL_ITEM_ID
// cannot touch what the record keeps. Changes made while m_ownRowChange is set are passed over.
void BorvSrcTreeWidget::OnRowsChanged(const QModelIndex &topLeft)
{
    // The record keeps names, kinds, item ids and server ids (the first columns).
    if (!m_ownRowChange && topLeft.column() <= COL_ITEM_ID)
        m_rowStates->Invalidate();
}

// ---- Mode, view and supported kinds ----------------------------------------------------------
void BorvSrcTreeWidget::SetMode(SRC_LIST_MODE mode)
{
    if (mode != m_mode) {
        m_mode = mode;
        // The mask, the selection mode and the rows still belong to the old mode after this call;
        // the flag only asks for a reload.
        m_reloadNeeded = true;
    }
}

// Sets the full mask of the mode, from which the add-on checks then only take bits away. It
// therefore has to run before UpdateAddonsSupportType: run afterwards, it would bring the removed
// kinds back. The selection mode is only stored here and takes effect through UpdateSelectionMode
// or SetSelectEnable. A mode not listed supports nothing and selects nothing.
void BorvSrcTreeWidget::InitSupportType()
{
    switch (m_mode) {
        case SRC_LIST_MODE_EMAP:
            m_supportMask = 0xD35;
            m_selectionMode = QAbstractItemView::SingleSelection;
            break;
        case SRC_LIST_MODE_CAM_GROUP:
        case SRC_LIST_MODE_CAM_SELECT:
            m_supportMask = 0x1;
            m_selectionMode = QAbstractItemView::ExtendedSelection;
            break;
        case SRC_LIST_MODE_LIVEVIEW:
        case SRC_LIST_MODE_SEQUENCE:
            m_supportMask = 0x1F17;
            m_selectionMode = QAbstractItemView::ExtendedSelection;
            break;
        case SRC_LIST_MODE_TIMELINE:
            m_supportMask = 0x4B;
            m_selectionMode = QAbstractItemView::ExtendedSelection;
            break;
        case SRC_LIST_MODE_LMX:
            m_supportMask = 0x7;
            m_selectionMode = QAbstractItemView::ExtendedSelection;
            break;
        case SRC_LIST_MODE_CAM_ARCHIVE:
            m_supportMask = 0x80;
            m_selectionMode = QAbstractItemView::ExtendedSelection;
            break;
        case SRC_LIST_MODE_SPEAKER:
            m_supportMask = 0x400;
            m_selectionMode = QAbstractItemView::ExtendedSelection;
            break;
        default:
            m_supportMask = 0;
            m_selectionMode = QAbstractItemView::NoSelection;
            break;
    }
}

void BorvSrcTreeWidget::UpdateAddonsSupportType()
{
    // An app of a recording server has to ask for the add-on states and goes on in
    // SlotAddOnRepliesDone; the host reads them from its stores and finishes within this call.
    if (GetAppCrvId(this) != 0) {
        BorvWebApiCompounder *group =
            BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotAddOnRepliesDone(bool)), false);
        // The group carries the number of the load it belongs to. If it was made in load 4 and
        // m_loadGen is 5 when it reports, SlotAddOnRepliesDone ignores it.
        group->SetCustomData(m_loadGen);
        // Service 32 is asked for with the others, though no bit of the mask depends on it.
        constexpr int kServiceWithoutBit = 32;
        for (int service : {int(ADDON_SERVICE_DOOR), int(ADDON_SERVICE_TRANSACTIONS), kServiceWithoutBit,
                            int(ADDON_SERVICE_IPSPEAKER)}) {
            const int reqId = AddOnsGetInfoWebApi(service);
            // Each id is kept twice: here so that the destructor can abort it, and in the group so
            // that the group knows when its requests are done.
            m_pendingReqIds.append(reqId);
            group->AddReq(reqId);
        }
        return;
    }
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    if (!apps->IsServiceEnabled(ADDON_SERVICE_DOOR)) {
        m_supportMask &= ~SUPPORT_DOOR;
    }
    if (!apps->IsServiceEnabled(ADDON_SERVICE_TRANSACTIONS)) {
        m_supportMask &= ~SUPPORT_POS;
    }
    if (!apps->IsServiceEnabled(ADDON_SERVICE_IPSPEAKER)) {
        // Speakers and speaker groups hang on one service and go together, just as in
        // AddOnsGetInfoCallback.
        m_supportMask &= ~(SUPPORT_SPEAKER | SUPPORT_SPEAKER_GROUP);
    }
    if (!apps->IsServiceEnabled(ADDON_SERVICE_IOMODULE)) {
        m_supportMask &= ~SUPPORT_IO_MODULE;
    }
    if (!StoreLinks::IsCrvHasQva(0)) {
        m_supportMask &= ~SUPPORT_VA_TASK;
    }
    // The connected slot runs directly, so SlotLoadSrcTree has started and returned before this
    // method does. Whatever the load reads has to be set before the call.
    emit SigUpdateSupportTypeDone();
}

void BorvSrcTreeWidget::SlotAddOnRepliesDone(bool aborted)
{
    // sender() gives the group only while its signal is being delivered; called in another way,
    // the slot finds null and returns. An aborted group or one from another load must not start
    // loading, as the mask may by then belong to a newer one.
    auto *group = qobject_cast<BorvWebApiCompounder *>(sender());
    if (aborted || !group || group->GetCustomData().toInt() != m_loadGen) {
        return;
    }
    emit SigUpdateSupportTypeDone();
}

bool BorvSrcTreeWidget::IsTypeSupported(int category) const
{
    bool supported = false;
    switch (category) {
        case EMAP_ITEM_CAMERA:
            // Any common bit is enough. SUPPORT_CAM_AND_ARCHIVE counts for cameras here and for
            // archives in the next case, so that bit alone turns both on.
            supported = m_supportMask & (SUPPORT_CAMERA | SUPPORT_CAM_AND_ARCHIVE);
            break;
        case EMAP_ITEM_ARCHIVE:
            supported = m_supportMask & (SUPPORT_ARCHIVE | SUPPORT_CAM_AND_ARCHIVE);
            break;
        case EMAP_ITEM_CAM_GROUP:
            supported = m_supportMask & SUPPORT_CAM_GROUP;
            break;
        case EMAP_ITEM_EMAP:
            supported = m_supportMask & SUPPORT_EMAP;
            break;
        case EMAP_ITEM_MOUNT:
            supported = m_supportMask & SUPPORT_MOUNT;
            break;
        case EMAP_ITEM_DOOR:
            supported = m_supportMask & SUPPORT_DOOR;
            break;
        case EMAP_ITEM_IO_MODULE:
            supported = m_supportMask & SUPPORT_IO_MODULE;
            break;
        case EMAP_ITEM_POS:
            supported = m_supportMask & SUPPORT_POS;
            break;
        case EMAP_ITEM_LAYOUT:
            supported = m_supportMask & SUPPORT_LAYOUT;
            break;
        case EMAP_ITEM_SPEAKER:
            supported = m_supportMask & SUPPORT_SPEAKER;
            break;
        case EMAP_ITEM_SPEAKER_GROUP:
            supported = m_supportMask & SUPPORT_SPEAKER_GROUP;
            break;
        case EMAP_ITEM_VA_TASK:
            supported = m_supportMask & SUPPORT_VA_TASK;
            break;
        default:
            // A category without a case, such as the -1 of a heading row, is not supported.
            break;
    }
    // The check runs for every row of a load: the line is formatted only when debug is on.
    if (VTRY_LOG_ENABLED(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "Type[%d] Support[%d]", category, supported ? 1 : 0);
    }
    return supported;
}

// The list depends on the mode and, for the timeline, on privileges, but not on m_supportMask. A
// category can be listed although its kind was taken out of the mask, so the list does not replace
// IsTypeSupported.
QList<EMAP_ITEM_TYPE> BorvSrcTreeWidget::GetCategoryList() const
{
    switch (m_mode) {
        case SRC_LIST_MODE_EMAP:
            return {EMAP_ITEM_CAMERA, EMAP_ITEM_IO_MODULE, EMAP_ITEM_EMAP,   EMAP_ITEM_DOOR,
                    EMAP_ITEM_POS,    EMAP_ITEM_SPEAKER,   EMAP_ITEM_SPEAKER_GROUP};
        case SRC_LIST_MODE_LIVEVIEW:
            return {EMAP_ITEM_CAMERA, EMAP_ITEM_POS,  EMAP_ITEM_SPEAKER,  EMAP_ITEM_CAM_GROUP,
                    EMAP_ITEM_EMAP,   EMAP_ITEM_DOOR, EMAP_ITEM_VA_TASK, EMAP_ITEM_SPEAKER_GROUP};
        case SRC_LIST_MODE_TIMELINE: {
            // Each of the three timeline categories has its own condition, so the list may be
            // empty.
            QList<EMAP_ITEM_TYPE> list;
            if (!PrivUtils::IsLmxStandaloneMode()) {
                list << EMAP_ITEM_CAMERA;
            }
            if (PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(16))) {
                list << EMAP_ITEM_MOUNT;
            }
            if (PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(32))) {
                list << EMAP_ITEM_ARCHIVE;
            }
            return list;
        }
        case SRC_LIST_MODE_LMX:
            return {EMAP_ITEM_CAMERA, EMAP_ITEM_EMAP};
        case SRC_LIST_MODE_CAM_GROUP:
        case SRC_LIST_MODE_SEQUENCE:
        case SRC_LIST_MODE_CAM_ARCHIVE:
        case SRC_LIST_MODE_CAM_SELECT:
            return {EMAP_ITEM_CAMERA};
        default:
            return {};
    }
}

bool BorvSrcTreeWidget::IsCamAtTopLevel() const
{
    // The order of the checks decides: in the all-servers view the answer is no even for a CMS
    // host, which in the other views has its cameras at the top whatever the mode.
    if (m_view == TREE_VIEW_ALL_SERVERS) {
        return false;
    }
    if (IsCmsHostApp(this)) {
        return true;
    }
    return m_mode == SRC_LIST_MODE_CAM_GROUP || m_mode == SRC_LIST_MODE_SPEAKER || m_mode == SRC_LIST_MODE_CAM_SELECT;
}

// CamGroupListWebApi sends this value with its request. Modes without a case, the speaker mode
// among them, give 0.
int BorvSrcTreeWidget::GetCamPriv() const
{
    switch (m_mode) {
        case SRC_LIST_MODE_EMAP:
        case SRC_LIST_MODE_LIVEVIEW:
        case SRC_LIST_MODE_SEQUENCE:
        case SRC_LIST_MODE_LMX:
            return 1;
        case SRC_LIST_MODE_CAM_GROUP:
        case SRC_LIST_MODE_CAM_SELECT:
            return 3;
        case SRC_LIST_MODE_TIMELINE:
        case SRC_LIST_MODE_CAM_ARCHIVE:
            return 2;
        default:
            return 0;
    }
}

// ---- Selection -------------------------------------------------------------------------------
void BorvSrcTreeWidget::UpdateSelectionMode()
{
    // The camera group view allows one row at a time, whatever the mode stored by InitSupportType
    // allows.
    setSelectionMode(m_view == TREE_VIEW_CAM_GROUP ? QAbstractItemView::SingleSelection : m_selectionMode);
}

void BorvSrcTreeWidget::SetSelectEnable(bool enable)
{
    // Runs whether selecting is turned on or off, so both start with the second-level rows shown
    // and none of them selected.
    SetItemStatus();
    if (enable) {
        setSelectionMode(m_selectionMode);
        setAcceptDrops(true);
    } else {
        setSelectionMode(QAbstractItemView::NoSelection);
        setAcceptDrops(false);
    }
}

void BorvSrcTreeWidget::SetItemStatus()
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        // Only the second level is reset: the top rows and the rows below a child keep their
        // hidden and selected states.
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem *child = top->child(j);
            SetRowHidden(child, false);
            child->setSelected(false);
        }
    }
}

void BorvSrcTreeWidget::ClearRowSelection()
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection || !selection->hasSelection())
        return;
    // Qt hands a cleared selection to its listeners index by index, every column of every row
    // (seventeen a row here), and looks every hidden row up again to repaint it. The selection is
    // cleared quietly instead and the tree is told of the rows it held, by their first column
    // only: QTreeWidget's own handler of selection changes marks them as no longer selected and
    // announces the change once. Were that handler not found, each row is deselected on its own
    // (which finds nothing selected, so it emits nothing) and the change announced here.
    const QItemSelection old = selection->selection();
    {
        // The selection was copied above because nothing is left to read after this. Blocking the
        // selection model's signals keeps the view from handling the change cell by cell.
        const QSignalBlocker quiet(selection);
        selection->clearSelection();
    }
    QItemSelection firstColumns;
    QList<QTreeWidgetItem *> others;
    for (const QItemSelectionRange &range : old) {
        const QModelIndex parent = range.parent();
        int start = -1;
        // The loop goes one row past the range on purpose: the null row there closes the last run.
        // With rows 2 to 5 selected and 4 not selectable, the run 2 to 3 is closed at 4 and the
        // run of row 5 at 6.
        for (int r = range.top(); r <= range.bottom() + 1; ++r) {
            QTreeWidgetItem *row = r <= range.bottom() ? itemFromIndex(model()->index(r, 0, parent)) : nullptr;
            // The handler reads only rows that can be selected (as a selection lists indexes).
            const bool listed = row && (row->flags() & Qt::ItemIsSelectable) && (row->flags() & Qt::ItemIsEnabled);
            if (row && !listed)
                others.append(row);
            if (listed && start < 0)
                start = r;
            if (!listed && start >= 0) {
                // Rows selected one by one are ranges of one row each: a range that goes on where
                // the last one ended joins it, so that the handler is given a few long ranges.
                const QModelIndex last = model()->index(r - 1, 0, parent);
                // Joining needs the same parent and no gap: a run starting at 4 extends a range
                // that ends at 3, while one starting at 5 opens a new range.
                if (!firstColumns.isEmpty() && firstColumns.last().parent() == parent &&
                    firstColumns.last().bottom() == start - 1) {
                    firstColumns.last() = QItemSelectionRange(firstColumns.last().topLeft(), last);
                } else {
                    firstColumns.append(QItemSelectionRange(model()->index(start, 0, parent), last));
                }
                start = -1;
            }
        }
    }
    // The handler would pass these rows over and leave them marked as selected, so each of them is
    // cleared by hand.
    for (QTreeWidgetItem *row : qAsConst(others))
        row->setSelected(false);
    // With the signals blocked the view was not told to repaint, so the whole viewport is
    // refreshed once.
    viewport()->update();
    // The handler is internal to QTreeWidget and can be reached only by its name. Whether it
    // exists is the same for all trees, so it is looked up once.
    static const bool handlerFound =
        QTreeWidget::staticMetaObject.indexOfMethod("_q_selectionChanged(QItemSelection,QItemSelection)") >= 0;
    // The handler takes the newly selected rows first and the deselected ones second: nothing was
    // selected, and firstColumns holds what was given up.
    if (handlerFound && QMetaObject::invokeMethod(this, "_q_selectionChanged", Qt::DirectConnection,
                                                  Q_ARG(QItemSelection, QItemSelection()),
                                                  Q_ARG(QItemSelection, firstColumns)))
        return;
    for (const QItemSelectionRange &range : qAsConst(firstColumns)) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            itemFromIndex(model()->index(r, 0, range.parent()))->setSelected(false);
    }
    emit itemSelectionChanged();
}

void BorvSrcTreeWidget::SetItemSelectable(QTreeWidgetItem *row, bool selectable)
{
    if (!row) {
        return;
    }
    Qt::ItemFlags flags = row->flags();
    flags.setFlag(Qt::ItemIsSelectable, selectable);
    // Unchanged flags are not set again: every set tells the views of a changed row.
    if (flags != row->flags())
        row->setFlags(flags);
}

// ---- Lookups ---------------------------------------------------------------------------------
QList<QTreeWidgetItem *> BorvSrcTreeWidget::GetAllTreeItems() const
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        // Headings are left out, but their children are still collected below. The walk covers
        // three levels, and each row comes before its children.
        if (IntCol(top, COL_TYPE) != -1) {
            rows.append(top);
        }
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem *child = top->child(j);
            rows.append(child);
            for (int k = 0; k < child->childCount(); ++k) {
                rows.append(child->child(k));
            }
        }
    }
    return rows;
}

QList<QTreeWidgetItem *> BorvSrcTreeWidget::GetSelectedRows() const
{
    QList<QTreeWidgetItem *> rows;
    // Several ranges of a selection may cover the same row, which must be returned once only.
    QSet<QTreeWidgetItem *> seen;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            QTreeWidgetItem *item = itemFromIndex(model()->index(row, 0, range.parent()));
            // As the selection lists indexes: only a selectable, enabled row counts.
            const Qt::ItemFlags flags = item ? item->flags() : Qt::ItemFlags();
            // A missing item gets empty flags and fails the first test, so isHidden is not called
            // on null. Rows that are hidden stay selected in Qt but are not reported.
            if (!(flags & Qt::ItemIsSelectable) || !(flags & Qt::ItemIsEnabled) || item->isHidden() ||
                seen.contains(item))
                continue;
            seen.insert(item);
            rows.append(item);
        }
    }
    return rows;
}

QList<QTreeWidgetItem *> BorvSrcTreeWidget::GetAllSrcItems() const
{
    QList<QTreeWidgetItem *> rows;
    // Goes by the lists and not by the tree, so a row counts whether or not it is in the tree at
    // the moment. FirstEqualRowByRow and BuildRowIndex walk in this same order, which decides what
    // the first match is.
    for (const QList<QTreeWidgetItem *> *list : {&m_deviceRows, &m_apartRows}) {
        for (QTreeWidgetItem *row : *list) {
            rows.append(row);
            for (int i = 0; i < row->childCount(); ++i) {
                rows.append(row->child(i));
            }
        }
    }
    return rows;
}

namespace BorvSrcTreeWidgetFile {
// Whether the row is the item: its id and type first (two cells, where most rows differ), the
// whole record only then.
bool IsItem(const QTreeWidgetItem *row, const BorvSrcItem &item)
{
    return IntCol(row, COL_ITEM_ID) == item.GetItemIdOnHost() && IntCol(row, COL_TYPE) == item.GetType() &&
           BorvSrcTreeWidget::GetSrcItem(row) == item;
}
}  // namespace BorvSrcTreeWidgetFile

QTreeWidgetItem *BorvSrcTreeWidget::FirstEqualRowByRow(const BorvSrcItem &item) const
{
    // The rows of GetAllSrcItems in its order, without making the list.
    for (const QList<QTreeWidgetItem *> *list : {&m_deviceRows, &m_apartRows}) {
        for (QTreeWidgetItem *row : *list) {
            if (BorvSrcTreeWidgetFile::IsItem(row, item)) {
                return row;
            }
            for (int i = 0; i < row->childCount(); ++i) {
                if (BorvSrcTreeWidgetFile::IsItem(row->child(i), item)) {
                    return row->child(i);
                }
            }
        }
    }
    return nullptr;
}

void BorvSrcTreeWidget::BuildRowIndex() const
{
    m_rowIndex.byKey.clear();
    // These three values are the stamp that IsRowIndexCurrent compares; they have to be taken
    // together with the table.
    m_rowIndex.madeOrDeleted = SrcTreeItem::MadeOrDeleted();
    m_rowIndex.deviceRows = m_deviceRows.size();
    m_rowIndex.apartRows = m_apartRows.size();
    const QList<QTreeWidgetItem *> *lists[] = {&m_deviceRows, &m_apartRows};
    for (int list = 0; list < 2; ++list) {
        for (int position = 0; position < lists[list]->size(); ++position) {
            QTreeWidgetItem *row = lists[list]->at(position);
            // Id and type are no unique key: the same camera id on two servers gives two places
            // under one key. They are appended in walking order, so FirstEqual finds the same row
            // as a walk would. A child of -1 marks the row of the list itself, other values the
            // position among its children.
            m_rowIndex.byKey[qMakePair(IntCol(row, COL_ITEM_ID), IntCol(row, COL_TYPE))].append(
                {row, list, position, -1});
            for (int i = 0; i < row->childCount(); ++i) {
                QTreeWidgetItem *child = row->child(i);
                m_rowIndex.byKey[qMakePair(IntCol(child, COL_ITEM_ID), IntCol(child, COL_TYPE))].append(
                    {child, list, position, i});
            }
        }
    }
}

// A quick test that does not see everything: a row moved within the lists changes none of the
// three numbers. FirstEqual therefore checks each place with IsRowStillThere as well.
bool BorvSrcTreeWidget::IsRowIndexCurrent() const
{
    // No row made or deleted since (every row of the tree is a SrcTreeItem), and the lists as
    // long as they were.
    return m_rowIndex.madeOrDeleted == SrcTreeItem::MadeOrDeleted() &&
           m_rowIndex.deviceRows == m_deviceRows.size() && m_rowIndex.apartRows == m_apartRows.size();
}

bool BorvSrcTreeWidget::IsRowStillThere(const RowPlace &place) const
{
    const QList<QTreeWidgetItem *> &list = place.list == 0 ? m_deviceRows : m_apartRows;
    // The position comes from the time the table was made, so it is checked before the list is
    // read.
    if (place.position >= list.size())
        return false;
    QTreeWidgetItem *top = list.at(place.position);
    // The stored pointer is only compared here, not followed, so a place can be tested before
    // anything is read from its row.
    if (place.child < 0)
        return top == place.row;
    return place.child < top->childCount() && top->child(place.child) == place.row;
}

QTreeWidgetItem *BorvSrcTreeWidget::FirstEqual(const BorvSrcItem &item) const
{
    // Two rounds at most: the first uses the table as it is if its stamp still fits, the second
    // makes it anew after a moved row was found.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0 || !IsRowIndexCurrent())
            BuildRowIndex();
        const auto found = m_rowIndex.byKey.constFind(qMakePair(item.GetItemIdOnHost(), int(item.GetType())));
        // An unknown key ends the rounds but not the search: the walk at the end still looks at
        // every row, so asking for an item that is not there costs a full pass.
        if (found == m_rowIndex.byKey.constEnd())
            break;
        bool moved = false;
        for (const RowPlace &place : *found) {
            // A row moved since the table was made: the table is made again.
            if (!IsRowStillThere(place)) {
                moved = true;
                break;
            }
            // The cells are compared again, since the key holds only id and type and a row may
            // have been given other values after the table was made.
            if (BorvSrcTreeWidgetFile::IsItem(place.row, item))
                return place.row;
        }
        if (!moved)
            break;
    }
    // A row the table does not know as this item (given its id or type since, or moved in).
    return FirstEqualRowByRow(item);
}

int BorvSrcTreeWidget::GetItemStatus(const BorvSrcItem &item) const
{
    const QTreeWidgetItem *row = FirstEqual(item);
    // 0 is returned for an item that has no row, so a caller cannot tell it from a row whose
    // status is 0.
    return row ? RowStatus(row) : 0;
}

QList<int> BorvSrcTreeWidget::GetItemStatuses(const QList<BorvSrcItem> &items) const
{
    QList<int> statuses;
    statuses.reserve(items.size());
    // Each item gives one entry, found or not, so the result lines up with the items by position.
    for (const BorvSrcItem &item : items)
        statuses.append(GetItemStatus(item));
    return statuses;
}

int BorvSrcTreeWidget::RowStatus(const QTreeWidgetItem *row)
{
    // Doors, transaction devices and speakers keep their own status codes in their own columns;
    // these are translated so that callers get device statuses for them. The value of an analysis
    // task is returned as it is stored.
    switch (IntCol(row, COL_TYPE)) {
        case EMAP_ITEM_DOOR:
            return DoorUtils::DoorStatus2DeviceStatus(IntCol(row, COL_DOOR_STATUS));
        case EMAP_ITEM_POS:
            return TransUtils::PosStatus2DeviceStatus(IntCol(row, COL_POS_STATUS));
        case EMAP_ITEM_SPEAKER:
            return SpeakerUtils::SpeakerStatus2DeviceStatus(IntCol(row, COL_SPEAKER_STATUS));
        case EMAP_ITEM_VA_TASK:
            return IntCol(row, COL_VA_STATUS);
        default:
            return IntCol(row, COL_STATUS);
    }
}

QString BorvSrcTreeWidget::GetItemName(const BorvSrcItem &item) const
{
    const QTreeWidgetItem *row = FirstEqual(item);
    return row ? row->text(COL_NAME) : QString();
}

int BorvSrcTreeWidget::GetItemDeviceType(const BorvSrcItem &item) const
{
    const QTreeWidgetItem *row = FirstEqual(item);
    return row ? IntCol(row, COL_DEVICE_TYPE) : 0;
}

QTreeWidgetItem *BorvSrcTreeWidget::GetTopLevelItem(int category) const
{
    // All headings have the type -1, so a category can only be told by its name: the row's text
    // has to equal what GetCategoryName returns now.
    const QString name = GetCategoryName(category);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->text(COL_NAME) == name) {
            return topLevelItem(i);
        }
    }
    return nullptr;
}

void BorvSrcTreeWidget::ItemChildFilterCheck(QTreeWidgetItem *row) const
{
    // In e-map mode ports can be items of their own and stay; in the other modes they are removed
    // from the rows.
    if (m_mode == SRC_LIST_MODE_EMAP || !row || row->childCount() == 0) {
        return;
    }
    const int type = IntCol(row, COL_TYPE);
    if (type == EMAP_ITEM_IO_MODULE) {
        // takeChildren hands the rows over to the caller, so they have to be deleted here.
        qDeleteAll(row->takeChildren());
    } else if (type == EMAP_ITEM_CAMERA) {
        // Cameras may have other children, which stay. Going backwards keeps the positions still
        // to be visited right: after child 2 is removed, children 1 and 0 have not moved.
        for (int i = row->childCount() - 1; i >= 0; --i) {
            if (row->child(i)->data(COL_IS_IO_PORT, Qt::EditRole).toBool()) {
                delete row->takeChild(i);
            }
        }
    }
}

// ---- Mouse, expansion, tooltips --------------------------------------------------------------
bool BorvSrcTreeWidget::IsValidToExpandItem(QMouseEvent *event)
{
    if (!event) {
        return true;
    }
    // Only a CMS host's all-servers view has server rows that may be refused; elsewhere the mouse
    // event goes through.
    if (!IsCmsHostApp(this) || m_view != TREE_VIEW_ALL_SERVERS) {
        return true;
    }
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        return true;
    }
    QTreeWidgetItem *row = itemFromIndex(index);
    // Only opening a closed top row is checked. Rows below a server, and a server that is open and
    // about to be closed, pass even if the connection has failed meanwhile.
    if (!row || row->parent() || row->isExpanded()) {
        return true;
    }
    // Server rows carry their server's id: a name may be shared by two servers.
    const int crvId = IntCol(row, COL_CRV_ID);
    // Id 0 is the host itself, which is not looked up in the server list.
    if (crvId == 0 || GlobalStore::GetServerList()->IsRecServNormal(crvId)) {
        return true;
    }
    const QString text = StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed)
                             .replace(QStringLiteral("{0}"), row->text(COL_NAME));
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
    // The user has been told by now; false makes the mouse handlers drop the event, so the row
    // stays closed.
    return false;
}

void BorvSrcTreeWidget::mousePressEvent(QMouseEvent *event)
{
    if (!IsValidToExpandItem(event)) {
        return;
    }
    QTreeWidgetItem *row = itemAt(event->pos());
    // A press on the empty area ends here without reaching QTreeWidget, so it does not clear the
    // selection.
    if (!row) {
        return;
    }
    const int type = IntCol(row, COL_TYPE);
    const int key = (type == -1 || type == EMAP_ITEM_MOUNT) ? SKIN_BORV_SRC_LIST::ITEM_INDICATOR_DEFAULT
                                                           : SKIN_BORV_SRC_LIST::ITEM_INDICATOR_LEFT_PADDING;
    // The indentation belongs to the whole view, not to one row. It is set before the base class
    // handles the press, because QTreeView uses it to decide whether the press hit the branch
    // arrow.
    setIndentation(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SRC_LIST, key));
    QTreeWidget::mousePressEvent(event);
}

void BorvSrcTreeWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click can open a row too, so it passes the same check as a press.
    if (IsValidToExpandItem(event)) {
        QTreeWidget::mouseDoubleClickEvent(event);
    }
}

void BorvSrcTreeWidget::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    // The panel is in no layout, so it has to follow the tree's size by hand.
    m_emptyPanel->resize(size());
}

bool BorvSrcTreeWidget::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip) {
        return QTreeWidget::viewportEvent(event);
    }
    auto *help = static_cast<QHelpEvent *>(event);
    QString text;
    if (QTreeWidgetItem *row = itemAt(help->pos())) {
        const QVariantList rects = row->data(COL_HIT_RECTS, Qt::EditRole).toList();
        const QStringList tips = row->data(COL_TOOLTIPS, Qt::EditRole).toStringList();
        // Rectangles and texts belong together by position: the first pair is usually the kind,
        // the second the name. A row without stored rectangles gives an empty list and so no
        // tooltip.
        for (int i = 0; i < 2 && i < rects.size() && i < tips.size(); ++i) {
            if (rects.at(i).toRect().contains(help->pos()) && !tips.at(i).isEmpty()) {
                text = tips.at(i);
                break;
            }
        }
    }
    if (text.isEmpty()) {
        // Moving from a row with a text to a spot without one has to take the old tooltip away.
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    // Reports the event as handled, so that the view does not look for a tooltip of its own.
    return true;
}

void BorvSrcTreeWidget::ReadRecServerIds()
{
    // This is a copy of the ids at the time of the call; servers added or removed later show up
    // only after another call.
    m_recServerIds = GlobalStore::GetServerList()->GetRecServMap().keys();
}
