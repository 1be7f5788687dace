#include "apps/iomodule/IOModuleServerSelectPage.h"

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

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
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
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
