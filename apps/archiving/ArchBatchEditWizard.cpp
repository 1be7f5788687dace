/*
 * Runs the two pages as steps 0 and 1, gathers their settings into one parameter object on Finish
 * and hands it to the helper. The helper's signals then either close the window or bring the page
 * back with a message. Pages are created on first use and cached, so DoFinish exports from the
 * same objects the user filled in.
 */
#include "apps/archiving/ArchBatchEditWizard.h"

#include <json/json.h>

#include "apps/archiving/ArchBatchEditAttributePage.h"
#include "apps/archiving/ArchBatchEditHelper.h"
#include "apps/archiving/ArchBatchEditSelectPage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

ArchBatchEditWizard::ArchBatchEditWizard(int taskId) : m_taskId(taskId)
{
    // The wizard has to live on the heap, since closing it deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::archive_batch_edit_title));
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::WIZARD_MIN_SIZE));
    // Lifts any size cap, so that the maximize button can take effect.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    SetStartId(0);
    m_helper = new ArchBatchEditHelper(this);
    connect(m_helper, &ArchBatchEditHelper::SigBatchEditApplied, this, &ArchBatchEditWizard::SlotArchEdited);
    connect(m_helper, &ArchBatchEditHelper::SigBatchEditFailed, this, &ArchBatchEditWizard::SlotShowMsgWidget);
    connect(m_helper, &ArchBatchEditHelper::SigGetProgressFailed, this, &ArchBatchEditWizard::SlotShowMsgWidget);
}

ArchBatchEditAttributePage *ArchBatchEditWizard::GetAttrPage()
{
    if (!m_attrPage) {
        m_attrPage = new ArchBatchEditAttributePage(m_taskId);
    }
    return m_attrPage;
}

ArchBatchEditSelectPage *ArchBatchEditWizard::GetSelectPage()
{
    if (!m_selectPage) {
        m_selectPage = new ArchBatchEditSelectPage(m_taskId);
    }
    return m_selectPage;
}

void ArchBatchEditWizard::CreatePage(int id)
{
    switch (id) {
        case 0:
            SetPage(0, GetAttrPage());
            break;
        case 1:
            SetPage(1, GetSelectPage());
            break;
        default:
            VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_WARNING, "Create page with unhandled id = '%d'", id);
            break;
    }
}

void ArchBatchEditWizard::DoFinish()
{
    // Stays on until the window closes or SlotShowMsgWidget clears it.
    MaskWithStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    GetAttrPage()->Export(params);
    GetSelectPage()->Export(params);
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_INFO, "%s", VTRYJson::Write(params).c_str());
    m_helper->BatchEdit(params);
}

void ArchBatchEditWizard::SlotArchEdited(int EditProcessId)
{
    // Deletion on close is deferred to the event loop, so the object still exists for the emit
    // below.
    close();
    emit SigBatchEditProcessStart(EditProcessId);
}

void ArchBatchEditWizard::SlotShowMsgWidget(QString strMsg)
{
    // The mask goes first, so the page can be used again once the box is closed.
    UnmaskWithClear();
    BorvMsgWidget::ShowMsgBox(this, strMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}
