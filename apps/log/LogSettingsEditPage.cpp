#include "apps/log/LogSettingsEditPage.h"

#include "apps/log/LogSettingsEditForm.h"
#include "core/JsonQtModel.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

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
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_select_one), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    emit SigFieldChanged(QStringLiteral("data"), VTRYJson::ToQVariant(data));
    return VALIDATE_PASS;
}
