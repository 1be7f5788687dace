// The Gmail sender's sign-in window in its web view module, under a private X server, over the
// simulator's sign-in pages on its HTTPS port: the result read from the redirect page (the
// first address, both tokens, the expiry on an injected clock) with the window hidden there;
// redirect pages with a part missing, without "data" or with a "data" that is no object hand
// nothing on; a page that only carries the redirect address in its query, the redirect page
// over plain HTTP and a server whose certificate the store does not trust are never read. Then
// the whole road from the Email tab: the Gmail button opens the window, its result is saved
// with the tokens encrypted, and the window of a closed tab goes with it.
//
// The simulator's certificate is signed by a test CA made at test time, which the engine trusts
// through a private NSS store in this test's own home folder; nothing in the client ignores a
// certificate error.
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/notification/NotifyEmailWidget.h"
#include "apps/notification/NotifyGmailAuth.h"
#include "apps/notification/NotifyGmailLogin.h"
#include "apps/notification/NotifyGmailWebLogin.h"
#include "apps/notification/NotifyWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "platform/ClientSettingsStore.h"
#include "platform/WebEngineSandbox.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

constexpr qint64 kNow = 1800000000;

QUrl Page(const SimServer &sim, bool https, const QString &name, const QString &query = QString())
{
    QUrl url(QStringLiteral("%1://127.0.0.1:%2/gmail_notification/%3")
                 .arg(https ? QStringLiteral("https") : QStringLiteral("http"))
                 .arg(https ? sim.HttpsPort() : sim.Port())
                 .arg(name));
    url.setQuery(query);
    return url;
}

void SetPages(const QUrl &login, const QUrl &redirect)
{
    const auto settings = ClientSettingsStore::Open();
    settings->setValue(QStringLiteral("Notification/GmailLoginPage"), login.toString());
    settings->setValue(QStringLiteral("Notification/GmailRedirectPage"), redirect.toString());
}

// Runs a script in the window's page and waits for its answer: every evaluation the window
// asked for before has answered by then. An answer that comes after the wait has given up lands
// in a state of its own, never in this call's (by then gone) frame.
QVariant RunScript(NotifyGmailWebLogin *login, const QString &script)
{
    struct Answer
    {
        QVariant value;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    QPointer<NotifyGmailWebLogin> guard(login);
    login->GetView()->page()->runJavaScript(script, [answer](const QVariant &v) {
        answer->value = v;
        answer->done = true;
    });
    if (!QTest::qWaitFor([&] { return answer->done || !guard; }, kWaitMs)) {
        return QVariant();
    }
    return answer->value;
}

}  // namespace

class TestNotifyGmailLoginXvfb : public QObject
{
    Q_OBJECT

    TestCertificates m_certs;
    SimServer m_sim;
    SimServer m_untrusted;
    FakeMainDialog *m_main = nullptr;

    bool Trust()
    {
        // The engine's certificate store: NSS in the home folder (set by main).
        const QString store = QDir::homePath() + QStringLiteral("/.pki/nssdb");
        if (!QDir().mkpath(store)) {
            return false;
        }
        const QString db = QStringLiteral("sql:") + store;
        auto run = [](const QStringList &args) {
            QProcess process;
            process.start(QStringLiteral("certutil"), args);
            return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
                   process.exitCode() == 0;
        };
        return run({QStringLiteral("-N"), QStringLiteral("-d"), db, QStringLiteral("--empty-password")}) &&
               run({QStringLiteral("-A"), QStringLiteral("-d"), db, QStringLiteral("-n"), QStringLiteral("vantory-test-ca"),
                    QStringLiteral("-t"), QStringLiteral("C,,"), QStringLiteral("-i"),
                    m_certs.CertPath(QStringLiteral("ca"))});
    }

    // A window from the module with the clock injected, signed in to the pages set.
    NotifyGmailWebLogin *OpenLogin()
    {
        auto *login = qobject_cast<NotifyGmailWebLogin *>(NotifyGmailLogin::Create());
        if (login) {
            login->SetClock([] { return kNow; });
            login->Login();
            login->show();
        }
        return login;
    }

    static bool WaitForPage(NotifyGmailWebLogin *login, const QString &name)
    {
        return QTest::qWaitFor([&] { return login->GetView() && login->GetView()->url().path().endsWith(name); },
                               kWaitMs) &&
               QTest::qWaitFor(
                   [&] { return RunScript(login, QStringLiteral("document.readyState")).toString() == "complete"; },
                   kWaitMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
        QVERIFY2(Trust(), "certutil could not make the private certificate store");
        QVERIFY2(m_sim.Start({QStringLiteral("--https-port"), QStringLiteral("0"), QStringLiteral("--tls-cert"),
                              m_certs.CertPath(QLatin1String(TestCertificates::kCaSigned)),
                              QStringLiteral("--tls-key"), m_certs.KeyPath(QLatin1String(TestCertificates::kCaSigned))}),
                 qPrintable(m_sim.ErrorText()));
        QVERIFY2(m_untrusted.Start({QStringLiteral("--https-port"), QStringLiteral("0"), QStringLiteral("--tls-cert"),
                                    m_certs.CertPath(QLatin1String(TestCertificates::kSelfA)),
                                    QStringLiteral("--tls-key"), m_certs.KeyPath(QLatin1String(TestCertificates::kSelfA))}),
                 qPrintable(m_untrusted.ErrorText()));
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 800)}, 28);
        m_main->show();
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(m_sim.Reset() && SimSignIn::SignInWithStores(m_sim));
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        m_main->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        BorvAppFactory::Install();
        AppRegistrar::RegisterAll();
        WindowMgr::GetInstance()->SlotActivatePendingApp();
    }

    void cleanupTestCase()
    {
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        m_untrusted.Stop();
        delete m_main;
    }

    void signInResult()
    {
        SetPages(Page(m_sim, true, QStringLiteral("login.php"), QStringLiteral("version=2")),
                 Page(m_sim, true, QStringLiteral("redirect.php")));
        QPointer<NotifyGmailWebLogin> login = OpenLogin();
        QVERIFY(login);
        QSignalSpy results(login.data(), &NotifyGmailLogin::SigLoggedIn);
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, kWaitMs);
        const QList<QVariant> result = results.takeFirst();
        QCOMPARE(result.at(0).toString(), QStringLiteral("sender@gmail.example"));
        QCOMPARE(result.at(1).toString(), QStringLiteral("sim-access-token"));
        QCOMPARE(result.at(2).toLongLong(), kNow + 3600 - NotifyGmailAuth::kExpiryMarginSecs);
        QCOMPARE(result.at(3).toString(), QStringLiteral("sim-refresh-token"));
        // The user never sees the redirect page; the window stays alive for the next sign-in.
        QVERIFY(login->isHidden());
        login->Login();
        login->show();
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, kWaitMs);
        login->close();
        QTRY_VERIFY_WITH_TIMEOUT(!login, kWaitMs);
    }

    void nothingHandedOn_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QString>("lastPage");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("no address") << "https:variant=noaddress" << "https" << "redirect.php" << true;
        QTest::newRow("no access token") << "https:variant=notoken" << "https" << "redirect.php" << true;
        QTest::newRow("empty refresh token") << "https:variant=norefresh" << "https" << "redirect.php" << true;
        QTest::newRow("no data") << "https:variant=nodata" << "https" << "redirect.php" << true;
        QTest::newRow("data no object") << "https:variant=hostile" << "https" << "redirect.php" << true;
        QTest::newRow("address only in the query") << "https:variant=query" << "https" << "elsewhere.php" << false;
        QTest::newRow("redirect over plain HTTP") << "http:variant=ok" << "https" << "redirect.php" << false;
        QTest::newRow("untrusted certificate") << "untrusted:variant=ok" << "untrusted" << "login.php" << false;
    }

    void nothingHandedOn()
    {
        QFETCH(QString, login);
        QFETCH(QString, redirect);
        QFETCH(QString, lastPage);
        QFETCH(bool, hidden);
        const QString where = login.section(QLatin1Char(':'), 0, 0);
        const QString query = QStringLiteral("version=2&") + login.section(QLatin1Char(':'), 1);
        const SimServer &loginSim = where == QLatin1String("untrusted") ? m_untrusted : m_sim;
        const SimServer &redirectSim = redirect == QLatin1String("untrusted") ? m_untrusted : m_sim;
        SetPages(Page(loginSim, where != QLatin1String("http"), QStringLiteral("login.php"), query),
                 Page(redirectSim, true, QStringLiteral("redirect.php")));
        QPointer<NotifyGmailWebLogin> window = OpenLogin();
        QVERIFY(window);
        QSignalSpy results(window.data(), &NotifyGmailLogin::SigLoggedIn);
        QVERIFY2(WaitForPage(window, lastPage), window->GetView() ? qPrintable(window->GetView()->url().toString()) : "");
        // Every evaluation the window asked for has answered.
        RunScript(window, QStringLiteral("1"));
        if (where == QLatin1String("untrusted")) {
            // The page was refused, not shown with its certificate error ignored.
            QVERIFY(!window->IsCertificateOk(window->GetView()->url()));
            QCOMPARE(RunScript(window, QStringLiteral("typeof data")).toString(), QStringLiteral("undefined"));
        }
        QCOMPARE(results.count(), 0);
        QCOMPARE(window->isHidden(), hidden);
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    }

    void signInFromTheEmailTab()
    {
        QVERIFY(m_sim.Reset() && SimSignIn::SignInWithStores(m_sim));
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/notification/adv"),
                                     [] {
                                         Json::Value v;
                                         v["blSyncCRVMNotify"] = false;
                                         return v;
                                     }()),
                       "success", false));
        const bool shots = !qEnvironmentVariable("VANTORY_SCREENSHOT_DIR").isEmpty();
        SetPages(Page(m_sim, true, QStringLiteral("login.php"),
                      shots ? QStringLiteral("version=2&hold=1") : QStringLiteral("version=2")),
                 Page(m_sim, true, QStringLiteral("redirect.php")));
        QPointer<NotifyWidget> window = qobject_cast<NotifyWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_NOTIFICATION, 0, nullptr));
        QVERIFY(window);
        window->resize(1100, 760);
        window->QWidget::show();
        window->Activate();
        NotifyEmailWidget *email = window->GetEmailPanel();
        QTRY_VERIFY_WITH_TIMEOUT(!email->GetRecipientsField()->text().isEmpty() && !window->IsMasking(), kWaitMs);
        email->GetProviderBox()->setCurrentIndex(SMTP_SERVER_GMAIL);
        QVERIFY(email->GetGmailButton()->isVisible());
        email->GetGmailButton()->click();
        QPointer<NotifyGmailLogin> login = email->GetGmailLogin();
        QVERIFY(login);
        QVERIFY(login->isVisible());
        if (shots) {
            auto *web = qobject_cast<NotifyGmailWebLogin *>(login.data());
            QVERIFY(WaitForPage(web, QStringLiteral("login.php")));
            const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
            // The engine paints a frame or two after the load has ended.
            QTest::qWait(500);
            QVERIFY(login->grab().save(qEnvironmentVariable("VANTORY_SCREENSHOT_DIR") +
                                       QStringLiteral("/gmail-signin-x%1.png").arg(scale)));
            RunScript(web, QStringLiteral("document.getElementById('allow').click()"));
        }
        auto state = [this] { return m_sim.Control("GET", QStringLiteral("/__sim/notification"))["data"]; };
        QTRY_COMPARE_WITH_TIMEOUT(state()["email_sets"].size(), 1u, kWaitMs);
        const Json::Value set = state()["email_sets"][0];
        QVERIFY(set["params"]["oauthApply"].asBool());
        QCOMPARE(set["params"]["authUserName"].asString(), std::string("sender@gmail.example"));
        QCOMPARE(set["params"]["smtpServerProvider"].asString(), std::string("GMAIL"));
        // The tokens went as encrypted parameters, never in the clear.
        QCOMPARE(set["secrets"].size(), 2u);
        QVERIFY(state()["email"]["hasRefreshToken"].asBool());
        QVERIFY(login && login->isHidden());
        // The tab's window goes with the app, at once: a deletion left to a later turn of the
        // event loop would not happen when the app goes as the client ends, and the web engine
        // would be torn down after the application object.
        window->close();
        delete window.data();
        QVERIFY(!login);
    }
};

static int RunNotifyGmailLoginXvfb(int argc, char **argv)
{
    const int scale = qMax(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
    // The engine keeps its certificate store under the home folder: a private one for this test.
    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    qputenv("HOME", home.path().toLocal8Bit());
    // The engine's sandbox cannot run as root (a container's user); a user's run keeps it.
    WebEngineSandbox::DecideForProcess();
    XvfbDisplay display;
    if (!display.Start(QSize(1280, 800) * scale)) {
        std::fprintf(stderr, "tst_NotifyGmailLoginXvfb: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestNotifyGmailLoginXvfb test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunNotifyGmailLoginXvfb)

#include "tst_NotifyGmailLoginXvfb.moc"
