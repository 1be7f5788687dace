#include "webapi/BorvWebApiStore.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QThreadPool>

#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "platform/ProcessMemory.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

static_assert(BorvWebApiStore::kMaxRecords == VTRYJson::kMaxListElements, "a reply's lists are read that far");

namespace BorvWebApiStoreFile {

// Callbacks whose holder ended while the application was closing down: kept, reachable, until
// the process ends (StoreCallbackHolder's destructor says why).
std::mutex g_leftAtExitMutex;
std::vector<BorvWebApiStoreCallback *> *g_leftAtExit = new std::vector<BorvWebApiStoreCallback *>;

// Stores of one kind (every recording list, every event list) check their records by the same
// rule, so its checker is built once per process and shared: a checker never changes once built.
// Rules come from the code's configurations; past this many distinct ones a checker is built
// per store and not kept.
constexpr size_t kMaxKeptCheckers = 64;

const VTRYJson::Validator &SharedValidator()
{
    static const VTRYJson::Validator validator;
    return validator;
}

std::shared_ptr<const VTRYJson::ValidateWorker> CheckerFor(const Json::Value &recordRule)
{
    static std::mutex mutex;
    static std::map<Json::Value, std::shared_ptr<const VTRYJson::ValidateWorker>> kept;
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = kept.find(recordRule);
    if (found != kept.end()) {
        return found->second;
    }
    std::shared_ptr<const VTRYJson::ValidateWorker> checker = SharedValidator().MakeWorker(recordRule);
    if (checker && kept.size() < kMaxKeptCheckers) {
        kept.emplace(recordRule, checker);
    }
    return checker;
}

std::mutex g_hookMutex;
std::function<void()> g_readHook;

void RunReadHook()
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_readHook;
    }
    if (hook)
        hook();
}

// The rule of every record's id.
const char *const kIdRule = "string|int|uint";

Json::Value TypeRule(const char *type)
{
    Json::Value rule(Json::objectValue);
    rule["type"] = type;
    return rule;
}

// Record lists at least this long are let go on a pool thread.
constexpr int kReleaseApartRecords = 1000;

}  // namespace BorvWebApiStoreFile

void BorvWebApiStore::ReleaseRecords(RecordPtrList &records)
{
    // The store's references to a long list go on a pool thread, where the last of them free the
    // records: 10,000 cameras' records took the GUI thread 90 ms and more to free, most of it the
    // allocator gathering what they held.
    if (records.size() < BorvWebApiStoreFile::kReleaseApartRecords) {
        records.clear();
        return;
    }
    RecordPtrList gone;
    gone.swap(records);
    QThreadPool::globalInstance()->start([gone = std::move(gone)]() mutable {
        gone.clear();
        ProcessMemory::GiveBack();
    });
}

void BorvWebApiStore::ClearStore()
{
    ReleaseRecords(m_records);
}

struct BorvWebApiStore::Shape
{
    const BorvWebApiStore *store = nullptr;
    std::string api;
    std::string method;
    std::string rootKey;
    std::string totalKey;
    std::string idKey;
    std::map<std::string, std::string> fields;
    bool checkTotal = true;
    bool keepResponse = false;
    Json::Value shapeRule;
    // The record rule's checker: null when the fields make no valid rule (no reply is read then).
    std::shared_ptr<const VTRYJson::ValidateWorker> recordChecker;

    // Beside fields, in their order: the check of a field's value (null for "all"); and the
    // check of the record id.
    std::vector<std::shared_ptr<const VTRYJson::ValidateWorker>> fieldChecks;
    std::shared_ptr<const VTRYJson::ValidateWorker> idCheck;

    enum class Fit
    {
        Broken,  // breaks the record rule (or its id is out of the id range): the reply is refused
        Lacks,   // lacks a field that is not "all": the record is left out
        Whole,   // read: its members that are no field are in extras
    };
    // One walk of the record's members beside the fields (both in name order), no lookup: the
    // record rule's check, the id's range (signed ints, texts, unsigned values up to 4294967295)
    // and what the record lacks or holds beyond the fields.
    Fit Walk(const Json::Value &element, std::vector<std::string> &extras, std::set<std::string> &missing) const;
};

class BorvWebApiStore::Reading : public WebApiPrepared
{
public:
    const Shape *shape = nullptr;
    bool valid = false;
    RecordPtrList records;
    int total = 0;
    int replyRecords = 0;
    bool cut = false;
    Json::Value response;  // the reply without its records, when the store keeps it
};

class BorvWebApiStore::ReplyCallback : public BorvWebApiCallbackAdapter<BorvWebApiStore>
{
public:
    ReplyCallback(BorvWebApiStore *store, std::shared_ptr<const Shape> shape, int bound)
        : BorvWebApiCallbackAdapter<BorvWebApiStore>(store, &BorvWebApiStore::LoadBack),
          m_shape(std::move(shape)),
          m_bound(bound)
    {
    }

    // On the parse thread: the reply's records taken out of its data as they are checked.
    void Prepare(WebApiInfo &info) override
    {
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        if (data)
            info.SetPrepared(BorvWebApiStore::Read(*m_shape, *data, true, m_bound, info.GetCutListLength()));
    }

    const Shape *GetShape() const { return m_shape.get(); }

    // The records beyond the load's bound are not built by the parse.
    const char *KeptList(size_t &maxElements) const override
    {
        maxElements = static_cast<size_t>(m_bound > 0 ? m_bound : 1);
        return m_shape->rootKey.c_str();
    }

private:
    const std::shared_ptr<const Shape> m_shape;
    const int m_bound;
};

ListReplyCut BorvWebApiStore::GetListCut() const
{
    if (m_refused)
        return ListReplyCut::RefusedList();
    return m_cut ? ListReplyCut::CutList(static_cast<size_t>(m_replyRecords)) : ListReplyCut();
}

void BorvWebApiStore::SetReadHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(BorvWebApiStoreFile::g_hookMutex);
    BorvWebApiStoreFile::g_readHook = std::move(hook);
}

void BorvWebApiStoreCallback::Callback(const RecordPtrList &records, bool blSuccess)
{
    emit SigCallback(records, blSuccess);
    deleteLater();
}

void DataCallback::Callback(const RecordPtrList &records, bool blSuccess)
{
    emit SigCallback(records, blSuccess);
}

StoreCallbackHolder::~StoreCallbackHolder()
{
    if (!m_callback) {
        return;
    }
    if (QCoreApplication::closingDown()) {
        // The application's end frees the events still queued while it holds their list's lock,
        // and a holder may go with one of them (a reply on its way to the GUI thread): a deletion
        // posted now, or the callback's own removal of its queued events, would wait for that
        // lock for ever, and the process hung at its exit. The callback is kept to the end.
        std::lock_guard<std::mutex> lock(BorvWebApiStoreFile::g_leftAtExitMutex);
        BorvWebApiStoreFile::g_leftAtExit->push_back(m_callback);
        return;
    }
    m_callback->deleteLater();
}

BorvWebApiStore::BorvWebApiStore(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<RecordPtrList>("RecordPtrList");
    qRegisterMetaType<const BorvWebApiStore *>("const BorvWebApiStore*");
}

BorvWebApiStore::~BorvWebApiStore()
{
    AbortWebapi();
}

void BorvWebApiStore::SetApi(QString api, QString method, int version)
{
    m_api = std::move(api);
    m_method = std::move(method);
    m_version = version;
}

void BorvWebApiStore::SetBaseParams(const Json::Value &params)
{
    if (!params.isObject()) {
        return;
    }
    m_baseParams = params;
    m_baseParams["dateFmt"] = DateTimeFormatter::GetCrvmDateFotmat().toStdString();
}

void BorvWebApiStore::SetStructure(QString root, QString total, QString id)
{
    m_rootKey = root.toStdString();
    if (!total.isEmpty()) {
        m_totalKey = total.toStdString();
    }
    if (!id.isEmpty()) {
        m_idKey = id.toStdString();
    }
}

void BorvWebApiStore::SetFields(std::set<std::string> names)
{
    m_fields.clear();
    for (const std::string &name : names) {
        m_fields[name] = "all";
    }
}

void BorvWebApiStore::SetFields(std::map<std::string, std::string> fields)
{
    m_fields = std::move(fields);
}

Json::Value BorvWebApiStore::MakeRecordRule() const
{
    Json::Value record(Json::objectValue);
    record["type"] = "object";
    record["required"][m_idKey] = BorvWebApiStoreFile::kIdRule;
    Json::Value optional(Json::objectValue);
    for (const auto &field : m_fields) {
        optional[field.first] = field.second;
    }
    record["optional"] = optional;
    return record;
}

Json::Value BorvWebApiStore::MakeJsonDataRule(bool elements) const
{
    Json::Value array(Json::objectValue);
    array["type"] = "array";
    if (elements) {
        array["element"] = MakeRecordRule();
    }
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["required"][m_rootKey] = array;
    if (m_blCheckTotal) {
        rule["required"][m_totalKey] = "int";
    }
    return rule;
}

void BorvWebApiStore::Setup()
{
    const Json::Value record = MakeRecordRule();
    m_shapeRule = MakeJsonDataRule(false);
    m_dataRule = m_shapeRule;
    m_dataRule["required"][m_rootKey]["element"] = record;
    m_recordChecker = BorvWebApiStoreFile::CheckerFor(record);
}

void BorvWebApiStore::Load(Json::Value params, BorvWebApiStoreCallback *callback)
{
    emit SigBeforeLoad(this);
    AbortWebapi();
    QSharedPointer<Destructible> holder(new StoreCallbackHolder(callback));
    if (!params.isObject()) {
        params = Json::Value(Json::objectValue);
    }
    VTRYJson::ApplyTo(params, m_baseParams, false);
    if (VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3, "Api:[%s], Method:[%s], Param:%s",
                 m_api.toUtf8().constData(), m_method.toUtf8().constData(),
                 VTRYJson::WriteRedacted(params).c_str());
    }
    m_phase = Phase::List;
    m_restParams = Json::Value();
    // The records kept are those of the whole list: a server that sends more than the page asked
    // (it pages no list) has sent the whole list.
    const int bound = RecordBound(params);
    if (m_firstPage > 0 && JsonIn(params, "limit", 0) <= 0 && JsonIn(params, "start", 0) == 0) {
        m_phase = Phase::FirstPage;
        m_restParams = params;
        params["limit"] = m_firstPage;
    }
    Send(params, holder, bound);
}

void BorvWebApiStore::Send(const Json::Value &params, QSharedPointer<Destructible> holder, int bound)
{
    m_callback.reset(new ReplyCallback(this, MakeShape(), bound));
    m_reqId = SendWebApi(m_api, m_method, m_version, m_serverId, params, std::move(holder), m_callback, nullptr,
                         BorvWebApi::REDIRECT_NONE, false, false);
}

void BorvWebApiStore::LoadData(const Json::Value &data, BorvWebApiStoreCallback *callback)
{
    emit SigBeforeLoad(this);
    QSharedPointer<Destructible> holder(new StoreCallbackHolder(callback));
    LoadBack(true, data, Json::Value(), holder);
}

void BorvWebApiStore::AbortWebapi()
{
    if (m_reqId != 0) {
        const int id = m_reqId;
        m_reqId = 0;
        AbortReq(id);
    }
}

QSharedPointer<Record> BorvWebApiStore::GetAt(int index) const
{
    if (index < 0 || index >= m_records.size()) {
        return QSharedPointer<Record>();
    }
    return m_records.at(index);
}

BorvWebApiStore::Shape::Fit BorvWebApiStore::Shape::Walk(const Json::Value &element, std::vector<std::string> &extras,
                                                         std::set<std::string> &missing) const
{
    // Null passes the object test but has no id, which the rule requires.
    if (element.type() != Json::objectValue || !idCheck) {
        return Fit::Broken;
    }
    // The object's members come by their bytes, the shorter first on a tie: std::string's order,
    // the fields' order.
    const auto compare = [](const char *name, size_t length, const std::string &other) {
        const int byBytes = std::string::traits_type::compare(name, other.data(), std::min(length, other.size()));
        return byBytes != 0 ? byBytes : (length < other.size() ? -1 : (length > other.size() ? 1 : 0));
    };
    auto field = fields.cbegin();
    size_t at = 0;
    bool lacks = false;
    bool hasId = false;
    const auto end = element.end();
    for (auto it = element.begin(); it != end; ++it) {
        const char *nameEnd = nullptr;
        const char *name = it.memberName(&nameEnd);
        const size_t length = static_cast<size_t>(nameEnd - name);
        int order = 1;
        for (; field != fields.cend() && (order = compare(name, length, field->first)) > 0; ++field, ++at) {
            if (field->second != "all") {
                missing.insert(field->first);
                lacks = true;
            }
        }
        const Json::Value &value = *it;
        if (compare(name, length, idKey) == 0) {
            if (idCheck->Validate(value) != 0) {
                return Fit::Broken;
            }
            if (value.isUInt64() && !value.isInt() && value.asUInt64() > 4294967295ULL) {
                VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "Record id out of range at \"%s\" \"%s\"", api.c_str(),
                         method.c_str());
                return Fit::Broken;
            }
            hasId = true;
        }
        if (field != fields.cend() && order == 0) {
            if (fieldChecks[at] && fieldChecks[at]->Validate(value) != 0) {
                return Fit::Broken;
            }
            ++field;
            ++at;
        } else {
            extras.emplace_back(name, length);
        }
    }
    for (; field != fields.cend(); ++field) {
        if (field->second != "all") {
            missing.insert(field->first);
            lacks = true;
        }
    }
    if (!hasId) {
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG, "Missing required member: %s", idKey.c_str());
        return Fit::Broken;
    }
    return lacks ? Fit::Lacks : Fit::Whole;
}

int BorvWebApiStore::RecordBound(const Json::Value &params) const
{
    const int limit = JsonIn(params, "limit", 0);
    return limit > 0 && limit < m_maxRecords ? limit : m_maxRecords;
}

std::shared_ptr<const BorvWebApiStore::Shape> BorvWebApiStore::MakeShape() const
{
    auto shape = std::make_shared<Shape>();
    shape->store = this;
    shape->api = m_api.toStdString();
    shape->method = m_method.toStdString();
    shape->rootKey = m_rootKey;
    shape->totalKey = m_totalKey;
    shape->idKey = m_idKey;
    shape->fields = m_fields;
    shape->checkTotal = m_blCheckTotal;
    shape->keepResponse = !m_blDropWebResponse;
    shape->shapeRule = m_shapeRule;
    shape->recordChecker = m_recordChecker;
    shape->idCheck = BorvWebApiStoreFile::CheckerFor(BorvWebApiStoreFile::TypeRule(BorvWebApiStoreFile::kIdRule));
    shape->fieldChecks.reserve(m_fields.size());
    for (const auto &field : m_fields) {
        shape->fieldChecks.push_back(field.second == "all" ? nullptr
                                                           : BorvWebApiStoreFile::CheckerFor(
                                                                 BorvWebApiStoreFile::TypeRule(field.second.c_str())));
    }
    return shape;
}

std::shared_ptr<const BorvWebApiStore::Reading> BorvWebApiStore::Read(const Shape &shape, Json::Value &data, bool take,
                                                                      int bound, size_t cutListLength)
{
    BorvWebApiStoreFile::RunReadHook();
    auto reading = std::make_shared<Reading>();
    reading->shape = &shape;
    // Only the records the load keeps are checked and read: the rest of a longer list is dropped.
    Json::Value *list = data.isObject() ? const_cast<Json::Value *>(VTRYJson::FindMember(data, shape.rootKey.c_str()))
                                        : nullptr;
    const Json::ArrayIndex kept =
        list && list->isArray() ? std::min(list->size(), static_cast<Json::ArrayIndex>(bound)) : 0;
    if (!list || !list->isArray() || !shape.recordChecker ||
        BorvWebApiStoreFile::SharedValidator().Validate(shape.shapeRule, data) != 0) {
        return reading;
    }
    Json::Value &records = *list;
    // Each record checked, and read when it holds the fields, in one walk of its members; a
    // record that breaks the rule refuses the whole reply.
    std::set<std::string> missing;
    std::vector<std::string> extras;
    RecordPtrList read;
    read.reserve(static_cast<int>(kept));
    for (Json::ArrayIndex i = 0; i < kept; ++i) {
        Json::Value &element = records[i];
        extras.clear();
        const Shape::Fit fit = shape.Walk(element, extras, missing);
        if (fit == Shape::Fit::Broken) {
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "Record %u breaks the record rule at \"%s\" \"%s\"", i,
                     shape.api.c_str(), shape.method.c_str());
            return reading;
        }
        if (fit == Shape::Fit::Lacks) {
            continue;
        }
        QSharedPointer<Record> record(new Record);
        record->store = shape.store;
        // Taken whole, without a lookup and an insertion for each field; the members that are no
        // field go.
        const Json::Value &id = *VTRYJson::FindMember(element, shape.idKey.c_str());
        record->id = id.isInt() ? std::to_string(id.asInt64()) : VTRYJson::ToText(id);
        if (take)
            record->data.swap(element);
        else
            record->data = element;
        for (const std::string &extra : extras)
            record->data.removeMember(extra);
        read.append(record);
    }
    reading->valid = true;
    reading->records.swap(read);
    // A list longer than any list keeps, or than this load keeps, was cut while it was read:
    // the parse tells how long the server's was.
    const size_t listed = records.size() >= VTRYJson::kMaxListElements || records.size() >= static_cast<size_t>(bound)
                              ? std::max<size_t>(records.size(), cutListLength)
                              : records.size();
    reading->replyRecords = static_cast<int>(std::min<size_t>(listed, std::numeric_limits<int>::max()));
    reading->cut = listed > kept;
    if (reading->cut) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "%d records at \"%s\" \"%s\": the first %u kept",
                 reading->replyRecords, shape.api.c_str(), shape.method.c_str(), kept);
    }
    reading->total = shape.checkTotal ? JsonIn(data, shape.totalKey.c_str(), 0) : static_cast<int>(kept);
    if (!missing.empty()) {
        std::string names;
        for (const std::string &name : missing) {
            names += names.empty() ? name : ", " + name;
        }
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "Missed record fields: %s at \"%s\" \"%s\"", names.c_str(),
                 shape.api.c_str(), shape.method.c_str());
    }
    if (take) {
        // The parsed records are read: the tree they were part of goes with the reply.
        records = Json::Value(Json::arrayValue);
    }
    if (shape.keepResponse) {
        Json::Value response(Json::objectValue);
        response[shape.rootKey] = Json::Value(Json::arrayValue);
        reading->response = VTRYJson::Apply(std::move(response), data, false);
        reading->response[shape.rootKey] = Json::Value(Json::arrayValue);
    }
    return reading;
}

void BorvWebApiStore::LoadBack(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner)
{
    BorvWebApiStoreCallback *callback = nullptr;
    if (auto *holder = dynamic_cast<StoreCallbackHolder *>(owner.data())) {
        callback = holder->Take();
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3, "Store loaded: %s",
                 VTRYJson::WriteRedacted(data).c_str());
    }
    const Phase phase = m_phase;
    m_phase = Phase::List;
    if (phase == Phase::Rest && !success) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "The rest of the list at \"%s\" \"%s\" failed",
                 m_api.toUtf8().constData(), m_method.toUtf8().constData());
        const WebApiInfo *failed = BorvWebApiCallback::Delivering();
        if (!failed || !failed->IsRefusedAsLarge()) {
            // The page stays what the list shows.
            m_reqId = 0;
            return;
        }
        // A whole list larger than the client reads is refused as a load of it in one reply is:
        // the page was only its start.
    }
    ReleaseRecords(m_records);
    m_replyRecords = 0;
    m_cut = false;
    m_refused = false;
    m_reqId = 0;
    // The reading the parse thread made of this reply, or one made here.
    const WebApiInfo *delivering = BorvWebApiCallback::Delivering();
    std::shared_ptr<const Reading> reading;
    if (success && delivering) {
        const auto *replyCallback = dynamic_cast<const ReplyCallback *>(delivering->GetCallback().data());
        reading = std::dynamic_pointer_cast<const Reading>(delivering->GetPrepared());
        if (reading && (!replyCallback || reading->shape != replyCallback->GetShape()))
            reading.reset();
    }
    std::shared_ptr<const Shape> shape;
    if (success && !reading) {
        shape = MakeShape();
        reading = Read(*shape, const_cast<Json::Value &>(data), false, RecordBound(params),
                       delivering ? delivering->GetCutListLength() : 0);
    }
    if (reading && reading->valid) {
        m_records = reading->records;
        m_replyRecords = reading->replyRecords;
        m_cut = reading->cut;
        m_total = reading->total;
        if (!m_blDropWebResponse) {
            m_webResponse = reading->response;
        }
        if (phase == Phase::FirstPage && m_replyRecords == m_firstPage && m_records.size() == m_firstPage &&
            m_total > m_firstPage) {
            // The server holds more than the page: the whole list, asked before the page goes out
            // (a load started by a receiver of the page replaces it).
            m_phase = Phase::Rest;
            Send(m_restParams, QSharedPointer<Destructible>(), RecordBound(m_restParams));
        }
        if (callback) {
            callback->Callback(m_records, true);
        }
        m_deliveringRest = phase == Phase::Rest;
        emit SigLoad(this, m_records);
        m_deliveringRest = false;
        return;
    }
    m_total = 0;
    m_refused = !success && delivering && delivering->IsRefusedAsLarge();
    // A failed load has no reply to keep: what an earlier reply said must not pass for its answer.
    m_webResponse = Json::Value();
    if (callback) {
        callback->Callback(m_emptyList, false);
    }
    emit SigLoad(this, m_emptyList);
}
