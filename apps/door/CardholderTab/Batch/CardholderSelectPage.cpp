#include "apps/door/CardholderTab/Batch/CardholderSelectPage.h"

#include <json/json.h>

#include <QButtonGroup>
#include <QVBoxLayout>

#include "apps/door/CardholderTab/Batch/CardholderBatchEditFilter.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchFilterParams.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"
#include "apps/door/DoorCardholder.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvKeyMultiConditionButton.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

CardholderSelectPage::CardholderSelectPage(const QMap<int, QVariant> &map)
    : m_srcCardholderId(map.value(DoorCardholder::ID).toInt())
{
    SetPageTitle(StrTable::LoadStr(StrTable::axis_access_controller_cardholder_select_list));
    InitUi();
    SetPageContent(m_content);
}

void CardholderSelectPage::InitUi()
{
    m_content = new QWidget;
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    InitButtonBar();
    m_conditionBar = new BorvConditionBar(m_content);
    m_conditionBar->hide();
    m_table = new CardholderSelectTable(m_content, CardholderSelectTable::MODE_EDIT, m_srcCardholderId);
    connect(m_editBtn, &QAbstractButton::clicked, this, &CardholderSelectPage::SlotEditMode);
    connect(m_previewBtn, &QAbstractButton::clicked, this, &CardholderSelectPage::SlotPreviewMode);
    connect(m_expandBtn, &QAbstractButton::clicked, m_table, &CardholderSelectTable::SlotExpandAll);
    connect(m_collapseBtn, &QAbstractButton::clicked, m_table, &CardholderSelectTable::SlotCollapseAll);
    connect(m_filter, &CardholderBatchEditFilter::SigFilterParamChanged, this,
            &CardholderSelectPage::SlotFilterUpdateParams);
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this,
            &CardholderSelectPage::SlotConditionBarClosed);
    connect(m_conditionBar, &BorvConditionBar::SigButtonClosed, this,
            &CardholderSelectPage::SlotConditionButtonClosed);
    m_layout->addWidget(m_bar);
    m_layout->addWidget(m_conditionBar);
    m_layout->addSpacing(4);
    m_layout->addWidget(m_table, 1);
}

void CardholderSelectPage::InitButtonBar()
{
    m_bar = new BorvButtonBar(m_content);
    m_modeBtn = new BorvMenuButton(m_bar);
    m_filterBtn = new BorvFilterButton(m_bar);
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
    m_editBtn->setChecked(true);
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_filterBtn->setCheckable(true);
    m_filterBtn->setMinimumWidth(200);
    m_filter = new CardholderBatchEditFilter(m_filterBtn);
    m_bar->AddRightButton(m_filterBtn);
    m_bar->AddRightButton(m_modeBtn);
}

int CardholderSelectPage::NextId()
{
    return -1;
}

QSharedPointer<BorvWebApiStore> CardholderSelectPage::GetStore()
{
    if (!m_store) {
        // Every cardholder in one request, from the window's server.
        m_store = DoorCardholder::CreateStore(GetAppCrvId(this), -1);
        connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &CardholderSelectPage::SlotMask);
        connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &CardholderSelectPage::SlotLoadBack);
    }
    return m_store;
}

void CardholderSelectPage::InitializePage()
{
    if (!m_firstInit) {
        return;
    }
    m_firstInit = false;
    GetStore()->Load(Json::Value(), nullptr);
}

WIZARD_VALIDATE_RESULT CardholderSelectPage::ValidatePage()
{
    if (m_table->IsNothingChecked()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_cardholder_msg_no_select),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}

void CardholderSelectPage::ExportToJson(Json::Value &request)
{
    Json::Value ids;
    m_table->ExportToJson(ids);
    request["applyCardHolderIdList"] = ids;
}

void CardholderSelectPage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void CardholderSelectPage::SlotUnmask()
{
    UnmaskWithClear();
}

void CardholderSelectPage::SlotLoadBack(const BorvWebApiStore *, const RecordPtrList &Records)
{
    QMap<int, QList<QMap<int, QVariant>>> byServer;
    QList<QMap<int, QVariant>> flat;
    for (const QSharedPointer<Record> &record : Records) {
        if (!record) {
            continue;
        }
        QMap<int, QVariant> map = DoorCardholder::JsonToDataMap(record->data);
        if (map.value(DoorCardholder::ID).toInt() == m_srcCardholderId) {
            continue;
        }
        byServer[0].append(map);
        flat.append(map);
    }
    m_table->SetDsCardholderData(byServer);
    m_filter->SetupFilterOption(flat);
    UnmaskWithClear();
}

void CardholderSelectPage::SlotEditMode()
{
    m_modeBtn->SetCurrentIconIndex(0);
    m_modeBtn->update();
    m_table->SwitchMode(CardholderSelectTable::MODE_EDIT);
}

void CardholderSelectPage::SlotPreviewMode()
{
    m_modeBtn->SetCurrentIconIndex(1);
    m_modeBtn->update();
    m_table->SwitchMode(CardholderSelectTable::MODE_PREVIEW);
}

void CardholderSelectPage::ShowConditionBar()
{
    if (!m_conditionBar->isHidden()) {
        return;
    }
    // A hidden bar is left out of the layout: it gets its row's width before chips are measured
    // against it, or they would all count as overflowing and stay hidden.
    m_conditionBar->show();
    m_layout->activate();
    if (m_conditionBar->width() < m_content->width()) {
        m_conditionBar->resize(m_content->width(), m_conditionBar->sizeHint().height());
    }
}

void CardholderSelectPage::SlotFilterUpdateParams(const CardholderBatchFilterParams &FilterParams)
{
    m_table->UpdateBatchFilterParams(FilterParams);
    if (FilterParams.IsNoFilter()) {
        m_conditionBar->hide();
        return;
    }
    ShowConditionBar();
    const bool blocked = m_conditionBar->blockSignals(true);
    m_filter->SetConditionButtons(m_conditionBar);
    m_conditionBar->blockSignals(blocked);
    m_conditionBar->SetResultNumber(m_table->GetCardholderCount());
}

void CardholderSelectPage::SlotConditionBarClosed()
{
    CardholderBatchFilterParams params = m_filter->GetFilterParams();
    params.ResetUseFlags();
    m_filter->SetFilterParams(params);
    m_table->UpdateBatchFilterParams(params);
    m_conditionBar->SetResultNumber(m_table->GetCardholderCount());
}

void CardholderSelectPage::SlotConditionButtonClosed(BorvConditionButton *pClosedButton)
{
    QString key;
    if (auto *multi = qobject_cast<BorvKeyMultiConditionButton *>(pClosedButton)) {
        key = multi->GetConditionKey();
    } else if (pClosedButton) {
        key = pClosedButton->GetKey();
    }
    CardholderBatchFilterParams params = m_filter->GetFilterParams();
    if (key == StrTable::LoadStr(StrTable::axis_access_controller_department)) {
        params.blUseDepartment = false;
    } else if (key == StrTable::LoadStr(StrTable::axis_access_controller_title)) {
        params.blUseTitle = false;
    } else if (key == StrTable::LoadStr(StrTable::axis_access_controller_access_rule_lowercase)) {
        params.blUseAccessRule = false;
    } else if (key == StrTable::LoadStr(StrTable::vtry_common_keyword)) {
        params.blUseKeyword = false;
    } else {
        VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_WARNING, "Unhandled condition button close, key = '%s'",
                 qUtf8Printable(key));
    }
    m_filter->SetFilterParams(params);
    m_table->UpdateBatchFilterParams(params);
    m_conditionBar->SetResultNumber(m_table->GetCardholderCount());
    if (params.IsNoFilter()) {
        m_conditionBar->hide();
    }
}
