/*
 * Lays out three password samples in a grid of label, field and message. PasswordField fills the
 * first two rows with the same rules and user name, and the confirmation in the third row is
 * compared with the field that the first call returned. The messages are read once while the page
 * is built and do not follow later typing.
 */
#include "PasswordSection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "GalleryBoxes.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/PasswordConfirmValidator.h"
#include "widget/input/PasswordValidator.h"
#include "widget/label/BorvElideLabel.h"

namespace PasswordSectionFile {

Json::Value AllRules()
{
    Json::Value rules;
    rules["mixed_case"] = true;
    rules["included_special_char"] = true;
    rules["included_numeric_char"] = true;
    rules["exclude_username"] = true;
    rules["min_length_enable"] = true;
    rules["min_length"] = 8;
    return rules;
}

// A password field with every rule on; its message shows beside it.
BorvLineEdit *PasswordField(QWidget *parent, QLabel *name, const QString &text, QGridLayout *grid, int row)
{
    auto *field = new BorvLineEdit(parent, VTYPE_NONE, true, 127);
    field->setFixedWidth(220);
    auto *validator = new PasswordValidator(field);
    validator->SetRules(AllRules());
    validator->SetUserNameLabel(name);
    field->AddValidator(validator);
    field->setText(text);
    field->Validate();
    // Validate has to run before this line, since IsLegal and the tool tip used as message carry
    // its result.
    auto *message = new QLabel(field->IsLegal() ? QStringLiteral("legal") : field->toolTip(), parent);
    message->setWordWrap(true);
    grid->addWidget(field, row, 1);
    grid->addWidget(message, row, 2);
    return field;
}

}  // namespace PasswordSectionFile

QWidget *PasswordSection(QWidget *parent)
{
    using namespace PasswordSectionFile;
    QGroupBox *box = GalleryBox(QStringLiteral("Password validators (rules, confirmation)"), parent);
    auto *grid = new QGridLayout(box);
    grid->setColumnStretch(2, 1);
    auto *name = new BorvElideLabel(QStringLiteral("alice"), box);
    grid->addWidget(new QLabel(QStringLiteral("User name:"), box), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kept:"), box), 1, 0);
    // This text keeps the rules with nine characters, both cases, a digit and a special character,
    // and without "alice" in it.
    BorvLineEdit *kept = PasswordField(box, name, QStringLiteral("Str0ng!pw"), grid, 1);
    grid->addWidget(new QLabel(QStringLiteral("Broken:"), box), 2, 0);
    // This one has seven characters, one below the minimum, only small letters, and contains the
    // user name.
    PasswordField(box, name, QStringLiteral("xalicex"), grid, 2);

    auto *confirm = new BorvLineEdit(box, VTYPE_NONE, true, 127);
    confirm->setFixedWidth(220);
    auto *confirmValidator = new PasswordConfirmValidator(confirm);
    confirmValidator->SetPasswordLineEdit(kept);
    confirm->AddValidator(confirmValidator);
    // Only the case of the last letter differs from the first password, so the sample depends on a
    // case-sensitive comparison.
    confirm->setText(QStringLiteral("Str0ng!pW"));
    confirm->Validate();
    grid->addWidget(new QLabel(QStringLiteral("Confirmation:"), box), 3, 0);
    grid->addWidget(confirm, 3, 1);
    grid->addWidget(new QLabel(confirm->toolTip(), box), 3, 2);
    return box;
}
