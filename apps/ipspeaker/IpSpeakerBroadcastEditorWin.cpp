#include "apps/ipspeaker/IpSpeakerBroadcastEditorWin.h"

#include <QAbstractButton>

#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfo.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageSetting.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"

IpSpeakerBroadcastEditorWin::IpSpeakerBroadcastEditorWin(const Json::Value &task, const QString &name) : m_task(task)
{
    m_mgr = new IpSpeakerBroadcastPageMgr(this, task, name, true);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::BROADCAST_EDIT_WIN_SIZE));
    UpdateTitle();
    InitUi();
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &IpSpeakerBroadcastEditorWin::SlotCheckClose);
    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigMask, this, [this] {
        SlotMask(false);
        GetBottomBar()->SlotShowStatus(STATUS_LOADING);
    });
    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigUnmask, this, [this] {
        SlotUnmask();
        GetBottomBar()->SlotClearStatus();
    });
    m_mgr->UpdatePreloadAdoPattern();
}

void IpSpeakerBroadcastEditorWin::UpdateTitle()
{
    SetTitle(StrTable::LoadStr(StrTable::ip_speaker_edit_broadcast) + QStringLiteral(" - ") + m_mgr->GetName());
}

void IpSpeakerBroadcastEditorWin::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->EnableDirtyCheck(true);
    QWidget *parent = m_tabs->GetPageParent();
    m_tabs->AddTab(m_mgr->GetInfoPage(parent), StrTable::LoadStr(StrTable::vtry_common_device_info));
    m_tabs->AddTab(m_mgr->GetSettingPage(parent), StrTable::LoadStr(StrTable::vtry_common_setting));
    m_tabs->AddTab(m_mgr->GetDevicePage(parent), StrTable::LoadStr(StrTable::cms_devices));
    m_mgr->ImportAllPageData(m_task);
    m_mgr->CommitChange();
    AddContent(m_tabs);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &IpSpeakerBroadcastEditorWin::SlotSave);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &IpSpeakerBroadcastEditorWin::SlotCheckClose);
    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigSaveDone, this, &IpSpeakerBroadcastEditorWin::SlotSaveDone);
}

void IpSpeakerBroadcastEditorWin::SlotSave()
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
        } else if (!m_mgr->GetBuiltSettingPage()->IsLegal()) {
            m_tabs->setCurrentIndex(1);
        }
        GetBottomBar()->SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
        return;
    }
    SlotMask(false);
    GetBottomBar()->SlotShowStatus(STATUS_SAVING);
    m_mgr->SendSaveWebapi();
}

void IpSpeakerBroadcastEditorWin::SlotSaveDone(bool blSuccess)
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

void IpSpeakerBroadcastEditorWin::SlotCheckClose()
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
