#include "apps/log/LogWidget.h"

#include <QStackedWidget>

#include "apps/log/ArchiveSettingPage.h"
#include "apps/log/LogAdvancedWidget.h"
#include "apps/log/LogEventLogWidget.h"
#include "apps/log/LogListWidget.h"
#include "apps/log/LogSendingWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/category/QvaTaskCmsGetter.h"
#include "widget/tab/BorvTabWidget.h"

namespace LogWidgetFile {

constexpr int kEventTab = 1;
constexpr int kRulesTab = 2;
constexpr int kArchiveTab = 3;
constexpr int kSendingTab = 4;

}  // namespace LogWidgetFile

LogWidget::LogWidget(int serverId, ScreenBaseIf *screen) : BorvAppWindow(APP_LOG, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    Init();
    RetranslateUi();
    LoadQvaTask();
}

LogWidget::~LogWidget() = default;

void LogWidget::Init()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QWidget *pages = m_tabs->GetTabWidgetContent();
    // The system log is the page shown first; the others are built when first shown.
    m_listPage = new LogListWidget(pages);
    connect(m_listPage, &LogListWidget::SigMaskAll, this, [this] { SlotMask(); });
    connect(m_listPage, &LogListWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    m_tabs->AddTab(m_listPage, QString(), QStringLiteral("BORV.VTRY.App.Log.SystemLog"));
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildEventPage(parent); }, QString(),
                       QStringLiteral("BORV.VTRY.App.Log.EventLog"));
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildRulesPage(parent); }, QString(),
                       QStringLiteral("BORV.VTRY.App.Log.Rules"));
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildArchivePage(parent); }, QString(),
                       QStringLiteral("BORV.VTRY.App.Log.Archive"));
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildSendingPage(parent); }, QString(),
                       QStringLiteral("BORV.VTRY.App.Log.Sending"));
    m_tabs->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_tabs);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    const bool admin = PrivUtils::IsAdmin();
    for (int tab = 2; tab <= 4; ++tab) {
        m_tabs->setTabEnabled(tab, admin);
    }
}

QWidget *LogWidget::BuildEventPage(QWidget *parent)
{
    m_eventPage = new LogEventLogWidget(parent);
    connect(m_eventPage, &LogEventLogWidget::SigMaskAll, this, [this] { SlotMask(); });
    connect(m_eventPage, &LogEventLogWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    if (m_qvaDone) {
        m_eventPage->UpdateFilterDevList();
    }
    return m_eventPage;
}

QWidget *LogWidget::BuildRulesPage(QWidget *parent)
{
    m_rulesPage = new LogAdvancedWidget(parent);
    connect(m_rulesPage, &LogAdvancedWidget::SigMaskAll, this, [this] { SlotMask(); });
    connect(m_rulesPage, &LogAdvancedWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    return m_rulesPage;
}

QWidget *LogWidget::BuildArchivePage(QWidget *parent)
{
    m_archivePage = new ArchiveSettingPage(parent, QStringLiteral("BORV.Vantory.Log"), 3,
                                           QStringLiteral("GetArchiveSetting"), QStringLiteral("SetArchiveSetting"));
    connect(m_archivePage, &ArchiveSettingPage::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_archivePage, &ArchiveSettingPage::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    // The page starts its first load as it is made, before it could ask for the mask.
    if (m_archivePage->IsLoading()) {
        SlotMask(false);
    }
    return m_archivePage;
}

QWidget *LogWidget::BuildSendingPage(QWidget *parent)
{
    m_sendingPage = new LogSendingWidget(parent);
    connect(m_sendingPage, &LogSendingWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_sendingPage, &LogSendingWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    return m_sendingPage;
}

LogEventLogWidget *LogWidget::GetEventPage()
{
    m_tabs->GetPage(LogWidgetFile::kEventTab);
    return m_eventPage;
}

LogAdvancedWidget *LogWidget::GetRulesPage()
{
    m_tabs->GetPage(LogWidgetFile::kRulesTab);
    return m_rulesPage;
}

ArchiveSettingPage *LogWidget::GetArchivePage()
{
    m_tabs->GetPage(LogWidgetFile::kArchiveTab);
    return m_archivePage;
}

LogSendingWidget *LogWidget::GetSendingPage()
{
    m_tabs->GetPage(LogWidgetFile::kSendingTab);
    return m_sendingPage;
}

QString LogWidget::GetHelpIndex()
{
    if (m_tabs->currentIndex() == LogWidgetFile::kArchiveTab) {
        return HelpUtils::GetHelpIndex(APP_LOG, QStringLiteral("log_archive_settings"));
    }
    return m_tabs->GetHelpIndex();
}

void LogWidget::Activate() {}

void LogWidget::Deactivate() {}

void LogWidget::Abort() {}

void LogWidget::LaunchCustom(const Json::Value &param)
{
    m_listPage->LaunchCustom(param);
}

void LogWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_log));
    const StrTable::StringID texts[] = {StrTable::log_system_log, StrTable::log_event_log, StrTable::log_rules,
                                        StrTable::vtry_log_arch_settings, StrTable::log_log_sending};
    for (int tab = 0; tab < 5; ++tab) {
        m_tabs->setTabText(tab, StrTable::LoadStr(texts[tab]));
    }
    m_listPage->RetranslateUi();
    // Pages not built yet take the texts when they are built.
    if (m_eventPage) {
        m_eventPage->RetranslateUi();
    }
    if (m_rulesPage) {
        m_rulesPage->RetranslateUi();
    }
    if (m_archivePage) {
        m_archivePage->RetranslateUi();
    }
    BorvAppWindow::RetranslateUi();
}

void LogWidget::LoadQvaTask()
{
    m_qvaGetter = new QvaTaskCmsGetter(this);
    connect(m_qvaGetter, &QvaTaskCmsGetter::SigDone, this, &LogWidget::UpdateQvaTask);
}

void LogWidget::UpdateQvaTask()
{
    SetStore(QStringLiteral("eventLog"), m_qvaGetter);
    m_qvaDone = true;
    if (m_eventPage) {
        m_eventPage->UpdateFilterDevList();
    }
}
