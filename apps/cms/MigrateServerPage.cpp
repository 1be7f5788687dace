/*
 * Joins the server table to the wizard around it. InitializePage counts the chosen cameras per
 * owner, hands the counts to the table and reloads it; the table's two refresh signals put the
 * wizard's loading mask up and take it down. ValidatePage lets Next through when the table reports
 * an id of 0 or more.
 */
#include "apps/cms/MigrateServerPage.h"

#include <QBoxLayout>

#include "apps/cms/MigrateServerTable.h"
#include "apps/cms/MigrateWizard.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvStatusWidget.h"

MigrateServerPage::MigrateServerPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::cms_mig_select_dest));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_table = new MigrateServerTable(content);
    m_table->setObjectName(QStringLiteral("migrateServerTable"));
    column->addWidget(m_table);
    connect(m_table, &ServerTable::SigBeforeRefresh, this, &MigrateServerPage::SlotServerTableBeforeRefresh);
    connect(m_table, &ServerTable::SigRefresh, this, &MigrateServerPage::SlotServerTableRefresh);
    SetPageContent(content);
}

QMap<int, int> MigrateServerPage::CountCamerasPerServer(const QList<BorvDevInfo> &cameras)
{
    QMap<int, int> counts;
    for (const BorvDevInfo &camera : cameras) {
        // operator[] starts an absent server at 0, so owners 3, 3 and 5 give {3: 2, 5: 1}. A
        // server owning none gets no key, and the table tests for the key alone.
        ++counts[camera.crvId];
    }
    return counts;
}

void MigrateServerPage::InitializePage()
{
    auto *wizard = qobject_cast<MigrateWizard *>(GetWizard());
    // The counts go in before Refresh, because the rows are enabled from them once the reload is
    // done.
    m_table->SetCrvIdCamCntMap(CountCamerasPerServer(wizard ? wizard->GetSelectedCamList() : QList<BorvDevInfo>()));
    m_table->Refresh();
}

void MigrateServerPage::SlotServerTableBeforeRefresh()
{
    if (GetWizard()) {
        GetWizard()->MaskWithStatus(STATUS_LOADING);
    }
}

void MigrateServerPage::SlotServerTableRefresh(SERVER_TABLE_REFRESH_STATE State)
{
    if (GetWizard()) {
        // The mask comes off for every state, so that a failed reload does not leave the wizard
        // blocked.
        GetWizard()->UnmaskWithClear();
    }
    if (State == SERVER_TABLE_REFRESH_FAILED) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_NOTICE, "server table refresh failed");
    }
}

int MigrateServerPage::GetSelectedCrvId() const
{
    return m_table->GetSelectedCrvId();
}

WIZARD_VALIDATE_RESULT MigrateServerPage::ValidatePage()
{
    if (GetSelectedCrvId() < 0) {
        m_table->RefuseNoChoice();
        return VALIDATE_STAY;
    }
    return VALIDATE_PASS;
}
