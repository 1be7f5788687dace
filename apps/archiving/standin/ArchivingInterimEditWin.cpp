/*
 * Builds a two-tab window over one page manager: the manager supplies both pages, the tabs show
 * them, and one import then loads the task into the manager's pages.
 */
#include "apps/archiving/standin/ArchivingInterimEditWin.h"

#include "apps/archiving/ArchivingGeneralPage.h"
#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingSourcePage.h"
#include "apps/archiving/standin/ArchivingInterimPage.h"
#include "core/VTRYJson.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvTabWidget.h"

ArchivingInterimEditWin::ArchivingInterimEditWin(int taskId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(720, 480);
    SetTitle(StrTable::LoadStr(StrTable::archive_archive_task));
    m_tabs = new BorvTabWidget(GetContent());
    m_mgr = new ArchivingPageMgr(this, taskId);
    m_tabs->AddTab(m_mgr->GetGeneralPage(m_tabs), StrTable::LoadStr(StrTable::vtry_common_general));
    m_tabs->AddTab(m_mgr->GetSourcePage(m_tabs), StrTable::LoadStr(StrTable::vtry_common_source));
    AddContent(m_tabs);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    // The header's close button only raises a signal, so it needs its own connection to close().
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    m_mgr->ImportAllPage(taskId);
    BorvArchivingInfo *info = GlobalStore::GetArchInfo();
    // Checked after the import, so that GetTaskIp asks a manager that has already been given the
    // task. Without a store no address is refused here.
    if (info && info->GetTaskSts(taskId) == 7) {
        m_mgr->SetSerialChangeIp(m_mgr->GetTaskIp());
    }
}
