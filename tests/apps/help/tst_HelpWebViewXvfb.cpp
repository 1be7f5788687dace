// The help page view in its web view module, under a private X server, over the simulator's
// offline help pages: the certificate rule on the simulator's HTTPS port, whose self-signed
// certificate nothing trusts (the page loads only from the signed-in host with the certificate
// accepted there; another certificate, another host or none accepted leave the background), a
// link that asks for a new window reaching the installed URL handler and no window, the zoom
// kept over a load, the feedback frame without its scroll bar, the history forgotten after the
// next load, and the background until a page loaded. Then the help window as the header help
// buttons open it, signed in to the simulator: a failed contents load said and retried, the
// topic asked for shown and selected, a search hit's page, the portal (a link going to the
// desktop's browser only when clicked, the tutorial entry, a tutorial opened), back through the
// window's history to the hit's page and its title, the window reused for the next topic, a page
// that could not be loaded said, and the window closed and opened again at an unknown topic on
// the home page.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/help/HelpAppController.h"
#include "apps/help/HelpAppWidget.h"
#include "apps/help/HelpHowToWidget.h"
#include "apps/help/HelpIndexPanel.h"
#include "apps/help/HelpIndexTreeWidget.h"
#include "apps/help/HelpPortalWidget.h"
#include "apps/help/HelpSearchPanel.h"
#include "apps/help/HelpTutorialDelegate.h"
#include "apps/help/HelpTutorialWidget.h"
#include "apps/help/HelpWebEngineView.h"
#include "apps/help/HelpWebView.h"
#include "apps/help/LinkButton.h"
#include "apps/help/PortalButton.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HelpUtils.h"
#include "desktop/WindowMgr.h"
#include "platform/WebEngineRest.h"
#include "platform/WebEngineSandbox.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/SslCertificatePack.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvListView.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

const char kPages[] = "/webman/3rdparty/Vantory/help/enu/";

QVariant RunScript(HelpWebEngineView *view, const QString &script)
{
    struct Answer
    {
        QVariant value;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    // In the application's own world: the pages themselves run no script.
    view->GetView()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer](const QVariant &v) {
        answer->value = v;
        answer->done = true;
    });
    if (!QTest::qWaitFor([&] { return answer->done; }, kWaitMs)) {
        return QVariant();
    }
    return answer->value;
}

// The engine's message pump scheduler: the receiver of the first event sent to an object of its
// class.
class SchedulerCatcher : public QObject
{
public:
    QPointer<QObject> scheduler;
    bool eventFilter(QObject *watched, QEvent *) override
    {
        if (!scheduler &&
            qstrcmp(watched->metaObject()->className(), "QWebEngineMessagePumpScheduler") == 0) {
            scheduler = watched;
        }
        return false;
    }
};

}  // namespace

// What the desktop's browser would have been asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void Open(const QUrl &url) { urls << url; }
};

// A plain HTTP host of the test's own: answers the paths it holds (a page, or a redirect) and
// keeps every path asked for; the other host of the hostile pages counts what reached it.
class TestHost : public QObject
{
    Q_OBJECT
public:
    QMap<QByteArray, QByteArray> pages;
    QMap<QByteArray, QByteArray> redirects;
    QList<QByteArray> asked;
    int connections = 0;

    bool Listen(const QHostAddress &address)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &TestHost::Accept);
        return m_server.listen(address);
    }
    quint16 Port() const { return m_server.serverPort(); }

private:
    void Accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void Answer(QTcpSocket *socket)
    {
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        const QByteArray path = request.split(' ').value(1);
        asked << path;
        QByteArray head;
        QByteArray body;
        if (redirects.contains(path)) {
            head = "HTTP/1.1 302 Found\r\nLocation: " + redirects.value(path) + "\r\n";
        } else if (pages.contains(path)) {
            body = pages.value(path);
            head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n";
        } else {
            head = "HTTP/1.1 404 Not Found\r\n";
        }
        socket->write(head + "Content-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

class TestHelpWebViewXvfb : public QObject
{
    Q_OBJECT

    TestCertificates m_certs;
    SimServer m_sim;
    UrlCatcher m_catcher;
    FakeMainDialog *m_main = nullptr;

    bool SetFailing(const char *body)
    {
        Json::Value value;
        return VTRYJson::Parse(body, value) == 0 &&
               m_sim.Control("POST", QStringLiteral("/__sim/help"), value)["success"].asBool();
    }

    HelpAppWidget *HelpWindow() const
    {
        const QList<BorvAppWindow *> open = WindowMgr::GetInstance()->RetrieveAppListByType(APP_HELP_BROWSER);
        return open.isEmpty() ? nullptr : qobject_cast<HelpAppWidget *>(open.first());
    }

    // The help button of a window with this index, with a help window made on the screen when
    // there is none (the button makes it on its own window's screen).
    HelpAppWidget *AskFor(const QString &index)
    {
        if (!HelpWindow()) {
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_HELP_BROWSER, 0, nullptr);
        }
        HelpUtils::OpenHelpAppWithIndex(index, nullptr);
        return HelpWindow();
    }

    static bool WaitForPage(HelpAppWidget *window, const QString &path)
    {
        return QTest::qWaitFor(
            [&] {
                HelpHowToWidget *howTo = window->GetHowToPage();
                return window->GetCurrentPage() == howTo && howTo->GetWebView()->IsPageShown() &&
                       howTo->GetStateText().isEmpty() && howTo->GetWebView()->CurrentUrl().path().endsWith(path);
            },
            kWaitMs);
    }

    static void CloseWindow(HelpAppWidget *window)
    {
        QPointer<HelpAppWidget> guard(window);
        window->close();
        delete guard.data();
    }

    QUrl Page(const QString &scheme, const QString &host, const QString &path) const
    {
        return QUrl(QStringLiteral("%1://%2:%3%4%5")
                        .arg(scheme, host)
                        .arg(scheme == QLatin1String("https") ? m_sim.HttpsPort() : m_sim.Port())
                        .arg(QLatin1String(kPages), path));
    }

    static void Accept(const QString &host, const QSslCertificate &certificate)
    {
        SslCertificatePack pack;
        pack.host = host;
        if (!certificate.isNull()) {
            pack.SetCertificate(certificate);
        }
        GlobalStore::GetGlobalInfo()->SetCertificate(pack);
    }

    static HelpWebEngineView *MakeView()
    {
        auto *view = qobject_cast<HelpWebEngineView *>(HelpWebView::Create(nullptr));
        if (view) {
            view->resize(555, 600);
            view->show();
        }
        return view;
    }

    // Loads url and waits for its end: the outcome, false when it did not end.
    static bool Load(HelpWebView *view, const QUrl &url, bool force = false)
    {
        QSignalSpy loaded(view, &HelpWebView::SigLoaded);
        view->LoadUrl(url, force);
        if (!loaded.wait(kWaitMs)) {
            return false;
        }
        return loaded.first().first().toBool();
    }

    static bool IsEven(QWidget *view, QRgb colour)
    {
        const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) {
                    return false;
                }
            }
        }
        return !image.isNull();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
        QVERIFY2(m_sim.Start(
                     {QStringLiteral("--https-port"), QStringLiteral("0"), QStringLiteral("--tls-cert"),
                      m_certs.CertPath(QLatin1String(TestCertificates::kSelfA)), QStringLiteral("--tls-key"),
                      m_certs.KeyPath(QLatin1String(TestCertificates::kSelfA))}),
                 qPrintable(m_sim.ErrorText()));
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 800)}, 28);
        m_main->show();
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
        m_main->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        BorvAppFactory::Install();
        AppRegistrar::RegisterAll();
        WindowMgr::GetInstance()->SlotActivatePendingApp();
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_catcher, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_catcher, "Open");
    }

    void cleanupTestCase()
    {
        if (HelpAppWidget *window = HelpWindow()) {
            CloseWindow(window);
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    void certificateRule_data()
    {
        QTest::addColumn<QString>("acceptedHost");
        QTest::addColumn<QString>("acceptedCertificate");
        QTest::addColumn<QString>("pageHost");
        QTest::addColumn<bool>("shown");
        QTest::newRow("another certificate")
            << "127.0.0.1" << TestCertificates::kSelfB << "127.0.0.1" << false;
        QTest::newRow("another host") << "127.0.0.1" << TestCertificates::kSelfA << "localhost" << false;
        QTest::newRow("the certificate accepted elsewhere")
            << "localhost" << TestCertificates::kSelfA << "127.0.0.1" << false;
        QTest::newRow("nothing accepted") << ""
                                          << ""
                                          << "127.0.0.1" << false;
        QTest::newRow("the signed-in host and its certificate")
            << "127.0.0.1" << TestCertificates::kSelfA << "127.0.0.1" << true;
    }

    void certificateRule()
    {
        QFETCH(QString, acceptedHost);
        QFETCH(QString, acceptedCertificate);
        QFETCH(QString, pageHost);
        QFETCH(bool, shown);
        Accept(acceptedHost,
               acceptedCertificate.isEmpty() ? QSslCertificate() : m_certs.Certificate(acceptedCertificate));
        // Each view has a profile of its own: no decision of an earlier row is remembered.
        std::unique_ptr<HelpWebEngineView> view(MakeView());
        QVERIFY(view);
        QCOMPARE(
            Load(view.get(), Page(QStringLiteral("https"), pageHost, QStringLiteral("vtryc_desktop.html"))),
            shown);
        QCOMPARE(view->IsPageShown(), shown);
        if (!shown) {
            // A refused page is never shown: the even background stays.
            QVERIFY(IsEven(view.get(), QColor(QStringLiteral("#EEEEEE")).rgb()));
        } else {
            QCOMPARE(RunScript(view.get(), QStringLiteral("document.title")).toString(),
                     QStringLiteral("Vantory Client"));
        }
    }

    void backgroundUntilAPageLoaded()
    {
        std::unique_ptr<HelpWebEngineView> view(MakeView());
        QVERIFY(view);
        QVERIFY(!view->IsPageShown());
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QVERIFY(IsEven(view.get(), QColor(QStringLiteral("#EEEEEE")).rgb()));
        // An unpublished page fails: still the background.
        QVERIFY(!Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                       QStringLiteral("Log/log_missing.html"))));
        QVERIFY(!view->IsPageShown());
        QVERIFY(IsEven(view.get(), QColor(QStringLiteral("#EEEEEE")).rgb()));
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("vtryc_desktop.html"))));
        QVERIFY(view->IsPageShown());
        // The page shown again without force: nothing is loaded (the page stays shown); with
        // force it loads again.
        view->LoadUrl(view->CurrentUrl(), false);
        QVERIFY(view->IsPageShown());
        QVERIFY(Load(view.get(), view->CurrentUrl(), true));
    }

    void newWindowLinkGoesToTheBrowser()
    {
        m_catcher.urls.clear();
        std::unique_ptr<HelpWebEngineView> view(MakeView());
        QVERIFY(view);
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("Liveview/liveview.html"))));
        // A real click on the link: a page's script alone may not open windows.
        const QVariantList rect =
            RunScript(
                view.get(),
                QStringLiteral("(function(){var r=document.getElementById('newWindow')"
                               ".getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()"))
                .toList();
        QCOMPARE(rect.size(), 2);
        QWidget *target = view->GetView()->focusProxy();
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(rect[0].toDouble()), int(rect[1].toDouble())));
        QVERIFY(QTest::qWaitFor([&] { return !m_catcher.urls.isEmpty(); }, kWaitMs));
        QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/live-view-article"))});
        // The help page stays; no other top-level window came up.
        QCOMPARE(view->CurrentUrl().path(),
                 QStringLiteral("/webman/3rdparty/Vantory/help/enu/Liveview/liveview.html"));
        for (QWidget *window : QApplication::topLevelWidgets()) {
            QVERIFY(window == view.get() || window == m_main || !window->isVisible());
        }
    }

    // A help server's page that tries to reach another host (localhost is another host than the
    // help host 127.0.0.1) every way a page can: an image, a frame, a style sheet and a script
    // from there, a refresh and a redirect to there, and scripts that open a window, fetch,
    // send a request and move the page. Nothing reaches the other host and nothing opens: the
    // page runs no script of its own, and with scripts let on (a page of the knowledge base,
    // say) the window, the fetches and the moves are refused all the same.
    void hostilePageReachesNoOtherHost_data()
    {
        QTest::addColumn<bool>("scripts");
        QTest::newRow("as shipped") << false;
        QTest::newRow("scripts let on") << true;
    }

    void hostilePageReachesNoOtherHost()
    {
        QFETCH(bool, scripts);
        TestHost help;
        TestHost other;
        QVERIFY(help.Listen(QHostAddress::LocalHost));
        QVERIFY(other.Listen(QHostAddress::Any));
        const QByteArray away = "http://localhost:" + QByteArray::number(other.Port());
        help.pages["/hostile.html"] =
            "<!DOCTYPE html><html><head><title>Hostile</title>"
            "<meta http-equiv='refresh' content='0;url=" + away + "/refresh'>"
            "<link rel='stylesheet' href='" + away + "/style.css'>"
            "<script src='" + away + "/script.js'></script></head><body><h1>Hostile</h1>"
            "<img src='" + away + "/image.png'><iframe src='" + away + "/frame.html'></iframe>"
            "<script>window.open('" + away + "/popup');fetch('" + away + "/fetch');"
            "var x=new XMLHttpRequest();x.open('GET','" + away + "/xhr');x.send();"
            "new Image().src='" + away + "/beacon';location.href='" + away + "/moved';"
            "window.open('/same-host-popup');new Image().src='/script-ran';</script>"
            "<img src='/done.png'></body></html>";
        help.pages["/next.html"] = "<!DOCTYPE html><html><head><title>Next</title></head><body>Next</body></html>";
        help.redirects["/redirect.html"] = away + "/redirected";
        m_catcher.urls.clear();
        std::unique_ptr<HelpWebEngineView> view(MakeView());
        QVERIFY(view);
        view->GetView()->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts);
        const QUrl page(QStringLiteral("http://127.0.0.1:%1/hostile.html").arg(help.Port()));
        view->LoadUrl(page, true);
        // The page's last requests: its last image, and the script's own last one when scripts run.
        QVERIFY(QTest::qWaitFor(
            [&] { return help.asked.contains("/done.png") && (!scripts || help.asked.contains("/script-ran")); },
            kWaitMs));
        QCOMPARE(help.asked.contains("/script-ran"), scripts);
        // The next page of the help host: whatever the first one set going has gone by then.
        QVERIFY(Load(view.get(), QUrl(QStringLiteral("http://127.0.0.1:%1/next.html").arg(help.Port()))));
        // A redirect to the other host fails the load (an end the engine still owed the page before
        // may come first).
        QSignalSpy loaded(view.get(), &HelpWebView::SigLoaded);
        view->LoadUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/redirect.html").arg(help.Port())), true);
        QVERIFY(QTest::qWaitFor([&] { return !loaded.isEmpty() && !loaded.last().first().toBool(); }, kWaitMs));
        QVERIFY(help.asked.contains("/redirect.html"));
        QVERIFY(!view->IsPageShown());
        QCOMPARE(other.connections, 0);
        QCOMPARE(m_catcher.urls, QList<QUrl>());
        for (QWidget *window : QApplication::topLevelWidgets()) {
            QVERIFY(window == view.get() || window == m_main || !window->isVisible());
        }
    }

    // A link of a page shown to a page whose certificate is refused (the signed-in host's HTTPS
    // port, nothing accepted): the view says the page could not be loaded, never with the
    // engine's error page, and a retry asks for that page again.
    void linkToARefusedCertificateFails()
    {
        Accept(QString(), QSslCertificate());
        TestHost help;
        QVERIFY(help.Listen(QHostAddress::LocalHost));
        const QUrl refused = Page(QStringLiteral("https"), QStringLiteral("127.0.0.1"),
                                  QStringLiteral("vtryc_desktop.html"));
        help.pages["/links.html"] = "<!DOCTYPE html><html><head><title>Links</title></head><body>"
                                    "<a id='refused' href='" + refused.toEncoded() +
                                    "' style='display:block;width:300px;height:60px'>Secure page</a></body></html>";
        std::unique_ptr<HelpWebEngineView> view(MakeView());
        QVERIFY(view);
        QVERIFY(Load(view.get(), QUrl(QStringLiteral("http://127.0.0.1:%1/links.html").arg(help.Port()))));
        QVERIFY(view->IsPageShown());
        QSignalSpy loaded(view.get(), &HelpWebView::SigLoaded);
        QWidget *target = view->GetView()->focusProxy();
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
        QVERIFY(loaded.wait(kWaitMs));
        QCOMPARE(loaded.first().first().toBool(), false);
        QVERIFY(!view->IsPageShown());
        QVERIFY(IsEven(view.get(), QColor(QStringLiteral("#EEEEEE")).rgb()));
        QCOMPARE(view->RetryUrl(), refused);
    }

    void zoomKeptOverALoad()
    {
        std::unique_ptr<HelpWebEngineView> view(MakeView());
        QVERIFY(view);
        view->SetZoomFactor(1.5);
        QCOMPARE(view->GetView()->zoomFactor(), 1.5);
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("Camera/camera.html"))));
        QCOMPARE(view->GetView()->zoomFactor(), 1.5);
        // The page lays out at the zoom: its CSS width is the view's width over 1.5.
        const int cssWidth = RunScript(view.get(), QStringLiteral("window.innerWidth")).toInt();
        QVERIFY2(qAbs(cssWidth - int(view->GetView()->width() / 1.5)) <= 2,
                 qPrintable(QString::number(cssWidth)));
    }

    void feedbackFrameWithoutScrollBar()
    {
        std::unique_ptr<HelpWebEngineView> view(MakeView());
        QVERIFY(view);
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("Timeline/timeline.html"))));
        const QString frameStyle = QStringLiteral(
            "(function(){var f=document.getElementById('feedback');var d=f&&f.contentDocument;"
            "return d&&d.readyState==='complete'&&d.body?d.title+':'+getComputedStyle(d.body).overflowY:'';})()");
        QVERIFY(QTest::qWaitFor(
            [&] { return RunScript(view.get(), frameStyle).toString() == QLatin1String("Feedback:hidden"); },
            kWaitMs));
        // The article itself keeps its scroll bar.
        QCOMPARE(
            RunScript(view.get(), QStringLiteral("getComputedStyle(document.body).overflowY")).toString(),
            QStringLiteral("visible"));
    }

    void historyForgottenAfterTheNextLoad()
    {
        std::unique_ptr<HelpWebEngineView> view(MakeView());
        QVERIFY(view);
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("Camera/camera.html"))));
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("Timeline/timeline.html"))));
        QVERIFY(view->CanGoBack());
        view->ResetAfterNextLoad();
        view->ResetAfterNextLoad();
        QVERIFY(view->CanGoBack());
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("vtryc_desktop.html"))));
        QVERIFY(!view->CanGoBack());
        // Disarmed: the next page keeps its history.
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("Camera/camera.html"))));
        QVERIFY(view->CanGoBack());
    }

    void helpButtonsOpenTheirTopics()
    {
        // The contents fail first: said, with a retry that loads them and shows the topic asked for.
        QVERIFY(SetFailing(R"({"fail": ["GetTreeList"]})"));
        HelpAppWidget *window = AskFor(QStringLiteral("BORV.VTRY.App.Camera.Instance"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        HelpHowToWidget *howTo = window->GetHowToPage();
        QCOMPARE(window->GetCurrentPage(), howTo);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return howTo->GetStateText().startsWith(QStringLiteral("The help contents could not be loaded from "));
            },
            kWaitMs));
        QVERIFY(howTo->GetRetryButton()->isVisible());
        QVERIFY(SetFailing(R"({"fail": []})"));
        howTo->GetRetryButton()->click();
        QVERIFY(WaitForPage(window, QStringLiteral("/enu/Camera/camera.html")));
        QVERIFY(!howTo->GetRetryButton()->isVisible());
        QCOMPARE(window->GetAppTitle(), QStringLiteral("Help - IP Camera"));
        QTreeWidgetItem *item =
            howTo->GetIndexPanel()->GetTree()->ItemFromId(QStringLiteral("BORV.VTRY.App.Camera.Instance"));
        QVERIFY(item && item->isSelected());
        // A search in the window; its hit opens the page, titled after the hit.
        window->GetSearchBox()->setText(QStringLiteral("preset"));
        HelpSearchPanel *hits = window->GetSearchPanel();
        QVERIFY(hits->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return hits->GetModel()->rowCount() == 1; }, kWaitMs));
        hits->SlotItemClick(hits->GetModel()->index(0, 0));
        QVERIFY(!hits->isVisible());
        QVERIFY(WaitForPage(window, QStringLiteral("/enu/Camera/camera_preset.html")));
        QCOMPARE(window->GetAppTitle(), QStringLiteral("Help - Preset Position"));
        // Home: the portal, whose links leave the client only when clicked, for the desktop's
        // browser; its tutorial entry shows the list, and a link clicked opens its tutorial in
        // the how-to page.
        m_catcher.urls.clear();
        QTest::mouseClick(window->GetHomeButton(), Qt::LeftButton);
        HelpPortalWidget *portal = window->GetPortal();
        QCOMPARE(window->GetCurrentPage(), portal);
        QVERIFY(m_catcher.urls.isEmpty());
        LinkButton *link = portal->GetLinkButtons().value(LinkButton::BTN_COMPATIBILITY);
        QTest::mouseClick(link, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !m_catcher.urls.isEmpty(); }, kWaitMs));
        QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl(link->GetLink())});
        QVERIFY(link->GetLink().endsWith(QStringLiteral("/camsupport")));
        QCOMPARE(window->GetCurrentPage(), portal);
        QTest::mouseClick(portal->GetTutorialButton(), Qt::LeftButton);
        HelpTutorialWidget *tutorials = window->GetTutorialWidget();
        QCOMPARE(window->GetCurrentPage(), tutorials);
        QVERIFY(tutorials->isVisible());
        QCOMPARE(tutorials->GetModel()->rowCount(), 3);
        tutorials->SlotToggleExpList(tutorials->GetModel()->index(0, 0));
        QVERIFY(QTest::qWaitFor([&] { return !tutorials->GetDelegate()->GetLinkRects(0).isEmpty(); }, kWaitMs));
        const QPoint at = tutorials->GetDelegate()->GetLinkRects(0).value(QStringLiteral("SearchRecording")).center();
        QTest::mouseMove(tutorials->GetListView()->viewport(), at);
        QTest::mouseClick(tutorials->GetListView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(WaitForPage(window, QStringLiteral("/enu/Tutorial/search_recording.html")));
        // Back through the window's history: the tutorial list, the portal, then the how-to page
        // in how-to mode again with the page view one page back (the hit's page).
        QTest::mouseClick(window->GetPrevButton(), Qt::LeftButton);
        QCOMPARE(window->GetCurrentPage(), tutorials);
        QTest::mouseClick(window->GetPrevButton(), Qt::LeftButton);
        QCOMPARE(window->GetCurrentPage(), portal);
        QTest::mouseClick(window->GetPrevButton(), Qt::LeftButton);
        QCOMPARE(window->GetController()->GetMode(), HELP_VIEW_MODE_HOWTO);
        QVERIFY(WaitForPage(window, QStringLiteral("/enu/Camera/camera_preset.html")));
        QVERIFY(QTest::qWaitFor([&] { return window->GetAppTitle() == QStringLiteral("Help - Preset Position"); }, kWaitMs));
        // The open window takes the next topic; a page the server does not publish is said, with a
        // retry.
        QCOMPARE(AskFor(QStringLiteral("BORV.VTRY.App.Log.Instance")), window);
        QVERIFY(QTest::qWaitFor(
            [&] { return howTo->GetStateText() == QStringLiteral("This help page could not be loaded."); }, kWaitMs));
        QVERIFY(howTo->GetRetryButton()->isVisible());
        // Closed and opened again at a topic the contents lack: the home page, never a blank window.
        CloseWindow(window);
        QVERIFY(!HelpWindow());
        window = AskFor(QStringLiteral("BORV.VTRY.App.Nothing.Instance"));
        QVERIFY(window);
        QVERIFY(WaitForPage(window, QStringLiteral("/enu/vtryc_desktop.html")));
        QCOMPARE(window->GetAppTitle(), QStringLiteral("Help"));
        CloseWindow(window);
    }

    // With no web view left the engine arms no timer on the GUI thread (it woke it about twice a
    // second); the next view loads as the first did.
    void engineRestsWithoutAView()
    {
        if (HelpAppWidget *window = HelpWindow()) {
            CloseWindow(window);
        }
        WebEngineRest::Instance()->SetGraceMs(0);
        SchedulerCatcher catcher;
        qApp->installEventFilter(&catcher);
        std::unique_ptr<HelpWebEngineView> view(MakeView());
        QVERIFY(view);
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("vtryc_desktop.html"))));
        qApp->removeEventFilter(&catcher);
        QVERIFY(catcher.scheduler);
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        // While a view lives the engine keeps a timer armed for its next delayed task.
        QTRY_VERIFY(!dispatcher->registeredTimers(catcher.scheduler).isEmpty());
        view.reset();
        QTRY_VERIFY(dispatcher->registeredTimers(catcher.scheduler).isEmpty());
        view.reset(MakeView());
        QVERIFY(Load(view.get(), Page(QStringLiteral("http"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("Camera/camera.html"))));
        QVERIFY(view->IsPageShown());
        QTRY_VERIFY(!dispatcher->registeredTimers(catcher.scheduler).isEmpty());
        view.reset();
        WebEngineRest::Instance()->SetGraceMs(WebEngineRest::kGraceMs);
    }
};

static int RunHelpWebViewXvfb(int argc, char **argv)
{
    const int scale = qMax(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    qputenv("HOME", home.path().toLocal8Bit());
    // The engine's sandbox cannot run as root (a container's user); a user's run keeps it.
    WebEngineSandbox::DecideForProcess();
    XvfbDisplay display;
    if (!display.Start(QSize(1280, 800) * scale)) {
        std::fprintf(stderr, "tst_HelpWebViewXvfb: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestHelpWebViewXvfb test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunHelpWebViewXvfb)

#include "tst_HelpWebViewXvfb.moc"
