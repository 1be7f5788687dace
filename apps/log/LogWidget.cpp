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
#include "widget/BorvTabWidget.h"
#include "widget/category/QvaTaskCmsGetter.h"

LogWidget::LogWidget(int serverId, ScreenBaseIf *screen) : BorvAppWindow(APP_LOG, serverId, screen, WINDOW_MARGIN_NORMAL)
{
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
    m_listPage = new LogListWidget(pages);
    m_eventPage = new LogEventLogWidget(pages);
    m_rulesPage = new LogAdvancedWidget(pages);
    m_archivePage = new ArchiveSettingPage(pages, QStringLiteral("BORV.Vantory.Log"), 3,
                                           QStringLiteral("GetArchiveSetting"), QStringLiteral("SetArchiveSetting"));
    m_sendingPage = new LogSendingWidget(pages);
    connect(m_listPage, &LogListWidget::SigMaskAll, this, [this] { SlotMask(); });
    connect(m_listPage, &LogListWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_eventPage, &LogEventLogWidget::SigMaskAll, this, [this] { SlotMask(); });
    connect(m_eventPage, &LogEventLogWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_rulesPage, &LogAdvancedWidget::SigMaskAll, this, [this] { SlotMask(); });
    connect(m_rulesPage, &LogAdvancedWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_archivePage, &ArchiveSettingPage::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_archivePage, &ArchiveSettingPage::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    connect(m_sendingPage, &LogSendingWidget::SigMaskAll, this, &BorvBaseWindow::SlotMask);
    connect(m_sendingPage, &LogSendingWidget::SigUnmaskAll, this, &BorvBaseWindow::SlotUnmask);
    m_tabs->AddTab(m_listPage, QString(), QStringLiteral("BORV.VTRY.App.Log.SystemLog"));
    m_tabs->AddTab(m_eventPage, QString(), QStringLiteral("BORV.VTRY.App.Log.EventLog"));
    m_tabs->AddTab(m_rulesPage, QString(), QStringLiteral("BORV.VTRY.App.Log.Rules"));
    m_tabs->AddTab(m_archivePage, QString(), QStringLiteral("BORV.VTRY.App.Log.Archive"));
    m_tabs->AddTab(m_sendingPage, QString(), QStringLiteral("BORV.VTRY.App.Log.Sending"));
    m_tabs->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_tabs);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    const bool admin = PrivUtils::IsAdmin();
    for (int tab = 2; tab <= 4; ++tab) {
        m_tabs->setTabEnabled(tab, admin);
    }
}

QString LogWidget::GetHelpIndex()
{
    if (m_tabs->currentIndex() == 3) {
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
    m_eventPage->RetranslateUi();
    m_rulesPage->RetranslateUi();
    m_archivePage->RetranslateUi();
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
    m_eventPage->UpdateFilterDevList();
}
