#pragma once
// The add-user wizard, on ProfiledAddWizard (the page order, the profile pages, the mask and the
// reply): page 0 is the account form (UserInfoPage), page 1 the user's profile choice. Finishing
// sends the field "user" with the profile through the controller's AddUser; success commits the
// account form (so the new account's uploaded photo is not cancelled with the form) and closes;
// a name the server refuses as in use (419) is refused back on its page: the account's (the server
// checks it first; the lists may show it taken since page 0 was left), else the new profile's.
// GUI thread only.

#include <json/json.h>

#include "apps/user/ProfiledAddWizard.h"

class UserController;

class UserAddWizard : public ProfiledAddWizard
{
    Q_OBJECT
public:
    enum : int
    {
        PAGE_USER_INFO = PAGE_RECORD,
    };

    explicit UserAddWizard(UserController *controller);

public slots:
    void SlotAddUserDone(bool blSuccess, const Json::Value &jsonResp);

protected:
    BorvWizardPage *MakeRecordPage() override;
    BorvWizardPage *MakeProfileSelectPage() override;
    void Send(const ProfileData &profile) override;
    void OnSaved() override;
    BorvLineEdit *TakenName(const Json::Value &reply) override;
};
