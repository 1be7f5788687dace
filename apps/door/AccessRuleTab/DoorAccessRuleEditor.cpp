#include "apps/door/AccessRuleTab/DoorAccessRuleEditor.h"

#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRecurrence.h"
#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorRules.h"
#include "core/JsonQtModel.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvTabWidget.h"

DoorAccessRuleEditor::DoorAccessRuleEditor()
    : DoorRecordEditor(kWidth, kHeight, StrTable::axis_access_controller_edit_access_rule)
{
    InitUi();
}

void DoorAccessRuleEditor::InitUi()
{
    BorvTabWidget *tabs = GetTabs();
    m_info = new DoorAccessRuleEditInfo(tabs->GetPageParent());
    tabs->AddTab(m_info, StrTable::LoadStr(StrTable::vtry_common_device_info));
    m_door = new DoorAccessRuleEditDoor(tabs->GetPageParent());
    tabs->AddTab(m_door, StrTable::LoadStr(StrTable::axis_access_controller_door));
    m_recurrence = new DoorAccessRuleEditRecurrence(tabs->GetPageParent());
    tabs->AddTab(m_recurrence, StrTable::LoadStr(StrTable::axis_access_controller_recurrence));
    // Up to 100 interval rows of five fields each: built when the tab is first shown, so that the
    // editor opens within a frame.
    tabs->AddLazyTab(
        [this](QWidget *parent) {
            m_oneTime = new DoorAccessRuleEditOneTime(parent);
            if (m_loaded) {
                m_oneTime->SetData(m_roleMap);
            }
            return m_oneTime;
        },
        StrTable::LoadStr(StrTable::axis_access_controller_one_time));
    AddButtons();
}

void DoorAccessRuleEditor::SetData(const QModelIndex &index)
{
    QMap<int, QVariant> roles;
    for (const int role : DoorAccessRule::JsonKeyMap().keys()) {
        roles.insert(role, index.data(role));
    }
    SetData(roles);
}

void DoorAccessRuleEditor::SetData(const QMap<int, QVariant> &roleMap)
{
    for (auto it = roleMap.cbegin(); it != roleMap.cend(); ++it) {
        m_roleMap.insert(it.key(), it.value());
    }
    m_info->SetData(m_roleMap);
    m_door->SetData(m_roleMap);
    m_recurrence->SetData(m_roleMap);
    m_loaded = true;
    if (m_oneTime) {
        m_oneTime->SetData(m_roleMap);
    }
    UpdateWindowTitle();
}

DoorAccessRuleEditOneTime *DoorAccessRuleEditor::GetOneTimePage()
{
    GetTabs()->GetPage(kOneTimeTab);
    return m_oneTime;
}

QString DoorAccessRuleEditor::Name() const
{
    return m_roleMap.value(DoorAccessRule::NAME).toString();
}

bool DoorAccessRuleEditor::RefuseSave()
{
    if (m_door->Validate()) {
        return false;
    }
    // The door tab's table, marked by its check, says why beside it and in the status line.
    BorvInvalidField::RefuseChoice(m_door->GetTable(), BorvInvalidField::ReasonOf(m_door->GetTable()));
    return true;
}

void DoorAccessRuleEditor::Save()
{
    QList<QPair<int, QVariant>> pairs = m_info->DataList();
    pairs += m_door->DataList();
    pairs += m_recurrence->DataList();
    // A One Time tab never shown keeps the schedules as loaded.
    if (m_oneTime) {
        pairs += m_oneTime->DataList();
    }
    for (const auto &pair : pairs) {
        m_roleMap.insert(pair.first, pair.second);
    }
    Json::Value rule(Json::objectValue);
    const QMap<int, std::string> &keys = DoorAccessRule::JsonKeyMap();
    for (auto it = m_roleMap.cbegin(); it != m_roleMap.cend(); ++it) {
        if (keys.contains(it.key())) {
            rule[keys.value(it.key())] = VTRYJson::FromQVariant(it.value());
        }
    }
    Json::Value params(Json::objectValue);
    params["data"] = rule;
    SendSave("SaveAccessRule", params);
}

void DoorAccessRuleEditor::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    if (FinishSave(ok)) {
        return;
    }
    ShowBox(DoorRules::ErrorCode(data) == DoorRules::kCodeControllerConnection ? DoorRules::FailureText(data)
                                                                               : GetErrorMsg(data));
}
