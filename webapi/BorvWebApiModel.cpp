/*
 * Turns the records of a store's load into a tree of items. SlotLoad starts a load, FillStep reads
 * it in batches, and Dump places each record under its groups, with CreateInsertItem setting the
 * item data through paths and getters. The items grow under a root outside the model and move in
 * together at the end, so views never see half a load. Depth, groupings, mappings and base items
 * are consulted for every record, so set them before a load: a change between two batches would
 * mix two layouts.
 */
#include "webapi/BorvWebApiModel.h"

#include <QTimer>

#include <climits>
#include <cstring>

#include "core/VTRYJson.h"

// DefaultMapping copies these pointers on its first call and keeps them, so it must not be called
// from another file's static initialisation, where they could still be null.
const QSharedPointer<BorvWebApiModel::JsonValueGetter> BorvWebApiModel::JSON_INT_GETTER(
    new BorvWebApiModel::JsonIntGetter);
const QSharedPointer<BorvWebApiModel::JsonValueGetter> BorvWebApiModel::JSON_STR_GETTER(
    new BorvWebApiModel::JsonStrGetter);

QVariant BorvWebApiModel::JsonIntGetter::operator()(const Json::Value &value)
{
    // Values without an int reading (texts that are no decimal integer, numbers outside
    // the int range, arrays and objects) give an invalid variant instead of throwing.
    if (value.isNull()) {
        return QVariant(0);
    }
    if (value.isBool()) {
        return QVariant(value.asBool() ? 1 : 0);
    }
    if (value.isInt()) {
        return QVariant(value.asInt());
    }
    if (value.isDouble() && !value.isIntegral()) {
        const double d = value.asDouble();
        // The cast drops the fraction, so the excluded bounds lie one beyond the int range:
        // 2147483647.5 gives 2147483647, while 2147483648.5 gives an invalid variant, as casting
        // it would be undefined.
        if (d > static_cast<double>(INT_MIN) - 1.0 && d < static_cast<double>(INT_MAX) + 1.0) {
            return QVariant(static_cast<int>(d));
        }
        return QVariant();
    }
    if (value.isString()) {
        bool ok = false;
        const int parsed = QString::fromStdString(value.asString()).toInt(&ok, 10);
        return ok ? QVariant(parsed) : QVariant();
    }
    return QVariant();
}

QVariant BorvWebApiModel::JsonStrGetter::operator()(const Json::Value &value)
{
    return QVariant(QString::fromUtf8(VTRYJson::ToText(value).c_str()));
}

BorvWebApiModel::BorvWebApiModel(QObject *parent) : QStandardItemModel(parent), m_fillTimer(new QTimer(this))
{
    // A zero interval fires once per turn of the event loop, which lets input and painting run
    // between two batches.
    m_fillTimer->setInterval(0);
    connect(m_fillTimer, &QTimer::timeout, this, &BorvWebApiModel::FillStep);
}

BorvWebApiModel::~BorvWebApiModel() = default;

void BorvWebApiModel::SetApiStore(QSharedPointer<BorvWebApiStore> store)
{
    if (m_store) {
        // Without this the former store's later loads would still replace the rows. Rows already
        // shown stay until the new store loads.
        disconnect(m_store.data(), &BorvWebApiStore::SigLoad, this, &BorvWebApiModel::SlotLoad);
    }
    m_store = store;
    // A load of the store before still going in gives way.
    m_fill.reset();
    m_fillTimer->stop();
    if (m_store) {
        connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &BorvWebApiModel::SlotLoad);
    }
}

void BorvWebApiModel::AddGroupBy(const char *key, QSharedPointer<JsonValueGetter> getter)
{
    // The order of the calls sets the levels: the first grouping applies at depth 0, the next at
    // depth 1. A record lacking the member gets the empty default, and Dump then leaves it out.
    m_groupBy.append(qMakePair(JsonIndices(JsonIndex(key), Json::Value("")), getter));
}

void BorvWebApiModel::AddGroupBy(JsonIndices &path, QSharedPointer<JsonValueGetter> getter)
{
    m_groupBy.append(qMakePair(path, getter));
}

void BorvWebApiModel::AddMapping(int depth, JsonIndices path, int role,
                                 QSharedPointer<JsonValueGetter> getter)
{
    if (depth < 0) {
        return;
    }
    // Levels skipped over get empty lists, not the default mapping: a first call with depth 2
    // makes three lists, and items at depths 0 and 1 carry no data until mapped themselves.
    if (m_mappings.size() < depth + 1) {
        m_mappings.resize(depth + 1);
    }
    m_mappings[depth].append(qMakePair(qMakePair(path, getter), role));
}

void BorvWebApiModel::AddMapping(int depth, const char *key, const Json::Value &defaultValue, int role,
                                 QSharedPointer<JsonValueGetter> getter)
{
    AddMapping(depth, JsonIndices(JsonIndex(key), defaultValue), role, getter);
}

void BorvWebApiModel::AddBaseItem(int depth, QSharedPointer<QStandardItem> item)
{
    if (depth < 0) {
        return;
    }
    if (m_baseItems.size() < depth + 1) {
        m_baseItems.resize(depth + 1);
    }
    m_baseItems[depth] = item;
}

const BorvWebApiModel::MappingList &BorvWebApiModel::DefaultMapping()
{
    static const MappingList mapping = {
        qMakePair(qMakePair(JsonIndices(JsonIndex("name"), Json::Value("")), JSON_STR_GETTER),
                  int(Qt::DisplayRole)),
        qMakePair(qMakePair(JsonIndices(JsonIndex("name"), Json::Value("")), JSON_STR_GETTER),
                  int(Qt::ToolTipRole)),
        qMakePair(qMakePair(JsonIndices(JsonIndex("id"), Json::Value(0)), JSON_INT_GETTER),
                  int(Qt::UserRole)),
    };
    return mapping;
}

// The result refers into json or into path, so both must outlive its use. For {"a":[7,8]} the path
// "a", 1 gives 8, "a", 2 gives the default, and an empty path gives json itself.
const Json::Value &BorvWebApiModel::JsonValueAt(const Json::Value &json, const JsonIndices &path)
{
    const Json::Value *current = &json;
    for (const JsonIndex &step : path.Steps()) {
        if (step.Name()) {
            // Checked first because a look-up by name in a value of another type, such as an array
            // or text, is an error in jsoncpp.
            if (!current->isObject()) {
                return path.Default();
            }
            current = current->find(step.Name(), step.Name() + std::strlen(step.Name()));
            if (!current) {
                return path.Default();
            }
        } else {
            if (!current->isArray() || step.Index() >= current->size()) {
                return path.Default();
            }
            current = &(*current)[static_cast<Json::ArrayIndex>(step.Index())];
        }
    }
    return *current;
}

QStandardItem *BorvWebApiModel::CreateInsertItem(const Json::Value &json, const MappingList &mappings,
                                                 QStandardItem *parent)
{
    QStandardItem *item = new QStandardItem;
    for (const Mapping &mapping : mappings) {
        const QSharedPointer<JsonValueGetter> &getter = mapping.first.second;
        if (getter) {
            item->setData((*getter)(JsonValueAt(json, mapping.first.first)), mapping.second);
        }
    }
    // The parent owns the item from here on; the returned pointer is only borrowed.
    parent->appendRow(item);
    return item;
}

void BorvWebApiModel::SlotLoad(const BorvWebApiStore *, RecordPtrList RecordList)
{
    if (!m_store) {
        return;
    }
    // A newer load replaces one still going in; the rows shown stay until this one is all in.
    m_fill.reset(new Fill);
    m_fill->records = std::move(RecordList);
    // The first batch is read at once, so a load of up to 2000 records is in the model, and
    // SigLoadDone emitted, before this slot returns. With 5000 records, two timer turns follow and
    // the second swaps the rows in.
    FillStep();
}

void BorvWebApiModel::FillStep()
{
    Fill *const fill = m_fill.get();
    if (!fill) {
        return;
    }
    const int end = qMin(fill->next + kStepRecords, fill->records.size());
    for (; fill->next < end; ++fill->next) {
        if (const QSharedPointer<Record> &record = fill->records.at(fill->next)) {
            Dump(record->data, 0, &fill->root, fill->groups);
        }
    }
    if (fill->next < fill->records.size()) {
        m_fillTimer->start();
        return;
    }
    m_fillTimer->stop();
    // Taken out of the member first, since slots reached by clear or SigLoadDone may start another
    // load or change the store, which resets m_fill.
    const std::unique_ptr<Fill> done = std::move(m_fill);
    // This drops the header items too, so header labels have to be set again after a load. An
    // empty load leaves the model empty and still reports that it is done.
    clear();
    if (done->root.rowCount() > 0) {
        invisibleRootItem()->appendRows(done->root.takeColumn(0));
    }
    emit SigLoadDone();
}

void BorvWebApiModel::Dump(const Json::Value &json, int depth, QStandardItem *parent, Groups &groups)
{
    // With one grouping, a maximum depth of 1 shows only the groups; 2 also shows the records
    // below them.
    if (depth >= m_maxDepth) {
        return;
    }
    const MappingList &mappings = depth < m_mappings.size() ? m_mappings.at(depth) : DefaultMapping();
    // Added only while the parent has no rows, so it comes first and once per parent. A clone is
    // needed because an item can sit under one parent only.
    if (depth < m_baseItems.size() && m_baseItems.at(depth) && parent->rowCount() == 0) {
        parent->appendRow(m_baseItems.at(depth)->clone());
    }
    if (depth >= m_groupBy.size()) {
        CreateInsertItem(json, mappings, parent);
        return;
    }
    const Json::Value &keyValue = JsonValueAt(json, m_groupBy.at(depth).first);
    if (keyValue.isArray() || keyValue.isObject()) {
        return;  // no text form: the record does not appear at this level
    }
    const QString key = QString::fromUtf8(VTRYJson::ToText(keyValue).c_str());
    if (key.isEmpty()) {
        return;
    }
    // The groups under a parent found by their key in one look-up (a list of thousands of records
    // falls into a few groups).
    QHash<QString, QStandardItem *> &children = groups[parent];
    auto group = children.find(key);
    if (group == children.end()) {
        // A group's item takes its data from the first record with that key; later records only
        // add children. Keys x, y, x give the groups x and y, with the first and third records
        // under x.
        group = children.insert(key, CreateInsertItem(json, mappings, parent));
    }
    // The recursion can insert into groups, so children and group must not be used after this
    // call.
    Dump(json, depth + 1, group.value(), groups);
}
