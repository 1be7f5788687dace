#include "apps/log/LogSettingsEditPage.h"

#include "apps/log/LogSettingsEditForm.h"
#include "core/JsonQtModel.h"
#include "strings/StrTable.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvTable.h"

LogSettingsEditPage::LogSettingsEditPage(QWidget *parent) : BorvWizardPage(parent)
{
    m_form = new LogSettingsEditForm(this);
    SetPageTitle(StrTable::LoadStr(StrTable::log_batch_settings_title));
    SetPageContent(m_form);
}

void LogSettingsEditPage::SetLogSettingsItemMap(QMap<QString, Json::Value> *records)
{
    m_form->UpdateSettingsTable(records);
}

WIZARD_VALIDATE_RESULT LogSettingsEditPage::ValidatePage()
{
    const Json::Value data = m_form->GetSettingsJsonData();
    if (data.empty()) {
        // Said in the status line and beside the table, ready for a mark: a box would cover it.
        BorvInvalidField::RefuseChoice(m_form->GetTable(),
                                       StrTable::LoadStr(StrTable::vtry_common_select_one));
        return VALIDATE_STAY;
    }
    emit SigFieldChanged(QStringLiteral("data"), VTRYJson::ToQVariant(data));
    return VALIDATE_PASS;
}
