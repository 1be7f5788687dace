#include "apps/ipspeaker/IpSpeakerEditorWin.h"

#include <QAbstractButton>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

IpSpeakerEditorWin::IpSpeakerEditorWin(int titleId) : m_titleId(titleId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &IpSpeakerEditorWin::SlotCheckClose);
}

BorvMsgWidget *IpSpeakerEditorWin::GetLastMessage() const
{
    return m_lastMsg.data();
}

void IpSpeakerEditorWin::UpdateTitle()
{
    SetTitle(StrTable::LoadStr(StrTable::StringID(m_titleId)) + QStringLiteral(" - ") + Name());
}

BorvTabWidget *IpSpeakerEditorWin::MakeTabs()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->EnableDirtyCheck(true);
    return m_tabs;
}

void IpSpeakerEditorWin::AddTabsAndButtons()
{
    AddContent(m_tabs);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &IpSpeakerEditorWin::SlotSave);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &IpSpeakerEditorWin::SlotCheckClose);
}

void IpSpeakerEditorWin::SlotSave()
{
    if (!IsPagesDirty()) {
        GetBottomBar()->SlotShowWarning(STATUS_WARN_NO_CHANGE, BorvStatusWidget::kStatusShowMs);
        return;
    }
    if (!ValidatePages()) {
        QWidget *field = BorvInvalidField::FirstField(m_tabs);
        if (field) {
            BorvInvalidField::Reveal(field);
        } else {
            RevealUnnamedRefusal();
        }
        GetBottomBar()->SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
        return;
    }
    SlotMask(false);
    GetBottomBar()->SlotShowStatus(STATUS_SAVING);
    SendSave();
}

void IpSpeakerEditorWin::SlotSaveDone(bool blSuccess)
{
    SlotUnmask();
    if (!blSuccess) {
        GetBottomBar()->SlotClearStatus();
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_NOTICE, "Save Failed");
        return;
    }
    GetBottomBar()->SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED),
                                    BorvStatusWidget::kStatusShowMs);
    CommitPages();
    UpdateTitle();
    emit SigSaveSuccess();
}

void IpSpeakerEditorWin::SlotCheckClose()
{
    if (!IsPagesDirty()) {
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
