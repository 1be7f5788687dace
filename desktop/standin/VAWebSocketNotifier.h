#pragma once
// Stand-in: the push channel of the analytics tasks. Replaced by the video analytics tasks
// layer; until then it carries the live results of cameras: every widget that registers for a
// (server id, camera id) pair shares that pair's one handler and socket (query
// "?method=IVAResult&crvId=%1&camIdList=%2"), whose SigNewMsg brings each result message on the
// GUI thread. Unregistering removes the owner from every pair it registered for and cuts its
// connections from the handlers; a handler without owners closes. The alert streams of analytics
// tasks work the same way per (server id, task id) pair (query
// "?method=AlertStream&crvId=%1&ivaTaskIdList=%2&mode=240"). GUI thread only.

#include <QMap>
#include <QPair>
#include <QSet>

#include "desktop/standin/StandInSingleton.h"

class QObject;
class QWidget;
class VAWebSocketHandler;

class VAWebSocketNotifier : public StandInSingleton<VAWebSocketNotifier>
{
    friend class StandInSingleton<VAWebSocketNotifier>;

public:
    // The handler of the pair (made and opened on first use); the owner is held once.
    VAWebSocketHandler *RegisterResultHandler(QWidget *owner, QPair<int, int> serverCamera);
    void UnregisterResultHandler(QWidget *owner);

    // The handler of a pair, or null; for tests.
    VAWebSocketHandler *GetResultHandler(QPair<int, int> serverCamera) const;
    int GetResultHandlerCount() const { return m_results.size(); }

    // The alert stream of an analytics task (server id, task id), shared like the results.
    VAWebSocketHandler *RegisterAlertHandler(QWidget *owner, QPair<int, int> serverAndTask);
    // Removes every alert handler registered for the owner.
    void UnregisterAlertHandler(QWidget *owner);
    VAWebSocketHandler *GetAlertHandler(QPair<int, int> serverAndTask) const;
    int GetAlertHandlerCount() const { return m_alerts.size(); }

protected:
    ~VAWebSocketNotifier() override;

private:
    struct Info
    {
        VAWebSocketHandler *handler = nullptr;
        QSet<QObject *> clients;
    };
    typedef QMap<QPair<int, int>, Info> HandlerMap;
    static VAWebSocketHandler *Register(HandlerMap &map, QWidget *owner, QPair<int, int> key, const char *query);
    static void Unregister(HandlerMap &map, QWidget *owner);

    HandlerMap m_results;
    HandlerMap m_alerts;
};
