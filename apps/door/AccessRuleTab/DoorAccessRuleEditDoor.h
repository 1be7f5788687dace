#pragma once
// The door page of an access rule, on DoorTickListPage (the table, the modes, the ticks, the
// loading): every door of the server ("ListDoor"), in the reply's order, those of the rule's
// "door_ids" ticked. A list that failed shows its reason in the hint and lists no door, so
// Validate, which asks for one door at least, refuses; DataList then gives no door. GUI thread
// only.

#include <json/json.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

#include "apps/door/DoorTickListPage.h"

class DoorAccessRuleEditDoor : public DoorTickListPage
{
    Q_OBJECT
public:
    explicit DoorAccessRuleEditDoor(QWidget *parent);

    void SetData(const QMap<int, QVariant> &roleMap);
    void ListDoorCallback(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    // The ids of the ticked doors, in list order.
    QList<int> CurrentCheckedIds() const;
    // One pair: the role of "door_ids" and the ticked ids joined by ",".
    QList<QPair<int, QVariant>> DataList() const;

    // Replies handled since construction.
    int GetReplyCount() const { return m_replies; }

protected:
    void ListReplied(bool ok, const Json::Value &data) override;

private:
    int m_replies = 0;
};
