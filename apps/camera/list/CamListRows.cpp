/*
 * Turns camera records in JSON into the items of the camera list, and decides which records belong
 * to a group, a category entry or a filter. A record is read through a member index into a
 * CamListItem::Values, which is then handed to the item in one go; FillItems does this for a whole
 * list and can sort the result before a model sees it. The membership tests read the source list
 * and the layout data from GlobalStore at each call, so their answers follow what is loaded there
 * at the time. Missing members fall back to the default given at each read.
 */
#include "apps/camera/list/CamListRows.h"

#include <QCoreApplication>
#include <QSet>
#include <QStandardItem>
#include <QThreadPool>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include <json/json.h>

#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListItem.h"
#include "apps/camera/list/CamListRules.h"
#include "core/JsonMemberIndex.h"
#include "core/PaddedNumber.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "player/camera/CameraUtils.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"

namespace CamListRowsFile {

// Two overloads with the same result for a missing member, an empty text: this one for a plain
// JSON object, the other for an indexed record, where many members are read from the same object.
QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

QString Text(const JsonMemberIndex &object, const char *key)
{
    return JsonTextIn(object, key);
}

// A stream of "stm_info" (an empty object when missing or of another type), not copied.
const Json::Value &Stream(const JsonMemberIndex &camera, unsigned int index)
{
    // The function returns a reference, so the fallback has to outlive the call. The other result
    // points into the camera's record and is valid only as long as that record.
    static const Json::Value none(Json::objectValue);
    const Json::Value *streams = camera.Find("stm_info");
    // The order of the tests matters: the size is asked of an array only, and an element is looked
    // at only when its index is in range.
    if (!streams || !streams->isArray() || index >= streams->size() || !(*streams)[index].isObject())
        return none;
    return (*streams)[index];
}

// The creation-order key "<owner, 5 digits>-<deleted>-<id, 8 digits>", made in one allocation.
QString OrderKey(int ownerKey, QChar deleted, int id)
{
    // Room for two numbers of the greatest length plus three characters: two dashes and the
    // deleted mark. Owner 3, mark 0 and id 42 give "00003-0-00000042". The padding makes the text
    // order of the keys agree with the number order.
    QChar key[2 * kPaddedNumberMaxLength + 3];
    int at = WritePaddedNumber(key, ownerKey, 5);
    key[at++] = QLatin1Char('-');
    key[at++] = deleted;
    key[at++] = QLatin1Char('-');
    at += WritePaddedNumber(key + at, id, 8);
    return QString(key, at);
}

// The texts of the rotation role that come from the string table, read once per fill.
struct RotationTexts
{
    // Reading these at construction means that one object serves a whole fill without asking the
    // string table for each row.
    QString sizeGb = StrTable::LoadStr(StrTable::vtry_common_size_gb);
    QString days = StrTable::LoadStr(StrTable::camera_days);

    // "<space limit> (GB) / <days limit> (days)", "--" for a limit that is off. The rows of one
    // load mostly share their limits: the last text made is kept and shared with the next row of
    // the same limits.
    QString Text(bool bySpace, int space, bool byDate, int date) const
    {
        // A limit that is off counts as 0, so rows differing only in an unused number share one
        // text. The two flags are part of the key, which keeps a limit of 0 apart from a limit
        // that is off.
        const int key[] = {bySpace, bySpace ? space : 0, byDate, byDate ? date : 0};
        if (m_made && std::equal(std::begin(key), std::end(key), std::begin(m_key)))
            return m_text;
        const QString spaceText = bySpace ? QString::number(space) : QStringLiteral("--");
        const QString dateText = byDate ? QString::number(date) : QStringLiteral("--");
        QString text;
        // The fixed characters come to 9: two for each of the two opening brackets with their
        // space, four for the middle part and one for the last bracket. The 10 covers them, so the
        // text is not reallocated as it grows.
        text.reserve(spaceText.size() + sizeGb.size() + dateText.size() + days.size() + 10);
        text += spaceText;
        text += QLatin1String(" (");
        text += sizeGb;
        text += QLatin1String(") / ");
        text += dateText;
        text += QLatin1String(" (");
        text += days;
        text += QLatin1Char(')');
        std::copy(std::begin(key), std::end(key), std::begin(m_key));
        m_text = text;
        m_made = true;
        return text;
    }

private:
    // Mutable, because a const Text call still updates the kept text. One object must therefore
    // not be used by two threads at once; each fill makes its own.
    mutable bool m_made = false;
    mutable int m_key[4] = {0, 0, 0, 0};
    mutable QString m_text;
};

// A group's cameras by the source list (an unknown group has none).
bool IsInGroup(int camId, int groupId)
{
    // Real ids start at 1. A missing id is read as 0 by the callers and ends here.
    if (camId < 1 || groupId < 1)
        return false;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources || !sources->GetGroupSrcMap().contains(groupId))
        return false;
    for (const BorvDevInfo &device : sources->GetGroupSrcMap().value(groupId).cameras) {
        if (device.id == camId)
            return true;
    }
    return false;
}

// Tells whether a camera has a channel on a live view layout. Owner and id are compared together,
// since the id is the one on its host and may occur on another host too.
bool IsOnLayout(int camId, int ownerCrvId, int layoutId)
{
    if (camId < 1 || layoutId < 1)
        return false;
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    if (!layouts)
        return false;
    const Json::Value data = layouts->GetLiveviewLayoutData();
    if (!data.isArray())
        return false;
    for (const Json::Value &layout : data) {
        // Entries that are no objects, or that have another id, are passed over; the first layout
        // with the wanted id decides the answer.
        if (!layout.isObject() || JsonIn(layout, "id", -1) != layoutId)
            continue;
        const Json::Value &channels = layout["Channels"];
        if (!channels.isArray())
            return false;
        for (const Json::Value &channel : channels) {
            if (JsonIn(channel, "itemType", -1) == 0 && JsonIn(channel, "crvId", -1) == ownerCrvId &&
                JsonIn(channel, "idOnHost", -1) == camId)
                return true;
        }
        // The layout was found but has no such channel, so the remaining layouts are not searched.
        return false;
    }
    return false;
}

void Fill(QStandardItem *item, const Json::Value &record, int sortType, int sortOrder,
          const RotationTexts &texts)
{
    // Some forty members of each record are read, for lists of thousands of records.
    const JsonMemberIndex camera(record);
    CamListItem::Values row;
    row.id = JsonIn(camera, "id", 0);
    row.owner = JsonIn(camera, "ownerCrvId", 0);
    row.status = JsonIn(camera, "camStatus", 0);
    row.vendor = Text(camera, "vendor");
    // The vendor has to be read first: for the cameras this test picks out, the host is left empty
    // whatever the record says.
    row.host = IsNetatmoCamera(row.vendor) ? QString() : Text(camera, "host");
    row.port = JsonIn(camera, "port", 80);
    row.name = Text(camera, "name");

    // A refill keeps the snapshot path while the camera's address stays the same.
    const QString oldSnapshot = item->data(CAM_ROLE_SNAPSHOT_PATH).toString();
    // Compared with the item's old values, so this must come before CamListItem::Fill replaces
    // them. A new item has no snapshot path and takes the record's. If the port changes from 80 to
    // 8080, the old path is dropped in the same way.
    const bool keepSnapshot = !oldSnapshot.isEmpty() && item->data(CAM_ROLE_HOST).isValid() &&
                              item->data(CAM_ROLE_HOST).toString() == row.host &&
                              item->data(CAM_ROLE_PORT).toInt() == row.port;

    // For owner 0 the camera's own id is used; for another owner the id on the recording server
    // comes from the record, or 0 without one.
    row.idOnRec = row.owner != 0 ? JsonIn(camera, "camIdOnRecServer", 0) : row.id;
    row.volumeSpace = float(JsonIn(camera, "volume_space", 0.0));
    row.recStatus = JsonIn(camera, "recStatus", 0);
    row.enabled = JsonIn(camera, "enabled", false);
    row.statusFlags = JsonIn(camera, "status_flags", 0);
    row.model = Text(camera, "model");
    row.videoCodec = VdoType2Str(JsonIn(camera, "type", 0));
    row.audioCodec = AdoType2Str(JsonIn(camera, "audioType", 0));
    // A limit's number is read only while the limit is on; otherwise it is 0 and shows as "--".
    const bool bySpace = JsonIn(camera, "is_rotated_by_space", false);
    const int space = bySpace ? JsonIn(camera, "rotation_by_space", 0) : 0;
    const bool byDate = JsonIn(camera, "is_rotated_by_date", false);
    const int date = byDate ? JsonIn(camera, "rotation_by_date", 0) : 0;
    row.rotation = texts.Text(bySpace, space, byDate, date);
    row.recShare = Text(camera, "camRecShare");
    row.recVolume = Text(camera, "camRecVolume");
    // Three streams are always filled in. One that is missing from the record comes back from
    // Stream as an empty object and gets a frame rate of 0.
    for (unsigned int stream = 0; stream < 3; ++stream) {
        const Json::Value &info = Stream(camera, stream);
        row.resolution[stream] = JsonTextOf(VTRYJson::FindMember(info, "resolution"));
        row.fps[stream] = JsonIn(info, "fps", 0);
    }
    row.audioOut = JsonIn(camera, "audioOut", false);
    row.presetNum = JsonIn(camera, "presetNum", 0);
    row.ptzCap = JsonIn(camera, "ptzCap", 0);
    row.snapshotPath = keepSnapshot ? oldSnapshot : Text(camera, "snapshot_path");
    row.recDisabled = JsonIn(camera, "blDisableRec", false);
    // When sorting by creation order descending, owner and deleted mark are turned round in the
    // key, so that the descending sort turns them back. Owner 3 becomes 99996 and owner 4 becomes
    // 99995, so owner 3 still comes first; a camera with status 2 gets mark 0 and the others 1, so
    // it still comes last within its owner. Only the ids run backwards. Owners have to stay within
    // 0 to 99999 for this.
    const bool descending = sortType == CAM_ROLE_ORDER_KEY && sortOrder == Qt::DescendingOrder;
    const int ownerKey = descending ? 99999 - row.owner : row.owner;
    const QChar deleted = (row.status == 2) != descending ? QLatin1Char('1') : QLatin1Char('0');
    row.orderKey = OrderKey(ownerKey, deleted, row.id);
    row.updateTime = JsonIn(camera, "update_time", 0);
    row.storageStatus = JsonIn(camera, "camRecStorageStatus", 0);
    row.mountType = JsonIn(camera, "camRecShareMountType", 0);
    row.multicast = JsonIn(camera, "enableMulticast", false);
    row.ptzIcon = JsonIn(camera, "blPtzShowIcon", false);
    row.privilege = JsonIn(camera, "privilege", 0);
    row.diNum = JsonIn(camera, "DINum", 0);
    row.doNum = JsonIn(camera, "DONum", 0);
    row.thirdStream = JsonIn(camera, "blThirdStream", false);
    row.fisheyeType = JsonIn(camera, "stmFisheyeType", 0);
    row.deviceType = JsonIn(camera, "deviceType", 1);
    // Last, because row is moved from and must not be read afterwards.
    CamListItem::Fill(item, std::move(row));
}

}  // namespace CamListRowsFile

void CamListRows::FillItem(QStandardItem *item, const Json::Value &camera, int sortType, int sortOrder)
{
    // Reads the string table anew for this one item; for many records FillItems shares one set of
    // texts.
    CamListRowsFile::Fill(item, camera, sortType, sortOrder, CamListRowsFile::RotationTexts());
}

// Two pairs of sort arguments with different tasks: sortType and sortOrder shape the
// creation-order key of each item, while sortRole and sortOrderAfter sort the returned list, which
// is left in record order if either is negative. The items are made here without a parent or
// model, so the caller has to take them over.
QList<QStandardItem *> CamListRows::FillItems(const RecordPtrList &records, int sortType, int sortOrder,
                                              int sortRole, int sortOrderAfter)
{
    QList<QStandardItem *> items;
    items.reserve(records.size());
    const CamListRowsFile::RotationTexts texts;
    for (const QSharedPointer<Record> &record : records) {
        // Null records are skipped, so the result may be shorter than records and positions in the
        // two need not match.
        if (!record)
            continue;
        auto *item = new CamListItem;
        CamListRowsFile::Fill(item, record->data, sortType, sortOrder, texts);
        items.append(item);
    }
    if (sortRole >= 0 && sortOrderAfter >= 0) {
        // As QStandardItemModel::sort orders the rows: a stable sort of the role's values. The
        // roles sorted by hold texts, which the model compares case-sensitively; a row without the
        // role goes after every row with it. Each key is read once.
        struct Keyed
        {
            // Kept next to the text, since a missing value and an empty text both give an empty
            // key but sort differently.
            bool valid;
            QString key;
            QStandardItem *item;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(static_cast<size_t>(items.size()));
        for (QStandardItem *item : items) {
            const QVariant key = item->data(sortRole);
            keyed.push_back(Keyed{key.isValid(), key.toString(), item});
        }
        // Two rows without a value are equal to each other, so neither goes before the other and
        // the stable sort keeps their order.
        const auto less = [](const Keyed &a, const Keyed &b) {
            return a.valid && (!b.valid || a.key < b.key);
        };
        // Descending swaps the arguments instead of reversing the sorted list, so equal rows keep
        // their record order here too. The swap also puts rows without a value in front of the
        // others.
        if (sortOrderAfter == Qt::AscendingOrder)
            std::stable_sort(keyed.begin(), keyed.end(), less);
        else
            std::stable_sort(keyed.begin(), keyed.end(),
                             [&](const Keyed &l, const Keyed &r) { return less(r, l); });
        // The sort worked on copies of the pointers; writing them back keeps the same items in a
        // new order, with none made or lost.
        for (int i = 0; i < items.size(); ++i)
            items[i] = keyed[static_cast<size_t>(i)].item;
    }
    return items;
}

// Maps camera ids to items for quick lookup. The pointers are borrowed and must not be null. Of
// two items with the same id the later one wins, and an item without an id is filed under 0.
QHash<int, QStandardItem *> CamListRows::IndexOf(const QList<QStandardItem *> &items)
{
    QHash<int, QStandardItem *> index;
    index.reserve(items.size());
    for (QStandardItem *item : items)
        index.insert(item->data(CAM_ROLE_ID).toInt(), item);
    return index;
}

QThreadPool *CamListRows::RowBuilder()
{
    // Apart from the global pool, whose threads player starts may hold for seconds.
    static QThreadPool *pool = [] {
        // The application object is the parent and deletes the pool, so it has to exist before the
        // first call. The pool is made once, on that call.
        auto *p = new QThreadPool(QCoreApplication::instance());
        // With a single thread the jobs run one after another, so two row builds started here
        // never overlap.
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

RecordPtrList CamListRows::RecordsOfGroup(const RecordPtrList &records, const Json::Value &filterParams)
{
    // Without a checked group, or with group 0, all records are returned as they came, null ones
    // included.
    const int groupId = JsonIn(filterParams, "groupId", 0);
    if (!JsonIn(filterParams, "blGroupChecked", false) || groupId == 0)
        return records;
    // Collected once, so that each record costs one lookup instead of a walk through the group's
    // cameras. A negative or unknown group leaves the set empty, and no record is kept.
    QSet<int> members;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (groupId > 0 && sources && sources->GetGroupSrcMap().contains(groupId)) {
        for (const BorvDevInfo &device : sources->GetGroupSrcMap().value(groupId).cameras)
            members.insert(device.id);
    }
    RecordPtrList kept;
    for (const QSharedPointer<Record> &record : records) {
        // A null record counts as id 0 and is dropped by the test below.
        const int id = record ? JsonIn(record->data, "id", 0) : 0;
        if (id >= 1 && members.contains(id))
            kept.append(record);
    }
    return kept;
}

// Checks the entry first, then each filter that is switched on; the first mismatch returns false,
// so a camera has to pass them all. A null filterParams means the entry alone decides.
bool CamListRows::IsCameraInEntry(const Json::Value &camera, const Json::Value &entry,
                                  const QString &category, const Json::Value *filterParams)
{
    const int owner = JsonIn(camera, "ownerCrvId", -1);
    const int id = JsonIn(camera, "id", 0);
    const int status = JsonIn(camera, "camStatus", 1);
    const int deviceType = JsonIn(camera, "deviceType", 1);
    const QString vendor = CamListRowsFile::Text(camera, "vendor");
    const QString key = CamListRules::EntryKey(entry);
    // The key "-1" stands for no limit by entry. Other keys are compared as numbers, except a
    // brand's, which is compared as text because toInt gives 0 for a name. A category not listed
    // here limits nothing.
    if (key != QLatin1String("-1")) {
        const int value = key.toInt();
        // A status entry is a class of statuses, as the status filter asks for it.
        if (category == QLatin1String("cam_status") && !CamListRules::StatusMatches(value, status))
            return false;
        if (category == QLatin1String("cam_group") && !CamListRowsFile::IsInGroup(id, value))
            return false;
        if (category == QLatin1String("cam_device") && value != deviceType)
            return false;
        if (category == QLatin1String("cam_brand") && key != vendor)
            return false;
        if (category == QLatin1String("server") && value != owner)
            return false;
    }
    if (!filterParams)
        return true;
    const Json::Value &filter = *filterParams;
    // A negative status in the filter switches this test off even when its flag is set.
    const int filterStatus = JsonIn(filter, "camStatus", 1);
    if (JsonIn(filter, "blStatusChecked", false) && filterStatus >= 0 &&
        !CamListRules::StatusMatches(filterStatus, status))
        return false;
    if (JsonIn(filter, "blKeywordChecked", false)) {
        const QString keyword = CamListRowsFile::Text(filter, "keyword");
        // One of the four texts containing the keyword is enough, in upper or lower case; after a
        // hit the remaining ones are no longer read. An empty keyword is contained in every text
        // and lets all cameras through.
        bool found = false;
        for (const char *member : {"name", "vendor", "model", "host"})
            found = found || CamListRowsFile::Text(camera, member).contains(keyword, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    if (JsonIn(filter, "blVendorChecked", false)) {
        // An empty vendor or model leaves that part open, so a filter may name a vendor alone.
        // Unlike the keyword, both are compared whole and with their case.
        const QString filterVendor = CamListRowsFile::Text(filter, "vendor");
        const QString filterModel = CamListRowsFile::Text(filter, "model");
        if (!filterVendor.isEmpty() && filterVendor != vendor)
            return false;
        if (!filterModel.isEmpty() && filterModel != CamListRowsFile::Text(camera, "model"))
            return false;
    }
    // A camera whose own type is negative passes whatever the filter asks for; one without the
    // member counts as 0.
    const int analytics = JsonIn(camera, "analyticsType", 0);
    if (JsonIn(filter, "blAnalyticsTypeChecked", false) && analytics >= 0 &&
        analytics != JsonIn(filter, "analyticsType", 0))
        return false;
    if (JsonIn(filter, "blRecStorageStatusChecked", false) &&
        JsonIn(camera, "rec_storage_status", 0) != JsonIn(filter, "rec_storage_status", 0))
        return false;
    if (JsonIn(filter, "blDeviceTypeChecked", false)) {
        // With the camera type checked, the type has to match exactly. Otherwise only type 2 is
        // told apart from the rest: a filter of 1 accepts a camera of type 3 but not one of type
        // 2.
        if (JsonIn(filter, "blCameraTypeChecked", false)) {
            if (deviceType != JsonIn(filter, "cameraType", 0))
                return false;
        } else if ((deviceType == 2) != (JsonIn(filter, "deviceType", 0) == 2)) {
            return false;
        }
    }
    // IsInGroup refuses ids below 1, so a checked filter without a group id lets no camera through
    // here.
    if (JsonIn(filter, "blGroupChecked", false) &&
        !CamListRowsFile::IsInGroup(id, JsonIn(filter, "groupId", 0)))
        return false;
    if (JsonIn(filter, "blLayoutChecked", false) &&
        !CamListRowsFile::IsOnLayout(id, owner, JsonIn(filter, "layout", 0)))
        return false;
    if (JsonIn(filter, "blServerChecked", false)) {
        // On a CMS host the filter names an owner, with -1 for any of them. Elsewhere the filter's
        // owner is not read, and only cameras with owner 0 pass.
        if (CmsUtil::IsCmsHost()) {
            const int filterOwner = JsonIn(filter, "ownerCrvId", -1);
            if (filterOwner != -1 && filterOwner != owner)
                return false;
        } else if (owner != 0) {
            return false;
        }
    }
    return true;
}
