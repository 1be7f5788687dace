#pragma once
// STAND-IN: the analytics task lists of every analytics-capable server, least form, beside the
// other analytics stand-ins (VAUtilsStandIn.h) until the video analytics tasks land with their
// own collector under this name. Asks the host and each listed recording server whose model
// has analytics ("BORV.Vantory.IVA" "ListTask" v1, one request per server, compounded) and
// emits SigDone once every one has answered; GetMap gives server id -> (task name, task id) of
// each answer, a failed or unreadable answer an empty list. At most 64 servers and 4096 tasks a
// server are kept. No server to ask: SigDone follows on the next turn of the event loop. GUI
// thread only.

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

    explicit QvaTaskCmsGetter(QObject *parent);
    ~QvaTaskCmsGetter() override;

    QMap<int, TaskList> GetMap() const { return m_map; }
    bool IsDone() const { return m_done; }
    // The (name, id) pairs of a "ListTask" reply's data ("task": [{"id", "name"}...]).
    static TaskList ReadTasks(const Json::Value &data);

signals:
    void SigDone();

private slots:
    void SlotFinished(bool aborted);

private:
    void ListTaskBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    QMap<int, TaskList> m_map;
    QList<int> m_reqIds;
    bool m_done = false;
};
