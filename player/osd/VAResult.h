#pragma once
// The analytics result of one frame: its frame id (presentation time in ms modulo 268435455),
// the result items as the server sent them, and what its first people-counting item (type 1)
// says: whether there is one, and whether a person entered or left. Results order by frame id.
// A plain value.

#include <json/json.h>

struct VAResult
{
    VAResult() = default;
    // Copies the list; a list that is no array counts as empty.
    VAResult(int frameId, const Json::Value &list);

    bool operator<(const VAResult &other) const { return frameId < other.frameId; }
    // The first item of type 1, or null when there is none.
    const Json::Value *FirstPeopleCountingItem() const;

    int frameId = 0;
    bool peopleCounting = false;
    bool peopleIn = false;
    bool peopleOut = false;
    Json::Value resultList;
};
