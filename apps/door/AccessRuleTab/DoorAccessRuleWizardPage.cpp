/*
 * Carries values between one rule page and the wizard's shared rule map. InitializePage goes from
 * map to page and translates JSON keys to roles; CleanupPage goes the other way, and ValidatePage
 * runs it once the page has passed its check. A step without content loads and writes nothing and
 * does not validate.
 */
#include "apps/door/AccessRuleTab/DoorAccessRuleWizardPage.h"

#include "apps/door/AccessRuleTab/AbstractDoorAccessRulePageContent.h"
#include "apps/door/DoorAccessRule.h"

const char *const DoorAccessRuleWizardPage::szWizardFieldKey = "AccessRule";

DoorAccessRuleWizardPage::DoorAccessRuleWizardPage(const QString &title)
{
    SetPageTitle(title);
}

void DoorAccessRuleWizardPage::SetContent(QSharedPointer<AbstractDoorAccessRulePageContent> content)
{
    m_content = content;
    if (m_content) {
        SetPageContent(m_content->Widget());
    }
}

void DoorAccessRuleWizardPage::InitializePage()
{
    if (!m_content) {
        return;
    }
    const QVariantMap rule = Field(QString::fromLatin1(szWizardFieldKey)).toMap();
    // Every role, so that a page always sees the whole rule (a key not set yet is invalid).
    QMap<int, QVariant> roles;
    const QMap<int, std::string> &keys = DoorAccessRule::JsonKeyMap();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        roles.insert(it.key(), rule.value(QString::fromStdString(it.value())));
    }
    m_content->SetData(roles);
}

void DoorAccessRuleWizardPage::CleanupPage()
{
    if (!m_content) {
        return;
    }
    // Starts from the whole map, not an empty one: the signal replaces the field's value, so the
    // keys written by the other steps must be carried along.
    QVariantMap rule = Field(QString::fromLatin1(szWizardFieldKey)).toMap();
    const QMap<int, std::string> &keys = DoorAccessRule::JsonKeyMap();
    for (const auto &pair : m_content->DataList()) {
        rule.insert(QString::fromStdString(keys.value(pair.first)), pair.second);
    }
    emit SigFieldChanged(QString::fromLatin1(szWizardFieldKey), rule);
}

WIZARD_VALIDATE_RESULT DoorAccessRuleWizardPage::ValidatePage()
{
    // The check comes before the write, so a refused page leaves the shared rule as it was.
    if (!m_content || !m_content->Validate()) {
        return VALIDATE_INVALID;
    }
    CleanupPage();
    return VALIDATE_PASS;
}
