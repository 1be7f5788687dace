#pragma once
// Stand-in: the analytics app's task data, the task records by id that the analytics pages and
// cells read. Replaced by the analytics app's VATaskData (its own task list request and
// refresh); until then a view of the analytics task store (BorvIvaInfo), which already follows
// the server's pushes: a refresh asks the store to load and reports when its answer is in.
// GUI thread only.

#include <QMap>
#include <QObject>

#include <json/json.h>

class VATaskData : public QObject
{
    Q_OBJECT
public:
    explicit VATaskData(QObject *parent = nullptr);

    // The task records by task id, as the store holds them.
    QMap<int, Json::Value> GetMap() const;
    // Asks the store for the task list; SigRefreshDone follows with whether it succeeded.
    void Refresh();

signals:
    void SigRefreshDone(bool blSuccess);

private:
    int m_reqId = 0;
};
