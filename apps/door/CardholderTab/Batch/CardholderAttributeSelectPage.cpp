#include "apps/door/CardholderTab/Batch/CardholderAttributeSelectPage.h"

#include <json/json.h>

#include <QButtonGroup>
#include <QVBoxLayout>

#include "apps/door/CardholderTab/Batch/CardholderAttributeTable.h"
#include "apps/door/DoorCardholder.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"

CardholderAttributeSelectPage::CardholderAttributeSelectPage(const QMap<int, QVariant> &roleMap) : m_roleMap(roleMap)
{
    SetPageTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::camera_attribute_source),
                                               m_roleMap.value(DoorCardholder::NAME).toString()));
    InitUi();
    SetPageContent(m_content);
}

void CardholderAttributeSelectPage::InitUi()
{
    m_content = new QWidget;
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitButtonBar();
    m_table = new CardholderAttributeTable(m_content, CardholderAttributeTable::MODE_EDIT, m_roleMap);
    connect(m_editBtn, &QAbstractButton::clicked, this, &CardholderAttributeSelectPage::SlotEditMode);
    connect(m_previewBtn, &QAbstractButton::clicked, this, &CardholderAttributeSelectPage::SlotPreviewMode);
    connect(m_expandBtn, &QAbstractButton::clicked, m_table, &CardholderAttributeTable::SlotExpandAll);
    connect(m_collapseBtn, &QAbstractButton::clicked, m_table, &CardholderAttributeTable::SlotCollapseAll);
    m_table->SetFilterTextBar(m_filter, StrTable::LoadStr(StrTable::camera_no_attribute_available));
    layout->addWidget(m_bar);
    layout->addWidget(m_table, 1);
}

void CardholderAttributeSelectPage::InitButtonBar()
{
    m_bar = new BorvButtonBar(m_content);
    m_modeBtn = new BorvMenuButton(m_bar);
    m_filter = new BorvFilterTextBar(m_bar);
    BorvMenu *menu = m_modeBtn->GetMenu();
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

int CardholderAttributeSelectPage::NextId()
{
    return 1;
}

WIZARD_VALIDATE_RESULT CardholderAttributeSelectPage::ValidatePage()
{
    if (m_table->IsNothingChecked()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_batch_no_sel_attribute_tip), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}

void CardholderAttributeSelectPage::ExportToJson(Json::Value &params)
{
    m_table->ExportToJson(params);
}

void CardholderAttributeSelectPage::SlotEditMode()
{
    m_modeBtn->SetCurrentIconIndex(0);
    m_modeBtn->update();
    m_table->SwitchMode(CardholderAttributeTable::MODE_EDIT);
}

void CardholderAttributeSelectPage::SlotPreviewMode()
{
    m_modeBtn->SetCurrentIconIndex(1);
    m_modeBtn->update();
    m_table->SwitchMode(CardholderAttributeTable::MODE_PREVIEW);
}

void CardholderAttributeSelectPage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void CardholderAttributeSelectPage::SlotUnmask()
{
    UnmaskWithClear();
}
