#pragma once
// The download list as an app window (app type 54, "Download List"): the download list widget
// in the window's content, centred on its screen when it opens, without a minimise button. The
// list follows the download manager on its own; the window adds nothing to activation, sign-out
// or retranslation beyond its title. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class DownloadHistoryWidget;
class ScreenBaseIf;

class DownloadHistoryApp : public BorvAppWindow
{
    Q_OBJECT
public:
    DownloadHistoryApp(int crvId, ScreenBaseIf *screen);
    ~DownloadHistoryApp() override;

    DownloadHistoryWidget *GetWidget() const { return m_pWidget; }

public slots:
    void Activate() override;
    void Deactivate() override;
    void RetranslateUi() override;
    void Abort() override;

private:
    void InitUi();
    DownloadHistoryWidget *m_pWidget = nullptr;
};
