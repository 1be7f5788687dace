#include "apps/camera/batch/CamAttributeSelectPage.h"

#include <json/json.h>

#include <QButtonGroup>
#include <QVBoxLayout>

#include "apps/camera/batch/CamAttributeTable.h"
#include "apps/camera/record/CamInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"

CamAttributeSelectPage::CamAttributeSelectPage(int camId) : m_camId(camId)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_attribute_source));
    InitUi();
    SetPageContent(m_content);
}

void CamAttributeSelectPage::InitUi()
{
    m_content = new QWidget;
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitButtonBar();
    InitAttributeTable();
    InitFootnote();
    connect(m_editBtn, &QAbstractButton::clicked, this, &CamAttributeSelectPage::SlotEditMode);
    connect(m_previewBtn, &QAbstractButton::clicked, this, &CamAttributeSelectPage::SlotPreviewMode);
    connect(m_expandBtn, &QAbstractButton::clicked, m_table, &CamAttributeTable::SlotExpandAll);
    connect(m_collapseBtn, &QAbstractButton::clicked, m_table, &CamAttributeTable::SlotCollapseAll);
    m_table->SetFilterTextBar(m_filter, StrTable::LoadStr(StrTable::camera_no_attribute_available));
    layout->addWidget(m_bar);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footnote);
}

void CamAttributeSelectPage::InitButtonBar()
{
    m_bar = new BorvButtonBar(m_content);
    m_modeBtn = new BorvMenuButton(m_bar);
    m_filter = new BorvFilterTextBar(m_bar);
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
    m_bar->AddRightButton(m_filter);
    m_bar->AddRightButton(m_modeBtn);
    m_editBtn->setChecked(true);
}

void CamAttributeSelectPage::InitAttributeTable()
{
    m_table = new CamAttributeTable(m_content, CamAttributeTable::MODE_EDIT, m_camId);
    connect(m_table, &CamAttributeTable::SigBeforeRefresh, this, &CamAttributeSelectPage::SlotMask);
    connect(m_table, &CamAttributeTable::SigRefreshed, this, &CamAttributeSelectPage::SlotUnmask);
    connect(m_table, &CamAttributeTable::SigRefreshed, this, &CamAttributeSelectPage::SlotUpdatePageTitle);
}

void CamAttributeSelectPage::InitFootnote()
{
    m_footnote = new BorvFootnoteLabel(m_content);
    m_footnote->SetFootnote(StrTable::LoadStr(StrTable::camera_batch_attributelist_page_tip));
}

int CamAttributeSelectPage::NextId()
{
    return 1;
}

void CamAttributeSelectPage::InitializePage()
{
    if (!m_firstInit) {
        return;
    }
    m_firstInit = false;
    m_table->Refresh();
}

WIZARD_VALIDATE_RESULT CamAttributeSelectPage::ValidatePage()
{
    if (m_table->IsNothingChecked()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_batch_no_sel_attribute_tip), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}

void CamAttributeSelectPage::ExportToJson(Json::Value &request)
{
    m_table->ExportToJson(request);
}

void CamAttributeSelectPage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void CamAttributeSelectPage::SlotUnmask()
{
    UnmaskWithClear();
}

void CamAttributeSelectPage::SlotUpdatePageTitle()
{
    SetPageTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::camera_attribute_source),
                                               m_table->GetCamInfo()->GetCamDeviceInfo().name));
}

void CamAttributeSelectPage::SlotEditMode()
{
    m_modeBtn->SetCurrentIconIndex(0);
    m_modeBtn->update();
    m_table->SwitchMode(CamAttributeTable::MODE_EDIT);
}

void CamAttributeSelectPage::SlotPreviewMode()
{
    m_modeBtn->SetCurrentIconIndex(1);
    m_modeBtn->update();
    m_table->SwitchMode(CamAttributeTable::MODE_PREVIEW);
}
