#pragma once
// The add-cardholder wizard's "Access Rule" step: two exclusive radio buttons, "Select an existing
// access rule" and "Create a new access rule", the first checked at first (the page opens on the
// choice Next takes). Next goes to the page that picks existing rules when the first is checked,
// else to the pages that define a new rule, and stores the choice in the wizard's field
// "UseExistingRule" (a bool); it never refuses. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class BorvRadioButton;

class SwitchAccessRulePage : public BorvWizardPage
{
    Q_OBJECT
public:
    static const char *const szWizardFieldKey;
    static constexpr int kExistingRuleId = 3;
    static constexpr int kNewRuleId = 4;

    SwitchAccessRulePage();

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    BorvRadioButton *GetExistingButton() const { return m_existing; }
    BorvRadioButton *GetNewButton() const { return m_new; }

private:
    BorvRadioButton *m_existing = nullptr;
    BorvRadioButton *m_new = nullptr;
};
