#pragma once
// "Edit Access Rule - <name>": one access rule of the list in four tabs, Information
// (DoorAccessRuleEditInfo), Door (DoorAccessRuleEditDoor), Recurrence
// (DoorAccessRuleEditRecurrence) and One Time (DoorAccessRuleEditOneTime, built when first
// shown; until then it holds no change and the schedules are saved as loaded). SetData takes the
// list row's roles. Save: a refused field goes to its own tab, takes the focus and is named in
// the status line (a rule without a door goes to the Door tab and says so); with nothing
// changed "No settings were changed."; else one "SaveAccessRule" {"data": every member of the
// rule as listed, the pages' values in place}, masked with "Saving...". Success commits every
// page, shows "Setting applied.", follows the name in the title and emits SigSaved; a failure
// says why in a box and keeps the edits. Close asks first while a page holds a change. Modal
// over the door-access app, on its server; deleted when closed (DoorRecordEditor). GUI thread
// only.

#include <json/json.h>

#include <QMap>
#include <QModelIndex>
#include <QSharedPointer>
#include <QVariant>

#include "apps/door/DoorRecordEditor.h"

class DoorAccessRuleEditDoor;
class DoorAccessRuleEditInfo;
class DoorAccessRuleEditOneTime;
class DoorAccessRuleEditRecurrence;

class DoorAccessRuleEditor : public DoorRecordEditor
{
    Q_OBJECT
public:
    static constexpr int kWidth = 850;
    static constexpr int kHeight = 520;
    enum TAB : int
    {
        kInfoTab = 0,
        kDoorTab = 1,
        kRecurrenceTab = 2,
        kOneTimeTab = 3,
    };

    DoorAccessRuleEditor();

    void SetData(const QModelIndex &index);
    void SetData(const QMap<int, QVariant> &roleMap);
    void Save() override;
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner) override;

    DoorAccessRuleEditInfo *GetInfoPage() const { return m_info; }
    DoorAccessRuleEditDoor *GetDoorPage() const { return m_door; }
    DoorAccessRuleEditRecurrence *GetRecurrencePage() const { return m_recurrence; }
    // Built on first request.
    DoorAccessRuleEditOneTime *GetOneTimePage();
    const QMap<int, QVariant> &GetRoleMap() const { return m_roleMap; }

protected:
    QString Name() const override;
    bool RefuseSave() override;

private:
    void InitUi();

    QMap<int, QVariant> m_roleMap;
    DoorAccessRuleEditInfo *m_info = nullptr;
    DoorAccessRuleEditDoor *m_door = nullptr;
    DoorAccessRuleEditRecurrence *m_recurrence = nullptr;
    DoorAccessRuleEditOneTime *m_oneTime = nullptr;
    bool m_loaded = false;
};
