#include "apps/iomodule/IOModuleApp.h"

#include <QBoxLayout>

#include "apps/iomodule/IOModuleHistoryWidget.h"
#include "apps/iomodule/IOModuleListWidget.h"
#include "apps/log/ArchiveSettingPage.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabWidget.h"

IOModuleApp::IOModuleApp(int id, ScreenBaseIf *screen) : BorvAppWindow(APP_IO_MODULE, id, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    // InitUi comes first because the two calls after it use m_tabs and m_list without a null test.
    InitUi();
    InitSignal();
    RetranslateUi();
}

IOModuleApp::~IOModuleApp() = default;

void IOModuleApp::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    QWidget *parent = m_tabs->GetPageParent();
    m_list = new IOModuleListWidget(parent);
    // The history and the archive settings are made when their tab is first shown or they are
    // asked for.
    m_historyTab = new BorvLazyTabPage([this](QWidget *page) { return BuildHistory(page); }, parent);
    m_archiveTab = new BorvLazyTabPage([this](QWidget *page) { return BuildArchive(page); }, parent);
    // The order of the AddTab calls must match kListTab, kHistoryTab and kArchiveTab (0, 1, 2),
    // which address the tabs by index.
    m_tabs->AddTab(m_list, StrTable::LoadStr(StrTable::vtry_common_common_iomodule));
    m_tabs->AddTab(m_historyTab, StrTable::LoadStr(StrTable::action_rule_rule_history));
    m_tabs->AddTab(m_archiveTab, StrTable::LoadStr(StrTable::vtry_log_arch_settings));
    m_tabs->setTabEnabled(kArchiveTab, PrivUtils::IsAdmin());
    m_tabs->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_tabs);
}

void IOModuleApp::InitSignal()
{
    // The lambda lets SlotMask take its default argument, which a direct connection to the member
    // could not do.
    connect(m_list, &IOModuleListWidget::SigMask, this, [this] { SlotMask(); });
    connect(m_list, &IOModuleListWidget::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
}

QWidget *IOModuleApp::BuildHistory(QWidget *parent)
{
    m_history = new IOModuleHistoryWidget(parent);
    connect(m_history, &IOModuleHistoryWidget::SigMask, this, [this] { SlotMask(); });
    connect(m_history, &IOModuleHistoryWidget::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
    return m_history;
}

QWidget *IOModuleApp::BuildArchive(QWidget *parent)
{
    m_archive = new ArchiveSettingPage(parent, QStringLiteral("BORV.Vantory.IOModule"), 1,
                                       QStringLiteral("GetArchiveSetting"), QStringLiteral("SetArchiveSetting"));
    connect(m_archive, &ArchiveSettingPage::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_archive, &ArchiveSettingPage::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    // The page starts its first load as it is made, before it could ask for the mask.
    if (m_archive->IsLoading()) {
        SlotMask(false);
    }
    return m_archive;
}

IOModuleHistoryWidget *IOModuleApp::GetHistoryWidget()
{
    // GetPage runs BuildHistory if the page does not exist yet, and that sets m_history, so the
    // member may only be read afterwards.
    m_historyTab->GetPage();
    return m_history;
}

ArchiveSettingPage *IOModuleApp::GetArchivePage()
{
    m_archiveTab->GetPage();
    return m_archive;
}

QString IOModuleApp::GetHelpIndex()
{
    if (m_tabs->currentWidget() == m_archiveTab) {
        return HelpUtils::GetHelpIndex(APP_IO_MODULE, QStringLiteral("iomodule_archive"));
    }
    return m_tabs->GetHelpIndex();
}

void IOModuleApp::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_iomodule));
    m_tabs->setTabText(kListTab, StrTable::LoadStr(StrTable::vtry_common_common_iomodule));
    m_tabs->setTabText(kHistoryTab, StrTable::LoadStr(StrTable::action_rule_rule_history));
    m_tabs->setTabText(kArchiveTab, StrTable::LoadStr(StrTable::vtry_log_arch_settings));
    m_list->RetranslateUi();
    // Null until the history page is built; a page built later loads its texts then.
    if (m_history) {
        m_history->RetranslateUi();
    }
}

void IOModuleApp::ManualSelect(const QString &entry, const QString &name)
{
    // The list is told before the tab changes, so the selection does not depend on the user
    // agreeing to leave the current tab.
    m_list->ManualSelect(entry, name);
    m_tabs->SetCurrentWidget(m_list);
}
