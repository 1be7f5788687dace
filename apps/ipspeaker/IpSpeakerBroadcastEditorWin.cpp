/*
 * Adapts one IpSpeakerBroadcastPageMgr to the hooks of IpSpeakerEditorWin: name, dirty test,
 * validation, save and commit each go to the manager, which supplies the three pages. The
 * constructor makes the manager first, since the title and the tabs are built from it, and starts
 * the pattern reload last. SigSaveDone leads to the inherited SlotSaveDone.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastEditorWin.h"

#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfo.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageSetting.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"

IpSpeakerBroadcastEditorWin::IpSpeakerBroadcastEditorWin(const Json::Value &task, const QString &name)
    : IpSpeakerEditorWin(StrTable::ip_speaker_edit_broadcast), m_task(task)
{
    m_mgr = new IpSpeakerBroadcastPageMgr(this, task, name, true);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::BROADCAST_EDIT_WIN_SIZE));
    UpdateTitle();
    InitUi();
    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigMask, this, [this] {
        SlotMask(false);
        GetBottomBar()->SlotShowStatus(STATUS_LOADING);
    });
    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigUnmask, this, [this] {
        SlotUnmask();
        GetBottomBar()->SlotClearStatus();
    });
    // Last, so that SigMask and SigUnmask are connected before the reload can raise them.
    m_mgr->UpdatePreloadAdoPattern();
}

void IpSpeakerBroadcastEditorWin::InitUi()
{
    BorvTabWidget *tabs = MakeTabs();
    // The pages are one task saved whole: the target chosen on one page and its devices on
    // another are one choice, so leaving a page with a change keeps it and asks nothing (Close
    // asks about every change).
    tabs->EnableDirtyCheck(false);
    QWidget *parent = tabs->GetPageParent();
    tabs->AddTab(m_mgr->GetInfoPage(parent), StrTable::LoadStr(StrTable::vtry_common_device_info));
    tabs->AddTab(m_mgr->GetSettingPage(parent), StrTable::LoadStr(StrTable::vtry_common_setting));
    tabs->AddTab(m_mgr->GetDevicePage(parent), StrTable::LoadStr(StrTable::cms_devices));
    m_mgr->ImportAllPageData(m_task);
    // Makes the imported values the saved state; without it a freshly opened window could count as
    // changed and Close would ask.
    m_mgr->CommitChange();
    AddTabsAndButtons();
    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigSaveDone, this, &IpSpeakerBroadcastEditorWin::SlotSaveDone);
}

QString IpSpeakerBroadcastEditorWin::Name() const
{
    return m_mgr->GetName();
}

bool IpSpeakerBroadcastEditorWin::IsPagesDirty()
{
    return m_mgr->IsDirty();
}

bool IpSpeakerBroadcastEditorWin::ValidatePages()
{
    m_mgr->Validate();
    return m_mgr->IsLegal();
}

void IpSpeakerBroadcastEditorWin::RevealUnnamedRefusal()
{
    if (!m_mgr->GetBuiltSettingPage()->IsLegal()) {
        // Tabs count from 0 in the order of AddTab, so 1 is the settings page; moving a tab in
        // InitUi means changing this number.
        GetTabs()->setCurrentIndex(1);
    }
}

void IpSpeakerBroadcastEditorWin::SendSave()
{
    m_mgr->SendSaveWebapi();
}

void IpSpeakerBroadcastEditorWin::CommitPages()
{
    m_mgr->CommitChange();
}
