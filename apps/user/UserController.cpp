#include "apps/user/UserController.h"

#include <QFutureWatcher>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "apps/user/UserPhotoManager.h"
#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "platform/ProcessMemory.h"
#include "player/osd/ActionHelper/ObjectActionHolder.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiInfo.h"
#include "widget/mask/MaskWithStatusSupport.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace UserControllerFile {

const char *const kApi = "BORV.Vantory.UserPrivilege";
const char *const kUserPwd = "userPwd";
const char *const kUserConfirmPwd = "userConfirmPwd";

// [layer][entry]: the "catogInfo" members summed; entry 0 is the union of entries 1 and 2.
const QVector<QVector<QSet<QString>>> CATEGORY_COUNT_FIELDS = [] {
    const QVector<QVector<QSet<QString>>> parts{
        {{}, {QStringLiteral("managerCnt")}, {QStringLiteral("spectatorCnt")}},
        {{},
         {QStringLiteral("normalCnt"), QStringLiteral("unexpiredCnt")},
         {QStringLiteral("disabledCnt"), QStringLiteral("expiredCnt")}},
    };
    QVector<QVector<QSet<QString>>> table = parts;
    for (auto &layer : table) {
        layer[0] = layer[1] + layer[2];
    }
    return table;
}();

// The operation a mutation's reply belongs to.
class OperationHolder : public Destructible
{
public:
    explicit OperationHolder(int id) : m_id(id) {}
    int Id() const { return m_id; }

private:
    int m_id;
};

class DualAuthProfileCheckBackData : public Destructible
{
public:
    QString profileName;
    QPointer<BorvBaseWindow> window;
    QSharedPointer<ActionHolderBase> action;
};

void Mask(BorvBaseWindow *window, bool mask)
{
    if (auto *status = dynamic_cast<MaskWithStatusSupport *>(window)) {
        if (mask) {
            status->MaskWithStatus(STATUS_LOADING);
        } else {
            status->UnmaskWithClear();
        }
    } else if (mask) {
        window->SlotMask(true);
    } else {
        window->SlotUnmask();
    }
}

// Hands the reply itself, not a reference into it, so that its rows can be filled after the
// callback returns without a copy of 10,000 records.
class KeptReplyCallback : public BorvWebApiCallback
{
public:
    typedef void (UserController::*Member)(bool, QSharedPointer<const Json::Value>);

    KeptReplyCallback(UserController *target, Member member) : m_target(target), m_member(member) {}

    bool IsJsonParseRequired() override { return true; }

    // The rows' records made from the reply on the parse thread (PreparedRecords).
    void Prepare(WebApiInfo &info) override;

    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        UserController *target = m_target.data();
        if (!info || !target || target->thread() != QThread::currentThread()) {
            return;
        }
        (target->*m_member)(ok, info->GetReplyJson());
    }

private:
    QPointer<UserController> m_target;
    Member m_member;
};

// Freeing a reply of 10,000 records takes 6 to 25 ms: the last reference goes on a pool thread.
void ReleaseOffThread(QSharedPointer<const Json::Value> &reply)
{
    if (!reply) {
        return;
    }
    QSharedPointer<const Json::Value> kept;
    kept.swap(reply);
    QThreadPool::globalInstance()->start([kept = std::move(kept)]() mutable { kept.reset(); });
}

// Freeing 10,000 rows with their records takes 60-90 ms (and leaves the allocator's free lists
// to be gathered at the next large allocation, another 30-40 ms): the rows leave the model in one
// removal, are deleted on a pool thread, and the memory is given back from there. A row out of its
// model is plain data, and its records' shared parts count references atomically.
void TakeRows(QStandardItemModel *model, QList<QStandardItem *> &rows)
{
    while (model->columnCount() > 0) {
        rows.append(model->takeColumn(model->columnCount() - 1));
    }
    model->clear();
}

std::function<void(const QList<QStandardItem *> &)> &ReplacedRowsSink()
{
    static std::function<void(const QList<QStandardItem *> &)> sink;
    return sink;
}

// A load's old rows go only once its new ones are in: deleted by a pool thread while this
// thread made the new ones, the two threads' turns on the allocator's lists made the fill two
// to three times as long.
void DeleteOffThread(const QList<QStandardItem *> &rows)
{
    if (rows.isEmpty()) {
        return;
    }
    if (ReplacedRowsSink()) {
        ReplacedRowsSink()(rows);
        return;
    }
    QThreadPool::globalInstance()->start([rows]() {
        qDeleteAll(rows);
        ProcessMemory::GiveBack();
    });
}

void ClearOffThread(QStandardItemModel *model)
{
    QList<QStandardItem *> rows;
    TakeRows(model, rows);
    DeleteOffThread(rows);
}

std::string Joined(const QStringList &texts)
{
    return texts.join(QLatin1Char(',')).toStdString();
}

std::string JoinedIds(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    return Joined(texts);
}

// What a load's reply left out of its accounts, the parse's note of the reply being delivered
// beside the rows kept.
ListReplyCut AccountsCut(const Json::Value &data)
{
    const Json::Value &accounts = VTRYJson::MemberOrNull(data, "Account");
    const size_t listed = accounts.isArray() ? accounts.size() : 0;
    return ListReplyCut::OfDelivering(true).KeptOf(listed, std::min<size_t>(listed, UserController::kMaxRows));
}

}  // namespace UserControllerFile

using namespace UserControllerFile;

const UserController::UoEntry UserController::m_UoArray[UO_COUNT] = {
    {QStringLiteral("CreateUser"), &UserController::SigAddUserDone},
    {QStringLiteral("EditUser"), &UserController::SigUpdateUserDone},
    {QStringLiteral("DeleteUser"), &UserController::SigDeleteUsersDone},
    {QStringLiteral("Enable"), &UserController::SigEnableUsersDone},
    {QStringLiteral("Disable"), &UserController::SigDisableUsersDone},
    {QStringLiteral("EditPrivilege"), &UserController::SigChangeUserProfileDone},
    {QStringLiteral("EditPrivilege"), &UserController::SigAddProfileDone},
    {QStringLiteral("EditPrivilege"), &UserController::SigEditProfileDone},
    {QStringLiteral("DeleteProfile"), &UserController::SigDeleteProfilesDone},
    {QStringLiteral("DeleteGroup"), &UserController::SigDeleteGroupsDone},
    {QStringLiteral("SaveGroup"), &UserController::SigSaveGroupDone},
};

UserController::UserController(QWidget *parent) : QObject(parent), m_crvId(GetAppCrvId(parent))
{
    m_userModel = new QStandardItemModel(this);
    m_groupModel = new QStandardItemModel(this);
    m_profileModel = new QStandardItemModel(this);
    m_photoManager = new UserPhotoManager(m_crvId, this);
    connect(m_photoManager, &UserPhotoManager::SigDownloadStarted, this,
            &UserController::SigDownloadPhotoStarted);
    connect(m_photoManager, &UserPhotoManager::SigDownloadDone, this, &UserController::SigDownloadPhotoDone);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(this, &UserController::SigAddUserDone, signaler, &AppSignaler::NotifyUserListUpdate);
        connect(this, &UserController::SigUpdateUserDone, signaler, &AppSignaler::NotifyUserListUpdate);
    }
    connect(this, &UserController::SigLoadDone, this, [this]() { m_dataReady = true; });
    m_fillTimer = new QTimer(this);
    m_fillTimer->setSingleShot(true);
    m_fillTimer->setInterval(0);
    connect(m_fillTimer, &QTimer::timeout, this, &UserController::SlotFillStep);
    m_profilesWatcher = new QFutureWatcher<void>(this);
    connect(m_profilesWatcher, &QFutureWatcherBase::finished, this, [this]() {
        if (IsFilling() && !m_fillHeld) {
            m_fillTimer->start();
        }
    });
    connect(this, &UserController::SigRepliesDone, this, &UserController::EmitLoadDoneAfterFill);
}

UserController::~UserController()
{
    for (int &id : m_opReqIds) {
        if (id > 0) {
            AbortReq(id);
        }
        id = 0;
    }
    for (int kind = 0; kind < LOAD_COUNT; ++kind) {
        AbortLoad(LOAD_REQUEST(kind));
    }
    for (int id : qAsConst(m_conflictReqIds)) {
        AbortReq(id);
    }
    ClearOffThread(m_userModel);
    ClearOffThread(m_groupModel);
    ClearOffThread(m_profileModel);
}

bool UserController::IsUserDataReady() const
{
    return m_dataReady && !IsFilling() && m_loadReqIds[LOAD_USERS] == 0 && m_loadReqIds[LOAD_GROUPS] == 0 &&
           m_loadReqIds[LOAD_ENUM] == 0;
}

void UserController::AbortLoad(LOAD_REQUEST kind)
{
    if (m_loadReqIds[kind] > 0) {
        AbortReq(m_loadReqIds[kind]);
    }
    m_loadReqIds[kind] = 0;
}

// ---- loading ---------------------------------------------------------------------------------

Json::Value UserController::EnumParams()
{
    Json::Value params(Json::objectValue);
    params["start"] = 0;
    params["limit"] = -1;
    params["enumMode"] = 0;
    params["status"] = "1,2,3,4";
    params["privilege"] = 4;
    return params;
}

void UserController::Load()
{
    emit SigLoadStarted();
    // The previous load's requests go first: their group is dropped without a report.
    AbortLoad(LOAD_USERS);
    AbortLoad(LOAD_GROUPS);
    AbortLoad(LOAD_ENUM);
    // So do the rows of its reply still being filled, and the report waiting for them.
    StopFill();
    m_loadDoneAfterFill = false;
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SIGNAL(SigRepliesDone()), false);
    Json::Value local(Json::objectValue);
    local["type"] = "local";
    local["offset"] = 0;
    local["limit"] = -1;
    m_loadReqIds[LOAD_USERS] =
        SendWebApi(QStringLiteral("BORV.Core.User"), QStringLiteral("list"), 1, m_crvId, local,
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<UserController>(
                       this, &UserController::UserListCallback)));
    m_loadReqIds[LOAD_GROUPS] =
        SendWebApi(QStringLiteral("BORV.Core.Group"), QStringLiteral("list"), 1, m_crvId, local,
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<UserController>(
                       this, &UserController::GroupListCallback)));
    m_loadReqIds[LOAD_ENUM] =
        SendWebApi(QLatin1String(kApi), QStringLiteral("Enum"), 2, m_crvId, EnumParams(),
                   QSharedPointer<BorvWebApiCallback>(new KeptReplyCallback(this, &UserController::EnumReplied)));
    if (group) {
        group->AddReq(
            QList<int>{m_loadReqIds[LOAD_USERS], m_loadReqIds[LOAD_GROUPS], m_loadReqIds[LOAD_ENUM]});
    }
}

QStringList UserController::ReadNames(const Json::Value &data, const char *arrayName)
{
    QStringList names;
    const Json::Value &items = VTRYJson::MemberOrNull(data, arrayName);
    if (!items.isArray()) {
        return names;
    }
    // "total" says how many to read; never more than the array holds.
    const int total = qMin<int>(JsonIn(data, "total", 0), int(items.size()));
    for (int i = 0; i < qMin(total, kMaxRows); ++i) {
        names.append(QString::fromStdString(JsonIn(items[Json::ArrayIndex(i)], "name", "")).toCaseFolded());
    }
    return names;
}

void UserController::UserListCallback(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_loadReqIds[LOAD_USERS] = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "fail to load Crvm Local User List");
        return;
    }
    m_storageUserNames = ReadNames(data, "users");
}

void UserController::GroupListCallback(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    m_loadReqIds[LOAD_GROUPS] = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "fail to load Crvm Local Group List");
        return;
    }
    m_storageGroupNames = ReadNames(data, "groups");
}

QVector<QVector<int>> UserController::CountCategories(const Json::Value &catogInfo)
{
    QVector<QVector<int>> counts(CATEGORY_COUNT_FIELDS.size());
    for (int layer = 0; layer < CATEGORY_COUNT_FIELDS.size(); ++layer) {
        counts[layer].resize(CATEGORY_COUNT_FIELDS[layer].size());
        for (int entry = 0; entry < CATEGORY_COUNT_FIELDS[layer].size(); ++entry) {
            qint64 sum = 0;
            for (const QString &member : CATEGORY_COUNT_FIELDS[layer][entry]) {
                sum += JsonIn(catogInfo, member.toUtf8().constData(), 0);
            }
            counts[layer][entry] = int(qBound<qint64>(0, sum, INT_MAX));
        }
    }
    return counts;
}

namespace UserControllerFile {
// The record's value for its row, each text member longer than kMaxTextBytes cut to its first
// characters (names and descriptions are far shorter on every server): a name of megabytes
// would cost its size many times over in the rows' texts and their layout. The record is copied
// only when one is that long (a copy of every record cost as much as its conversion).
QVariant RecordWithTextsBounded(const Json::Value &item)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    bool anyLong = false;
    for (auto it = item.begin(); it != item.end() && !anyLong; ++it) {
        anyLong = it->isString() && it->getString(&begin, &end) && end - begin > UserController::kMaxTextBytes;
    }
    if (!anyLong) {
        return VTRYJson::ToQVariant(item);
    }
    Json::Value bounded(Json::objectValue);
    for (auto it = item.begin(); it != item.end(); ++it) {
        if (it->isString() && it->getString(&begin, &end) && end - begin > UserController::kMaxTextBytes) {
            // Whole characters only: the cut moves back to the start of a UTF-8 sequence.
            const char *cut = begin + UserController::kMaxTextBytes;
            while (cut > begin && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80) {
                --cut;
            }
            bounded[it.name()] = std::string(begin, cut);
        } else {
            bounded[it.name()] = *it;
        }
    }
    return VTRYJson::ToQVariant(bounded);
}

const char *const kListNames[3] = {"Account", "Group", "ProfList"};

// The rows' records of a reply, made on the parse thread, where the reply was made: the
// accounts', the groups' and the profiles' lists, each record at its item's index (a null
// variant for an item that is no object), at most kMaxRows a list. Made on the GUI thread, the
// 10,000 records of a list took most of the fill's steps, and being freed later by a pool thread
// they filled the GUI thread's heap with small blocks to gather at its next large allocation
// (a Users window opened while the last one's rows were being freed took 20-30 ms to build).
std::function<QFuture<void>(std::function<void()>)> &ProfileRecordsStarter()
{
    static std::function<QFuture<void>(std::function<void()>)> starter;
    return starter;
}

QFuture<void> StartProfileRecords(std::function<void()> job)
{
    if (ProfileRecordsStarter()) {
        return ProfileRecordsStarter()(std::move(job));
    }
    return QtConcurrent::run(std::move(job));
}

// The profiles' records, made on the pool while the accounts' rows go in: the first rows wait
// only for the accounts' records (at 10,000 cameras the five profiles hold four fifths of the
// reply's records).
struct ProfileRecords
{
    QVector<QVariant> records;
    QFuture<void> made;
};

// The accounts' records past the first fill steps', made on the pool into the accounts' list of
// records from `from` on (the fill reads them once `made` has finished): the first rows wait only
// for the first steps' records (at 10,000 accounts the others took 10-15 ms more on the way).
struct LaterAccountRecords
{
    int from = 0;
    QFuture<void> made;
    // Set when a newer load replaces this one: the records not yet made are not made.
    std::atomic<bool> stopped{false};
};

struct PreparedRecords : WebApiPrepared
{
    QVector<QVariant> lists[3];
    // When set, the profiles' records are these (lists[2] is empty).
    std::shared_ptr<ProfileRecords> profiles;
    // When set, the accounts' records from its `from` on are being made.
    std::shared_ptr<LaterAccountRecords> laterAccounts;
};

std::function<QFuture<void>(std::function<bool()>)> &AccountRecordsStarter()
{
    static std::function<QFuture<void>(std::function<bool()>)> starter;
    return starter;
}

// A part of one list whose records one thread makes: the items [from, to).
struct RecordsPart
{
    const Json::Value *items;
    QVariant *records;
    int from;
    int to;
};

// Each list in at most this many parts: 10,000 accounts in parts of 625.
constexpr int kPartsPerList = 16;

// A record holding a list of more elements than this (a profile lists every camera and every
// speaker of the server: at 10,000 cameras a profile's record took 30-40 ms to make on one
// thread) is made of pieces: its other members, and its large lists in parts of as many.
constexpr Json::ArrayIndex kLargeListElements = 1000;

// A record made of pieces: where it goes, its other members' record, and for each large list
// its name, its elements and their values made part by part.
struct LargeRecord
{
    QVariant *record;
    Json::Value rest;
    QVariant restRecord;
    QVector<QString> names;
    QVector<const Json::Value *> lists;
    QVector<QVector<QVariantList>> pieces;
};

// One task of a reply's records: a part of a list, the other members of a large record, or a
// part of one of its large lists.
struct RecordsTask
{
    RecordsPart part;
    LargeRecord *large;
    int list;
    int piece;
};

bool HasLargeList(const Json::Value &item)
{
    if (!item.isObject()) {
        return false;
    }
    for (const Json::Value &member : item) {
        if (member.isArray() && member.size() > kLargeListElements) {
            return true;
        }
    }
    return false;
}

// The items of a list that have records: at most kMaxRows.
int RecordsOf(const Json::Value &listed)
{
    return listed.isArray() ? int(qMin<Json::ArrayIndex>(listed.size(), Json::ArrayIndex(UserController::kMaxRows)))
                            : 0;
}

// Items [from, to) of a list.
struct Span
{
    int from;
    int to;
};

// The records of each list's items in its span (within RecordsOf), each at its item's index of
// out[list]; with `stopped`, the parts not begun once it is set are left unmade. Whether every
// part was made.
bool MakeRecordsInParts(const Json::Value *const lists[3], QVariant *const out[3], const Span spans[3],
                        const std::atomic<bool> *stopped = nullptr)
{
    QVector<RecordsTask> tasks;
    std::vector<std::unique_ptr<LargeRecord>> larges;
    int items = 0;
    for (int list = 0; list < 3; ++list) {
        const Json::Value &listed = *lists[list];
        const int size = qMin(spans[list].to, RecordsOf(listed));
        const int first = qMin(spans[list].from, size);
        QVariant *const made = out[list];
        const int step = qMax(1, (size - first + kPartsPerList - 1) / kPartsPerList);
        int from = first;
        // The parts between the large records.
        auto flush = [&](int to) {
            for (int at = from; at < to; at += step) {
                tasks.append({{&listed, made, at, qMin(to, at + step)}, nullptr, 0, 0});
            }
        };
        for (int i = first; i < size; ++i) {
            const Json::Value &item = listed[Json::ArrayIndex(i)];
            if (!HasLargeList(item)) {
                continue;
            }
            flush(i);
            from = i + 1;
            larges.push_back(std::make_unique<LargeRecord>());
            LargeRecord *large = larges.back().get();
            large->record = made + i;
            large->rest = Json::Value(Json::objectValue);
            for (auto it = item.begin(); it != item.end(); ++it) {
                if (it->isArray() && it->size() > kLargeListElements) {
                    large->names.append(QString::fromStdString(it.name()));
                    large->lists.append(&*it);
                    const int parts = int((it->size() + kLargeListElements - 1) / kLargeListElements);
                    large->pieces.append(QVector<QVariantList>(parts));
                    for (int piece = 0; piece < parts; ++piece) {
                        tasks.append({{nullptr, nullptr, 0, 0}, large, large->lists.size() - 1, piece});
                    }
                } else {
                    large->rest[it.name()] = *it;
                }
            }
            tasks.append({{nullptr, nullptr, 0, 0}, large, -1, 0});
        }
        flush(size);
        items += size - first;
    }
    std::atomic<bool> skipped{false};
    auto make = [stopped, &skipped](const RecordsTask &task) {
        if (stopped && stopped->load(std::memory_order_relaxed)) {
            skipped.store(true, std::memory_order_relaxed);
            return;
        }
        if (!task.large) {
            const RecordsPart &part = task.part;
            for (int i = part.from; i < part.to; ++i) {
                const Json::Value &item = (*part.items)[Json::ArrayIndex(i)];
                part.records[i] = item.isObject() ? RecordWithTextsBounded(item) : QVariant();
            }
        } else if (task.list < 0) {
            task.large->restRecord = RecordWithTextsBounded(task.large->rest);
        } else {
            const Json::Value &elements = *task.large->lists.at(task.list);
            const Json::ArrayIndex first = Json::ArrayIndex(task.piece) * kLargeListElements;
            const Json::ArrayIndex last = qMin(elements.size(), first + kLargeListElements);
            QVariantList &piece = task.large->pieces[task.list][task.piece];
            piece.reserve(int(last - first));
            for (Json::ArrayIndex i = first; i < last; ++i) {
                piece.append(VTRYJson::ToQVariant(elements[i]));
            }
        }
    };
    // A few records are made here at once; more on the pool's threads too, this one among them.
    if (items < 2 * kPartsPerList && larges.empty()) {
        for (const RecordsTask &task : qAsConst(tasks)) {
            make(task);
        }
    } else {
        QtConcurrent::blockingMap(tasks, make);
    }
    // Each large record: its other members with its large lists, as the record of the whole item.
    for (const std::unique_ptr<LargeRecord> &large : larges) {
        QVariantMap map = large->restRecord.toMap();
        for (int list = 0; list < large->names.size(); ++list) {
            QVariantList whole;
            whole.reserve(int(large->lists.at(list)->size()));
            for (const QVariantList &piece : qAsConst(large->pieces[list])) {
                whole.append(piece);
            }
            map.insert(large->names.at(list), whole);
        }
        *large->record = map;
    }
    return !skipped.load();
}

void MakeRecordsInParts(const Json::Value *const lists[3], QVector<QVariant> records[3])
{
    QVariant *out[3];
    Span spans[3];
    for (int list = 0; list < 3; ++list) {
        records[list].resize(RecordsOf(*lists[list]));
        out[list] = records[list].data();
        spans[list] = {0, records[list].size()};
    }
    MakeRecordsInParts(lists, out, spans);
}

void KeptReplyCallback::Prepare(WebApiInfo &info)
{
    const QSharedPointer<Json::Value> data = info.GetReplyJson();
    if (!data || !data->isObject()) {
        return;
    }
    auto prepared = std::make_shared<PreparedRecords>();
    static const Json::Value kNone;
    const Json::Value *lists[3] = {&VTRYJson::MemberOrNull(*data, kListNames[0]),
                                   &VTRYJson::MemberOrNull(*data, kListNames[1]), &kNone};
    // The accounts of the first steps and the groups now, the other accounts on the pool.
    const int accounts = RecordsOf(*lists[0]);
    const int first = qMin(accounts, UserController::kFirstRecords);
    QVariant *out[3];
    Span spans[3];
    for (int list = 0; list < 3; ++list) {
        prepared->lists[list].resize(RecordsOf(*lists[list]));
        out[list] = prepared->lists[list].data();
        spans[list] = {0, list == 0 ? first : prepared->lists[list].size()};
    }
    MakeRecordsInParts(lists, out, spans);
    if (first < accounts) {
        auto later = std::make_shared<LaterAccountRecords>();
        later->from = first;
        // The job writes the accounts' records through `made`, where no reader looks before the
        // job has finished; it holds the reply and its records.
        QVariant *const made = out[0];
        // It stops when a newer load replaces this one (ReleaseOffThread).
        const LaterAccountRecords *const state = later.get();
        auto job = [data, prepared, made, first, accounts, state]() {
            static const Json::Value kNoList;
            const Json::Value *only[3] = {&VTRYJson::MemberOrNull(*data, kListNames[0]), &kNoList, &kNoList};
            QVariant *const into[3] = {made, nullptr, nullptr};
            const Span span[3] = {{first, accounts}, {0, 0}, {0, 0}};
            return MakeRecordsInParts(only, into, span, &state->stopped);
        };
        later->made = AccountRecordsStarter() ? AccountRecordsStarter()(std::move(job))
                                              : QFuture<void>(QtConcurrent::run(job));
        prepared->laterAccounts = std::move(later);
    }
    auto profiles = std::make_shared<ProfileRecords>();
    profiles->made = StartProfileRecords([profiles, data]() {
        static const Json::Value kNoList;
        const Json::Value *only[3] = {&kNoList, &kNoList, &VTRYJson::MemberOrNull(*data, kListNames[2])};
        QVector<QVariant> made[3];
        MakeRecordsInParts(only, made);
        profiles->records = std::move(made[2]);
    });
    prepared->profiles = std::move(profiles);
    info.SetPrepared(std::move(prepared));
}

// The last reference to records made for a reply goes on a pool thread (rows not filled hold
// the only one).
void ReleaseOffThread(std::shared_ptr<const WebApiPrepared> &prepared)
{
    if (!prepared) {
        return;
    }
    std::shared_ptr<const WebApiPrepared> kept;
    kept.swap(prepared);
    // A job still making the accounts' records stops: its load is done with or replaced.
    if (const auto *records = dynamic_cast<const PreparedRecords *>(kept.get())) {
        if (records->laterAccounts) {
            records->laterAccounts->stopped = true;
        }
    }
    QThreadPool::globalInstance()->start([kept = std::move(kept)]() mutable { kept.reset(); });
}

}  // namespace UserControllerFile

QVector<QVariant> UserController::MakeRecords(const Json::Value &items)
{
    QVector<QVariant> records;
    if (!items.isArray()) {
        return records;
    }
    const int size = int(qMin<Json::ArrayIndex>(items.size(), Json::ArrayIndex(kMaxRows)));
    records.reserve(size);
    for (int i = 0; i < size; ++i) {
        const Json::Value &item = items[Json::ArrayIndex(i)];
        records.append(item.isObject() ? UserControllerFile::RecordWithTextsBounded(item)
                                       : QVariant());
    }
    return records;
}

void UserController::MakeReplyRecords(const Json::Value &reply, QVector<QVariant> records[3])
{
    const Json::Value *lists[3];
    for (int list = 0; list < 3; ++list) {
        lists[list] = &VTRYJson::MemberOrNull(reply, UserControllerFile::kListNames[list]);
    }
    UserControllerFile::MakeRecordsInParts(lists, records);
}

void UserController::FillRows(QStandardItemModel *model, const Json::Value &items, bool withId)
{
    QList<QStandardItem *> old;
    UserControllerFile::TakeRows(model, old);
    AppendRows(model, items, 0, INT_MAX, withId);
    UserControllerFile::DeleteOffThread(old);
}

void UserController::SetProfileRecordsStarter(std::function<QFuture<void>(std::function<void()>)> starter)
{
    UserControllerFile::ProfileRecordsStarter() = std::move(starter);
}

void UserController::SetAccountRecordsStarter(std::function<QFuture<void>(std::function<bool()>)> starter)
{
    UserControllerFile::AccountRecordsStarter() = std::move(starter);
}

void UserController::SetReplacedRowsSink(std::function<void(const QList<QStandardItem *> &)> sink)
{
    UserControllerFile::ReplacedRowsSink() = std::move(sink);
}

int UserController::AppendRows(QStandardItemModel *model, const Json::Value &items, int from, int count,
                               bool withId, const QVector<QVariant> *records)
{
    if (!items.isArray()) {
        return 0;
    }
    const int size = int(qMin<Json::ArrayIndex>(items.size(), INT_MAX));
    const QStandardItem *prototype = model->itemPrototype();
    const int room = kMaxRows - model->rowCount();
    QList<QStandardItem *> rows;
    int next = from;
    for (; next < size && next - from < count; ++next) {
        if (rows.size() >= room) {
            VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_WARNING, "User list cut at %d rows", kMaxRows);
            next = size;
            break;
        }
        const Json::Value &item = items[Json::ArrayIndex(next)];
        if (!item.isObject()) {
            continue;
        }
        QStandardItem *row = prototype ? prototype->clone() : new QStandardItem;
        const QVariant record = records && next < records->size()
                                    ? records->at(next)
                                    : UserControllerFile::RecordWithTextsBounded(item);
        row->setData(record, ROLE_RECORD);
        if (withId) {
            row->setData(UserData(record).Id(), ROLE_USER_ID);
        }
        rows.append(row);
    }
    // One insertion: the proxies above filter and sort the rows once instead of placing them
    // one at a time (and again for each id written after its row).
    if (!rows.isEmpty()) {
        model->invisibleRootItem()->appendRows(rows);
    }
    return next;
}

void UserController::ApplyEnumFlags(const Json::Value &data)
{
    m_userCut = UserControllerFile::AccountsCut(data);
    m_categoryCounts = CountCategories(VTRYJson::MemberOrNull(data, "catogInfo"));
    // A reply without the flag counts as over the limit.
    m_accountNumOverLimit = JsonIn(data, "blAccountNumOverLimit", true);
    m_domainEnabled = JsonIn(data, "isEnableDomain", false);
}

void UserController::ApplyEnum(const Json::Value &data)
{
    StopFill();
    QList<QStandardItem *> old;
    QStandardItemModel *const models[] = {m_userModel, m_groupModel, m_profileModel};
    for (QStandardItemModel *model : models) {
        UserControllerFile::TakeRows(model, old);
    }
    for (int list = 0; list < 3; ++list) {
        AppendRows(models[list], VTRYJson::MemberOrNull(data, UserControllerFile::kListNames[list]), 0, INT_MAX,
                   list == 0);
    }
    ApplyEnumFlags(data);
    UserControllerFile::DeleteOffThread(old);
}

void UserController::ApplyEnumInSteps(QSharedPointer<const Json::Value> data)
{
    // A fill still running belongs to an older reply: its rows go with the models' clearing,
    // so the lists never hold rows of two replies.
    StopFill();
    QList<QStandardItem *> old;
    for (QStandardItemModel *model : {m_userModel, m_groupModel, m_profileModel}) {
        UserControllerFile::TakeRows(model, old);
    }
    ApplyEnumFlags(*data);
    m_fillReply = data;
    // The records made on the parse thread for this reply, if it was the one being delivered.
    const WebApiInfo *delivering = BorvWebApiCallback::Delivering();
    if (delivering && delivering->GetReplyJson() == data) {
        m_fillPrepared = delivering->GetPrepared();
    }
    // The first rows in the reply's own turn: a list of up to kFillStepRows is done at once.
    SlotFillStep();
    UserControllerFile::DeleteOffThread(old);
}

bool UserController::IsFilling() const
{
    return !m_fillReply.isNull();
}

void UserController::HoldFill(bool held)
{
    m_fillHeld = held;
    if (!held && IsFilling()) {
        m_fillTimer->start();
    }
}

void UserController::StopFill()
{
    m_fillTimer->stop();
    ReleaseOffThread(m_fillReply);
    UserControllerFile::ReleaseOffThread(m_fillPrepared);
    m_fillList = 0;
    m_fillNext = 0;
}

void UserController::SlotFillStep()
{
    // Held here: a view answering an insertion may start a load, which drops or replaces it.
    QSharedPointer<const Json::Value> reply = m_fillReply;
    if (!reply) {
        return;
    }
    std::shared_ptr<const WebApiPrepared> prepared = m_fillPrepared;
    const auto *records = dynamic_cast<const UserControllerFile::PreparedRecords *>(prepared.get());
    QStandardItemModel *const models[] = {m_userModel, m_groupModel, m_profileModel};
    int budget = kFillStepRows;
    while (m_fillList < 3 && budget > 0) {
        const QVector<QVariant> *listRecords = records ? &records->lists[m_fillList] : nullptr;
        if (records && m_fillList == 2 && records->profiles) {
            // The profiles' records once they are made (the wait then orders their making
            // before this thread's reading).
            QFuture<void> made = records->profiles->made;
            if (!made.isFinished()) {
                m_profilesWatcher->setFuture(made);
                return;
            }
            made.waitForFinished();
            listRecords = &records->profiles->records;
        }
        int count = budget;
        if (records && m_fillList == 0 && records->laterAccounts) {
            // Past the first steps' accounts only once their records are made.
            QFuture<void> made = records->laterAccounts->made;
            if (!made.isFinished()) {
                const int ready = records->laterAccounts->from;
                if (m_fillNext >= ready) {
                    m_profilesWatcher->setFuture(made);
                    return;
                }
                count = qMin(count, ready - m_fillNext);
            } else {
                made.waitForFinished();
            }
        }
        const Json::Value &items = VTRYJson::MemberOrNull(*reply, UserControllerFile::kListNames[m_fillList]);
        const int size = items.isArray() ? int(qMin<Json::ArrayIndex>(items.size(), INT_MAX)) : 0;
        const int next = AppendRows(models[m_fillList], items, m_fillNext, count, m_fillList == 0, listRecords);
        if (m_fillReply != reply) {
            UserControllerFile::ReleaseOffThread(prepared);
            return;
        }
        budget -= qMax(1, next - m_fillNext);
        m_fillNext = next;
        if (m_fillNext >= size) {
            ++m_fillList;
            m_fillNext = 0;
        }
    }
    if (m_fillList < 3) {
        if (!m_fillHeld) {
            m_fillTimer->start();
        }
        return;
    }
    reply.reset();
    ReleaseOffThread(m_fillReply);
    prepared.reset();
    UserControllerFile::ReleaseOffThread(m_fillPrepared);
    m_fillList = 0;
    if (m_loadDoneAfterFill) {
        m_loadDoneAfterFill = false;
        emit SigLoadDone();
    }
}

void UserController::EmitLoadDoneAfterFill()
{
    if (IsFilling()) {
        m_loadDoneAfterFill = true;
    } else {
        emit SigLoadDone();
    }
}

void UserController::EnumCallback(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    m_loadReqIds[LOAD_ENUM] = 0;
    if (success) {
        ApplyEnum(data);
    }
}

void UserController::EnumReplied(bool success, QSharedPointer<const Json::Value> data)
{
    m_loadReqIds[LOAD_ENUM] = 0;
    if (success && data) {
        ApplyEnumInSteps(data);
    } else {
        ApplyRefusal();
    }
}

void UserController::ApplyRefusal()
{
    if (ListReplyCut::OfDelivering(false).GetState() != ListReplyCut::Refused) {
        return;
    }
    // More accounts than the client reads: the lists show none of the rows before, and say why.
    VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "User list refused as too large");
    StopFill();
    m_userModel->clear();
    m_groupModel->clear();
    m_profileModel->clear();
    m_categoryCounts = CountCategories(Json::Value());
    m_userCut = ListReplyCut::RefusedList();
}

void UserController::SlotLoadAfterUpdateDomain()
{
    AbortLoad(LOAD_DOMAIN);
    m_loadReqIds[LOAD_DOMAIN] =
        SendWebApi(QLatin1String(kApi), QStringLiteral("Enum"), 2, m_crvId, EnumParams(),
                   QSharedPointer<BorvWebApiCallback>(
                       new KeptReplyCallback(this, &UserController::DomainReloadReplied)));
}

void UserController::DomainReloadCallback(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_loadReqIds[LOAD_DOMAIN] = 0;
    if (success) {
        ApplyEnum(data);
    }
    FinishDomainReload(success, data);
}

void UserController::DomainReloadReplied(bool success, QSharedPointer<const Json::Value> data)
{
    static const Json::Value kNull;
    m_loadReqIds[LOAD_DOMAIN] = 0;
    if (success && data) {
        ApplyEnumInSteps(data);
    } else {
        ApplyRefusal();
    }
    FinishDomainReload(success, data ? *data : kNull);
}

void UserController::FinishDomainReload(bool success, const Json::Value &data)
{
    EmitLoadDoneAfterFill();
    m_domainSyncing = success && JsonIn(data, "isDomainSyncing", false);
    if (m_domainSyncing) {
        emit SigSetSyncPanelVisible(true);
        QTimer::singleShot(m_domainRepeatMs, this, &UserController::SlotLoadAfterUpdateDomain);
    } else {
        emit SigSetSyncPanelVisible(false);
    }
}

// ---- lookups ---------------------------------------------------------------------------------

UserData UserController::GetUser(int row) const
{
    return UserData(m_userModel->index(row, 0).data(ROLE_RECORD));
}

GroupData UserController::GetGroup(int row) const
{
    return GroupData(m_groupModel->index(row, 0).data(ROLE_RECORD));
}

ProfileData UserController::GetProfile(int row) const
{
    return ProfileData(m_profileModel->index(row, 0).data(ROLE_RECORD));
}

UserData UserController::GetUser(const QModelIndex &index) const
{
    return UserData(index.data(ROLE_RECORD));
}

ProfileData UserController::GetProfile(const QModelIndex &index) const
{
    return ProfileData(index.data(ROLE_RECORD));
}

UserData UserController::GetUserById(int id) const
{
    for (int row = 0; row < m_userModel->rowCount(); ++row) {
        if (m_userModel->index(row, 0).data(ROLE_USER_ID).toInt() == id) {
            return GetUser(row);
        }
    }
    return UserData();
}

QList<UserData> UserController::GetUsersByIds(const QList<int> &ids) const
{
    // The first row of each id, as GetUserById finds it.
    QHash<int, int> rows;
    rows.reserve(m_userModel->rowCount());
    for (int row = 0; row < m_userModel->rowCount(); ++row) {
        const int id = m_userModel->index(row, 0).data(ROLE_USER_ID).toInt();
        if (!rows.contains(id)) {
            rows.insert(id, row);
        }
    }
    QList<UserData> users;
    users.reserve(ids.size());
    for (int id : ids) {
        const auto found = rows.constFind(id);
        users.append(found == rows.constEnd() ? UserData() : GetUser(found.value()));
    }
    return users;
}

GroupData UserController::GetGroupById(int id) const
{
    for (int row = 0; row < m_groupModel->rowCount(); ++row) {
        GroupData group = GetGroup(row);
        if (group.Id() == id) {
            return group;
        }
    }
    return GroupData();
}

ProfileData UserController::GetProfileById(int id) const
{
    for (int row = 0; row < m_profileModel->rowCount(); ++row) {
        ProfileData profile = GetProfile(row);
        if (profile.Id() == id) {
            return profile;
        }
    }
    return ProfileData();
}

bool UserController::IsUserNameExisted(const QString &name) const
{
    for (int row = 0; row < m_userModel->rowCount(); ++row) {
        if (GetUser(row).Name() == name) {
            return true;
        }
    }
    return false;
}

bool UserController::IsGroupNameExisted(const QString &name) const
{
    for (int row = 0; row < m_groupModel->rowCount(); ++row) {
        if (GetGroup(row).Name() == name) {
            return true;
        }
    }
    return false;
}

bool UserController::IsProfileNameExisted(const QString &name) const
{
    for (int row = 0; row < m_profileModel->rowCount(); ++row) {
        if (GetProfile(row).Name() == name) {
            return true;
        }
    }
    return false;
}

QStringList UserController::NamesWithout(const QStringList &names, const QString &name) const
{
    QStringList result = names;
    result.removeOne(name.toCaseFolded());
    return result;
}

QStringList UserController::GetExistUserNames(QString name) const
{
    return NamesWithout(m_storageUserNames, name);
}

QStringList UserController::GetExistGroupNames(QString name) const
{
    return NamesWithout(m_storageGroupNames, name);
}

QStringList UserController::GetExistProfileNames(QString name) const
{
    const QString folded = name.toCaseFolded();
    QStringList names;
    for (int row = 0; row < m_profileModel->rowCount(); ++row) {
        const QString profile = GetProfile(row).Name().toCaseFolded();
        if (profile != folded) {
            names.append(profile);
        }
    }
    return names;
}

QList<ProfileData> UserController::GetProfileList(bool withNone) const
{
    QList<ProfileData> profiles;
    if (withNone) {
        ProfileData none;
        none.SetId(-2);
        none.SetPrivilegeClass(2);
        none.SetName(StrTable::LoadStr(StrTable::vtry_common_common_none));
        profiles.append(none);
    }
    for (int row = 0; row < m_profileModel->rowCount(); ++row) {
        profiles.append(GetProfile(row));
    }
    return profiles;
}

ProfileData UserController::TemplateProfile() const
{
    ProfileData profile = GetProfile(0);
    profile.SetId(-1);
    profile.SetToDefault();
    return profile;
}

// ---- photos ----------------------------------------------------------------------------------

bool UserController::GetPhoto(const UserData &user, QPixmap *out)
{
    return m_photoManager->GetPhoto(user, out);
}

QFuture<bool> UserController::DownloadPhoto(const UserData &user)
{
    return m_photoManager->DownloadPhoto(user);
}

void UserController::RemovePhotoFromCache(const UserData &user)
{
    m_photoManager->RemovePhotoFromCache(user);
}

QPixmap UserController::DefaultAccountPhoto(int status, bool forEditing)
{
    int key = SKIN_USER::DEFAULT_ICON;
    if (status == 2 || status == 3) {
        key = SKIN_USER::DISABLED_ICON;
    } else if (forEditing) {
        key = SKIN_USER::EDIT_ICON;
    }
    // The skin gives the image of the screen's ratio: a 2x file is drawn at half its pixel size.
    QPixmap photo(GetSkinInstance()->GetPath(SKIN_MODULE::USER, key));
    if (!photo.isNull()) {
        photo.setDevicePixelRatio(DpiUtils::GetImageDpr());
    }
    return photo;
}

// ---- requests for other windows --------------------------------------------------------------

int UserController::GetPasswordRule(QSharedPointer<BorvWebApiCallback> callback)
{
    return SendWebApi(QLatin1String(kApi), QStringLiteral("CheckPwdrules"), 2, m_crvId, Json::Value(),
                      callback);
}

int UserController::GetUserDetail(const QString &userName, QSharedPointer<BorvWebApiCallback> callback)
{
    Json::Value params(Json::objectValue);
    params["userName"] = userName.toStdString();
    return SendWebApi(QLatin1String(kApi), QStringLiteral("Detail"), 2, m_crvId, params, callback);
}

void UserController::DownloadReport(qint64 sizeKb, const QStringList &uids, const QString &fileName)
{
    FileDownloadMgr *manager = FileDownloadMgr::GetInstance();
    if (!manager) {
        return;
    }
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_USER_REPORT;
    info.m_FileName = fileName.section(QLatin1Char('/'), -1);
    info.m_FileSizeByte = qMax<qint64>(0, sizeKb) * 1024;
    info.m_CrvId = m_crvId;
    Json::Value params(Json::objectValue);
    params["uidList"] = Joined(uids);
    params["isDownloadFile"] = true;
    params["lang"] = GetCurLanguage().toStdString();
    params["crvId"] = m_crvId;
    info.m_JsonParams = params;
    manager->InsertTask(info);
}

// ---- mutations -------------------------------------------------------------------------------

void UserController::AppendProfileParams(Json::Value &params, const ProfileData &profile)
{
    params["privProfileId"] = profile.Id();
    params["name"] = profile.Name().toStdString();
    params["privilege"] = profile.PrivilegeClass();
    params["desc"] = profile.Desc().toStdString();
    for (Privilege::SECTION section : Privilege::GetSectionList()) {
        Json::Value wrapped(Json::objectValue);
        wrapped["data"] = VTRYJson::FromQVariant(profile.AuthData(section));
        if (!wrapped["data"].isArray()) {
            wrapped["data"] = Json::Value(Json::arrayValue);
        }
        params[Privilege::SectionJsonKeys.value(section).toStdString()] = VTRYJson::Write(wrapped, true);
    }
}

void UserController::Mutation(const Json::Value &params, USERAPP_OPERATION op,
                              QList<std::string> encryptNames)
{
    if (op < 0 || op >= UO_COUNT) {
        return;
    }
    if (m_opReqIds[op] > 0) {
        AbortReq(m_opReqIds[op]);
        m_opReqIds[op] = 0;
    }
    m_opReqIds[op] =
        SendWebApi(QLatin1String(kApi), m_UoArray[op].method, 2, m_crvId, params,
                   QSharedPointer<Destructible>(new UserControllerFile::OperationHolder(op)),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<UserController>(
                       this, &UserController::MutationCallback)),
                   std::move(encryptNames), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void UserController::MutationCallback(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible> owner)
{
    const auto *holder = dynamic_cast<const UserControllerFile::OperationHolder *>(owner.data());
    if (holder && holder->Id() >= 0 && holder->Id() < UO_COUNT) {
        m_opReqIds[holder->Id()] = 0;
        emit(this->*m_UoArray[holder->Id()].doneSignal)(success, data);
    }
    if (success) {
        Load();
    }
}

void UserController::CommitUser(Json::Value params, const UserData &user)
{
    params["crvId"] = m_crvId;
    params["redirectCrvId"] = m_crvId;
    params["displayLang"] = user.Lang().toStdString();
    const bool editing = user.EditMode() != 0;
    QList<std::string> secrets;
    if (!editing || user.AuthType() == 1) {
        params[kUserPwd] = user.Password().toStdString();
        params[kUserConfirmPwd] = user.PasswordConfirm().toStdString();
        params["userDesc"] = user.Desc().toStdString();
        secrets = {kUserPwd, kUserConfirmPwd};
    }
    params["photoName"] = user.PhotoName().toStdString();
    params["photoWidth"] = user.PhotoSize().width();
    params["photoHeight"] = user.PhotoSize().height();
    Mutation(params, editing ? UO_EDIT_USER : UO_CREATE_USER, secrets);
    // What is kept of the commit holds no password once the request is out.
    params.removeMember(kUserPwd);
    params.removeMember(kUserConfirmPwd);
    m_pendingUserParams = params;
}

void UserController::AddUser(const UserData &user, const ProfileData &profile)
{
    Json::Value params(Json::objectValue);
    AppendProfileParams(params, profile);
    params["editPrivContent"] = false;
    params["userName"] = user.Name().toStdString();
    CommitUser(params, user);
}

void UserController::UpdateUser(const UserData &edited, const UserData &stored)
{
    Json::Value params(Json::objectValue);
    params["editInfo"] = true;
    params["id"] = stored.Id();
    params["newName"] = edited.Name().toStdString();
    params["userName"] = stored.Name().toStdString();
    params["oriDisplayLang"] = stored.Lang().toStdString();
    if (edited.AuthType() == 1) {
        params["status"] = edited.Status();
        params["expiredDate"] = edited.ExpireDate().toStdString();
    }
    CommitUser(params, edited);
}

void UserController::EnableUsers(const QStringList &users)
{
    emit SigLoadStarted();
    Json::Value params(Json::objectValue);
    params["users"] = Joined(users);
    Mutation(params, UO_ENABLE_USER, {});
}

void UserController::DisableUsers(const QStringList &users)
{
    emit SigLoadStarted();
    Json::Value params(Json::objectValue);
    params["users"] = Joined(users);
    Mutation(params, UO_DISABLE_USER, {});
}

void UserController::DeleteUsersFromWardex(const QStringList &users)
{
    emit SigLoadStarted();
    Json::Value params(Json::objectValue);
    params["mode"] = 1;
    params["users"] = Joined(users);
    Mutation(params, UO_DELETE_USER, {});
}

void UserController::DeleteUsersFromCRVM(const QStringList &users)
{
    emit SigLoadStarted();
    Json::Value params(Json::objectValue);
    params["mode"] = 2;
    params["users"] = Joined(users);
    Mutation(params, UO_DELETE_USER, {});
}

void UserController::DeleteGroupsFromWardex(const QStringList &groups)
{
    emit SigLoadStarted();
    Json::Value params(Json::objectValue);
    params["mode"] = 1;
    params["groups"] = Joined(groups);
    Mutation(params, UO_DELETE_GROUP, {});
}

void UserController::DeleteGroupsFromCRVM(const QStringList &groups)
{
    emit SigLoadStarted();
    Json::Value params(Json::objectValue);
    params["mode"] = 2;
    params["groups"] = Joined(groups);
    Mutation(params, UO_DELETE_GROUP, {});
}

void UserController::SaveGroup(const GroupData &group, const ProfileData &profile)
{
    emit SigLoadStarted();
    Json::Value params(Json::objectValue);
    params["id"] = group.Id();
    params["groupName"] = group.Name().toStdString();
    params["groupDesc"] = group.Desc().toStdString();
    AppendProfileParams(params, profile);
    Mutation(params, UO_SAVE_GROUP, {});
}

void UserController::ChangeUserProfile(const QList<int> &ids, const ProfileData &profile,
                                       bool editPrivContent, bool isGroup)
{
    Json::Value params(Json::objectValue);
    params["editPrivContent"] = editPrivContent;
    params["id"] = JoinedIds(ids);
    params["isGroup"] = isGroup;
    AppendProfileParams(params, profile);
    Mutation(params, UO_CHANGE_USER_PROFILE, {});
}

void UserController::AddProfile(const ProfileData &profile)
{
    Json::Value params(Json::objectValue);
    AppendProfileParams(params, profile);
    Mutation(params, UO_ADD_PROFILE, {});
}

void UserController::EditProfile(const ProfileData &profile)
{
    Json::Value params(Json::objectValue);
    params["editPrivContent"] = true;
    AppendProfileParams(params, profile);
    Mutation(params, UO_EDIT_PROFILE, {});
}

void UserController::DeleteProfiles(const QStringList &ids)
{
    emit SigLoadStarted();
    Json::Value params(Json::objectValue);
    params["id"] = Joined(ids);
    Mutation(params, UO_DELETE_PROFILE, {});
}

// ---- dual-authentication conflict check -------------------------------------------------------

QString UserController::ConflictQuestion(const QString &profileName)
{
    QString text = StrTable::LoadStr(StrTable::user_dual_auth_profile_conflict);
    return text.replace(QLatin1String("{0}"), profileName.toHtmlEscaped());
}

void UserController::CheckProfileConflict(const QList<int> &userIds, const ProfileData &profile,
                                          BorvBaseWindow *window, QSharedPointer<ActionHolderBase> action)
{
    if (userIds.isEmpty()) {
        if (action) {
            action->DoAction();
        }
        return;
    }
    Json::Value params(Json::objectValue);
    params["userIds"] = JoinedIds(userIds);
    params["privProfileId"] = profile.Id();
    if (window) {
        Mask(window, true);
    }
    QSharedPointer<DualAuthProfileCheckBackData> back(new DualAuthProfileCheckBackData);
    back->profileName = profile.Name();
    back->window = window;
    back->action = action;
    const int id = SendWebApi(
        QStringLiteral("BORV.Vantory.DualAuth"), QStringLiteral("CheckProfile"), 1, m_crvId, params, back,
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<UserController>(this, &UserController::ConflictCallback)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    if (id > 0) {
        m_conflictReqIds.append(id);
    }
}

void UserController::ConflictCallback(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible> owner)
{
    const auto *back = dynamic_cast<const DualAuthProfileCheckBackData *>(owner.data());
    if (!back) {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "pData = nullptr");
        return;
    }
    BorvBaseWindow *window = back->window.data();
    if (!window) {
        return;
    }
    Mask(window, false);
    if (!success) {
        // The assignment is not made on a check that did not answer.
        BorvMsgWidget::ShowErrorMsgBox(window, data);
        return;
    }
    const QSharedPointer<ActionHolderBase> action = back->action;
    if (JsonIn(data, "conflict", false)) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(window, ConflictQuestion(back->profileName),
                                                       ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        if (box && action) {
            connect(box, &BorvMsgWidget::SigYesClicked, this, [action]() { action->DoAction(); });
        }
    } else if (action) {
        action->DoAction();
    }
}
