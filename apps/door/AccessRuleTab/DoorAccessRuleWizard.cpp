/*
 * Makes the rule pages when they are first needed and turns the finished rule into one request.
 * The pages never talk to each other: each writes its values into the shared field, and DoFinish
 * reads that field alone, so the last page must have written its values before it runs.
 */
#include "apps/door/AccessRuleTab/DoorAccessRuleWizard.h"

#include "apps/door/AccessRuleTab/DoorAccessRuleWizardPage.h"
#include "apps/door/DoorRules.h"
#include "core/JsonQtModel.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"

DoorAccessRuleWizard::DoorAccessRuleWizard()
    : DoorAddWizard(kWidth, kHeight, StrTable::axis_access_controller_add_access_rule)
{
}

void DoorAccessRuleWizard::CreatePage(int id)
{
    if (GetPage(id)) {
        return;
    }
    // This goes one level deep, since the door page is not the info page; when the wizard later
    // asks for the door page, the check above returns and its list is not loaded again.
    if (id == kInfoPage) {
        // The door list is asked for while the operator names the rule.
        CreatePage(kDoorPage);
    }
    CreateRulePage(id, kInfoPage);
    if (id == kDoorPage) {
        GetPage(id)->InitializePage();
    }
}

DoorAccessRuleWizardPage *DoorAccessRuleWizard::GetRulePage(int id) const
{
    return qobject_cast<DoorAccessRuleWizardPage *>(GetPage(id));
}

void DoorAccessRuleWizard::DoFinish()
{
    if (IsSaving()) {
        return;
    }
    const QVariantMap rule = Field(QString::fromLatin1(DoorAccessRuleWizardPage::szWizardFieldKey)).toMap();
    Json::Value params(Json::objectValue);
    params["data"] = VTRYJson::FromQVariant(rule);
    // A rule that does not convert to an object is sent as an empty one, so "data" has the same
    // type in each request.
    if (!params["data"].isObject()) {
        params["data"] = Json::Value(Json::objectValue);
    }
    SendNew("AddAccessRule", params);
}

void DoorAccessRuleWizard::ShowRefusal(const Json::Value &data)
{
    // As the editor says it: the controller's text for a controller not reached.
    ShowBox(DoorRules::ErrorCode(data) == DoorRules::kCodeControllerConnection ? DoorRules::FailureText(data)
                                                                               : GetErrorMsg(data));
}
