#pragma once
// The log centre (app 9): one tab widget with the system log, the event log, the rules, the
// archive settings and the log sending pages; the last three open only for an administrator
// (decided when the window is built). The system log page is built with the window, each other
// page when its tab is first shown or its getter first asks for it. The rules page is LogAdvancedWidget, the archive page
// ArchiveSettingPage over "BORV.Vantory.Log" v3, the log sending page LogSendingWidget. The window owns the collector of the analytics task lists
// (its store "eventLog") that the event log's filter reads. A desktop shortcut's launch goes to
// the system log page whatever tab is shown. The help topic is the shown page's
// ("log_archive_settings" for the archive page). GUI thread only.

#include <json/json.h>

#include "widget/window/BorvAppWindow.h"

class BorvTabWidget;
class LogAdvancedWidget;
class LogEventLogWidget;
class LogListWidget;
class ArchiveSettingPage;
class LogSendingWidget;
class QvaTaskCmsGetter;

class LogWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    LogWidget(int serverId, ScreenBaseIf *screen);
    ~LogWidget() override;

    QString GetHelpIndex() override;
    void Activate() override;
    void Deactivate() override;
    void Abort() override;
    void LaunchCustom(const Json::Value &param) override;
    void RetranslateUi() override;

    void LoadQvaTask();
    LogListWidget *GetListPage() const { return m_listPage; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    // These pages are built by the call when they were not yet.
    LogEventLogWidget *GetEventPage();
    LogAdvancedWidget *GetRulesPage();
    ArchiveSettingPage *GetArchivePage();
    LogSendingWidget *GetSendingPage();
    QvaTaskCmsGetter *GetTaskCollector() const { return m_qvaGetter; }

public slots:
    void UpdateQvaTask();

private:
    void Init();
    QWidget *BuildEventPage(QWidget *parent);
    QWidget *BuildRulesPage(QWidget *parent);
    QWidget *BuildArchivePage(QWidget *parent);
    QWidget *BuildSendingPage(QWidget *parent);

    BorvTabWidget *m_tabs = nullptr;
    LogListWidget *m_listPage = nullptr;
    LogEventLogWidget *m_eventPage = nullptr;
    LogAdvancedWidget *m_rulesPage = nullptr;
    ArchiveSettingPage *m_archivePage = nullptr;
    LogSendingWidget *m_sendingPage = nullptr;
    QvaTaskCmsGetter *m_qvaGetter = nullptr;
    bool m_qvaDone = false;
};
