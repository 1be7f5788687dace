#pragma once
// Callback that binds one member function of a requester object for the raw reply: no
// parsing; the member gets (body, network error, cookies the reply set, owner), only
// while the requester still exists.

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QPointer>
#include <QThread>

#include "webapi/BorvWebApiCallback.h"

template <class T>
class RawReplyCallbackAdapter : public BorvWebApiCallback
{
public:
    typedef void (T::*Member)(QByteArray, QNetworkReply::NetworkError, QList<QPair<QByteArray, QByteArray>>,
                              QSharedPointer<Destructible>);

    RawReplyCallbackAdapter(QObject *target, Member member) : m_member(member)
    {
        m_target = qobject_cast<T *>(target);
    }

    bool IsJsonParseRequired() override { return false; }

    void Execute(bool, QSharedPointer<WebApiInfo> info) override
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
        (target->*m_member)(info->GetReplyBody(), info->GetNetworkError(), info->GetReplyCookies(),
                            info->GetOwner());
    }

private:
    QPointer<T> m_target;
    Member m_member;
};
