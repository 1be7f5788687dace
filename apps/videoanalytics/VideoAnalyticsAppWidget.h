#pragma once
// The analytics app's window (app type 45, "Neuravue") for one server (0: the signed-in host; on
// a central host one window per recording server). It owns that server's task cache
// ("TaskList", VATaskData) and group cache ("GrpList", VAGrpData), which every page finds through
// VAUtils::GetAppStore / GetAppGrpStore; each reload of the tasks reloads the groups too. Three
// tabs: the tasks (VATaskTab; enabled for a user who may view tasks), the detection results
// (VAHistoryTab, always; made when its tab is first shown or it is asked for) and the archive
// settings (administrators only; made likewise). The window is masked
// from its making until the first end of a task load, whatever its outcome; for a user who may
// not view tasks the results tab's deferred reload ends the mask instead (or the next task load).
// A click on a row's event count shows the results tab at that task. The tutorial opens over the
// window after its first show to a user who has not seen it. A server with no archive storage
// shows the archive tab (VAArchiveSettingsTab). GUI thread only.

#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvAppWindow.h"

class BorvLazyTabPage;
class BorvTabWidget;
class Destructible;
class QShowEvent;
class TutorialWizard;
class VAArchiveSettingsTab;
class VAGrpData;
class VAHistoryTab;
class VATaskData;
class VATaskTab;

class VideoAnalyticsAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kTaskTab = 0;
    static constexpr int kResultsTab = 1;
    static constexpr int kArchiveTab = 2;

    VideoAnalyticsAppWidget(int serverId, ScreenBaseIf *screen);
    ~VideoAnalyticsAppWidget() override;

    // Opens (or brings forward) the host's window and selects the task there, once listed.
    static VideoAnalyticsAppWidget *OpenAtTask(QWidget *from, int taskId);

    QString GetHelpIndex() override;
    void LaunchCustom(const Json::Value &shortcut) override;
    void Abort() override {}

    VATaskTab *GetTaskTab() const { return m_taskTab; }
    // The results tab's page, made now when its tab was never shown.
    VAHistoryTab *GetHistoryTab();
    bool IsHistoryTabMade() const { return m_historyTab != nullptr; }
    // The archive settings tab, made now when its tab was never shown.
    VAArchiveSettingsTab *GetArchiveTab();
    bool IsArchiveTabMade() const { return m_archTab != nullptr; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    VATaskData *GetTaskData() const { return m_tasks; }
    VAGrpData *GetGrpData() const { return m_groups; }
    bool IsFirstRefreshDone() const { return m_firstRefresh; }
    // The tutorial the window opened by itself (null when none or closed).
    TutorialWizard *GetTutorial() const;

public slots:
    void ManualSelect(int taskId);
    void SlotShowArchTab();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitAppStore();
    void InitUi();
    void InitArchSetting();
    void HandleListDataDone();
    void ArchSettingsBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

    bool m_firstRefresh = false;
    BorvTabWidget *m_tabs = nullptr;
    VATaskTab *m_taskTab = nullptr;
    VAHistoryTab *m_historyTab = nullptr;
    // The results tab's stand-in until the page is made.
    BorvLazyTabPage *m_historyStandIn = nullptr;
    VAArchiveSettingsTab *m_archTab = nullptr;
    // The archive tab's stand-in until the page is made.
    BorvLazyTabPage *m_archStandIn = nullptr;
    // The opening's settings reply that found no archive folder, until the tab shows it.
    Json::Value m_archReply;
    VATaskData *m_tasks = nullptr;
    VAGrpData *m_groups = nullptr;
    QObject *m_tutorial = nullptr;
};
