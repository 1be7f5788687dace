#pragma once
// The frame of the users app's add wizards that create a record together with its privilege
// profile (UserAddWizard, GroupAddWizard): modal over the users app and deleted when closed.
// Pages by id: 0 the record's own page and 1 the profile choice (both the subclass's), then
// either 2 (the chosen existing profile, last) or 3 (a new profile's name) followed by one page
// per privilege section from id 4 on (the last section's page finishes). Pages are made when
// first reached and kept, so going back shows each as it was left. Finishing masks the wizard
// with "Saving..." and hands the field "profile" to the subclass's Send; the subclass's reply
// slot passes the reply to SaveDone, which closes on success (after OnSaved), goes back to the
// page of a name the reply refuses (TakenName) and refuses it there, or shows the reply's error
// and stays. A reply that comes while nothing is being saved changes nothing. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class BorvLineEdit;
class BorvWizardPage;
class ProfileData;
class UserController;

class ProfiledAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PAGE_ID : int
    {
        PAGE_RECORD = 0,
        PAGE_PROFILE_SELECT = 1,
        PAGE_VIEW_PROFILE = 2,
        PAGE_CREATE_PROFILE = 3,
        PAGE_FIRST_SECTION = 4,
    };

    void CreatePage(int id) override;
    bool IsSaving() const { return m_saving; }

protected:
    ProfiledAddWizard(UserController *controller, int titleId);

    // The pages of ids 0 and 1.
    virtual BorvWizardPage *MakeRecordPage() = 0;
    virtual BorvWizardPage *MakeProfileSelectPage() = 0;
    // Sends the record of the subclass's field with the profile.
    virtual void Send(const ProfileData &profile) = 0;
    // Runs on a successful reply, before the wizard closes.
    virtual void OnSaved() {}
    // The name field (of the record's page or of a new profile's) that reply refuses; null when
    // the reply refuses no name.
    virtual BorvLineEdit *TakenName(const Json::Value &) { return nullptr; }

    void DoFinish() override;
    void SaveDone(bool blSuccess, const Json::Value &jsonResp);

    UserController *m_controller;

private:
    bool m_saving = false;
};
