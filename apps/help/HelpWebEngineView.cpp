#include "apps/help/HelpWebEngineView.h"

#include <QChildEvent>
#include <QEvent>
#include <QQuickWindow>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <mutex>

#include "apps/help/HelpWebPage.h"
#include "platform/ProcessEnvironment.h"
#include "platform/WebEngineRest.h"

namespace HelpWebEngineViewFile {

// In every frame: the feedback frame (named exactly so) shows no vertical scroll bar.
const char kFeedbackStyle[] =
    "(function(){if(window.name!=='iframeFeedback'||!document.documentElement)return;"
    "var s=document.createElement('style');s.textContent='html,body{overflow-y:hidden !important;}';"
    "(document.head||document.documentElement).appendChild(s);})()";

// Before the first view: raster drawing, no graphics device for the engine.
void PrepareEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--disable-gpu")) {
            flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
            ProcessEnvironment::Set("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        }
    });
}

}  // namespace HelpWebEngineViewFile

extern "C" Q_DECL_EXPORT HelpWebView *VantoryCreateHelpWebView(QWidget *parent)
{
    HelpWebEngineViewFile::PrepareEngine();
    return new HelpWebEngineView(parent);
}

HelpWebEngineView::HelpWebEngineView(QWidget *parent) : HelpWebView(parent)
{
    // A profile without a storage name is off the record.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineScript feedback;
    feedback.setName(QStringLiteral("HelpFeedbackFrame"));
    feedback.setSourceCode(QString::fromLatin1(HelpWebEngineViewFile::kFeedbackStyle));
    feedback.setInjectionPoint(QWebEngineScript::DocumentReady);
    feedback.setRunsOnSubFrames(true);
    feedback.setWorldId(QWebEngineScript::ApplicationWorld);
    m_profile->scripts()->insert(feedback);
    m_view = new QWebEngineView(this);
    WebEngineRest::Instance()->ViewMade();
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_page = new HelpWebPage(m_profile, m_view);
    // The help articles need no script of their own: a server's page runs none (the feedback
    // frame's style above runs in the application's own world).
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    m_view->setPage(m_page);
    // The user's clicks and keys reach the engine's own child widget: watched for the page's
    // rule that only they may open a window.
    m_view->installEventFilter(this);
    connect(m_view, &QWebEngineView::loadFinished, this,
            [this](bool ok) { LoadFinished(ok, m_page->LastNavigation()); });
    SetPageWidget(m_view);
}

HelpWebEngineView::~HelpWebEngineView()
{
    // The page (the view's child) goes before its profile.
    delete m_view;
    m_view = nullptr;
    m_page = nullptr;
    WebEngineRest::Instance()->ViewGone();
}

void HelpWebEngineView::Load(const QUrl &url)
{
    m_page->AllowHost(url);
    m_view->load(url);
}

bool HelpWebEngineView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == m_view) {
                QObject *child = static_cast<QChildEvent *>(event)->child();
                if (child->isWidgetType()) {
                    child->installEventFilter(this);
                }
            }
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
            if (m_page) {
                m_page->NoteUserInput();
            }
            break;
        default:
            break;
    }
    return HelpWebView::eventFilter(watched, event);
}

void HelpWebEngineView::ApplyZoom(double factor)
{
    m_view->setZoomFactor(factor);
}

void HelpWebEngineView::ClearHistory()
{
    m_view->history()->clear();
}

void HelpWebEngineView::Back()
{
    m_view->back();
}

void HelpWebEngineView::Forward()
{
    m_view->forward();
}

bool HelpWebEngineView::CanGoBack() const
{
    return m_view->history()->canGoBack();
}

bool HelpWebEngineView::CanGoForward() const
{
    return m_view->history()->canGoForward();
}

QUrl HelpWebEngineView::CurrentUrl() const
{
    return m_view->url();
}
