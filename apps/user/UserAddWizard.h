#pragma once
// The add-user wizard, modal over the users app and deleted when closed. Pages by id: 0 the
// account form, 1 the profile choice, then either 2 (the chosen existing profile, last) or 3 (a
// new profile's name) followed by one page per shown privilege section from id 4 on (the last
// section's page finishes). Pages are made when first reached and kept, so going back shows each
// as it was left. Finishing sends the account with the profile through the controller's AddUser
// masked with "Saving..."; success commits the account form (so the new account's uploaded
// photo is not cancelled with the form) and closes, a failure shows the reply's error and stays.
// GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class UserController;

class UserAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PAGE_ID : int
    {
        PAGE_USER_INFO = 0,
        PAGE_PROFILE_SELECT = 1,
        PAGE_VIEW_PROFILE = 2,
        PAGE_CREATE_PROFILE = 3,
        PAGE_FIRST_SECTION = 4,
    };

    explicit UserAddWizard(UserController *controller);

    void CreatePage(int id) override;
    bool IsSaving() const { return m_saving; }

public slots:
    void SlotAddUserDone(bool blSuccess, const Json::Value &jsonResp);

protected:
    void DoFinish() override;

private:
    UserController *m_controller;
    bool m_saving = false;
};
