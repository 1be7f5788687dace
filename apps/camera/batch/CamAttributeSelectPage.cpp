/*
 * Lays out a filter bar, the attribute table and a footnote, and leaves loading, ticks and export
 * to the table. The table's signals drive the page: SigBeforeRefresh masks it, and SigRefreshed
 * unmasks it and sets the title. Entry starts the load once, and validation and export then read
 * the table's state.
 */
#include "apps/camera/batch/CamAttributeSelectPage.h"

#include <json/json.h>

#include <QVBoxLayout>

#include "apps/camera/batch/CamAttributeTable.h"
#include "apps/camera/record/CamInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvFootnoteLabel.h"

CamAttributeSelectPage::CamAttributeSelectPage(int camId)
    : BorvBatchPage(StrTable::LoadStr(StrTable::camera_attribute_source), true), m_camId(camId)
{
    m_filter = new BorvFilterTextBar(Bar());
    PlaceFilter(m_filter);
    m_table = new CamAttributeTable(Content(), CamAttributeTable::MODE_EDIT, m_camId);
    connect(m_table, &CamAttributeTable::SigBeforeRefresh, this, &CamAttributeSelectPage::SlotMask);
    connect(m_table, &CamAttributeTable::SigRefreshed, this, &CamAttributeSelectPage::SlotUnmask);
    // The title waits for this signal because it contains the camera's name, which comes from the
    // record the table loads.
    connect(m_table, &CamAttributeTable::SigRefreshed, this, &CamAttributeSelectPage::SlotUpdatePageTitle);
    m_footnote = new BorvFootnoteLabel(Content());
    m_footnote->SetFootnote(StrTable::LoadStr(StrTable::camera_batch_attributelist_page_tip));
    SetTable(m_table);
    m_table->SetFilterTextBar(m_filter, StrTable::LoadStr(StrTable::camera_no_attribute_available));
    Layout()->addWidget(Bar());
    Layout()->addWidget(m_table, 1);
    Layout()->addWidget(m_footnote);
    SetPageContent(Content());
}

int CamAttributeSelectPage::NextId()
{
    return 1;
}

void CamAttributeSelectPage::InitializePage()
{
    // Loading is tied to the first entry, so going back to this page does not start another load
    // and the ticks stay as the user left them.
    if (!m_firstInit) {
        return;
    }
    m_firstInit = false;
    m_table->Refresh();
}

WIZARD_VALIDATE_RESULT CamAttributeSelectPage::ValidatePage()
{
    return RefuseUnticked(m_table, m_table->IsNothingChecked(), StrTable::camera_batch_no_sel_attribute_tip);
}

void CamAttributeSelectPage::ExportToJson(Json::Value &request)
{
    m_table->ExportToJson(request);
}

void CamAttributeSelectPage::SlotUpdatePageTitle()
{
    SetPageTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::camera_attribute_source),
                                               m_table->GetCamInfo()->GetCamDeviceInfo().name));
}
