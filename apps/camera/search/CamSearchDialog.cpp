#include "apps/camera/search/CamSearchDialog.h"

#include "apps/camera/search/BorvCamSearchTab.h"
#include "apps/camera/search/CamSearchTable.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvMsgWidget.h"

CamSearchDialog::CamSearchDialog()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAM_SEARCH_MIN_SIZE));
    InitPage();
    InitButton();
    InitSignal();
}

void CamSearchDialog::InitPage()
{
    SetTitle(StrTable::LoadStr(StrTable::camera_camera_autosearch_title));
    m_tab = new BorvCamSearchTab(GetContent());
    AddContent(m_tab);
}

void CamSearchDialog::InitButton()
{
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    AddRightBtn(BOTTOM_BTN_SEARCH);
    connect(GetButton(BOTTOM_BTN_SEARCH), &QAbstractButton::clicked, m_tab, &BorvCamSearchTab::SlotRefresh);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &CamSearchDialog::OnCameraSelected);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
}

void CamSearchDialog::InitSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(m_tab, &QTabWidget::currentChanged, this, &CamSearchDialog::SlotUpdateOkButton);
    connect(m_tab, &BorvCamSearchTab::SigStartSearch, this, &CamSearchDialog::SlotStartSearch);
    connect(m_tab, &BorvCamSearchTab::SigFinishSearch, this, &CamSearchDialog::SlotFinishSearch);
    for (CamSearchTable *table : {m_tab->GetGeneralTable(), m_tab->GetOnvifTable()}) {
        connect(table, &QAbstractItemView::clicked, this, &CamSearchDialog::SlotUpdateOkButton);
        connect(table, &QAbstractItemView::doubleClicked, this, &CamSearchDialog::OnCameraSelected);
    }
}

void CamSearchDialog::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    m_tab->ResetTable();
    m_tab->SlotRefresh();
}

void CamSearchDialog::SlotUpdateOkButton()
{
    CamSearchTable *table = m_tab->GetCurrentTable();
    const bool selected = table && table->GetSelectedRow() >= 0;
    GetButton(BOTTOM_BTN_OK)->setEnabled(selected);
    if (selected != m_tab->HasSelCam())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Different approaches gets differnet result");
}

void CamSearchDialog::SlotStartSearch()
{
    SlotShowStatus(STATUS_SEARCHING);
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
}

void CamSearchDialog::SlotFinishSearch()
{
    // A search stopped at its bound says so until the next one starts.
    if (m_tab->IsSearchCut())
        SlotShowWarning(StrTable::LoadStr(StrTable::camera_search_cut));
    else
        SlotClearStatus(0);
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(true);
}

void CamSearchDialog::OnCameraSelected()
{
    CamSearchData data;
    m_tab->GetSelCamInfo(data);
    if (m_tab->GetCurrentTable() == m_tab->GetOnvifTable() || data.nativeIntegrated) {
        ComfirmCameraSelect();
        return;
    }
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_hint_generic_from_search),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &CamSearchDialog::ComfirmCameraSelect);
}

void CamSearchDialog::ComfirmCameraSelect()
{
    CamSearchData data;
    m_tab->GetSelCamInfo(data);
    close();
    emit SigCameraSelected(data);
}
