#pragma once
// Item model filled from the records of a BorvWebApiStore on every load: one item per
// record, optionally grouped into a tree by one member per level, each level optionally
// starting with a fixed first item; mappings set item data from paths into the record.
// A load of more than kStepRecords records is read kStepRecords per turn of the event loop into
// items of its own, which replace the model's rows (SigLoadDone) when the last is read; a newer
// load replaces one still being read. GUI thread only.

#include <QHash>
#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QStandardItemModel>
#include <QVariant>
#include <QVector>

#include <json/json.h>

#include <memory>

#include "webapi/BorvWebApiStore.h"

class QTimer;

class BorvWebApiModel : public QStandardItemModel
{
    Q_OBJECT
public:
    // One step of a path: a member name, or an array index.
    class JsonIndex
    {
    public:
        explicit JsonIndex(unsigned int index) : m_index(index) {}
        explicit JsonIndex(const char *name) : m_name(name), m_index(~0u) {}
        const char *Name() const { return m_name; }
        unsigned int Index() const { return m_index; }

    private:
        const char *m_name = nullptr;
        unsigned int m_index;
    };

    // A path and the value returned when it cannot be followed.
    class JsonIndices
    {
    public:
        JsonIndices() = default;
        JsonIndices(QList<JsonIndex> steps, const Json::Value &defaultValue)
            : m_steps(std::move(steps)), m_default(defaultValue)
        {
        }
        JsonIndices(JsonIndex step, const Json::Value &defaultValue)
            : m_steps({step}), m_default(defaultValue)
        {
        }
        const QList<JsonIndex> &Steps() const { return m_steps; }
        const Json::Value &Default() const { return m_default; }

    private:
        QList<JsonIndex> m_steps;
        Json::Value m_default;
    };

    class JsonValueGetter
    {
    public:
        virtual ~JsonValueGetter() = default;
        virtual QVariant operator()(const Json::Value &value) = 0;
    };
    class JsonIntGetter : public JsonValueGetter
    {
    public:
        QVariant operator()(const Json::Value &value) override;
    };
    class JsonStrGetter : public JsonValueGetter
    {
    public:
        QVariant operator()(const Json::Value &value) override;
    };

    typedef QPair<QPair<JsonIndices, QSharedPointer<JsonValueGetter>>, int> Mapping;
    typedef QList<Mapping> MappingList;

    static const QSharedPointer<JsonValueGetter> JSON_INT_GETTER;
    static const QSharedPointer<JsonValueGetter> JSON_STR_GETTER;

    // Records read into the model per turn of the event loop.
    static constexpr int kStepRecords = 2000;

    explicit BorvWebApiModel(QObject *parent = nullptr);
    ~BorvWebApiModel() override;

    void SetApiStore(QSharedPointer<BorvWebApiStore> store);
    void SetMaxDepth(int depth) { m_maxDepth = depth; }
    void AddGroupBy(const char *key, QSharedPointer<JsonValueGetter> getter);
    void AddGroupBy(JsonIndices &path, QSharedPointer<JsonValueGetter> getter);
    void AddMapping(int depth, JsonIndices path, int role, QSharedPointer<JsonValueGetter> getter);
    void AddMapping(int depth, const char *key, const Json::Value &defaultValue, int role,
                    QSharedPointer<JsonValueGetter> getter);
    void AddBaseItem(int depth, QSharedPointer<QStandardItem> item);
    static const MappingList &DefaultMapping();

    QStandardItem *CreateInsertItem(const Json::Value &json, const MappingList &mappings,
                                    QStandardItem *parent);
    // The groups of a load made so far: under each parent item, its group items by key.
    typedef QHash<QStandardItem *, QHash<QString, QStandardItem *>> Groups;
    void Dump(const Json::Value &json, int depth, QStandardItem *parent, Groups &groups);
    // The value at the path, or the path's default where it cannot be followed (no copy).
    static const Json::Value &JsonValueAt(const Json::Value &json, const JsonIndices &path);

signals:
    void SigLoadDone();

public slots:
    void SlotLoad(const BorvWebApiStore *pStore, RecordPtrList RecordList);

private:
    // A load being read: its records, the next to read and the items made so far.
    struct Fill
    {
        RecordPtrList records;
        int next = 0;
        QStandardItem root;
        Groups groups;
    };
    // The next kStepRecords records of the load being read; after its last, its items in place of
    // the model's.
    void FillStep();

    QSharedPointer<BorvWebApiStore> m_store;
    std::unique_ptr<Fill> m_fill;
    QTimer *m_fillTimer = nullptr;
    QList<QPair<JsonIndices, QSharedPointer<JsonValueGetter>>> m_groupBy;
    QVector<MappingList> m_mappings;
    QVector<QSharedPointer<QStandardItem>> m_baseItems;
    int m_maxDepth = 1;
};
