// Row builders of the source tree: the rows of every kind that comes from the global stores
// (cameras with their fisheye regions and I/O ports, mounts, archiving tasks and their cameras,
// analytics tasks, layouts, IP speakers and speaker groups) and the row factories of e-maps,
// camera groups and transaction devices, which the server lists use as well. Every builder
// empties its own slot first, so that a builder run twice lists its rows once.

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QHash>
#include <QThreadPool>
#include <QTimer>

#include <json/json.h>

#include "core/PaddedNumber.h"
#include "core/VTRYJson.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvDevInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSrcList.h"
#include "store/FisheyeRegionInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/NotifyUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "widget/window/WindowLookups.h"
#include "widget/analytics/VAUtils.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/srctree/SrcTreeRow.h"
#include "widget/srctree/SrcTreeRowStates.h"

using namespace SrcTreeRow;

namespace BorvSrcTreeBuildersFile {



QString CameraKindLabel(int deviceType)
{
    if (deviceType == 8) {
        return StrTable::LoadStr(StrTable::camera_categ_panoramic_camera);
    }
    if (deviceType == 128) {
        return StrTable::LoadStr(StrTable::camera_intercom_camera);
    }
    return StrTable::LoadStr(StrTable::vtry_common_common_camera);
}

QString Key(const QString &name, int crvId)
{
    // In one allocation, the id's digits written in place: a key per row of every load.
    QString key(name.size() + 1 + kPaddedNumberMaxLength, Qt::Uninitialized);
    QChar *out = std::copy(name.constData(), name.constData() + name.size(), key.data());
    *out++ = QLatin1Char('_');
    key.resize(name.size() + 1 + WritePaddedNumber(out, crvId, 0));
    return key;
}

// Keys may repeat (two cameras of one name on one server): every built row is listed once,
// rows of one key in the order they were built.
void Insert(BorvSrcTreeWidget::KeyedRows &rows, const QString &name, int crvId, QTreeWidgetItem *row)
{
    QString key = Key(name, crvId);
    SrcTreeRowStates::FoldInPlace(key);
    rows.append(qMakePair(key, row));
}

// The texts the camera rows show in the language of now: shared rows made in another are not
// taken.
QString CameraRowsLanguage()
{
    QString texts = CameraKindLabel(0) + CameraKindLabel(8) + CameraKindLabel(128);
    for (int status : {0, 1, 2, 3, 8, 11})
        texts += NotifyUtils::StatusToString(DEVICE_STATUS(status));
    texts += BorvSrcTreeWidget::GetFisheyeIconToolTip(1);
    texts += StrTable::LoadStr(StrTable::helptoc_digital_output);
    return texts;
}

// Whether the shared rows are to be deleted with the application (a routine is set for the next
// application's end).
bool g_sharedReleaseSet = false;

QList<QTreeWidgetItem *> CloneRows(const QList<QTreeWidgetItem *> &rows)
{
    QList<QTreeWidgetItem *> copies;
    copies.reserve(rows.size());
    for (const QTreeWidgetItem *row : rows)
        copies.append(row->clone());
    return copies;
}

// Rows in no tree, deleted on a pool thread (as a tree deletes its old rows).
void DeleteLooseRows(QList<QTreeWidgetItem *> rows)
{
    if (rows.isEmpty())
        return;
    QThreadPool::globalInstance()->start([rows]() { qDeleteAll(rows); });
}

// Removes the rows of one kind from the list of rows listed apart.
void RemoveApart(QList<QTreeWidgetItem *> &apart, int type)
{
    for (int i = apart.size() - 1; i >= 0; --i) {
        if (IntCol(apart.at(i), COL_TYPE) == type) {
            delete apart.takeAt(i);
        }
    }
}
}  // namespace BorvSrcTreeBuildersFile


void BorvSrcTreeWidget::AppendKeyed(int slot, KeyedRows &rows)
{
    // Ordered as CaseInsensitiveStringCompare orders the keys: each key was folded once as it
    // was made, and the folded keys are compared as they are.
    using Entry = QPair<QString, QTreeWidgetItem *>;
    std::stable_sort(rows.begin(), rows.end(), [](const Entry &a, const Entry &b) { return a.first < b.first; });
    m_categRows[slot].reserve(m_categRows[slot].size() + rows.size());
    for (const auto &entry : qAsConst(rows)) {
        m_categRows[slot].append(entry.second);
    }
}

// ---- Cameras ---------------------------------------------------------------------------------
// A camera list built in slices: the store's lists as read at the start (a later change of the
// store is the next load's), where the next slice starts, and the rows built so far, which
// belong to no slot yet.
struct BorvSrcTreeWidget::CamBuild
{
    QList<BorvDevInfo> lists[3];
    int list = 0;
    int next = 0;
    KeyedRows rows;
    QList<QTreeWidgetItem *> apart;
    // The rows listed apart when the build began: the camera rows go after them, as they would
    // have been appended then.
    QList<QTreeWidgetItem *> apartBefore;
    // What the lists were read from, as the build began.
    CamRowsKey key;

    ~CamBuild()
    {
        for (const auto &entry : qAsConst(rows))
            delete entry.second;
        qDeleteAll(apart);
    }
};

BorvSrcTreeWidget::CamRowsKey BorvSrcTreeWidget::CurrentCamRowsKey() const
{
    CamRowsKey key;
    key.valid = true;
    key.sources = GlobalStore::GetSrcList()->GetChangeCount();
    key.regions = GlobalStore::GetCamExtraCfg()->GetRegionChangeCount();
    key.appCrvId = GetAppCrvId(this);
    key.mode = int(m_mode);
    return key;
}

bool BorvSrcTreeWidget::AreCamRowsCurrent() const
{
    return m_camRowsKey.valid && !m_camBuild && m_camRowsKey == CurrentCamRowsKey();
}

struct BorvSrcTreeWidget::SharedCamRows
{
    CamRowsKey key;
    QString language;
    // The camera slot's rows in order, and the cameras listed apart in order.
    QList<QTreeWidgetItem *> rows;
    QList<QTreeWidgetItem *> apart;
    // The order a tree's plan gave them (SortedCameras, by places in `rows`), empty while none did.
    QVector<int> orderKeys;
    QVector<int> orderRows;
    QVector<int> order;
    // Copies of `rows` and `apart` made on a pool thread for the next tree to take, so that taking
    // them costs the GUI thread no row; `spareMade` is valid while a set is being made or ready.
    // (`rows` and `apart` are never written, so that they are read there safely.)
    // `shown` holds a second copy of each row, place for place, for the tree to show: its fill
    // takes them in place of clones of its own rows while those stay unwritten.
    struct Spare
    {
        QList<QTreeWidgetItem *> rows;
        QList<QTreeWidgetItem *> shown;
        QList<QTreeWidgetItem *> apart;
    };
    std::shared_ptr<Spare> spare;
    std::shared_future<void> spareMade;

    // Starts making the next spare set.
    void MakeSpare()
    {
        spare = std::make_shared<Spare>();
        auto task = std::make_shared<std::packaged_task<void()>>(
            [made = spare, rows = rows, apart = apart]() {
                made->rows = BorvSrcTreeBuildersFile::CloneRows(rows);
                made->shown = BorvSrcTreeBuildersFile::CloneRows(rows);
                made->apart = BorvSrcTreeBuildersFile::CloneRows(apart);
            });
        spareMade = task->get_future().share();
        QThreadPool::globalInstance()->start([task]() { (*task)(); });
    }
    // The spare set when it is ready (and a new one started), else false: the caller copies the
    // rows itself rather than waiting.
    bool TakeSpare(QList<QTreeWidgetItem *> *outRows, QList<QTreeWidgetItem *> *outShown,
                   QList<QTreeWidgetItem *> *outApart)
    {
        if (!spareMade.valid() || spareMade.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        *outRows = std::move(spare->rows);
        *outShown = std::move(spare->shown);
        *outApart = std::move(spare->apart);
        MakeSpare();
        return true;
    }
    // The spare rows, once the pool thread is done with them (they go with the rows they copy).
    QList<QTreeWidgetItem *> EndSpare()
    {
        if (!spareMade.valid())
            return {};
        spareMade.wait();
        spareMade = std::shared_future<void>();
        QList<QTreeWidgetItem *> made = spare->rows + spare->shown + spare->apart;
        spare.reset();
        return made;
    }

    ~SharedCamRows()
    {
        BorvSrcTreeBuildersFile::DeleteLooseRows(EndSpare() + rows + apart);
    }
};

QHash<QPair<int, int>, BorvSrcTreeWidget::SharedCamRows *> &BorvSrcTreeWidget::SharedCamRowsByMode()
{
    // Lives as long as the process: trees of one mode come and go (Layout Management opened again).
    static QHash<QPair<int, int>, SharedCamRows *> shared;
    return shared;
}

const BorvSrcTreeWidget::SharedCamRows *BorvSrcTreeWidget::SharedCamRowsFor(const CamRowsKey &key)
{
    const SharedCamRows *shared = SharedCamRowsByMode().value(qMakePair(key.mode, key.appCrvId));
    if (!shared || !(shared->key == key) || shared->language != BorvSrcTreeBuildersFile::CameraRowsLanguage())
        return nullptr;
    return shared;
}

void BorvSrcTreeWidget::ShareCamRows(const CamRowsKey &key, const QList<QTreeWidgetItem *> &apart)
{
    using namespace BorvSrcTreeBuildersFile;
    auto *shared = new SharedCamRows;
    shared->key = key;
    shared->language = CameraRowsLanguage();
    shared->rows = CloneRows(m_categRows[SLOT_CAMERA]);
    for (const QTreeWidgetItem *row : apart) {
        if (IntCol(row, COL_TYPE) == EMAP_ITEM_CAMERA)
            shared->apart.append(row->clone());
    }
    SharedCamRows *&slot = SharedCamRowsByMode()[qMakePair(key.mode, key.appCrvId)];
    delete slot;
    slot = shared;
    shared->MakeSpare();
    if (!g_sharedReleaseSet) {
        g_sharedReleaseSet = true;
        qAddPostRoutine(&BorvSrcTreeWidget::ReleaseSharedCamRows);
    }
}

void BorvSrcTreeWidget::ReleaseSharedCamRows()
{
    BorvSrcTreeBuildersFile::g_sharedReleaseSet = false;
    QHash<QPair<int, int>, SharedCamRows *> &all = SharedCamRowsByMode();
    for (SharedCamRows *shared : qAsConst(all)) {
        qDeleteAll(shared->EndSpare());
        qDeleteAll(shared->rows);
        qDeleteAll(shared->apart);
        shared->rows.clear();
        shared->apart.clear();
        delete shared;
    }
    all.clear();
}

void BorvSrcTreeWidget::ShareCameraOrder()
{
    auto *shared = const_cast<SharedCamRows *>(SharedCamRowsFor(m_camRowsKey));
    const QList<QTreeWidgetItem *> &rows = m_categRows[SLOT_CAMERA];
    // Rows that are copies of the shared ones are theirs, place for place (a mode that adds its
    // own cameras to the slot has more).
    if (!m_camRowsKey.valid || !shared || shared->rows.size() != rows.size() ||
        m_sortedCameras.serial != m_camSlotSerial || m_sortedCameras.order.isEmpty())
        return;
    QHash<const QTreeWidgetItem *, int> places;
    places.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        places.insert(rows.at(i), i);
    const auto placesOf = [&places](const QList<QTreeWidgetItem *> &of) {
        QVector<int> out;
        out.reserve(of.size());
        for (const QTreeWidgetItem *row : of)
            out.append(places.value(row, -1));
        return out;
    };
    shared->orderKeys = m_sortedCameras.keys;
    shared->orderRows = placesOf(m_sortedCameras.rows);
    shared->order = placesOf(m_sortedCameras.order);
    if (shared->orderRows.contains(-1) || shared->order.contains(-1)) {
        shared->orderKeys.clear();
        shared->orderRows.clear();
        shared->order.clear();
    }
}

void BorvSrcTreeWidget::DropSharedCamRows()
{
    delete SharedCamRowsByMode().take(qMakePair(int(m_mode), GetAppCrvId(this)));
}

void BorvSrcTreeWidget::DropCameraRows()
{
    ClearSlot(SLOT_CAMERA);
    BorvSrcTreeBuildersFile::RemoveApart(m_apartRows, EMAP_ITEM_CAMERA);
}

void BorvSrcTreeWidget::FetchCamListfromGlobal()
{
    if (AreCamRowsCurrent()) {
        // The rows the last build made stand for the lists as they are.
        return;
    }
    DropCameraRows();
    const CamRowsKey key = CurrentCamRowsKey();
    if (SharedCamRows *shared = const_cast<SharedCamRows *>(SharedCamRowsFor(key))) {
        // Another tree built them from the lists as they are: copies, which share their values,
        // made on a pool thread since the last tree took its own (or here, when those are not
        // made yet).
        using BorvSrcTreeBuildersFile::CloneRows;
        QList<QTreeWidgetItem *> copies;
        QList<QTreeWidgetItem *> shown;
        QList<QTreeWidgetItem *> apartCopies;
        if (!shared->TakeSpare(&copies, &shown, &apartCopies)) {
            copies = CloneRows(shared->rows);
            apartCopies = CloneRows(shared->apart);
        }
        const QList<QTreeWidgetItem *> &rows = m_categRows[SLOT_CAMERA] = copies;
        m_shownCopies.reserve(shown.size());
        for (int i = 0; i < shown.size(); ++i)
            m_shownCopies.insert(rows.at(i), shown.at(i));
        m_apartRows += apartCopies;
        m_camRowsKey = key;
        if (!shared->order.isEmpty()) {
            // With the order a plan found for them, in these copies.
            m_sortedCameras.serial = m_camSlotSerial;
            m_sortedCameras.keys = shared->orderKeys;
            for (int i : shared->orderRows)
                m_sortedCameras.rows.append(rows.at(i));
            for (int i : shared->order)
                m_sortedCameras.order.append(rows.at(i));
        }
        // As for rows kept: many go into the tree at turns of their own.
        m_camRowsKept = true;
        return;
    }
    const int appCrvId = key.appCrvId;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvSrcInfo set = appCrvId == 0 ? sources->GetAllServerSrc() : sources->GetRecSrcMap().value(appCrvId);
    const int count = set.cameras.size() + set.deletedCameras.size() + set.spareDevices.size();
    if (count > m_loadSliceRows) {
        m_camBuild = new CamBuild;
        // The store keeps deleted cameras in a list of their own; unrecognized ones it drops.
        m_camBuild->lists[0] = set.cameras;
        m_camBuild->lists[1] = set.deletedCameras;
        m_camBuild->lists[2] = set.spareDevices;
        m_camBuild->rows.reserve(count);
        m_camBuild->apartBefore = m_apartRows;
        m_camBuild->key = key;
        ++m_camBuildGen;
        ScheduleCamSlice();
        return;
    }
    KeyedRows rows;
    rows.reserve(count);
    ParseCamList(set.cameras, rows);
    ParseCamList(set.deletedCameras, rows);
    ParseCamList(set.spareDevices, rows);
    AppendKeyed(SLOT_CAMERA, rows);
    m_camRowsKey = key;
    ShareCamRows(key, m_apartRows);
}

void BorvSrcTreeWidget::ContinueCamBuild()
{
    CamBuild &build = *m_camBuild;
    int budget = m_loadSliceRows;
    while (budget > 0 && build.list < 3) {
        const QList<BorvDevInfo> &cameras = build.lists[build.list];
        const int to = build.next + qMin(budget, cameras.size() - build.next);
        ParseCamRange(cameras, build.next, to, build.rows, build.apart);
        budget -= to - build.next;
        build.next = to;
        if (build.next >= cameras.size()) {
            ++build.list;
            build.next = 0;
        }
    }
    if (build.list < 3) {
        ScheduleCamSlice();
        return;
    }
    m_camBuild = nullptr;
    const std::unique_ptr<CamBuild> done(&build);
    AppendKeyed(SLOT_CAMERA, done->rows);
    done->rows.clear();
    int at = 0;
    while (at < m_apartRows.size() && at < done->apartBefore.size() &&
           m_apartRows.at(at) == done->apartBefore.at(at))
        ++at;
    for (int i = 0; i < done->apart.size(); ++i)
        m_apartRows.insert(at + i, done->apart.at(i));
    m_camRowsKey = done->key;
    ShareCamRows(done->key, done->apart);
    done->apart.clear();
    if (m_fillWaiting) {
        // This turn has built a slice already.
        m_fillWaiting = false;
        ScheduleSortedFill();
    }
}

void BorvSrcTreeWidget::ScheduleSortedFill()
{
    // The next turn orders the rows, the one after puts them into the tree.
    m_fillScheduled = true;
    const int gen = m_camBuildGen;
    QTimer::singleShot(0, this, [this, gen] {
        if (m_camBuild || gen != m_camBuildGen || !m_fillScheduled)
            return;
        GenSortedSrcItemList();
        PlanFill();
        QTimer::singleShot(0, this, [this, gen] {
            if (!m_camBuild && gen == m_camBuildGen && m_fillScheduled)
                SlotGenTreeList();
        });
    });
}

void BorvSrcTreeWidget::ScheduleCamSlice()
{
    // The timer goes with the tree; a slice of a build given up since is dropped.
    const int gen = m_camBuildGen;
    QTimer::singleShot(0, this, [this, gen] {
        if (m_camBuild && gen == m_camBuildGen)
            ContinueCamBuild();
    });
}

void BorvSrcTreeWidget::CancelCamBuild()
{
    delete m_camBuild;
    m_camBuild = nullptr;
    m_fillWaiting = false;
    m_fillScheduled = false;
    ++m_camBuildGen;
    m_fillPlan.reset();
}

void BorvSrcTreeWidget::ParseCamList(const QList<BorvDevInfo> &cameras, KeyedRows &rows)
{
    ParseCamRange(cameras, 0, cameras.size(), rows, m_apartRows);
}

void BorvSrcTreeWidget::ParseCamRange(const QList<BorvDevInfo> &cameras, int from, int to, KeyedRows &rows,
                                      QList<QTreeWidgetItem *> &apart)
{
    const bool onHost = GetAppCrvId(this) == 0;
    const BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    QHash<int, QString> kindLabels;  // by device type, read once per list
    for (int i = from; i < to; ++i) {
        const BorvDevInfo &dev = cameras.at(i);
        if (m_mode == SRC_LIST_MODE_CAM_SELECT && dev.IsPocketlens()) {
            continue;
        }
        const int status = dev.deleted ? 2 : dev.camStatus;
        const int itemId = onHost ? dev.id : dev.idOnRec;
        auto label = kindLabels.constFind(dev.deviceType);
        if (label == kindLabels.constEnd())
            label = kindLabels.insert(dev.deviceType, BorvSrcTreeBuildersFile::CameraKindLabel(dev.deviceType));
        const QString statusText = NotifyUtils::StatusToString(status);
        auto *row = new SrcTreeItem();
        const int crvId = onHost ? dev.crvId : 0;
        SetText(row, COL_NAME, dev.name);
        SetInt(row, COL_TYPE, EMAP_ITEM_CAMERA);
        SetInt(row, COL_CRV_ID, crvId);
        SetInt(row, COL_ITEM_ID, itemId);
        SetInt(row, COL_ID_ON_REC_SERVER, dev.idOnRec);
        SetInt(row, COL_DEVICE_TYPE, dev.deviceType);
        Set(row, COL_TOOLTIPS, QStringList{*label + statusText, dev.name + statusText});
        SetItemSortData(row, TYPE_ORDER_CAMERA, itemId, dev.name);
        SetInt(row, COL_PRIV, dev.privilege);
        Set(row, COL_IS_IO_PORT, false);
        SetInt(row, COL_STATUS, status);
        if ((status == 2 && m_mode != SRC_LIST_MODE_TIMELINE) || status == 11 || status == 8) {
            apart.append(row);
            continue;
        }
        if (dev.stmFisheyeType > 0 && (m_mode == SRC_LIST_MODE_LIVEVIEW || m_mode == SRC_LIST_MODE_TIMELINE) &&
            dev.fisheye.valid) {
            ParseFisheyeRegionMap(row, extra->GetRegionMap(dev.crvId, dev.idOnRec));
        }
        if (m_mode == SRC_LIST_MODE_EMAP && !dev.ioPorts.isEmpty()) {
            ParseIOList(row, dev.ioPorts);
        }
        BorvSrcTreeBuildersFile::Insert(rows, dev.name, crvId, row);
    }
}

void BorvSrcTreeWidget::ParseFisheyeRegionMap(QTreeWidgetItem *row, const QMap<int, FisheyeRegionInfo> &regions)
{
    if (!row || regions.isEmpty()) {
        return;
    }
    const int itemId = IntCol(row, COL_ITEM_ID);
    const int idOnRec = IntCol(row, COL_ID_ON_REC_SERVER);
    const int crvId = IntCol(row, COL_CRV_ID);
    const int status = IntCol(row, COL_STATUS);
    const int deviceType = IntCol(row, COL_DEVICE_TYPE);
    const QString cameraName = row->text(COL_NAME);
    for (auto it = regions.constBegin(); it != regions.constEnd(); ++it) {
        const FisheyeRegionInfo &region = it.value();
        auto *child = new SrcTreeItem();
        Set(child, COL_NAME, region.name);
        Set(child, COL_PARENT_NAME, cameraName);
        Set(child, COL_TYPE, EMAP_ITEM_CAMERA);
        Set(child, COL_REGION_TYPE, region.type);
        Set(child, COL_CRV_ID, crvId);
        Set(child, COL_ITEM_ID, itemId);
        Set(child, COL_ID_ON_REC_SERVER, idOnRec);
        Set(child, COL_STATUS, status);
        Set(child, COL_DEVICE_TYPE, deviceType);
        Set(child, COL_REGION_ID, region.id);
        Set(child, COL_TOOLTIPS, QStringList{GetFisheyeIconToolTip(region.type), region.name});
        row->addChild(child);
    }
}

void BorvSrcTreeWidget::ParseIOList(QTreeWidgetItem *row, const QList<IOPortDevInfo> &ports)
{
    if (!row || ports.isEmpty()) {
        return;
    }
    const int type = IntCol(row, COL_TYPE);
    const int statusColumn = type == EMAP_ITEM_IO_MODULE ? COL_IOMODULE_STATUS : COL_STATUS;
    const int status = IntCol(row, statusColumn);
    for (const IOPortDevInfo &port : ports) {
        if (port.ioType != 1 && port.ioType != 3) {
            continue;
        }
        auto *child = new SrcTreeItem();
        Set(child, COL_NAME, port.name);
        Set(child, COL_TYPE, type);
        for (int column : {int(COL_CRV_ID), int(COL_ITEM_ID), int(COL_ID_ON_REC_SERVER), int(COL_DEVICE_TYPE)}) {
            Set(child, column, row->data(column, Qt::EditRole));
        }
        Set(child, COL_PORT_IDX, port.idx);
        Set(child, COL_PORT_TYPE, port.ioType);
        Set(child, statusColumn, status);
        Set(child, COL_IS_IO_PORT, 1);
        Set(child, COL_PAIRED_CAM_ID, port.pairedCamId);
        const QString kind = port.ioType == 1 ? StrTable::LoadStr(StrTable::helptoc_digital_output)
                                              : StrTable::LoadStr(StrTable::helptoc_trigger_digital_input);
        Set(child, COL_TOOLTIPS, QStringList{kind, port.name});
        row->addChild(child);
    }
}

// ---- Mounts and archiving tasks --------------------------------------------------------------
void BorvSrcTreeWidget::FetchMountListfromGlobal()
{
    ClearSlot(SLOT_MOUNT);
    const QString kind = StrTable::LoadStr(StrTable::event_achieving_event_mount);
    KeyedRows rows;
    const QMap<int, BorvSrcInfo> &mounts = GlobalStore::GetSrcList()->GetMountSrcMap();
    for (auto it = mounts.constBegin(); it != mounts.constEnd(); ++it) {
        const BorvSrcInfo &mount = it.value();
        const int mountId = mount.subId;
        auto *row = new SrcTreeItem();
        Set(row, COL_NAME, mount.name);
        Set(row, COL_TYPE, EMAP_ITEM_MOUNT);
        Set(row, COL_CRV_ID, mount.id);
        Set(row, COL_ITEM_ID, mountId);
        Set(row, COL_TOOLTIPS, QStringList{kind, mount.name});
        SetItemSortData(row, TYPE_ORDER_MOUNT, mountId, mount.name);
        for (const BorvDevInfo &dev : mount.cameras) {
            auto *child = new SrcTreeItem();
            Set(child, COL_NAME, dev.name);
            Set(child, COL_TYPE, EMAP_ITEM_CAMERA);
            Set(child, COL_CRV_ID, dev.crvId);
            Set(child, COL_ITEM_ID, dev.idOnRec);
            Set(child, COL_ID_ON_REC_SERVER, dev.idOnRec);
            Set(child, COL_DEVICE_TYPE, dev.deviceType);
            Set(child, COL_STATUS, 1);
            Set(child, COL_MOUNT_ID, mountId);
            const QString label = dev.deviceType == 8 ? StrTable::LoadStr(StrTable::camera_categ_panoramic_camera)
                                                      : StrTable::LoadStr(StrTable::vtry_common_common_camera);
            Set(child, COL_TOOLTIPS, QStringList{label, dev.name});
            SetItemSortData(child, TYPE_ORDER_CAMERA, dev.idOnRec, dev.name);
            row->addChild(child);
        }
        BorvSrcTreeBuildersFile::Insert(rows, mount.name, mount.id, row);
    }
    AppendKeyed(SLOT_MOUNT, rows);
}

namespace BorvSrcTreeBuildersFile {
QTreeWidgetItem *ArchCamRow(const Json::Value &camera, int cameraId, int taskId)
{
    const QString name = Str(camera, "newName");
    const int deviceType = JsonIn(camera, "deviceType", 0);
    auto *row = new SrcTreeItem();
    Set(row, COL_NAME, name);
    Set(row, COL_TYPE, EMAP_ITEM_CAMERA);
    Set(row, COL_CRV_ID, 0);
    Set(row, COL_ITEM_ID, cameraId);
    Set(row, COL_ID_ON_REC_SERVER, cameraId);
    Set(row, COL_ARCH_ID, taskId);
    Set(row, COL_DEVICE_TYPE, deviceType);
    Set(row, COL_STATUS, 1);
    Set(row, COL_TOOLTIPS, QStringList{CameraKindLabel(deviceType), name});
    BorvSrcTreeWidget::SetItemSortData(row, TYPE_ORDER_CAMERA, cameraId, name);
    return row;
}
}  // namespace BorvSrcTreeBuildersFile

void BorvSrcTreeWidget::FetchArchivingListFromGlobal()
{
    ClearSlot(SLOT_ARCHIVE);
    const QString kind = StrTable::LoadStr(StrTable::archive_archive_task);
    const QMap<int, ArchivingTaskData> tasks = GlobalStore::GetArchInfo()->GetTaskMap();
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
        const ArchivingTaskData &task = it.value();
        auto *row = new SrcTreeItem();
        Set(row, COL_NAME, task.name);
        Set(row, COL_TYPE, EMAP_ITEM_ARCHIVE);
        Set(row, COL_CRV_ID, 0);
        Set(row, COL_ITEM_ID, it.key());
        Set(row, COL_ARCH_ENABLED, JsonIn(task.data, "enabled", true));
        Set(row, COL_ARCH_STATUS, JsonIn(task.data, "status", 0));
        Set(row, COL_TOOLTIPS, QStringList{kind, task.name});
        SetItemSortData(row, TYPE_ORDER_ARCHIVE, it.key(), task.name);
        for (auto cam = task.cameras.constBegin(); cam != task.cameras.constEnd(); ++cam) {
            row->addChild(BorvSrcTreeBuildersFile::ArchCamRow(cam.value(), cam.key(), it.key()));
        }
        m_categRows[SLOT_ARCHIVE].append(row);
    }
}

void BorvSrcTreeWidget::SetupArchCamList()
{
    ClearSlot(SLOT_CAMERA);
    const Json::Value task = GlobalStore::GetArchInfo()->GetTaskJson(m_archId);
    const int taskId = JsonIn(task, "id", 0);
    const Json::Value &cameras = VTRYJson::MemberOrNull(task, "cameras");
    if (!cameras.isArray()) {
        return;
    }
    for (const Json::Value &camera : cameras) {
        m_categRows[SLOT_CAMERA].append(BorvSrcTreeBuildersFile::ArchCamRow(camera, JsonIn(camera, "id", 0), taskId));
    }
}

// ---- Analytics tasks -------------------------------------------------------------------------
void BorvSrcTreeWidget::FetchVAInfoFromGlobal()
{
    ClearSlot(SLOT_VA_TASK);
    BorvSrcTreeBuildersFile::RemoveApart(m_apartRows, EMAP_ITEM_VA_TASK);
    KeyedRows rows;
    ParseVAInfoMap(GlobalStore::GetIvaInfo()->GetTaskMap(), rows);
    AppendKeyed(SLOT_VA_TASK, rows);
}

void BorvSrcTreeWidget::ParseVAInfoMap(QMap<int, IvaTaskData> tasks, KeyedRows &rows)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const QString kind = StrTable::LoadStr(StrTable::video_analytics_video_analytics);
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
        const Json::Value &task = it.value().task;
        const bool deleted = JsonIn(task, "deleted", false);
        if (deleted && m_mode == SRC_LIST_MODE_TIMELINE) {
            continue;
        }
        const int cameraId = JsonIn(task, "camera_id", 0);
        const int ownerCrvId = JsonIn(task, "owner_crv_id", -2);
        const QString name = SrcTreeRow::Str(task, "name");
        const BorvDevInfo camera = sources->GetCamInfo(ownerCrvId, cameraId, 0, 0);
        const int devStatus = VAUtils::GetVADevStatus(task);
        QString suffix = NotifyUtils::StatusToString(devStatus);
        if (VAUtils::IsShowWait4ScheduleString(task)) {
            suffix = QStringLiteral(" (") + StrTable::LoadStr(StrTable::archive_pending_dueto_schedule) +
                     QLatin1Char(')');
        }
        auto *row = new SrcTreeItem();
        Set(row, COL_NAME, name);
        Set(row, COL_TYPE, EMAP_ITEM_VA_TASK);
        Set(row, COL_CRV_ID, ownerCrvId);
        Set(row, COL_ITEM_ID, it.key());
        Set(row, COL_ID_ON_REC_SERVER, it.key());
        Set(row, COL_STATUS, camera.camStatus);
        Set(row, COL_VA_STATUS, devStatus);
        Set(row, COL_IS_IO_PORT, false);
        Set(row, COL_CAM_ID, cameraId);
        Set(row, COL_PAIRED_CAM_ID, cameraId);
        Set(row, COL_DEVICE_TYPE, 1024);
        Set(row, COL_PRIV, camera.privilege);
        Set(row, COL_TOOLTIPS, QStringList{kind + suffix, name + suffix});
        SetItemSortData(row, TYPE_ORDER_VA_TASK, it.key(), name);
        if (deleted) {
            m_apartRows.append(row);
            continue;
        }
        BorvSrcTreeBuildersFile::Insert(rows, name, ownerCrvId, row);
    }
}

// ---- Layouts ---------------------------------------------------------------------------------
void BorvSrcTreeWidget::FetchLayoutListFromGlobal()
{
    ClearSlot(SLOT_LAYOUT);
    const Json::Value &layouts = GlobalStore::GetLayoutInfo()->GetLiveviewLayoutData();
    if (!layouts.isArray()) {
        return;
    }
    const QString kind = StrTable::LoadStr(StrTable::liveview_liveview_layout);
    for (const Json::Value &layout : layouts) {
        const int camGrpId = JsonIn(layout, "camGrpId", -1);
        const int type = camGrpId < 0 ? JsonIn(layout, "type", -1) : -2;
        if (LayoutUtils::IsSequencableLayout(type)) {
            continue;
        }
        const int id = JsonIn(layout, "id", -1);
        const QString name = SrcTreeRow::Str(layout, "name");
        auto *row = new SrcTreeItem();
        Set(row, COL_NAME, name);
        Set(row, COL_TYPE, EMAP_ITEM_LAYOUT);
        Set(row, COL_LAYOUT_TYPE, type);
        Set(row, COL_ITEM_ID, id);
        Set(row, COL_TOOLTIPS, QStringList{kind, name});
        SetItemSortData(row, id == 0 ? 0 : TYPE_ORDER_LAYOUT, id, name);
        m_categRows[SLOT_LAYOUT].append(row);
    }
}

// ---- IP speakers and groups ------------------------------------------------------------------
void BorvSrcTreeWidget::FetchIpSpeakerFromGlobal()
{
    ClearSlot(SLOT_SPEAKER);
    const int appCrvId = GetAppCrvId(this);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvSrcInfo set = appCrvId == 0 ? sources->GetAllServerSrc() : sources->GetRecSrcMap().value(appCrvId);
    KeyedRows rows;
    ParseIpSpeakerList(set.speakers, rows);
    AppendKeyed(SLOT_SPEAKER, rows);
}

void BorvSrcTreeWidget::ParseIpSpeakerList(const QList<BorvIpSpeakerInfo> &speakers, KeyedRows &rows)
{
    const bool onHost = GetAppCrvId(this) == 0;
    const QString kind = StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_speaker);
    for (const BorvIpSpeakerInfo &speaker : speakers) {
        const int crvId = onHost ? speaker.ownerCrvId : 0;
        const int itemId = onHost ? speaker.id : speaker.idOnRec;
        const QString suffix = NotifyUtils::StatusToString(SpeakerUtils::SpeakerStatus2DeviceStatus(speaker.status));
        auto *row = new SrcTreeItem();
        Set(row, COL_NAME, speaker.name);
        Set(row, COL_TYPE, EMAP_ITEM_SPEAKER);
        Set(row, COL_CRV_ID, crvId);
        Set(row, COL_ITEM_ID, itemId);
        Set(row, COL_ID_ON_REC_SERVER, speaker.idOnRec);
        Set(row, COL_STATUS, SpeakerUtils::SpeakerStatus2DeviceStatus(speaker.status));
        Set(row, COL_SPEAKER_STATUS, speaker.status);
        Set(row, COL_DEVICE_TYPE, 512);
        Set(row, COL_IS_IO_PORT, false);
        Set(row, COL_PAIRED_CAM_ID, speaker.pairedCamId);
        Set(row, COL_TOOLTIPS, QStringList{kind + suffix, speaker.name + suffix});
        SetItemSortData(row, TYPE_ORDER_SPEAKER, itemId, speaker.name);
        BorvSrcTreeBuildersFile::Insert(rows, speaker.name, crvId, row);
    }
}

void BorvSrcTreeWidget::FetchIpSpeakerGrpFromGlobal()
{
    ClearSlot(SLOT_SPEAKER_GROUP);
    const int appCrvId = GetAppCrvId(this);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvSrcInfo set = appCrvId == 0 ? sources->GetLocalSrc() : sources->GetRecSrcMap().value(appCrvId);
    KeyedRows rows;
    ParseIpSpeakerGrpList(set.speakerGroups, rows);
    AppendKeyed(SLOT_SPEAKER_GROUP, rows);
}

void BorvSrcTreeWidget::ParseIpSpeakerGrpList(const QList<BorvIpSpeakerGrpInfo> &groups, KeyedRows &rows)
{
    const QString kind = StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_option_speaker_group);
    for (const BorvIpSpeakerGrpInfo &group : groups) {
        auto *row = new SrcTreeItem();
        Set(row, COL_NAME, group.name);
        Set(row, COL_TYPE, EMAP_ITEM_SPEAKER_GROUP);
        Set(row, COL_CRV_ID, 0);
        Set(row, COL_ITEM_ID, group.id);
        Set(row, COL_ID_ON_REC_SERVER, group.id);
        Set(row, COL_STATUS, 1);
        Set(row, COL_SPEAKER_STATUS, 0);
        Set(row, COL_IS_IO_PORT, false);
        Set(row, COL_PAIRED_CAM_ID, group.pairedCamId);
        Set(row, COL_TOOLTIPS, QStringList{kind, group.name});
        SetItemSortData(row, TYPE_ORDER_SPEAKER_GROUP, group.id, group.name);
        BorvSrcTreeBuildersFile::Insert(rows, group.name, 0, row);
    }
}

// ---- Row factories ---------------------------------------------------------------------------
QTreeWidgetItem *BorvSrcTreeWidget::GenEmapItem(int id, const QString &name, int privilege) const
{
    auto *row = new SrcTreeItem();
    Set(row, COL_NAME, name);
    Set(row, COL_TYPE, EMAP_ITEM_EMAP);
    Set(row, COL_CRV_ID, 0);
    Set(row, COL_ITEM_ID, id);
    Set(row, COL_ID_ON_REC_SERVER, id);
    Set(row, COL_STATUS, 1);
    Set(row, COL_PRIV, privilege);
    Set(row, COL_TOOLTIPS, QStringList{StrTable::LoadStr(StrTable::vtry_common_common_emap), name});
    SetItemSortData(row, TYPE_ORDER_EMAP, id, name);
    return row;
}

QTreeWidgetItem *BorvSrcTreeWidget::GenCamGrpItem(int id, const QString &name, int crvId, int privilege) const
{
    auto *row = new SrcTreeItem();
    Set(row, COL_NAME, name);
    Set(row, COL_TYPE, EMAP_ITEM_CAM_GROUP);
    Set(row, COL_CRV_ID, crvId);
    Set(row, COL_ITEM_ID, id);
    Set(row, COL_PRIV, privilege);
    Set(row, COL_TOOLTIPS, QStringList{StrTable::LoadStr(StrTable::vtry_common_common_camera_group), name});
    SetItemSortData(row, TYPE_ORDER_CAM_GROUP, id, name);
    return row;
}

QTreeWidgetItem *BorvSrcTreeWidget::GenPosItem(const Json::Value &device) const
{
    const int status = JsonIn(device, "status", 0);
    if (status == 3) {
        return nullptr;
    }
    const int crvId = JsonIn(device, "crv_id", 0);
    const int id = JsonIn(device, "id", 0);
    const QString name = SrcTreeRow::Str(device, "name");
    const QString suffix = GetPosStatusText(status);
    auto *row = new SrcTreeItem();
    Set(row, COL_NAME, name);
    Set(row, COL_TYPE, EMAP_ITEM_POS);
    Set(row, COL_CRV_ID, crvId);
    Set(row, COL_CAM_CRV_ID, crvId);
    Set(row, COL_ITEM_ID, id);
    Set(row, COL_ID_ON_REC_SERVER, crvId != 0 ? JsonIn(device, "id_on_rec_server", id) : id);
    Set(row, COL_PAIRED_CAM_ID, JsonIn(device, "pairedcam_id", 0));
    Set(row, COL_STATUS, TransUtils::PosStatus2DeviceStatus(status));
    Set(row, COL_POS_STATUS, status);
    Set(row, COL_TOOLTIPS,
        QStringList{StrTable::LoadStr(StrTable::transactions_transactions_device) + suffix, name + suffix});
    SetItemSortData(row, TYPE_ORDER_POS, id, name);
    return row;
}
