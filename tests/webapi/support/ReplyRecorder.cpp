/*
 * Turns each web-API callback into a Reply entry: the adapter calls OnReply, which fills the
 * entry, appends it to the list, then tells the subclass hook and the signal's listeners.
 */
#include "ReplyRecorder.h"

#include "webapi/BorvWebApiCallbackAdapter.h"

QSharedPointer<BorvWebApiCallback> ReplyRecorder::Callback()
{
    return QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<ReplyRecorder>(this, &ReplyRecorder::OnReply));
}

QSharedPointer<Destructible> ReplyRecorder::Owner(int id)
{
    return QSharedPointer<Destructible>(new IdHolder(id));
}

void ReplyRecorder::OnReply(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner)
{
    Reply reply;
    reply.ok = ok;
    reply.data = data;
    reply.params = params;
    // Any other owner, or a null one, leaves ownerId at -1.
    if (auto *holder = dynamic_cast<IdHolder *>(owner.data()))
        reply.ownerId = holder->GetId();
    replies << reply;
    Recorded(reply);
    emit Got();
}
