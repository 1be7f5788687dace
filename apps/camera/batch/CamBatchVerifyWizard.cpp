#include "apps/camera/batch/CamBatchVerifyWizard.h"

#include "apps/camera/batch/CamMultiSelectPage.h"
#include "apps/camera/batch/CamMultiVerifyPage.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

CamBatchVerifyWizard::CamBatchVerifyWizard()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(800, 600);
    SetWizardTitle(StrTable::LoadStr(StrTable::vtry_common_batch_edit));
    SetStartId(0);
}

void CamBatchVerifyWizard::SetAutoFillNamePassword(const QString &user, const QString &password)
{
    m_autoUser = user;
    m_autoPassword = password;
}

CamMultiSelectPage *CamBatchVerifyWizard::GetMultiSelectPage()
{
    if (!m_selectPage)
        m_selectPage = new CamMultiSelectPage(m_filterParams);
    return m_selectPage;
}

CamMultiVerifyPage *CamBatchVerifyWizard::GetMultiVerifyPage()
{
    if (!m_verifyPage) {
        m_verifyPage = new CamMultiVerifyPage;
        m_verifyPage->SetServerId(m_serverId);
        m_verifyPage->SetOccupiedNameList(m_occupied);
        m_verifyPage->SetAutoFillNamePassword(m_autoUser, m_autoPassword);
        connect(m_verifyPage, &CamMultiVerifyPage::SigBeforeCamVerify, this,
                &CamBatchVerifyWizard::SlotBeforeCamVerify);
        connect(m_verifyPage, &CamMultiVerifyPage::SigVerifyFailed, this, &CamBatchVerifyWizard::SlotVerifyFailed);
        connect(m_verifyPage, &CamMultiVerifyPage::SigVerified, this, &CamBatchVerifyWizard::SlotCamVerified);
    }
    return m_verifyPage;
}

void CamBatchVerifyWizard::CreatePage(int id)
{
    switch (id) {
        case 0:
            SetPage(0, GetMultiSelectPage());
            m_selectPage->SetCamVerifyList(m_camList);
            break;
        case 1:
            SetPage(1, GetMultiVerifyPage());
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Create page with unhandled id = '%d'", id);
            break;
    }
}

void CamBatchVerifyWizard::DoFinish()
{
    GetMultiVerifyPage()->VerifyCam();
}

void CamBatchVerifyWizard::SlotBeforeCamVerify()
{
    MaskWithStatus(STATUS_LOADING);
}

void CamBatchVerifyWizard::SlotVerifyFailed(QString strErrorMsg)
{
    UnmaskWithClear();
    BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void CamBatchVerifyWizard::SlotCamVerified(QList<CamVerifyData> list)
{
    UnmaskWithClear();
    close();
    emit SigVerified(list);
}
