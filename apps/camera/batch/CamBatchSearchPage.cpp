#include "apps/camera/batch/CamBatchSearchPage.h"

#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/camera/batch/CamBatchSearchTable.h"
#include "apps/camera/batch/CamBatchVerifyWizard.h"
#include "apps/camera/batch/CamVerifyWindow.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamSearchFilterParams.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvDevFilterButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"
#include "widget/window/WindowLookups.h"

CamBatchSearchPage::CamBatchSearchPage()
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_batch_select_add_camera));
    InitUi();
    SetPageContent(m_content);
}

void CamBatchSearchPage::InitUi()
{
    m_content = new QWidget(this);
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new BorvButtonBar(m_content);
    m_editMenu = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), m_bar);
    m_editItem = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_editBatchItem = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_batch_edit));
    m_editMenu->UpdateBtnList({m_editItem, m_editBatchItem});
    connect(m_editItem, &QPushButton::clicked, this, &CamBatchSearchPage::SlotEditSingle);
    connect(m_editBatchItem, &QPushButton::clicked, this, &CamBatchSearchPage::SlotEditBatch);
    m_bar->AddButton(m_editMenu);
    m_filter = new BorvFilterTextBar(m_bar, false, VTYPE_NONE);
    m_filter->setFixedWidth(200);
    m_bar->AddRightButton(m_filter);
    m_devFilter = new BorvDevFilterButton(m_bar);
    m_bar->AddRightButton(m_devFilter);
    layout->addWidget(m_bar);

    m_searchContent = new QWidget(m_content);
    m_searchContent->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_stack = new QStackedLayout(m_searchContent);
    m_table = new CamBatchSearchTable(m_searchContent);
    m_empty = new BorvHintPanel(m_searchContent);
    m_empty->SetIcon(ICON_TYPE_EXCLAMATION);
    m_empty->SetText(StrTable::LoadStr(StrTable::camera_no_cam_found));
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_empty);
    m_stack->setCurrentWidget(m_table);
    layout->addWidget(m_searchContent, 1);

    m_table->SetFilterTextBar(m_filter);
    connect(m_table, &CamBatchSearchTable::SigFilterUpdated, this, &CamBatchSearchPage::SlotUpdateStackLayout);
    connect(m_table, &CamBatchSearchTable::SigFilterUpdated, this, &CamBatchSearchPage::SlotUpdateEditMenuEnable);
    connect(m_devFilter, &QAbstractButton::toggled, m_table, &CamBatchSearchTable::EnableDevDupFilter);
    connect(m_table, &QAbstractItemView::clicked, this, &CamBatchSearchPage::SlotUpdateEditMenuEnable);
    connect(m_table, &CamBatchSearchTable::SigCamFound, this, &CamBatchSearchPage::SlotUpdateEditMenuEnable);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &CamBatchSearchPage::SlotEditSingle);
    connect(m_table, &CamBatchSearchTable::SigFinishSearch, this, &CamBatchSearchPage::SlotSearchStopped);
    connect(m_table, &CamBatchSearchTable::SigAbortSearch, this, &CamBatchSearchPage::SlotSearchStopped);
    SlotUpdateEditMenuEnable();
}

void CamBatchSearchPage::SetSearchButton(QPushButton *button)
{
    if (!button) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Setting search button pointer to null");
        return;
    }
    if (m_searchBtn && m_searchBtn != button)
        disconnect(m_searchBtn, nullptr, this, nullptr);
    if (m_searchBtn == button)
        return;
    m_searchBtn = button;
    connect(m_searchBtn, &QAbstractButton::clicked, this, &CamBatchSearchPage::SlotSearch);
}

QList<CamVerifyData> CamBatchSearchPage::GetCheckedCams() const
{
    return m_table->GetCheckedCams();
}

int CamBatchSearchPage::NextId()
{
    return Field(QStringLiteral("setup_mode")).toInt() == 1 ? 5 : -1;
}

void CamBatchSearchPage::InitializePage()
{
    emit SigPageEnter();
    const QVariant field = Field(QStringLiteral("filter_params"));
    if (!field.canConvert<CamSearchFilterParams>()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Filter type not get from field, keep original table setting");
    } else {
        const auto params = field.value<CamSearchFilterParams>();
        const CamSearchFilterParams current = m_table->GetFilterParams();
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Update filter type, origin = '%d', new = '%d'", current.type,
                 params.type);
        if (params != current) {
            m_table->SetFilterParams(params);
            m_refreshed = false;
        }
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Initialize page, refreshed = '%d'", int(m_refreshed));
    if (!m_refreshed) {
        SlotSearch();
        m_refreshed = true;
    }
}

void CamBatchSearchPage::CleanupPage()
{
    m_table->AbortSearch();
}

void CamBatchSearchPage::SlotSearch()
{
    m_stack->setCurrentWidget(m_table);
    if (m_searchBtn)
        m_searchBtn->setEnabled(false);
    m_editMenu->setEnabled(false);
    m_editItem->setEnabled(false);
    m_editBatchItem->setEnabled(false);
    m_table->StartSearch();
    emit SigShowStatus(STATUS_SEARCHING);
}

void CamBatchSearchPage::SlotSearchStopped()
{
    if (m_searchBtn)
        m_searchBtn->setEnabled(true);
    emit SigClearStatus();
    SlotUpdateStackLayout();
}

bool CamBatchSearchPage::IsHintShown() const
{
    return m_stack->currentWidget() == m_empty;
}

void CamBatchSearchPage::SlotUpdateStackLayout()
{
    if (m_table->IsSearching())
        return;
    QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    const int rows = proxy ? proxy->rowCount() : m_table->GetSourceModel()->rowCount();
    m_stack->setCurrentWidget(rows != 0 ? static_cast<QWidget *>(m_table) : static_cast<QWidget *>(m_empty));
}

void CamBatchSearchPage::SlotUpdateEditMenuEnable()
{
    QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    const int rows = proxy ? proxy->rowCount() : m_table->GetSourceModel()->rowCount();
    const bool selected = m_table->selectionModel() && !m_table->selectionModel()->selectedIndexes().isEmpty();
    m_editMenu->setEnabled(selected || rows != 0);
    m_editItem->setEnabled(selected);
    m_editBatchItem->setEnabled(rows != 0);
}

QPair<QString, QString> CamBatchSearchPage::GetAutoFillUserPassword() const
{
    if (Field(QStringLiteral("setup_mode")).toInt() != 1)
        return {};
    auto *cap = Field(QStringLiteral("cap_info")).value<CameraCapInfo *>();
    if (!cap || !cap->GetCamDeviceCap())
        return {};
    const CamDeviceCap *device = cap->GetCamDeviceCap();
    return {device->defUser, device->defPass};
}

int CamBatchSearchPage::GetAddServerId() const
{
    const QVariant id = Field(QStringLiteral("camServerId"));
    return id.isValid() ? id.toInt() : 0;
}

QWidget *CamBatchSearchPage::MsgParent()
{
    return GetWizard() ? static_cast<QWidget *>(GetWizard()) : static_cast<QWidget *>(this);
}

void CamBatchSearchPage::SlotEditSingle()
{
    auto *window = new CamVerifyWindow;
    const CamVerifyData cam = m_table->GetSelectedCam();
    const QPair<QString, QString> account = GetAutoFillUserPassword();
    connect(window, &CamVerifyWindow::SigVerified, this, &CamBatchSearchPage::SlotCamVerified);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Edit single camera, vendor = '%s', model = '%s', ip = '%s', port = '%d', name = '%s',",
             qPrintable(cam.vendor), qPrintable(cam.model), qPrintable(cam.ip), cam.port, qPrintable(cam.name));
    // The form derives the names to avoid from the server and the record: both come first.
    window->SetServerId(GetAddServerId());
    window->SetCamVerifyData(cam);
    window->SetOccupiedNameList(m_table->GetOccupiedNameList());
    window->SetAutoFillNamePassword(account.first, account.second);
    OpenModalWin(this, window);
}

void CamBatchSearchPage::SlotEditBatch()
{
    const QVariant field = Field(QStringLiteral("filter_params"));
    if (!field.canConvert<CamSearchFilterParams>()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Invalid filter params, edit batch abort");
        return;
    }
    auto *wizard = new CamBatchVerifyWizard;
    const QPair<QString, QString> account = GetAutoFillUserPassword();
    wizard->SetServerId(GetAddServerId());
    wizard->SetFilterParams(field.value<CamSearchFilterParams>());
    wizard->SetCamList(m_table->GetFilteredCam());
    wizard->SetOccupiedNameList(m_table->GetOccupiedNameList());
    wizard->SetAutoFillNamePassword(account.first, account.second);
    connect(wizard, &CamBatchVerifyWizard::SigVerified, this, &CamBatchSearchPage::SlotCamVerified);
    OpenModalWin(this, wizard);
}

void CamBatchSearchPage::SlotCamVerified(QList<CamVerifyData> VerifyDataList)
{
    m_table->ApplyVerifyData(VerifyDataList);
}

WIZARD_VALIDATE_RESULT CamBatchSearchPage::ValidatePage()
{
    if (m_table->IsNothingChecked()) {
        BorvMsgWidget::ShowMsgBox(MsgParent(), StrTable::LoadStr(StrTable::camera_batch_must_sel_cam_to_add),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return VALIDATE_STAY;
    }
    if (!m_table->CheckAllVerified()) {
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(MsgParent(), StrTable::LoadStr(StrTable::camera_batch_camera_error_auth),
                                      ICON_TYPE_EXCLAMATION, MSG_BTNS_YES_NO);
        if (box)
            connect(box, &BorvMsgWidget::SigYesClicked, this, &CamBatchSearchPage::SlotEditBatch);
        return VALIDATE_STAY;
    }
    if (m_table->IsSelectedNameDuplicated()) {
        BorvMsgWidget::ShowMsgBox(MsgParent(), StrTable::LoadStr(StrTable::camera_batch_duplicate_name),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return VALIDATE_STAY;
    }
    const int mode = Field(QStringLiteral("setup_mode")).toInt();
    if (mode == 1)
        return VALIDATE_PASS;
    if (mode != 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Add mode of serach page '%d' is unhandled", mode);
    m_table->AbortSearch();
    return VALIDATE_PASS;
}
