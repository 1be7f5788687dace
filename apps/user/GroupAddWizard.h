#pragma once
// The add-group wizard, on ProfiledAddWizard (the page order, the profile pages, the mask and the
// reply): page 0 is the group's information (GroupInfoPage), page 1 the group's profile choice.
// Finishing saves the field "group" with the profile through the controller's SaveGroup; a group
// name the server refuses as another group's is refused back on page 0. GUI thread only.

#include <json/json.h>

#include "apps/user/ProfiledAddWizard.h"

class UserController;

class GroupAddWizard : public ProfiledAddWizard
{
    Q_OBJECT
public:
    enum : int
    {
        PAGE_GROUP_INFO = PAGE_RECORD,
    };

    explicit GroupAddWizard(UserController *controller);

public slots:
    void SlotSaveGroupDone(bool blSuccess, const Json::Value &jsonResp);

protected:
    BorvWizardPage *MakeRecordPage() override;
    BorvWizardPage *MakeProfileSelectPage() override;
    void Send(const ProfileData &profile) override;
    BorvLineEdit *TakenName(const Json::Value &reply) override;
};
