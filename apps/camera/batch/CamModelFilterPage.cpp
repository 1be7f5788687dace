#include "apps/camera/batch/CamModelFilterPage.h"

#include <QVBoxLayout>

#include "apps/camera/batch/CamModelFilterEdit.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CamSearchFilterParams.h"
#include "strings/StrTable.h"

CamModelFilterPage::CamModelFilterPage()
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_batch_select_edit_model));
    InitUi();
    SetPageContent(m_content);
}

void CamModelFilterPage::InitUi()
{
    m_content = new QWidget(this);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_editor = new CamModelFilterEdit(m_content);
    m_contentLayout->addWidget(m_editor);
    m_contentLayout->addStretch(1);
}

int CamModelFilterPage::NextId()
{
    return 4;
}

void CamModelFilterPage::InitializePage()
{
    if (m_firstEntry) {
        m_editor->Refresh();
        m_firstEntry = false;
    }
    // The wizard's full camera editor may hold the source since the last leave: a fetch started
    // here must read this page's fields.
    m_editor->SetCapInfo(GetCapInfo());
}

CameraCapInfo *CamModelFilterPage::GetCapInfo()
{
    return m_editor->GetCapInfo();
}

WIZARD_VALIDATE_RESULT CamModelFilterPage::ValidatePage()
{
    if (!m_editor->IsLegal())
        return VALIDATE_INVALID;
    CamSearchFilterParams filter;
    filter.type = CamSearchFilterParams::TYPE_MODEL;
    filter.vendor = m_editor->GetVendor();
    filter.model = m_editor->GetModel();
    emit SigFieldChanged(QStringLiteral("filter_params"), QVariant::fromValue(filter));

    CamEditCmdParams params = m_editor->GetCmdParams();
    params.vendor = m_editor->GetVendor();
    params.model = m_editor->GetModel();
    params.firmware = m_editor->GetFirmware();
    params.videoMode = m_editor->GetVideoMode();
    params.mountType = m_editor->GetMountType();
    params.channel = m_editor->GetChannel();
    params.tvStandard = m_editor->GetTvStandard();
    emit SigFieldChanged(QStringLiteral("cmd_params"), QVariant::fromValue(params));
    emit SigFieldChanged(QStringLiteral("cap_info"), QVariant::fromValue(GetCapInfo()));
    emit SigLeavePage();
    return VALIDATE_PASS;
}
