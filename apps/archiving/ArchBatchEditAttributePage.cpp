#include "apps/archiving/ArchBatchEditAttributePage.h"

#include <QButtonGroup>
#include <QVBoxLayout>

#include "apps/archiving/ArchBatchEditAttributeTable.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"

ArchBatchEditAttributePage::ArchBatchEditAttributePage(int taskId) : m_taskId(taskId)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_attribute_source));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new BorvButtonBar(content);
    m_modeBtn = new BorvMenuButton(m_bar);
    QWidget *menu = m_modeBtn->GetMenu();
    m_editBtn = new BorvTickButton(menu);
    m_previewBtn = new BorvTickButton(menu);
    m_collapseBtn = new BorvTickButton(menu);
    m_expandBtn = new BorvTickButton(menu);
    m_collapseBtn->setCheckable(false);
    m_expandBtn->setCheckable(false);
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_edit_mode));
    m_previewBtn->setText(StrTable::LoadStr(StrTable::vtry_common_preview_mode));
    m_collapseBtn->setText(StrTable::LoadStr(StrTable::vtry_common_collapse_all));
    m_expandBtn->setText(StrTable::LoadStr(StrTable::vtry_common_expand_all));
    m_modeBtn->UpdateBtnList({m_editBtn, m_previewBtn, nullptr, m_collapseBtn, m_expandBtn});
    m_modeBtn->UpdateCycleList({m_editBtn, m_previewBtn});
    m_modeBtn->SetDropDownType(2);
    auto *modes = new QButtonGroup(this);
    modes->setExclusive(true);
    modes->addButton(m_editBtn);
    modes->addButton(m_previewBtn);
    m_editBtn->setChecked(true);
    m_filter = new BorvFilterTextBar(m_bar);
    m_bar->AddRightButton(m_filter);
    m_bar->AddRightButton(m_modeBtn);
    m_table = new ArchBatchEditAttributeTable(content, ArchBatchEditAttributeTable::MODE_EDIT, taskId);
    m_table->SetFilterTextBar(m_filter, StrTable::LoadStr(StrTable::camera_no_attribute_available));
    m_footnote = new BorvFootnoteLabel(content);
    m_footnote->setText(QStringLiteral("*") + StrTable::LoadStr(StrTable::archive_batch_attr_footnote));
    layout->addWidget(m_bar);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footnote);
    SetPageContent(content);
    connect(m_editBtn, &QAbstractButton::clicked, this, &ArchBatchEditAttributePage::SlotEditMode);
    connect(m_previewBtn, &QAbstractButton::clicked, this, &ArchBatchEditAttributePage::SlotPreviewMode);
    connect(m_expandBtn, &QAbstractButton::clicked, m_table, &ArchBatchEditAttributeTable::SlotExpandAll);
    connect(m_collapseBtn, &QAbstractButton::clicked, m_table, &ArchBatchEditAttributeTable::SlotCollapseAll);
}

int ArchBatchEditAttributePage::NextId()
{
    emit SigFieldChanged(QString::fromLatin1(kAllGeneralField), m_table->IsAllAttrGeneral());
    return 1;
}

void ArchBatchEditAttributePage::InitializePage()
{
    if (m_filled) {
        return;
    }
    m_filled = true;
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    SetPageTitle(StrTable::LoadStr(StrTable::camera_attribute_source) + QStringLiteral(" - ") +
                 (store ? store->GetTaskName(m_taskId) : QString()));
    m_table->InitContent();
}

WIZARD_VALIDATE_RESULT ArchBatchEditAttributePage::ValidatePage()
{
    if (m_table->IsNothingChecked()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_batch_no_sel_attribute_tip), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}

void ArchBatchEditAttributePage::Export(Json::Value &params)
{
    m_table->Export(params);
}

void ArchBatchEditAttributePage::SlotEditMode()
{
    m_modeBtn->SetCurrentIconIndex(0);
    m_modeBtn->update();
    m_table->SwitchMode(ArchBatchEditAttributeTable::MODE_EDIT);
}

void ArchBatchEditAttributePage::SlotPreviewMode()
{
    m_modeBtn->SetCurrentIconIndex(1);
    m_modeBtn->update();
    m_table->SwitchMode(ArchBatchEditAttributeTable::MODE_PREVIEW);
}
