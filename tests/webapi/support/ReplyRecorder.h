#pragma once
// Records the replies of web-API calls made in a test, in the order their callbacks run.
//
//     ReplyRecorder rec;
//     SendWebApi(..., ReplyRecorder::Owner(1), rec.Callback());
//     QTRY_COMPARE_WITH_TIMEOUT(rec.replies.size(), 1, kWaitMs);

#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

#include "webapi/BorvWebApiCallback.h"
#include "webapi/Destructible.h"

class ReplyRecorder : public QObject
{
    Q_OBJECT
public:
    struct Reply
    {
        bool ok = false;
        Json::Value data;
        Json::Value params;
        int ownerId = -1;  // the id of an IdHolder owner, -1 without one
    };

    // A callback that records into this recorder while it exists.
    QSharedPointer<BorvWebApiCallback> Callback();
    // An owner carrying `id`, which the reply reports as Reply::ownerId.
    static QSharedPointer<Destructible> Owner(int id);

    void OnReply(bool ok, const Json::Value &data, const Json::Value &params,
                 QSharedPointer<Destructible> owner);

    QList<Reply> replies;

signals:
    // After each reply recorded.
    void Got();

protected:
    // Called for each reply after it is recorded and before Got().
    virtual void Recorded(const Reply &reply) {}
};
