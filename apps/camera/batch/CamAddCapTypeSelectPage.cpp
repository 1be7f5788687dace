/*
 * Offers two radio buttons and turns the checked one into search parameters, which go out as a
 * wizard field through SigFieldChanged just before the page lets the wizard move on.
 */
#include "apps/camera/batch/CamAddCapTypeSelectPage.h"

#include "apps/camera/addwizard/CamAddModeSelectPage.h"
#include "core/JournalSender.h"
#include "desktop/CmsUtil.h"
#include "player/camera/CamSearchFilterParams.h"
#include "strings/StrTable.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvWrapLabel.h"

CamAddCapTypeSelectPage::CamAddCapTypeSelectPage()
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_protocol));
    m_supported = new BorvRadioButton(StrTable::LoadStr(StrTable::camera_camera_protocol_upnp));
    m_onvif = new BorvRadioButton(StrTable::LoadStr(StrTable::camera_camera_protocol_onvif));
    SetPageContent(CamAddModeSelectPage::BuildChoiceGrid(
        this, QStringLiteral("%1:").arg(StrTable::LoadStr(StrTable::camera_camera_select_protocol)), m_supported,
        m_onvif, &m_label));
}

int CamAddCapTypeSelectPage::NextId()
{
    return CmsUtil::IsCmsHost() ? 2 : 4;
}

WIZARD_VALIDATE_RESULT CamAddCapTypeSelectPage::ValidatePage()
{
    if (!m_supported->isChecked() && !m_onvif->isChecked()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unreachable: one of the radio button should be checked");
        return VALIDATE_INVALID;
    }
    CamSearchFilterParams params;
    // Reading one button is enough: the test above has already returned if neither was checked, so
    // "supported" being off means ONVIF is on.
    params.type = m_supported->isChecked() ? CamSearchFilterParams::TYPE_NATIVE : CamSearchFilterParams::TYPE_ONVIF;
    // Emitted before the return, so a directly connected listener has the field before the wizard
    // acts on VALIDATE_PASS.
    emit SigFieldChanged(QStringLiteral("filter_params"), QVariant::fromValue(params));
    return VALIDATE_PASS;
}
