#pragma once
// The analytics task groups of one server, kept by the analytics app window under the store name
// "GrpList". It loads at construction and on SendListWebapi ("BORV.Vantory.IVA.TaskGroup" "List"
// v1, one request in flight: a new one aborts the pending one); a success replaces the map with
// the reply's "groups" objects by "id", a failure keeps it; SigListDone follows every reply.
// GUI thread only.

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <json/json.h>

class Destructible;

class VAGrpData : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxGroups = 4096;

    VAGrpData(QObject *parent, int crvId);
    ~VAGrpData() override;

    const QMap<int, Json::Value> &GetMap() const { return m_grpMap; }
    // A copy of the group, null for an unknown id.
    Json::Value GetJson(int id) const;
    QStringList GetUniqueNameList(int exceptId) const;
    // Whether a group other than exceptGrpId lists the task in its "task_ids".
    bool IsTaskInGrp(int taskId, int exceptGrpId) const;

    // The reply of the list request (public for the web-API callback).
    void ListBack(bool ok, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

signals:
    void SigListDone();

public slots:
    void SendListWebapi();

private:
    int m_crvId = 0;
    int m_listReqId = 0;
    QMap<int, Json::Value> m_grpMap;
};
