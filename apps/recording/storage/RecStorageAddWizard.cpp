/*
 * Leads from the choice of mode to either an existing folder or the forms for a new one, then
 * sends the matching request. The base class asks for pages through CreatePage, and DoFinish reads
 * the mode page to decide which of them count. Both requests are answered by the same signal,
 * which ends in SlotCreateDone.
 */
#include "apps/recording/storage/RecStorageAddWizard.h"

#include <json/json.h>

#include "apps/recording/storage/FolderCreateAdvPage.h"
#include "apps/recording/storage/FolderCreateModeSelector.h"
#include "apps/recording/storage/FolderCreatePage.h"
#include "apps/recording/storage/FolderSelectPage.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/StorageFormHelper.h"
#include "apps/recording/storage/StorageInfoForm.h"
#include "core/JournalSender.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

namespace RecStorageAddWizardFile {
const QSize kSize(750, 465);
}  // namespace RecStorageAddWizardFile

RecStorageAddWizard::RecStorageAddWizard(RecStorageController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    SetWizardTitle(StrTable::LoadStr(StrTable::rec_storage_add_storage));
    setFixedSize(RecStorageAddWizardFile::kSize);
    // Made before the pages, since the two pages for a new folder work through this helper.
    m_helper = new StorageFormHelper(this, controller);
    CreatePage(PAGE_MODE);
    if (controller)
        connect(controller, &RecStorageController::SigCreateFolderDone, this, &RecStorageAddWizard::SlotCreateDone);
}

void RecStorageAddWizard::CreatePage(int id)
{
    // A page that exists is kept, so going back and forward loses no entries and does not replace
    // the pointers held here.
    if (GetPage(id))
        return;
    switch (id) {
        case PAGE_MODE:
            m_modePage = new FolderCreateModeSelector(this);
            SetPage(id, m_modePage);
            break;
        case PAGE_SELECT:
            m_selectPage = new FolderSelectPage(m_controller, this);
            SetPage(id, m_selectPage);
            break;
        case PAGE_CREATE:
            m_createPage = new FolderCreatePage(m_controller, this);
            // Gives the helper the form of this page before the advanced page is built on the same
            // helper. PAGE_CREATE therefore has to come before PAGE_CREATE_ADV.
            m_helper->SetInfoForm(m_createPage->GetForm());
            SetPage(id, m_createPage);
            break;
        case PAGE_CREATE_ADV:
            m_createAdvPage = new FolderCreateAdvPage(m_helper, this);
            SetPage(id, m_createAdvPage);
            break;
        default:
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Unhandle PageId %d", id);
            break;
    }
}

void RecStorageAddWizard::DoFinish()
{
    if (!m_modePage || !m_controller)
        return;
    // The mode is taken from where the first page leads, not from which pages exist: a user who
    // tried both ways has pages of both.
    const bool existing = m_modePage->NextId() == FolderCreateModeSelector::NEXT_EXISTING;
    // The chosen way must have been walked to its end: one page for an existing folder, two for a
    // new one.
    if (existing ? !m_selectPage : (!m_createPage || !m_createAdvPage))
        return;
    const FolderSetting folder = existing ? m_selectPage->GetFolderSetting() : m_createPage->GetFolderSetting();
    // Checked for both modes and before the mask is set, so the wizard can be used again as soon
    // as the message is closed.
    if (CmsUtil::IsCrvUnderFailover(folder.crvId)) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::failover_op_not_allow), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    if (!existing) {
        Json::Value params(Json::objectValue);
        MaskWithStatus(STATUS_SAVING);
        // Both pages write into the same object, and the request carries their entries together.
        m_createPage->Export(params);
        m_createAdvPage->Export(params);
        m_controller->CreatFolder(params);
        return;
    }
    // Applies to existing folders only; the branch for a new folder has returned by now.
    if (folder.enableShareCow) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::rec_storage_cow_enabled), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    MaskWithStatus(STATUS_SAVING);
    m_controller->AddExistFolder(folder);
}

void RecStorageAddWizard::SlotCreateDone(bool blSuccess)
{
    // Unmasks first in both cases, so after a failure the user can correct the entries and finish
    // again.
    UnmaskWithClear();
    if (blSuccess)
        SlotClose();
}
