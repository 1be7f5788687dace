/*
 * Lets the user pick a recording server and sends the wizard on by its type and setup mode. Each
 * entry reloads the table, with the page masked from SigBeforeRefresh until SigRefresh.
 * ValidatePage publishes the chosen id as a wizard field, and NextId reads the mode from another
 * field.
 */
#include "apps/camera/batch/CamServerSelectPage.h"

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

CamServerSelectPage::CamServerSelectPage(const CAM_WIZARD_TYPE &type) : m_type(type)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_select_server_title));
    m_table = new ServerTable(this, SERVER_TABLE_SELECT);
    m_table->setObjectName(QStringLiteral("serverTable"));
    connect(m_table, &ServerTable::SigBeforeRefresh, this, &CamServerSelectPage::SlotMask);
    connect(m_table, &ServerTable::SigRefresh, this, &CamServerSelectPage::SlotRefreshed);
    SetPageContent(m_table);
}

void CamServerSelectPage::InitializePage()
{
    m_table->Refresh();
}

void CamServerSelectPage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void CamServerSelectPage::SlotRefreshed(SERVER_TABLE_REFRESH_STATE State)
{
    // Unmasked before the state is looked at, so a failed refresh does not leave the page blocked.
    UnmaskWithClear();
    if (State == SERVER_TABLE_REFRESH_FAILED) {
        // Said in the status line, the local host's row left to go on with; the next entry asks
        // for the list again.
        emit SigShowStatus(STATUS_WARN_OPERATION_FAILED);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Server table refresh failed");
    }
}

WIZARD_VALIDATE_RESULT CamServerSelectPage::ValidatePage()
{
    const int crvId = m_table->GetSelectedCrvId();
    // 0 is a valid server id; only a negative one means that no row is chosen. RefuseNoChoice then
    // answers the user and the wizard stays here.
    if (crvId < 0) {
        m_table->RefuseNoChoice();
        return VALIDATE_STAY;
    }
    emit SigFieldChanged(QStringLiteral("camServerId"), crvId);
    return VALIDATE_PASS;
}

int CamServerSelectPage::NextId()
{
    const QVariant field = Field(QStringLiteral("setup_mode"));
    bool ok = false;
    int mode = field.toInt(&ok);
    // A missing or non-numeric mode becomes -1, which matches neither mode below and so ends on
    // the quick page with a warning.
    if (!field.isValid() || !ok) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Mode can not be get in the server select page");
        mode = -1;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Wizard type = '%d', mode = '%d'", static_cast<int>(m_type), mode);
    // Mode 0 leads to page 2 in the single wizard and to page 4 in the batch wizard; mode 1 leads
    // to page 3 in both.
    const int quick = m_type == CAM_WIZARD_SINGLE ? 2 : 4;
    switch (m_type) {
        case CAM_WIZARD_SINGLE:
        case CAM_WIZARD_BATCH:
            if (mode == 0)
                return quick;
            if (mode == 1)
                return 3;
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled wizard mode '%d'", mode);
            return quick;
    }
    return -1;
}
