#include "apps/lumenbox/LumenboxLayoutPage.h"

#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/lumenbox/LmxAppUtils.h"
#include "storeutil/LayoutInfo.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"

LumenboxLayoutPage::LumenboxLayoutPage()
{
    m_form = new LayoutForm(this, LAYOUT_APP_LMX);
    SetPageContent(m_form);
    connect(m_form, &LayoutForm::SigListLoadDone, this, &LumenboxLayoutPage::SlotListLoadDone);
}

void LumenboxLayoutPage::InitializePage()
{
    const QString platform =
        Field(QStringLiteral("InfoPageHiddenField")).toMap().value(QStringLiteral("platform")).toString();
    LayoutInfo layout;
    layout.type = -1;
    layout.name = StrTable::LoadStr(StrTable::vtry_common_default);
    layout.isDefault = true;
    layout.isFixAspectRatio = false;
    layout.id = -1;
    layout.camGrpId = -1;
    layout.interval = 10;
    m_loading = true;
    MaskWithStatus(STATUS_LOADING);
    QList<LAYOUT_TYPE> types;
    LmxAppUtils::GetLmxSupportedLayoutTypeList(platform, types);
    m_form->ResetStatus();
    m_form->UpdateLayoutBtnList(types);
    m_form->UpdateUi(layout, true);
    m_form->LoadSrcList();
}

void LumenboxLayoutPage::SlotListLoadDone()
{
    if (!m_loading) {
        return;
    }
    m_loading = false;
    m_form->ForceSetDefaultLayout();
    UnmaskWithClear();
}

WIZARD_VALIDATE_RESULT LumenboxLayoutPage::ValidatePage()
{
    return m_form->IsLegal() ? VALIDATE_PASS : VALIDATE_INVALID;
}

void LumenboxLayoutPage::GetJsonData(Json::Value &out)
{
    m_form->GetJsonData(out, true);
}
