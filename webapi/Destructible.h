#pragma once
// Owner guards handed in with a request and given back to its reply handler. The request
// keeps a reference, so the owner lives at least until the reply has been handled.

#include <QSharedPointer>
#include <QVariant>

#include <json/json.h>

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

namespace VTRYJson {

// Owner guard carrying one JSON value, which the reply handler reads back.
class DestructibleJson : public Destructible
{
public:
    explicit DestructibleJson(const Json::Value &value) : m_value(value) {}
    const Json::Value &GetJson() const { return m_value; }

private:
    Json::Value m_value;
};

}  // namespace VTRYJson

typedef QSharedPointer<Destructible> DestructiblePtr;
