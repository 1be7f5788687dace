/*
 * Builds the steps from one page manager and passes its status signals on as the wizard's own.
 * InitPage creates the manager that InitSignal then connects, so the two run in that order.
 * Finishing masks the wizard and starts the save; SlotSaveDone lifts the mask whatever the result.
 */
#include "apps/ipspeaker/IpSpeakerAddWizard.h"

#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvWizardPage.h"

namespace IpSpeakerAddWizardFile {

constexpr int kWidth = 750;
constexpr int kHeight = 520;

}  // namespace IpSpeakerAddWizardFile

IpSpeakerAddWizard::IpSpeakerAddWizard(const Json::Value &speaker) : m_speaker(speaker)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::ip_speaker_add_speaker_wizard));
    setMinimumSize(IpSpeakerAddWizardFile::kWidth, IpSpeakerAddWizardFile::kHeight);
    InitPage();
    InitSignal();
}

void IpSpeakerAddWizard::InitPage()
{
    m_mgr = new IpSpeakerPageMgr(this, m_speaker, 0, QString());
    // The start step differs by host: with the server page left out, the start id must name the
    // information page, which is then the first one set.
    if (CmsUtil::IsCmsHost()) {
        SetPage(IPSPEAKER_PAGE_SERVER, m_mgr->GetWizardPage(IPSPEAKER_PAGE_SERVER, nullptr));
        SetStartId(IPSPEAKER_PAGE_SERVER);
    } else {
        SetStartId(IPSPEAKER_PAGE_INFO);
    }
    SetPage(IPSPEAKER_PAGE_INFO, m_mgr->GetWizardPage(IPSPEAKER_PAGE_INFO, nullptr));
    SetPage(IPSPEAKER_PAGE_ADV, m_mgr->GetWizardPage(IPSPEAKER_PAGE_ADV, nullptr));
}

void IpSpeakerAddWizard::InitSignal()
{
    connect(m_mgr, &IpSpeakerPageMgr::SigSaveDone, this, &IpSpeakerAddWizard::SlotSaveDone);
    connect(m_mgr, &IpSpeakerPageMgr::SigShowStatus, this, &BorvWizard::SigShowStatus);
    connect(m_mgr, &IpSpeakerPageMgr::SigClearStatus, this, &BorvWizard::SigClearStatus);
}

void IpSpeakerAddWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    m_mgr->SendSaveWebapi();
}

void IpSpeakerAddWizard::SlotSaveDone(bool blSuccess)
{
    UnmaskWithClear();
    if (blSuccess) {
        // Tells listeners first: SlotClose ends in the deletion set up by WA_DeleteOnClose.
        emit SigSaveSuccess();
        SlotClose();
    }
}
