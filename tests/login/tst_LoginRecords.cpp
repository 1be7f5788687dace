// The login record and the history access, the login settings and proxy records of the client
// settings manager, and the login UI binding's plain parts.
#include <QHostInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "login/ui/LoginFormData.h"
#include "login/ui/LoginHelperBase.h"
#include "login/ui/LoginUiBase.h"
#include "tests/common/TestCertificates.h"
#include "webapi/WanHttpRequestSender.h"

namespace {
Json::Value ParseJson(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

BorvLoginInfo Login(const QString &host, int port, const QString &user, const QString &farlinkId = QString())
{
    BorvLoginInfo info;
    info.SetHost(host);
    info.SetPortNumber(port);
    info.SetUserPasswd(user, QStringLiteral("pw-") + user);
    info.SetFarlinkId(farlinkId);
    return info;
}

class FakeLoginUi : public QObject, public LoginUiBase
{
public:
    void SetLoginButtonEnabled(bool) override {}
    void SetFormEnabled(bool) override {}
    void SetFormType(LoginUiBase::FormType) override {}
    void SetLoading(bool) override {}
    void HideMessage() override {}
    void ShowErrorMessage(const QString &, const QString &, bool) override {}
    void ShowNormalMessage(const QString &) override {}
    void ShowSslErrorMsg(const char *, const char *) override {}
    void ShowDualAuthPanel() override {}
    void SetData(const LoginFormData &) override {}
    LoginFormData GetData() const override { return LoginFormData(); }
    LoginUiBase::FormType GetFormType() const override { return FORM_ACCOUNT; }
};
}  // namespace

class TestLoginRecords : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    TestCertificates m_certs;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("settings")));
        QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
    }

    void cleanup()
    {
        HistoryManager::FreeInstance();
        ClientSettingManager::FreeInstance();
    }

    void loginInfoFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("https");
        QTest::addColumn<bool>("valid");
        QTest::newRow("complete") << R"({"Host":"nas.example.com","Port":5001,"User":"admin","Https":true})"
                                  << "nas.example.com" << 5001 << true << true;
        QTest::newRow("port missing") << R"({"Host":"nas.example.com"})"
                                      << "nas.example.com" << 0 << false << false;
        QTest::newRow("mistyped members") << R"({"Host":5,"Port":"5000","Https":"yes"})"
                                          << "" << 0 << false << false;
        QTest::newRow("not an object") << "[1,2]"
                                       << "" << 0 << false << false;
    }
    void loginInfoFromJson()
    {
        QFETCH(QString, json);
        const BorvLoginInfo info(ParseJson(json));
        QTEST(info.GetHost(), "host");
        QTEST(info.GetPort(), "port");
        QTEST(info.IsHttps(), "https");
        QTEST(info.IsInfoValid(), "valid");
        QVERIFY(info.GetCertificate().isNull());
        QCOMPARE(info.GetUrlScheme(), info.IsHttps() ? QStringLiteral("https") : QStringLiteral("http"));
    }

    void deviceNameDefaultsToHostName()
    {
        QCOMPARE(BorvLoginInfo(ParseJson(R"({"Host":"a"})")).GetDeviceName(), QSysInfo::machineHostName());
        QCOMPARE(BorvLoginInfo(ParseJson(R"({"DeviceName":"desk-7"})")).GetDeviceName(),
                 QStringLiteral("desk-7"));
    }

    void resetKeepsDeviceAndFarlinkId()
    {
        BorvLoginInfo info(ParseJson(R"({"Host":"a","Port":1,"User":"u","Password":"p","Https":true,
                                         "DeviceId":"dev-1","FarlinkId":"my-nas"})"));
        info.SetSid(QStringLiteral("sid"));
        info.Reset();
        QVERIFY(info.GetHost().isEmpty() && info.GetUsername().isEmpty() && info.GetPassword().isEmpty());
        QVERIFY(info.GetSid().isEmpty());
        QCOMPARE(info.GetPort(), 0);
        QCOMPARE(info.IsHttps(), false);
        QCOMPARE(info.GetDeviceId(), QStringLiteral("dev-1"));
        QCOMPARE(info.GetFarlinkId(), QStringLiteral("my-nas"));
    }

    void certificateTextRoundTrip()
    {
        const QSslCertificate cert = m_certs.Certificate(QLatin1String(TestCertificates::kCaSigned));
        const QString text = BorvLoginInfo::ConvertCertToBase64Str(cert);
        QVERIFY(!text.isEmpty());
        QCOMPARE(BorvLoginInfo::ConvertBase64StrToCert(text), cert);
        Json::Value entry(Json::objectValue);
        entry["SslCert"] = text.toStdString();
        QCOMPARE(BorvLoginInfo(entry).GetCertificate(), cert);
        QVERIFY(BorvLoginInfo::ConvertCertToBase64Str(QSslCertificate()).isEmpty());
        QVERIFY(BorvLoginInfo::ConvertBase64StrToCert(QString()).isNull());
    }

    void historySingleton()
    {
        QVERIFY(!HistoryManager::GetInstance());
        HistoryManager::CreateInstance();
        HistoryManager *first = HistoryManager::GetInstance();
        QVERIFY(first);
        HistoryManager::CreateInstance();
        QCOMPARE(HistoryManager::GetInstance(), first);
    }

    void historyMatching_data()
    {
        QTest::addColumn<QStringList>("commits");  // host|port|user|farlink
        QTest::addColumn<QStringList>("history");  // newest first: host|user|farlink
        QTest::newRow("same login twice")
            << QStringList{"h|5000|admin|", "h|5000|admin|"} << QStringList{"h|admin|"};
        QTest::newRow("second account on the same host")
            << QStringList{"h|5000|admin|", "h|5000|op|"} << QStringList{"h|op|", "h|admin|"};
        QTest::newRow("user names match exactly")
            << QStringList{"h|5000|admin|", "h|5000|Admin|"} << QStringList{"h|Admin|", "h|admin|"};
        QTest::newRow("host names match exactly")
            << QStringList{"h|5000|admin|", "H|5000|admin|"} << QStringList{"H|admin|", "h|admin|"};
        QTest::newRow("another port")
            << QStringList{"h|5000|admin|", "h|5001|admin|"} << QStringList{"h|admin|", "h|admin|"};
        QTest::newRow("Farlink IDs match whatever their case")
            << QStringList{"127.0.0.1|5000|admin|My-NAS", "127.0.0.1|7000|admin|my-nas"}
            << QStringList{"127.0.0.1|admin|my-nas"};
        QTest::newRow("Farlink and direct are separate")
            << QStringList{"127.0.0.1|7000|admin|my-nas", "nas|5000|admin|"}
            << QStringList{"nas|admin|", "127.0.0.1|admin|my-nas"};
        QTest::newRow("an older entry moves to the front")
            << QStringList{"a|1|u|", "b|1|u|", "a|1|u|"} << QStringList{"a|u|", "b|u|"};
    }
    void historyMatching()
    {
        QFETCH(QStringList, commits);
        HistoryManager::CreateInstance();
        HistoryManager *history = HistoryManager::GetInstance();
        for (const QString &commit : commits) {
            const QStringList f = commit.split(QLatin1Char('|'));
            BorvLoginInfo login = Login(f[0], f[1].toInt(), f[2], f[3]);
            history->CommitLoginInfo(QStringLiteral("server"), login, false);
        }
        QStringList entries;
        for (const Json::Value &entry : history->GetHistory()) {
            entries << QStringLiteral("%1|%2|%3")
                           .arg(QString::fromStdString(JsonIn(entry, "Host", "")),
                                QString::fromStdString(JsonIn(entry, "User", "")),
                                QString::fromStdString(JsonIn(entry, "FarlinkId", "")));
        }
        QTEST(entries, "history");
    }

    void historyRecordsPasswordOnlyWhenAsked()
    {
        HistoryManager::CreateInstance();
        HistoryManager *history = HistoryManager::GetInstance();
        BorvLoginInfo a = Login(QStringLiteral("a"), 1, QStringLiteral("u"));
        a.SetDeviceId(QStringLiteral("dev-a"));
        history->CommitLoginInfo(QStringLiteral("A"), a, true);
        BorvLoginInfo b = Login(QStringLiteral("b"), 1, QStringLiteral("u"));
        history->CommitLoginInfo(QStringLiteral("B"), b, false);
        bool saved = true;
        QVERIFY(history->GetPasswd(saved, QString(), QStringLiteral("b"), 1, QStringLiteral("u")).isEmpty());
        QVERIFY(!saved);
        QVERIFY(!history->GetHistory().first().isMember("Password"));
        QCOMPARE(history->GetPasswd(saved, QString(), QStringLiteral("a"), 1, QStringLiteral("u")),
                 QStringLiteral("pw-u"));
        QVERIFY(saved);
        QCOMPARE(history->GetDeviceId(a), QStringLiteral("dev-a"));
        QCOMPARE(history->GetDeviceId(Login(QStringLiteral("a"), 2, QStringLiteral("u"))), QString());
        QCOMPARE(history->GetLastLoginHistory().GetHost(), QStringLiteral("b"));
        history->DeleteHistory(history->GetHistory().first());
        QCOMPARE(history->GetLastLoginHistory().GetHost(), QStringLiteral("a"));
        history->DeleteAllHistory();
        QVERIFY(!history->GetLastLoginHistory().IsInfoValid());
    }

    void temporaryCertificate()
    {
        HistoryManager::CreateInstance();
        HistoryManager *history = HistoryManager::GetInstance();
        const QSslCertificate accepted = m_certs.Certificate(QLatin1String(TestCertificates::kSelfA));
        const QSslCertificate saved = m_certs.Certificate(QLatin1String(TestCertificates::kSelfB));
        // Nothing known: the certificate accepted during the sign-in is remembered for the run.
        BorvLoginInfo pending =
            Login(QStringLiteral("127.0.0.1"), 7000, QStringLiteral("admin"), QStringLiteral("my-nas"));
        pending.SetCertificate(accepted);
        history->CommitTmpCertificate(pending);
        QCOMPARE(history->GetCert(QStringLiteral("my-nas"), QStringLiteral("127.0.0.1"), 7000,
                                  QStringLiteral("admin")),
                 accepted);
        QCOMPARE(history->GetCert(QString(), QStringLiteral("127.0.0.1"), 7000, QStringLiteral("x")),
                 accepted);
        // The commit of the sign-in ends the pending record; the entry holds the certificate.
        history->CommitLoginInfo(QStringLiteral("nas"), pending, false);
        QCOMPARE(history->GetCert(QStringLiteral("MY-NAS"), QString(), 0, QStringLiteral("admin")), accepted);
        QVERIFY(history->GetCert(QString(), QStringLiteral("127.0.0.1"), 7000, QStringLiteral("x")).isNull());
        // A connection with a certificate on record keeps it: a new one is not taken over.
        BorvLoginInfo other = pending;
        other.SetCertificate(saved);
        history->CommitTmpCertificate(other);
        QCOMPARE(history->GetCert(QStringLiteral("my-nas"), QString(), 0, QStringLiteral("admin")), accepted);
    }

    void initialFormFromHistory()
    {
        HistoryManager::CreateInstance();
        ClientSettingManager::CreateInstance();
        {
            ClientSettings settings;
            settings.SetAutoLogin(true);
            settings.Save();
        }
        LoginHelperBase *helper = LoginHelperBase::GetLoginHelper(this);
        LoginFormData form;
        bool pwdSaved = true, autoLogin = false, helperAutoLogin = true;
        helper->FillInitialLoginInfo(form, pwdSaved, autoLogin, helperAutoLogin);
        QVERIFY(form.IsDefault());
        QVERIFY(!pwdSaved);
        QVERIFY(autoLogin);
        QVERIFY(!helperAutoLogin);

        BorvLoginInfo direct = Login(QStringLiteral("nas.example.com"), 5001, QStringLiteral("admin"));
        direct.SetHttps(true);
        HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("nas"), direct, true);
        helper->FillInitialLoginInfo(form, pwdSaved, autoLogin, helperAutoLogin);
        QCOMPARE(form.address, QStringLiteral("nas.example.com:5001"));
        QCOMPARE(form.user, QStringLiteral("admin"));
        QCOMPARE(form.password, QStringLiteral("pw-admin"));
        QVERIFY(form.https);
        QVERIFY(pwdSaved);

        BorvLoginInfo relay =
            Login(QStringLiteral("127.0.0.1"), 7000, QStringLiteral("op"), QStringLiteral("my-nas"));
        HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("nas"), relay, false);
        helper->FillInitialLoginInfo(form, pwdSaved, autoLogin, helperAutoLogin);
        QCOMPARE(form.address, QStringLiteral("my-nas"));
        QVERIFY(form.password.isEmpty());
        QVERIFY(!pwdSaved);
        delete helper;
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                  QStringLiteral("Vantory Client"))
            .clear();
    }

    void loginSettingsFromClientSettings_data()
    {
        QTest::addColumn<bool>("autoLogin");
        QTest::addColumn<bool>("remember");
        QTest::newRow("auto login off, password saving on") << false << true;
        QTest::newRow("both on") << true << true;
        QTest::newRow("both off") << false << false;
    }
    void loginSettingsFromClientSettings()
    {
        QFETCH(bool, autoLogin);
        QFETCH(bool, remember);
        {
            ClientSettings settings;
            settings.SetAutoLogin(autoLogin);
            settings.SetRememberPassword(remember);
            settings.Save();
        }
        ClientSettingManager::CreateInstance();
        ClientSettingManager *first = ClientSettingManager::GetInstance();
        ClientSettingManager::CreateInstance();
        QCOMPARE(ClientSettingManager::GetInstance(), first);
        const LoginSettings login = first->GetLoginSettings();
        QCOMPARE(login.IsAutoLogin, autoLogin);
        QCOMPARE(login.IsSavingPwd, remember);
        QVERIFY(login.IsHttpsAllowed);
    }

    void proxyReachesTheWanSender()
    {
        {
            ClientSettings settings;
            settings.SetProxyType(2);
            settings.SetProxyIp(QStringLiteral("proxy.example.com"));
            settings.SetProxyPort(3128);
            settings.SetProxyAuthEnabled(false);
            settings.SetProxyAuthUserName(QStringLiteral("squid"));
            settings.SetProxyAuthPasswd(QStringLiteral("proxy-pw"));
            settings.Save();
        }
        ClientSettingManager::CreateInstance();
        const ProxySettings proxy = ClientSettingManager::GetInstance()->GetProxySettings();
        QCOMPARE(proxy.password.Get(), QStringLiteral("proxy-pw"));  // clear in memory
        const WanProxySettings wan = WanHttpRequestSender::GetProxySettings();
        QCOMPARE(wan.type, 2);
        QCOMPARE(wan.ip, QStringLiteral("proxy.example.com"));
        QCOMPARE(wan.port, 3128);
        // Authentication off: the HTTP proxy without credentials, though a user name is stored.
        const QNetworkProxy applied = WanHttpRequestSender::MakeProxy(wan);
        QCOMPARE(applied.type(), QNetworkProxy::HttpProxy);
        QVERIFY(applied.user().isEmpty() && applied.password().isEmpty());
        // The store holds the password protected only.
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                        QStringLiteral("Vantory Client"));
        QVERIFY(
            !store.value(QStringLiteral("ProxyAuthPasswd")).toString().contains(QStringLiteral("proxy-pw")));
        store.clear();
        ClientSettingManager::GetInstance()->GetProxySettings();
        QCOMPARE(WanHttpRequestSender::GetProxySettings().type, 0);
    }

    // The stored proxy password reaches the request sender unread: it is unprotected when a
    // proxy with authentication is made of it, and the sender gets it in clear then. A proxy
    // without authentication never reads it.
    void proxyPasswordUnprotectedWhenTheSenderUsesIt_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("authEnabled");
        QTest::newRow("manual proxy with authentication") << 2 << true;
        QTest::newRow("manual proxy without authentication") << 2 << false;
        QTest::newRow("no proxy, authentication left on") << 0 << true;
    }
    void proxyPasswordUnprotectedWhenTheSenderUsesIt()
    {
        QFETCH(int, type);
        QFETCH(bool, authEnabled);
        {
            ClientSettings settings;
            settings.SetProxyType(type);
            settings.SetProxyIp(QStringLiteral("proxy.example.com"));
            settings.SetProxyPort(3128);
            settings.SetProxyAuthEnabled(authEnabled);
            settings.SetProxyAuthUserName(QStringLiteral("squid"));
            settings.SetProxyAuthPasswd(QStringLiteral("proxy-pw"));
            settings.Save();
        }
        ClientSettingManager::CreateInstance();
        const WanProxySettings wan = WanHttpRequestSender::GetProxySettings();
        QVERIFY(!wan.password.IsMade());
        const QNetworkProxy applied = WanHttpRequestSender::MakeProxy(wan);
        const bool used = type != 0 && authEnabled;
        QCOMPARE(applied.password(), used ? QStringLiteral("proxy-pw") : QString());
        QCOMPARE(wan.password.IsMade(), used);
        // Each reading of the settings hands the password on unread again.
        const ProxySettings proxy = ClientSettingManager::GetInstance()->GetProxySettings();
        QVERIFY(!proxy.password.IsMade());
        QCOMPARE(proxy.password.Get(), QStringLiteral("proxy-pw"));
        QCOMPARE(WanHttpRequestSender::GetProxySettings().password.Get(), QStringLiteral("proxy-pw"));
    }

    void settingsRecordsJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("proxyIp");
        QTest::addColumn<int>("proxyType");
        QTest::newRow("empty object") << "{}"
                                      << "0.0.0.0" << 0;
        QTest::newRow("manual") << R"({"ProxyType":2,"ProxyIP":"10.0.0.8"})"
                                << "10.0.0.8" << 2;
    }
    void settingsRecordsJson()
    {
        QFETCH(QString, json);
        const ProxySettings proxy = ProxySettings::FromJson(ParseJson(json));
        QTEST(proxy.address, "proxyIp");
        QTEST(proxy.type, "proxyType");
        const ProxySettings back = ProxySettings::FromJson(proxy.ToJson());
        QCOMPARE(back.address, proxy.address);
        QCOMPARE(back.type, proxy.type);
        const LoginSettings none = LoginSettings::FromJson(ParseJson(json));
        QVERIFY(!none.IsAutoLogin && !none.IsSavingPwd && !none.IsHttpsAllowed);
        LoginSettings all;
        all.IsAutoLogin = all.IsSavingPwd = all.IsHttpsAllowed = true;
        const LoginSettings again = LoginSettings::FromJson(all.ToJson());
        QVERIFY(again.IsAutoLogin && again.IsSavingPwd && again.IsHttpsAllowed);
    }

    void formDefault_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("new") << -1 << true;
        for (int i = 0; i < 7; ++i)
            QTest::addRow("field %d set", i) << i << false;
    }
    void formDefault()
    {
        QFETCH(int, field);
        LoginFormData form;
        switch (field) {
            case 0:
                form.address = QStringLiteral("a");
                break;
            case 1:
                form.user = QStringLiteral("u");
                break;
            case 2:
                form.password = QStringLiteral("p");
                break;
            case 3:
                form.https = true;
                break;
            case 4:
                form.otpCode = QStringLiteral("123456");
                break;
            case 5:
                form.enableDeviceToken = true;
                break;
            case 6:
                form.staySignedIn = true;
                break;
            default:
                break;
        }
        QTEST(form.IsDefault(), "isDefault");
    }

    void destroyedUiTellsItsListeners()
    {
        auto *ui = new FakeLoginUi();
        QSignalSpy destroyed(ui->GetSignalHelper(), SIGNAL(SigDestroyed()));
        delete ui;
        QCOMPARE(destroyed.count(), 1);
    }
};

QTEST_MAIN(TestLoginRecords)
#include "tst_LoginRecords.moc"
