#include "apps/ipspeaker/IpSpeakerListEditorWin.h"

#include <QAbstractButton>

#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/IpSpeakerPageAdv.h"
#include "apps/ipspeaker/IpSpeakerPageInfo.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"

namespace IpSpeakerListEditorWinFile {

constexpr int kWidth = 750;
constexpr int kHeight = 475;

}  // namespace IpSpeakerListEditorWinFile

IpSpeakerListEditorWin::IpSpeakerListEditorWin(const Json::Value &speaker, int ownerCrvId, const QString &name)
    : m_speaker(speaker)
{
    m_mgr = new IpSpeakerPageMgr(this, speaker, ownerCrvId, name);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(IpSpeakerListEditorWinFile::kWidth, IpSpeakerListEditorWinFile::kHeight);
    UpdateTitle();
    InitUi();
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &IpSpeakerListEditorWin::SlotCheckClose);
}

void IpSpeakerListEditorWin::UpdateTitle()
{
    SetTitle(StrTable::LoadStr(StrTable::ip_speaker_edit_speaker) + QStringLiteral(" - ") + m_mgr->GetName());
}

void IpSpeakerListEditorWin::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->EnableDirtyCheck(true);
    IpSpeakerPageInfo *info = m_mgr->GetInfoPage(m_tabs->GetPageParent(), true);
    IpSpeakerPageAdv *adv = m_mgr->GetAdvPage(m_tabs->GetPageParent(), true);
    m_tabs->AddTab(info, StrTable::LoadStr(StrTable::vtry_common_device_info));
    m_tabs->AddTab(adv, StrTable::LoadStr(StrTable::vtry_common_advanced));
    // No commit here: the information page's capability request (keep the values) commits
    // both pages once its reply is in.
    m_mgr->ImportAllPageData(m_speaker);
    AddContent(m_tabs);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &IpSpeakerListEditorWin::SlotSave);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &IpSpeakerListEditorWin::SlotCheckClose);
    connect(m_mgr, &IpSpeakerPageMgr::SigSaveDone, this, &IpSpeakerListEditorWin::SlotSaveDone);
}

void IpSpeakerListEditorWin::SlotSave()
{
    if (!m_mgr->IsDirty()) {
        GetBottomBar()->SlotShowWarning(STATUS_WARN_NO_CHANGE, BorvStatusWidget::kStatusShowMs);
        return;
    }
    m_mgr->Validate();
    if (!m_mgr->IsLegal()) {
        QWidget *field = BorvInvalidField::FirstField(m_tabs);
        if (field) {
            BorvInvalidField::Reveal(field);
        }
        GetBottomBar()->SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
        return;
    }
    SlotMask(false);
    GetBottomBar()->SlotShowStatus(STATUS_SAVING);
    m_mgr->SendSaveWebapi();
}

void IpSpeakerListEditorWin::SlotSaveDone(bool blSuccess)
{
    SlotUnmask();
    if (!blSuccess) {
        GetBottomBar()->SlotClearStatus();
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_NOTICE, "Save Failed");
        return;
    }
    GetBottomBar()->SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED),
                                    BorvStatusWidget::kStatusShowMs);
    m_mgr->CommitChange();
    UpdateTitle();
    emit SigSaveSuccess();
}

void IpSpeakerListEditorWin::SlotCheckClose()
{
    if (!m_mgr->IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
        m_lastMsg = box;
    }
}

BorvMsgWidget *IpSpeakerListEditorWin::GetLastMessage() const
{
    return m_lastMsg.data();
}
