#include "apps/archiving/ArchBatchEditSelectPage.h"

#include <QButtonGroup>
#include <QVBoxLayout>

#include "apps/archiving/ArchBatchEditAttributePage.h"
#include "apps/archiving/ArchBatchEditSelectTable.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"

ArchBatchEditSelectPage::ArchBatchEditSelectPage(int taskId) : m_taskId(taskId)
{
    SetPageTitle(StrTable::LoadStr(StrTable::archive_batch_select_title));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new BorvButtonBar(content);
    m_modeBtn = new BorvMenuButton(m_bar);
    QWidget *menu = m_modeBtn->GetMenu();
    m_editBtn = new BorvTickButton(menu);
    m_previewBtn = new BorvTickButton(menu);
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_edit_mode));
    m_previewBtn->setText(StrTable::LoadStr(StrTable::vtry_common_preview_mode));
    m_modeBtn->UpdateBtnList({m_editBtn, m_previewBtn});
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
    m_table = new ArchBatchEditSelectTable(content, taskId);
    m_table->SetFilterTextBar(m_filter);
    m_footnote = new BorvFootnoteLabel(content);
    m_footnote->setText(QStringLiteral("*") + StrTable::LoadStr(StrTable::archive_batch_select_footnote));
    layout->addWidget(m_bar);
    layout->addWidget(m_table, 1);
    layout->addSpacing(5);
    layout->addWidget(m_footnote);
    SetPageContent(content);
    connect(m_editBtn, &QAbstractButton::clicked, this, &ArchBatchEditSelectPage::SlotEditMode);
    connect(m_previewBtn, &QAbstractButton::clicked, this, &ArchBatchEditSelectPage::SlotPreviewMode);
}

void ArchBatchEditSelectPage::InitializePage()
{
    if (!m_filled) {
        m_filled = true;
        m_table->InitContent();
    }
    m_table->UpdateCheckedIcon(Field(QString::fromLatin1(ArchBatchEditAttributePage::kAllGeneralField)).toBool());
}

WIZARD_VALIDATE_RESULT ArchBatchEditSelectPage::ValidatePage()
{
    if (m_table->IsNothingChecked()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::archive_batch_no_task_tip), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}

void ArchBatchEditSelectPage::Export(Json::Value &params)
{
    m_table->Export(params);
}

void ArchBatchEditSelectPage::SlotEditMode()
{
    m_modeBtn->SetCurrentIconIndex(0);
    m_modeBtn->update();
    m_table->SetPreviewMode(false);
}

void ArchBatchEditSelectPage::SlotPreviewMode()
{
    m_modeBtn->SetCurrentIconIndex(1);
    m_modeBtn->update();
    m_table->SetPreviewMode(true);
}
