#pragma once
// The owner guard of one digital output's state poll: the output index the reply belongs to.

#include "webapi/Destructible.h"

class DOIndexHolder : public Destructible
{
public:
    explicit DOIndexHolder(int index) : m_index(index) {}
    int GetIndex() const { return m_index; }

private:
    int m_index;
};
