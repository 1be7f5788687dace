#pragma once
// The process-wide registry of the analytics streams: every client that registers for a (server
// id, camera id) pair shares that pair's one result stream (query
// "?method=IVAResult&crvId=%1&camIdList=%2"), every client of a (server id, task id) pair its
// one alert stream ("?method=AlertStream&crvId=%1&ivaTaskIdList=%2&mode=240"); the caller
// connects the returned handler's SigNewMsg. Unregistering removes the client from every pair of
// that map and cuts its connections from the handlers; a handler without clients is deleted
// later. A client destroyed without unregistering is unregistered from both maps at once.
// Display makes it at start-up and frees it at shut-down. GUI thread only.

#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>

class QWidget;
class VAWebSocketHandler;

class VAWebSocketNotifier : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static VAWebSocketNotifier *GetInstance();
    static void FreeInstance();

    // The handler of the pair (made and opened on first use; an existing one is reused as it
    // is); the client is held once.
    VAWebSocketHandler *RegisterResultHandler(QWidget *client, QPair<int, int> key);
    VAWebSocketHandler *RegisterAlertHandler(QWidget *client, QPair<int, int> key);
    void UnregisterResultHandler(QWidget *client);
    void UnregisterAlertHandler(QWidget *client);

    // The handler of a pair, or null, and the number of pairs; for tests.
    VAWebSocketHandler *GetResultHandler(QPair<int, int> key) const;
    VAWebSocketHandler *GetAlertHandler(QPair<int, int> key) const;
    int GetResultHandlerCount() const { return m_results.size(); }
    int GetAlertHandlerCount() const { return m_alerts.size(); }

private:
    struct VAWebSocketInfo
    {
        VAWebSocketHandler *handler = nullptr;
        QSet<QObject *> clients;
    };
    typedef QMap<QPair<int, int>, VAWebSocketInfo> HandlerMap;

    VAWebSocketNotifier();
    ~VAWebSocketNotifier() override;
    VAWebSocketHandler *Register(HandlerMap &map, QWidget *client, QPair<int, int> key, const char *query);
    static void Unregister(HandlerMap &map, QObject *client);
    void SlotClientDestroyed(QObject *client);

    static VAWebSocketNotifier *m_pNotifier;
    HandlerMap m_results;
    HandlerMap m_alerts;
};
