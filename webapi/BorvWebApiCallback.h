#pragma once
// Reply handler of a request. The worker (or the parser) posts SlotCallback to the
// callback object's thread, the GUI thread; an answer for a request that was aborted in
// the meantime is dropped there.

#include <QObject>
#include <QSharedPointer>

#include "webapi/WebApiInfo.h"

class BorvWebApiCallback : public QObject
{
    Q_OBJECT
public:
    // True when the callback wants the reply parsed as a web-API JSON reply.
    virtual bool IsJsonParseRequired() = 0;
    // Hands the answer to the target; ok is true exactly when the result code is 0.
    virtual void Execute(bool ok, QSharedPointer<WebApiInfo> info) = 0;

    // Called on the parse thread once a reply parsed as JSON succeeded, before it is handed
    // on: the callback may read and take from the reply's data (WebApiInfo::GetReplyJson) and
    // leave what it made with WebApiInfo::SetPrepared, so that its target's thread does not
    // have to. Touches only what the callback holds unchanged from its construction on.
    virtual void Prepare(WebApiInfo &) {}
    // The list of the reply's data that the callback keeps fewer elements of than any list
    // keeps (its member name, which lives as long as the callback, and the bound): the parse
    // builds no more of it. Null when there is none.
    virtual const char *KeptList(size_t &maxElements) const
    {
        (void)maxElements;
        return nullptr;
    }

    // The request whose answer is being handed to its target on this thread (within Execute),
    // null otherwise: a target given only the reply's data reads here what the parse noted
    // of it (WebApiInfo::GetCutListLength).
    static const WebApiInfo *Delivering();

public slots:
    void SlotCallback(WebApiInfoPtr pWebApiInfo);
};

typedef QSharedPointer<BorvWebApiCallback> BorvWebApiCallbackPtr;
Q_DECLARE_METATYPE(BorvWebApiCallbackPtr)
