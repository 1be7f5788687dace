#pragma once
// The snapshot editor's window onto the list it was opened from: the snapshot ids around the one
// shown, in list order, with each id's list record, and what is known of the list's two ends. A
// navigation reply ("List" with an anchor) is merged in by its load method: 3 replaces the buffer
// with the anchor and up to 20 snapshots on each side; 1 (before the anchor, nearest first) and
// 2 (after it) extend the buffer on that side and keep at most 20 old entries on the other.
//
// Contract: ids and records always have the same length and order. A reply is hostile: only
// object elements with an int "id" count (at most kMaxReplyRecords of them); a reply without
// records, or one of methods 1 and 2 whose anchor the buffer does not hold, leaves the buffer
// as it was. Not thread-safe; the editor uses it on the GUI thread.

#include <QList>

#include <json/json.h>

class SnapshotNavBuffer
{
public:
    enum MERGE_RESULT : int
    {
        MERGE_EMPTY = 0,      // the reply held no records; buffer kept
        MERGE_NO_ANCHOR = 1,  // methods 1 and 2: the anchor is not buffered; buffer kept
        MERGE_DONE = 2,
    };
    static constexpr int kSide = 20;
    static constexpr int kMaxReplyRecords = 64;

    // Merges a navigation reply's "data" array sent for anchorId with load method 1, 2 or 3;
    // with noNavigate only the current snapshot's record is kept.
    MERGE_RESULT Merge(int method, const Json::Value &data, int anchorId, int currentId, bool noNavigate);
    void Clear();
    bool IsEmpty() const { return m_ids.isEmpty() || m_records.isEmpty(); }
    int IndexOf(int id) const { return m_ids.indexOf(id); }
    // The id before (after) id in list order; -1 when id is not buffered or at that end.
    int Before(int id) const;
    int After(int id) const;
    // The snapshot to show once id is deleted: the one before it, or after it when id is the
    // first; -1 when id is not buffered or the only one.
    int NextAfterDelete(int id) const;
    // Takes id and its record out; false when it was not buffered.
    bool Remove(int id);
    // The buffered record of id; null when not buffered.
    Json::Value *Record(int id);
    // One step of the shown snapshot: -1 previous, +1 next.
    void Step(int direction);

    const QList<int> &Ids() const { return m_ids; }
    const QList<Json::Value> &Records() const { return m_records; }
    int CountBefore() const { return m_countBefore; }
    int CountAfter() const { return m_countAfter; }
    bool IsStartReached() const { return m_startReached; }
    bool IsEndReached() const { return m_endReached; }
    // For the editor's tests and gallery: a buffer of these ids.
    void SetForTest(const QList<int> &ids, int countBefore, int countAfter, bool startReached,
                    bool endReached);

private:
    QList<int> m_ids;
    QList<Json::Value> m_records;
    int m_countBefore = -1;
    int m_countAfter = -1;
    bool m_startReached = false;
    bool m_endReached = false;
};
