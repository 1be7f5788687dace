#pragma once
// Owner guards handed in with a request and given back to its reply handler. The request
// keeps a reference, so the owner lives at least until the reply has been handled.

#include <QSharedPointer>
#include <QVariant>

class Destructible
{
public:
    virtual ~Destructible() = default;
};

// Owner guard carrying one int (typically an id the reply handler needs).
class IdHolder : public Destructible
{
public:
    explicit IdHolder(int id) : m_id(id) {}
    int GetId() const { return m_id; }

private:
    int m_id;
};

// Owner guard carrying any value.
class DestructibleVar : public Destructible
{
public:
    explicit DestructibleVar(const QVariant &value) : m_value(value) {}
    QVariant GetValue() const { return m_value; }

private:
    QVariant m_value;
};

typedef QSharedPointer<Destructible> DestructiblePtr;
