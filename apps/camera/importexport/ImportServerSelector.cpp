#include "apps/camera/importexport/ImportServerSelector.h"

#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"

ImportServerSelector::ImportServerSelector(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_select_server_title));
    setFocusPolicy(Qt::ClickFocus);
    m_table = new ServerTable(this, SERVER_TABLE_SELECT);
    SetPageContent(m_table);
    connect(m_table, &ServerTable::SigRefresh, this, &ImportServerSelector::SlotTableUpdateDone);
}

void ImportServerSelector::InitializePage()
{
    if (m_loaded)
        return;
    m_loaded = true;
    MaskWithStatus(STATUS_LOADING);
    m_table->Refresh();
}

void ImportServerSelector::SlotTableUpdateDone(SERVER_TABLE_REFRESH_STATE State)
{
    UnmaskWithClear();
    if (State == SERVER_TABLE_REFRESH_FAILED) {
        // Said in the status line, the local host's row left to go on with; the list is asked
        // again the next time the page shows.
        m_loaded = false;
        emit SigShowStatus(STATUS_WARN_OPERATION_FAILED);
    }
}

WIZARD_VALIDATE_RESULT ImportServerSelector::ValidatePage()
{
    const int crvId = m_table->GetSelectedCrvId();
    if (crvId < 0) {
        m_table->RefuseNoChoice();
        return VALIDATE_STAY;
    }
    emit SigFieldChanged(QStringLiteral("camServerId"), crvId);
    return VALIDATE_PASS;
}
