/*
 * Wraps one IOModuleAdvSetting as a wizard page and passes its two values to the wizard through
 * SigFieldChanged under the key "Adv".
 */
#include "apps/iomodule/IOModuleAdvSettingPage.h"

#include "apps/iomodule/IOModuleAdvSetting.h"
#include "strings/StrTable.h"

IOModuleAdvSettingPage::IOModuleAdvSettingPage(IOModuleGlobalInfo *info) : BorvWizardPage(nullptr)
{
    m_content = new IOModuleAdvSetting(this, info);
    SetPageContent(m_content);
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_advanced));
}

QVariantMap IOModuleAdvSettingPage::GetFieldData() const
{
    QVariantMap data;
    data.insert(QStringLiteral("ntpEnable"), m_content->IsNtpEnabled());
    data.insert(QStringLiteral("timeServer"), m_content->GetTimeServer());
    return data;
}

WIZARD_VALIDATE_RESULT IOModuleAdvSettingPage::ValidatePage()
{
    emit SigFieldChanged(QStringLiteral("Adv"), GetFieldData());
    return VALIDATE_PASS;
}

void IOModuleAdvSettingPage::Reset()
{
    m_content->Reset();
    // The emptied state becomes the new baseline, so the reset itself does not count as an unsaved
    // change.
    m_content->CommitChange();
    // An invalid QVariant, not an empty map, tells the wizard that the field has no value.
    emit SigFieldChanged(QStringLiteral("Adv"), QVariant());
}

void IOModuleAdvSettingPage::UpdateNtpServerList()
{
    m_content->SlotUpdateNtpServerList();
}
