#pragma once
// The "Intercom Access Log" window (app type 46) of one intercom camera: the "Log" tab (the
// camera's call log, IntercomLogWidget) and the "Archive Settings" tab (its rotation rules,
// IntercomArchWidget; disabled without the camera-editing privilege, gone for a deleted
// camera).
//
// Contract: one window per camera, keyed by recording server and camera id on it (cameras of
// the same id on two servers get two windows). OpenIntercomApp raises the camera's open window,
// which keeps its first data, else asks the window manager for a new one on the screen under
// the cursor. No limit and no pool: a closed window is destroyed. GUI thread only.

#include <QList>
#include <QString>

#include "widget/window/BorvAppWindow.h"

class BorvTabWidget;
class IntercomArchWidget;
class IntercomLogWidget;

class IntercomApp : public BorvAppWindow
{
    Q_OBJECT
public:
    // The privilege operation of editing cameras; it also opens the archive tab.
    static constexpr int kOperEditCamera = 17;

    IntercomApp(int serverId, ScreenBaseIf *screen);
    ~IntercomApp() override;

    static void OpenIntercomApp(QWidget *anchor, int serverId, int camId, const QString &camName);
    // The window of a camera (camera id on its recording server), or null.
    static IntercomApp *GetIntercomApp(int serverId, int camId);
    static QList<IntercomApp *> GetIntercomAppList() { return m_IntercomAppList; }
    static int GetMaxInstance() { return 2147483647; }
    static bool CloseLastApp() { return false; }

    void SetCamData(int serverId, int camId, const QString &camName);
    int GetCamId() const { return m_camId; }
    int GetCamServerId() const { return m_camServerId; }
    QString GetCamName() const { return m_camName; }

    QString GetHelpIndex() override;
    void RetranslateUi() override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}

    BorvTabWidget *GetTabs() const { return m_tabs; }
    IntercomLogWidget *GetLogPage() const { return m_logPage; }
    IntercomArchWidget *GetArchPage() const { return m_archPage; }

private:
    void InitUi();

    static QList<IntercomApp *> m_IntercomAppList;

    BorvTabWidget *m_tabs = nullptr;
    int m_camServerId = 0;
    int m_camId = 0;
    QString m_camName;
    IntercomLogWidget *m_logPage = nullptr;
    IntercomArchWidget *m_archPage = nullptr;
};
