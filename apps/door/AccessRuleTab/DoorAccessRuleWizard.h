#pragma once
// "Add Access Rule": a new access rule page by page, Information (DoorAccessRuleEditInfo), Door
// (DoorAccessRuleEditDoor), Recurrence (DoorAccessRuleEditRecurrence) and One Time
// (DoorAccessRuleEditOneTime), each a DoorAccessRuleWizardPage over the shared field
// "AccessRule". The first page is made at the first show together with the door page, whose
// door list is asked for at once; the others when first reached. Finish on the last page sends
// one "AddAccessRule" {"data": the keys the four pages gave, no id}, masked with "Saving...".
// Success emits SigFinished and closes the wizard; a refusal says why in a box and keeps the
// wizard open on its page with every input (Finish sends the whole rule again). Closing before
// that sends nothing, asking first while a page holds a change. Modal over the door-access app,
// on its server; deleted when closed (DoorAddWizard). GUI thread only.

#include <json/json.h>

#include "apps/door/DoorAddWizard.h"

class DoorAccessRuleWizardPage;

class DoorAccessRuleWizard : public DoorAddWizard
{
    Q_OBJECT
public:
    static constexpr int kWidth = 880;
    static constexpr int kHeight = 540;
    enum PAGE : int
    {
        kInfoPage = 0,
        kDoorPage = 1,
        kRecurrencePage = 2,
        kOneTimePage = 3,
    };

    DoorAccessRuleWizard();

    DoorAccessRuleWizardPage *GetRulePage(int id) const;

protected:
    void CreatePage(int id) override;
    void DoFinish() override;
    void ShowRefusal(const Json::Value &data) override;
};
