#include "apps/archiving/ArchBatchEditAttributePage.h"

#include <QVBoxLayout>

#include "apps/archiving/ArchBatchEditAttributeTable.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvFootnoteLabel.h"

ArchBatchEditAttributePage::ArchBatchEditAttributePage(int taskId)
    : BorvBatchPage(StrTable::LoadStr(StrTable::camera_attribute_source), true), m_taskId(taskId)
{
    m_filter = new BorvFilterTextBar(Bar());
    PlaceFilter(m_filter);
    m_table = new ArchBatchEditAttributeTable(Content(), ArchBatchEditAttributeTable::MODE_EDIT, taskId);
    m_table->SetFilterTextBar(m_filter, StrTable::LoadStr(StrTable::camera_no_attribute_available));
    m_footnote = new BorvFootnoteLabel(Content());
    m_footnote->setText(QStringLiteral("*") + StrTable::LoadStr(StrTable::archive_batch_attr_footnote));
    Layout()->addWidget(Bar());
    Layout()->addWidget(m_table, 1);
    Layout()->addWidget(m_footnote);
    SetPageContent(Content());
    SetTable(m_table);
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
    return RefuseUnticked(m_table, m_table->IsNothingChecked(), StrTable::camera_batch_no_sel_attribute_tip);
}

void ArchBatchEditAttributePage::Export(Json::Value &params)
{
    m_table->Export(params);
}
