#pragma once
// The help window's how-to page: the contents panel left of the help page view. Every state of
// the page area says so in words over the view (which stays shown: the engine slows the loads of
// a hidden view down to seconds): the contents loading, contents that could not be loaded and a
// page that could not be loaded (each with Retry), and a client whose web view module is missing.
// The page view is made when the page is first shown (or MakeWebView): a window that opens on
// its portal starts no web engine view and does not load the web view module. GUI thread only.

#include <QWidget>

class BorvButton;
class HelpIndexPanel;
class HelpWebView;
class QLabel;
class QStackedLayout;

class HelpHowToWidget : public QWidget
{
    Q_OBJECT
public:
    enum STATE
    {
        STATE_LOADING,
        STATE_INDEX_FAILED,
        STATE_PAGE,
        STATE_PAGE_FAILED,
        STATE_NO_VIEW,
    };

    explicit HelpHowToWidget(QWidget *parent = nullptr);

    HelpIndexPanel *GetIndexPanel() const { return m_indexPanel; }
    // Null until made, and when the web view module could not be loaded.
    HelpWebView *GetWebView() const { return m_webView; }
    // The page view, made now unless it was before; null without the module.
    HelpWebView *MakeWebView();
    BorvButton *GetRetryButton() const { return m_retry; }

    void ShowState(STATE state);
    STATE GetState() const { return m_state; }
    // The words over the page area; empty while a page is shown. The failed contents name the
    // server they were asked of.
    QString GetStateText() const;
    void SetServerName(const QString &name);
    void RetranslateUi();

signals:
    // Retry was pressed while the contents could not be loaded (a failed page is loaded again
    // here).
    void SigRetryIndex();
    // The page view was made (once, before it loads anything).
    void SigWebViewMade(HelpWebView *view);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Retry();

    STATE m_state = STATE_LOADING;
    // Until a view could not be made: the module is loaded with the first view, not the page.
    bool m_viewAvailable = true;
    QString m_serverName;
    HelpIndexPanel *m_indexPanel = nullptr;
    HelpWebView *m_webView = nullptr;
    QWidget *m_pages = nullptr;
    QStackedLayout *m_pagesLayout = nullptr;
    QWidget *m_statePage = nullptr;
    QLabel *m_stateText = nullptr;
    BorvButton *m_retry = nullptr;
};
