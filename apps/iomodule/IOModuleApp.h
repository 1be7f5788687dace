#pragma once
// The I/O Module app window (app 17): three tabs, the module list ("I/O Module"), the port-event
// history ("History") and the history's archive settings ("Archive Settings", enabled for an
// administrator when the window is made; the history and archive pages made when their tab is first
// shown or they are asked for). The window holds no data of its own; each page masks it while it
// loads. Leaving the archive tab with unsaved changes asks first. The alert settings
// hand a module over by the slot ManualSelect(entry, name). GUI thread only.

#include "widget/window/BorvAppWindow.h"

class ArchiveSettingPage;
class BorvLazyTabPage;
class BorvTabWidget;
class IOModuleHistoryWidget;
class IOModuleListWidget;

class IOModuleApp : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kListTab = 0;
    static constexpr int kHistoryTab = 1;
    static constexpr int kArchiveTab = 2;

    IOModuleApp(int id, ScreenBaseIf *screen);
    ~IOModuleApp() override;

    QString GetHelpIndex() override;
    void RetranslateUi() override;

    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    IOModuleListWidget *GetListWidget() const { return m_list; }
    // The history and archive pages, made now when their tab was never shown.
    IOModuleHistoryWidget *GetHistoryWidget();
    ArchiveSettingPage *GetArchivePage();

public slots:
    // Selects the module named name in the list's category entry and shows the list tab (after
    // asking, when the current tab holds unsaved changes).
    void ManualSelect(const QString &entry, const QString &name);

private:
    void InitUi();
    void InitSignal();
    QWidget *BuildHistory(QWidget *parent);
    QWidget *BuildArchive(QWidget *parent);

    BorvTabWidget *m_tabs = nullptr;
    IOModuleListWidget *m_list = nullptr;
    IOModuleHistoryWidget *m_history = nullptr;
    ArchiveSettingPage *m_archive = nullptr;
    // The tabs' stand-ins until their pages are made.
    BorvLazyTabPage *m_historyTab = nullptr;
    BorvLazyTabPage *m_archiveTab = nullptr;
};
