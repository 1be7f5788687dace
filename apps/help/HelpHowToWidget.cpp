/*
 * Lays the contents panel beside a stacked area where an opaque state page covers the web view
 * until a page has loaded. ShowState is the one place that changes the state, and the text, the
 * Retry button and the cover follow from it; SetServerName and RetranslateUi call it with the
 * current state just to refresh the words. The web view is made late, by the first show or by
 * MakeWebView, and its load results come back into ShowState.
 */
#include "apps/help/HelpHowToWidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStackedLayout>

#include "apps/help/HelpIndexPanel.h"
#include "apps/help/HelpWebView.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"

HelpHowToWidget::HelpHowToWidget(QWidget *parent) : QWidget(parent)
{
    auto *body = new QHBoxLayout(this);
    const int side = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    body->setContentsMargins(side, 0, side, 12);
    body->setSpacing(0);
    m_indexPanel = new HelpIndexPanel(this);
    m_pages = new QWidget(this);
    m_pagesLayout = new QStackedLayout(m_pages);
    // StackAll keeps the view visible beneath the state page; the default mode would hide
    // whichever is not current.
    m_pagesLayout->setStackingMode(QStackedLayout::StackAll);
    m_statePage = new QWidget(m_pages);
    m_statePage->setAutoFillBackground(true);
    QPalette palette = m_statePage->palette();
    palette.setColor(QPalette::Window,
                     GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR));
    m_statePage->setPalette(palette);
    auto *column = new QVBoxLayout(m_statePage);
    m_stateText = new QLabel(m_statePage);
    m_stateText->setObjectName(QStringLiteral("HelpStateText"));
    m_stateText->setAlignment(Qt::AlignCenter);
    m_stateText->setWordWrap(true);
    m_retry = new BorvButton(StrTable::LoadStr(StrTable::system_load_retry), m_statePage);
    column->addStretch(1);
    column->addWidget(m_stateText);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_retry, &QPushButton::clicked, this, &HelpHowToWidget::Retry);
    m_pagesLayout->addWidget(m_statePage);
    body->addWidget(m_indexPanel);
    body->addWidget(m_pages, 1);
    ShowState(STATE_LOADING);
}

HelpWebView *HelpHowToWidget::MakeWebView()
{
    // A failed try is remembered in m_viewAvailable, so later calls return null at once and do not
    // try again.
    if (m_webView || !m_viewAvailable) {
        return m_webView;
    }
    m_webView = HelpWebView::Create(m_pages);
    if (!m_webView) {
        m_viewAvailable = false;
        ShowState(STATE_NO_VIEW);
        return nullptr;
    }
    // Under the state page, which ShowState raises while it shows.
    m_pagesLayout->insertWidget(0, m_webView);
    connect(m_webView, &HelpWebView::SigLoaded, this, [this](bool ok) { ShowState(ok ? STATE_PAGE : STATE_PAGE_FAILED); });
    ShowState(m_state);
    // Emitted last: a receiver that starts a load right away finds the view in the layout and its
    // result already connected to the state.
    emit SigWebViewMade(m_webView);
    return m_webView;
}

void HelpHowToWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    MakeWebView();
}

void HelpHowToWidget::SetServerName(const QString &name)
{
    m_serverName = name;
    ShowState(m_state);
}

void HelpHowToWidget::RetranslateUi()
{
    m_retry->setText(StrTable::LoadStr(StrTable::system_load_retry));
    ShowState(m_state);
}

QString HelpHowToWidget::GetStateText() const
{
    switch (m_state) {
        case STATE_LOADING:
            return StrTable::LoadStr(StrTable::helpbrowser_index_loading);
        case STATE_INDEX_FAILED:
            // Until SetServerName is called the name is empty, and the placeholder is replaced by
            // nothing.
            return StrTable::LoadStr(StrTable::helpbrowser_index_failed).replace(QLatin1String("{0}"), m_serverName);
        case STATE_PAGE_FAILED:
            return StrTable::LoadStr(StrTable::helpbrowser_page_failed);
        case STATE_NO_VIEW:
            return StrTable::LoadStr(StrTable::helpbrowser_view_unavailable);
        case STATE_PAGE:
            break;
    }
    return QString();
}

void HelpHowToWidget::ShowState(STATE state)
{
    // Without a view nothing else can be shown.
    m_state = m_viewAvailable ? state : STATE_NO_VIEW;
    m_stateText->setText(GetStateText());
    m_retry->setVisible(m_state == STATE_INDEX_FAILED || m_state == STATE_PAGE_FAILED);
    m_statePage->setVisible(m_state != STATE_PAGE);
    if (m_state != STATE_PAGE) {
        m_statePage->raise();
    }
}

void HelpHowToWidget::Retry()
{
    if (m_state == STATE_PAGE_FAILED && m_webView) {
        // The loading state goes first: it hides Retry against a second press, and a result
        // arriving while LoadUrl still runs is not overwritten by it.
        ShowState(STATE_LOADING);
        m_webView->LoadUrl(m_webView->RetryUrl(), true);
        return;
    }
    ShowState(STATE_LOADING);
    emit SigRetryIndex();
}
