// Population of the source tree: a load's steps, the arrangement of the category row lists
// under the parent rows of the current view, view switches, the rearrangement after a mode
// change and the layout store's changes.

#include <algorithm>
#include <iterator>
#include <memory>

#include <QCollator>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSet>
#include <QSignalBlocker>
#include <QThreadPool>

#include "core/JournalSender.h"
#include "platform/ProcessMemory.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/srctree/SrcTreeRow.h"
#include "widget/window/WindowLookups.h"

using namespace SrcTreeRow;

namespace BorvSrcTreePopulateFile {

// A row's sort value as Qt's item sort compares it: integers, then floating point, then text
// in the locale's order.
struct SortValue
{
    QTreeWidgetItem *row;
    QVariant value;
    QString text;
    int kind;
};

int KindOf(const QVariant &value)
{
    switch (value.userType()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::QChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::ULong:
        case QMetaType::Long:
            return 0;
        case QMetaType::Double:
        case QMetaType::Float:
            return 1;
        default:
            return 2;
    }
}

// QString::localeAwareCompare compares by a collator of the default locale that each thread
// makes once, at its first comparison. The C locale has no collation: there it compares the
// UTF-16 code units, as QString::compare does, without the look-up of that collator per call.
bool CollatesPlainly()
{
    thread_local const bool plain = QCollator().locale().language() == QLocale::C;
    return plain;
}

// The sort keys of rows by time are digits and dashes in one pattern ("001-00000042"): two keys
// of one length with their dashes in the same places order by their first differing digit in
// any collation, so the locale's collation is asked only about other keys.
int CompareKeys(const QString &a, const QString &b, bool plainly)
{
    if (a.size() == b.size() && !a.isEmpty()) {
        const QChar *x = a.constData();
        const QChar *y = b.constData();
        int first = 0;
        bool plain = true;
        for (int i = 0; plain && i < a.size(); ++i) {
            const ushort p = x[i].unicode();
            const ushort q = y[i].unicode();
            const bool digits = p >= '0' && p <= '9' && q >= '0' && q <= '9';
            plain = digits || (p == '-' && q == '-');
            if (plain && first == 0 && p != q)
                first = p < q ? -1 : 1;
        }
        if (plain)
            return first;
    }
    return plainly ? a.compare(b) : a.localeAwareCompare(b);
}

// Compares as Qt's item sort orders two values (negative: a goes first), asking the collation
// once per pair.
int CompareValues(const SortValue &a, const SortValue &b, bool plainly)
{
    switch (qMax(a.kind, b.kind)) {
        case 0: {
            const qlonglong x = a.value.toLongLong();
            const qlonglong y = b.value.toLongLong();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        case 1: {
            const qreal x = a.value.toReal();
            const qreal y = b.value.toReal();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        default:
            return CompareKeys(a.text, b.text, plainly);
    }
}

SortValue ValueOf(QTreeWidgetItem *row, int column)
{
    // A text kept as one needs no variant (the kind of any text is 2).
    if (const SrcTreeItem *item = SrcTreeItem::Of(row)) {
        if (const QString *text = item->StoredText(column))
            return {row, QVariant(), *text, 2};
    }
    const QVariant value = row->data(column, Qt::DisplayRole);
    const int kind = KindOf(value);
    return {row, value, kind == 2 ? value.toString() : QString(), kind};
}

// A sort by a key, then (stably) by the next: the last key decides, the earlier ones order
// the rows it finds equal. One pass by every key at once orders the rows as those passes would.
struct SortKey
{
    int column;
    Qt::SortOrder order;
};

// Sorts rows not yet in a tree as the tree's sorts by keys, in turn, would place them (stable).
void SortRows(QList<QTreeWidgetItem *> &rows, const QVector<SortKey> &keys)
{
    if (rows.size() < 2 || keys.isEmpty())
        return;
    const int count = keys.size();
    const bool plainly = CollatesPlainly();
    std::vector<SortValue> values;
    values.reserve(size_t(rows.size()) * size_t(count));
    std::vector<int> order;
    order.reserve(size_t(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        // Stored last key first: the order in which they are compared.
        for (int k = count - 1; k >= 0; --k)
            values.push_back(ValueOf(rows.at(i), keys.at(k).column));
        order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < count; ++k) {
            const SortValue &x = values[size_t(a) * size_t(count) + size_t(k)];
            const SortValue &y = values[size_t(b) * size_t(count) + size_t(k)];
            const int c = CompareValues(x, y, plainly);
            if (c != 0)
                return keys.at(count - 1 - k).order == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false;
    });
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(rows.size());
    for (int i : order)
        sorted.append(rows.at(i));
    rows = sorted;
}

// Whether a goes before b by the keys, as SortRows orders them (the last key decides first).
bool RowLess(QTreeWidgetItem *a, QTreeWidgetItem *b, const QVector<SortKey> &keys, bool plainly)
{
    for (int k = keys.size() - 1; k >= 0; --k) {
        const int c = CompareValues(ValueOf(a, keys.at(k).column), ValueOf(b, keys.at(k).column), plainly);
        if (c != 0)
            return keys.at(k).order == Qt::AscendingOrder ? c < 0 : c > 0;
    }
    return false;
}

// Rows listed after `sorted`'s (before it was sorted) and sorted by the same keys, put among
// them as one stable sort of both would place them: a row after every row of `sorted` it
// equals.
void MergeSorted(QList<QTreeWidgetItem *> &sorted, const QList<QTreeWidgetItem *> &later,
                 const QVector<SortKey> &keys)
{
    const bool plainly = CollatesPlainly();
    const auto less = [&](QTreeWidgetItem *a, QTreeWidgetItem *b) { return RowLess(a, b, keys, plainly); };
    if (later.size() <= 64) {
        for (QTreeWidgetItem *row : later)
            sorted.insert(int(std::upper_bound(sorted.begin(), sorted.end(), row, less) - sorted.begin()), row);
        return;
    }
    QList<QTreeWidgetItem *> merged;
    merged.reserve(sorted.size() + later.size());
    std::merge(sorted.begin(), sorted.end(), later.begin(), later.end(), std::back_inserter(merged), less);
    sorted = merged;
}

// Sorts the rows below a row not yet in a tree, every level.
void SortSubtree(QTreeWidgetItem *row, const QVector<SortKey> &keys)
{
    if (row->childCount() == 0)
        return;
    QList<QTreeWidgetItem *> children = row->takeChildren();
    SortRows(children, keys);
    for (QTreeWidgetItem *child : qAsConst(children))
        SortSubtree(child, keys);
    row->addChildren(children);
}

// Deletes rows no longer listed. 10,000 cameras' rows took 35 ms of the GUI thread to delete
// and left the allocator as much again to gather at the next large allocation: a row in no tree
// and below no row is plain data (its cells are texts and numbers) and goes with the memory it
// held on a pool thread; any other row here first, before the pool thread starts.
void DeleteRows(QList<QTreeWidgetItem *> &rows)
{
    QList<QTreeWidgetItem *> loose;
    for (QTreeWidgetItem *row : qAsConst(rows)) {
        if (row->treeWidget() || row->parent())
            delete row;
        else
            loose.append(row);
    }
    rows.clear();
    if (loose.isEmpty())
        return;
    QThreadPool::globalInstance()->start([loose]() {
        qDeleteAll(loose);
        ProcessMemory::GiveBack();
    });
}

}  // namespace BorvSrcTreePopulateFile

void BorvSrcTreeWidget::ClearSlot(int slot)
{
    // A plan names the rows it ordered.
    m_fillPlan.reset();
    if (slot == SLOT_CAMERA) {
        DropShownCopies();
        // The order a plan kept of the slot's rows goes with them.
        ++m_camSlotSerial;
        m_sortedCameras = SortedCameras();
        // The cameras of a build not finished yet are the slot's too.
        CancelCamBuild();
        m_camRowsKey.valid = false;
    }
    if (!m_deviceRows.isEmpty() && !m_categRows[slot].isEmpty()) {
        // The main device list must not keep rows that are about to go.
        const QSet<QTreeWidgetItem *> gone(m_categRows[slot].cbegin(), m_categRows[slot].cend());
        m_deviceRows.erase(std::remove_if(m_deviceRows.begin(), m_deviceRows.end(),
                                          [&gone](QTreeWidgetItem *row) { return gone.contains(row); }),
                           m_deviceRows.end());
    }
    BorvSrcTreePopulateFile::DeleteRows(m_categRows[slot]);
}

QTreeWidgetItem *BorvSrcTreeWidget::ShownCopyOf(const QTreeWidgetItem *row)
{
    if (!m_shownCopies.isEmpty()) {
        if (QTreeWidgetItem *copy = m_shownCopies.take(row)) {
            const SrcTreeItem *item = SrcTreeItem::Of(row);
            const SrcTreeItem *made = SrcTreeItem::Of(copy);
            if (item && made && made->IsUnwrittenTwinOf(*item))
                return copy;
            delete copy;
        }
    }
    return row->clone();
}

void BorvSrcTreeWidget::DropShownCopies()
{
    if (m_shownCopies.isEmpty())
        return;
    QList<QTreeWidgetItem *> copies = m_shownCopies.values();
    m_shownCopies.clear();
    BorvSrcTreePopulateFile::DeleteRows(copies);
}

void BorvSrcTreeWidget::ClearAllLists()
{
    m_deviceRows.clear();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        ClearSlot(slot);
    }
    BorvSrcTreePopulateFile::DeleteRows(m_apartRows);
}

void BorvSrcTreeWidget::ClearListsButCameras()
{
    // A fill an earlier load scheduled is dropped, as CancelCamBuild drops it.
    m_fillWaiting = false;
    m_fillScheduled = false;
    ++m_camBuildGen;
    m_deviceRows.clear();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (slot != SLOT_CAMERA)
            ClearSlot(slot);
    }
    // The cameras listed apart stand first, as a build puts them.
    QList<QTreeWidgetItem *> others;
    for (int i = m_apartRows.size() - 1; i >= 0; --i) {
        if (IntCol(m_apartRows.at(i), COL_TYPE) != EMAP_ITEM_CAMERA)
            others.append(m_apartRows.takeAt(i));
    }
    BorvSrcTreePopulateFile::DeleteRows(others);
}

void BorvSrcTreeWidget::ClearShownRows()
{
    // Out of the tree in one removal, the rows are in no tree and below no row.
    QList<QTreeWidgetItem *> shown = invisibleRootItem()->takeChildren();
    clear();
    BorvSrcTreePopulateFile::DeleteRows(shown);
}

void BorvSrcTreeWidget::Load()
{
    // A load still running is given up: its requests are aborted and its completions carry an
    // older generation, so that nothing it built lands twice.
    ++m_loadGen;
    for (int reqId : m_pendingReqIds) {
        AbortReq(reqId);
    }
    m_pendingReqIds.clear();
    emit SigListLoadStart();
    m_view = (m_archId == 0 && IsCmsHostApp(this)) ? TREE_VIEW_ALL_SERVERS : TREE_VIEW_LOCAL_HOST;
    ClearShownRows();
    // The camera rows are built again only when what they are built from has changed.
    m_camRowsKept = AreCamRowsCurrent();
    if (m_camRowsKept)
        ClearListsButCameras();
    else
        ClearAllLists();
    InitSupportType();
    UpdateAddonsSupportType();
}

void BorvSrcTreeWidget::SlotLoadSrcTree()
{
    if (!PrivUtils::IsLmxStandaloneMode()) {
        GenSrcItemList();
        return;
    }
    DropCameraRows();
    if (m_mode == SRC_LIST_MODE_TIMELINE) {
        FetchMountListfromGlobal();
        emit SigWebApiFinish();
    }
}

void BorvSrcTreeWidget::GenSrcItemList()
{
    QList<int> reqIds;
    auto collect = [&reqIds](int reqId) {
        if (reqId > 0) {
            reqIds.append(reqId);
        }
    };
    if (m_supportMask & SUPPORT_CAMERA) {
        FetchCamListfromGlobal();
    } else if (m_camRowsKey.valid) {
        DropCameraRows();
    }
    if (m_supportMask & SUPPORT_CAM_GROUP) {
        collect(CamGroupListWebApi());
    }
    if (m_supportMask & SUPPORT_EMAP) {
        collect(EmapListWebApi());
    }
    if (m_supportMask & SUPPORT_MOUNT) {
        FetchMountListfromGlobal();
    }
    if (m_supportMask & SUPPORT_DOOR) {
        collect(DoorListWebApi());
    }
    if (m_supportMask & SUPPORT_IO_MODULE) {
        collect(IOModuleListWebApi());
    }
    if (m_supportMask & SUPPORT_ARCHIVE) {
        FetchArchivingListFromGlobal();
    }
    if (m_supportMask & SUPPORT_CAM_AND_ARCHIVE) {
        SetupArchCamList();
    }
    if (m_supportMask & SUPPORT_POS) {
        collect(PosDeviceListWebApi());
    }
    if (m_supportMask & SUPPORT_LAYOUT) {
        FetchLayoutListFromGlobal();
    }
    if (m_supportMask & SUPPORT_SPEAKER) {
        FetchIpSpeakerFromGlobal();
    }
    if (m_supportMask & SUPPORT_SPEAKER_GROUP) {
        FetchIpSpeakerGrpFromGlobal();
    }
    if (m_supportMask & SUPPORT_VA_TASK) {
        FetchVAInfoFromGlobal();
    }
    if (reqIds.isEmpty()) {
        emit SigWebApiFinish();
        return;
    }
    m_pendingReqIds += reqIds;
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotListRepliesDone(bool)), false);
    group->SetCustomData(m_loadGen);
    group->AddReq(reqIds);
}

void BorvSrcTreeWidget::SlotListRepliesDone(bool aborted)
{
    auto *group = qobject_cast<BorvWebApiCompounder *>(sender());
    if (aborted || !group || group->GetCustomData().toInt() != m_loadGen) {
        return;
    }
    m_pendingReqIds.clear();
    emit SigWebApiFinish();
}

void BorvSrcTreeWidget::SlotGenTreeList()
{
    if (m_camBuild) {
        // The rows go in together once the cameras are built.
        m_fillWaiting = true;
        return;
    }
    if (m_camRowsKept && !m_fillScheduled && m_categRows[SLOT_CAMERA].size() > m_loadSliceRows) {
        // As after a build in slices: the rows are ordered and put in at turns of their own.
        m_camRowsKept = false;
        ScheduleSortedFill();
        return;
    }
    m_camRowsKept = false;
    // A fill that ends the build is this one, when it comes earlier (a layout refresh).
    m_fillScheduled = false;
    GenSortedSrcItemList();
    ReadRecServerIds();
    {
        const QScopedValueRollback<bool> sorting(m_loadSorting, m_loadSortColumn >= 0);
        m_loadSortPlaced = false;
        GenSrcCategory();
        // A refresh fills the view chosen since the load: as its switch did, a central host
        // opens the first row of a flat list by time.
        if (m_flatList && IsCmsHostApp(this))
            m_loadSorting = false;
        FillItems();
    }
    emit SigListLoadDone();
}

void BorvSrcTreeWidget::GenSortedSrcItemList()
{
    m_deviceRows.clear();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        m_deviceRows += m_categRows[slot];
    }
}

void BorvSrcTreeWidget::GenSrcCategory()
{
    ClearShownRows();
    m_flatList = false;
    QList<QTreeWidgetItem *> parents;
    const bool flatModes =
        m_mode == SRC_LIST_MODE_CAM_GROUP || m_mode == SRC_LIST_MODE_SPEAKER || m_mode == SRC_LIST_MODE_CAM_SELECT;
    auto addCategory = [&parents](int kind) {
        const QString name = GetCategoryName(kind);
        QTreeWidgetItem *row = InsertItemToList(parents, name);
        SetParentItemSortData(row, GetSrcCategOrder(kind), qMakePair(0, name), 1);
    };
    switch (m_view) {
        case TREE_VIEW_CAM_GROUP:
            m_flatList = true;
            break;
        case TREE_VIEW_ALL_SERVERS: {
            const QString host = StrTable::LoadStr(StrTable::vtry_common_local_host);
            QTreeWidgetItem *hostRow = InsertItemToList(parents, host);
            hostRow->setData(COL_CRV_ID, Qt::EditRole, 0);
            SetParentItemSortData(hostRow, 0, qMakePair(0, host), 0);
            const BorvServerList *servers = GlobalStore::GetServerList();
            QList<int> ids = m_recServerIds;
            std::sort(ids.begin(), ids.end());
            for (int id : ids) {
                const QString name = servers->GetServerInfo(id).GetName();
                QTreeWidgetItem *row = InsertItemToList(parents, name);
                row->setData(COL_CRV_ID, Qt::EditRole, id);
                SetParentItemSortData(row, 0, qMakePair(id, name), 1);
            }
            break;
        }
        case TREE_VIEW_LOCAL_HOST:
            if (flatModes) {
                m_flatList = true;
                break;
            }
            for (EMAP_ITEM_TYPE kind : GetCategoryList()) {
                if (kind == EMAP_ITEM_CAM_GROUP && (m_mode == SRC_LIST_MODE_TIMELINE || m_mode == SRC_LIST_MODE_LMX)) {
                    continue;
                }
                if (IsTypeSupported(kind)) {
                    addCategory(kind);
                }
            }
            break;
        case TREE_VIEW_REC_SERVER:
            if (flatModes) {
                m_flatList = true;
                break;
            }
            addCategory(EMAP_ITEM_CAMERA);
            for (int kind : {EMAP_ITEM_IO_MODULE, EMAP_ITEM_POS, EMAP_ITEM_SPEAKER}) {
                if (IsTypeSupported(kind)) {
                    addCategory(kind);
                }
            }
            break;
        case TREE_VIEW_LAYOUT:
            break;
    }
    for (QTreeWidgetItem *row : parents) {
        SetItemSelectable(row, false);
    }
    if (!m_loadSorting || !isSortingEnabled()) {
        addTopLevelItems(parents);
        sortItems(COL_SORT_TIME_ASC, Qt::AscendingOrder);
        return;
    }
    // The parent rows in the order the sort by time and then the load's sort would give them.
    using namespace BorvSrcTreePopulateFile;
    SortRows(parents, {{COL_SORT_TIME_ASC, Qt::AscendingOrder}, {m_loadSortColumn, m_loadSortOrder}});
    setSortingEnabled(false);
    addTopLevelItems(parents);
    {
        const QSignalBlocker quiet(header());
        header()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    setSortingEnabled(true);
    {
        const QSignalBlocker quiet(header());
        header()->setSortIndicator(COL_SORT_TIME_ASC, Qt::AscendingOrder);
    }
    m_loadSortPlaced = true;
}

qint64 BorvSrcTreeWidget::FillGroupOf(const QTreeWidgetItem *row) const
{
    const int type = IntCol(row, COL_TYPE);
    const int crvId = IntCol(row, COL_CRV_ID);
    const bool byPriv = m_view != TREE_VIEW_CAM_GROUP && m_view != TREE_VIEW_LAYOUT;
    if (byPriv && m_mode == SRC_LIST_MODE_LIVEVIEW && !(IntCol(row, COL_PRIV) & 0x1) &&
        type != EMAP_ITEM_DOOR && type != EMAP_ITEM_POS && type != EMAP_ITEM_SPEAKER &&
        type != EMAP_ITEM_SPEAKER_GROUP) {
        return kNoGroup;
    }
    if (byPriv && m_mode == SRC_LIST_MODE_TIMELINE && !(IntCol(row, COL_PRIV) & 0x2) &&
        type != EMAP_ITEM_MOUNT && type != EMAP_ITEM_ARCHIVE) {
        return kNoGroup;
    }
    const bool flatModes =
        m_mode == SRC_LIST_MODE_CAM_GROUP || m_mode == SRC_LIST_MODE_SPEAKER || m_mode == SRC_LIST_MODE_CAM_SELECT;
    switch (m_view) {
        case TREE_VIEW_ALL_SERVERS:
            if ((m_mode == SRC_LIST_MODE_TIMELINE && type == EMAP_ITEM_CAM_GROUP) ||
                (m_mode == SRC_LIST_MODE_SEQUENCE && type != EMAP_ITEM_CAMERA)) {
                return kNoGroup;
            }
            return crvId;
        case TREE_VIEW_CAM_GROUP:
            return type == EMAP_ITEM_CAM_GROUP ? kTopGroup : kNoGroup;
        case TREE_VIEW_LAYOUT:
            return type == EMAP_ITEM_LAYOUT ? kTopGroup : kNoGroup;
        case TREE_VIEW_LOCAL_HOST:
        case TREE_VIEW_REC_SERVER:
            if (crvId != m_recServerId) {
                return kNoGroup;
            }
            return flatModes ? kTopGroup : type;
    }
    return kNoGroup;
}

void BorvSrcTreeWidget::PlanFill()
{
    // The keys FillItems sorts a load's rows by, right after GenSrcCategory: by time, then by
    // the load's sort when there is one.
    using namespace BorvSrcTreePopulateFile;
    m_fillPlan.reset(new FillPlan);
    FillPlan &plan = *m_fillPlan;
    plan.view = m_view;
    plan.mode = m_mode;
    plan.recServerId = m_recServerId;
    plan.sources = m_deviceRows;
    plan.keys = {COL_SORT_TIME_ASC, int(Qt::AscendingOrder), -1, int(Qt::AscendingOrder)};
    if (m_loadSortColumn >= 0 && isSortingEnabled()) {
        plan.keys[2] = m_loadSortColumn;
        plan.keys[3] = int(m_loadSortOrder);
    }
    QVector<SortKey> keys{{plan.keys[0], Qt::SortOrder(plan.keys[1])}};
    if (plan.keys[2] >= 0)
        keys.append({plan.keys[2], Qt::SortOrder(plan.keys[3])});
    QHash<qint64, QList<QTreeWidgetItem *>> groups;
    QList<qint64> groupOrder;
    // How many of each group's rows are of the camera slot (the main list begins with them, so
    // they lead the group).
    QHash<qint64, int> leading;
    const int cameraRows = m_categRows[SLOT_CAMERA].size();
    for (int i = 0; i < m_deviceRows.size(); ++i) {
        QTreeWidgetItem *row = m_deviceRows.at(i);
        const qint64 group = FillGroupOf(row);
        if (group == kNoGroup)
            continue;
        auto it = groups.find(group);
        if (it == groups.end()) {
            groupOrder.append(group);
            it = groups.insert(group, {});
        }
        it->append(row);
        if (i < cameraRows)
            ++leading[group];
    }
    plan.order.reserve(m_deviceRows.size());
    plan.groups.reserve(m_deviceRows.size());
    SortedCameras sorted;
    // The size of the group that took the kept order: a smaller group sorted anew keeps none.
    int reused = 0;
    for (qint64 group : qAsConst(groupOrder)) {
        QList<QTreeWidgetItem *> &rows = groups[group];
        const int lead = leading.value(group);
        if (lead < 2) {
            SortRows(rows, keys);
            plan.order += rows;
            plan.groups.insert(plan.groups.size(), rows.size(), group);
            continue;
        }
        // The camera rows sorted (or their order as the last plan found it), the others sorted
        // and put among them: as one stable sort of the group.
        QList<QTreeWidgetItem *> head = rows.mid(0, lead);
        QList<QTreeWidgetItem *> tail = rows.mid(lead);
        if (m_sortedCameras.serial == m_camSlotSerial && m_sortedCameras.keys == plan.keys &&
            m_sortedCameras.rows == head) {
            head = m_sortedCameras.order;
            reused = head.size();
        } else {
            // The largest such group is kept (the cameras of the host or of one server).
            const bool keep = head.size() > sorted.rows.size();
            const QList<QTreeWidgetItem *> listed = head;
            SortRows(head, keys);
            if (keep) {
                sorted.rows = listed;
                sorted.order = head;
            }
        }
        SortRows(tail, keys);
        MergeSorted(head, tail, keys);
        plan.order += head;
        plan.groups.insert(plan.groups.size(), head.size(), group);
    }
    if (sorted.order.size() > reused) {
        sorted.serial = m_camSlotSerial;
        sorted.keys = plan.keys;
        m_sortedCameras = sorted;
        ShareCameraOrder();
    }
}

void BorvSrcTreeWidget::FillItems()
{
    // A plan made for these rows and this view, the tree then sorted by its keys, gives the
    // rows already in their order (each parent's are a part of it, in order).
    std::unique_ptr<FillPlan> plan = std::move(m_fillPlan);
    // The copies made ahead are for this fill only; those it does not take go.
    const auto dropCopies = qScopeGuard([this] { DropShownCopies(); });
    if (m_deviceRows.isEmpty()) {
        return;
    }
    const int sortColumn = header()->sortIndicatorSection();
    const Qt::SortOrder sortOrder = header()->sortIndicatorOrder();
    const bool loadSortKeys = m_loadSorting && m_loadSortPlaced;
    const bool planned =
        plan && plan->view == m_view && plan->mode == m_mode && plan->recServerId == m_recServerId &&
        isSortingEnabled() && sortColumn == plan->keys[0] && int(sortOrder) == plan->keys[1] &&
        sortColumn < columnCount() &&
        (loadSortKeys ? plan->keys[2] == m_loadSortColumn && plan->keys[3] == int(m_loadSortOrder)
                      : plan->keys[2] < 0) &&
        plan->sources == m_deviceRows;
    // Parent rows by server id (all-servers view) or by kind (the category rows), looked up
    // once instead of per row.
    QHash<int, QTreeWidgetItem *> parentByCrv;
    QHash<int, QTreeWidgetItem *> parentByKind;
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *top = topLevelItem(i);
        parentByCrv.insert(IntCol(top, COL_CRV_ID), top);
    }
    for (int kind : {EMAP_ITEM_CAMERA, EMAP_ITEM_EMAP, EMAP_ITEM_DOOR, EMAP_ITEM_IO_MODULE, EMAP_ITEM_POS,
                     EMAP_ITEM_SPEAKER, EMAP_ITEM_SPEAKER_GROUP, EMAP_ITEM_CAM_GROUP, EMAP_ITEM_MOUNT,
                     EMAP_ITEM_ARCHIVE, EMAP_ITEM_LAYOUT, EMAP_ITEM_VA_TASK}) {
        if (QTreeWidgetItem *top = GetTopLevelItem(kind)) {
            parentByKind.insert(kind, top);
        }
    }

    QList<QTreeWidgetItem *> topRows;
    QList<QTreeWidgetItem *> parentOrder;
    QHash<QTreeWidgetItem *, QList<QTreeWidgetItem *>> children;
    const QList<QTreeWidgetItem *> &listed = planned ? plan->order : m_deviceRows;
    for (int i = 0; i < listed.size(); ++i) {
        QTreeWidgetItem *row = listed.at(i);
        // The plan found each row's group as it ordered them.
        const qint64 group = planned ? plan->groups.at(i) : FillGroupOf(row);
        if (group == kNoGroup) {
            continue;
        }
        QTreeWidgetItem *parent = nullptr;
        const bool atTop = group == kTopGroup;
        if (!atTop) {
            parent = m_view == TREE_VIEW_ALL_SERVERS ? parentByCrv.value(int(group))
                                                     : parentByKind.value(int(group));
        }
        if (!atTop && !parent) {
            continue;
        }
        QTreeWidgetItem *clone = ShownCopyOf(row);
        ItemChildFilterCheck(clone);
        if (atTop) {
            topRows.append(clone);
        } else {
            auto it = children.find(parent);
            if (it == children.end()) {
                parentOrder.append(parent);
                it = children.insert(parent, {});
            }
            it->append(clone);
        }
    }
    // With sorting on, Qt inserts rows one at a time and sorts the whole tree again at its next
    // look-up. The rows are sorted here, before they join the tree, by the key the tree is sorted
    // by, then go in with sorting off: one insertion per parent, and the order Qt's sort would
    // have given them (every level sorted, stably, from the order they were listed in).
    // (Qt sorts by no column beyond the tree's columns.)
    const bool presort = isSortingEnabled() && sortColumn >= 0 && sortColumn < columnCount() &&
                         (topRows.isEmpty() || topLevelItemCount() == 0);
    if (planned && !presort) {
        // The rows were to stay in their listed order: made again from it.
        for (QTreeWidgetItem *row : qAsConst(topRows))
            delete row;
        for (const auto &rows : qAsConst(children))
            qDeleteAll(rows);
        FillItems();
        return;
    }
    // A load that is sorted by another key as it ends (SetLoadSort) places the rows as that sort
    // would once they are in, when its parent rows were placed so as well.
    const bool loadSort = presort && loadSortKeys;
    if (presort) {
        using namespace BorvSrcTreePopulateFile;
        QVector<SortKey> keys{{sortColumn, sortOrder}};
        if (loadSort)
            keys.append({m_loadSortColumn, m_loadSortOrder});
        if (!planned)
            SortRows(topRows, keys);
        for (QTreeWidgetItem *row : qAsConst(topRows))
            SortSubtree(row, keys);
        for (auto it = children.begin(); it != children.end(); ++it) {
            if (!planned)
                SortRows(*it, keys);
            for (QTreeWidgetItem *row : qAsConst(*it))
                SortSubtree(row, keys);
        }
        setSortingEnabled(false);
    }
    addTopLevelItems(topRows);
    for (QTreeWidgetItem *parent : qAsConst(parentOrder)) {
        parent->addChildren(children.value(parent));
    }
    if (presort) {
        // Turning sorting on sorts by the indicator: by no column, the rows being in place.
        const QSignalBlocker quiet(header());
        header()->setSortIndicator(-1, sortOrder);
        setSortingEnabled(true);
        if (loadSort)
            header()->setSortIndicator(m_loadSortColumn, m_loadSortOrder);
        else
            header()->setSortIndicator(sortColumn, sortOrder);
    }

    if (!IsCmsHostApp(this)) {
        expandAll();
    } else if (QTreeWidgetItem *first = topLevelItem(0)) {
        first->setExpanded(true);
        for (int i = 0; i < first->childCount(); ++i) {
            if (first->child(i)->childCount() > 0) {
                first->child(i)->setExpanded(true);
            }
        }
    }
    if (loadSort) {
        // As SortByKey leaves it: a sort by the same key finds the rows in place.
        m_sortedColumn = m_loadSortColumn;
        m_sortedOrder = m_loadSortOrder;
    }
}

void BorvSrcTreeWidget::ChooseView(ListMode mode, const QString &name, int crvId)
{
    m_recServerId = 0;
    switch (mode) {
        case LIST_MODE_ALL_SERVERS:
            m_view = TREE_VIEW_ALL_SERVERS;
            break;
        case LIST_MODE_LOCAL_HOST:
            m_view = TREE_VIEW_LOCAL_HOST;
            break;
        case LIST_MODE_CAM_GROUP:
            m_view = TREE_VIEW_CAM_GROUP;
            break;
        case LIST_MODE_LAYOUT:
            m_view = TREE_VIEW_LAYOUT;
            break;
        case LIST_MODE_REC_SERVER:
            m_view = TREE_VIEW_REC_SERVER;
            // The id names the server when the caller knows it: two servers may share a name.
            if (crvId > 0 && m_recServerIds.contains(crvId)) {
                m_recServerId = crvId;
                break;
            }
            for (int id : qAsConst(m_recServerIds)) {
                if (GlobalStore::GetServerList()->GetServerInfo(id).GetName() == name) {
                    m_recServerId = id;
                    break;
                }
            }
            break;
        default:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Unknown Mode %d", static_cast<int>(mode));
            break;
    }
}

void BorvSrcTreeWidget::SetListMode(ListMode mode, const QString &name, int crvId, bool fill)
{
    ChooseView(mode, name, crvId);
    if (fill) {
        GenSrcCategory();
        FillItems();
    }
    emit SigListModeChanged();
}

void BorvSrcTreeWidget::SetListModeSorted(ListMode mode, const QString &name, int crvId, Qt::SortOrder order,
                                          SRC_TREE_SORT_TYPE type)
{
    ChooseView(mode, name, crvId);
    {
        // Filled as a load that its owner sorts by this key as it ends.
        const QScopedValueRollback<int> column(m_loadSortColumn, KeyColumn(order, type));
        const QScopedValueRollback<Qt::SortOrder> sortOrder(m_loadSortOrder, order);
        const QScopedValueRollback<bool> sorting(m_loadSorting, true);
        m_loadSortPlaced = false;
        GenSrcCategory();
        // A central host opens the first row of a flat list: the first by time, as when the
        // rows were sorted after they joined the tree; so they still are.
        if (m_flatList && IsCmsHostApp(this))
            m_loadSorting = false;
        FillItems();
    }
    emit SigListModeChanged();
}

void BorvSrcTreeWidget::UpdateSrcList()
{
    if (!m_reloadNeeded) {
        return;
    }
    m_reloadNeeded = false;
    ReadRecServerIds();
    GenSrcCategory();
    FillItems();
}

void BorvSrcTreeWidget::SlotRefreshEmapList()
{
    // The host's maps come from the e-map store, which follows the server's record pushes (a map
    // saved in this session among them).
    if (!(m_supportMask & SUPPORT_EMAP) || GetAppCrvId(this) != 0) {
        return;
    }
    EmapListWebApi();
    emit SigWebApiFinish();
}

void BorvSrcTreeWidget::SlotRefreshLayoutList()
{
    if (!(m_supportMask & SUPPORT_LAYOUT)) {
        return;
    }
    FetchLayoutListFromGlobal();
    emit SigWebApiFinish();
}
