#pragma once
// The wizard page that names a new privilege profile: name (required, unique among the
// controller's profiles without regard to letter case), description (at most 32 characters) and
// class. Every entry shows the wizard field "profile" (proposing "<user>-profile" or
// "<group>-profile" from the fields "user" or "group" while the profile has no name; "Spectator"
// for a record without class). Validating writes the three into "profile", starting from the
// controller's template profile when the record lacks a shown section and keeping the section
// data otherwise, so edits of the section pages survive a return here. The first page of the
// profile add wizard and a page of the user and group add wizards. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class BorvComboBox;
class BorvLineEdit;
class UserController;

class CreateProfilePage : public BorvWizardPage
{
    Q_OBJECT
public:
    static constexpr int kDescMaxLength = 32;

    CreateProfilePage(UserController *controller, int nextId);

    int NextId() override { return m_nextId; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetDescEdit() const { return m_desc; }
    BorvComboBox *GetTypeBox() const { return m_type; }

private:
    UserController *m_controller;
    int m_nextId;
    QWidget *m_content = nullptr;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_desc = nullptr;
    BorvComboBox *m_type = nullptr;
};
