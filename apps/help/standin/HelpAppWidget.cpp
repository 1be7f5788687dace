/*
 * Assembles the help window and decides what its page area shows. The controller loads the
 * contents and pages; its signals and the web view's SigLoaded end in ShowState, which lays a page
 * of words over the view or takes it away. Two stacks are nested: m_modes switches between the
 * articles and the tutorial list, while m_stack keeps view and words on top of each other.
 * m_onlineSource remembers the chosen source, and m_homePending lets a page request overtake the
 * home page queued by SlotHowTo.
 */
#include "apps/help/standin/HelpAppWidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>

#include "apps/help/HelpAppController.h"
#include "apps/help/HelpIndexPanel.h"
#include "apps/help/HelpSearchPanel.h"
#include "apps/help/HelpTutorialWidget.h"
#include "apps/help/HelpWebView.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvButton.h"
#include "widget/BorvFilterTextBar.h"

HelpAppWidget::HelpAppWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_HELP_BROWSER, id, screen, WINDOW_MARGIN_NORMAL)
{
    m_controller = new HelpAppController(this);

    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(0, 0, 0, 8);
    m_offlineButton = new BorvBaseButton(GetContent());
    m_onlineButton = new BorvBaseButton(GetContent());
    for (BorvBaseButton *button : {m_offlineButton, m_onlineButton}) {
        button->setCheckable(true);
        // Exclusive among auto-exclusive buttons of the same parent. The tutorial button has that
        // parent too but is not auto-exclusive, so it can be checked beside either source.
        button->setAutoExclusive(true);
        button->setObjectName(QStringLiteral("HelpSourceButton"));
        bar->addWidget(button);
    }
    m_offlineButton->setChecked(true);
    connect(m_offlineButton, &QPushButton::clicked, this, &HelpAppWidget::SlotSwitchToOfflineHelp);
    connect(m_onlineButton, &QPushButton::clicked, this, &HelpAppWidget::SlotSwitchToOnlineHelp);
    m_tutorialButton = new BorvBaseButton(GetContent());
    m_tutorialButton->setCheckable(true);
    m_tutorialButton->setObjectName(QStringLiteral("HelpTutorialButton"));
    bar->addSpacing(16);
    bar->addWidget(m_tutorialButton);
    // The clicked signal carries the state after the click: true means the button has just been
    // pressed in and the list is to open.
    connect(m_tutorialButton, &QPushButton::clicked, this, [this](bool down) {
        if (down) {
            SlotTutorial();
        } else {
            SlotHowTo();
        }
    });
    bar->addStretch(1);
    m_searchBox = new BorvFilterTextBar(GetContent());
    bar->addWidget(m_searchBox);
    connect(m_searchBox, &BorvFilterTextBar::SigDelayTextChanged, this, &HelpAppWidget::SlotSearch);

    m_howTo = new QWidget(GetContent());
    auto *body = new QHBoxLayout(m_howTo);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_indexPanel = new HelpIndexPanel(m_howTo);
    // The words lie over the page view, which stays shown: the engine slows the loads of a
    // hidden view down to seconds.
    m_pages = new QWidget(m_howTo);
    m_stack = new QStackedLayout(m_pages);
    m_stack->setStackingMode(QStackedLayout::StackAll);
    // May be nullptr when the module cannot be loaded. The window still opens, with the words as
    // the stack's sole page, and later uses of m_webView have to check it.
    m_webView = HelpWebView::Create(m_pages);
    m_statePage = new QWidget(m_pages);
    m_statePage->setAutoFillBackground(true);
    QPalette palette = m_statePage->palette();
    palette.setColor(QPalette::Window,
                     GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR));
    m_statePage->setPalette(palette);
    auto *stateColumn = new QVBoxLayout(m_statePage);
    m_stateText = new QLabel(m_statePage);
    m_stateText->setObjectName(QStringLiteral("HelpStateText"));
    m_stateText->setAlignment(Qt::AlignCenter);
    m_stateText->setWordWrap(true);
    m_retry = new BorvButton(StrTable::LoadStr(StrTable::system_load_retry), m_statePage);
    stateColumn->addStretch(1);
    stateColumn->addWidget(m_stateText);
    stateColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    stateColumn->addStretch(1);
    connect(m_retry, &QPushButton::clicked, this, &HelpAppWidget::Retry);
    if (m_webView) {
        m_stack->addWidget(m_webView);
        connect(m_webView, &HelpWebView::SigLoaded, this,
                [this](bool ok) { ShowState(ok ? STATE_PAGE : STATE_PAGE_FAILED); });
    }
    m_stack->addWidget(m_statePage);
    body->addWidget(m_indexPanel);
    body->addWidget(m_pages, 1);
    m_tutorials = new HelpTutorialWidget(GetContent());
    connect(m_tutorials, &HelpTutorialWidget::SigItemClicked, this, &HelpAppWidget::SlotTutorialItemClicked);
    m_modes = new QStackedLayout();
    m_modes->addWidget(m_howTo);
    m_modes->addWidget(m_tutorials);
    GetContentLayout()->addLayout(bar);
    GetContentLayout()->addLayout(m_modes, 1);

    // The hit panel floats over the window, under the search box.
    m_searchPanel = new HelpSearchPanel(m_searchBox, true);
    m_searchPanel->hide();

    m_controller->SetWebView(m_webView);
    m_controller->SetTreeWidget(m_indexPanel);
    m_controller->SetSearchPanel(m_searchPanel);
    m_controller->SetTutorialWidget(m_tutorials);
    connect(m_controller, &HelpAppController::SigOnlineStatus, this, &HelpAppWidget::SlotUpdateSourceButtons);
    connect(m_controller, &HelpAppController::SigTitleChange, this, &HelpAppWidget::SlotUpdateWindowTitle);
    // Goes through the button's click, so a switch forced by the controller takes the same path as
    // the user's: SlotSwitchToOfflineHelp, then SetSource.
    connect(m_controller, &HelpAppController::SigForceSelectOffline, m_offlineButton, &QPushButton::click);
    connect(m_controller, &HelpAppController::SigIndexFailed, this,
            [this] { ShowState(STATE_INDEX_FAILED); });
    // A page already shown is not loaded again: it shows at once.
    connect(m_controller, &HelpAppController::SigIndexReady, this, [this] {
        // LoadUrl returns without a signal when the address is already current, so the loading
        // words would otherwise stay over a finished page.
        if (m_webView && m_webView->IsPageShown()) {
            ShowState(STATE_PAGE);
        }
    });
    // A hit's page is titled after the hit (the controller names only the contents' pages).
    connect(m_searchPanel, &HelpSearchPanel::SigClicked, this, [this](const QVariantMap &hit) {
        m_searchPanel->SetVisible(false);
        SlotUpdateWindowTitle(LoadStrIfColonExist(hit.value(QStringLiteral("title")).toString()));
    });

    RetranslateUi();
    ShowState(m_webView ? STATE_LOADING : STATE_NO_VIEW);
    // Called after the parts are handed over and the signals connected, so nothing the controller
    // reports during the call is missed.
    m_controller->LoadIndex(false, false);
}

HelpAppWidget::~HelpAppWidget() = default;

QString HelpAppWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_HELP_BROWSER);
}

QSize HelpAppWidget::GetOpeningSize(const QRect &desktop)
{
    const QSize wanted(960, 680);
    // Each side is limited on its own: a desktop of 1280 x 600 gives 960 x 600, one of 800 x 600
    // gives 800 x 600.
    return wanted.boundedTo(desktop.size());
}

void HelpAppWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::helpbrowser_apptitle));
    m_offlineButton->setText(StrTable::LoadStr(StrTable::helpbrowser_help_from_crv));
    m_onlineButton->setText(StrTable::LoadStr(StrTable::helpbrowser_help_from_borv));
    m_tutorialButton->setText(StrTable::LoadStr(StrTable::helpbrowser_video_tutorial));
    m_retry->setText(StrTable::LoadStr(StrTable::system_load_retry));
    // Shows the same state again so that its words are fetched in the new language.
    ShowState(m_state);
}

QString HelpAppWidget::GetStateText() const
{
    switch (m_state) {
        case STATE_LOADING:
            return StrTable::LoadStr(StrTable::helpbrowser_index_loading);
        case STATE_INDEX_FAILED:
            // The text holds "{0}" where the server's name goes.
            return StrTable::LoadStr(StrTable::helpbrowser_index_failed)
                .replace(QLatin1String("{0}"), GlobalStore::GetServerList()->GetServName(0, true, false));
        case STATE_PAGE_FAILED:
            return StrTable::LoadStr(StrTable::helpbrowser_page_failed);
        case STATE_NO_VIEW:
            return StrTable::LoadStr(StrTable::helpbrowser_view_unavailable);
        case STATE_PAGE:
            break;
    }
    return QString();
}

void HelpAppWidget::ShowState(STATE state)
{
    // Without a view nothing else can be shown.
    m_state = m_webView ? state : STATE_NO_VIEW;
    m_stateText->setText(GetStateText());
    m_retry->setVisible(m_state == STATE_INDEX_FAILED || m_state == STATE_PAGE_FAILED);
    m_statePage->setVisible(m_state != STATE_PAGE);
    if (m_state != STATE_PAGE) {
        // Both pages of the stack are visible at once, so the words have to be raised above the
        // view to be seen.
        m_statePage->raise();
    }
}

void HelpAppWidget::Retry()
{
    // The state tells which retry is meant, so it is tested before ShowState overwrites it: a
    // failed page is loaded again by the view, anything else loads the contents again.
    if (m_state == STATE_PAGE_FAILED && m_webView) {
        ShowState(STATE_LOADING);
        m_webView->LoadUrl(m_webView->CurrentUrl(), true);
        return;
    }
    ShowState(STATE_LOADING);
    m_controller->LoadIndex(m_onlineSource, true);
}

bool HelpAppWidget::IsTutorialListShown() const
{
    // The stack itself is the record of the mode; there is no separate flag to keep in step.
    return m_modes->currentWidget() == m_tutorials;
}

void HelpAppWidget::SlotTutorial()
{
    // Changes nothing after a click on the button, but is needed when the slot is called from
    // elsewhere. setChecked does not emit clicked, so it does not come back here.
    m_tutorialButton->setChecked(true);
    m_modes->setCurrentWidget(m_tutorials);
}

void HelpAppWidget::SlotTutorialItemClicked(QString strId)
{
    m_tutorialButton->setChecked(false);
    m_modes->setCurrentWidget(m_howTo);
    // Drops a home page still queued by SlotHowTo, which would otherwise replace the tutorial
    // about to be loaded.
    m_homePending = false;
    m_controller->SetMode(HELP_VIEW_MODE_TUTORIAL);
    m_controller->SetupIndexTree();
    LoadPageById(strId);
}

void HelpAppWidget::SlotHowTo()
{
    m_tutorialButton->setChecked(false);
    m_modes->setCurrentWidget(m_howTo);
    m_controller->SetMode(HELP_VIEW_MODE_HOWTO);
    // Until the contents of the current source are ready there is no tree to set up and no home
    // page to queue; the mode is already set by then.
    if (!(m_controller->IsOnline() ? m_controller->IsOnlineReady() : m_controller->IsOfflineReady())) {
        return;
    }
    m_controller->SetupIndexTree();
    // A help button asks for its page right after this: the home page only when it does not
    // (two loads in a row, the first cancelled, cost the engine seconds).
    m_homePending = true;
    // Runs when control returns to the event loop. If LoadPageById succeeds before that, it clears
    // the flag and the timer does nothing. After two SlotHowTo calls in a row the first timer
    // clears the flag, so the home page is requested once. With this as context, the timer dies
    // with the window.
    QTimer::singleShot(0, this, [this] {
        if (m_homePending) {
            m_homePending = false;
            m_controller->ShowHomePage(false);
        }
    });
}

void HelpAppWidget::LoadPageById(const QString &id)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Page Id = [%s]", id.toUtf8().constData());
    if (m_controller->IsOnline() ? m_controller->IsOnlineReady() : m_controller->IsOfflineReady()) {
        // The flag is cleared just on success: an id the controller cannot load leaves the queued
        // home page to appear.
        if (m_controller->LoadPageById(id)) {
            m_homePending = false;
        }
        return;
    }
    // The contents are not ready, so the controller keeps the id for later.
    m_controller->SetInitialPageId(id);
    if (m_state == STATE_INDEX_FAILED) {
        // Asked again after a failure: the contents are loaded again.
        Retry();
    }
}

void HelpAppWidget::SlotSearch(const QString &strKeyword)
{
    // An emptied search box also drops the old hits, so they do not flash up when the panel is
    // next shown.
    if (strKeyword.isEmpty()) {
        m_searchPanel->Clear();
        m_searchPanel->SetVisible(false);
        return;
    }
    m_searchPanel->SetVisible(true);
    // Searches the source the controller is using at this moment, not the one the button shows.
    m_searchPanel->Search(strKeyword, m_controller->IsOnline());
}

void HelpAppWidget::SetSource(bool online)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Change help source, old = [%d], new = [%d]",
             int(m_onlineSource ? 0 : 1), int(online ? 0 : 1));
    (online ? m_onlineButton : m_offlineButton)->setChecked(true);
    // Clicking the source already in use ends here, after its button has been checked, and loads
    // nothing.
    if (online == m_onlineSource) {
        return;
    }
    m_onlineSource = online;
    // The keyword and its hits belong to the source being left, so both go before the other
    // contents are loaded.
    m_searchBox->clear();
    m_searchPanel->Clear();
    ShowState(STATE_LOADING);
    m_controller->LoadIndex(online, false);
}

void HelpAppWidget::SlotSwitchToOnlineHelp()
{
    SetSource(true);
}

void HelpAppWidget::SlotSwitchToOfflineHelp()
{
    SetSource(false);
}

void HelpAppWidget::SlotUpdateSourceButtons(bool blOnline)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Slot update source buttons, online = [%d]", int(blOnline));
    // Follows a source the controller reports, without loading anything. Setting m_onlineSource
    // here makes a later Retry ask for that source and lets SetSource recognise it as current.
    m_onlineSource = blOnline;
    (blOnline ? m_onlineButton : m_offlineButton)->setChecked(true);
}

void HelpAppWidget::SlotUpdateWindowTitle(QString title)
{
    // An article titled "Backup" gives the application title followed by " - Backup"; an empty
    // title gives the application title alone, without the dash.
    SetTitle(title.isEmpty()
                 ? StrTable::LoadStr(StrTable::helpbrowser_apptitle)
                 : StrTable::LoadStr(StrTable::helpbrowser_apptitle) + QStringLiteral(" - ") + title);
}
