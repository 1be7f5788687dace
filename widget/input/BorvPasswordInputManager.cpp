/*
 * Joins two line edits by giving each its own validator and enrolling both in one revertable
 * group; the name and rule setters reach only the password's validator.
 */
#include "widget/input/BorvPasswordInputManager.h"

#include "widget/input/BorvLineEdit.h"
#include "widget/input/PasswordConfirmValidator.h"
#include "widget/input/PasswordValidator.h"

BorvPasswordInputManager::BorvPasswordInputManager(BorvLineEdit *password, BorvLineEdit *confirmation,
                                                   QObject *parent)
    : QObject(parent), m_password(password), m_confirmation(confirmation)
{
    AddRevertable(password);
    AddRevertable(confirmation);
    m_passwordValidator = new PasswordValidator(password);
    password->AddValidator(m_passwordValidator);
    m_confirmValidator = new PasswordConfirmValidator(confirmation);
    m_confirmValidator->SetPasswordLineEdit(password);
    confirmation->AddValidator(m_confirmValidator);
    connect(password, &QLineEdit::editingFinished, this, [this]() {
        // A new password can come to match a confirmation already marked illegal; clearing the
        // mark here spares the user an edit of the second field.
        if (m_password->text() == m_confirmation->text()) {
            m_confirmation->SetLegal(true);
        }
    });
}

void BorvPasswordInputManager::SetUserNameLabel(QLabel *label)
{
    m_passwordValidator->SetUserNameLabel(label);
}

void BorvPasswordInputManager::SetUserNameEdit(QLineEdit *edit)
{
    m_passwordValidator->SetUserNameEdit(edit);
}

void BorvPasswordInputManager::SetUserDescEdit(QLineEdit *edit)
{
    m_passwordValidator->SetUserDescEdit(edit);
}

void BorvPasswordInputManager::SetPasswordRule(Json::Value rules)
{
    m_passwordValidator->SetRules(rules);
}

bool BorvPasswordInputManager::Validate()
{
    m_password->Validate();
    m_confirmation->Validate();
    // Read after both ran, so an illegal password does not keep the confirmation from being
    // checked.
    return m_password->IsLegal() && m_confirmation->IsLegal();
}

void BorvPasswordInputManager::SetPlaceHolderLength(int n)
{
    // A negative n counts as 0 and leaves both fields empty. The commits follow setText so that
    // the placeholder, not the former text, becomes the committed value.
    const QString text(qMax(0, n), QChar(PasswordValidator::kPlaceHolderChar));
    m_password->setText(text);
    m_confirmation->setText(text);
    m_password->CommitChange();
    m_confirmation->CommitChange();
}
