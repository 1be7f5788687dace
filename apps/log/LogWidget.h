#pragma once
// The log centre (app 9): one tab widget with the system log, the event log, the rules, the
// archive settings and the log sending pages; the last three open only for an administrator
// (decided when the window is built). The rules page is LogAdvancedWidget, the archive page
// ArchiveSettingPage over "BORV.Vantory.Log" v3, the log sending page LogSendingWidget. The window owns the collector of the analytics task lists
// (its store "eventLog") that the event log's filter reads. A desktop shortcut's launch goes to
// the system log page whatever tab is shown. The help topic is the shown page's
// ("log_archive_settings" for the archive page). GUI thread only.

#include <json/json.h>

#include "widget/BorvAppWindow.h"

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
    LogEventLogWidget *GetEventPage() const { return m_eventPage; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    LogAdvancedWidget *GetRulesPage() const { return m_rulesPage; }
    ArchiveSettingPage *GetArchivePage() const { return m_archivePage; }
    LogSendingWidget *GetSendingPage() const { return m_sendingPage; }
    QvaTaskCmsGetter *GetTaskCollector() const { return m_qvaGetter; }

public slots:
    void UpdateQvaTask();

private:
    void Init();

    BorvTabWidget *m_tabs = nullptr;
    LogListWidget *m_listPage = nullptr;
    LogEventLogWidget *m_eventPage = nullptr;
    LogAdvancedWidget *m_rulesPage = nullptr;
    ArchiveSettingPage *m_archivePage = nullptr;
    LogSendingWidget *m_sendingPage = nullptr;
    QvaTaskCmsGetter *m_qvaGetter = nullptr;
};
