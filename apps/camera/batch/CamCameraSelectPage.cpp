#include "apps/camera/batch/CamCameraSelectPage.h"

#include <json/json.h>

#include <QVBoxLayout>

#include "apps/camera/batch/CamBatchEditFilter.h"
#include "apps/camera/batch/CamSelectTable.h"
#include "core/JournalSender.h"
#include "player/camera/CamBatchFilterParams.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/label/BorvFootnoteLabel.h"

CamCameraSelectPage::CamCameraSelectPage(int goldCamId)
    : BorvBatchPage(StrTable::LoadStr(StrTable::camera_batch_camlist_header), true), m_goldCamId(goldCamId)
{
    BorvFilterButton *filterBtn = MakeFilterButton();
    m_filter = new CamBatchEditFilter(filterBtn, m_goldCamId);
    PlaceFilter(filterBtn);
    m_table = new CamSelectTable(Content(), CamSelectTable::MODE_EDIT, m_goldCamId);
    connect(m_table, &CamSelectTable::SigBeforeRefresh, this, &CamCameraSelectPage::SlotMask);
    connect(m_table, &CamSelectTable::SigRefreshed, this, &CamCameraSelectPage::SlotUnmask);
    m_footnote = new BorvFootnoteLabel(Content());
    m_footnote->SetFootnote(StrTable::LoadStr(StrTable::camera_batch_camlist_page_tip));
    SetTable(m_table);
    connect(m_filter, &CamBatchEditFilter::SigFilterParamChanged, this, &CamCameraSelectPage::SlotFilterUpdateParams);
    connect(GetConditionBar(), &BorvConditionBar::SigConditionBarClosed, this,
            &CamCameraSelectPage::SlotConditionBarClosed);
    connect(GetConditionBar(), &BorvConditionBar::SigButtonClosed, this,
            &CamCameraSelectPage::SlotConditionButtonClosed);
    Layout()->addWidget(Bar());
    Layout()->addWidget(GetConditionBar());
    Layout()->addSpacing(4);
    Layout()->addWidget(m_table, 1);
    Layout()->addWidget(m_footnote);
    SetPageContent(Content());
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
    return RefuseUnticked(m_table, m_table->IsNothingChecked(), StrTable::camera_batch_must_sel_cam_to_add);
}

void CamCameraSelectPage::ExportToJson(Json::Value &value)
{
    m_table->ExportToJson(value);
}

void CamCameraSelectPage::SlotFilterUpdateParams(const CamBatchFilterParams &FilterParams)
{
    m_table->UpdateBatchFilterParams(FilterParams);
    ShowConditions(FilterParams.IsNoFilter(), m_table->GetCamCount(), [&FilterParams](BorvConditionBar *bar) {
        bar->ClearConditionButtons();
        if (FilterParams.useModelFilter) {
            const QString value = FilterParams.model.isEmpty() ? FilterParams.vendor : FilterParams.model;
            bar->AddConditionButton(StrTable::LoadStr(StrTable::camera_camera_attr_model_name), {value}, true);
        }
        if (FilterParams.useNameFilter) {
            bar->AddConditionButton(StrTable::LoadStr(StrTable::vtry_common_keyword), {FilterParams.keyword}, true);
        }
    });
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
    ApplyParams(params);
}

void CamCameraSelectPage::SlotConditionBarClosed()
{
    CamBatchFilterParams params = m_filter->GetFilterParams();
    params.ResetUseFlags();
    ApplyParams(params);
}

void CamCameraSelectPage::ApplyParams(const CamBatchFilterParams &params)
{
    m_filter->SetFilterParams(params);
    m_table->UpdateBatchFilterParams(params);
    ShowConditionsLeft(params.IsNoFilter(), m_table->GetCamCount());
}
