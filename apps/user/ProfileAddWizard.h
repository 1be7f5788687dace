#pragma once
// The wizard that adds a privilege profile, modal over the users app and deleted when closed:
// page 0 names it and sets its class (CreateProfilePage, from the controller's template), pages
// 1 to N edit the shown sections in Privilege::GetSectionList() order (the last one finishes).
// Pages are made when first reached. Finish masks the wizard with "Saving..." and sends the
// field "profile" through the controller's AddProfile; success closes; a name another profile
// took meanwhile goes back to page 0 and refuses the name there, with its reason beside it; any
// other failure says "The operation failed."; either keeps every page as it was, so Finish can
// send the profile again.
// GUI thread only.

#include "widget/window/BorvWizard.h"

class UserController;

class ProfileAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit ProfileAddWizard(UserController *controller);

    void CreatePage(int id) override;
    bool IsSaving() const { return m_saving; }

public slots:
    void SlotAddProfileDone(bool blSuccess);

protected:
    void DoFinish() override;

private:
    void RefuseTakenName();

    UserController *m_controller;
    bool m_saving = false;
};
