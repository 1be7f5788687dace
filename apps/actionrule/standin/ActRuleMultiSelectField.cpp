/*
 * Lets the field hold no selection and derives its legality from two states: no modes at all, or a
 * "none" mode on offer with nothing selected.
 */
#include "apps/actionrule/standin/ActRuleMultiSelectField.h"

#include "widget/BorvMultiSelectMenu.h"

ActRuleMultiSelectField::ActRuleMultiSelectField(QWidget *parent) : BorvMultiSelectField(parent)
{
    AllowNoSelect(true);
}

void ActRuleMultiSelectField::Reset()
{
    if (IsEmpty()) {
        SetMode(QList<int>());
    } else {
        GetMenu()->SelFirstMode();
        SlotUpdateMultiSelectText();
    }
    CommitChange();
}

bool ActRuleMultiSelectField::IsEmpty() const
{
    return GetModeCount() == 0;
}

bool ActRuleMultiSelectField::IsSelectNone() const
{
    return GetMenu()->HasModeNone() && GetSelectedModes().isEmpty();
}

void ActRuleMultiSelectField::ValidateValue()
{
    // A field that has modes but offers no "none" mode stays legal with nothing selected.
    SetLegal(!IsEmpty() && !IsSelectNone());
}
