#pragma once
// One message of the server's notification queue (an element of "msgqueue" in the task-queue
// reply and in pushed updates), its row key and the text it shows.
//
// The row key is the pair (id, time) compared as numbers, newest first where rows are listed:
// joining the two as text would make keys collide ("1"+"23" and "12"+"3") and sort wrongly
// once the id gains a digit.
// Any thread for the value type; ContentText reads the global stores (GUI thread).

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Json {
class Value;
}

struct TaskQueueMsgKey
{
    qint64 id = 0;
    qint64 time = 0;

    bool operator<(const TaskQueueMsgKey &other) const
    {
        return id != other.id ? id < other.id : time < other.time;
    }
    bool operator==(const TaskQueueMsgKey &other) const { return id == other.id && time == other.time; }
    // "id-time", the row's TaskId text.
    QString ToString() const { return QStringLiteral("%1-%2").arg(id).arg(time); }
};

inline uint qHash(const TaskQueueMsgKey &key, uint seed = 0)
{
    return ::qHash(qMakePair(key.id, key.time), seed);
}

class TaskQueueMsg
{
public:
    // Reads one message; members missing or of the wrong type keep the defaults below.
    static TaskQueueMsg FromJson(const Json::Value &message);

    TaskQueueMsgKey Key() const { return {id, time}; }
    // The message's text: "[server] " on a central-management host, then the string-table text
    // of "vtry_log_" + logKey with "{0}".."{2}" replaced by the expanded parameters. A key this
    // client has no text for (a newer server's, say) still says something: that the server sent
    // a message this version cannot show, with its key and parameters (UnknownText). Plain text:
    // parameters come from the server.
    QString ContentText() const;
    // The words of a message whose key has no text here: the key and the parameters that are
    // not empty, cut to a line's worth.
    static QString UnknownText(const QString &logKey, const QStringList &params);

    qint64 id = 0;
    qint64 time = 0;
    int crvId = 0;
    QString logKey;
    bool hasRead = false;
    int grpType = -1;
    QString params[3];
};
