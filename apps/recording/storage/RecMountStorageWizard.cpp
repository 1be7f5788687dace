/*
 * Lets the user pick a mode on the first page, collects the folder from the page of that mode and
 * hands it to the controller. The reply comes back through SigCreateRemoteDone to SlotCreateDone.
 */
#include "apps/recording/storage/RecMountStorageWizard.h"

#include <json/json.h>

#include "apps/recording/storage/RecMountModePage.h"
#include "apps/recording/storage/RecMountRemotePage.h"
#include "apps/recording/storage/RecSelectMountedPage.h"
#include "apps/recording/storage/RecStorageController.h"
#include "strings/StrTable.h"

RecMountStorageWizard::RecMountStorageWizard(RecStorageController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    SetWizardTitle(StrTable::LoadStr(StrTable::rec_storage_mount_remote));
    setFixedSize(QSize(750, 465));
    m_modePage = new RecMountModePage(this);
    SetPage(0, m_modePage);
    SetStartId(0);
    if (m_controller)
        connect(m_controller, &RecStorageController::SigCreateRemoteDone, this,
                &RecMountStorageWizard::SlotCreateDone);
}

void RecMountStorageWizard::showEvent(QShowEvent *event)
{
    BorvWizard::showEvent(event);
    // A window can be shown more than once. The flag keeps the pages, and what was typed in them,
    // from being made again. RecSelectMountedPage asks the server for its folders as soon as it is
    // built, so that request also waits for the first show.
    if (m_shown)
        return;
    m_shown = true;
    m_mountedPage = new RecSelectMountedPage(m_controller, this);
    SetPage(1, m_mountedPage);
    m_remotePage = new RecMountRemotePage(m_controller, this);
    SetPage(2, m_remotePage);
}

void RecMountStorageWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    // RecSelectMountedPage leaves params as the empty object made above. RecMountRemotePage fills
    // it.
    const FolderSetting folder = m_modePage->IsSelectMounted() ? m_mountedPage->GetSaveParams(params)
                                                               : m_remotePage->GetSaveParams(params);
    if (m_controller)
        m_controller->CreatRemote(folder, params);
}

void RecMountStorageWizard::SlotCreateDone(bool blSuccess)
{
    UnmaskWithClear();
    if (blSuccess)
        close();
}
