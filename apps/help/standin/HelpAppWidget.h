#pragma once
// Stand-in: the Help app window (app 43) until the help app with its portal, page history and
// options replaces it. It is the how-to page and the tutorial list: a search box with its hit
// panel, the two help sources (the server's own pages, the maker's knowledge base) and the
// tutorials button above the contents panel beside the page view, or the tutorial list while that
// button is down (a tutorial's link opens it in the how-to page), all driven by the help
// controller. It opens on the
// server's offline pages; the knowledge base loads only once the user chooses it. Every state
// says so in words over the page area: the contents loading, contents that could not be loaded
// and a page that could not be loaded (each with a retry), and a client whose web view module is
// missing. SlotHowTo and LoadPageById let every window's help button open its topic. At most
// one window. GUI thread only.

#include "widget/BorvAppWindow.h"

class BorvBaseButton;
class BorvButton;
class BorvFilterTextBar;
class HelpAppController;
class HelpIndexPanel;
class HelpSearchPanel;
class HelpTutorialWidget;
class HelpWebView;
class QLabel;
class QStackedLayout;

class HelpAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    HelpAppWidget(int id, ScreenBaseIf *screen);
    ~HelpAppWidget() override;

    void RetranslateUi() override;
    QString GetHelpIndex() override;
    QSize GetOpeningSize(const QRect &desktop) override;

    HelpAppController *GetController() const { return m_controller; }
    HelpIndexPanel *GetIndexPanel() const { return m_indexPanel; }
    HelpSearchPanel *GetSearchPanel() const { return m_searchPanel; }
    HelpWebView *GetWebView() const { return m_webView; }
    HelpTutorialWidget *GetTutorialWidget() const { return m_tutorials; }
    BorvBaseButton *GetTutorialButton() const { return m_tutorialButton; }
    // The tutorial list is shown in place of the how-to page.
    bool IsTutorialListShown() const;
    BorvFilterTextBar *GetSearchBox() const { return m_searchBox; }
    BorvButton *GetRetryButton() const { return m_retry; }
    // The words over the page area; empty while a page is shown.
    QString GetStateText() const;

public slots:
    void SlotHowTo();
    void LoadPageById(const QString &id);
    void SlotSearch(const QString &strKeyword);
    void SlotSwitchToOnlineHelp();
    void SlotSwitchToOfflineHelp();
    void SlotUpdateSourceButtons(bool blOnline);
    void SlotUpdateWindowTitle(QString title);
    void SlotTutorial();
    void SlotTutorialItemClicked(QString strId);

private:
    enum STATE
    {
        STATE_LOADING,
        STATE_INDEX_FAILED,
        STATE_PAGE,
        STATE_PAGE_FAILED,
        STATE_NO_VIEW,
    };

    void ShowState(STATE state);
    void Retry();
    void SetSource(bool online);

    STATE m_state = STATE_LOADING;
    bool m_onlineSource = false;
    bool m_homePending = false;
    HelpAppController *m_controller = nullptr;
    HelpIndexPanel *m_indexPanel = nullptr;
    HelpSearchPanel *m_searchPanel = nullptr;
    HelpWebView *m_webView = nullptr;
    BorvFilterTextBar *m_searchBox = nullptr;
    BorvBaseButton *m_offlineButton = nullptr;
    BorvBaseButton *m_onlineButton = nullptr;
    BorvBaseButton *m_tutorialButton = nullptr;
    HelpTutorialWidget *m_tutorials = nullptr;
    QStackedLayout *m_modes = nullptr;
    QWidget *m_howTo = nullptr;
    QWidget *m_pages = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_statePage = nullptr;
    QLabel *m_stateText = nullptr;
    BorvButton *m_retry = nullptr;
};
