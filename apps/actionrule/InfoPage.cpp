/*
 * Edits a rule's name, rule type and action type and maps them to JSON members. The widgets are
 * built in the constructor, so the other methods use them without null checks. A change of rule
 * type runs SlotRuleTypeChanged, which limits the action type, and is passed on to the manager.
 * Import fills the fields, commits them as the baseline and then tells the name field which names
 * are taken.
 */
#include "apps/actionrule/InfoPage.h"

#include <QGridLayout>

#include "apps/actionrule/ActRulePageMgr.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace InfoPageFile {
const int kNameMax = 64;
}

InfoPage::InfoPage(QWidget *parent, ActRulePageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
    InitSignal();
}

void InfoPage::InitUi()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(3);
    grid->setColumnMinimumWidth(0, 180);
    grid->setColumnMinimumWidth(1, 400);
    grid->setColumnStretch(2, 1);

    m_nameLabel = new BorvElideLabel(LoadStrColon(StrTable::action_rule_name), this);
    m_nameEdit = new BorvLineEdit(this, VTYPE_NAME, false, InfoPageFile::kNameMax);
    m_ruleTypeLabel = new BorvElideLabel(LoadStrColon(StrTable::action_rule_rule_type), this);
    m_ruleTypeCombo = new BorvComboBox(this);
    m_ruleTypeCombo->addItem(StrTable::LoadStr(StrTable::action_rule_triggered), 0);
    m_ruleTypeCombo->addItem(StrTable::LoadStr(StrTable::action_rule_scheduled), 1);
    m_ruleTypeInfo = new BorvInfoIcon(this);
    // The anchor tag makes Qt treat the tip as rich text, which it wraps; a plain text tip would
    // stay on one long line.
    m_ruleTypeInfo->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::action_rule_rule_type_tip)));
    m_actTypeLabel = new BorvElideLabel(LoadStrColon(StrTable::action_rule_action_type), this);
    m_actTypeCombo = new BorvComboBox(this);
    m_actTypeCombo->addItem(StrTable::LoadStr(StrTable::action_rule_interruptible), 0);
    m_actTypeCombo->addItem(StrTable::LoadStr(StrTable::action_rule_uninterruptible), 1);
    m_actTypeInfo = new BorvInfoIcon(this);
    m_actTypeInfo->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::action_rule_act_type_tip)));

    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(m_ruleTypeLabel, 1, 0);
    grid->addWidget(m_ruleTypeCombo, 1, 1);
    grid->addWidget(m_ruleTypeInfo, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_actTypeLabel, 2, 0);
    grid->addWidget(m_actTypeCombo, 2, 1);
    grid->addWidget(m_actTypeInfo, 2, 2, Qt::AlignLeft);
}

void InfoPage::InitSignal()
{
    // Names the int overload explicitly, since a bare address is ambiguous where the signal is
    // overloaded.
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // Connected before the manager's signal: Qt calls receivers in connection order, so the action
    // type is already adjusted when the manager's listeners hear of the change.
    connect(m_ruleTypeCombo, changed, this, &InfoPage::SlotRuleTypeChanged);
    if (m_mgr) {
        connect(m_ruleTypeCombo, changed, m_mgr, &ActRulePageMgr::SigRuleTypeChanged);
    }
}

// No selection counts as 0, a triggered rule.
int InfoPage::GetRuleType() const
{
    return m_ruleTypeCombo->currentIndex() < 0 ? 0 : m_ruleTypeCombo->currentData().toInt();
}

void InfoPage::SlotRuleTypeChanged()
{
    if (GetRuleType() == 1) {
        // Index 0 is the interruptible entry. Going back to a triggered rule only enables the box
        // again; the action type chosen earlier is not restored.
        m_actTypeCombo->setCurrentIndex(0);
        m_actTypeCombo->setEnabled(false);
    } else {
        m_actTypeCombo->setEnabled(true);
    }
}

Json::Value InfoPage::Export() const
{
    Json::Value out(Json::objectValue);
    out["name"] = m_nameEdit->text().toStdString();
    out["ruleType"] = GetRuleType();
    out["actType"] = m_actTypeCombo->currentIndex() < 0 ? 0 : m_actTypeCombo->currentData().toInt();
    return out;
}

void InfoPage::Import(const Json::Value &rule)
{
    QList<QString> names = m_mgr ? m_mgr->GetRuleNameList() : QList<QString>();
    m_nameEdit->setText(QString::fromStdString(JsonIn(rule, "name", "")));
    m_ruleTypeCombo->SelectByData(JsonIn(rule, "ruleType", 0), -1);
    m_actTypeCombo->SelectByData(JsonIn(rule, "actType", 0), -1);
    CommitChange();
    // The rule's own name is taken off the list, or keeping it unchanged would count as a
    // duplicate. With rules A and B and B being edited, only A is taken.
    names.removeAll(m_nameEdit->text());
    m_nameEdit->SetUniqueTextList(QStringList(names), true);
}

void InfoPage::ResetContent()
{
    // Held until the method returns, so setting the index below triggers neither
    // SlotRuleTypeChanged nor the manager's signal.
    BorvSignalBlocker blocker(m_ruleTypeCombo);
    const QList<QString> names = m_mgr ? m_mgr->GetRuleNameList() : QList<QString>();
    // Nothing is removed here, unlike in Import: a new rule has no name of its own in the list
    // yet.
    m_nameEdit->SetUniqueTextList(QStringList(names), true);
    m_ruleTypeCombo->setCurrentIndex(0);
    m_actTypeCombo->setCurrentIndex(0);
}

bool InfoPage::IsDirty()
{
    return m_nameEdit->IsDirty() || m_ruleTypeCombo->IsDirty() || m_actTypeCombo->IsDirty();
}

void InfoPage::CommitChange()
{
    m_nameEdit->CommitChange();
    m_ruleTypeCombo->CommitChange();
    m_actTypeCombo->CommitChange();
}

bool InfoPage::IsLocked()
{
    // Validates afresh on each call; the name alone decides, as the combo boxes offer only valid
    // entries.
    return m_nameEdit->Validate() != REASON_NONE;
}
