#include "apps/camera/batch/CamCameraSelectPage.h"

#include <json/json.h>

#include <QButtonGroup>
#include <QVBoxLayout>

#include "apps/camera/batch/CamBatchEditFilter.h"
#include "apps/camera/batch/CamSelectTable.h"
#include "core/JournalSender.h"
#include "player/camera/CamBatchFilterParams.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"

CamCameraSelectPage::CamCameraSelectPage(int goldCamId) : m_goldCamId(goldCamId)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_batch_camlist_header));
    InitUi();
    SetPageContent(m_content);
}

void CamCameraSelectPage::InitUi()
{
    m_content = new QWidget;
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    InitButtonBar();
    InitConditionBar();
    InitCameraTable();
    InitFootnote();
    connect(m_editBtn, &QAbstractButton::clicked, this, &CamCameraSelectPage::SlotEditMode);
    connect(m_previewBtn, &QAbstractButton::clicked, this, &CamCameraSelectPage::SlotPreviewMode);
    connect(m_expandBtn, &QAbstractButton::clicked, m_table, &CamSelectTable::SlotExpandAll);
    connect(m_collapseBtn, &QAbstractButton::clicked, m_table, &CamSelectTable::SlotCollapseAll);
    connect(m_filter, &CamBatchEditFilter::SigFilterParamChanged, this, &CamCameraSelectPage::SlotFilterUpdateParams);
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this,
            &CamCameraSelectPage::SlotConditionBarClosed);
    connect(m_conditionBar, &BorvConditionBar::SigButtonClosed, this,
            &CamCameraSelectPage::SlotConditionButtonClosed);
    m_layout->addWidget(m_bar);
    m_layout->addWidget(m_conditionBar);
    m_layout->addSpacing(4);
    m_layout->addWidget(m_table, 1);
    m_layout->addWidget(m_footnote);
}

void CamCameraSelectPage::InitButtonBar()
{
    m_bar = new BorvButtonBar(m_content);
    m_modeBtn = new BorvMenuButton(m_bar);
    m_filterBtn = new BorvFilterButton(m_bar);
    QWidget *menu = m_modeBtn->GetMenu();
    m_editBtn = new BorvTickButton(menu);
    m_previewBtn = new BorvTickButton(menu);
    m_collapseBtn = new BorvTickButton(menu);
    m_expandBtn = new BorvTickButton(menu);
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_edit_mode));
    m_previewBtn->setText(StrTable::LoadStr(StrTable::vtry_common_preview_mode));
    m_collapseBtn->setText(StrTable::LoadStr(StrTable::vtry_common_collapse_all));
    m_expandBtn->setText(StrTable::LoadStr(StrTable::vtry_common_expand_all));
    m_collapseBtn->setCheckable(false);
    m_expandBtn->setCheckable(false);
    m_modeBtn->UpdateBtnList({m_editBtn, m_previewBtn, nullptr, m_collapseBtn, m_expandBtn});
    m_modeBtn->UpdateCycleList({m_editBtn, m_previewBtn});
    m_modeBtn->SetDropDownType(2);
    auto *modes = new QButtonGroup(this);
    modes->setExclusive(true);
    modes->addButton(m_editBtn);
    modes->addButton(m_previewBtn);
    m_editBtn->setChecked(true);
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_filterBtn->setCheckable(true);
    m_filterBtn->setMinimumWidth(200);
    m_filter = new CamBatchEditFilter(m_filterBtn, m_goldCamId);
    m_bar->AddRightButton(m_filterBtn);
    m_bar->AddRightButton(m_modeBtn);
}

void CamCameraSelectPage::InitConditionBar()
{
    m_conditionBar = new BorvConditionBar(m_content);
    m_conditionBar->hide();
}

void CamCameraSelectPage::InitCameraTable()
{
    m_table = new CamSelectTable(m_content, CamSelectTable::MODE_EDIT, m_goldCamId);
    connect(m_table, &CamSelectTable::SigBeforeRefresh, this, &CamCameraSelectPage::SlotMask);
    connect(m_table, &CamSelectTable::SigRefreshed, this, &CamCameraSelectPage::SlotUnmask);
}

void CamCameraSelectPage::InitFootnote()
{
    m_footnote = new BorvFootnoteLabel(m_content);
    m_footnote->SetFootnote(StrTable::LoadStr(StrTable::camera_batch_camlist_page_tip));
}

int CamCameraSelectPage::NextId()
{
    return -1;
}

void CamCameraSelectPage::InitializePage()
{
    if (!m_firstEntry) {
        return;
    }
    m_firstEntry = false;
    m_table->Refresh();
}

WIZARD_VALIDATE_RESULT CamCameraSelectPage::ValidatePage()
{
    if (m_table->IsNothingChecked()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_batch_must_sel_cam_to_add), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}

void CamCameraSelectPage::ExportToJson(Json::Value &value)
{
    m_table->ExportToJson(value);
}

void CamCameraSelectPage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void CamCameraSelectPage::SlotUnmask()
{
    UnmaskWithClear();
}

void CamCameraSelectPage::SlotEditMode()
{
    m_modeBtn->SetCurrentIconIndex(0);
    m_modeBtn->update();
    m_table->SwitchMode(CamSelectTable::MODE_EDIT);
}

void CamCameraSelectPage::SlotPreviewMode()
{
    m_modeBtn->SetCurrentIconIndex(1);
    m_modeBtn->update();
    m_table->SwitchMode(CamSelectTable::MODE_PREVIEW);
}

void CamCameraSelectPage::SlotFilterUpdateParams(const CamBatchFilterParams &FilterParams)
{
    m_table->UpdateBatchFilterParams(FilterParams);
    if (FilterParams.IsNoFilter()) {
        m_conditionBar->hide();
        return;
    }
    if (m_conditionBar->isHidden()) {
        // A hidden bar is left out of the layout: it gets its row's width before chips are
        // measured against it, or they would all count as overflowing and stay hidden.
        m_conditionBar->show();
        m_layout->activate();
        if (m_conditionBar->width() < m_content->width()) {
            m_conditionBar->resize(m_content->width(), m_conditionBar->sizeHint().height());
        }
    }
    m_conditionBar->SetResultNumber(m_table->GetCamCount());
    const bool blocked = m_conditionBar->blockSignals(true);
    m_conditionBar->ClearConditionButtons();
    if (FilterParams.useModelFilter) {
        const QString value = FilterParams.model.isEmpty() ? FilterParams.vendor : FilterParams.model;
        m_conditionBar->AddConditionButton(StrTable::LoadStr(StrTable::camera_camera_attr_model_name), {value}, true);
    }
    if (FilterParams.useNameFilter) {
        m_conditionBar->AddConditionButton(StrTable::LoadStr(StrTable::vtry_common_keyword), {FilterParams.keyword},
                                           true);
    }
    m_conditionBar->blockSignals(blocked);
}

void CamCameraSelectPage::SlotConditionButtonClosed(BorvConditionButton *pClosedButton)
{
    CamBatchFilterParams params = m_filter->GetFilterParams();
    const QString key = pClosedButton ? pClosedButton->GetKey() : QString();
    if (key == StrTable::LoadStr(StrTable::camera_camera_attr_model_name)) {
        params.useModelFilter = false;
    } else if (key == StrTable::LoadStr(StrTable::vtry_common_keyword)) {
        params.useNameFilter = false;
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled condition button close, key = '%s'",
                 qUtf8Printable(key));
    }
    m_filter->SetFilterParams(params);
    m_table->UpdateBatchFilterParams(params);
    m_conditionBar->SetResultNumber(m_table->GetCamCount());
}

void CamCameraSelectPage::SlotConditionBarClosed()
{
    CamBatchFilterParams params = m_filter->GetFilterParams();
    params.ResetUseFlags();
    m_filter->SetFilterParams(params);
    m_table->UpdateBatchFilterParams(params);
    m_conditionBar->SetResultNumber(m_table->GetCamCount());
}
