#pragma once
// The analytics task lists of every analytics server, for the log centre's task filter in a
// central setup. Construction asks each server of BorvServerList::GetQvaServIdList (the host
// and the recording servers that run the analytics service, not in slave mode; at most
// kMaxServers) "BORV.Vantory.IVA" "ListTask" v1 at once, as one request group, and SigDone
// follows once, when the last has finished. GetMap gives server id -> (task name, task id) in the
// order of its reply (at most kMaxTasks; an element without an int "id" is left out); a server
// whose request failed has no entry, one that lists no task an empty list. No server to ask:
// SigDone follows on the next turn of the event loop. One round per object. GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

class Destructible;

class QvaTaskCmsGetter : public QObject
{
    Q_OBJECT
public:
    typedef QList<QPair<QString, int>> TaskList;

    static constexpr int kMaxServers = 64;
    static constexpr int kMaxTasks = 4096;

    explicit QvaTaskCmsGetter(QObject *parent);
    ~QvaTaskCmsGetter() override;

    const QMap<int, TaskList> &GetMap() const { return m_map; }
    bool IsDone() const { return m_done; }
    // The (name, id) pairs of a "ListTask" reply's data ("task": [{"id", "name"}...]).
    static TaskList ReadTasks(const Json::Value &data);
    // The reply of one server (public for the web-API callback).
    void ListTaskBack(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigDone();

private slots:
    void SlotFinished(bool aborted);

private:
    QMap<int, TaskList> m_map;
    QList<int> m_reqIds;
    bool m_done = false;
};
