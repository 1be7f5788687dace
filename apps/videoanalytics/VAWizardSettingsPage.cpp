/*
 * Fills a VASettingPage from the wizard's fields and carries its entries between visits in the
 * field "SETTING_PAGE_PARAM", which CleanupPage writes and InitializePage reads.
 */
#include "apps/videoanalytics/VAWizardSettingsPage.h"

#include "apps/videoanalytics/VASettingPage.h"
#include "core/JsonMetaType.h"
#include "strings/StrTable.h"

VAWizardSettingsPage::VAWizardSettingsPage(QWidget *parent) : BorvWizardPage(parent)
{
    qRegisterMetaType<Json::Value>("Json::Value");
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_setting));
    m_page = new VASettingPage(this);
    SetPageContent(m_page);
}

void VAWizardSettingsPage::InitializePage()
{
    const int type = Field(QStringLiteral("analyze_type")).toInt();
    Json::Value base;
    // m_analyzeType starts at -1: a first entry with type 2 takes the else branch, and a second
    // with 2 looks for the kept record.
    if (type == m_analyzeType) {
        const QVariant kept = Field(QStringLiteral("SETTING_PAGE_PARAM"));
        if (kept.canConvert<Json::Value>()) {
            base = kept.value<Json::Value>();
        }
    } else {
        m_analyzeType = type;
    }
    if (!base.isObject()) {
        base = Json::Value(Json::objectValue);
    }
    // Set over a kept record too, as the camera may have changed while the type did not.
    base["camera_id"] = Field(QStringLiteral("camera_id")).toInt();
    base["analyze_type"] = m_analyzeType;
    m_page->Import(base);
}

void VAWizardSettingsPage::CleanupPage()
{
    emit SigFieldChanged(QStringLiteral("SETTING_PAGE_PARAM"), QVariant::fromValue(m_page->Export()));
}

Json::Value VAWizardSettingsPage::Export() const
{
    return m_page->Export();
}
