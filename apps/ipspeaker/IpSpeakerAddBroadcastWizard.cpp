/*
 * Wires the pages of one IpSpeakerBroadcastPageMgr into a wizard and lets the manager's signals
 * drive the mask. DoFinish masks and hands the save over; the answer comes back through
 * SigSaveDone, which lifts the mask and closes only on success. The signals are connected before
 * the pattern reload is started.
 */
#include "apps/ipspeaker/IpSpeakerAddBroadcastWizard.h"

#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvWizardPage.h"

namespace IpSpeakerAddBroadcastWizardFile {

constexpr int kWidth = 800;
constexpr int kHeight = 560;

}  // namespace IpSpeakerAddBroadcastWizardFile

IpSpeakerAddBroadcastWizard::IpSpeakerAddBroadcastWizard(const Json::Value &task)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::ip_speaker_add_broadcast_wizard));
    setMinimumSize(IpSpeakerAddBroadcastWizardFile::kWidth, IpSpeakerAddBroadcastWizardFile::kHeight);
    m_mgr = new IpSpeakerBroadcastPageMgr(this, task, QString(), false);
    for (IPSPEAKER_BROADCAST_PAGE_ID id :
         {IPSPEAKER_BROADCAST_PAGE_INFO, IPSPEAKER_BROADCAST_PAGE_SETTING, IPSPEAKER_BROADCAST_PAGE_DEVICE}) {
        SetPage(id, m_mgr->GetWizardPage(id, nullptr));
    }
    SetStartId(IPSPEAKER_BROADCAST_PAGE_INFO);
    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigMask, this, [this] { MaskWithStatus(STATUS_LOADING); });
    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigUnmask, this, [this] { UnmaskWithClear(); });
    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigSaveDone, this, [this](bool success) {
        UnmaskWithClear();
        if (success) {
            // Emitted before SlotClose, because closing destroys the wizard (WA_DeleteOnClose).
            emit SigSaveSuccess();
            SlotClose();
        }
    });
    // Comes after the connections, so a SigMask raised during this call already masks the wizard.
    m_mgr->UpdatePreloadAdoPattern();
}

void IpSpeakerAddBroadcastWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    m_mgr->SendSaveWebapi();
}
