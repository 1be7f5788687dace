#pragma once
// Callback that binds one member function of a requester object, held through a guarded
// pointer: the reply is parsed as web-API JSON first, and the member is called with
// (ok, reply data, parameters sent, owner) only while the requester still exists. A
// reply for a closed window is dropped silently.

#include <QPointer>
#include <QThread>

#include "webapi/BorvWebApiCallback.h"

template <class T>
class BorvWebApiCallbackAdapter : public BorvWebApiCallback
{
public:
    typedef void (T::*Member)(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>);

    BorvWebApiCallbackAdapter(QObject *target, Member member) : m_member(member)
    {
        // qobject_cast checks the meta-object chain: only a T (or a subclass) is bound.
        m_target = qobject_cast<T *>(target);
    }

    bool IsJsonParseRequired() override { return true; }

    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        if (!m_member || !info) {
            return;
        }
        T *target = m_target.data();
        // Requesters live on the GUI thread; they are only ever called on their own thread,
        // where their destruction happens too, so the liveness test above cannot go stale.
        if (!target || target->thread() != QThread::currentThread()) {
            return;
        }
        QSharedPointer<Destructible> owner = info->GetOwner();
        QSharedPointer<Json::Value> data = info->GetReplyJson();
        QSharedPointer<Json::Value> params = info->GetParams();
        static const Json::Value kNull;
        (target->*m_member)(ok, data ? *data : kNull, params ? *params : kNull, owner);
    }

private:
    QPointer<T> m_target;
    Member m_member;
};
