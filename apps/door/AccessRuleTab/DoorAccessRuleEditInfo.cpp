/*
 * Lays out two labelled text fields and moves their texts to and from a role map. The constructor
 * builds the fields and then registers them for change tracking; SetData fills them and commits,
 * and DataList reads them back untrimmed.
 */
#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"

#include <QGridLayout>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"
#include "apps/door/DoorAccessRule.h"
#include "strings/StrTable.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

DoorAccessRuleEditInfo::DoorAccessRuleEditInfo(QWidget *parent) : QWidget(parent)
{
    InitUi();
    // InitUi must run before this, as both pointers are null until it creates the fields.
    AddRevertable(m_name);
    AddRevertable(m_description);
}

void DoorAccessRuleEditInfo::InitUi()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, 180);
    grid->setColumnMinimumWidth(1, 400);
    // The empty third column and third row take the spare room, which keeps the fields at the top
    // left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    m_name = new BorvLineEdit(this, VTYPE_NAME, false, DoorAccessRuleEditRules::kNameMaxLength);
    m_description = new BorvLineEdit(this, VTYPE_NONE, true, DoorAccessRuleEditRules::kDescriptionMaxLength);
    const QList<QPair<StrTable::StringID, BorvLineEdit *>> rows{
        {StrTable::vtry_common_common_name, m_name},
        {StrTable::vtry_common_common_description, m_description}};
    for (int row = 0; row < rows.size(); ++row) {
        const QString text = StrTable::LoadStr(rows[row].first);
        grid->addWidget(new BorvElideLabel(text + QLatin1Char(':'), this), row, 0);
        // A refusal names the field by it.
        rows[row].second->setAccessibleName(text);
        grid->addWidget(rows[row].second, row, 1);
    }
}

void DoorAccessRuleEditInfo::SetData(const QMap<int, QVariant> &roleMap)
{
    m_name->setText(roleMap.value(DoorAccessRule::NAME).toString());
    m_description->setText(roleMap.value(DoorAccessRule::DESCRIPTION).toString());
    // Commits after both texts are set, so the loaded values become the state that later edits are
    // compared with.
    CommitChange();
}

QList<QPair<int, QVariant>> DoorAccessRuleEditInfo::DataList() const
{
    return {{DoorAccessRule::NAME, m_name->text()}, {DoorAccessRule::DESCRIPTION, m_description->text()}};
}

bool DoorAccessRuleEditInfo::Validate()
{
    // Both checks run before the results are combined; joined directly by &&, a bad name would
    // skip the description and leave it unmarked.
    const bool nameLegal = m_name->Validate() == REASON_NONE;
    const bool descriptionLegal = m_description->Validate() == REASON_NONE;
    return nameLegal && descriptionLegal;
}
