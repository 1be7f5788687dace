/*
 * Builds the two-page edit window of a speaker and answers the base window's hooks by passing them
 * to the page manager. The manager owns the state that counts (name, edits, validity, saving), and
 * the window keeps just a copy of the speaker's JSON to fill the pages with. The manager has to
 * exist before a hook is called, because each one uses it unchecked.
 */
#include "apps/ipspeaker/IpSpeakerListEditorWin.h"

#include "apps/ipspeaker/IpSpeakerPageAdv.h"
#include "apps/ipspeaker/IpSpeakerPageInfo.h"
#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"

namespace IpSpeakerListEditorWinFile {

constexpr int kWidth = 750;
constexpr int kHeight = 475;

}  // namespace IpSpeakerListEditorWinFile

IpSpeakerListEditorWin::IpSpeakerListEditorWin(const Json::Value &speaker, int ownerCrvId, const QString &name)
    : IpSpeakerEditorWin(StrTable::ip_speaker_edit_speaker), m_speaker(speaker)
{
    // Created before InitUi, which takes both pages from it.
    m_mgr = new IpSpeakerPageMgr(this, speaker, ownerCrvId, name);
    setMinimumSize(IpSpeakerListEditorWinFile::kWidth, IpSpeakerListEditorWinFile::kHeight);
    UpdateTitle();
    InitUi();
}

void IpSpeakerListEditorWin::InitUi()
{
    BorvTabWidget *tabs = MakeTabs();
    IpSpeakerPageInfo *info = m_mgr->GetInfoPage(tabs->GetPageParent(), true);
    IpSpeakerPageAdv *adv = m_mgr->GetAdvPage(tabs->GetPageParent(), true);
    tabs->AddTab(info, StrTable::LoadStr(StrTable::vtry_common_device_info));
    tabs->AddTab(adv, StrTable::LoadStr(StrTable::vtry_common_advanced));
    // No commit here: the information page's capability request (keep the values) commits
    // both pages once its reply is in.
    m_mgr->ImportAllPageData(m_speaker);
    AddTabsAndButtons();
    // The manager's answer to SendSave comes back through this signal.
    connect(m_mgr, &IpSpeakerPageMgr::SigSaveDone, this, &IpSpeakerListEditorWin::SlotSaveDone);
}

QString IpSpeakerListEditorWin::Name() const
{
    return m_mgr->GetName();
}

bool IpSpeakerListEditorWin::IsPagesDirty()
{
    return m_mgr->IsDirty();
}

bool IpSpeakerListEditorWin::ValidatePages()
{
    // Validate runs first, so that IsLegal is asked about the present input.
    m_mgr->Validate();
    return m_mgr->IsLegal();
}

void IpSpeakerListEditorWin::SendSave()
{
    m_mgr->SendSaveWebapi();
}

void IpSpeakerListEditorWin::CommitPages()
{
    m_mgr->CommitChange();
}
