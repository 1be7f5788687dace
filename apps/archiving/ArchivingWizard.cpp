/*
 * Ties the pages of one page manager into a wizard and reacts to the replies the manager reports.
 * Sign-in and save both run asynchronously: a step masks the wizard and returns, and the matching
 * slot unmasks it and then advances, closes or shows a message. The manager is shared by the
 * pages, so what one step enters is there for the next and for the final save.
 */
#include "apps/archiving/ArchivingWizard.h"

#include "apps/archiving/ArchivingCamerasPage.h"
#include "apps/archiving/ArchivingPageMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

ArchivingWizard::ArchivingWizard()
{
    // Closing deletes the object, so it has to be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::WIZARD_MIN_SIZE));
    SetWizardTitle(StrTable::LoadStr(StrTable::archive_wizard_title));
    m_mgr = new ArchivingPageMgr(this, -1);
    for (ArchivingPageId id : {ARCHIVING_PAGE_GENERAL, ARCHIVING_PAGE_STORAGE, ARCHIVING_PAGE_SOURCE,
                               ARCHIVING_PAGE_CAMERAS, ARCHIVING_PAGE_RECORDING, ARCHIVING_PAGE_ADVANCED}) {
        SetPage(id, m_mgr->GetWizardPage(id));
    }
    SetStartId(ARCHIVING_PAGE_GENERAL);
    connect(m_mgr, &ArchivingPageMgr::SigGoNextBack, this, &ArchivingWizard::SlotGoNext);
    connect(m_mgr, &ArchivingPageMgr::SigSaveBack, this, &ArchivingWizard::SlotSaveBack);
    connect(m_mgr, &ArchivingPageMgr::SigMask, this, [this] { MaskWithStatus(STATUS_LOADING); });
    connect(m_mgr, &ArchivingPageMgr::SigUnmask, this, &ArchivingWizard::UnmaskWithClear);
}

void ArchivingWizard::DoFinish()
{
    m_mgr->SendSaveWebapi(false);
    MaskWithStatus(STATUS_SAVING);
}

void ArchivingWizard::SlotGoNext(bool blSuccess, const Json::Value &jsonResp)
{
    UnmaskWithClear();
    if (blSuccess) {
        if (m_mgr->IsOtpWidgetExist()) {
            m_mgr->CloseOtpWidget();
        }
        m_mgr->UpdateAuthParam(jsonResp);
        // The camera list is handed over before GoNext, so the next page opens with the reply's
        // data.
        m_mgr->GetCamerasPage(this)->ListCam(true, jsonResp);
        GoNext();
        return;
    }
    // A request for a one-time code is no final failure: the wizard stays on its step while the
    // code is asked for.
    if (ArchivingPageMgr::IsOtpError(jsonResp)) {
        m_mgr->HandleOtpLogin(jsonResp, false);
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, ArchivingPageMgr::SignInFailureText(jsonResp, m_mgr->GetTaskIp()),
                              ICON_TYPE_NONE, MSG_BTNS_OK);
}

void ArchivingWizard::SlotSaveBack(bool blSuccess, const QString &strMsg)
{
    UnmaskWithClear();
    if (blSuccess) {
        close();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, strMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}
