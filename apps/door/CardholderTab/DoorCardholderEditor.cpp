#include "apps/door/CardholderTab/DoorCardholderEditor.h"

#include "apps/door/CardholderTab/DoorCardholderEditCredential.h"
#include "apps/door/CardholderTab/DoorCardholderEditInfo.h"
#include "apps/door/CardholderTab/DoorCardholderEditRule.h"
#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/WindowLookups.h"

namespace DoorCardholderEditorFile {

constexpr int kDuplicateCard = 519;

// Keys that say what to do with the photo this once; the record as saved keeps neither.
bool IsPhotoCommand(const std::string &key)
{
    return key == "photo" || key == "del_photo";
}

}  // namespace DoorCardholderEditorFile

DoorCardholderEditor::DoorCardholderEditor()
    : DoorRecordEditor(kWidth, kHeight, StrTable::axis_access_controller_edit_card_holder)
{
    InitContent();
    AddButtons();
}

void DoorCardholderEditor::InitContent()
{
    BorvTabWidget *tabs = GetTabs();
    m_info = new DoorCardholderEditInfo(tabs->GetPageParent());
    tabs->AddTab(m_info, StrTable::LoadStr(StrTable::vtry_common_device_info));
    tabs->AddLazyTab(
        [this](QWidget *parent) {
            m_credential = new DoorCardholderEditCredential(parent);
            if (m_loaded) {
                m_credential->SetData(m_roleMap);
                m_credential->SetStore(m_store);
            }
            return m_credential;
        },
        StrTable::LoadStr(StrTable::vtry_common_credential));
    tabs->AddLazyTab(
        [this](QWidget *parent) {
            m_rule = new DoorCardholderEditRule(parent);
            if (m_loaded) {
                m_rule->SetData(m_roleMap);
            }
            return m_rule;
        },
        StrTable::LoadStr(StrTable::axis_access_controller_access_rule));
}

DoorCardholderEditCredential *DoorCardholderEditor::GetCredentialPage()
{
    GetTabs()->GetPage(kCredentialTab);
    return m_credential;
}

DoorCardholderEditRule *DoorCardholderEditor::GetRulePage()
{
    GetTabs()->GetPage(kRuleTab);
    return m_rule;
}

void DoorCardholderEditor::SetData(const QModelIndex &index)
{
    const QMap<int, std::string> &keys = DoorCardholder::JsonKeyMap();
    m_roleMap.clear();
    m_record.clear();
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        const QVariant value = index.data(it.key());
        m_roleMap.insert(it.key(), value);
        m_record.insert(it.value(), value);
    }
    m_store = DoorCardholder::CreateTakenStore(GetAppCrvId(this));
    m_store->Load(Json::Value(), nullptr);
    m_loaded = true;
    m_info->SetData(m_roleMap);
    m_info->SetStore(m_store);
    if (m_credential) {
        m_credential->SetData(m_roleMap);
        m_credential->SetStore(m_store);
    }
    if (m_rule) {
        m_rule->SetData(m_roleMap);
    }
    UpdateWindowTitle();
}

QString DoorCardholderEditor::Name() const
{
    return m_record.value(DoorCardholder::JsonKeyMap().value(DoorCardholder::NAME)).toString();
}

void DoorCardholderEditor::Save()
{
    QList<QPair<std::string, QVariant>> pairs = m_info->DataList();
    if (m_credential) {
        pairs += m_credential->DataList();
    }
    if (m_rule) {
        pairs += m_rule->DataList();
    }
    const Json::Value params = DoorCardholderEditRules::SaveParams(m_record, pairs);
    for (const auto &pair : pairs) {
        if (!DoorCardholderEditorFile::IsPhotoCommand(pair.first)) {
            m_record.insert(pair.first, pair.second);
        }
    }
    SendSave("SaveCardHolder", params);
}

void DoorCardholderEditor::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    if (FinishSave(ok)) {
        return;
    }
    if (DoorRules::ErrorCode(data) == DoorCardholderEditorFile::kDuplicateCard) {
        ShowBox(StrTable::LoadStr(StrTable::axis_access_controller_duplicate_card_info));
        m_store->Load(Json::Value(), nullptr);
        emit SigRefresh();
        return;
    }
    ShowBox(DoorRules::FailureText(data));
}
