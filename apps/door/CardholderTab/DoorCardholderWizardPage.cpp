/*
 * Carries one page's values between its content and the wizard's shared field. InitializePage
 * translates the field's JSON keys into roles for the content, CleanupPage merges the content's
 * values back, and ValidatePage runs that same merge once the check has passed. Without a content
 * the first two do nothing and ValidatePage refuses.
 */
#include "apps/door/CardholderTab/DoorCardholderWizardPage.h"

#include "apps/door/CardholderTab/AbstractDoorCardholderPageContent.h"
#include "apps/door/DoorCardholder.h"

const char *const DoorCardholderWizardPage::szWizardFieldKey = "Cardholder";

DoorCardholderWizardPage::DoorCardholderWizardPage(const QString &title)
{
    SetPageTitle(title);
}

void DoorCardholderWizardPage::SetContent(QSharedPointer<AbstractDoorCardholderPageContent> content)
{
    m_content = content;
    if (m_content) {
        SetPageContent(m_content->Widget());
    }
}

void DoorCardholderWizardPage::InitializePage()
{
    if (!m_content) {
        return;
    }
    const QVariantMap cardholder = Field(QString::fromLatin1(szWizardFieldKey)).toMap();
    // Only what some page gave already: a page that sees a role knows it was filled in.
    QMap<int, QVariant> roles;
    const QMap<int, std::string> &keys = DoorCardholder::JsonKeyMap();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QString key = QString::fromStdString(it.value());
        if (cardholder.contains(key)) {
            roles.insert(it.key(), cardholder.value(key));
        }
    }
    m_content->SetData(roles);
}

void DoorCardholderWizardPage::CleanupPage()
{
    if (!m_content) {
        return;
    }
    // Starts from the field's present map because the signal below carries the whole map: starting
    // empty would drop what other pages stored. Keys the content lists are overwritten, while a
    // key it no longer lists keeps its old value.
    QVariantMap cardholder = Field(QString::fromLatin1(szWizardFieldKey)).toMap();
    for (const auto &pair : m_content->DataList()) {
        cardholder.insert(QString::fromStdString(pair.first), pair.second);
    }
    emit SigFieldChanged(QString::fromLatin1(szWizardFieldKey), cardholder);
}

WIZARD_VALIDATE_RESULT DoorCardholderWizardPage::ValidatePage()
{
    if (!m_content || !m_content->Validate()) {
        return VALIDATE_INVALID;
    }
    CleanupPage();
    return VALIDATE_PASS;
}
