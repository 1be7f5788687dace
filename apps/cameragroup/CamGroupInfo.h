#pragma once
// One camera group as the camera group app keeps it: id, name, description and cameras (each
// named by server id and camera id), read from "BORV.Vantory.Camera.Group" "Enum". Plain value.

#include <QList>
#include <QString>

#include "store/BorvDevInfo.h"
#include "webapi/Destructible.h"

class CamGroupInfo
{
public:
    int id = -1;
    QString name;
    QString desc;
    QList<BorvDevInfo> camList;
};

// What the app reads of an "Enum" reply: the groups in the reply's order and the saved sort
// ("<field>,<asc|desc>"; "id,asc" when the reply has none).
class CamGroupRead
{
public:
    QList<CamGroupInfo> groups;
    QString sortInfo;
};

// The owner of a group load: the id of the group to select when the load finishes (-1 none).
class CamGroupIdHolder : public Destructible
{
public:
    explicit CamGroupIdHolder(int groupId) : m_groupId(groupId) {}
    int GetGroupId() const { return m_groupId; }

private:
    int m_groupId;
};
