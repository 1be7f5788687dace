#pragma once
// BorvWebApiCallbackAdapter for a requester that reads a few members of its reply: the reader (a
// plain function of the reply's data, giving the members it keeps) runs on the parse thread as
// the reply is parsed, the reply's tree is let go there, and the member is called with (ok, what
// the reader kept, parameters sent, owner) on the requester's thread, only while the requester
// still exists. A failed request's reply (an error, never read on the parse thread) is handed on
// whole, as BorvWebApiCallbackAdapter does.

#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>

#include "webapi/BorvWebApiCallback.h"
#include "webapi/WebApiInfo.h"

class BorvWebApiReadAdapterBase : public BorvWebApiCallback
{
public:
    bool IsJsonParseRequired() override { return true; }

    // Tests: called at the start of every reading of a reply, on the thread that reads it (none
    // when empty).
    static void SetReadHook(std::function<void()> hook);

protected:
    // What the reader kept of a reply, handed to the requester's thread.
    class Kept : public WebApiPrepared
    {
    public:
        explicit Kept(Json::Value value) : members(std::move(value)) {}
        const Json::Value members;
    };
    static void CallReadHook();
};

template <class T>
class BorvWebApiReadAdapter : public BorvWebApiReadAdapterBase
{
public:
    typedef void (T::*Member)(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>);
    typedef Json::Value (*Reader)(const Json::Value &data);

    BorvWebApiReadAdapter(QObject *target, Reader reader, Member member) : m_reader(reader), m_member(member)
    {
        // qobject_cast checks the meta-object chain: only a T (or a subclass) is bound.
        m_target = qobject_cast<T *>(target);
    }

    // On the parse thread, for a successful reply: touches only the reader, set at construction.
    void Prepare(WebApiInfo &info) override
    {
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        if (!data || !m_reader)
            return;
        CallReadHook();
        info.SetPrepared(std::make_shared<const Kept>(m_reader(*data)));
        info.SetReplyJson(QSharedPointer<Json::Value>());
    }

    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        if (!m_member || !info)
            return;
        T *target = m_target.data();
        // Requesters live on the GUI thread; they are only ever called on their own thread,
        // where their destruction happens too, so the liveness test above cannot go stale.
        if (!target || target->thread() != QThread::currentThread())
            return;
        static const Json::Value kNull;
        const QSharedPointer<Json::Value> params = info->GetParams();
        const auto kept = std::dynamic_pointer_cast<const Kept>(info->GetPrepared());
        if (ok && kept) {
            (target->*m_member)(ok, kept->members, params ? *params : kNull, info->GetOwner());
            return;
        }
        // Not read on the parse thread (a failure, or a reply handed in another way): read here.
        const QSharedPointer<Json::Value> data = info->GetReplyJson();
        if (ok && m_reader) {
            CallReadHook();
            (target->*m_member)(ok, m_reader(data ? *data : kNull), params ? *params : kNull, info->GetOwner());
            return;
        }
        (target->*m_member)(ok, data ? *data : kNull, params ? *params : kNull, info->GetOwner());
    }

private:
    QPointer<T> m_target;
    const Reader m_reader;
    const Member m_member;
};
