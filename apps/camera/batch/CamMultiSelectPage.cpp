#include "apps/camera/batch/CamMultiSelectPage.h"

#include <QStandardItemModel>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "apps/camera/batch/CamBatchSearchTable.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvWizard.h"

CamMultiSelectPage::CamMultiSelectPage(CamSearchFilterParams params) : m_params(params)
{
    setMinimumSize(760, 500);
    if (GetTitleLabel()) {
        GetTitleLabel()->hide();  // the content fills the page
    }
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new BorvButtonBar(content);
    m_filter = new BorvFilterTextBar(bar);
    bar->AddRightButton(m_filter);
    layout->addWidget(bar);

    auto *stacked = new QWidget(content);
    m_stack = new QStackedLayout(stacked);
    m_table = new CamBatchSearchTable(stacked);
    m_table->SetFilterParams(m_params);
    m_table->setColumnHidden(CamBatchSearchTable::COL_AUTH, true);
    m_table->setColumnHidden(CamBatchSearchTable::COL_NAME, true);
    m_empty = new BorvHintPanel(stacked);
    m_empty->SetText(StrTable::LoadStr(StrTable::camera_no_cam_found));
    m_empty->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_empty);
    m_stack->setCurrentWidget(m_table);
    layout->addWidget(stacked, 1);

    m_table->SetFilterTextBar(m_filter);
    connect(m_table, &CamBatchSearchTable::SigFilterUpdated, this,
            &CamMultiSelectPage::SlotUpdateStackLayout);
    SetPageContent(content);
}

void CamMultiSelectPage::SetCamVerifyList(QList<CamVerifyData> list)
{
    if (!m_table) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Search table is not initialized yet, set verify list abort");
        return;
    }
    m_table->AddVerifyData(list);
}

bool CamMultiSelectPage::IsHintShown() const
{
    return m_stack->currentWidget() == m_empty;
}

void CamMultiSelectPage::SlotUpdateStackLayout()
{
    QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    const int rows = proxy ? proxy->rowCount() : m_table->GetSourceModel()->rowCount();
    m_stack->setCurrentWidget(rows > 0 ? static_cast<QWidget *>(m_table) : static_cast<QWidget *>(m_empty));
}

WIZARD_VALIDATE_RESULT CamMultiSelectPage::ValidatePage()
{
    if (m_table->IsNothingChecked()) {
        // Said in the status line and beside the table, ready for a tick: a box would cover it.
        BorvInvalidField::RefuseChoice(m_table,
                                       StrTable::LoadStr(StrTable::camera_batch_must_sel_cam_to_add));
        return VALIDATE_STAY;
    }
    QList<CamVerifyData> list;
    for (const CamVerifyData &cam : m_table->GetCheckedCams()) {
        if (cam.authState != 0) {
            list << cam;
        }
    }
    emit SigFieldChanged(QStringLiteral("CamVerifyList"), QVariant::fromValue(list));
    return VALIDATE_PASS;
}
