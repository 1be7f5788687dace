#include "apps/cms/CMSEditWin.h"

#include "apps/cms/CMSPageAdv.h"
#include "apps/cms/CMSPageInfo.h"
#include "apps/cms/CMSPageMgr.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/window/WindowLookups.h"

CMSEditWin::CMSEditWin(int slaveMode, const Json::Value &listData, int crvId, const QString &name)
    : m_slaveMode(slaveMode), m_listData(listData), m_name(name)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_mgr = new CMSPageMgr(this, slaveMode, m_listData, crvId, name);
    setMinimumSize(729, 475);
    SetTitle(Title());
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &CMSEditWin::SlotCheckClose);
    connect(m_mgr, &CMSPageMgr::SigLoadDone, this, &CMSEditWin::SlotLoadDone);
    connect(m_mgr, &CMSPageMgr::SigSaveDone, this, &CMSEditWin::SlotSaveDone);
    m_tabs = new BorvTabWidget(GetContent());
    m_info = m_mgr->GetInfoPage(m_tabs->GetPageParent());
    m_tabs->AddTab(m_info, StrTable::LoadStr(StrTable::cms_information));
    if (slaveMode == 0) {
        m_tabs->AddTab(m_mgr->GetAdvPage(m_tabs->GetPageParent()),
                       StrTable::LoadStr(StrTable::vtry_common_advanced));
    }
    AddContent(m_tabs);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &CMSEditWin::SlotSave);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &CMSEditWin::SlotCheckClose);
    // Nothing can be saved before the server's settings are known.
    GetButton(BOTTOM_BTN_SAVE)->setEnabled(false);
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
    m_mgr->SendLoadWebapi(crvId);
}

QString CMSEditWin::Title() const
{
    return StrTable::LoadStr(StrTable::cms_edit_server) + QStringLiteral(" - ") + m_name;
}

void CMSEditWin::SlotLoadDone()
{
    SlotUnmask();
    SlotClearStatus(0);
    if (!m_mgr->IsLoaded()) {
        GetButton(BOTTOM_BTN_SAVE)->setEnabled(false);
        BorvMsgWidget::ShowMsgBox(this, m_mgr->GetLoadError(), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    GetButton(BOTTOM_BTN_SAVE)->setEnabled(true);
}

bool CMSEditWin::IsConfirmLeaveFailover()
{
    return m_mgr->IsAdvPageFailoverServListDirty() && CmsUtil::IsCrvUnderFailover(m_mgr->GetCrvId());
}

void CMSEditWin::StartSave()
{
    SlotMask(false);
    SlotShowStatus(STATUS_SAVING);
    m_mgr->DoSaveProcess();
}

void CMSEditWin::SlotSave()
{
    if (!m_mgr->IsLoaded()) {
        return;
    }
    if (!m_mgr->IsDirty()) {
        SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
        return;
    }
    m_mgr->Validate();
    if (!m_mgr->IsLegal()) {
        SlotShowWarning(BorvInvalidField::GoTo(GetContent()));
        return;
    }
    if (IsConfirmLeaveFailover()) {
        auto *box = new BorvSingleChkMsgBox(Title(), StrTable::LoadStr(StrTable::cms_confirm_leave_failover),
                                            StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                            BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
        connect(box, &BorvSingleChkMsgBox::SigConfirm, this, [this, box] {
            StartSave();
            box->close();
        });
        OpenModalWin(this, box);
        return;
    }
    StartSave();
}

void CMSEditWin::SlotSaveDone(bool blSuccess)
{
    SlotUnmask();
    if (!blSuccess) {
        SlotClearStatus(0);
        return;
    }
    emit SigSaveSuccess();
    SlotShowStatus(STATUS_SUCCESS_APPLIED);
    m_info->CommitChange();
    if (m_slaveMode == 0 && m_mgr->AdvPage()) {
        m_mgr->AdvPage()->CommitChange();
    }
}

void CMSEditWin::SlotCheckClose()
{
    if (!m_mgr->IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                  BORV_ICON_TYPE(0), MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
