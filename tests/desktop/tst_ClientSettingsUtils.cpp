// The helpers around the client settings store: login-history matching and deletion, the
// settings migration in every state (stores of older versions and stores already in the
// current form), the portable-client test, clearing the store, and the journal configuration
// ("LoggingConfig") with its category and level names.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "core/JournalConfigurer.h"
#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsConvert.h"
#include "desktop/ClientSettingsUtils.h"
#include "desktop/DebugLogger.h"
#include "desktop/UpgraderSettings.h"
#include "platform/DataProtection.h"
#include "tests/common/JournalCapture.h"

namespace {
QSettings *Store()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                         QStringLiteral("Vantory Client"));
}

void Put(const QString &key, const QVariant &value)
{
    QScopedPointer<QSettings> store(Store());
    store->setValue(key, value);
}

QVariant Stored(const QString &key)
{
    QScopedPointer<QSettings> store(Store());
    return store->value(key);
}

Json::Value Parsed(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// The protected form of a password made without the entropy value, as older versions stored
// history passwords.
QString ProtectWithoutEntropy(const QString &plain)
{
    QByteArray blob;
    if (!DataProtection::Protect(plain.toUtf8(), QByteArray(), blob))
        return QString();
    return QString::fromLatin1(blob.toBase64());
}

const char kHistory[] = R"([
  {"Host":"cam.example.com","Port":5000,"User":"admin","ServerName":"Lobby","Https":true,"Password":"p1","SslCert":"c1"},
  {"Host":"CAM.EXAMPLE.COM","Port":5000,"User":"Admin"},
  {"Host":"cam.example.com","Port":5001,"User":"admin"},
  {"Host":"cam.example.com","Port":5000,"User":"operator"},
  {"Host":"other","Port":"5000","User":"admin"},
  {"Host":"cam.example.com","Port":5000,"User":"admin","ServerName":7}
])";
}  // namespace

class TestClientSettingsUtils : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    }

    void init()
    {
        QScopedPointer<QSettings> store(Store());
        store->clear();
    }

    // ---- login history ----------------------------------------------------------------

    void matching_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("matches");  // indexes into kHistory
        QTest::newRow("same") << "cam.example.com" << 5000 << "admin" << QList<int>{0, 1, 5};
        QTest::newRow("letter case ignored") << "Cam.Example.Com" << 5000 << "ADMIN" << QList<int>{0, 1, 5};
        QTest::newRow("other port") << "cam.example.com" << 5001 << "admin" << QList<int>{2};
        QTest::newRow("other user") << "cam.example.com" << 5000 << "operator" << QList<int>{3};
        QTest::newRow("port of another type") << "other" << 5000 << "admin" << QList<int>{};
        QTest::newRow("nothing") << "nowhere" << 1 << "admin" << QList<int>{};
    }
    void matching()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QList<int>, matches);
        const Json::Value history = Parsed(QString::fromLatin1(kHistory));
        QList<int> found;
        for (Json::ArrayIndex i = 0; i < history.size(); ++i) {
            if (IsSameHistoryEntry(history[i], host, port, user))
                found.append(int(i));
        }
        QCOMPARE(found, matches);

        ClientSettings settings;
        settings.SetLoginHistory(QString::fromLatin1(kHistory));
        settings.Save();
        const Json::Value first = ClientSettingsUtils::GetMatchingHistoryJson(host, port, user);
        QCOMPARE(first, matches.isEmpty() ? Json::Value() : history[matches.first()]);

        ClientSettingsUtils::DeleteHistoryEntry(host, port, user);
        const Json::Value left = ClientSettingsUtils::GetHistoryJson();
        QCOMPARE(int(left.size()), int(history.size()) - matches.size());
        for (const Json::Value &entry : left)
            QVERIFY(!IsSameHistoryEntry(entry, host, port, user));
        // Stored compact, also when nothing matched.
        QCOMPARE(ClientSettings().GetLoginHistory(), QString::fromStdString(VTRYJson::Write(left, true)));
    }

    void historyEntry()
    {
        const Json::Value history = Parsed(QString::fromLatin1(kHistory));
        const LoginHistoryEntry full = ClientSettingsUtils::GetLoginHistoryEntry(history[0]);
        QCOMPARE(full.port, 5000);
        QCOMPARE(full.hasPassword, true);
        QCOMPARE(full.https, true);
        QCOMPARE(full.serverName, QStringLiteral("Lobby"));
        QCOMPARE(full.host, QStringLiteral("cam.example.com"));
        QCOMPARE(full.user, QStringLiteral("admin"));
        QCOMPARE(full.password, QStringLiteral("p1"));
        QCOMPARE(full.sslCert, QStringLiteral("c1"));
        // Members of another type read as missing.
        const LoginHistoryEntry odd = ClientSettingsUtils::GetLoginHistoryEntry(history[4]);
        QCOMPARE(odd.port, 0);
        QCOMPARE(odd.hasPassword, false);
        QCOMPARE(ClientSettingsUtils::GetLoginHistoryEntry(history[5]).serverName, QString());
        QCOMPARE(ClientSettingsUtils::GetLoginHistoryEntry(Json::Value("text")).host, QString());
    }

    void historyOfOtherKinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("no JSON") << "[{";
        QTest::newRow("object") << R"({"Host":"a"})";
        QTest::newRow("null") << "null\n";
    }
    void historyOfOtherKinds()
    {
        QFETCH(QString, text);
        ClientSettings settings;
        settings.SetLoginHistory(text);
        settings.SetSessionCookie(text);
        settings.Save();
        QVERIFY(ClientSettingsUtils::GetHistoryJson().isArray());
        QCOMPARE(ClientSettingsUtils::GetHistoryJson().size(), 0u);
        QCOMPARE(ClientSettingsUtils::GetMatchingHistoryJson(QStringLiteral("a"), 0, QString()), Json::Value());
        QVERIFY(ClientSettingsUtils::GetCookieJson().isObject());
        QCOMPARE(ClientSettingsUtils::GetCookieJson().size(), text.startsWith(QLatin1Char('{')) ? 1u : 0u);
    }

    void deleteAllHistory()
    {
        ClientSettings settings;
        settings.SetLoginHistory(QString::fromLatin1(kHistory));
        settings.Save();
        ClientSettingsUtils::DeleteAllHistory();
        QCOMPARE(ClientSettings().GetLoginHistory(), QString());
        QCOMPARE(Stored(QStringLiteral("LoginHistory")).toString(), QString());
    }

    // ---- migration --------------------------------------------------------------------

    // Stores of older versions: history passwords protected without the entropy value, a
    // plain proxy password. Stores in the current form: both already bound to it, which the
    // migration keeps as they are. The state becomes 3 whatever it was.
    void migration_data()
    {
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<bool>("currentForm");
        QTest::addColumn<bool>("historyMigrated");
        QTest::addColumn<bool>("proxyMigrated");
        QTest::newRow("new machine, old forms") << QVariant() << false << true << true;
        QTest::newRow("state 0, current forms") << QVariant(0) << true << false << false;
        QTest::newRow("state 1, old forms") << QVariant(1) << false << true << true;
        QTest::newRow("state 2, old forms") << QVariant(2) << false << false << true;
        QTest::newRow("state 3") << QVariant(3) << false << false << false;
        QTest::newRow("state 7") << QVariant(7) << false << false << false;
        QTest::newRow("negative state") << QVariant(-4) << false << true << true;
    }
    void migration()
    {
        QFETCH(QVariant, state);
        QFETCH(bool, currentForm);
        QFETCH(bool, historyMigrated);
        QFETCH(bool, proxyMigrated);
        const QString oldForm = ProtectWithoutEntropy(QStringLiteral("history-secret"));
        const QString currentHistory = ClientSettingsUtils::EncryptString(QStringLiteral("history-secret"));
        const QString currentProxy = ClientSettingsUtils::EncryptString(QStringLiteral("proxy-secret"));
        QVERIFY(!oldForm.isEmpty());
        Json::Value history(Json::arrayValue);
        Json::Value entry;
        entry["Host"] = "cam";
        entry["Port"] = 5000;
        entry["User"] = "admin";
        entry["Password"] = (currentForm ? currentHistory : oldForm).toStdString();
        history.append(entry);
        Json::Value noPassword;
        noPassword["Host"] = "other";
        history.append(noPassword);
        Json::Value unreadable;
        unreadable["Host"] = "third";
        unreadable["Password"] = "not a protected form";
        history.append(unreadable);
        const QString historyText = QString::fromStdString(VTRYJson::Write(history, false));
        Put(QStringLiteral("LoginHistory"), historyText);
        const QString proxyText = currentForm ? currentProxy : QStringLiteral("proxy-secret");
        Put(QStringLiteral("ProxyAuthPasswd"), proxyText);
        if (state.isValid())
            UpgraderSettings::SetState(state.toInt());

        JournalCapture journal;
        ClientSettingsUtils::RunUpgrader();

        QCOMPARE(UpgraderSettings::GetState(), 3);
        const QString storedHistory = Stored(QStringLiteral("LoginHistory")).toString();
        const QString storedProxy = Stored(QStringLiteral("ProxyAuthPasswd")).toString();
        if (historyMigrated) {
            QVERIFY(storedHistory.endsWith(QLatin1Char('\n')));
            const Json::Value migrated = Parsed(storedHistory);
            QCOMPARE(migrated.size(), 3u);
            QCOMPARE(ClientSettingsUtils::DecryptString(QString::fromStdString(migrated[0]["Password"].asString()), false),
                     QStringLiteral("history-secret"));
            QVERIFY(!migrated[1].isMember("Password"));
            // One that cannot be unprotected becomes a protected empty text; the entry stays.
            bool ok = false;
            QCOMPARE(ClientSettingsUtils::DecryptString(QString::fromStdString(migrated[2]["Password"].asString()), false,
                                                        &ok),
                     QString());
            QVERIFY(ok);
        } else if (currentForm) {
            const Json::Value kept = Parsed(storedHistory);
            QCOMPARE(QString::fromStdString(kept[0]["Password"].asString()), currentHistory);
        } else {
            QCOMPARE(storedHistory, historyText);
        }
        if (proxyMigrated) {
            QVERIFY(storedProxy != proxyText);
            QCOMPARE(ClientSettingsUtils::DecryptString(storedProxy, false), QStringLiteral("proxy-secret"));
        } else {
            QCOMPARE(storedProxy, proxyText);
        }
        QCOMPARE(ClientSettings().GetProxyAuthPasswd(),
                 proxyMigrated || currentForm ? QStringLiteral("proxy-secret") : QString());
        const QString lines = journal.Lines().join(QLatin1Char('\n'));
        QVERIFY(!lines.contains(QStringLiteral("secret")));

        // The next start runs nothing.
        const QString before = Stored(QStringLiteral("LoginHistory")).toString();
        ClientSettingsUtils::RunUpgrader();
        QCOMPARE(Stored(QStringLiteral("LoginHistory")).toString(), before);
        QCOMPARE(UpgraderSettings::GetState(), 3);
    }

    void migrationOfNoHistory()
    {
        ClientSettingsUtils::RunUpgrader();
        QCOMPARE(Stored(QStringLiteral("LoginHistory")).toString(), QStringLiteral("null\n"));
        QCOMPARE(ClientSettingsUtils::GetHistoryJson().size(), 0u);
        // An absent proxy password becomes the protected form of the empty text.
        bool ok = false;
        QCOMPARE(ClientSettingsUtils::DecryptString(Stored(QStringLiteral("ProxyAuthPasswd")).toString(), false, &ok),
                 QString());
        QVERIFY(ok);
    }

    // ---- store ------------------------------------------------------------------------

    void portable_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<bool>("portable");
        QTest::newRow("the packaged program") << "/usr/bin/vantory-client" << false;
        QTest::newRow("letter case differs") << "/usr/bin/Vantory-Client" << true;
        QTest::newRow("a build folder") << "/home/op/vantory/build/bin/vantory-client" << true;
        QTest::newRow("another folder of the same name") << "/usr/local/bin/vantory-client" << true;
        QTest::newRow("empty") << "" << true;
    }
    void portable()
    {
        QFETCH(QString, executable);
        QFETCH(bool, portable);
        QCOMPARE(ClientSettingsUtils::IsPortableExecutable(executable), portable);
    }

    void runningTestIsPortable() { QVERIFY(ClientSettingsUtils::IsRunningPortableClient()); }

    void clearSettings()
    {
        Put(QStringLiteral("InstallerLang"), QStringLiteral("1031"));
        {
            ClientSettings settings;
            settings.SetLanguage(QStringLiteral("jpn"));
            settings.SetProxyPort(8080);
            settings.Save();
        }
        UpgraderSettings::SetState(3);
        ClientSettingsUtils::ClearClientSettings();
        {
            QScopedPointer<QSettings> store(Store());
            QVERIFY(store->allKeys().isEmpty());
        }
        QCOMPARE(UpgraderSettings::GetState(), 0);
        // The next object behaves as on a first run: the language is derived anew (no
        // installer language any more) and the whole store is written.
        QCOMPARE(ClientSettings().GetLanguage(), QStringLiteral("enu"));
        QScopedPointer<QSettings> store(Store());
        QCOMPARE(store->value(QStringLiteral("ProxyPort")).toInt(), 0);
        QVERIFY(store->contains(QStringLiteral("ShowHwLabel")));
    }

    // ---- journal configuration --------------------------------------------------------

    void names_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("back");  // the number the name gives
        QTest::newRow("GENERAL") << 0 << "GENERAL" << 0;
        QTest::newRow("WEBAPI") << 12 << "WEBAPI" << 12;
        QTest::newRow("unnamed 16") << 16 << "UNNAMED" << 16;
        QTest::newRow("NATIVE_CLIENT") << 60 << "NATIVE_CLIENT" << 60;
        QTest::newRow("VIDEO_ANALYTICS") << 56 << "VIDEO_ANALYTICS" << 56;
        QTest::newRow("QT") << 69 << "QT" << 69;
        QTest::newRow("no entry 40") << 40 << "ACTRULE" << 33;
        QTest::newRow("no entry 55") << 55 << "ACTRULE" << 33;
    }
    void names()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(int, back);
        QCOMPARE(ClientSettingsConvert::MapLogCategToString(LOG_CATEG(number)), name);
        bool known = false;
        QCOMPARE(int(ClientSettingsConvert::MapStringToLogCateg(name, &known)), back);
        QVERIFY(known);
    }

    void unknownNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("IVA (no journal number)") << "IVA";
        QTest::newRow("LC_TOTAL") << "LC_TOTAL";
        QTest::newRow("letter case") << "webapi";
        QTest::newRow("unknown") << "NOPE";
        QTest::newRow("empty") << "";
    }
    void unknownNames()
    {
        QFETCH(QString, name);
        bool known = true;
        QCOMPARE(int(ClientSettingsConvert::MapStringToLogCateg(name, &known)), 0);
        QVERIFY(!known);
        known = true;
        QCOMPARE(int(ClientSettingsConvert::MapStringToLogLevel(name, &known)), 0);
        QVERIFY(!known);
    }

    void levelNames_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::newRow("disabled") << -1 << "LOG_DISABLE";
        QTest::newRow("alarm") << 0 << "LOG_ALARM";
        QTest::newRow("warning") << 2 << "LOG_WARN";
        QTest::newRow("debug") << 5 << "LOG_DEBUG";
        QTest::newRow("debug3") << 7 << "LOG_DEBUG3";
    }
    void levelNames()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QCOMPARE(ClientSettingsConvert::MapLogLevelToString(LOG_LEVEL(level)), name);
        QCOMPARE(int(ClientSettingsConvert::MapStringToLogLevel(name)), level);
        QCOMPARE(ClientSettingsConvert::MapLogLevelToString(LOG_LEVEL(42)), QStringLiteral("LOG_DISABLE"));
        QCOMPARE(ClientSettingsConvert::MapTimeUnitFromBool(true), JOURNAL_TIME_UNIT_MILLISECOND);
        QCOMPARE(ClientSettingsConvert::MapTimeUnitFromBool(false), JOURNAL_TIME_UNIT_SECOND);
        QCOMPARE(ClientSettingsConvert::MapBoolFromTimeUnit(JOURNAL_TIME_UNIT_MILLISECOND), true);
        QCOMPARE(ClientSettingsConvert::MapBoolFromTimeUnit(JOURNAL_TIME_UNIT_NONE), false);
    }

    void applyLoggingConfig_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<int>("timeUnit");
        QTest::addColumn<int>("webapiLevel");  // -2: unchanged
        QTest::addColumn<int>("generalLevel");
        QTest::newRow("none") << "" << int(JOURNAL_TIME_UNIT_SECOND) << -2 << -2;
        QTest::newRow("no JSON") << "{Levels" << int(JOURNAL_TIME_UNIT_SECOND) << -2 << -2;
        QTest::newRow("milliseconds") << R"({"LogMs":true})" << int(JOURNAL_TIME_UNIT_MILLISECOND) << -2 << -2;
        QTest::newRow("one level") << R"({"Levels":{"WEBAPI":"LOG_DEBUG"}})" << int(JOURNAL_TIME_UNIT_SECOND) << 5
                                   << -2;
        QTest::newRow("unknown names skipped")
            << R"({"Levels":{"NOPE":"LOG_DEBUG3","WEBAPI":"LOUD","IVA":"LOG_DEBUG2","GENERAL":7}})"
            << int(JOURNAL_TIME_UNIT_SECOND) << -2 << -2;
        QTest::newRow("levels of another type") << R"({"Levels":["WEBAPI"],"LogMs":"yes"})"
                                                << int(JOURNAL_TIME_UNIT_SECOND) << -2 << -2;
    }
    void applyLoggingConfig()
    {
        QFETCH(QString, config);
        QFETCH(int, timeUnit);
        QFETCH(int, webapiLevel);
        QFETCH(int, generalLevel);
        JournalConfigurer configurer(nullptr, QStringLiteral("tst_csu_apply_%1").arg(QCoreApplication::applicationPid()));
        configurer.SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_ERROR);
        configurer.SetLevel(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING);
        configurer.SetTimeUnit(JOURNAL_TIME_UNIT_MILLISECOND);
        const bool enable = configurer.GetEnable();
        const QString path = configurer.GetJournalTempDir();
        ClientSettings settings;
        settings.SetLoggingConfig(config);
        settings.Save();
        ClientSettingsUtils::ApplyLoggingConfig(&configurer);
        QCOMPARE(int(configurer.GetTimeUnit()), timeUnit);
        QCOMPARE(int(configurer.GetLevel(LOG_CATEG_WEBAPI)), webapiLevel == -2 ? int(LOG_LEVEL_ERROR) : webapiLevel);
        QCOMPARE(int(configurer.GetLevel(LOG_CATEG_GENERAL)),
                 generalLevel == -2 ? int(LOG_LEVEL_WARNING) : generalLevel);
        QCOMPARE(configurer.GetEnable(), enable);
        QCOMPARE(configurer.GetJournalTempDir(), path);
    }

    // What SaveDebugSetting stores reads back into another configurer unchanged.
    void savedLevels()
    {
        JournalConfigurer source(nullptr, QStringLiteral("tst_csu_save_%1").arg(QCoreApplication::applicationPid()));
        source.SetTimeUnit(JOURNAL_TIME_UNIT_MILLISECOND);
        source.SetLevel(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG3);
        source.SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING);
        source.SetLevel(LOG_CATEG_USB, LOG_LEVEL_DEBUG2);
        const QString folder = m_home.filePath(QStringLiteral("journal"));
        source.SetLogPath(folder);
        ClientSettingsUtils::SaveDebugSetting(&source);

        const Json::Value stored = ClientSettingsUtils::GetLoggingConfigJson();
        QVERIFY(!ClientSettings().GetLoggingConfig().contains(QLatin1Char('\n')));
        QCOMPARE(stored["LogMs"], Json::Value(true));
        QCOMPARE(stored["Enable"], Json::Value(source.GetEnable()));
        QCOMPARE(QString::fromStdString(stored["Path"].asString()), source.GetJournalTempDir());
        const Json::Value &levels = stored["Levels"];
        QCOMPARE(levels.size(), 65u);
        for (const char *absent : {"USB", "LUMENBOX", "DEBUGTOOL", "IVA", "LC_TOTAL"})
            QVERIFY2(!levels.isMember(absent), absent);
        QCOMPARE(levels["DOWNLOAD"], Json::Value("LOG_DEBUG3"));
        QCOMPARE(levels["WEBAPI"], Json::Value("LOG_WARN"));

        JournalConfigurer target(nullptr, QStringLiteral("tst_csu_load_%1").arg(QCoreApplication::applicationPid()));
        target.SetLevel(LOG_CATEG_USB, LOG_LEVEL_ALARM);
        ClientSettingsUtils::ApplyLoggingConfig(&target);
        QCOMPARE(target.GetTimeUnit(), JOURNAL_TIME_UNIT_MILLISECOND);
        for (int number = 0; number < LOG_CATEG_TOTAL; ++number) {
            if (!DebugLogger::LogCategEnumMap().contains(number) ||
                ClientSettingsConvert::LogCategClientDisable().contains(number)) {
                continue;
            }
            QCOMPARE(int(target.GetLevel(LOG_CATEG(number))), int(source.GetLevel(LOG_CATEG(number))));
        }
        QCOMPARE(target.GetLevel(LOG_CATEG_USB), LOG_LEVEL_ALARM);
    }
};

QTEST_MAIN(TestClientSettingsUtils)
#include "tst_ClientSettingsUtils.moc"
