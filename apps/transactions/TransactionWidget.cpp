#include "apps/transactions/TransactionWidget.h"

#include <QBoxLayout>

#include "apps/transactions/TransAdvancedPage.h"
#include "apps/transactions/TransArchivePage.h"
#include "apps/transactions/TransHistoryPage.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransShareCheck.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/Privilege.h"
#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/WindowLookups.h"

TransactionWidget::TransactionWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_TRANSACTIONS, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    const bool archive = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_TRANS_ARCHIVE);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::WINDOW_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::transactions_transactions));
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The page joins the window's mask itself, before its first load.
    m_listPage = new TransListPage(m_tabs->GetPageParent());
    // The history is made (and loads) when its tab is first shown or it is asked for.
    m_historyTab = new BorvLazyTabPage(
        [this](QWidget *parent) {
            m_historyPage = new TransHistoryPage(parent);
            JoinAdvancedToHistory();
            return m_historyPage;
        },
        m_tabs->GetPageParent());
    // So is the archive page (when its tab is first shown, the check below turns to it, or it is
    // asked for): it loads its server tree as it is made.
    m_archiveTab = new BorvLazyTabPage(
        [this](QWidget *parent) {
            m_archivePage = new TransArchivePage(parent);
            connect(m_archivePage, &TransArchivePage::SigShowMask, this, &TransactionWidget::SlotUpdateMask);
            if (PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_TRANS_ARCHIVE))
                m_archivePage->Refresh();
            return m_archivePage;
        },
        m_tabs->GetPageParent());
    // So is the advanced page (it loads when it is first shown).
    m_advancedTab = new BorvLazyTabPage(
        [this](QWidget *parent) {
            m_advancedPage = new TransAdvancedPage(parent);
            connect(m_advancedPage, &TransAdvancedPage::SigMask, this, &TransactionWidget::SlotMask);
            connect(m_advancedPage, &TransAdvancedPage::SigUnmask, this, &TransactionWidget::SlotUnmask);
            JoinAdvancedToHistory();
            return m_advancedPage;
        },
        m_tabs->GetPageParent());
    m_tabs->EnableDirtyCheck(true);
    m_tabs->AddTab(m_listPage, StrTable::LoadStr(StrTable::menu_menu_device));
    m_tabs->AddTab(m_historyTab, StrTable::LoadStr(StrTable::transactions_history_tab));
    m_tabs->AddTab(m_archiveTab, StrTable::LoadStr(StrTable::vtry_log_arch_settings));
    m_tabs->AddTab(m_advancedTab, StrTable::LoadStr(StrTable::camera_camera_advanced));
    if (archive) {
        auto *check = new TransShareCheck(this);
        connect(check, &TransShareCheck::SigResult, this, &TransactionWidget::SlotCheckInvalidPage);
        check->Run();
    }
    m_tabs->setTabEnabled(kArchiveTab, archive);
    if (BorvServerList *servers = GlobalStore::GetServerList())
        connect(servers, &BorvServerList::SigServerLoadDone, this, &TransactionWidget::SlotRefresh);
    GetContentLayout()->addWidget(m_tabs);
}

TransactionWidget::~TransactionWidget() = default;

TransArchivePage *TransactionWidget::GetArchivePage()
{
    m_archiveTab->GetPage();
    return m_archivePage;
}

TransAdvancedPage *TransactionWidget::GetAdvancedPage()
{
    m_advancedTab->GetPage();
    return m_advancedPage;
}

void TransactionWidget::JoinAdvancedToHistory()
{
    if (m_advancedPage && m_historyPage)
        connect(m_advancedPage, &TransAdvancedPage::SigSave, m_historyPage, &TransHistoryPage::SlotRefreshPage);
}

TransHistoryPage *TransactionWidget::GetHistoryPage()
{
    m_historyTab->GetPage();
    return m_historyPage;
}

QString TransactionWidget::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

bool TransactionWidget::IsMaskRequested() const
{
    for (bool requested : m_maskRequests) {
        if (requested)
            return true;
    }
    return false;
}

bool TransactionWidget::IsMaskRequestedBy(QObject *page) const
{
    return m_maskRequests.value(page, false);
}

TransactionWidget *TransactionWidget::OpenAtDevice(QWidget *from, int devId)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    auto *window = windows ? qobject_cast<TransactionWidget *>(windows->GetAppOrCreateOne(
                                 FindScreen(from), APP_TRANSACTIONS, 0, GetBaseWindow(from)))
                           : nullptr;
    if (!window)
        return nullptr;
    window->ManualSelect(devId);
    window->Show(nullptr);
    return window;
}

void TransactionWidget::ManualSelect(int devId)
{
    m_listPage->ManualSelect(devId);
}

void TransactionWidget::SlotRefresh(bool blSuccess)
{
    if (!blSuccess)
        return;
    m_listPage->SlotRefreshPage(false);
    if (m_historyPage)
        m_historyPage->SlotRefreshPage();
    if (m_archivePage && PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_TRANS_ARCHIVE))
        m_archivePage->Refresh();
}

void TransactionWidget::SlotCheckInvalidPage(int FailedId)
{
    if (FailedId == TransArchivePage::kNoServer || !m_tabs->isTabEnabled(kArchiveTab))
        return;
    m_tabs->SetCurrentWidget(m_archiveTab);
    GetArchivePage()->SetCategPage(FailedId);
}

void TransactionWidget::SlotUpdateMask(bool blMask)
{
    QObject *page = sender();
    if (!page)
        return;
    m_maskRequests.insert(page, blMask);
    if (IsMaskRequested())
        SlotMask(true);
    else
        SlotUnmask();
}
