#pragma once
// The help page view's web engine: the module libvantory_apps_helpview.so, which the client
// loads when the first help window is made (HelpWebView::Create). The engine draws with Qt
// Quick's raster back end and its software compositor, in an off-the-record profile (no cookie,
// cache or history of the help stays on disk). The page (HelpWebPage) runs no script of the
// server's, reaches only the hosts the view was asked to load from and opens a window only for
// the user's click, in the desktop's browser; the view tells it of the user's clicks and keys.
// The feedback frame ("iframeFeedback") gets a style without its vertical scroll bar. GUI
// thread only. Each view counts itself with WebEngineRest, so that the engine stops waking the GUI
// thread once none is left.

#include "apps/help/HelpWebView.h"

class HelpWebPage;
class QWebEngineProfile;
class QWebEngineView;

class HelpWebEngineView : public HelpWebView
{
    Q_OBJECT
public:
    explicit HelpWebEngineView(QWidget *parent);
    ~HelpWebEngineView() override;

    void ClearHistory() override;
    void Back() override;
    void Forward() override;
    bool CanGoBack() const override;
    bool CanGoForward() const override;
    QUrl CurrentUrl() const override;

    QWebEngineView *GetView() const { return m_view; }

protected:
    void Load(const QUrl &url) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void ApplyZoom(double factor) override;

private:
    QWebEngineProfile *m_profile = nullptr;
    HelpWebPage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
};
