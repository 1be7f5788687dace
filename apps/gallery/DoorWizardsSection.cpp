// The apps gallery's door-access wizards: the access-rule wizard on its Information page and on
// its Door page with the doors listed and one ticked; the add-cardholder wizard on its rule choice,
// on the existing rules with one ticked, and on the new rule's Door page (the other path).
// Each wizard is stepped as an operator would (fields filled, Next), then shown in its cell.

#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"
#include "apps/door/AccessRuleTab/DoorAccessRulePageContent.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleWizard.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleWizardPage.h"
#include "apps/door/CardholderTab/DoorCardholderEditCredential.h"
#include "apps/door/CardholderTab/DoorCardholderEditInfo.h"
#include "apps/door/CardholderTab/DoorCardholderEditRule.h"
#include "apps/door/CardholderTab/DoorCardholderPageContent.h"
#include "apps/door/CardholderTab/DoorCardholderWizard.h"
#include "apps/door/CardholderTab/DoorCardholderWizardPage.h"
#include "apps/door/CardholderTab/SwitchAccessRulePage.h"
#include "core/VTRYJson.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvLineEdit.h"

namespace DoorWizardsSectionFile {

const char kDoors[] = R"([{"id": 101, "name": "Front door"}, {"id": 102, "name": "Back door"},
    {"id": 103, "name": "Store room"}])";
const char kRules[] = R"({"total": 3, "data": [{"id": 4, "name": "Staff hours"}, {"id": 5, "name": "Contractors"},
    {"id": 6, "name": "Server room"}]})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A wizard is started as a window of its own, stepped, then put in its cell: shown again, it
// keeps its page and history.
QWidget *Cell(QWidget *parent, const QString &title, BorvWizard *wizard)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    auto *caption = new QLabel(title, cell);
    caption->setStyleSheet(QStringLiteral("color: #8A939A;"));
    column->addWidget(caption);
    const QSize size = wizard->size();
    wizard->setParent(cell, Qt::Widget);
    wizard->setFixedSize(size);
    wizard->show();
    column->addWidget(wizard);
    column->addStretch(1);
    return cell;
}

template <typename W>
W *Started()
{
    auto *wizard = new W;
    wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    wizard->show();
    return wizard;
}

void Next(BorvWizard *wizard)
{
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
}

// The door page shown: the list answered, one door ticked.
void TickDoor(BorvWizardPage *step)
{
    auto *page = qobject_cast<DoorAccessRuleWizardPage *>(step);
    auto *doors = page ? static_cast<DoorAccessRuleEditDoor *>(page->GetContent()->Widget()) : nullptr;
    if (!doors) {
        return;
    }
    doors->ListDoorCallback(true, Parse(kDoors), Json::Value(), {});
    doors->GetModel()->setData(doors->GetModel()->index(1, DoorAccessRuleEditDoor::kApplyColumn), true);
}

BorvWizardPage *RuleNamed(BorvWizard *wizard, int infoId, const QString &name)
{
    auto *step = qobject_cast<DoorAccessRuleWizardPage *>(wizard->GetPage(infoId));
    if (step) {
        static_cast<DoorAccessRuleEditInfo *>(step->GetContent()->Widget())->GetNameField()->setText(name);
    }
    Next(wizard);
    return wizard->CurrentPage();
}

// The cardholder's two pages filled and passed: on the rule choice.
SwitchAccessRulePage *ToChoice(DoorCardholderWizard *wizard)
{
    wizard->GetInfoWidget()->GetFirstNameField()->setText(QStringLiteral("Nina"));
    wizard->GetInfoWidget()->GetLastNameField()->setText(QStringLiteral("Park"));
    Next(wizard);
    wizard->GetCredentialWidget()->GetPinField()->setText(QStringLiteral("2468"));
    Next(wizard);
    return qobject_cast<SwitchAccessRulePage *>(wizard->CurrentPage());
}

QWidget *WizardsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);

    column->addWidget(Cell(page, QStringLiteral("Access-rule wizard, Information"), Started<DoorAccessRuleWizard>()));
    auto *ruleWizard = Started<DoorAccessRuleWizard>();
    TickDoor(RuleNamed(ruleWizard, DoorAccessRuleWizard::kInfoPage, QStringLiteral("Night shift")));
    column->addWidget(Cell(page, QStringLiteral("Access-rule wizard, Door: the doors listed, one ticked"), ruleWizard));

    auto *choice = Started<DoorCardholderWizard>();
    if (SwitchAccessRulePage *switchPage = ToChoice(choice)) {
        switchPage->GetExistingButton()->setChecked(true);
    }
    column->addWidget(Cell(page, QStringLiteral("Add-cardholder wizard, the rule choice"), choice));

    auto *existing = Started<DoorCardholderWizard>();
    if (SwitchAccessRulePage *switchPage = ToChoice(existing)) {
        switchPage->GetExistingButton()->setChecked(true);
        Next(existing);
        auto *step = qobject_cast<DoorCardholderWizardPage *>(existing->CurrentPage());
        if (auto *rules = step ? static_cast<DoorCardholderEditRule *>(step->GetContent()->Widget()) : nullptr) {
            rules->AccessRuleCallback(true, Parse(kRules), Json::Value(), {});
            rules->GetModel()->setData(rules->GetModel()->index(2, DoorCardholderEditRule::kApplyColumn), true);
        }
    }
    column->addWidget(Cell(page, QStringLiteral("Add-cardholder wizard, existing rules, one ticked"), existing));

    auto *fresh = Started<DoorCardholderWizard>();
    if (SwitchAccessRulePage *switchPage = ToChoice(fresh)) {
        switchPage->GetNewButton()->setChecked(true);
        Next(fresh);
        TickDoor(RuleNamed(fresh, DoorCardholderWizard::kRuleInfoPage, QStringLiteral("Lab hours")));
    }
    column->addWidget(Cell(page, QStringLiteral("Add-cardholder wizard, a new rule: its Door page"), fresh));
    column->addStretch(1);
    return page;
}

}  // namespace DoorWizardsSectionFile

static const GallerySection kDoorWizards(QStringLiteral("Door-access wizards"), &DoorWizardsSectionFile::WizardsPage);
