/*
 * Builds the Help window: a button bar over a stack of three pages (portal, tutorial list, how-to
 * page), with a controller that loads the indexes and pages. Clicks and searches reach the slots,
 * which set the controller's mode, switch the stack through GotoPage and record the step; the
 * controller's signals come back to update the title, the source ticks and the history. Back and
 * forward walk one history, newest entry first, with m_position counting the steps back from the
 * newest. Source and font size also live in file-level variables, so a new window opens the way
 * the last one was left. The mode must be set before a page is recorded, and the page view is made
 * at the first switch to the how-to page.
 */
#include "apps/help/HelpAppWidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include "apps/help/HelpAppController.h"
#include "apps/help/HelpHowToWidget.h"
#include "apps/help/HelpIndexPanel.h"
#include "apps/help/HelpPortalWidget.h"
#include "apps/help/HelpSearchPanel.h"
#include "apps/help/HelpTutorialWidget.h"
#include "apps/help/HelpWebView.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/window/BorvWindowDefs.h"
#include "widget/window/MainDialogBase.h"

namespace HelpAppWidgetFile {

// The source and font size last shown, for every Help window opened later in the same sign-in.
int g_keptSource = HelpAppWidget::SOURCE_OFFLINE;
// -1: none chosen in this sign-in; the user's saved size holds.
int g_keptFontLevel = -1;
// The main dialog whose sign-out forgets them (connected once).
QPointer<MainDialogBase> g_watched;

QString Image(int key)
{
    return DpiUtils::GetImageDprReplacedPath(GetSkinInstance()->GetPath(SKIN_MODULE::HELP, key), 0);
}

// The rules of one navigation button: the background and each state's image.
QString ButtonRules(const QString &name, int normal, int hover, int pressed, int disabled)
{
    // The style rule sets its own background, so the skin's general button colour is put back here
    // along with the image.
    const QString background =
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BUTTON_BACKGROUND_COLOR).name();
    // The four-argument arg() fills all places in one pass, so a percent sign inside an image path
    // is not taken for a place marker. For PrevPageButton the hover rule starts
    // "BorvButton#PrevPageButton:hover:!pressed{".
    const QString rule = QStringLiteral("BorvButton#%1%2{background-color: %3; background-image: url(%4); "
                                        "background-position: center; background-repeat: no-repeat;}");
    QString rules = rule.arg(name, QString(), background, Image(normal)) +
                    rule.arg(name, QStringLiteral(":hover:!pressed"), background, Image(hover)) +
                    rule.arg(name, QStringLiteral(":pressed"), background, Image(pressed));
    // A negative key means the button has no disabled image, as for the home button, which this
    // window never disables. The rule comes last so that it wins over the equally specific ones
    // before it.
    if (disabled >= 0) {
        rules += rule.arg(name, QStringLiteral(":disabled"), background, Image(disabled));
    }
    return rules;
}

// The action hangs on clicked, which setChecked() does not emit, so Check can move the ticks
// without running the actions again. The receiver bounds the connection's life: once it is gone,
// the action is not called.
BorvTickButton *Tick(StrTable::StringID text, QObject *receiver, std::function<void()> action)
{
    auto *button = new BorvTickButton(StrTable::LoadStr(text));
    button->setCheckable(true);
    QObject::connect(button, &QAbstractButton::clicked, receiver, std::move(action));
    return button;
}

}  // namespace HelpAppWidgetFile

HelpAppWidget::HelpAppWidget(int const &id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_HELP_BROWSER, id, screen, WINDOW_MARGIN_NORMAL)
{
    using namespace HelpAppWidgetFile;
    // Help has no help button of its own.
    ClearWindowFlag(WINDOW_FLAG_HELP);
    // The rules select by object name, so these names must stay equal to the ones BuildButtonBar
    // gives the buttons.
    setStyleSheet(ButtonRules(QStringLiteral("PrevPageButton"), SKIN_HELP::ICON_BTN_PREV_NORMAL,
                              SKIN_HELP::ICON_BTN_PREV_HOVER, SKIN_HELP::ICON_BTN_PREV_PRESSED,
                              SKIN_HELP::ICON_BTN_PREV_DISABLED) +
                  ButtonRules(QStringLiteral("NextPageButton"), SKIN_HELP::ICON_BTN_NEXT_NORMAL,
                              SKIN_HELP::ICON_BTN_NEXT_HOVER, SKIN_HELP::ICON_BTN_NEXT_PRESSED,
                              SKIN_HELP::ICON_BTN_NEXT_DISABLED) +
                  ButtonRules(QStringLiteral("HomePageButton"), SKIN_HELP::ICON_BTN_HOME_NORMAL,
                              SKIN_HELP::ICON_BTN_HOME_HOVER, SKIN_HELP::ICON_BTN_HOME_PRESSED, -1));
    SetTitle(StrTable::LoadStr(StrTable::helpbrowser_apptitle));
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));

    // Makes m_bar and m_searchBox, which the layout below and ResetDefault at the end of the
    // constructor use.
    BuildButtonBar();

    m_stack = new QStackedWidget(GetContent());
    m_portal = new HelpPortalWidget(m_stack);
    m_tutorials = new HelpTutorialWidget(m_stack);
    // As far above the window's foot as the how-to page.
    m_tutorials->setContentsMargins(0, 0, 0, 12);
    m_howTo = new HelpHowToWidget(m_stack);
    m_stack->addWidget(m_portal);
    m_stack->addWidget(m_tutorials);
    m_stack->addWidget(m_howTo);
    connect(m_portal, &HelpPortalWidget::SigTutorial, this, &HelpAppWidget::SlotTutorial);
    connect(m_portal, &HelpPortalWidget::SigHowTo, this, &HelpAppWidget::SlotHowTo);
    connect(m_tutorials, &HelpTutorialWidget::SigItemClicked, this, &HelpAppWidget::SlotTutorialItemClicked);
    connect(m_howTo, &HelpHowToWidget::SigRetryIndex, this, &HelpAppWidget::RetryIndex);
    GetContentLayout()->addWidget(m_bar);
    GetContentLayout()->addWidget(m_stack, 1);

    // The controller is a child of the window and is handed the index panel, the portal's search
    // panel and the tutorial list now. The page view and the compact search panel do not exist yet
    // and follow when they are made.
    m_controller = new HelpAppController(this);
    m_controller->SetTreeWidget(m_howTo->GetIndexPanel());
    m_controller->SetPortalSearchPanel(m_portal->GetSearchPanel());
    m_controller->SetTutorialWidget(m_tutorials);
    connect(m_controller, &HelpAppController::SigEnterNewPage, this, &HelpAppWidget::SlotWebEnterNewPage);
    connect(m_controller, &HelpAppController::SigOnlineStatus, this, &HelpAppWidget::SlotUpdateSourceButtons);
    connect(m_controller, &HelpAppController::SigTitleChange, this, &HelpAppWidget::SlotUpdateWindowTitle);
    connect(m_controller, &HelpAppController::SigPortalSearchClicked, this, &HelpAppWidget::SlotHowTo);
    connect(m_controller, &HelpAppController::SigForceSelectOffline, this, &HelpAppWidget::SlotSwitchToOfflineHelp);
    connect(m_controller, &HelpAppController::SigIndexFailed, this, [this] {
        m_howTo->SetServerName(GlobalStore::GetServerList()->GetServName(0, true, false));
        m_howTo->ShowState(HelpHowToWidget::STATE_INDEX_FAILED);
    });
    // The page view comes with the how-to page's first showing: the controller then loads the
    // page it was last asked for.
    connect(m_howTo, &HelpHowToWidget::SigWebViewMade, this, [this](HelpWebView *view) {
        connect(view, &HelpWebView::SigNavigated, this, [this, view](bool ok) {
            if (m_followNextLoad) {
                // The flag is set by StepTo for one back or forward move and is used up by the
                // next navigation, failed or not. A failed one leaves title and selection as they
                // were, and loads started in other ways do not pass through FollowShownPage.
                m_followNextLoad = false;
                if (ok) {
                    m_controller->FollowShownPage(view->CurrentUrl());
                }
            }
        });
        // Handed over after the connection above, so no navigation the controller starts on the
        // view goes unheard.
        m_controller->SetWebView(view);
    });
    // A page already shown is not loaded again: it shows at once.
    connect(m_controller, &HelpAppController::SigIndexReady, this, [this] {
        // Null until the how-to page has been switched to for the first time, while an index may
        // well be ready before that.
        HelpWebView *view = m_howTo->GetWebView();
        if (view && view->IsPageShown()) {
            m_howTo->ShowState(HelpHowToWidget::STATE_PAGE);
        }
    });
    // A hit's page is titled after the hit (the controller names only the contents' pages), and
    // it is the page shown: the home page of the switch to the how-to page is dropped.
    FollowHits(m_portal->GetSearchPanel());
    if (MainDialogBase *main = MainDialogBase::GetInstance(); main && main != HelpAppWidgetFile::g_watched) {
        HelpAppWidgetFile::g_watched = main;
        // The receiver is the main dialog and the lambda captures nothing of this window, so the
        // choices are still forgotten at sign-out when this Help window has long been closed. A
        // new main dialog differs from the one watched and gets its own connection.
        connect(main, &MainDialogBase::SigSignOut, main, [] {
            // A silent re-sign-in reopens the windows as they were: Help keeps its choices too.
            WindowMgr *windows = WindowMgr::PeekInstance();
            if (!windows || !windows->IsTryLocalRestoreParam()) {
                ForgetKeptChoices();
            }
        });
    }
    // Comes last because it uses the stack, the buttons, the search box and the controller, all of
    // which must exist by now.
    ResetDefault();
}

HelpAppWidget::~HelpAppWidget() = default;

// Used for the portal's panel and for the compact one. Both are handed to the controller before
// this call; Qt runs slots in the order of connection, so whatever the controller connects to the
// panel at that point runs ahead of this, and the hit's title is set after it.
void HelpAppWidget::FollowHits(HelpSearchPanel *panel)
{
    connect(panel, &HelpSearchPanel::SigClicked, this, [this, panel](const QVariantMap &hit) {
        m_homePending = false;
        panel->SetVisible(false);
        SlotUpdateWindowTitle(LoadStrIfColonExist(hit.value(QStringLiteral("title")).toString()));
    });
}

// Made at the first need, a typed keyword or a focus on a box with text. Code that merely clears
// or hides the panel tests m_searchPanel instead, so that it does not create one for nothing.
HelpSearchPanel *HelpAppWidget::GetSearchPanel()
{
    if (!m_searchPanel) {
        // The compact hit panel floats over the window, under the search box.
        m_searchPanel = new HelpSearchPanel(m_searchBox, true);
        m_searchPanel->hide();
        m_controller->SetSearchPanel(m_searchPanel);
        FollowHits(m_searchPanel);
    }
    return m_searchPanel;
}

void HelpAppWidget::ForgetKeptChoices()
{
    HelpAppWidgetFile::g_keptSource = SOURCE_OFFLINE;
    HelpAppWidgetFile::g_keptFontLevel = -1;
}

// Static, like the setters of the kept values: the answer belongs to the sign-in, not to one
// window.
int HelpAppWidget::GetKeptSource()
{
    return HelpAppWidgetFile::g_keptSource;
}

int HelpAppWidget::GetKeptFontLevel()
{
    // The saved setting counts only while nothing is kept. With -1 kept and level 1 saved this
    // gives 1; ResetDefault then applies it through ChangeFontSize, which keeps 1, and later
    // windows no longer look at the setting until the choices are forgotten.
    if (HelpAppWidgetFile::g_keptFontLevel >= 0) {
        return HelpAppWidgetFile::g_keptFontLevel;
    }
    // The size the user chose last, in an earlier sign-in too.
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    return settings ? settings->GetHelpFontLevel() : 0;
}

void HelpAppWidget::BuildButtonBar()
{
    m_bar = new BorvButtonBar(GetContent());
    const int side = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    m_bar->SetMargins(side, 0, side,
                      GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON_BAR, SKIN_BORV_BUTTON_BAR::BAR_BOTTOM_MARGIN));
    const int height = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_HEIGHT);
    auto *navigate = new QWidget(m_bar);
    // The two arrows sit in a box of their own without spacing, so the bar places them as one
    // item.
    navigate->setObjectName(QStringLiteral("NavigateButtonBox"));
    navigate->setFixedSize(2 * GetSkinInstance()->GetInt(SKIN_MODULE::HELP, SKIN_HELP::NAVIGATE_BUTTON_WIDTH), height);
    auto *pair = new QHBoxLayout(navigate);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(0);
    m_prev = new BorvButton(navigate);
    m_prev->setObjectName(QStringLiteral("PrevPageButton"));
    m_next = new BorvButton(navigate);
    m_next->setObjectName(QStringLiteral("NextPageButton"));
    pair->addWidget(m_prev);
    pair->addWidget(m_next);
    m_home = new BorvButton(m_bar);
    m_home->setObjectName(QStringLiteral("HomePageButton"));
    for (BorvButton *button : {m_prev, m_next, m_home}) {
        button->setFixedSize(32, height);
    }
    connect(m_prev, &QPushButton::clicked, this, &HelpAppWidget::SlotPrevPage);
    connect(m_next, &QPushButton::clicked, this, &HelpAppWidget::SlotNextPage);
    connect(m_home, &QPushButton::clicked, this, &HelpAppWidget::SlotHomePage);
    m_options = new BorvMenuButton(StrTable::LoadStr(StrTable::helpbrowser_options), m_bar);
    // Its entries and their nested menus are seen only once it opens.
    m_options->SetLateRows([this] { BuildOptionsMenu(); });
    m_bar->AddButton(navigate);
    m_bar->AddButton(m_home);
    m_bar->AddButton(m_options);
    m_searchBox = new BorvFilterTextBar(m_bar, false, VTYPE_NONE);
    m_searchBox->hide();
    connect(m_searchBox, &BorvFilterTextBar::SigFocusIn, this, &HelpAppWidget::SlotFilterFocusIn);
    // Fires for changes made in code too: clearing a box that holds text runs SlotSearch with an
    // empty keyword.
    connect(m_searchBox, &QLineEdit::textChanged, this, &HelpAppWidget::SlotSearch);
    m_bar->AddRightButton(m_searchBox);
}

// Runs late, as the rows of the options menu. Until then the three button maps are empty and Check
// does nothing, so the current choices have to be held in m_source, m_fontLevel and
// m_launchChoice.
void HelpAppWidget::BuildOptionsMenu()
{
    using HelpAppWidgetFile::Tick;
    m_sourceButtons[SOURCE_ONLINE] = Tick(StrTable::helpbrowser_help_from_borv, this, [this] { SlotSwitchToOnlineHelp(); });
    m_sourceButtons[SOURCE_OFFLINE] = Tick(StrTable::helpbrowser_help_from_crv, this, [this] { SlotSwitchToOfflineHelp(); });
    m_fontButtons[0] = Tick(StrTable::helpbrowser_font_normal, this, [this] { SlotSwitchToNormalFont(); });
    m_fontButtons[1] = Tick(StrTable::helpbrowser_font_large, this, [this] { SlotSwitchToLargeFont(); });
    m_fontButtons[2] = Tick(StrTable::helpbrowser_font_extra_large, this, [this] { SlotSwitchToExtraLargeFont(); });
    // The choice is stored before the ticks are set, because a click has already flipped the
    // clicked button's own tick. Key 0 stands for opening Help at sign-in, key 1 for not doing so.
    m_launchButtons[0] = Tick(StrTable::helpbrowser_auto_launch, this, [this] {
        m_launchChoice = 0;
        Check(m_launchButtons, 0);
        SetShowHelpAppOnLaunch(true);
    });
    m_launchButtons[1] = Tick(StrTable::camera_keep_alive_off, this, [this] {
        m_launchChoice = 1;
        Check(m_launchButtons, 1);
        SetShowHelpAppOnLaunch(false);
        // The note tells how to turn the automatic opening off, so it has served its purpose once
        // that is done.
        ShowLaunchNote(false);
    });
    // Brings the new buttons up to date: earlier calls to Check, such as those in ResetDefault,
    // found no buttons to tick.
    Check(m_sourceButtons, m_source);
    Check(m_fontButtons, m_fontLevel);
    Check(m_launchButtons, m_launchChoice);
    auto *source = new BorvRightMenuButton;
    source->setText(StrTable::LoadStr(StrTable::helpbrowser_help_source));
    source->UpdateBtnList({m_sourceButtons[SOURCE_ONLINE], m_sourceButtons[SOURCE_OFFLINE]});
    auto *font = new BorvRightMenuButton;
    font->setText(StrTable::LoadStr(StrTable::helpbrowser_font_size));
    font->UpdateBtnList({m_fontButtons[2], m_fontButtons[1], m_fontButtons[0]});
    auto *launch = new BorvRightMenuButton;
    launch->setText(StrTable::LoadStr(StrTable::helpbrowser_launch));
    launch->UpdateBtnList({m_launchButtons[0], m_launchButtons[1]});
    m_options->UpdateBtnList({source, font, launch});
}

// Asks for the menu first because the map is filled only by BuildOptionsMenu. A key without a
// button gives null.
BorvTickButton *HelpAppWidget::GetSourceButton(int key) const
{
    m_options->GetMenu();
    return m_sourceButtons.value(key);
}

BorvTickButton *HelpAppWidget::GetFontButton(int key) const
{
    m_options->GetMenu();
    return m_fontButtons.value(key);
}

BorvTickButton *HelpAppWidget::GetLaunchButton(int key) const
{
    m_options->GetMenu();
    return m_launchButtons.value(key);
}

// Makes the group exclusive by hand: the button under the key is ticked, all others are cleared. A
// key that is not in the map clears the whole group.
void HelpAppWidget::Check(const QMap<int, BorvTickButton *> &buttons, int key)
{
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        it.value()->setChecked(it.key() == key);
    }
}

QString HelpAppWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_HELP_BROWSER);
}

QSize HelpAppWidget::GetOpeningSize(const QRect &desktop)
{
    const QSize wanted(960, 680);
    // Each side is limited on its own: a desktop of 1920 by 600 gives 960 by 600.
    return wanted.boundedTo(desktop.size());
}

QWidget *HelpAppWidget::GetCurrentPage() const
{
    return m_stack->currentWidget();
}

// Goes by the source the controller is using, not by m_source, since the two can differ while a
// newly chosen source is still loading.
bool HelpAppWidget::IsIndexReady() const
{
    return m_controller->IsOnline() ? m_controller->IsOnlineReady() : m_controller->IsOfflineReady();
}

void HelpAppWidget::Activate()
{
    // Not forced, unlike RetryIndex, which asks for a new load after a failure.
    m_controller->LoadIndex(m_source == SOURCE_ONLINE, false);
}

void HelpAppWidget::Deactivate() {}

void HelpAppWidget::ResetDefault()
{
    BorvAppWindow::ResetDefault();
    // The source and size last shown in this sign-in; at a sign-in the server's own pages at
    // the normal size: the knowledge base only once the user chooses it.
    m_source = HelpAppWidgetFile::g_keptSource;
    m_searchBox->clear();
    // Needed besides the clear() above: a box that is already empty emits no textChanged, so
    // SlotSearch would not empty the panel.
    if (m_searchPanel) {
        m_searchPanel->Clear();
    }
    m_prev->setEnabled(false);
    m_next->setEnabled(false);
    Check(m_sourceButtons, m_source);
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    // The condition is the whole "no settings, or shown on launch" part: without a settings
    // manager the choice is 0, the automatic opening.
    m_launchChoice = !settings || settings->IsShowHelpAppOnLaunch() ? 0 : 1;
    Check(m_launchButtons, m_launchChoice);
    m_controller->ResetDefault();
    // ChangeFontSize rather than ChooseFontSize, so that opening a window applies the size without
    // writing the user's settings.
    ChangeFontSize(GetKeptFontLevel());
    GotoPage(m_portal, true);
    m_searchBox->hide();
}

// A launch without the flag shows no note, and it does not hide one that is already there.
void HelpAppWidget::LaunchCustom(const Json::Value &launch)
{
    const Json::Value &param = VTRYJson::MemberOrNull(launch, "param");
    if (JsonIn(param, "openedAtSignIn", false)) {
        ShowLaunchNote(true);
    }
}

// The label is made at the first showing and reused afterwards; hiding does nothing when it was
// never made.
void HelpAppWidget::ShowLaunchNote(bool shown)
{
    if (!shown) {
        if (m_launchNote) {
            m_launchNote->hide();
        }
        return;
    }
    if (!m_launchNote) {
        m_launchNote = new QLabel(GetContent());
        // Its look is the application style sheet's, by this name.
        m_launchNote->setObjectName(QStringLiteral("HelpLaunchNote"));
        m_launchNote->setWordWrap(true);
        // Goes right behind the bar, between it and the page stack, which moves down by one place.
        GetContentLayout()->insertWidget(GetContentLayout()->indexOf(m_bar) + 1, m_launchNote);
    }
    // Where the switch is, by the names the menus and the options window show.
    auto str = [](StrTable::StringID id) { return StrTable::LoadStr(static_cast<int>(id)); };
    // The text is set at each showing. It names the menu entries with the same string ids that
    // BuildOptionsMenu uses, so note and menu agree in wording.
    m_launchNote->setText(str(StrTable::helpbrowser_launch_note)
                              .replace(QStringLiteral("{0}"), str(StrTable::helpbrowser_options))
                              .replace(QStringLiteral("{1}"), str(StrTable::helpbrowser_launch))
                              .replace(QStringLiteral("{2}"), str(StrTable::camera_keep_alive_off))
                              .replace(QStringLiteral("{3}"), str(StrTable::vtry_common_user_setting))
                              .replace(QStringLiteral("{4}"), str(StrTable::options_preferences))
                              .replace(QStringLiteral("{5}"), str(StrTable::options_pref_no_help)));
    m_launchNote->show();
}

void HelpAppWidget::RetryIndex()
{
    m_controller->LoadIndex(m_source == SOURCE_ONLINE, true);
}

// With a ready index the page is loaded at once, and only a successful load cancels the home page
// that SlotHowTo may have planned. Without one the id is left with the controller for the next
// index build.
void HelpAppWidget::LoadPageById(QString const &id)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Page Id = [%s]", id.toUtf8().constData());
    if (IsIndexReady()) {
        if (m_controller->LoadPageById(id)) {
            m_homePending = false;
        }
        return;
    }
    // Set before the retry below, so that the index built by it already finds the page to show.
    m_controller->SetInitialPageId(id);
    if (m_howTo->GetState() == HelpHowToWidget::STATE_INDEX_FAILED) {
        // Asked again after a failure: the contents are loaded again.
        m_howTo->ShowState(HelpHowToWidget::STATE_LOADING);
        RetryIndex();
    }
}

void HelpAppWidget::SlotHowTo()
{
    m_searchBox->show();
    // Before GotoPage, because the history entry recorded there takes its mode from the
    // controller.
    m_controller->SetMode(HELP_VIEW_MODE_HOWTO);
    GotoPage(m_howTo, true);
    if (!IsIndexReady()) {
        // The next index build shows the home page or the page asked for.
        return;
    }
    m_controller->SetupIndexTree();
    // A help button or a hit asks for its page right after this: the home page only when none
    // does (two loads in a row, the first cancelled, cost the engine seconds).
    m_homePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_homePending) {
            m_homePending = false;
            m_controller->ShowHomePage(false);
        }
    });
}

void HelpAppWidget::SlotTutorialItemClicked(QString strId)
{
    m_searchBox->show();
    // Drops a home page still planned by an earlier SlotHowTo, which would otherwise replace the
    // tutorial one turn later.
    m_homePending = false;
    m_controller->SetMode(HELP_VIEW_MODE_TUTORIAL);
    m_controller->SetupIndexTree();
    GotoPage(m_howTo, true);
    LoadPageById(strId);
}

void HelpAppWidget::SlotTutorial()
{
    m_searchBox->show();
    GotoPage(m_tutorials, true);
}

void HelpAppWidget::SlotHomePage()
{
    m_searchBox->hide();
    if (m_searchPanel) {
        m_searchPanel->SetVisible(false);
    }
    GotoPage(m_portal, true);
}

void HelpAppWidget::SlotWebEnterNewPage()
{
    // Records the how-to page itself, not the stack's current widget, since the new page is in its
    // view whichever page is in front.
    RecordPage(m_howTo, m_controller->GetMode());
}

// Keeps the history as a browser does, newest first. With D, C, B, A and m_position 2 the user is
// on B; opening E removes D and C, which leaves E, B, A at position 0.
void HelpAppWidget::RecordPage(QWidget *page, HELP_VIEW_MODE mode)
{
    // The entries ahead of the current one are dropped.
    while (m_position > 0 && !m_history.isEmpty()) {
        m_history.removeFirst();
        --m_position;
    }
    m_history.prepend(Entry{page, mode});
    UpdateNavigateButtons();
}

void HelpAppWidget::RecordCurrentPage()
{
    QWidget *page = m_stack->currentWidget();
    // The mode has a meaning for the how-to page alone. StepTo reads it only for such entries, so
    // the NONE of the other pages never reaches the controller.
    RecordPage(page, page == m_howTo ? m_controller->GetMode() : HELP_VIEW_MODE_NONE);
}

// The one place that switches the stack, so search box and title follow in every case. Pass false
// for record when moving within the history, or the step would itself become a new entry and cut
// off the ones ahead.
void HelpAppWidget::GotoPage(QWidget *page, bool record)
{
    if (page == m_howTo) {
        // Made before the page shows, also in a window not shown yet.
        m_howTo->MakeWebView();
    }
    m_stack->setCurrentWidget(page);
    m_searchBox->setVisible(page != m_portal);
    ApplyTitle();
    if (record) {
        // After setCurrentWidget, because the entry is taken from the page then in front.
        RecordCurrentPage();
    }
}

void HelpAppWidget::ApplyTitle()
{
    // Only the how-to page shows a topic: the portal and the tutorial list are "Help".
    const QString title = m_stack->currentWidget() == m_howTo ? m_topicTitle : QString();
    SetTitle(title.isEmpty() ? StrTable::LoadStr(StrTable::helpbrowser_apptitle)
                             : StrTable::LoadStr(StrTable::helpbrowser_apptitle) + QStringLiteral(" - ") + title);
}

bool HelpAppWidget::CanGoPrev() const
{
    // The oldest entry is the last one: with three entries, going back is possible from positions
    // 0 and 1 but not from 2. An empty history gives false.
    return m_position < m_history.size() - 1;
}

bool HelpAppWidget::CanGoNext() const
{
    return m_position > 0;
}

void HelpAppWidget::UpdateNavigateButtons()
{
    m_prev->setEnabled(CanGoPrev());
    m_next->setEnabled(CanGoNext());
}

// The position must lie within the history; both callers test that first. The page in front and
// the mode are read before anything changes, as the decision below compares the old state with the
// entry.
void HelpAppWidget::StepTo(int position, bool back)
{
    QWidget *shown = m_stack->currentWidget();
    const HELP_VIEW_MODE mode = m_controller->GetMode();
    m_position = position;
    const Entry entry = m_history.at(m_position);
    if (entry.page == m_howTo) {
        const bool modeChanged = entry.mode != mode;
        if (modeChanged) {
            m_controller->SetMode(entry.mode);
            m_controller->SetupIndexTree();
        }
        // The view keeps a history of its own, which is moved only when its page has to change.
        // Going back from the portal to the how-to page in the same mode merely turns the stack,
        // because the view still holds the page that was left.
        if (modeChanged || shown == m_howTo) {
            // Set before the move, so that the navigation it causes is the one whose page is
            // followed.
            m_followNextLoad = true;
            back ? m_controller->ShowPrevPage() : m_controller->ShowNextPage();
        }
    }
    GotoPage(entry.page, false);
    UpdateNavigateButtons();
}

void HelpAppWidget::SlotPrevPage()
{
    if (!CanGoPrev()) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_NOTICE, "Wrong button status");
        return;
    }
    // Back means a higher position, since the history runs from newest to oldest.
    StepTo(m_position + 1, true);
}

void HelpAppWidget::SlotNextPage()
{
    if (!CanGoNext()) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_NOTICE, "Wrong button status");
        return;
    }
    StepTo(m_position - 1, false);
}

void HelpAppWidget::SetHelpSource(int const &source)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Change help source, old = [%d], new = [%d]", m_source, source);
    // Choosing the current source again loads nothing and keeps the history; only the ticks and
    // the kept source are set below.
    if (source != m_source) {
        m_source = source;
        m_searchBox->clear();
        if (m_searchPanel) {
            m_searchPanel->Clear();
        }
        if (m_stack->currentWidget() == m_howTo) {
            m_howTo->ShowState(HelpHowToWidget::STATE_LOADING);
            // The topic open stays open: the new source's contents show it once built.
            const QString topic = m_howTo->GetIndexPanel()->GetSelectedId();
            if (!topic.isEmpty()) {
                m_controller->SetInitialPageId(topic);
            }
        }
        // Comes after SetInitialPageId, so that the index this load brings can already show the
        // topic.
        m_controller->LoadIndex(m_source == SOURCE_ONLINE, false);
        // Entries from the old source are dropped. The page in front becomes the only entry, which
        // leaves both arrows disabled.
        m_history.clear();
        m_position = 0;
        RecordCurrentPage();
    }
    // Also needed when the source did not change: clicking the ticked entry has just unticked it.
    Check(m_sourceButtons, source);
    HelpAppWidgetFile::g_keptSource = source;
}

void HelpAppWidget::SlotSwitchToOnlineHelp()
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Switch to online help");
    SetHelpSource(SOURCE_ONLINE);
}

void HelpAppWidget::SlotSwitchToOfflineHelp()
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Switch to offline help");
    SetHelpSource(SOURCE_OFFLINE);
}

// Follows the source the controller reports and loads nothing itself. The reported source is also
// the one kept for later windows, even if the user had chosen the other.
void HelpAppWidget::SlotUpdateSourceButtons(bool blOnline)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Slot update source buttons, online = [%d]", int(blOnline));
    m_source = blOnline ? SOURCE_ONLINE : SOURCE_OFFLINE;
    Check(m_sourceButtons, m_source);
    HelpAppWidgetFile::g_keptSource = m_source;
}

void HelpAppWidget::SlotSwitchToNormalFont()
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Switch to normal font");
    ChooseFontSize(0);
}

void HelpAppWidget::SlotSwitchToLargeFont()
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Switch to large font");
    ChooseFontSize(1);
}

void HelpAppWidget::SlotSwitchToExtraLargeFont()
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Switch to extra large font");
    ChooseFontSize(2);
}

// The user's own choice, as opposed to ChangeFontSize, which only applies and keeps a size. The
// settings are saved only if the level differs from the stored one.
void HelpAppWidget::ChooseFontSize(int level)
{
    ChangeFontSize(level);
    // Kept with the user's desktop settings: the next sign-in opens help at this size.
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance(); settings && settings->GetHelpFontLevel() != level) {
        settings->SetHelpFontLevel(level);
        settings->SaveDesktop();
    }
}

void HelpAppWidget::ChangeFontSize(int const &level)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Change font size, size level = [%d]", level);
    // Stored even while the options menu is not built, since BuildOptionsMenu sets the ticks from
    // it later.
    m_fontLevel = level;
    Check(m_fontButtons, level);
    m_controller->SetFontSizeLevel(level);
    HelpAppWidgetFile::g_keptFontLevel = level;
}

void HelpAppWidget::SetShowHelpAppOnLaunch(bool on)
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    settings->SetShowHelpAppOnLaunch(Json::Value(on));
    settings->SaveDesktop();
}

// Runs at each change of the text, so the hits follow the typing. An empty keyword empties and
// hides the panel instead of searching.
void HelpAppWidget::SlotSearch(QString const &strKeyword)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Slot search , keyword = [%s]", strKeyword.toUtf8().constData());
    if (strKeyword.isEmpty()) {
        if (m_searchPanel) {
            m_searchPanel->Clear();
            m_searchPanel->SetVisible(false);
        }
        return;
    }
    GetSearchPanel()->SetVisible(true);
    // m_searchPanel is set here because GetSearchPanel has just made it if it was missing. The
    // search goes to the source chosen in this window.
    m_searchPanel->Search(strKeyword, m_source == SOURCE_ONLINE);
}

// Brings back the panel that a clicked hit has hidden, with no new search, as the text has not
// changed.
void HelpAppWidget::SlotFilterFocusIn()
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Filter focus in, text = [%s]", m_searchBox->text().toUtf8().constData());
    if (!m_searchBox->text().isEmpty()) {
        GetSearchPanel()->SetVisible(true);
    }
}

// Only stores the topic and lets ApplyTitle decide, so a title that arrives while the portal is in
// front does not show until the how-to page does.
void HelpAppWidget::SlotUpdateWindowTitle(QString title)
{
    m_topicTitle = title;
    ApplyTitle();
}
