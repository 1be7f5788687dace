#pragma once
// The help app (app 43): under its header a button bar (previous, next and home through the
// window's own page history, the Options menu with the help source, the font size and whether
// help opens by itself after sign-in, and a search box with its hit panel) over a stack of three
// pages: the portal, the tutorial list and the how-to page (contents beside the page view). It
// owns the help controller and wires every page to it.
//
// It starts on the server's own help pages (offline); the maker's knowledge base loads only once
// the user chooses it in Source, and the controller's fallback to the offline pages still holds.
// The source the menu shows last is kept for every window opened later until the user signs out
// (the main dialog's SigSignOut; a silent re-sign-in keeps it, as it keeps the windows); the
// font size the user chose is kept with the user's desktop settings for the next sign-ins too
// ("helpFontLevel"). The window is titled after the topic while the how-to page shows one, and
// "Help" on the portal and the tutorial list; a change of source shows the same topic.
// A window header's help button opens the how-to page at its topic (SlotHowTo, LoadPageById);
// the main menu, a shortcut and the opening after sign-in show the portal. Opened by itself after
// a sign-in (LaunchCustom {"param": {"openedAtSignIn": true}}), the window says so under its
// button bar and where that is switched off, until the user switches it off. GUI thread only.

#include <QList>
#include <QMap>
#include <QPair>

#include "apps/help/HelpDefs.h"
#include "widget/window/BorvAppWindow.h"

class BorvButton;
class BorvButtonBar;
class BorvFilterTextBar;
class BorvMenuButton;
class BorvTickButton;
class HelpAppController;
class HelpHowToWidget;
class HelpPortalWidget;
class HelpSearchPanel;
class HelpTutorialWidget;
class QLabel;
class QStackedWidget;

namespace Json {
class Value;
}

class HelpAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    enum SOURCE
    {
        SOURCE_ONLINE = 0,
        SOURCE_OFFLINE = 1,
    };

    HelpAppWidget(int const &id, ScreenBaseIf *screen);
    ~HelpAppWidget() override;

    void Activate() override;
    void Deactivate() override;
    void ResetDefault() override;
    QString GetHelpIndex() override;
    QSize GetOpeningSize(const QRect &desktop) override;
    void LaunchCustom(const Json::Value &launch) override;

    // The help buttons reach it by name (HelpUtils sits below the apps).
    Q_INVOKABLE void LoadPageById(QString const &id);
    void SetHelpSource(int const &source);
    int GetHelpSource() const { return m_source; }
    void ChangeFontSize(int const &level);
    // The source and font size a window opened now starts with: the source forgotten at sign-out
    // (not at a silent re-sign-in), the size the user's saved one unless chosen in this sign-in.
    static int GetKeptSource();
    static int GetKeptFontLevel();
    static void ForgetKeptChoices();
    // Stores the user's "helpOnLaunch" and saves the desktop settings to the server.
    static void SetShowHelpAppOnLaunch(bool on);

    void RecordPage(QWidget *page, HELP_VIEW_MODE mode);
    void RecordCurrentPage();
    void GotoPage(QWidget *page, bool record);
    bool CanGoPrev() const;
    bool CanGoNext() const;
    void UpdateNavigateButtons();
    int GetHistoryCount() const { return m_history.size(); }
    int GetHistoryPosition() const { return m_position; }

    HelpAppController *GetController() const { return m_controller; }
    HelpPortalWidget *GetPortal() const { return m_portal; }
    HelpTutorialWidget *GetTutorialWidget() const { return m_tutorials; }
    HelpHowToWidget *GetHowToPage() const { return m_howTo; }
    QWidget *GetCurrentPage() const;
    // The hit panel under the search box, made now unless it was (with the first search).
    HelpSearchPanel *GetSearchPanel();
    bool HasSearchPanel() const { return m_searchPanel != nullptr; }
    BorvFilterTextBar *GetSearchBox() const { return m_searchBox; }
    BorvButton *GetPrevButton() const { return m_prev; }
    BorvButton *GetNextButton() const { return m_next; }
    BorvButton *GetHomeButton() const { return m_home; }
    BorvMenuButton *GetOptionsButton() const { return m_options; }
    // The Options menu's entries by key (the tables above each slot), made with the menu (now,
    // unless it was).
    BorvTickButton *GetSourceButton(int key) const;
    BorvTickButton *GetFontButton(int key) const;
    BorvTickButton *GetLaunchButton(int key) const;
    // The note of a window that opened by itself after sign-in (null until it first shows).
    QLabel *GetLaunchNote() const { return m_launchNote; }

public slots:
    void SlotHowTo();
    void SlotPrevPage();
    void SlotNextPage();
    void SlotHomePage();
    void SlotWebEnterNewPage();
    void SlotSwitchToOnlineHelp();
    void SlotSwitchToOfflineHelp();
    void SlotSwitchToExtraLargeFont();
    void SlotSwitchToLargeFont();
    void SlotSwitchToNormalFont();
    void SlotFilterFocusIn();
    void SlotSearch(QString const &strKeyword);
    void SlotUpdateSourceButtons(bool blOnline);
    void SlotUpdateWindowTitle(QString title);
    void SlotTutorial();
    void SlotTutorialItemClicked(QString strId);

private:
    // A hit clicked in that panel shows its page, titled after it.
    void FollowHits(HelpSearchPanel *panel);
    struct Entry
    {
        QWidget *page = nullptr;
        HELP_VIEW_MODE mode = HELP_VIEW_MODE_NONE;
    };

    void BuildButtonBar();
    void BuildOptionsMenu();
    static void Check(const QMap<int, BorvTickButton *> &buttons, int key);
    bool IsIndexReady() const;
    // A size the user picks in the menu: shown and kept with the user's settings.
    void ChooseFontSize(int level);
    void ApplyTitle();
    void StepTo(int position, bool back);
    void RetryIndex();
    void ShowLaunchNote(bool shown);

    int m_source = SOURCE_OFFLINE;
    // The font size and launch choice the Options menu ticks once it is made.
    int m_fontLevel = 0;
    int m_launchChoice = 0;
    bool m_homePending = false;
    // The title of the topic the how-to page shows (empty: none).
    QString m_topicTitle;
    // The view was sent back or forward: its next page names the window and is selected.
    bool m_followNextLoad = false;
    QList<Entry> m_history;
    int m_position = 0;
    QMap<int, BorvTickButton *> m_sourceButtons;
    QMap<int, BorvTickButton *> m_fontButtons;
    QMap<int, BorvTickButton *> m_launchButtons;
    BorvButtonBar *m_bar = nullptr;
    BorvButton *m_prev = nullptr;
    BorvButton *m_next = nullptr;
    BorvButton *m_home = nullptr;
    BorvMenuButton *m_options = nullptr;
    BorvFilterTextBar *m_searchBox = nullptr;
    HelpSearchPanel *m_searchPanel = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_launchNote = nullptr;
    HelpPortalWidget *m_portal = nullptr;
    HelpTutorialWidget *m_tutorials = nullptr;
    HelpHowToWidget *m_howTo = nullptr;
    HelpAppController *m_controller = nullptr;
};
