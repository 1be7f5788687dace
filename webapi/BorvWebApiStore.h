#pragma once
// Loads one list from one web-API method page by page and hands it to list widgets as
// records: the reply is checked against a rule built from the configuration, each element
// of the record array becomes a Record with its id and the configured fields, and the
// server's total count is kept for paging. GUI thread only.
//
// A reply's records are checked against the rule and read on the parse thread, as its text is
// parsed (BorvWebApiCallback::Prepare): the GUI thread only takes them. Data handed in
// (LoadData) and replies that come another way (a compound request's) are read in LoadBack.
//
// Bound: one load keeps at most the page it asked for ("limit" above 0 in its parameters) and
// never more than the store's record bound (kMaxRecords unless set): the records of a reply
// beyond it (a broken or hostile server) are dropped unread, with a journal line, and IsCut()
// tells the list to say so.

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/VTRYJson.h"
#include "webapi/Destructible.h"
#include "webapi/ListReplyCut.h"

class BorvWebApiStore;
class BorvWebApiCallback;

class Record
{
public:
    std::string id;
    Json::Value data;
    const BorvWebApiStore *store = nullptr;
};
typedef QList<QSharedPointer<Record>> RecordPtrList;
Q_DECLARE_METATYPE(RecordPtrList)

// Per-load callback: emits SigCallback once and deletes itself.
class BorvWebApiStoreCallback : public QObject
{
    Q_OBJECT
public:
    explicit BorvWebApiStoreCallback(QObject *parent = nullptr) : QObject(parent) {}
    virtual void Callback(const RecordPtrList &records, bool blSuccess);

signals:
    void SigCallback(RecordPtrList Records, bool blSuccess);
};

// Per-load callback carrying a value for the receiver, which deletes the sender itself.
class DataCallback : public BorvWebApiStoreCallback
{
    Q_OBJECT
public:
    explicit DataCallback(const Json::Value &value, QObject *parent = nullptr)
        : BorvWebApiStoreCallback(parent), m_value(value)
    {
    }
    void Callback(const RecordPtrList &records, bool blSuccess) override;
    const Json::Value &GetData() const { return m_value; }

private:
    Json::Value m_value;
};

// Owner guard of one load: deletes the load's callback when the load ends without a reply.
class StoreCallbackHolder : public Destructible
{
public:
    explicit StoreCallbackHolder(BorvWebApiStoreCallback *callback) : m_callback(callback) {}
    ~StoreCallbackHolder() override;
    BorvWebApiStoreCallback *Take()
    {
        BorvWebApiStoreCallback *callback = m_callback;
        m_callback = nullptr;
        return callback;
    }

private:
    BorvWebApiStoreCallback *m_callback;
};

class BorvWebApiStore : public QObject
{
    Q_OBJECT
public:
    // The records one load keeps at most: twice the 10,000 rows every list must stay quick with.
    static constexpr int kMaxRecords = 20000;

    explicit BorvWebApiStore(QObject *parent = nullptr);
    ~BorvWebApiStore() override;

    void SetApi(QString api, QString method, int version);
    void SetCrvId(int serverId) { m_serverId = serverId; }
    void SetBaseParams(const Json::Value &params);
    void SetStructure(QString root, QString total, QString id);
    void SetFields(std::set<std::string> names);
    void SetFields(std::map<std::string, std::string> fields);
    void SetDropWebResponse(bool drop) { m_blDropWebResponse = drop; }
    void SetCheckTotalProperty(bool check) { m_blCheckTotal = check; }
    // The most records one load keeps (1 or more; kMaxRecords by default).
    void SetMaxRecords(int max) { m_maxRecords = max > 0 ? max : 1; }
    int GetMaxRecords() const { return m_maxRecords; }
    // A load of a whole list (no "limit" above 0, "start" 0 or none) asks its first `records`
    // first (0, the default: none): that page ends the load as any reply does (the load's
    // callback, SigLoad), and when the server holds more, the whole list is asked at once and
    // comes as one more SigLoad, during which IsRestOfFirstPage() is true (its first records are
    // the page's in the normal case; a list changed in between may differ). A rest that fails
    // leaves the page's records, but one refused as larger than the client reads empties the
    // store as that list in one reply would (IsRefused(), one more SigLoad of no records). A server that answers the page with more records than it asked
    // has sent the whole list: that reply is the load's, bounded as the whole list's. A list shows its first rows after the reply of a page, not of
    // thousands of records.
    void SetFirstPage(int records) { m_firstPage = records > 0 ? records : 0; }
    // Whether the whole list after a first page is on its way, and whether the SigLoad going out
    // is its.
    bool IsLoadingRest() const { return m_reqId != 0 && m_phase == Phase::Rest; }
    bool IsRestOfFirstPage() const { return m_deliveringRest; }
    // Builds the reply callback and the data rule from the configuration; a later call
    // rebuilds the rule from the configuration then in force. The checker of the records is
    // shared with every store set up with the same record rule (built by the first one).
    void Setup();

    void Load(Json::Value params, BorvWebApiStoreCallback *callback);
    void LoadData(const Json::Value &data, BorvWebApiStoreCallback *callback);
    void AbortWebapi();
    void LoadBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

    QString GetApi() const { return m_api; }
    QString GetMethod() const { return m_method; }
    int GetVersion() const { return m_version; }
    int GetCrvId() const { return m_serverId; }
    Json::Value GetParam() const { return m_baseParams; }
    int GetTotalCount() const { return m_total; }
    void SetTotalCount(int total) { m_total = total; }
    RecordPtrList &GetList() { return m_records; }
    QSharedPointer<Record> GetAt(int index) const;
    const Json::Value &GetWebResponse() const { return m_webResponse; }
    bool IsLoading() const { return m_reqId != 0; }
    // Empties the list (a long one is let go on a pool thread, as a new load lets the last go).
    void ClearStore();
    const Json::Value &GetDataRule() const { return m_dataRule; }
    int GetReqId() const { return m_reqId; }
    // Whether the last load dropped records beyond its bound, and how many records its reply held.
    bool IsCut() const { return m_cut; }
    int GetReplyRecordCount() const { return m_replyRecords; }
    // Whether the last load failed because its reply was larger than the client reads (the
    // server sent more than the client can show).
    bool IsRefused() const { return m_refused; }
    // Both as the list's note says them.
    ListReplyCut GetListCut() const;

    // Tests: called at the start of every reading of a reply's records, on the thread that
    // reads it (none when empty).
    static void SetReadHook(std::function<void()> hook);

signals:
    void SigBeforeLoad(const BorvWebApiStore *pStore);
    void SigLoad(const BorvWebApiStore *pStore, RecordPtrList Records);

private:
    // The rule of a whole reply; with elements false, its record list's elements are not checked.
    Json::Value MakeJsonDataRule(bool elements = true) const;
    Json::Value MakeRecordRule() const;
    // The records a load with these parameters keeps at most.
    int RecordBound(const Json::Value &params) const;
    // Sends the request of a load with its reply callback, which keeps at most bound records.
    void Send(const Json::Value &params, QSharedPointer<Destructible> holder, int bound);

    // What a reply is read by, copied from the store when a load starts (the parse thread
    // reads it while the store may change); what a reading gives; the callback that reads on
    // the parse thread.
    struct Shape;
    class Reading;
    class ReplyCallback;
    std::shared_ptr<const Shape> MakeShape() const;
    // The reply's records checked and read (at most bound), from data; with take the records
    // are moved out of data.
    static std::shared_ptr<const Reading> Read(const Shape &shape, Json::Value &data, bool take, int bound,
                                               size_t cutListLength);

    QString m_api;
    QString m_method;
    int m_version = 0;
    int m_serverId = 0;
    Json::Value m_baseParams;
    std::string m_rootKey = "data";
    std::string m_totalKey = "total";
    std::string m_idKey = "id";
    std::map<std::string, std::string> m_fields;
    bool m_blDropWebResponse = true;
    bool m_blCheckTotal = true;
    int m_maxRecords = kMaxRecords;
    int m_replyRecords = 0;
    bool m_cut = false;
    bool m_refused = false;

    int m_reqId = 0;
    // What the load in flight asks: the list (or a page the load asked itself), the first page
    // of a whole list, or the whole list after that page (m_restParams).
    enum class Phase
    {
        List,
        FirstPage,
        Rest,
    };
    Phase m_phase = Phase::List;
    int m_firstPage = 0;
    Json::Value m_restParams;
    bool m_deliveringRest = false;
    // Drops the references to records, those of a long list on a pool thread (freeing 10,000
    // records is work of many frames); records still held elsewhere stay.
    static void ReleaseRecords(RecordPtrList &records);
    RecordPtrList m_records;
    int m_total = 0;
    Json::Value m_dataRule;
    Json::Value m_shapeRule;
    std::shared_ptr<const VTRYJson::ValidateWorker> m_recordChecker;
    QSharedPointer<BorvWebApiCallback> m_callback;
    const RecordPtrList m_emptyList;
    Json::Value m_webResponse;
};

Q_DECLARE_METATYPE(const BorvWebApiStore *)
