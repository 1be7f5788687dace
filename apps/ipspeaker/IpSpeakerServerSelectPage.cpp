/*
 * Wraps a server table as a wizard step. Entering the step refreshes the table, whose signals mask
 * the page before the refresh and unmask it afterwards; leaving it passes the chosen server's id
 * on as a wizard field.
 */
#include "apps/ipspeaker/IpSpeakerServerSelectPage.h"

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"

IpSpeakerServerSelectPage::IpSpeakerServerSelectPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_select_server_title));
    m_table = new ServerTable(this, SERVER_TABLE_SELECT);
    connect(m_table, &ServerTable::SigBeforeRefresh, this, &IpSpeakerServerSelectPage::SlotMask);
    connect(m_table, &ServerTable::SigRefresh, this, &IpSpeakerServerSelectPage::SlotRefreshed);
    SetPageContent(m_table);
}

void IpSpeakerServerSelectPage::InitializePage()
{
    m_table->Refresh();
}

void IpSpeakerServerSelectPage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void IpSpeakerServerSelectPage::SlotRefreshed(SERVER_TABLE_REFRESH_STATE State)
{
    // Runs for every refresh state, so a failed refresh does not leave the page masked and out of
    // use.
    UnmaskWithClear();
    if (State == SERVER_TABLE_REFRESH_FAILED) {
        // Said in the status line: the local host's row still lets the operator go on.
        emit SigShowStatus(STATUS_WARN_OPERATION_FAILED);
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_NOTICE, "Server table refresh failed");
    }
}

WIZARD_VALIDATE_RESULT IpSpeakerServerSelectPage::ValidatePage()
{
    const int crvId = m_table->GetSelectedCrvId();
    // Only a negative id means that nothing is chosen; 0 passes as a valid server id.
    if (crvId < 0) {
        m_table->RefuseNoChoice();
        return VALIDATE_STAY;
    }
    emit SigFieldChanged(QStringLiteral("crvId"), crvId);
    return VALIDATE_PASS;
}
