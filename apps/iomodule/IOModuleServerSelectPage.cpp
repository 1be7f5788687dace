#include "apps/iomodule/IOModuleServerSelectPage.h"

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"

IOModuleServerSelectPage::IOModuleServerSelectPage() : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::menu_menu_device));
    m_table = new ServerTable(this, SERVER_TABLE_SELECT);
    connect(m_table, &ServerTable::SigBeforeRefresh, this, &IOModuleServerSelectPage::SlotMask);
    connect(m_table, &ServerTable::SigRefresh, this, &IOModuleServerSelectPage::SlotUnmask);
    SetPageContent(m_table);
}

void IOModuleServerSelectPage::InitializePage()
{
    if (!m_passed) {
        m_table->Refresh();
    }
    emit SigFieldChanged(QStringLiteral("ServerId"), QVariant());
}

void IOModuleServerSelectPage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void IOModuleServerSelectPage::SlotUnmask(SERVER_TABLE_REFRESH_STATE State)
{
    UnmaskWithClear();
    if (State == SERVER_TABLE_REFRESH_FAILED) {
        // Said in the status line: the local host's row still lets the operator go on.
        emit SigShowStatus(STATUS_WARN_OPERATION_FAILED);
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_NOTICE, "Failed to refresh server table.");
    }
}

WIZARD_VALIDATE_RESULT IOModuleServerSelectPage::ValidatePage()
{
    const int crvId = m_table->GetSelectedCrvId();
    if (crvId < 0) {
        m_table->RefuseNoChoice();
        return VALIDATE_STAY;
    }
    emit SigFieldChanged(QStringLiteral("ServerId"), crvId);
    m_passed = true;
    return VALIDATE_PASS;
}
