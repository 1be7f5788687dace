/*
 * Builds the page's table and name filter, fills the table on first entry and passes the wizard's
 * questions on to it. The ticks live in the table, so validation and export read them from there.
 * InitializePage must run before either, since until then the table has no rows.
 */
#include "apps/archiving/ArchBatchEditSelectPage.h"

#include <QVBoxLayout>

#include "apps/archiving/ArchBatchEditAttributePage.h"
#include "apps/archiving/ArchBatchEditSelectTable.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvFootnoteLabel.h"

ArchBatchEditSelectPage::ArchBatchEditSelectPage(int taskId)
    : BorvBatchPage(StrTable::LoadStr(StrTable::archive_batch_select_title), false), m_taskId(taskId)
{
    m_filter = new BorvFilterTextBar(Bar());
    PlaceFilter(m_filter);
    m_table = new ArchBatchEditSelectTable(Content(), taskId);
    m_table->SetFilterTextBar(m_filter);
    m_footnote = new BorvFootnoteLabel(Content());
    m_footnote->setText(QStringLiteral("*") + StrTable::LoadStr(StrTable::archive_batch_select_footnote));
    Layout()->addWidget(Bar());
    Layout()->addWidget(m_table, 1);
    Layout()->addSpacing(5);
    Layout()->addWidget(m_footnote);
    SetPageContent(Content());
}

void ArchBatchEditSelectPage::InitializePage()
{
    // InitContent appends rows without clearing, so a second run would list each task twice;
    // filling once also keeps the ticks when the user goes back and returns.
    if (!m_filled) {
        m_filled = true;
        m_table->InitContent();
    }
    m_table->UpdateCheckedIcon(Field(QString::fromLatin1(ArchBatchEditAttributePage::kAllGeneralField)).toBool());
}

WIZARD_VALIDATE_RESULT ArchBatchEditSelectPage::ValidatePage()
{
    return RefuseUnticked(m_table, m_table->IsNothingChecked(), StrTable::archive_batch_no_task_tip);
}

void ArchBatchEditSelectPage::Export(Json::Value &params)
{
    m_table->Export(params);
}

void ArchBatchEditSelectPage::ApplyMode(bool preview)
{
    m_table->SetPreviewMode(preview);
}
