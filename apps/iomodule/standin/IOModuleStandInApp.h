#pragma once
// Stand-in: the I/O Module app window (app 17) until the app window with its list, history and
// archive settings tabs (IOModuleApp) replaces it. It holds the I/O module list alone, titled
// "I/O Module", under the window's loading mask while the list loads, and takes the alert
// settings' ManualSelect(entry, name) for the list. GUI thread only.

#include "widget/BorvAppWindow.h"

class IOModuleListWidget;

class IOModuleStandInApp : public BorvAppWindow
{
    Q_OBJECT
public:
    IOModuleStandInApp(int id, ScreenBaseIf *screen);
    ~IOModuleStandInApp() override;

    IOModuleListWidget *GetListWidget() const { return m_list; }
    QString GetHelpIndex() override;
    void RetranslateUi() override;

public slots:
    void ManualSelect(const QString &entry, const QString &name);

private:
    IOModuleListWidget *m_list = nullptr;
};
