/*
 * Holds the client's lists of cameras, IO modules, POS devices, IP speakers, camera groups and
 * mounted recordings. A device is stored twice, in the set of all servers and in the set of the
 * server that owns it, where server 0 is the local host, so a change has to reach both copies.
 * Load methods send web requests whose replies replace the lists, while pushed messages merge into
 * them through the same update methods. Lookups go through an index of list positions built on
 * demand, which is why list changes end in Changed(). Each kind has a ready flag, and a compounder
 * calls SlotSrcListReady when a group of requests is done; that slot waits for the server list,
 * syncs the sets with it and then tells the rest of the program.
 */
#include "store/BorvSrcList.h"

#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvEmapInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiInfo.h"

namespace BorvSrcListFile {
// The first three numbers are asked of the apps' status before a list is requested. With the app
// off no request goes out and the list counts as ready. kMountOper is asked of PrivUtils in the
// same way before a mount list load.
const int kIoModuleApp = 17;
const int kTransactionsApp = 44;
const int kIpSpeakerApp = 55;
const int kMountOper = 16;
// A camera list whose parts keep disagreeing is loaded again this often, then in one request.
const int kMaxCamLoadRestarts = 3;

// The owner guard of one part of a split camera load: its index and the load it belongs to.
class CamPartOwner : public IdHolder
{
public:
    // The load number is taken from d->camLoad when the part is sent. BatchCamListLoadBack
    // compares it with the number current at the reply, so an answer of an earlier load is told
    // apart even when its index is in use again.
    CamPartOwner(int index, int load) : IdHolder(index), load(load) {}
    const int load;
};

// The cameras of a list reply as read, in the reply's order ("cameras" of another kind: none
// and not listed). Each record is read with its copy for the list of all servers, so that the
// GUI thread moves both into the store instead of copying them there; the one delivery that
// reads it takes them (hence mutable), and what it leaves is cheap to free.
class CamListRead : public WebApiPrepared
{
public:
    struct Camera
    {
        // Moved into the set of the owning server on a full load; copy goes into the set of all
        // servers.
        BorvDevInfo dev{QString()};
        BorvDevInfo copy{QString()};
        // Starts as true, the value ReadCamList also takes for a record without the flag.
        bool unrecognized = true;
    };
    // Tells a reply with an empty camera array, which is a valid list of none, from one that has
    // no array at all.
    bool listed = false;
    mutable std::vector<Camera> cameras;
};

// Appends record, moved (the list's own append copies).
void AppendMoved(QList<BorvDevInfo> &list, BorvDevInfo &&record)
{
    list.append(BorvDevInfo());
    list.last() = std::move(record);
}

// A static inside the function exists from its first use on, and the reference lets SetCamReadHook
// replace it. ReadCamList reads it without a lock, also on the reply thread, so set it while no
// camera list is being read.
std::function<void()> &CamReadHook()
{
    static std::function<void()> hook;
    return hook;
}

// Turns the "cameras" array into records without touching the store, which is what lets Prepare
// call it off the GUI thread. UpdateCamList calls it itself for data that was not prepared, such
// as a push. The result is never null.
std::shared_ptr<CamListRead> ReadCamList(const Json::Value &data)
{
    if (CamReadHook()) {
        CamReadHook()();
    }
    auto read = std::make_shared<CamListRead>();
    const Json::Value &cameras = VTRYJson::MemberOrNull(data, "cameras");
    read->listed = cameras.isArray();
    if (!read->listed) {
        return read;
    }
    read->cameras.reserve(cameras.size());
    for (const Json::Value &element : cameras) {
        CamListRead::Camera camera;
        // A record that lacks the flag counts as unrecognized. UpdateCamList then skips it on a
        // full load and takes the camera out of the lists on a partial one.
        camera.unrecognized = JsonIn(element, "isStatusUnrecognized", true);
        camera.dev.ParseCamJson(element);
        // Copied after the parsing, so both records hold the same values.
        camera.copy = camera.dev;
        read->cameras.push_back(std::move(camera));
    }
    return read;
}

// The camera list's reply handler: the cameras are read on the reply thread, where the
// records' tree is let go too; the member is handed the reply's other members (its "idsHash")
// and finds the cameras read through the reply being delivered (CamListReadOf).
class CamListCallback : public BorvWebApiCallbackAdapter<BorvSrcList>
{
public:
    using BorvWebApiCallbackAdapter<BorvSrcList>::BorvWebApiCallbackAdapter;

    // Reads the cameras and attaches them to the reply, then swaps the reply's JSON for an object
    // without them. UpdateCamList later picks the records up through CamListReadOf.
    void Prepare(WebApiInfo &info) override
    {
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        // A reply without a JSON object stays as it is. With nothing attached, UpdateCamList reads
        // the data itself and finds no camera array.
        if (!data || !data->isObject()) {
            return;
        }
        std::shared_ptr<CamListRead> read = ReadCamList(*data);
        auto rest = QSharedPointer<Json::Value>::create(Json::objectValue);
        for (auto it = data->begin(); it != data->end(); ++it) {
            // Leaving "cameras" out does more than save the copy: CamListReadOf takes its absence
            // as the sign that the records were read here.
            if (it.name() != "cameras") {
                (*rest)[it.name()] = *it;
            }
        }
        info.SetPrepared(std::move(read));
        info.SetReplyJson(rest);
    }
};

// The cameras read on the reply thread for the reply being delivered now, else null (a reply
// handed in by another, a push, a caller's own data).
std::shared_ptr<const CamListRead> CamListReadOf(const Json::Value &data)
{
    const WebApiInfo *delivering = BorvWebApiCallback::Delivering();
    // Data that still carries "cameras" was not split by Prepare, so its own records count, even
    // if it is handed in while some reply is being delivered.
    if (!delivering || HasJsonMember(data, "cameras")) {
        return nullptr;
    }
    // The cast gives null when the delivered reply carries nothing prepared or something of
    // another type, and the caller then reads the data itself.
    return std::dynamic_pointer_cast<const CamListRead>(delivering->GetPrepared());
}

// Let go on a pool thread: ten thousand camera records take tens of milliseconds to free, and
// freeing what another thread made has the allocator tidy that thread's freed blocks at once
// (the reply's tree freed on the reply thread, some millions of them). Nothing else holds
// what is handed here (data shared with copies handed out count atomically).
template <class T>
void FreeLater(T &&held)
{
    // The object is moved into a shared holder because a std::function has to be copyable; copies
    // of the task then share the one object instead of duplicating its content. The caller's
    // object is left moved-from and should not be read afterwards.
    auto owned = std::make_shared<typename std::decay<T>::type>(std::move(held));
    QThreadPool::globalInstance()->start([owned]() mutable { owned.reset(); });
}

// Walks the list and gives -1 when the id is absent. The methods that remove or alter records use
// it rather than the index, since a removal shifts the positions behind it and would make the
// index stale within the same loop.
template <class T>
int FirstIndexOf(const QList<T> &list, int id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id) {
            return i;
        }
    }
    return -1;
}

// The merge of one partial update. Upserts follow the list's order rule: a record with the same
// id is replaced, else the record goes before the first record of the same server with a
// larger id, else at the end. The (id, server) keys of each list it touches are mirrored in a
// contiguous array for the walk, which then does not reach into every record.
class DevMerge
{
public:
    // For example, with the (id, server) keys (5,1), (9,1), (3,2), a record (7,1) passes 5 and
    // goes in before 9, at position 1, while (4,2) finds no larger id of server 2 and goes to the
    // end. The walk stops at the first larger id of the server, so it counts on the ids of one
    // server ascending in the list.
    void Upsert(QList<BorvDevInfo> &list, const BorvDevInfo &record)
    {
        std::vector<Key> &keys = KeysOf(list);
        const Key key{record.id, record.crvId};
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].id == record.id) {
                list[static_cast<int>(i)] = record;
                // The key is written again too, because the record may have come with another
                // server than the one it replaces.
                keys[i] = key;
                return;
            }
            if (keys[i].crvId == record.crvId && keys[i].id > record.id) {
                list.insert(static_cast<int>(i), record);
                // The key goes in at the same position as the record. List and keys have to stay
                // parallel, as a position found in one is used in the other.
                keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(i), key);
                return;
            }
        }
        list.append(record);
        keys.push_back(key);
    }

    // Removes the first record with the id.
    bool Remove(QList<BorvDevInfo> &list, int id)
    {
        // Gives false and changes nothing when the id is absent, so callers can remove from a list
        // without asking first whether the camera is in it.
        std::vector<Key> &keys = KeysOf(list);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].id == id) {
                list.removeAt(static_cast<int>(i));
                keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

private:
    struct Key
    {
        // The two fields that the order rule compares.
        int id;
        int crvId;
    };
    // Builds the keys when a list is first touched and finds them by the list's address
    // afterwards. While a merge lives, its lists must stay where they are and change through
    // Upsert and Remove alone, or the keys no longer match. Do not keep the reference across a
    // call for another list, since a new entry may move the stored ones.
    std::vector<Key> &KeysOf(const QList<BorvDevInfo> &list)
    {
        auto it = m_keys.find(&list);
        if (it == m_keys.end()) {
            std::vector<Key> keys;
            // Room for 16 more keys, so a small update adds its records without growing the array.
            keys.reserve(static_cast<size_t>(list.size()) + 16);
            for (const BorvDevInfo &dev : list) {
                keys.push_back(Key{dev.id, dev.crvId});
            }
            it = m_keys.insert(&list, keys);
        }
        return it.value();
    }
    QHash<const QList<BorvDevInfo> *, std::vector<Key>> m_keys;
};

// Removes the first record with the id. False means that the list did not hold it.
bool RemoveDev(QList<BorvDevInfo> &list, int id)
{
    const int pos = FirstIndexOf(list, id);
    if (pos < 0) {
        return false;
    }
    list.removeAt(pos);
    return true;
}

// What counts as the same record is decided by the equality operator of T. The record always ends
// up last, even when it replaces one from the middle, so lists that are kept by id have to be
// sorted afterwards.
template <class T>
void RemoveEqualAndAppend(QList<T> &list, const T &record)
{
    list.removeAll(record);
    list.append(record);
}

// Stable, so records with equal ids, which different servers may have, keep their order among
// themselves.
template <class T>
void SortById(QList<T> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const T &a, const T &b) { return a.id < b.id; });
}

// Packs two ints into one hash key. For example (2, 7) gives 2 * 4294967296 + 7 = 8589934599. The
// low part passes through quint32 because a negative value would otherwise be sign-extended and
// overwrite the high half.
qint64 PairKey(int high, int low)
{
    return (static_cast<qint64>(high) << 32) | static_cast<quint32>(low);
}

// The control character keeps the two parts apart: without it host "cam1" with port "80" and host
// "cam18" with port "0" would both give "cam180".
QString HostPortKey(const QString &host, const QString &port)
{
    return host + QChar(0x1f) + port;
}

// A value missing from the session reads as 0. For the batch settings in DoCameraLoad a worker
// count of 0 means one single request.
int SessionInt(const char *key)
{
    return GlobalStore::GetSession()->GetIntData(QString::fromLatin1(key), 0);
}

// Messages that are written to the log pass through here first.
std::string Redacted(const Json::Value &value)
{
    return VTRYJson::WriteRedacted(value);
}
}  // namespace BorvSrcListFile

using namespace BorvSrcListFile;

// The e-map cache, the state of a split camera load and the lookup index. The index maps a
// key to the first position in a list that carries it, so a lookup gives what a walk in list
// order would; it is dropped on every change and rebuilt per set on the next lookup.
class BorvSrcList::Private
{
public:
    // Maps an id to a position for one list, once by the id on the host and once by the id on the
    // recording server.
    struct ListIndex
    {
        QHash<int, int> byId;
        QHash<int, int> byRec;
        template <class T>
        void Build(const QList<T> &list)
        {
            // Both hashes hold at most one entry per record, so this size is enough and filling
            // them causes no rehash.
            byId.reserve(list.size());
            byRec.reserve(list.size());
            // QHash::insert replaces: filled from the end, the first position of a key stays.
            for (int i = list.size() - 1; i >= 0; --i) {
                byId.insert(list.at(i).id, i);
                byRec.insert(list.at(i).idOnRec, i);
            }
        }
        // -1 stands for not found, and callers test for pos >= 0.
        int Id(int id) const { return byId.value(id, -1); }
        int Rec(int id) const { return byRec.value(id, -1); }
    };
    // The indexed lists of one set. They are built together when the set is first looked up.
    struct SetIndex
    {
        ListIndex cams;
        ListIndex deleted;
        ListIndex io;
        ListIndex pos;
    };

    // The flags fall together with their tables, because the build methods only add entries: a
    // table rebuilt over old ones would mix positions of two states of a list. The e-map cache and
    // the state of the camera load are no part of the index and stay.
    void Clear()
    {
        sets.clear();
        speakersValid = false;
        speakerById.clear();
        speakerByOwnerRec.clear();
        portsValid = false;
        camPorts.clear();
        ioPorts.clear();
        existValid = false;
        camByHostPort.clear();
    }

    // The key is -1 for all servers, 0 for the local host, else the server's id, and must belong
    // to the set passed with it. The positions hold until the set's lists change, and the
    // reference until the next Clear or the next set added.
    const SetIndex &IndexOf(int key, const BorvSrcInfo &set)
    {
        auto it = sets.find(key);
        if (it == sets.end()) {
            it = sets.insert(key, SetIndex());
            it->cams.Build(set.cameras);
            it->deleted.Build(set.deletedCameras);
            it->io.Build(set.ioModules);
            it->pos.Build(set.posDevices);
        }
        return it.value();
    }

    // Filled from the end, as in ListIndex::Build, so that the first of several speakers with one
    // key wins. The second table pairs the id with the owner, since ids on recording servers
    // repeat from server to server.
    void BuildSpeakers(const QList<BorvIpSpeakerInfo> &list)
    {
        if (speakersValid) {
            return;
        }
        for (int i = list.size() - 1; i >= 0; --i) {
            speakerById.insert(list.at(i).id, i);
            speakerByOwnerRec.insert(PairKey(list.at(i).ownerCrvId, list.at(i).idOnRec), i);
        }
        speakersValid = true;
    }

    // A device of a recording server is filed under its id there, a local one under its own id. A
    // camera with id 120 that is number 5 on server 3 gets the key (3, 5), and local camera 7 gets
    // (0, 7). Devices that share a key are listed in list order.
    static void BuildPorts(const QList<BorvDevInfo> &list, QHash<qint64, QList<int>> &out)
    {
        for (int i = 0; i < list.size(); ++i) {
            const BorvDevInfo &dev = list.at(i);
            out[PairKey(dev.crvId, dev.crvId != 0 ? dev.idOnRec : dev.id)].append(i);
        }
    }

    // Covers cameras and IO modules in separate tables, as the same number can occur in both.
    void BuildPorts(const BorvSrcInfo &all)
    {
        if (portsValid) {
            return;
        }
        BuildPorts(all.cameras, camPorts);
        BuildPorts(all.ioModules, ioPorts);
        portsValid = true;
    }

    // Keeps all positions for a host and port, since several cameras may answer at the same place
    // and differ in vendor or model.
    void BuildExist(const QList<BorvDevInfo> &cameras)
    {
        if (existValid) {
            return;
        }
        for (int i = 0; i < cameras.size(); ++i) {
            camByHostPort[HostPortKey(cameras.at(i).host, QString::number(cameras.at(i).port))].append(i);
        }
        existValid = true;
    }

    BorvEmapInfo emap;
    // Split camera load.
    int camLoad = 0;   // number of the current load; replies of older loads are dropped
    int camParts = 0;  // parts of the current load
    // Whether a part of the current load has been stored. Until then the old list stays in place,
    // and the first successful part replaces it.
    bool camFirstDone = false;
    // Counts the loads started over because the parts disagreed. SendCamListWebapi and Reset set
    // it to 0; DoCameraLoad must not, or the limit would never be reached.
    int camRestarts = 0;
    QList<QPointer<BorvWebApiCompounder>> camGroups;  // groups waiting for the camera load

    // Index by set key; an entry appears with the first lookup in that set.
    QHash<int, SetIndex> sets;
    bool speakersValid = false;
    QHash<int, int> speakerById;
    QHash<qint64, int> speakerByOwnerRec;
    bool portsValid = false;
    QHash<qint64, QList<int>> camPorts;
    QHash<qint64, QList<int>> ioPorts;
    bool existValid = false;
    QHash<QString, QList<int>> camByHostPort;
};

BorvSrcList::BorvSrcList(QObject *parent) : QObject(parent), d(new Private)
{
    // Filled before Reset() runs, which aborts any request id above 0 and would otherwise read
    // values never set.
    std::fill(std::begin(m_ready), std::end(m_ready), false);
    std::fill(std::begin(m_reqIds), std::end(m_reqIds), 0);
    Reset();
    m_allServers.kind = BorvSrcInfo::KIND_SERVER;
    // FindSet maps negative ids to this set and 0 to the local host, and the ids given here agree
    // with that.
    m_allServers.id = -1;
    m_localHost.kind = BorvSrcInfo::KIND_HOST;
    m_localHost.id = 0;
    m_allGroups.kind = BorvSrcInfo::KIND_GROUP;
    m_allGroups.id = 0;
    m_allGroups.subId = 0;
    StorePushLink::Connect(this);
    connect(&d->emap, &BorvEmapInfo::SigEmapUpdated, this, &BorvSrcList::SigEmapUpdated);
    // Both signals end in FollowTransactionsApp. Whichever comes first does the work, and the
    // other then finds the wanted state already reached.
    connect(GlobalStore::GetAppsStatus(), &BorvAppsStatus::SigServiceStatusChanged, this,
            &BorvSrcList::SlotServiceStatusChanged);
    connect(GlobalStore::GetAppsStatus(), &BorvAppsStatus::SigLoadAppsStatusDone, this,
            &BorvSrcList::SlotAppsStatusLoaded);
}

BorvSrcList::~BorvSrcList() = default;

// Has to follow a change to the device lists and come before the next lookup, because the index
// stores positions: after a removal an old position would give another device or lie past the end.
void BorvSrcList::Changed()
{
    ++m_changeCount;
    d->Clear();
}

// ---- Sets --------------------------------------------------------------------------------

BorvSrcInfo &BorvSrcList::OwnSet(int crvId)
{
    // Finds the set of a server and creates it when missing, so that devices can be stored before
    // the server list has arrived; SlotSyncRecSrc adds the name later. A negative id would get a
    // set of its own here, which is why camera, IO module and speaker updates drop such records
    // first.
    if (crvId == 0) {
        return m_localHost;
    }
    auto it = m_recServers.find(crvId);
    if (it == m_recServers.end()) {
        BorvSrcInfo set;
        set.kind = BorvSrcInfo::KIND_SERVER;
        set.id = crvId;
        it = m_recServers.insert(crvId, set);
    }
    return it.value();
}

// Negative ids mean all servers. An unknown server gives null and is not created, unlike in
// OwnSet.
BorvSrcInfo *BorvSrcList::FindSet(int crvId)
{
    if (crvId < 0) {
        return &m_allServers;
    }
    if (crvId == 0) {
        return &m_localHost;
    }
    auto it = m_recServers.find(crvId);
    return it == m_recServers.end() ? nullptr : &it.value();
}

// Used where a record is removed or altered in both places. For a negative id it gives null, not
// the set of all servers, which the caller handles itself; an unknown server gets no empty set.
BorvSrcInfo *BorvSrcList::OwnSetIfPresent(int crvId)
{
    return crvId < 0 ? nullptr : FindSet(crvId);
}

const BorvSrcInfo *BorvSrcList::FindSetConst(int crvId) const
{
    // The cast lets the const lookups share FindSet, which adds no set and alters no record.
    return const_cast<BorvSrcList *>(this)->FindSet(crvId);
}

// Returns a copy. Unlike in FindSet, a negative id does not mean all servers here: it is looked up
// like any other and gives an empty set when absent.
BorvSrcInfo BorvSrcList::GetServSrcInfo(int crvId) const
{
    if (crvId == 0) {
        return m_localHost;
    }
    return m_recServers.value(crvId, BorvSrcInfo());
}

QString BorvSrcList::GetMountName(int mountId) const
{
    return m_mounts.value(mountId).name;
}

// Before the cameras are loaded, or after the list was cleared, the number given by the session
// stands in. DoCameraLoad divides this count among its parts.
int BorvSrcList::GetCamTotalCount() const
{
    const int count = m_allServers.cameras.size();
    return count != 0 ? count : SessionInt("totalCamCnt");
}

BorvSrcInfo BorvSrcList::GetLocalSrc(CAM_PRIV_TYPE mask) const
{
    // The filter works on a copy, so the stored lists keep the cameras that are left out. One
    // shared bit is enough to stay: privilege 2 passes mask 3 (2 & 3 = 2) but not mask 1 (2 & 1 =
    // 0).
    BorvSrcInfo set = m_localHost;
    auto keep = [mask](QList<BorvDevInfo> &list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [mask](const BorvDevInfo &dev) { return (dev.privilege & mask) == 0; }),
                   list.end());
    };
    keep(set.cameras);
    keep(set.deletedCameras);
    return set;
}

// Tests the privilege of the group itself; the cameras inside a group that passes are not
// filtered.
QMap<int, BorvSrcInfo> BorvSrcList::GetGroupSrcMap(CAM_PRIV_TYPE mask) const
{
    QMap<int, BorvSrcInfo> result;
    for (auto it = m_groups.constBegin(); it != m_groups.constEnd(); ++it) {
        if ((it.value().privilege & mask) != 0) {
            result.insert(it.key(), it.value());
        }
    }
    return result;
}

// ---- E-maps ------------------------------------------------------------------------------

BorvEmapInfo *BorvSrcList::GetEmapInfo() const
{
    // The cache belongs to this object, and the caller must not delete it.
    return &d->emap;
}

const QMap<int, QSharedPointer<Json::Value>> &BorvSrcList::GetEmapIdJsonMap() const
{
    return d->emap.GetMap();
}

void BorvSrcList::GetEmapTreeIdSet(int emapId, QSet<int> &ids) const
{
    d->emap.GetEmapTreeIdSet(emapId, ids);
}

bool BorvSrcList::IsEmapTreeHasItem(int emapId, const ItemIdentifier &item, bool includeRoot) const
{
    return d->emap.IsEmapTreeHasItem(emapId, item, includeRoot);
}

void BorvSrcList::GetEmapTreeItemSet(int emapId, QSet<ItemIdentifier> &items) const
{
    d->emap.GetEmapTreeItemSet(emapId, items);
}

void BorvSrcList::PreloadEmapBack(const Json::Value &data)
{
    d->emap.PreloadBack(data);
}

// ---- Lookups -----------------------------------------------------------------------------

const BorvDevInfo *BorvSrcList::FindCam(int crvId, int idOnHost, int idOnRec, int mountId) const
{
    // An id on the host above 0 decides alone; otherwise the server and the id on it are used.
    // Live cameras are searched before deleted ones. The pointer leads into the stored list, so
    // copy what is needed before anything changes the lists. A mount id above 0 limits the search
    // to that mount.
    if (mountId > 0) {
        // Mounted recordings are few and small: walked, with the same rules.
        auto mount = m_mounts.constFind(mountId);
        if (mount == m_mounts.constEnd()) {
            // Logged just when the ids themselves could name no camera. Good ids with an unknown
            // mount give null without a message.
            if (idOnHost <= 0 && (crvId < 0 || idOnRec <= 0)) {
                VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_INFO, "Query ALL_SERVERS must input valid CamIdOnHost");
            }
            return nullptr;
        }
        if (idOnHost > 0) {
            const int pos = FirstIndexOf(mount->cameras, idOnHost);
            if (pos >= 0) {
                return &mount->cameras.at(pos);
            }
            const int del = FirstIndexOf(mount->deletedCameras, idOnHost);
            return del >= 0 ? &mount->deletedCameras.at(del) : nullptr;
        }
        // An id on a recording server means nothing without its server, so this pair of arguments
        // cannot be answered.
        if (crvId < 0 || idOnRec <= 0) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_INFO, "Query ALL_SERVERS must input valid CamIdOnHost");
            return nullptr;
        }
        for (const QList<BorvDevInfo> *list : {&mount->cameras, &mount->deletedCameras}) {
            for (const BorvDevInfo &dev : *list) {
                if (dev.idOnRec == idOnRec) {
                    return &dev;
                }
            }
        }
        return nullptr;
    }
    // Folds the negative ids into -1, so that all servers have one index and not one for each
    // negative value.
    const int key = crvId < 0 ? -1 : crvId;
    const BorvSrcInfo *set = FindSetConst(key);
    if (idOnHost > 0) {
        if (!set) {
            return nullptr;
        }
        const Private::SetIndex &index = d->IndexOf(key, *set);
        int pos = index.cams.Id(idOnHost);
        if (pos >= 0) {
            return &set->cameras.at(pos);
        }
        pos = index.deleted.Id(idOnHost);
        return pos >= 0 ? &set->deletedCameras.at(pos) : nullptr;
    }
    // Reached without an id on the host. The arguments (-1, 0, 5, 0) stop here, as camera 5 may
    // exist on several servers, while (3, 0, 5, 0) goes on to the records of server 3.
    if (crvId < 0 || idOnRec <= 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_INFO, "Query ALL_SERVERS must input valid CamIdOnHost");
        return nullptr;
    }
    if (!set) {
        return nullptr;
    }
    const Private::SetIndex &index = d->IndexOf(key, *set);
    int pos = index.cams.Rec(idOnRec);
    if (pos >= 0) {
        return &set->cameras.at(pos);
    }
    pos = index.deleted.Rec(idOnRec);
    return pos >= 0 ? &set->deletedCameras.at(pos) : nullptr;
}

// The copy stays valid after later changes, unlike the pointer from FindCam. An unknown camera
// gives an empty record, not an error.
BorvDevInfo BorvSrcList::GetCamInfo(int crvId, int idOnHost, int idOnRec, int mountId) const
{
    const BorvDevInfo *dev = FindCam(crvId, idOnHost, idOnRec, mountId);
    return dev ? *dev : BorvDevInfo();
}

int BorvSrcList::GetCamMountType(int crvId, int idOnHost, int idOnRec, int mountId) const
{
    const BorvDevInfo *dev = FindCam(crvId, idOnHost, idOnRec, mountId);
    // An unknown camera gets the value of an empty record. That record is built once, so the call
    // costs no record copy on either way.
    static const BorvDevInfo none;
    return dev ? dev->camMountType : none.camMountType;
}

void BorvSrcList::GetCamFisheye(int crvId, int idOnHost, int idOnRec, int mountId, FisheyeParameter &fisheye,
                                int &mountType) const
{
    // Both output values are written on either way, so the caller need not set them first.
    if (const BorvDevInfo *dev = FindCam(crvId, idOnHost, idOnRec, mountId)) {
        fisheye = dev->fisheye;
        mountType = dev->camMountType;
        return;
    }
    static const BorvDevInfo none;
    fisheye = none.fisheye;
    mountType = none.camMountType;
}

const BorvDevInfo *BorvSrcList::FindIOModule(int crvId, int idOnHost, int idOnRec) const
{
    // Follows the id rules of FindCam, but arguments that name no module give null without a log
    // entry, and there is no list of deleted modules to fall back on.
    const int key = crvId < 0 ? -1 : crvId;
    const BorvSrcInfo *set = FindSetConst(key);
    if (!set) {
        return nullptr;
    }
    int pos = -1;
    if (idOnHost > 0) {
        pos = d->IndexOf(key, *set).io.Id(idOnHost);
    } else if (crvId >= 0 && idOnRec > 0) {
        pos = d->IndexOf(key, *set).io.Rec(idOnRec);
    }
    return pos >= 0 ? &set->ioModules.at(pos) : nullptr;
}

BorvDevInfo BorvSrcList::GetIOModuleInfo(int crvId, int idOnHost, int idOnRec) const
{
    const BorvDevInfo *dev = FindIOModule(crvId, idOnHost, idOnRec);
    return dev ? *dev : BorvDevInfo();
}

BorvPosInfo BorvSrcList::GetPosInfo(int crvId, int idOnHost, int idOnRec) const
{
    // Same choice of ids as for IO modules. The result is a copy, and an empty record when nothing
    // is found.
    const int key = crvId < 0 ? -1 : crvId;
    const BorvSrcInfo *set = FindSetConst(key);
    if (!set) {
        return BorvPosInfo();
    }
    int pos = -1;
    if (idOnHost > 0) {
        pos = d->IndexOf(key, *set).pos.Id(idOnHost);
    } else if (crvId >= 0 && idOnRec > 0) {
        pos = d->IndexOf(key, *set).pos.Rec(idOnRec);
    }
    return pos >= 0 ? set->posDevices.at(pos) : BorvPosInfo();
}

BorvIpSpeakerInfo BorvSrcList::GetIpSpeakerInfo(int crvId, int idOnHost, int idOnRec) const
{
    // Searches the list of all servers whatever the server asked for. An id on the host is found
    // without regard to crvId; an id on a server is found through the pair of owner and id.
    const QList<BorvIpSpeakerInfo> &list = m_allServers.speakers;
    d->BuildSpeakers(list);
    int pos = -1;
    if (idOnHost > 0) {
        pos = d->speakerById.value(idOnHost, -1);
    } else if (crvId >= 0 && idOnRec > 0) {
        pos = d->speakerByOwnerRec.value(PairKey(crvId, idOnRec), -1);
    }
    return pos >= 0 ? list.at(pos) : BorvIpSpeakerInfo();
}

BorvIpSpeakerGrpInfo BorvSrcList::GetIpSpeakerGrpInfo(int id) const
{
    // Speaker groups are kept in the local host's set alone, where UpdateIpSpeakerGrpList puts
    // them, so there is no server to choose.
    for (const BorvIpSpeakerGrpInfo &group : m_localHost.speakerGroups) {
        if (group.id == id) {
            return group;
        }
    }
    return BorvIpSpeakerGrpInfo();
}

QString BorvSrcList::GetCamName(int idOnHost) const
{
    // The -1 searches all servers, where the id on the host is enough. Names of deleted cameras
    // are found too.
    const BorvDevInfo *dev = FindCam(-1, idOnHost, 0, 0);
    return dev ? dev->name : QString();
}

bool BorvSrcList::IsCamLvAble(int crvId, int idOnHost, int idOnRec)
{
    // Asks the list held by GlobalStore, not the object it is called on, and tests the lowest
    // privilege bit.
    return (GlobalStore::GetSrcList()->GetCamInfo(crvId, idOnHost, idOnRec, 0).privilege & 1) != 0;
}

// The conversions read the record in place: no copy of it is made.
int BorvSrcList::GetCamIdOnHost(int crvId, int idOnRec) const
{
    // On the local host both ids are the same number. It is returned without a lookup, so it says
    // nothing about whether the camera exists. For other servers 0 means unknown.
    if (crvId == 0) {
        return idOnRec;
    }
    const BorvDevInfo *dev = FindCam(crvId, 0, idOnRec, 0);
    return dev ? dev->id : 0;
}

int BorvSrcList::GetCamIdOnRec(int crvId, int idOnHost) const
{
    // The reverse of GetCamIdOnHost, with the same shortcut for the local host. For example, a
    // camera with id 120 that is number 5 on server 3 gives 5 for (3, 120).
    if (crvId == 0) {
        return idOnHost;
    }
    const BorvDevInfo *dev = FindCam(crvId, idOnHost, 0, 0);
    return dev ? dev->idOnRec : 0;
}

int BorvSrcList::GetIOModuleIdOnHost(int crvId, int idOnRec) const
{
    // Same contract as for cameras: the number itself for the local host, 0 for an unknown module
    // elsewhere.
    if (crvId == 0) {
        return idOnRec;
    }
    const BorvDevInfo *dev = FindIOModule(crvId, 0, idOnRec);
    return dev ? dev->id : 0;
}

int BorvSrcList::GetIOModuleIdOnRec(int crvId, int idOnHost) const
{
    if (crvId == 0) {
        return idOnHost;
    }
    const BorvDevInfo *dev = FindIOModule(crvId, idOnHost, 0);
    return dev ? dev->idOnRec : 0;
}

int BorvSrcList::GetPosIdOnHost(int crvId, int idOnRec) const
{
    // For an unknown device this is the id of an empty record.
    return crvId == 0 ? idOnRec : GetPosInfo(crvId, 0, idOnRec).id;
}

int BorvSrcList::GetPosIdOnRec(int crvId, int idOnHost) const
{
    return crvId == 0 ? idOnHost : GetPosInfo(crvId, idOnHost, 0).idOnRec;
}

int BorvSrcList::GetIpSpeakerIdOnHost(int crvId, int idOnRec) const
{
    // Speakers are resolved by owner and id, so crvId is the server that owns the speaker.
    return crvId == 0 ? idOnRec : GetIpSpeakerInfo(crvId, 0, idOnRec).id;
}

int BorvSrcList::GetIpSpeakerIdOnRec(int crvId, int idOnHost) const
{
    return crvId == 0 ? idOnHost : GetIpSpeakerInfo(crvId, idOnHost, 0).idOnRec;
}

int BorvSrcList::GetDevIdOnHost(int crvId, int id, int deviceType) const
{
    // Types other than IO module and POS are treated as cameras, so a new device type needs its
    // own branch here and in GetDevIdOnRec.
    if (deviceType == kDevTypeIoModule) {
        return GetIOModuleIdOnHost(crvId, id);
    }
    if (deviceType == kDevTypePos) {
        return crvId == 0 ? id : GetPosInfo(crvId, 0, id).id;
    }
    return GetCamIdOnHost(crvId, id);
}

int BorvSrcList::GetDevIdOnRec(int crvId, int id, int deviceType) const
{
    // Keep the branches in step with GetDevIdOnHost, of which this is the reverse.
    if (deviceType == kDevTypeIoModule) {
        return GetIOModuleIdOnRec(crvId, id);
    }
    if (deviceType == kDevTypePos) {
        return crvId == 0 ? id : GetPosInfo(crvId, id, 0).idOnRec;
    }
    return GetCamIdOnRec(crvId, id);
}

// devId is the id on the recording server for its devices and the plain id for local ones,
// matching the keys made by Private::BuildPorts.
IOPortDevInfo BorvSrcList::GetIOPortInfo(bool isIoModule, int devId, int crvId, int portIdx) const
{
    if (portIdx < 0) {
        return IOPortDevInfo();
    }
    d->BuildPorts(m_allServers);
    const QList<BorvDevInfo> &list = isIoModule ? m_allServers.ioModules : m_allServers.cameras;
    // value() gives an empty list for an unknown device, so the loop is skipped and an empty port
    // record comes back.
    const QList<int> candidates = (isIoModule ? d->ioPorts : d->camPorts).value(PairKey(crvId, devId));
    for (int pos : candidates) {
        const BorvDevInfo &dev = list.at(pos);
        // The port has to sit at the position that its own index names. For portIdx 2 the device
        // needs at least three ports, and the one at position 2 must carry idx 2; otherwise the
        // next device with the same key is tried.
        if (dev.ioPorts.size() > portIdx && dev.ioPorts.at(portIdx).idx == portIdx) {
            return dev.ioPorts.at(portIdx);
        }
    }
    return IOPortDevInfo();
}

QString BorvSrcList::GetIOPortName(bool isIoModule, int devId, int crvId, int portIdx) const
{
    // This and the two getters below read one field of the port, so an unknown port gives the
    // value of an empty port record.
    return GetIOPortInfo(isIoModule, devId, crvId, portIdx).name;
}

int BorvSrcList::GetIOPortType(bool isIoModule, int devId, int crvId, int portIdx) const
{
    return GetIOPortInfo(isIoModule, devId, crvId, portIdx).ioType;
}

int BorvSrcList::GetPairedCamId(bool isIoModule, int devId, int crvId, int portIdx) const
{
    return GetIOPortInfo(isIoModule, devId, crvId, portIdx).pairedCamId;
}

bool BorvSrcList::IsCamExist(const QString &vendor, const QString &model, const QString &host,
                             const QString &port) const
{
    // Host and port are looked up first, and vendor and model are compared just for the cameras
    // found there.
    d->BuildExist(m_allServers.cameras);
    const auto it = d->camByHostPort.constFind(HostPortKey(host, port));
    if (it == d->camByHostPort.constEnd()) {
        return false;
    }
    // For ONVIF a camera at the same host and port is enough, whatever vendor and model it was
    // added with.
    if (vendor == QLatin1String("ONVIF")) {
        return true;
    }
    for (int pos : it.value()) {
        const BorvDevInfo &dev = m_allServers.cameras.at(pos);
        if (dev.vendor == vendor && dev.model == model) {
            return true;
        }
    }
    return false;
}

// One camera with either setting is enough, so the walk ends at the first.
bool BorvSrcList::HasLvFromCam() const
{
    for (const BorvDevInfo &dev : m_allServers.cameras) {
        if (dev.addon.liveFromCam || dev.addon.mobileLiveFromCam) {
            return true;
        }
    }
    return false;
}

// ---- Readiness ---------------------------------------------------------------------------

bool BorvSrcList::IsAllSrcReady() const
{
    // The flags mean that a load has ended, not that it succeeded: the reply handlers raise them
    // on failure too, and a list whose app is off or whose operation is not allowed is marked
    // ready without a request.
    return m_ready[READY_CAM] && m_ready[READY_GROUP] && m_ready[READY_MOUNT] && m_ready[READY_IOMODULE] &&
           m_ready[READY_POS] && m_ready[READY_SPEAKER] && m_ready[READY_SPEAKER_GRP];
}

bool BorvSrcList::IsReadyForSrcCmb() const
{
    // Groups and mounts alone decide this, so it can hold while devices are still loading.
    return m_ready[READY_GROUP] && m_ready[READY_MOUNT];
}

// ---- Requests ----------------------------------------------------------------------------

int BorvSrcList::Send(Request req, const QString &api, const QString &method, int version,
                      const Json::Value &params, Back back)
{
    // At most one request of a kind runs. The older one is aborted so that its late answer cannot
    // overwrite the newer list.
    if (m_reqIds[req] > 0) {
        AbortReq(m_reqIds[req]);
        m_reqIds[req] = 0;
    }
    // The id is kept until the reply handler sets it back to 0; a later Send or Reset aborts
    // whatever is above 0.
    m_reqIds[req] = SendWebApi(
        api, method, version, 0, params,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvSrcList>(this, back)));
    return m_reqIds[req];
}

void BorvSrcList::SetCamReadHook(std::function<void()> hook)
{
    // An empty function switches the hook off. It runs at the start of every camera list read, for
    // replies as well as for pushed updates.
    BorvSrcListFile::CamReadHook() = std::move(hook);
}

// Shared by the single request and the parts of a split load, so both bring records with the same
// content; DoCameraLoad adds the range and the hash request for the parts. Deleted cameras are
// asked for because they have a list of their own in the store.
Json::Value BorvSrcList::CamListParams()
{
    Json::Value params(Json::objectValue);
    params["blIncludeDeletedCam"] = true;
    params["blGetMulticastInfo"] = true;
    params["basic"] = true;
    params["streamInfo"] = true;
    params["videoCapInfo"] = false;
    params["eventDetection"] = true;
    params["ptz"] = true;
    params["fisheye"] = true;
    params["deviceOutCap"] = true;
    params["liveviewAnalytics"] = true;
    params["ioList"] = true;
    params["optimize"] = true;
    params["privCamType"] = 3;
    params["camStm"] = 1;
    params["camAdvInfo"] = true;
    return params;
}

// Ends the split load, if there is one. Stepping the load number even when nothing is aborted
// makes BatchCamListLoadBack ignore any part that still answers.
void BorvSrcList::AbortCameraParts()
{
    for (int id : m_batchRequests) {
        if (id > 0) {
            AbortReq(id);
        }
    }
    m_batchRequests.clear();
    ++d->camLoad;  // whatever still answers belongs to an abandoned load
}

// Loads the cameras in one request, or split over several that each fetch a range. Returns the ids
// of the requests sent, so that a group can wait for them.
QList<int> BorvSrcList::DoCameraLoad(const Json::Value &params)
{
    // For example, 1000 cameras and 3 workers give per = 333. The parts start at 0, 333 and 666,
    // the first two are limited to 333 and the last has no limit, so it brings the remaining 334.
    const int total = GetCamTotalCount();
    const int workers = SessionInt("CAM_BATCH_LOAD_WORKER");
    const int threshold = SessionInt("CAM_BATCH_LOAD_THRESHOLD");
    const int per = workers >= 1 ? total / workers : 0;
    // The counter is 1 to 3 for the first three repeats, which are split again. At 4 this becomes
    // true and the list comes in one request, which has no other part to disagree with.
    const bool restartsExhausted = d->camRestarts > kMaxCamLoadRestarts;
    // Fewer cameras than parts would make every part ask for the whole rest of the list.
    if (total < threshold || workers < 1 || per < 1 || restartsExhausted) {
        // Parts of a load before this one must not add their cameras to the list that this request
        // brings.
        AbortCameraParts();
        if (m_reqIds[REQ_CAM] > 0) {
            AbortReq(m_reqIds[REQ_CAM]);
        }
        // Sent directly and not through Send(), because the reply needs CamListCallback to read
        // the cameras on the reply thread.
        m_reqIds[REQ_CAM] = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8, 0, params,
                                       QSharedPointer<BorvWebApiCallback>(
                                           new CamListCallback(this, &BorvSrcList::UpdateCamListBack)));
        return {m_reqIds[REQ_CAM]};
    }
    // A single request still running would replace the whole list when it answers, in the middle
    // of the parts.
    if (m_reqIds[REQ_CAM] > 0) {
        AbortReq(m_reqIds[REQ_CAM]);
        m_reqIds[REQ_CAM] = 0;
    }
    // Comes before the parts are sent, as it steps the load number that their owners carry.
    AbortCameraParts();
    d->camParts = workers;
    d->camFirstDone = false;
    Json::Value partParams = params;
    // Lets the server return a hash of the list with each part; BatchCamListLoadBack compares the
    // hashes to see whether all parts describe the same list.
    partParams["blIncludeIdsHash"] = true;
    QList<int> ids;
    for (int i = 0; i < workers; ++i) {
        partParams["start"] = i * per;
        partParams["limit"] = i == workers - 1 ? 0 : per;  // the last part takes the rest
        const int id =
            SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8, 0, partParams,
                       QSharedPointer<Destructible>(new CamPartOwner(i, d->camLoad)),
                       QSharedPointer<BorvWebApiCallback>(
                           new CamListCallback(this, &BorvSrcList::BatchCamListLoadBack)),
                       nullptr, BorvWebApi::REDIRECT_NONE, false, false);
        // Keyed by part index. An entry is removed when its part has answered, and an empty map
        // means that the load is complete.
        m_batchRequests.insert(i, id);
        ids.append(id);
    }
    return ids;
}

QList<int> BorvSrcList::SendCamListWebapi()
{
    // Starts a fresh load with its full number of repeats. A repeat calls DoCameraLoad directly,
    // so that the count goes on.
    d->camRestarts = 0;
    return DoCameraLoad(CamListParams());
}

int BorvSrcList::SendIOModuleWebapi()
{
    // With the app off there is nothing to wait for. The flag is raised at once, and the 0
    // returned stands for no request.
    if (!GlobalStore::GetAppsStatus()->IsAppEnabled(static_cast<BORV_APP>(kIoModuleApp))) {
        m_ready[READY_IOMODULE] = true;
        return 0;
    }
    // Lowered before sending; UpdateIOModuleBack raises it again on success and on failure.
    m_ready[READY_IOMODULE] = false;
    Json::Value params(Json::objectValue);
    params["start"] = 0;
    params["blFromList"] = true;
    params["blIncludeDeleted"] = true;
    return Send(REQ_IOMODULE, QStringLiteral("BORV.Vantory.IOModule"), QStringLiteral("Enum"), 1, params,
                &BorvSrcList::UpdateIOModuleBack);
}

// Leaves the ready flag alone. The loads that wait for the groups lower it themselves, while a
// plain refresh keeps the old groups counted as ready.
int BorvSrcList::SendCamGrpWebapi()
{
    Json::Value params(Json::objectValue);
    params["CrvId"] = 0;
    params["privCamType"] = 3;
    return Send(REQ_GROUP, QStringLiteral("BORV.Vantory.Camera.Group"), QStringLiteral("Enum"), 1, params,
                &BorvSrcList::UpdateCamGrpBack);
}

int BorvSrcList::SendPosWebapi()
{
    // Remembers that a load was asked for and which state of the app it was based on.
    // FollowTransactionsApp needs both to judge later changes.
    m_posLoadStarted = true;
    m_posWanted = GlobalStore::GetAppsStatus()->IsAppEnabled(static_cast<BORV_APP>(kTransactionsApp));
    if (!m_posWanted) {
        m_ready[READY_POS] = true;
        return 0;
    }
    return LoadPos();
}

void BorvSrcList::FollowTransactionsApp(bool on)
{
    // Before the first load there is nothing to follow, and a state that is already wanted needs
    // no work, so the same change reported twice loads or drops the devices once.
    if (!m_posLoadStarted || on == m_posWanted) {
        return;
    }
    m_posWanted = on;
    if (on) {
        LoadPos();
    } else {
        DropPos();
    }
}

int BorvSrcList::LoadPos()
{
    // Called for the first load and when the app is switched on later. In both cases UpdatePosBack
    // fills the list and announces it.
    m_ready[READY_POS] = false;
    return Send(REQ_POS, QStringLiteral("BORV.Vantory.Transactions.Device"), QStringLiteral("Enum"), 1,
                Json::Value(), &BorvSrcList::UpdatePosBack);
}

void BorvSrcList::DropPos()
{
    // An answer still under way would fill the list again after it was emptied.
    if (m_reqIds[REQ_POS] > 0) {
        AbortReq(m_reqIds[REQ_POS]);
        m_reqIds[REQ_POS] = 0;
    }
    // Counts as ready, as when the app is off from the start; otherwise IsAllSrcReady would wait
    // for a reply that no longer comes.
    m_ready[READY_POS] = true;
    m_allServers.posDevices.clear();
    m_localHost.posDevices.clear();
    for (BorvSrcInfo &set : m_recServers) {
        set.posDevices.clear();
    }
    // Comes before the signal, so that receivers that look a device up do not meet old positions.
    Changed();
    emit SigPosListChanged();
}

void BorvSrcList::SlotServiceStatusChanged(ADDON_SERVICE service, bool enabled)
{
    if (service != ADDON_SERVICE_TRANSACTIONS) {
        return;
    }
    // Told before the app's state follows (the main dialog sets the service first): the service's
    // own word decides.
    FollowTransactionsApp(enabled);
}

void BorvSrcList::SlotAppsStatusLoaded()
{
    // The server's service may have been on all along while its app was off (the app is what the
    // application centre starts): the app's state, loaded again after the change, decides too.
    FollowTransactionsApp(GlobalStore::GetAppsStatus()->IsAppEnabled(static_cast<BORV_APP>(kTransactionsApp)));
}

int BorvSrcList::SendIpSpeakerWebapi()
{
    // Works like the IO module load: with the app off, ready at once and no request.
    if (!GlobalStore::GetAppsStatus()->IsAppEnabled(static_cast<BORV_APP>(kIpSpeakerApp))) {
        m_ready[READY_SPEAKER] = true;
        return 0;
    }
    m_ready[READY_SPEAKER] = false;
    return Send(REQ_SPEAKER, QStringLiteral("BORV.Vantory.IPSpeaker"), QStringLiteral("Enum"), 1,
                Json::Value(), &BorvSrcList::UpdateIpSpeakerBack);
}

int BorvSrcList::SendIpSpeakerGrpWebapi()
{
    // Depends on the same app as the speakers but has its own flag and request, so either list can
    // finish first.
    if (!GlobalStore::GetAppsStatus()->IsAppEnabled(static_cast<BORV_APP>(kIpSpeakerApp))) {
        m_ready[READY_SPEAKER_GRP] = true;
        return 0;
    }
    m_ready[READY_SPEAKER_GRP] = false;
    return Send(REQ_SPEAKER_GRP, QStringLiteral("BORV.Vantory.IPSpeaker.Group"), QStringLiteral("Enum"), 1,
                Json::Value(), &BorvSrcList::UpdateIpSpeakerGrpBack);
}

int BorvSrcList::SendMntWebapi(const Json::Value &params)
{
    return Send(REQ_MOUNT, QStringLiteral("BORV.Vantory.Recording.Mount"), QStringLiteral("Load"), 1, params,
                &BorvSrcList::UpdateMntListBack);
}

int BorvSrcList::SendMntIfAllowed()
{
    // A user without this operation gets no mount list. The flag is raised all the same, or
    // IsReadyForSrcCmb could not become true for that user.
    if (!PrivUtils::IsOperAllow(kMountOper)) {
        m_ready[READY_MOUNT] = true;
        return 0;
    }
    return SendMntWebapi(Json::Value());
}

int BorvSrcList::SlotUpdateMntList()
{
    // A refresh asked for from outside. The ready flag stays as it is, so the mounts read before
    // keep counting as ready until the reply replaces them.
    return SendMntWebapi(Json::Value());
}

int BorvSrcList::CamGrpRefresh()
{
    return SendCamGrpWebapi();
}

QObject *BorvSrcList::MakeGroup(const char *slot, const QList<int> &ids, const QList<int> &camIds)
{
    // The compounder calls the slot when the requests added to it are done.
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, slot, false);
    group->AddReq(ids);
    // Groups that wait for cameras are remembered, because a split load may start over with new
    // request ids. Without those ids a group would report while the cameras are still on their
    // way. QPointer turns null when a compounder is deleted, so a finished one leaves no dangling
    // pointer.
    if (!camIds.isEmpty()) {
        d->camGroups.append(QPointer<BorvWebApiCompounder>(group));
    }
    return group;
}

QList<int> BorvSrcList::Preload()
{
    // Loads the devices alone; camera groups, mounts and e-maps are left to LoadSrcList.
    m_ready[READY_CAM] = false;
    const QList<int> cams = SendCamListWebapi();
    QList<int> ids = cams;
    ids << SendIOModuleWebapi() << SendPosWebapi() << SendIpSpeakerWebapi() << SendIpSpeakerGrpWebapi();
    MakeGroup(SLOT(SlotSrcListReady()), ids, cams);
    return ids;
}

QList<int> BorvSrcList::LoadSrcList()
{
    // Lowered before any request goes out, since the replies raise these flags again. The other
    // kinds lower theirs in their own send methods.
    m_ready[READY_CAM] = false;
    m_ready[READY_GROUP] = false;
    m_ready[READY_MOUNT] = false;
    // The requests leave in the order of these lines, while the id list below is put together in
    // another order, which does not affect when they are sent.
    const int emap = d->emap.List();
    const int io = SendIOModuleWebapi();
    const QList<int> cams = SendCamListWebapi();
    const int pos = SendPosWebapi();
    const int groups = SendCamGrpWebapi();
    const int speakers = SendIpSpeakerWebapi();
    const int speakerGroups = SendIpSpeakerGrpWebapi();
    const int mounts = SendMntIfAllowed();
    QList<int> ids{emap, io};
    ids << cams << groups << mounts << pos << speakers << speakerGroups;
    MakeGroup(SLOT(SlotSrcListReady()), ids, cams);
    return ids;
}

void BorvSrcList::SlotReloadByHomeMode()
{
    // Disconnected first, so that further home mode updates during the reload do not start another
    // one. SlotSrcListReady connects again when the load is done.
    disconnect(GlobalStore::GetHomeModeInfo(), &HomeModeInfo::SigInfoUpdated, this,
               &BorvSrcList::SlotReloadByHomeMode);
    m_ready[READY_GROUP] = false;
    m_ready[READY_CAM] = false;
    m_ready[READY_MOUNT] = false;
    // POS devices, speakers and e-maps are not loaded again here, and their lists and flags keep
    // their state.
    const QList<int> cams = SendCamListWebapi();
    const int io = SendIOModuleWebapi();
    const int groups = SendCamGrpWebapi();
    const int mounts = SendMntIfAllowed();
    QList<int> ids{io};
    ids << cams << groups << mounts;
    MakeGroup(SLOT(SlotSrcListReady()), ids, cams);
}

// ---- Replies -----------------------------------------------------------------------------

void BorvSrcList::UpdateCamListBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    // The request has ended, so its id is forgotten before a later load could try to abort it.
    // Ready is set on failure too, and the cameras known before then stay in place.
    m_reqIds[REQ_CAM] = 0;
    m_ready[READY_CAM] = true;
    if (success) {
        UpdateCamList(data, true);
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Fail to update local cam list");
    }
}

void BorvSrcList::BatchCamListLoadBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible> owner)
{
    // Checked before anything is stored: the owner must be a camera part, belong to the current
    // load and still be awaited. The last test also drops a second answer for the same index.
    const CamPartOwner *part = dynamic_cast<const CamPartOwner *>(owner.data());
    if (!part || part->load != d->camLoad || !m_batchRequests.contains(part->GetId())) {
        return;  // a part of an abandoned load
    }
    const int index = part->GetId();
    // A failed part is logged and counts as answered further down, so the load still comes to an
    // end.
    if (!success) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Fail to update local cam list");
    } else if (!d->camFirstDone) {
        // The first answer of the load replaces the list; the others add to it.
        d->camFirstDone = true;
        // Replaced by the first successful answer, whichever part it is, so the old cameras stay
        // visible until new ones are there.
        UpdateCamList(data, true);
        // The reference for the other parts. A reply without a hash reads as 0, so parts that all
        // lack it agree with each other.
        m_idsHash = JsonIn(data, "idsHash", static_cast<unsigned long long>(0));
    } else if (JsonIn(data, "idsHash", static_cast<unsigned long long>(0)) != m_idsHash) {
        // The list changed between the parts: load it again. The parts still running are
        // left to end (their answers are dropped): aborting them would drop the request groups
        // that wait for this load, which then never report.
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "Camera list changed while loading, load again");
        // Emptied before DoCameraLoad, whose call of AbortCameraParts would abort the ids still
        // listed here.
        m_batchRequests.clear();
        ++d->camLoad;
        ++d->camRestarts;
        // Has to come before DoCameraLoad as well. With the list empty, the camera total is taken
        // from the session; otherwise it would be the number of cameras stored so far, and the new
        // ranges would be cut too small.
        ClearCameraLists();
        const QList<int> ids = DoCameraLoad(CamListParams());
        QList<QPointer<BorvWebApiCompounder>> alive;
        for (const QPointer<BorvWebApiCompounder> &group : d->camGroups) {
            if (group) {
                // The group now waits for the new requests too. Groups that no longer exist are
                // left out of the list kept for the next repeat.
                group->AddReq(ids);
                alive.append(group);
            }
        }
        d->camGroups = alive;
        return;
    } else {
        // Adds the cameras by merging. Parts may answer in any order, and Upsert places a camera
        // by its server and id, not by the time it arrives.
        UpdateCamList(data, false);
    }
    m_batchRequests.remove(index);
    // Reached after the part's cameras are stored, so the flag is raised with the last of them in
    // the list.
    if (m_batchRequests.isEmpty()) {
        m_ready[READY_CAM] = true;
    }
}

// Swaps the camera lists out and hands them to a pool thread, so the calling thread does not wait
// for the records to be freed. The sets themselves and their other devices stay.
void BorvSrcList::ClearCameraLists()
{
    std::vector<QList<BorvDevInfo>> old;
    const auto take = [&old](QList<BorvDevInfo> &list) {
        old.push_back(QList<BorvDevInfo>());
        old.back().swap(list);
    };
    take(m_allServers.cameras);
    take(m_allServers.deletedCameras);
    take(m_localHost.cameras);
    take(m_localHost.deletedCameras);
    for (BorvSrcInfo &set : m_recServers) {
        take(set.cameras);
        take(set.deletedCameras);
    }
    // With nothing but empty lists, as on a first load, no task is started.
    const bool any = std::any_of(old.begin(), old.end(), [](const QList<BorvDevInfo> &list) { return !list.isEmpty(); });
    if (any) {
        FreeLater(std::move(old));
    }
    Changed();
}

void BorvSrcList::UpdateCamList(const Json::Value &data, bool full)
{
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "BorvSrcList::UpdateCamList()");
    // Records read on the reply thread are used when the reply being delivered has them.
    // Otherwise, as for a push, they are read here.
    std::shared_ptr<const CamListRead> read = CamListReadOf(data);
    if (!read) {
        read = ReadCamList(data);
    }
    // A full update empties the lists first, even when the data then turns out to have no camera
    // array.
    if (full) {
        ClearCameraLists();
    }
    if (!read->listed) {
        Changed();
        return;
    }
    if (full) {
        // One allocation for the big list. The number may be a little high, as deleted and skipped
        // cameras are counted in.
        m_allServers.cameras.reserve(m_allServers.cameras.size() + static_cast<int>(read->cameras.size()));
    }
    // Used by partial updates alone; a full one appends to emptied lists in the order of the
    // reply.
    DevMerge merge;
    for (CamListRead::Camera &camera : read->cameras) {
        const bool unrecognized = camera.unrecognized;
        // After a full clear there is no old record to remove, so the camera is just left out.
        if (full && unrecognized) {
            continue;
        }
        BorvDevInfo &dev = camera.dev;
        // A negative id names no owner, and OwnSet would create a set for it.
        if (dev.crvId < 0) {
            continue;
        }
        BorvSrcInfo &own = OwnSet(dev.crvId);
        // On a partial update such a camera leaves both its server's lists and the lists of all
        // servers, whether it was live or deleted there.
        if (unrecognized) {
            merge.Remove(own.cameras, dev.id);
            merge.Remove(own.deletedCameras, dev.id);
            merge.Remove(m_allServers.cameras, dev.id);
            merge.Remove(m_allServers.deletedCameras, dev.id);
        } else if (dev.deleted) {
            if (full) {
                // From here on dev is moved-from. The own set was looked up before, so nothing
                // needs to be read from the record any more.
                AppendMoved(own.deletedCameras, std::move(camera.dev));
                AppendMoved(m_allServers.deletedCameras, std::move(camera.copy));
            } else {
                // Taken out of the live lists before it enters the deleted ones, so that a lookup,
                // which tries live cameras first, does not return the old record.
                merge.Remove(own.cameras, dev.id);
                merge.Remove(m_allServers.cameras, dev.id);
                merge.Upsert(own.deletedCameras, dev);
                merge.Upsert(m_allServers.deletedCameras, dev);
            }
        } else if (full) {
            AppendMoved(own.cameras, std::move(camera.dev));
            AppendMoved(m_allServers.cameras, std::move(camera.copy));
        } else {
            // A camera that comes back leaves the deleted list, as a deleted one leaves the
            // live list: otherwise it would be listed twice.
            merge.Remove(own.deletedCameras, dev.id);
            merge.Remove(m_allServers.deletedCameras, dev.id);
            merge.Upsert(own.cameras, dev);
            merge.Upsert(m_allServers.cameras, dev);
        }
    }
    // What the records were moved out of, made on the reply thread, is freed off this one.
    FreeLater(std::move(read->cameras));
    Changed();
}

void BorvSrcList::DeleteCamList(const Json::Value &list)
{
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        // An element without an id reads as 0.
        const int id = JsonIn(element, "id", 0);
        // The camera may be in the live or the deleted list, so both are tried. One that is in a
        // single list therefore logs a notice for the other.
        for (bool deleted : {false, true}) {
            QList<BorvDevInfo> &all = deleted ? m_allServers.deletedCameras : m_allServers.cameras;
            const int pos = FirstIndexOf(all, id);
            if (pos < 0) {
                VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "CamIdOnHost %d is missing", id);
                continue;
            }
            // The owner is read from the record in the list of all servers, so the server's copy
            // has to go before that record does.
            if (BorvSrcInfo *own = OwnSetIfPresent(all.at(pos).crvId)) {
                RemoveDev(deleted ? own->deletedCameras : own->cameras, id);
            }
            all.removeAt(pos);
        }
    }
    Changed();
}

void BorvSrcList::UpdateIOModuleBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_reqIds[REQ_IOMODULE] = 0;
    m_ready[READY_IOMODULE] = true;
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "BorvSrcList::UpdateIOModuleBack(): blApiSuccess=[%d]",
             success ? 1 : 0);
    if (success) {
        UpdateIOModule(data, true);
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Fail to update local iom list");
    }
}

void BorvSrcList::UpdateIOModule(const Json::Value &data, bool full)
{
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "BorvSrcList::UpdateIOModule()");
    // Replaces the modules of all sets on a reply, while a pushed message keeps them and merges.
    if (full) {
        m_allServers.ioModules.clear();
        m_localHost.ioModules.clear();
        for (BorvSrcInfo &set : m_recServers) {
            set.ioModules.clear();
        }
    }
    const Json::Value &modules = VTRYJson::MemberOrNull(data, "modules");
    DevMerge merge;
    if (modules.isArray()) {
        for (const Json::Value &element : modules) {
            BorvDevInfo dev{QString()};
            dev.ParseIOModuleJson(element);
            if (dev.crvId < 0) {
                continue;
            }
            BorvSrcInfo &own = OwnSet(dev.crvId);
            // The lists were just emptied, so a plain append keeps the reply's order. A partial
            // update needs Upsert to replace a known module instead of listing it twice.
            if (full) {
                own.ioModules.append(dev);
                m_allServers.ioModules.append(dev);
            } else {
                merge.Upsert(own.ioModules, dev);
                merge.Upsert(m_allServers.ioModules, dev);
            }
        }
    }
    // Raised for pushed updates as well as for replies.
    m_ready[READY_IOMODULE] = true;
    Changed();
}

void BorvSrcList::DeleteIOModule(const Json::Value &list)
{
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        const int id = JsonIn(element, "id", 0);
        const int pos = FirstIndexOf(m_allServers.ioModules, id);
        if (pos < 0) {
            // One unknown id does not keep the others of the message from going.
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "IOModulIdOnHost %d is missing", id);
            continue;
        }
        // Copied before the record it comes from is removed.
        const int crvId = m_allServers.ioModules.at(pos).crvId;
        if (BorvSrcInfo *own = OwnSetIfPresent(crvId)) {
            RemoveDev(own->ioModules, id);
        }
        m_allServers.ioModules.removeAt(pos);
    }
    Changed();
}

void BorvSrcList::UpdateCamGrpBack(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_reqIds[REQ_GROUP] = 0;
    m_ready[READY_GROUP] = true;
    if (success) {
        UpdateCamGroup(data, true);
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Fail to update camera group");
    }
}

void BorvSrcList::UpdateCamGroup(const Json::Value &data, bool full)
{
    // Without a "data" member the groups stay as they are, even on a full update.
    if (!HasJsonMember(data, "data")) {
        return;
    }
    if (full) {
        m_allGroups.cameras.clear();
        m_allGroups.deletedCameras.clear();
        m_groups.clear();
    }
    const Json::Value &list = data["data"];
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        BorvSrcInfo group;
        group.kind = BorvSrcInfo::KIND_GROUP;
        // The group's server id is also passed to the parsing of its cameras.
        group.id = JsonIn(element, "crvId", 0);
        group.subId = JsonIn(element, "id", 0);
        group.name = QString::fromStdString(JsonIn(element, "name", ""));
        group.privilege = JsonIn(element, "privilege", 0);
        const Json::Value &cameras = VTRYJson::MemberOrNull(element, "camList");
        if (cameras.isArray()) {
            for (const Json::Value &camera : cameras) {
                BorvDevInfo dev{QString()};
                dev.ParsePreloadJson(camera, group.id);
                group.cameras.append(dev);
                // The set of all groups is a union: a camera that belongs to three groups is added
                // once. What counts as the same camera is decided by the record's equality
                // operator.
                if (!m_allGroups.cameras.contains(dev)) {
                    m_allGroups.cameras.append(dev);
                }
            }
        }
        // Groups are keyed by their own id, so an update replaces the group as a whole together
        // with its camera list. Changed() is not needed, since the index does not cover groups.
        m_groups.insert(group.subId, group);
    }
}

void BorvSrcList::DeleteCamGroup(const Json::Value &list)
{
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        // An id that is not in the map is ignored.
        m_groups.remove(JsonIn(element, "id", 0));
    }
}

void BorvSrcList::UpdateMntListBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    // The old ids are kept to find out what changed. With mounts 1 and 2 before and 2 and 3 in the
    // reply, 2 is struck off, 3 is new and sets changed, and the 1 left over is a mount that went
    // away.
    QList<int> previous = m_mounts.keys();
    // The raw array is kept whole, including entries that the loop below skips.
    m_mountData = VTRYJson::MemberOrNull(data, "eventmount");
    m_reqIds[REQ_MOUNT] = 0;
    m_mounts.clear();
    bool changed = false;
    if (success) {
        if (m_mountData.isArray()) {
            for (const Json::Value &element : m_mountData) {
                // Only mounts that are enabled and have status 0 are listed. A mount that is
                // switched off therefore counts as gone in the comparison.
                if (!JsonIn(element, "enable", false) || JsonIn(element, "status", 0) != 0) {
                    continue;
                }
                BorvSrcInfo mount;
                mount.kind = BorvSrcInfo::KIND_MOUNT;
                mount.id = JsonIn(element, "crvId", 0);
                mount.subId = JsonIn(element, "id", 0);
                mount.name = QString::fromStdString(JsonIn(element, "name", ""));
                mount.status = JsonIn(element, "status", 0);
                const Json::Value &cameras = VTRYJson::MemberOrNull(element, "camlist");
                if (cameras.isArray()) {
                    for (const Json::Value &camera : cameras) {
                        BorvDevInfo dev{QString()};
                        dev.ParsePreloadJson(camera, mount.id);
                        mount.cameras.append(dev);
                    }
                }
                m_mounts.insert(mount.subId, mount);
                // Removing nothing means that the id was not known before.
                if (previous.removeAll(mount.subId) == 0) {
                    changed = true;
                }
            }
        }
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Fail to update mount list");
    }
    // Just the ids are compared, so a mount that kept its id but got another name does not count
    // as modified. A failed reply does not either, although the mounts were cleared.
    const bool modified = success && (!previous.isEmpty() || changed);
    // Raised before the signals, as IsReadyForSrcCmb reads it and receivers may ask too.
    m_ready[READY_MOUNT] = true;
    emit SigMntUpdateDone();
    if (IsReadyForSrcCmb()) {
        emit SigReadyForSrcCmb();
    }
    if (modified) {
        emit SigMntListModified();
    }
}

void BorvSrcList::UpdatePosBack(bool success, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible>)
{
    m_reqIds[REQ_POS] = 0;
    m_ready[READY_POS] = true;
    if (success) {
        // The whole list: a device it no longer holds goes.
        const Json::Value &list = VTRYJson::MemberOrNull(data, "data");
        // Without an array in the reply the devices known before stay, and UpdatePosList then
        // changes nothing.
        if (list.isArray()) {
            m_allServers.posDevices.clear();
            m_localHost.posDevices.clear();
            for (BorvSrcInfo &set : m_recServers) {
                set.posDevices.clear();
            }
        }
        UpdatePosList(list);
        emit SigPosListChanged();
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Load POS info failed");
    }
}

// Merges devices into the lists, for the full reply after it has cleared them and for pushed
// changes alike.
void BorvSrcList::UpdatePosList(const Json::Value &list)
{
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        const BorvPosInfo pos(element);
        // A known device is replaced by its new record at the end of the list; the sorting below
        // puts it back in its place.
        RemoveEqualAndAppend(m_allServers.posDevices, pos);
        RemoveEqualAndAppend(OwnSet(pos.crvId).posDevices, pos);
    }
    // Sorted once after the loop instead of after each device. All sets are covered, as the
    // devices may belong to any of them.
    SortById(m_allServers.posDevices);
    SortById(m_localHost.posDevices);
    for (BorvSrcInfo &set : m_recServers) {
        SortById(set.posDevices);
    }
    Changed();
}

void BorvSrcList::DeletePosList(const Json::Value &list)
{
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        // The element is parsed into a full record because the removal compares records, not bare
        // ids.
        const BorvPosInfo pos(element);
        m_allServers.posDevices.removeAll(pos);
        if (BorvSrcInfo *own = OwnSetIfPresent(pos.crvId)) {
            own->posDevices.removeAll(pos);
        }
    }
    Changed();
}

void BorvSrcList::UpdateIpSpeakerBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_reqIds[REQ_SPEAKER] = 0;
    m_ready[READY_SPEAKER] = true;
    if (success) {
        UpdateIpSpeakerList(data, true);
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Load IpSpeaker info failed");
    }
}

void BorvSrcList::UpdateIpSpeakerList(const Json::Value &data, bool full)
{
    if (full) {
        m_allServers.speakers.clear();
        m_localHost.speakers.clear();
        for (BorvSrcInfo &set : m_recServers) {
            set.speakers.clear();
        }
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "ipSpeakers");
    if (list.isArray()) {
        for (const Json::Value &element : list) {
            const BorvIpSpeakerInfo speaker(element);
            // A speaker without a valid owner has no set to go to and is left out of the list of
            // all servers as well.
            if (speaker.ownerCrvId < 0) {
                continue;
            }
            BorvSrcInfo &own = OwnSet(speaker.ownerCrvId);
            RemoveEqualAndAppend(m_allServers.speakers, speaker);
            RemoveEqualAndAppend(own.speakers, speaker);
            // The owner's list is sorted with each speaker, the list of all servers once at the
            // end.
            SortById(own.speakers);
        }
    }
    SortById(m_allServers.speakers);
    Changed();
}

void BorvSrcList::DeleteIpSpeakerList(const Json::Value &list)
{
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        // Looked up by id to learn the owner and to have a record that equals the stored ones. It
        // is a copy, so it outlives the removal below.
        const BorvIpSpeakerInfo speaker = GetIpSpeakerInfo(-1, JsonIn(element, "id", 0), 0);
        if (speaker.id <= 0) {
            continue;  // unknown: the empty record would match nothing but records of id 0
        }
        m_allServers.speakers.removeAll(speaker);
        if (BorvSrcInfo *own = OwnSetIfPresent(speaker.ownerCrvId)) {
            own->speakers.removeAll(speaker);
        }
        // Inside the loop, because the next turn looks its speaker up through the index, whose
        // positions have just shifted.
        Changed();
    }
}

void BorvSrcList::UpdateIpSpeakerGrpBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    m_reqIds[REQ_SPEAKER_GRP] = 0;
    m_ready[READY_SPEAKER_GRP] = true;
    if (success) {
        UpdateIpSpeakerGrpList(data, true);
        // Set on success alone, unlike the ready flag, so it tells that groups were really
        // received.
        m_speakerGroupsRead = true;
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Load IpSpeaker info failed");
    }
}

void BorvSrcList::UpdateIpSpeakerGrpList(const Json::Value &data, bool full)
{
    // Clears the groups of all sets, though new ones are added to the local host's set alone.
    if (full) {
        m_allServers.speakerGroups.clear();
        m_localHost.speakerGroups.clear();
        for (BorvSrcInfo &set : m_recServers) {
            set.speakerGroups.clear();
        }
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "ipSpeakerGrps");
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        // No sorting here: the groups keep the order in which they came, and an updated one moves
        // to the end. The lookup walks the list, so there is no index to drop.
        RemoveEqualAndAppend(m_localHost.speakerGroups, BorvIpSpeakerGrpInfo(element));
    }
}

void BorvSrcList::DeleteIpSpeakerGrpList(const Json::Value &list)
{
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        // Matched by the equality operator of the record parsed from the element.
        m_localHost.speakerGroups.removeAll(BorvIpSpeakerGrpInfo(element));
    }
}

// ---- Push --------------------------------------------------------------------------------

bool BorvSrcList::HandleRecordGroup(const Json::Value &jsonData, const char *groupKey,
                                    void (BorvSrcList::*update)(const Json::Value &, bool),
                                    void (BorvSrcList::*remove)(const Json::Value &), bool &handled)
{
    // Expects a group such as {"updData": {"data": {...}}, "delData": {"data": [...]}}, in which
    // either half may be missing. The result tells whether the shape was right, and handled
    // whether something was applied. A message with neither half is well formed but not handled.
    handled = false;
    const Json::Value &group = VTRYJson::MemberOrNull(jsonData, groupKey);
    if (HasJsonMember(group, "updData")) {
        // An update has to be an object, since the update methods look for their list under a name
        // inside it, while deletions come as a bare array.
        const Json::Value &upd = group["updData"];
        if (!upd.isObject() || !HasJsonMember(upd, "data") || !upd["data"].isObject()) {
            return false;
        }
        (this->*update)(upd["data"], false);
        handled = true;
    }
    // Not an else: one message may carry both halves, and the updates are applied first.
    if (HasJsonMember(group, "delData")) {
        const Json::Value &del = group["delData"];
        if (!del.isObject() || !HasJsonMember(del, "data") || !del["data"].isArray()) {
            return false;
        }
        (this->*remove)(del["data"]);
        handled = true;
    }
    return true;
}

void BorvSrcList::HandleUncheckedGroup(const Json::Value &jsonData, const char *groupKey,
                                       void (BorvSrcList::*update)(const Json::Value &, bool),
                                       void (BorvSrcList::*remove)(const Json::Value &))
{
    // MemberOrNull gives null for a missing member, so the chain needs no tests in between. An
    // absent update is skipped, and an absent deletion reaches the remove method as null, which it
    // ignores because it is no array.
    const Json::Value &group = VTRYJson::MemberOrNull(jsonData, groupKey);
    const Json::Value &upd = VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(group, "updData"), "data");
    if (!upd.isNull()) {
        (this->*update)(upd, false);
    }
    (this->*remove)(VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(group, "delData"), "data"));
}

void BorvSrcList::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    // Chooses the update and delete methods by the kind of message. An unknown kind returns
    // without a signal, a malformed one is logged without a signal, and the others end in
    // SigSrcListUpdated.
    bool handled = false;
    bool wellFormed = true;
    switch (CmdType) {
        case WS_CMD_CAM_UPDATE:
            wellFormed = HandleRecordGroup(jsonData, "camRecord", &BorvSrcList::UpdateCamList,
                                           &BorvSrcList::DeleteCamList, handled);
            break;
        case WS_CMD_CAM_GRP_UPDATE:
            wellFormed = HandleRecordGroup(jsonData, "camGrpRecord", &BorvSrcList::UpdateCamGroup,
                                           &BorvSrcList::DeleteCamGroup, handled);
            // Announced just when the message changed the groups and the mounts are there too.
            if (wellFormed && handled && IsReadyForSrcCmb()) {
                emit SigReadyForSrcCmb();
            }
            break;
        case WS_CMD_IOMOD_UPDATE:
            wellFormed = HandleRecordGroup(jsonData, "iomodRecord", &BorvSrcList::UpdateIOModule,
                                           &BorvSrcList::DeleteIOModule, handled);
            break;
        case WS_CMD_POS_UPDATE: {
            const Json::Value &status = VTRYJson::MemberOrNull(jsonData, "POSStatus");
            // A missing status is accepted and leads to two empty lists; any other value that is
            // no array is malformed.
            if (!status.isNull() && !status.isArray()) {
                wellFormed = false;
                break;
            }
            Json::Value updates(Json::arrayValue);
            Json::Value deletions(Json::arrayValue);
            if (status.isArray()) {
                for (const Json::Value &element : status) {
                    // An element carries one change. Should it have both members, the update
                    // counts.
                    if (HasJsonMember(element, "updateData")) {
                        updates.append(element["updateData"]);
                    } else if (HasJsonMember(element, "delData")) {
                        deletions.append(element["delData"]);
                    }
                }
            }
            // All updates of the message are applied before its deletions, whatever order they had
            // in the array.
            UpdatePosList(updates);
            DeletePosList(deletions);
            break;
        }
        case WS_CMD_IP_SPEAKER_UPDATE:
            HandleUncheckedGroup(jsonData, "ipSpeakerRecord", &BorvSrcList::UpdateIpSpeakerList,
                                 &BorvSrcList::DeleteIpSpeakerList);
            break;
        case WS_CMD_IP_SPEAKER_GRP_UPDATE:
            HandleUncheckedGroup(jsonData, "ipSpeakerGrpRecord", &BorvSrcList::UpdateIpSpeakerGrpList,
                                 &BorvSrcList::DeleteIpSpeakerGrpList);
            break;
        default:
            return;
    }
    if (!wellFormed) {
        // Asked first, because writing the message out as redacted text is work that is wasted
        // when this log level is off.
        if (VTRY_LOG_ENABLED(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3)) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "Wrong json format [%s]",
                     Redacted(jsonData).c_str());
        }
        return;
    }
    emit SigSrcListUpdated();
}

// ---- Server list -------------------------------------------------------------------------

void BorvSrcList::SlotSrcListReady()
{
    BorvServerList *servers = GlobalStore::GetServerList();
    // Without the server list the sets cannot be synced, so this slot is called again when the
    // list is loaded. The unique connection keeps two loads that finish early from causing two
    // calls.
    if (!servers->IsReady()) {
        connect(servers, &BorvServerList::SigServerLoadDone, this, &BorvSrcList::SlotSrcListReady,
                Qt::UniqueConnection);
        return;
    }
    disconnect(servers, &BorvServerList::SigServerLoadDone, this, &BorvSrcList::SlotSrcListReady);
    // Before the signals, so that receivers find the servers' sets complete and named.
    SlotSyncRecSrc();
    emit SigAllSrcReady();
    emit SigReadyForSrcCmb();
    // Connected after the load has ended. The slot runs after each load, and without the unique
    // connection one home mode update would be answered several times.
    connect(GlobalStore::GetHomeModeInfo(), &HomeModeInfo::SigInfoUpdated, this,
            &BorvSrcList::SlotReloadByHomeMode, Qt::UniqueConnection);
}

void BorvSrcList::SlotSyncRecSrc()
{
    const QMap<int, BorvServerInfo> servers = GlobalStore::GetServerList()->GetRecServMap();
    for (auto it = m_recServers.begin(); it != m_recServers.end();) {
        // erase() returns the next entry, which keeps the iterator valid while servers that are no
        // longer known are dropped together with their sets.
        it = servers.contains(it.key()) ? std::next(it) : m_recServers.erase(it);
    }
    for (auto it = servers.constBegin(); it != servers.constEnd(); ++it) {
        // Creates the set when missing. For a known server just these three fields are written,
        // and the devices already stored stay.
        BorvSrcInfo &set = m_recServers[it.key()];
        set.kind = BorvSrcInfo::KIND_SERVER;
        set.id = it.key();
        set.name = it.value().GetName();
    }
    Changed();
}

void BorvSrcList::SlotUpdateSrcList(QList<int> ListUpdateId, QList<int> ListDelId, QList<int> ListAddId,
                                    QList<int> ListStsChangedId)
{
    // Without a status change the devices need no new load, and bringing the sets in line with the
    // server list is enough.
    if (ListStsChangedId.isEmpty()) {
        if (ListUpdateId.isEmpty() && ListDelId.isEmpty()) {
            return;  // an addition alone waits for its status change
        }
        SyncServerAndNotify(ListUpdateId, ListDelId, ListAddId, ListStsChangedId);
        return;
    }
    const QList<int> cams = SendCamListWebapi();
    QList<int> ids = cams;
    ids << SendIOModuleWebapi() << SendPosWebapi() << SendIpSpeakerWebapi() << SendIpSpeakerGrpWebapi();
    auto *group = static_cast<BorvWebApiCompounder *>(MakeGroup(SLOT(SlotDeviceRefreshedDone()), ids, cams));
    // The four lists travel with the group until the load is done. SlotDeviceRefreshedDone reads
    // them by position, so their order must stay the same in both places.
    group->SetCustomData(QVariantList{QVariant::fromValue(ListUpdateId), QVariant::fromValue(ListDelId),
                                      QVariant::fromValue(ListAddId), QVariant::fromValue(ListStsChangedId)});
}

void BorvSrcList::SlotDeviceRefreshedDone()
{
    QList<int> lists[4];
    // sender() gives the group when the slot is called by its signal. In a direct call there is
    // none, and the four lists stay empty.
    if (auto *group = qobject_cast<BorvWebApiCompounder *>(sender())) {
        const QVariantList data = group->GetCustomData().toList();
        for (int i = 0; i < 4 && i < data.size(); ++i) {
            lists[i] = data.at(i).value<QList<int>>();
        }
    }
    SyncServerAndNotify(lists[0], lists[1], lists[2], lists[3]);
}

void BorvSrcList::SyncServerAndNotify(const QList<int> &upd, const QList<int> &del, const QList<int> &add,
                                      const QList<int> &sts)
{
    // Synced first, so that receivers of the signal see the sets as the server list has them now.
    SlotSyncRecSrc();
    emit SigServerSynced(upd, del, add, sts);
}

// ---- Others ------------------------------------------------------------------------------

void BorvSrcList::UpdateCameraStatus(int crvId, const QStringList &camIdsOnHost, DEVICE_STATUS status)
{
    BorvSrcInfo *own = OwnSetIfPresent(crvId);
    // Steps the change count without dropping the index: a status is no key and no record moves,
    // so the stored positions still hold.
    ++m_changeCount;
    for (const QString &text : camIdsOnHost) {
        // Text that is no number reads as 0.
        const int id = text.toInt();
        const int pos = FirstIndexOf(m_allServers.cameras, id);
        if (pos >= 0) {
            m_allServers.cameras[pos].camStatus = status;
        }
        // The server's own copy is updated as well. For a negative or unknown server just the list
        // of all servers is changed.
        if (own) {
            const int ownPos = FirstIndexOf(own->cameras, id);
            if (ownPos >= 0) {
                own->cameras[ownPos].camStatus = status;
            }
        }
    }
}

// Sets the names that depend on the language. The names of recording servers come from the server
// list and are set in SlotSyncRecSrc.
void BorvSrcList::RetranslateUi()
{
    m_allServers.name = StrTable::LoadStr(StrTable::vtry_centralized_all_servers);
    m_localHost.name = StrTable::LoadStr(StrTable::vtry_common_local_host);
    m_allGroups.name = StrTable::LoadStr(StrTable::camera_group_all_groups);
}

void BorvSrcList::Reset()
{
    // Until the next load asks for POS devices, changes of the service or app are ignored.
    m_posWanted = false;
    m_posLoadStarted = false;
    for (int &id : m_reqIds) {
        // Running requests are aborted before the lists are emptied, so that no answer fills them
        // again.
        if (id > 0) {
            AbortReq(id);
        }
        id = 0;
    }
    AbortCameraParts();
    // The groups were waiting for the load just ended, so a later repeat must not add its requests
    // to them.
    d->camGroups.clear();
    d->camRestarts = 0;
    m_allServers.Reset();
    m_localHost.Reset();
    m_allGroups.Reset();
    m_recServers.clear();
    m_groups.clear();
    m_mounts.clear();
    // Nothing of the previous server stays, its mount list included.
    m_mountData = Json::Value();
    d->emap.Reset();
    std::fill(std::begin(m_ready), std::end(m_ready), false);
    m_idsHash = 0;
    // May be null, for which the test is made. A reload for home mode makes no sense until a new
    // load has ended and SlotSrcListReady connects again.
    if (HomeModeInfo *homeMode = GlobalStore::GetHomeModeInfo()) {
        disconnect(homeMode, &HomeModeInfo::SigInfoUpdated, this, &BorvSrcList::SlotReloadByHomeMode);
    }
    // Last, when all lists are empty, so that the next lookup builds its index from the new state.
    Changed();
}
