/*
 * Builds the search panel's four conditions, fills the three multi-select fields from loaded
 * cardholders and turns the committed widgets into a CardholderBatchFilterParams. Index 0 is
 * department, 1 title and 2 access rule in m_fields, m_options and the local arrays alike, so the
 * orders must stay in step. An option's number is its position in m_options, which is how chosen
 * numbers become texts again. Data flows from SetupFilterOption to the fields, and on commit
 * through SlotUpdateCommittedParams to the signal; SetFilterParams goes the other way.
 */
#include "apps/door/CardholderTab/Batch/CardholderBatchEditFilter.h"

#include <algorithm>

#include "apps/door/DoorCardholder.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/keyboard/KeyboardEnableType.h"

// The direct slot call fills m_params from the new, unticked widgets, so GetFilterParams agrees
// with the panel before the first commit. It needs the fields that InitUi creates.
CardholderBatchEditFilter::CardholderBatchEditFilter(BorvFilterButton *button) : BorvFilterWidget(button, false)
{
    InitUi();
    RetranslateUi();
    hide();
    SlotUpdateCommittedParams();
    connect(this, &BorvFilterWidget::SigUpdateCommittedParams, this,
            &CardholderBatchEditFilter::SlotUpdateCommittedParams);
}

void CardholderBatchEditFilter::InitUi()
{
    // CardholderSelectPage::SlotConditionButtonClosed compares a closed chip's key with these same
    // string ids.
    const StrTable::StringID names[3] = {StrTable::axis_access_controller_department,
                                         StrTable::axis_access_controller_title,
                                         StrTable::axis_access_controller_access_rule_lowercase};
    for (int i = 0; i < 3; ++i) {
        m_fields[i] = new BorvMultiSelectField(GetColumnWidget(0));
        AddFilterWidget(0, names[i], m_fields[i], true);
        // No cardholders yet: nothing to choose.
        SetCompCheckBoxEnabled(m_fields[i], false);
    }
    m_keyword = new BorvLineEdit(GetColumnWidget(0), VTYPE_NONE, false, -1);
    m_keyword->SetKbdType(KBD_TYPE_ALL);
    m_keyword->SetValidateOnRevert(false);
    AddFilterWidget(0, StrTable::vtry_common_keyword, m_keyword, true, true);
    SetKeywordField(m_keyword);
}

// With split, "Day,Night" and "Night" give the two options Day and Night. Parts are not trimmed,
// so "Day, Night" gives " Night" with its space, and the proxy model splits the same way to match
// it.
QSet<QString> CardholderBatchEditFilter::ParseOption(const QList<QMap<int, QVariant>> &cardholders, int role,
                                                     bool split)
{
    QSet<QString> options;
    for (const QMap<int, QVariant> &cardholder : cardholders) {
        const QString text = cardholder.value(role).toString();
        if (split) {
            for (const QString &part : text.split(QLatin1Char(','))) {
                options.insert(part);
            }
        } else {
            options.insert(text);
        }
    }
    // An empty value, or the empty part in "Day,,Night", lands in the set as one empty string; a
    // null QString compares equal to it, so this one call removes both.
    options.remove(QString());
    return options;
}

void CardholderBatchEditFilter::SetupFilterOption(const QList<QMap<int, QVariant>> &cardholders)
{
    FillField(0, ParseOption(cardholders, DoorCardholder::DEPARTMENT, false));
    FillField(1, ParseOption(cardholders, DoorCardholder::TITLE, false));
    FillField(2, ParseOption(cardholders, DoorCardholder::ACSRULE_NAME_LIST, true));
}

// Replaces a field's options. For the values Sales and HR the sorted list is HR, Sales, so HR gets
// number 0 and Sales number 1, both in the menu and in m_options. The condition is unticked first,
// since numbers chosen earlier may stand for other texts now.
void CardholderBatchEditFilter::FillField(int field, const QSet<QString> &options)
{
    BorvMultiSelectField *target = m_fields[field];
    target->ClearModes();
    // Sorted, so that the list reads in order; the numbers follow it.
    QStringList texts(options.cbegin(), options.cend());
    // A QSet has no dependable order; sorting also gives the same set of values the same numbers
    // each time.
    std::sort(texts.begin(), texts.end());
    m_options[field] = texts;
    SetCompCheckBoxCheck(target, false);
    if (texts.isEmpty()) {
        SetCompCheckBoxEnabled(target, false);
        return;
    }
    SetCompCheckBoxEnabled(target, true);
    target->MenuAddModeAll(StrTable::vtry_common_common_all);
    target->MenuAddSeparator();
    for (int i = 0; i < texts.size(); ++i) {
        target->MenuAddMode(i, texts.at(i), QString(), QString());
    }
    target->Setup();
}

// A widget without a check box counts as not ticked.
bool CardholderBatchEditFilter::IsTicked(QWidget *widget) const
{
    BorvCheckBox *box = GetFilterCheckbox(widget);
    return box && box->isChecked();
}

// Numbers outside the option list are dropped: with the options HR and Sales, the modes 1 and 5
// give just Sales.
QStringList CardholderBatchEditFilter::TextsOf(int field, const QList<int> &modes) const
{
    QStringList texts;
    for (int mode : modes) {
        if (mode >= 0 && mode < m_options[field].size()) {
            texts.append(m_options[field].at(mode));
        }
    }
    return texts;
}

// Pushes the conditions into the widgets and commits each field and box. Nothing is emitted, so
// the caller has to update the table itself, as CardholderSelectPage::ApplyParams does.
void CardholderBatchEditFilter::SetFilterParams(const CardholderBatchFilterParams &params)
{
    m_params = params;
    const bool uses[3] = {params.blUseDepartment, params.blUseTitle, params.blUseAccessRule};
    const QList<int> modes[3] = {params.DepartmentModes, params.TitleModes, params.AccessRuleModes};
    for (int i = 0; i < 3; ++i) {
        // A condition is ticked only if its field has options to choose from.
        SetCompCheckBoxCheck(m_fields[i], uses[i] && !m_options[i].isEmpty());
        if (!modes[i].isEmpty()) {
            m_fields[i]->SetMode(modes[i]);
        }
        m_fields[i]->CommitChange();
        if (BorvCheckBox *box = GetFilterCheckbox(m_fields[i])) {
            box->CommitChange();
        }
    }
    SetCompCheckBoxCheck(m_keyword, params.blUseKeyword);
    m_keyword->setText(params.strKeyword);
    m_keyword->CommitChange();
    if (BorvCheckBox *box = GetFilterCheckbox(m_keyword)) {
        box->CommitChange();
    }
}

// Choosing every department is not the same as no condition to the proxy model, which rejects an
// empty department while that condition is in use. Unticking lets those cardholders show again.
void CardholderBatchEditFilter::CheckMultiFieldSetting()
{
    for (BorvMultiSelectField *field : m_fields) {
        if (IsTicked(field) && field->IsSelectAll()) {
            SetCompCheckBoxCheck(field, false);
            if (BorvCheckBox *box = GetFilterCheckbox(field)) {
                box->CommitChange();
            }
        }
    }
}

void CardholderBatchEditFilter::SlotUpdateCommittedParams()
{
    // Has to come before the flags are read, or a field with everything chosen would still be
    // reported as in use.
    CheckMultiFieldSetting();
    bool *uses[3] = {&m_params.blUseDepartment, &m_params.blUseTitle, &m_params.blUseAccessRule};
    QStringList *lists[3] = {&m_params.DepartmentList, &m_params.TitleList, &m_params.AccessRuleList};
    QList<int> *modes[3] = {&m_params.DepartmentModes, &m_params.TitleModes, &m_params.AccessRuleModes};
    // Modes are stored before texts because TextsOf translates the numbers just read. Both are
    // kept for unticked fields too, so the use flag alone decides whether a condition counts.
    for (int i = 0; i < 3; ++i) {
        *uses[i] = IsTicked(m_fields[i]);
        *modes[i] = m_fields[i]->GetSelectedModes();
        *lists[i] = TextsOf(i, *modes[i]);
    }
    m_params.blUseKeyword = IsTicked(m_keyword);
    m_params.strKeyword = m_keyword->text();
    emit SigFilterParamChanged(m_params);
}
