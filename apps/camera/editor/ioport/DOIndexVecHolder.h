#pragma once
// The owner guard of one digital output save: the output indexes it carries, in request order,
// and whether it came from a trigger button (whose click a failure puts back).

#include <vector>

#include "webapi/Destructible.h"

class DOIndexVecHolder : public Destructible
{
public:
    DOIndexVecHolder(std::vector<int> indexes, bool trigger) : m_indexes(std::move(indexes)), m_trigger(trigger) {}
    const std::vector<int> &GetIndexes() const { return m_indexes; }
    bool IsTrigger() const { return m_trigger; }

private:
    std::vector<int> m_indexes;
    bool m_trigger;
};
