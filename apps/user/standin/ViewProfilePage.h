#pragma once
// STAND-IN: the add-group wizard's page showing the chosen profile, least form: its name and
// description from the field "profile". Next id -1 (finish).
// Replaced by the page of "Privilege profiles in the users app: operation table and account
// counters, profile editor, section pages and profile add wizard, profile list models and tab",
// which keeps this name. GUI thread only.

#include "widget/BorvWizardPage.h"

class QLabel;

class ViewProfilePage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ViewProfilePage(int serverId);

    int NextId() override { return -1; }
    void InitializePage() override;
    QLabel *GetText() const { return m_text; }

private:
    int m_serverId;
    QLabel *m_text = nullptr;
};
