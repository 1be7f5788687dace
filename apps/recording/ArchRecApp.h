#pragma once
// The recording window of one archiving task (app type 49): the recordings the task has pulled,
// in the recording list (RecListWidget in archive mode) switched to the task's source. One window
// per task: opening the recordings of a task whose window is open brings that window forward;
// any number of tasks may have windows.
//
// Contract: the app factory makes the window unbound (archive id 0); InitContent (from
// OpenArchRecApp or a restore at sign-in) binds it to a task: its title is "Recording - <task
// name>" as the name was then, and the window closes itself when that task is deleted. The
// window is listed (GetArchRecApp) from construction until it is closed or destroyed; a window
// the factory pools again after closing leaves the list and is listed again when bound again, so
// a hidden pooled window is never brought forward for a task. The restore record carries the
// title and {"archId"}; a record without "appParams"."archId" leaves the window unbound.
// GUI thread only.

#include <QList>

#include "widget/window/BorvAppWindow.h"

class RecListWidget;

class ArchRecApp : public BorvAppWindow
{
    Q_OBJECT
public:
    ArchRecApp(int id, ScreenBaseIf *screen);
    ~ArchRecApp() override;

    static int GetMaxInstance();
    static bool CloseLastApp() { return false; }
    static ArchRecApp *GetArchRecApp(int archId);
    static void OpenArchRecApp(QWidget *parent, int archId);
    static QList<ArchRecApp *> GetAppList() { return m_AppList; }

    void InitContent(int archId);
    void RestoreContent(int archId);
    int GetArchId() const { return m_archId; }
    RecListWidget *GetRecList() const { return m_list; }

    QString GetHelpIndex() override;
    void AppendAppParams(Json::Value &params) override;
    void Restore(const Json::Value &params) override;
    void ResetDefault() override;

public slots:
    void SlotArchivingDeleted(int ArchId);

private:
    void InitUi();
    void InitSignal();

    static QList<ArchRecApp *> m_AppList;
    int m_archId = 0;
    RecListWidget *m_list = nullptr;
    QMetaObject::Connection m_deletedConnection;
};
