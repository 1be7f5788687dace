#include "apps/snapshot/SnapshotNavBuffer.h"

#include <algorithm>

#include "core/VTRYJson.h"

SnapshotNavBuffer::MERGE_RESULT SnapshotNavBuffer::Merge(int method, const Json::Value &data, int anchorId,
                                                         int currentId, bool noNavigate)
{
    m_countBefore = -1;
    m_countAfter = -1;
    QList<int> ids;
    QList<Json::Value> records;
    int replied = 0;
    if (data.isArray()) {
        for (Json::ArrayIndex i = 0; i < data.size() && replied < kMaxReplyRecords; ++i) {
            const Json::Value &record = data[i];
            const Json::Value &id = VTRYJson::MemberOrNull(record, "id");
            if (!record.isObject() || !id.isInt()) {
                continue;
            }
            ++replied;
            if (!noNavigate || id.asInt() == currentId) {
                ids << id.asInt();
                records << record;
            }
        }
    }
    if (replied == 0) {
        return MERGE_EMPTY;
    }
    m_startReached = false;
    m_endReached = false;
    if (method == 1 || method == 2) {
        if (replied != kSide + 1) {
            (method == 1 ? m_startReached : m_endReached) = true;
        }
        const int at = m_ids.indexOf(anchorId);
        if (at < 0) {
            return MERGE_NO_ANCHOR;
        }
        if (method == 1) {
            std::reverse(ids.begin(), ids.end());
            std::reverse(records.begin(), records.end());
            const int end = std::min<int>(m_ids.size(), at + 1 + kSide);
            for (int i = at + 1; i < end; ++i) {
                ids << m_ids.at(i);
                records << m_records.at(i);
            }
        } else {
            const int begin = std::max(0, at - kSide);
            for (int i = at - 1; i >= begin; --i) {
                ids.prepend(m_ids.at(i));
                records.prepend(m_records.at(i));
            }
        }
    }
    m_ids = ids;
    m_records = records;
    m_countBefore = m_ids.indexOf(anchorId);
    m_countAfter = m_ids.size() - m_countBefore - 1;
    if (method == 3 && replied != 2 * kSide + 1) {
        if (m_countBefore < kSide) {
            m_startReached = true;
        }
        if (m_countAfter < kSide) {
            m_endReached = true;
        }
    }
    return MERGE_DONE;
}

void SnapshotNavBuffer::Clear()
{
    m_ids.clear();
    m_records.clear();
}

int SnapshotNavBuffer::Before(int id) const
{
    const int at = m_ids.indexOf(id);
    return at > 0 ? m_ids.at(at - 1) : -1;
}

int SnapshotNavBuffer::After(int id) const
{
    const int at = m_ids.indexOf(id);
    return at >= 0 && at + 1 < m_ids.size() ? m_ids.at(at + 1) : -1;
}

int SnapshotNavBuffer::NextAfterDelete(int id) const
{
    const int at = m_ids.indexOf(id);
    if (at < 0 || m_ids.size() < 2) {
        return -1;
    }
    return at > 0 ? m_ids.at(at - 1) : m_ids.at(at + 1);
}

bool SnapshotNavBuffer::Remove(int id)
{
    const int at = m_ids.indexOf(id);
    if (at < 0) {
        return false;
    }
    m_ids.removeAt(at);
    if (at < m_records.size()) {
        m_records.removeAt(at);
    }
    return true;
}

Json::Value *SnapshotNavBuffer::Record(int id)
{
    const int at = m_ids.indexOf(id);
    return at >= 0 && at < m_records.size() ? &m_records[at] : nullptr;
}

void SnapshotNavBuffer::Step(int direction)
{
    m_countBefore += direction;
    m_countAfter -= direction;
}

void SnapshotNavBuffer::SetForTest(const QList<int> &ids, int countBefore, int countAfter, bool startReached,
                                   bool endReached)
{
    m_ids = ids;
    m_records.clear();
    for (int id : ids) {
        Json::Value record(Json::objectValue);
        record["id"] = id;
        m_records << record;
    }
    m_countBefore = countBefore;
    m_countAfter = countAfter;
    m_startReached = startReached;
    m_endReached = endReached;
}
