#pragma once
// The add-group wizard, modal over the users app and deleted when closed. Pages by id: 0 the
// group's information, 1 the profile choice, then either 2 (the chosen existing profile, last)
// or 3 (a new profile's name) followed by one page per enabled privilege section from id 4 on
// (the last section's page finishes). Pages are made when first reached; finishing saves the
// group with the profile through the controller and closes on success, or shows the reply's
// error and stays. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class UserController;

class GroupAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PAGE_ID : int
    {
        PAGE_GROUP_INFO = 0,
        PAGE_PROFILE_SELECT = 1,
        PAGE_VIEW_PROFILE = 2,
        PAGE_CREATE_PROFILE = 3,
        PAGE_FIRST_SECTION = 4,
    };

    explicit GroupAddWizard(UserController *controller);

    void CreatePage(int id) override;
    bool IsSaving() const { return m_saving; }

public slots:
    void SlotSaveGroupDone(bool blSuccess, const Json::Value &jsonResp);

protected:
    void DoFinish() override;

private:
    UserController *m_controller;
    bool m_saving = false;
};
