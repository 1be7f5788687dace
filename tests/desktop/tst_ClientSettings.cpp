// The client settings: every key's default, stored form and read-back, the first run, the
// autostart entry, and the protection of stored passwords (round trips, unprotection failing
// closed: an empty text, never garbage; the proxy password unprotected on its first read).
#include <sys/stat.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsUtils.h"
#include "platform/DataProtection.h"
#include "tests/common/JournalCapture.h"

namespace {
// The caller owns the returned object, and destroying it writes its pending changes. It opens a
// path redirected by initTestCase(), so it must not be used before that.
QSettings *Store()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                         QStringLiteral("Vantory Client"));
}

// Works out the expected default on the machine at hand: the download folder, or the desktop where
// the system names none. A fixed path would hold only for one user.
QString DefaultDownloads()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QDir::toNativeSeparators(folder);
}

// A member of the settings by its key.
QVariant Get(const ClientSettings &s, const QString &key)
{
    // The table uses the store's own key names, so one row name selects the stored value and the
    // member alike. The lambdas capture the settings by reference, which is fine as they are
    // called before the function returns.
    const QHash<QString, std::function<QVariant()>> getters{
        {"AutoLogin", [&] { return QVariant(s.IsAutoLogin()); }},
        {"RememberPassword", [&] { return QVariant(s.IsRememberPassword()); }},
        {"RunOnStartup", [&] { return QVariant(s.IsRunOnStartup()); }},
        {"AlwaysAskDownloadLocation", [&] { return QVariant(s.IsAlwaysAskDownloadLocation()); }},
        {"ClearDownload", [&] { return QVariant(s.IsClearDownload()); }},
        {"UseTestUpdateServer", [&] { return QVariant(s.IsUseTestUpdateServer()); }},
        {"DisplayZoom", [&] { return QVariant(s.GetDisplayZoom()); }},
        {"Name", [&] { return QVariant(s.GetName()); }},
        {"LoginLang", [&] { return QVariant(s.GetLanguage()); }},
        {"DownloadLocation", [&] { return QVariant(s.GetDownloadLocation()); }},
        {"LoginHistory", [&] { return QVariant(s.GetLoginHistory()); }},
        {"SessionCookie", [&] { return QVariant(s.GetSessionCookie()); }},
        {"LoggingConfig", [&] { return QVariant(s.GetLoggingConfig()); }},
        {"DebugConfig", [&] { return QVariant(s.GetDebugConfig()); }},
        {"DownloadHistory", [&] { return QVariant(s.GetDownloadHistory()); }},
        {"ShortLinkBase", [&] { return QVariant(s.GetShortLinkBase()); }},
        {"WinGeometry", [&] { return QVariant(s.GetGeometry()); }},
        {"WinStates", [&] { return QVariant(s.GetWindowState()); }},
        {"ProxyType", [&] { return QVariant(s.GetProxyType()); }},
        {"ProxyIP", [&] { return QVariant(s.GetProxyIp()); }},
        {"ProxyPort", [&] { return QVariant(s.GetProxyPort()); }},
        {"ProxyAuthEnabled", [&] { return QVariant(s.IsProxyAuthEnabled()); }},
        {"ProxyAuthUserName", [&] { return QVariant(s.GetProxyAuthUserName()); }},
        {"HideVntIcon", [&] { return QVariant(s.IsHideVntIcon()); }},
        {"EnableGpuDecoder", [&] { return QVariant(s.IsEnableGpuDecoder()); }},
        {"AutoBalance", [&] { return QVariant(s.IsAutoBalance()); }},
        {"MaxGpuDecoderNum", [&] { return QVariant(s.GetMaxGpuDecoderNum()); }},
        {"LowestResolution", [&] { return QVariant(s.GetLowestResolution()); }},
        {"ShowHwLabel", [&] { return QVariant(s.IsShowHwLabel()); }},
    };
    // The fallback getter returns an invalid variant for an unknown key; calling an empty
    // std::function instead would throw.
    return getters.value(key, [] { return QVariant(); })();
}

// Counterpart of Get() with the same keys: converts the variant to the type each setter takes. The
// proxy password is in neither table, as its stored form differs at every protection; it has tests
// of its own.
void Set(ClientSettings &s, const QString &key, const QVariant &v)
{
    const QHash<QString, std::function<void()>> setters{
        {"AutoLogin", [&] { s.SetAutoLogin(v.toBool()); }},
        {"RememberPassword", [&] { s.SetRememberPassword(v.toBool()); }},
        {"RunOnStartup", [&] { s.SetRunOnStartup(v.toBool()); }},
        {"AlwaysAskDownloadLocation", [&] { s.SetAlwaysAskDownloadLocation(v.toBool()); }},
        {"ClearDownload", [&] { s.SetClearDownload(v.toBool()); }},
        {"UseTestUpdateServer", [&] { s.SetUseTestUpdateServer(v.toBool()); }},
        {"DisplayZoom", [&] { s.SetDisplayZoom(v.toFloat()); }},
        {"Name", [&] { s.SetName(v.toString()); }},
        {"LoginLang", [&] { s.SetLanguage(v.toString()); }},
        {"DownloadLocation", [&] { s.SetDownloadLocation(v.toString()); }},
        {"LoginHistory", [&] { s.SetLoginHistory(v.toString()); }},
        {"SessionCookie", [&] { s.SetSessionCookie(v.toString()); }},
        {"LoggingConfig", [&] { s.SetLoggingConfig(v.toString()); }},
        {"DebugConfig", [&] { s.SetDebugConfig(v.toString()); }},
        {"DownloadHistory", [&] { s.SetDownloadHistory(v.toString()); }},
        {"ShortLinkBase", [&] { s.SetShortLinkBase(v.toString()); }},
        {"WinGeometry", [&] { s.SetGeometry(v.toRect()); }},
        {"WinStates", [&] { s.SetWindowState(v.toInt()); }},
        {"ProxyType", [&] { s.SetProxyType(v.toInt()); }},
        {"ProxyIP", [&] { s.SetProxyIp(v.toString()); }},
        {"ProxyPort", [&] { s.SetProxyPort(v.toInt()); }},
        {"ProxyAuthEnabled", [&] { s.SetProxyAuthEnabled(v.toBool()); }},
        {"ProxyAuthUserName", [&] { s.SetProxyAuthUserName(v.toString()); }},
        {"HideVntIcon", [&] { s.SetHideVntIcon(v.toBool()); }},
        {"EnableGpuDecoder", [&] { s.SetEnableGpuDecoder(v.toBool()); }},
        {"AutoBalance", [&] { s.SetAutoBalance(v.toBool()); }},
        {"MaxGpuDecoderNum", [&] { s.SetMaxGpuDecoderNum(v.toInt()); }},
        {"LowestResolution", [&] { s.SetLowestResolution(v.toInt()); }},
        {"ShowHwLabel", [&] { s.SetShowHwLabel(v.toBool()); }},
    };
    // Checked before the lookup because a missing key would yield an empty std::function, and
    // calling that throws. A failure here is recorded and leaves only this helper, not the calling
    // test.
    QVERIFY2(setters.contains(key), qPrintable(key));
    setters.value(key)();
}

// Returns the permission bits alone, with the file type masked off: a regular file of st_mode
// 0100600 gives 0600. A path that cannot be examined gives -1, which equals no expected mode.
int ModeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}
}  // namespace

// The tests share one settings store and one key file below a temporary folder, and init() empties
// both before every row. A typical test fills the store directly, constructs ClientSettings, which
// reads it, and then looks at the store again through a separate QSettings.
class TestClientSettings : public QObject
{
    Q_OBJECT

private:
    // Holds the files the tests write; the folder goes away with the test object.
    QTemporaryDir m_home;

    // Brings back the state of a user who never ran the client: no key file, no key in memory and
    // an empty store. The autostart entry is not covered, so tests that create one remove it
    // themselves.
    void FreshUser()
    {
        // The result is ignored on purpose, as before the first test there is no key file.
        QFile::remove(DataProtection::KeyFilePath());
        // The key stays in memory after its first use. Without this call the next test would go on
        // with the old key and would not meet the missing file.
        DataProtection::ForgetKey();
        QScopedPointer<QSettings> store(Store());
        store->clear();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The autostart entry is placed below this folder, so it has to be set before any path is
        // asked for.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // Affects only QSettings objects created afterwards, so it belongs at the very start.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("settings")));
    }

    void init() { FreshUser(); }

    // Every key: its value on an empty store, the stored text after a first run, a changed
    // value's stored text and its read-back; a changed member makes the objects differ.
    void keys_data()
    {
        // The typed values are checked through the getters, the texts through the raw store. That
        // way a change of the stored form is noticed even if reading and writing still agree with
        // each other.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("byDefault");
        QTest::addColumn<QString>("storedDefault");
        QTest::addColumn<QVariant>("changed");
        QTest::addColumn<QString>("storedChanged");
        const QString downloads = DefaultDownloads();
        QTest::newRow("AutoLogin") << "AutoLogin" << QVariant(false) << "false" << QVariant(true) << "true";
        QTest::newRow("RememberPassword") << "RememberPassword" << QVariant(true) << "true" << QVariant(false)
                                          << "false";
        QTest::newRow("RunOnStartup") << "RunOnStartup" << QVariant(false) << "false" << QVariant(true) << "true";
        QTest::newRow("AlwaysAskDownloadLocation")
            << "AlwaysAskDownloadLocation" << QVariant(false) << "false" << QVariant(true) << "true";
        QTest::newRow("ClearDownload") << "ClearDownload" << QVariant(false) << "false" << QVariant(true) << "true";
        QTest::newRow("UseTestUpdateServer") << "UseTestUpdateServer" << QVariant(false) << "false"
                                             << QVariant(true) << "true";
        // 0.0 and 1.5 are exact in binary, so the comparison after a trip through text needs no
        // tolerance.
        QTest::newRow("DisplayZoom") << "DisplayZoom" << QVariant(0.0f) << "0" << QVariant(1.5f) << "1.5";
        QTest::newRow("Name") << "Name" << QVariant(QString()) << "" << QVariant(QStringLiteral("Lobby PC"))
                              << "Lobby PC";
        QTest::newRow("LoginLang") << "LoginLang" << QVariant(QStringLiteral("enu")) << "enu"
                                   << QVariant(QStringLiteral("cht")) << "cht";
        // The default depends on the machine, so it is computed; the changed folder need not
        // exist.
        QTest::newRow("DownloadLocation") << "DownloadLocation" << QVariant(downloads) << downloads
                                          << QVariant(QStringLiteral("/srv/exports")) << "/srv/exports";
        QTest::newRow("LoginHistory") << "LoginHistory" << QVariant(QString()) << ""
                                      << QVariant(QStringLiteral(R"([{"Host":"a"}])")) << R"([{"Host":"a"}])";
        QTest::newRow("SessionCookie") << "SessionCookie" << QVariant(QString()) << ""
                                       << QVariant(QStringLiteral(R"({"sid":"x"})")) << R"({"sid":"x"})";
        QTest::newRow("LoggingConfig") << "LoggingConfig" << QVariant(QString()) << ""
                                       << QVariant(QStringLiteral(R"({"LogMs":true})")) << R"({"LogMs":true})";
        QTest::newRow("DebugConfig") << "DebugConfig" << QVariant(QString()) << ""
                                     << QVariant(QStringLiteral("{}")) << "{}";
        QTest::newRow("DownloadHistory") << "DownloadHistory" << QVariant(QString()) << ""
                                         << QVariant(QStringLiteral("[]")) << "[]";
        QTest::newRow("ShortLinkBase") << "ShortLinkBase" << QVariant(QStringLiteral("https://go.borvath.com/"))
                                       << "https://go.borvath.com/" << QVariant(QStringLiteral("http://127.0.0.1:8/"))
                                       << "http://127.0.0.1:8/";
        // The text lists left, top, width and height, separated by commas. A store without
        // geometry therefore reads as an empty rectangle at 1, 1, and the first run writes just
        // that.
        QTest::newRow("WinGeometry") << "WinGeometry" << QVariant(QRect(1, 1, 0, 0)) << "1,1,0,0"
                                     << QVariant(QRect(10, 20, 800, 600)) << "10,20,800,600";
        // The stored number is Qt's own window state value, where Qt::WindowMaximized is 2.
        QTest::newRow("WinStates") << "WinStates" << QVariant(0) << "0" << QVariant(int(Qt::WindowMaximized)) << "2";
        QTest::newRow("ProxyType") << "ProxyType" << QVariant(0) << "0" << QVariant(2) << "2";
        QTest::newRow("ProxyIP") << "ProxyIP" << QVariant(QStringLiteral("0.0.0.0")) << "0.0.0.0"
                                 << QVariant(QStringLiteral("10.0.0.7")) << "10.0.0.7";
        QTest::newRow("ProxyPort") << "ProxyPort" << QVariant(0) << "0" << QVariant(3128) << "3128";
        QTest::newRow("ProxyAuthEnabled") << "ProxyAuthEnabled" << QVariant(false) << "false" << QVariant(true)
                                          << "true";
        QTest::newRow("ProxyAuthUserName") << "ProxyAuthUserName" << QVariant(QString()) << ""
                                           << QVariant(QStringLiteral("squid")) << "squid";
        QTest::newRow("HideVntIcon") << "HideVntIcon" << QVariant(false) << "false" << QVariant(true) << "true";
        QTest::newRow("EnableGpuDecoder") << "EnableGpuDecoder" << QVariant(false) << "false" << QVariant(true)
                                          << "true";
        QTest::newRow("AutoBalance") << "AutoBalance" << QVariant(false) << "false" << QVariant(true) << "true";
        // 500 has to come back unchanged, so a cap below it, on saving or on reading, would fail
        // this row.
        QTest::newRow("MaxGpuDecoderNum") << "MaxGpuDecoderNum" << QVariant(16) << "16" << QVariant(500) << "500";
        QTest::newRow("LowestResolution") << "LowestResolution" << QVariant(0) << "0" << QVariant(2073600)
                                          << "2073600";
        QTest::newRow("ShowHwLabel") << "ShowHwLabel" << QVariant(false) << "false" << QVariant(true) << "true";
    }
    void keys()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, byDefault);
        QFETCH(QString, storedDefault);
        QFETCH(QVariant, changed);
        QFETCH(QString, storedChanged);
        // Constructing the settings on an empty store already writes the defaults; the check of
        // the stored text below happens without any Save().
        const ClientSettings fresh;
        QCOMPARE(Get(fresh, key), byDefault);
        {
            QScopedPointer<QSettings> store(Store());
            QCOMPARE(store->value(key).toString(), storedDefault);
        }
        ClientSettings settings;
        // This second object reads what the first one wrote, so equality shows that the stored
        // defaults read back as the defaults.
        QVERIFY(settings == fresh);
        Set(settings, key, changed);
        // With one row per key, this proves for each listed member that it takes part in the
        // comparison. A member left out of the operator fails its row here.
        QVERIFY(settings != fresh);
        settings.Save();
        {
            QScopedPointer<QSettings> store(Store());
            QCOMPARE(store->value(key).toString(), storedChanged);
        }
        // Built from the store alone, so a setter that changed only the object in memory would be
        // noticed.
        const ClientSettings back;
        QCOMPARE(Get(back, key), changed);
        QVERIFY(back == settings);
        // Reset brings every member back to its default, except the display name; the
        // geometry's default is the null rectangle (reading moves its corner to 1, 1), the
        // language's the empty text (reading derives one).
        ClientSettings reset = back;
        // Works on a copy and is not saved, so the store keeps the changed value.
        reset.Reset();
        // For the Name row "Lobby PC" must survive the reset; the other rows start out from their
        // listed default.
        QVariant resetValue = key == QLatin1String("Name") ? changed : byDefault;
        if (key == QLatin1String("WinGeometry"))
            resetValue = QRect();
        if (key == QLatin1String("LoginLang"))
            resetValue = QString();  // derived again at the next read
        QCOMPARE(Get(reset, key), resetValue);
        // The RunOnStartup row has created an autostart entry by saving. FreshUser() leaves that
        // file alone, and later tests must not find it.
        QFile::remove(ClientSettings::GetStartupLinkPath());
    }

    void displayZoomText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<float>("zoom");
        QTest::newRow("whole") << "2" << 2.0f;
        QTest::newRow("fraction") << "1.25" << 1.25f;
        // A text that is no number reads as 0, the same as the default, and not as an error.
        QTest::newRow("no number") << "big" << 0.0f;
    }
    void displayZoomText()
    {
        QFETCH(QString, stored);
        QFETCH(float, zoom);
        {
            QScopedPointer<QSettings> store(Store());
            // With a language in the store none has to be derived, so the zoom text is the only
            // thing this test varies.
            store->setValue(QStringLiteral("LoginLang"), QStringLiteral("enu"));
            store->setValue(QStringLiteral("DisplayZoom"), stored);
        }
        QCOMPARE(ClientSettings().GetDisplayZoom(), zoom);
        // The zoom can also be read without a settings object; both ways must agree on every text,
        // including the unreadable one.
        QCOMPARE(ClientSettingsUtils::GetDisplayZoom(), zoom);
    }

    // The autostart entry follows "RunOnStartup" at every save; an existing entry is kept.
    void autostartEntry()
    {
        const QString path = ClientSettings::GetStartupLinkPath();
        // The folder comes from XDG_CONFIG_HOME as set in initTestCase(), which shows that the
        // real user's autostart folder is left out of this.
        QCOMPARE(path, m_home.filePath(QStringLiteral("config/autostart/Borvath Vantory Client.desktop")));
        ClientSettings settings;
        settings.SetRunOnStartup(true);
        settings.Save();
        QFile entry(path);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // The entry must match byte for byte and start the running program, which here is the test
        // itself.
        QCOMPARE(entry.readAll(), ClientSettings::MakeStartupEntry(QCoreApplication::applicationFilePath()));
        entry.close();
        // Someone's own entry stays untouched while the flag stays set.
        QVERIFY(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write("[Desktop Entry]\nExec=mine\n");
        entry.close();
        // The flag is still set and the file exists, so this save must not write over it.
        settings.Save();
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QCOMPARE(entry.readAll(), QByteArray("[Desktop Entry]\nExec=mine\n"));
        entry.close();
        // Clearing the flag removes the entry even though its content is no longer what the client
        // wrote.
        settings.SetRunOnStartup(false);
        settings.Save();
        QVERIFY(!QFileInfo::exists(path));
        // Removed at every save with the flag clear, not only when it changes.
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // Opening for writing has created an empty file, which is enough to count as an entry.
        entry.close();
        settings.Save();
        QVERIFY(!QFileInfo::exists(path));
    }

    void autostartExec_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QByteArray>("exec");
        QTest::newRow("plain") << "/usr/bin/vantory-client" << QByteArray("Exec=\"/usr/bin/vantory-client\"");
        QTest::newRow("blank") << "/opt/my app/client" << QByteArray("Exec=\"/opt/my app/client\"");
        QTest::newRow("reserved characters")
            << "/opt/v$1`x\"\\y%z" << QByteArray("Exec=\"/opt/v\\\\$1\\\\`x\\\\\"\\\\\\\\y%%z\"");
        // The break is written as a backslash and the letter n. A real line break would end the
        // Exec line and turn the rest of the path into a line of its own.
        QTest::newRow("line break") << "/opt/a\nb" << QByteArray("Exec=\"/opt/a\\nb\"");
    }
    void autostartExec()
    {
        QFETCH(QString, executable);
        QFETCH(QByteArray, exec);
        // Split into lines so that contains() below compares whole lines: an Exec line with
        // anything before or after the expected text does not match.
        const QList<QByteArray> lines = ClientSettings::MakeStartupEntry(executable).split('\n');
        QCOMPARE(lines.first(), QByteArray("[Desktop Entry]"));
        QVERIFY2(lines.contains(exec), ClientSettings::MakeStartupEntry(executable).constData());
        QVERIFY(lines.contains(QByteArray("Type=Application")));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("s3cret!");
        // Covers characters that take two and three bytes in UTF-8, where a mix-up of characters
        // and bytes would cut the text short.
        QTest::newRow("non-ascii") << QStringLiteral("pässwörd-密码");
        QTest::newRow("long") << QString(3000, QLatin1Char('x'));
    }
    void roundTrip()
    {
        QFETCH(QString, password);
        {
            // The object lives in a scope of its own, so what is checked afterwards can come only
            // from the store.
            ClientSettings settings;
            settings.SetAutoLogin(true);
            settings.SetRememberPassword(false);
            settings.SetProxyType(2);
            settings.SetProxyIp(QStringLiteral("proxy.example.com"));
            settings.SetProxyPort(3128);
            settings.SetProxyAuthEnabled(true);
            settings.SetProxyAuthUserName(QStringLiteral("squid"));
            settings.SetProxyAuthPasswd(password);
            settings.Save();
        }
        QScopedPointer<QSettings> store(Store());
        const QString stored = store->value(QStringLiteral("ProxyAuthPasswd")).toString();
        // Stored protected, also when empty; never the plain text.
        QVERIFY(!stored.isEmpty());
        // The empty password is let through first, since every text contains the empty text.
        QVERIFY(password.isEmpty() || !stored.contains(password));
        // Base64 alone would hide the plain text from the check above, so the decoded bytes are
        // searched too.
        QVERIFY(!QByteArray::fromBase64(stored.toLatin1()).contains(password.toUtf8()) || password.isEmpty());
        QCOMPARE(store->value(QStringLiteral("ProxyType")).toInt(), 2);
        // The other members are checked along with the password because one Save() writes them
        // together.
        QCOMPARE(store->value(QStringLiteral("AutoLogin")).toBool(), true);
        const ClientSettings back;
        QCOMPARE(back.IsAutoLogin(), true);
        QCOMPARE(back.IsRememberPassword(), false);
        QCOMPARE(back.GetProxyIp(), QStringLiteral("proxy.example.com"));
        QCOMPARE(back.GetProxyPort(), 3128);
        QCOMPARE(back.IsProxyAuthEnabled(), true);
        QCOMPARE(back.GetProxyAuthUserName(), QStringLiteral("squid"));
        QCOMPARE(back.GetProxyAuthPasswd(), password);
    }

    void languageOfFirstRun_data()
    {
        QTest::addColumn<QVariant>("installerLang");
        QTest::addColumn<QString>("language");
        QTest::newRow("German installer") << QVariant(QStringLiteral("1031")) << "ger";
        QTest::newRow("Portuguese (Portugal)") << QVariant(QStringLiteral("2070")) << "ptg";
        // An id without a known language falls back to the same "enu" as a store without any id.
        QTest::newRow("unknown id") << QVariant(QStringLiteral("9999")) << "enu";
        // The invalid variant tells the test to leave the key out altogether, which is not the
        // same as storing an empty one.
        QTest::newRow("none") << QVariant() << "enu";
    }
    void languageOfFirstRun()
    {
        QFETCH(QVariant, installerLang);
        QFETCH(QString, language);
        {
            QScopedPointer<QSettings> store(Store());
            if (installerLang.isValid()) {
                store->setValue(QStringLiteral("InstallerLang"), installerLang);
            }
        }
        // Read alone, the language is the same, and nothing is written.
        QCOMPARE(ClientSettings::StoredLanguage(), language);
        {
            QScopedPointer<QSettings> store(Store());
            // This has to be checked before the first ClientSettings is constructed, because its
            // constructor writes both keys.
            QVERIFY(!store->contains(QStringLiteral("LoginLang")));
            QVERIFY(!store->contains(QStringLiteral("RememberPassword")));
        }
        QCOMPARE(ClientSettings().GetLanguage(), language);
        // The first run stores the derived language and the defaults at once.
        QScopedPointer<QSettings> store(Store());
        QCOMPARE(store->value(QStringLiteral("LoginLang")).toString(), language);
        QCOMPARE(store->value(QStringLiteral("RememberPassword")).toBool(), true);
        // A key that has nothing to do with the language shows that the other defaults were stored
        // too.
        QVERIFY(store->contains(QStringLiteral("WinGeometry")));
        // A stored language stays in force whatever the installer says.
        store->setValue(QStringLiteral("LoginLang"), QStringLiteral("jpn"));
        // 1031 alone would give "ger", as the first row shows, so the "jpn" expected below can
        // come only from the stored language.
        store->setValue(QStringLiteral("InstallerLang"), QStringLiteral("1031"));
        // Writes the changes out now, as this store object stays alive to the end of the test.
        store->sync();
        QCOMPARE(ClientSettings().GetLanguage(), QStringLiteral("jpn"));
        QCOMPARE(ClientSettings::StoredLanguage(), QStringLiteral("jpn"));
    }

    void windowGeometry_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QRect>("read");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "10,20,800,600" << QRect(10, 20, 800, 600) << "10,20,800,600";
        // Moved off the origin with its size: a restore never loses a pixel.
        QTest::newRow("at the origin") << "0,0,800,600" << QRect(1, 1, 800, 600) << "1,1,800,600";
        // One unusable part discards the whole rectangle: the valid position 10, 20 is dropped as
        // well, and the result is the same as for an empty store.
        QTest::newRow("no width") << "10,20,0,600" << QRect(1, 1, 0, 0) << "1,1,0,0";
        QTest::newRow("three parts") << "10,20,800" << QRect(1, 1, 0, 0) << "1,1,0,0";
        QTest::newRow("no number") << "a,b,c,d" << QRect(1, 1, 0, 0) << "1,1,0,0";
        // Negative positions are valid, as a screen may lie to the left of or above the main one;
        // they must be neither refused nor moved.
        QTest::newRow("negative position")
            << "-1280,-5,1280,660" << QRect(-1280, -5, 1280, 660) << "-1280,-5,1280,660";
    }
    void windowGeometry()
    {
        QFETCH(QString, stored);
        QFETCH(QRect, read);
        QFETCH(QString, written);
        {
            QScopedPointer<QSettings> store(Store());
            store->setValue(QStringLiteral("LoginLang"), QStringLiteral("enu"));
            store->setValue(QStringLiteral("WinGeometry"), stored);
            // Stored next to each geometry to show that a refused rectangle does not take the
            // window state with it.
            store->setValue(QStringLiteral("WinStates"), int(Qt::WindowMaximized));
        }
        ClientSettings settings;
        QCOMPARE(settings.GetGeometry(), read);
        QCOMPARE(settings.GetWindowState(), int(Qt::WindowMaximized));
        settings.Save();
        QScopedPointer<QSettings> store(Store());
        // Saving writes the rectangle as it was read, not the text found: "10,20,800" is replaced
        // with "1,1,0,0".
        QCOMPARE(store->value(QStringLiteral("WinGeometry")).toString(), written);
    }

    // Two stored forms of one password do not match as text. Whoever compares passwords by their
    // stored forms can conclude that they are equal, but not that they differ.
    void twoProtectionsDiffer()
    {
        const QString a = ClientSettingsUtils::EncryptString(QStringLiteral("same"));
        const QString b = ClientSettingsUtils::EncryptString(QStringLiteral("same"));
        QVERIFY(a != b);  // a fresh nonce each time
        // Both forms open with the same key although their nonces differ, because each form
        // carries its own nonce.
        QCOMPARE(ClientSettingsUtils::DecryptString(a, false), QStringLiteral("same"));
        QCOMPARE(ClientSettingsUtils::DecryptString(b, false), QStringLiteral("same"));
    }

    // The protected text ends at the first zero character: of the seven characters going in, only
    // the three before it come back.
    void textEndsAtZero()
    {
        const QString text = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
        QCOMPARE(ClientSettingsUtils::DecryptString(ClientSettingsUtils::EncryptString(text), false),
                 QStringLiteral("abc"));
    }

    void keyFileIsPrivate()
    {
        // FreshUser() has removed the key file, so this call has to create it; the modes checked
        // next are those of a newly made file and its folder.
        QVERIFY(!ClientSettingsUtils::EncryptString(QStringLiteral("x")).isEmpty());
        QCOMPARE(ModeOf(DataProtection::KeyFilePath()), 0600);
        // The folder must be closed to others too, as whoever may write to it could exchange the
        // key file.
        QCOMPARE(ModeOf(QFileInfo(DataProtection::KeyFilePath()).absolutePath()), 0700);
    }

    void failsClosed_data()
    {
        // Names the one thing that failsClosed() spoils; everything else about the protected form
        // stays intact, so each row fails for its own reason.
        QTest::addColumn<QString>("damage");
        QTest::newRow("another user's key") << "key";
        QTest::newRow("key file missing") << "nokey";
        QTest::newRow("key readable by others") << "keymode";
        QTest::newRow("cipher byte changed") << "cipher";
        QTest::newRow("tag byte changed") << "tag";
        QTest::newRow("nonce byte changed") << "nonce";
        QTest::newRow("truncated") << "short";
        QTest::newRow("other entropy") << "entropy";
        QTest::newRow("not Base64 of a blob") << "garbage";
        QTest::newRow("unknown version") << "version";
    }
    void failsClosed()
    {
        QFETCH(QString, damage);
        // Created before the text is protected, so lines written while protecting are captured as
        // well.
        JournalCapture journal;
        const QString protectedText = ClientSettingsUtils::EncryptString(QStringLiteral("hunter2-hunter2"));
        // The decoded form starts with one version byte and twelve nonce bytes, followed by the
        // cipher text, with the tag at the end. The changes below rely on this order.
        QByteArray blob = QByteArray::fromBase64(protectedText.toLatin1());
        const QString keyPath = DataProtection::KeyFilePath();
        bool withoutEntropy = false;
        if (damage == QLatin1String("key")) {
            // Writing over the existing file keeps its mode, so only the key bytes differ. The
            // file object goes out of scope with this branch, which writes the bytes out before
            // they are read.
            QFile key(keyPath);
            QVERIFY(key.open(QIODevice::WriteOnly));
            key.write(QByteArray(32, 'k'));
        } else if (damage == QLatin1String("nokey")) {
            QVERIFY(QFile::remove(keyPath));
        } else if (damage == QLatin1String("keymode")) {
            // The key itself is still the right one; being readable by others is reason enough to
            // refuse it.
            QVERIFY(::chmod(QFile::encodeName(keyPath).constData(), 0644) == 0);
        } else if (damage == QLatin1String("cipher")) {
            // Index 15 is the third byte of the cipher text: 1 version byte and 12 nonce bytes
            // come before it. Flipping a single bit must be enough to fail.
            blob[1 + 12 + 2] = char(blob[1 + 12 + 2] ^ 0x01);
        } else if (damage == QLatin1String("tag")) {
            // The last byte belongs to the tag, so cipher text and nonce stay correct and only the
            // authentication fails.
            blob[blob.size() - 1] = char(blob[blob.size() - 1] ^ 0x80);
        } else if (damage == QLatin1String("nonce")) {
            // Index 3 lies within the nonce, which takes up indexes 1 to 12.
            blob[3] = char(blob[3] ^ 0x10);
        } else if (damage == QLatin1String("short")) {
            // Takes the end of the tag and more off the form, so what is left no longer carries a
            // valid tag.
            blob.chop(17);
        } else if (damage == QLatin1String("entropy")) {
            // EncryptString() protects with entropy, so asking for the text without it must fail
            // even with the right key and an unchanged form.
            withoutEntropy = true;
        } else if (damage == QLatin1String("garbage")) {
            blob = QByteArray("not a protected form");
        } else if (damage == QLatin1String("version")) {
            // The first byte is the version; the form is refused although its remaining bytes are
            // correct.
            blob[0] = 2;
        }
        // The key is read once per process: a damaged key file is what another process meets.
        DataProtection::ForgetKey();
        // The "garbage" row passes a text that is not valid Base64 as it stands; the other rows
        // encode their changed bytes again, so decoding works and the failure comes later.
        const QString text = damage == QLatin1String("garbage") ? QStringLiteral("not base64 at all!")
                                                                : QString::fromLatin1(blob.toBase64());
        QCOMPARE(ClientSettingsUtils::DecryptString(text, withoutEntropy), QString());
        // The caller sees only an empty text, so the journal is the place where a failure can be
        // told from an empty password.
        QVERIFY(journal.Contains(QStringLiteral("Failed to decrypt password!")));
        // The secret contains "hunter2" twice; looking for this part alone also catches a line
        // that shows only a piece of it.
        QVERIFY(!journal.Lines().join(QLatin1Char('\n')).contains(QStringLiteral("hunter2")));
    }

    // The stored proxy password is unprotected when first read, not when the store is read: a
    // start reads the settings many times before anything needs the password. Each row starts
    // from a stored form, reads the password first or not, then reads, saves or compares.
    void proxyPasswordUnprotectedOnFirstRead_data()
    {
        QTest::addColumn<QString>("stored");  // "protected", "damaged", "plain" or "none"
        QTest::addColumn<bool>("readFirst");
        QTest::addColumn<QString>("step");  // "read", "save" or "compare"
        // What reading the password must give: the secret for an intact form, the empty text for
        // any other.
        QTest::addColumn<QString>("plain");
        const QString secret = QStringLiteral("proxy-secret");
        QTest::newRow("read after start") << "protected" << false << "read" << secret;
        QTest::newRow("saved unread") << "protected" << false << "save" << secret;
        QTest::newRow("saved read") << "protected" << true << "save" << secret;
        QTest::newRow("compared unread") << "protected" << false << "compare" << secret;
        QTest::newRow("compared read") << "protected" << true << "compare" << secret;
        QTest::newRow("damaged value read") << "damaged" << false << "read" << QString();
        // Differs from the next row only in whether the password was read before saving, which
        // decides if the damaged form is kept or replaced.
        QTest::newRow("damaged value saved unread") << "damaged" << false << "save" << QString();
        QTest::newRow("damaged value saved read") << "damaged" << true << "save" << QString();
        QTest::newRow("damaged value compared") << "damaged" << false << "compare" << QString();
        QTest::newRow("plain text saved unread") << "plain" << false << "save" << QString();
        QTest::newRow("no password read") << "none" << false << "read" << QString();
        QTest::newRow("no password saved") << "none" << false << "save" << QString();
        QTest::newRow("no password compared") << "none" << false << "compare" << QString();
    }
    void proxyPasswordUnprotectedOnFirstRead()
    {
        QFETCH(QString, stored);
        QFETCH(bool, readFirst);
        QFETCH(QString, step);
        QFETCH(QString, plain);
        const QString key = QStringLiteral("ProxyAuthPasswd");
        QString original;
        if (stored == QLatin1String("protected")) {
            original = ClientSettingsUtils::EncryptString(plain);
        } else if (stored == QLatin1String("damaged")) {
            // A real protected form with one bit of its last byte flipped: it looks valid until
            // somebody tries to unprotect it.
            QByteArray blob =
                QByteArray::fromBase64(ClientSettingsUtils::EncryptString(QStringLiteral("lost")).toLatin1());
            blob[blob.size() - 1] = char(blob[blob.size() - 1] ^ 0x80);
            original = QString::fromLatin1(blob.toBase64());
        } else if (stored == QLatin1String("plain")) {
            original = QStringLiteral("left-in-plain");
        }
        {
            QScopedPointer<QSettings> store(Store());
            store->setValue(QStringLiteral("LoginLang"), QStringLiteral("enu"));
            // For "none" the key is left out of the store, which is not the same as a protected
            // empty text.
            if (!original.isEmpty())
                store->setValue(key, original);
        }
        // Opens the store anew at each call, so it reports what is stored at that time and not at
        // the start of the test.
        const auto storedNow = [&key] { return QScopedPointer<QSettings>(Store())->value(key).toString(); };

        ClientSettings settings;
        // Shares its state with the settings object. This lets the test see whether the text has
        // been unprotected without causing it by asking for the password.
        const DeferredText deferred = settings.GetDeferredProxyAuthPasswd();
        // Reading the store unprotects nothing (there is nothing to unprotect without a form).
        QCOMPARE(deferred.IsMade(), original.isEmpty());
        if (readFirst)
            QCOMPARE(settings.GetProxyAuthPasswd(), plain);

        if (step == QLatin1String("read")) {
            QCOMPARE(settings.GetProxyAuthPasswd(), plain);
            QVERIFY(deferred.IsMade());  // the holders share the one unprotection
            QCOMPARE(deferred.Get(), plain);
        } else if (step == QLatin1String("save")) {
            settings.Save();
            const QString written = storedNow();
            // A stored protected form is written back as it was (not protected anew, so a read
            // is not needed); a form that does not unprotect once read, or a text of another
            // form, gives way to the protected empty text, as a missing password does.
            const bool kept =
                stored == QLatin1String("protected") || (stored == QLatin1String("damaged") && !readFirst);
            // An unread damaged form counts as kept because nothing has looked inside it yet, so
            // saving cannot know about the damage.
            if (kept) {
                QCOMPARE(written, original);
                // Saving must leave the state as it was: unread stays unread, so Save() does not
                // unprotect the password just to write it.
                QCOMPARE(deferred.IsMade(), readFirst);
            } else {
                QVERIFY(written != original);
                // DecryptString() returns an empty text both for a protected empty text and for a
                // failure; the flag tells them apart, and here it has to be a success.
                bool ok = false;
                QCOMPARE(ClientSettingsUtils::DecryptString(written, false, &ok), QString());
                QVERIFY(ok);
            }
            QVERIFY(!written.contains(QStringLiteral("proxy-secret")));
            // Saving must not change what a later reading gives: the secret in the "protected"
            // rows, the empty text in the others.
            QCOMPARE(ClientSettings().GetProxyAuthPasswd(), plain);
        } else {
            // Two readings of one store are equal without unprotecting either; a record given
            // the same plain text is equal, another text is not.
            const ClientSettings again;
            QVERIFY(settings == again);
            // The comparison above had to manage without the text, so only an earlier read or a
            // missing form may have made it.
            QCOMPARE(settings.GetDeferredProxyAuthPasswd().IsMade(), readFirst || original.isEmpty());
            QCOMPARE(again.GetDeferredProxyAuthPasswd().IsMade(), original.isEmpty());
            // This record holds a plain text and no stored form, so comparing it with the others
            // has to go through their texts.
            ClientSettings set;
            set.SetProxyAuthPasswd(plain);
            QVERIFY(settings == set);
            QVERIFY(set == again);
            // One more character must make a difference even where the original text is empty.
            set.SetProxyAuthPasswd(plain + QStringLiteral("x"));
            QVERIFY(settings != set);
            QVERIFY(set != again);
            // Another protected form of the same text, unread, is equal too.
            set.SetProxyAuthPasswd(plain);
            // Protects the text anew with a fresh nonce, so the store now holds another form of
            // the same password.
            set.Save();
            const ClientSettings resaved;
            QVERIFY(storedNow() != original);
            // The two stored forms differ, so equality can come only from comparing the texts
            // behind them.
            QVERIFY(settings == resaved);
            QVERIFY(resaved == again);
        }
    }

    void unreadableStoredPasswordReadsEmpty()
    {
        QScopedPointer<QSettings> store(Store());
        // Stands for a value that was never protected: it must not be handed out as the password,
        // even though it is readable as it is.
        store->setValue(QStringLiteral("ProxyAuthPasswd"), QStringLiteral("plain-text-from-elsewhere"));
        store->sync();
        QCOMPARE(ClientSettings().GetProxyAuthPasswd(), QString());
    }

    // The key is read once: a key file removed after the first use changes nothing in this
    // process.
    void keyReadOncePerProcess()
    {
        // Protecting the text creates the key file and loads the key into memory; the rest of the
        // test relies on both.
        const QString protectedText = ClientSettingsUtils::EncryptString(QStringLiteral("kept"));
        // The removal must succeed, which shows that the file was really there. ForgetKey() is
        // left out on purpose, as it would drop the key in memory.
        QVERIFY(QFile::remove(DataProtection::KeyFilePath()));
        QCOMPARE(ClientSettingsUtils::DecryptString(protectedText, false), QStringLiteral("kept"));
        QCOMPARE(DataProtection::GetKeyStore(), DataProtection::KEY_STORE_FILE);
    }

    // The settings hold the protected passwords, the cookie and the histories: only their owner
    // may read them, also when an older install left them readable.
    void settingsFileIsPrivate()
    {
        // Opened only to learn the file's path.
        QScopedPointer<QSettings> store(Store());
        const QString path = store->fileName();
        // Closed before the file is removed, so this object cannot write it back later.
        store.reset();
        // Without the file Save() has to create it, so the mode checked below is the client's own
        // choice and not one left by an earlier test.
        QFile::remove(path);
        ClientSettings settings;
        settings.SetSessionCookie(QStringLiteral("{}"));
        settings.Save();
        QCOMPARE(ModeOf(path), 0600);
        QCOMPARE(ModeOf(QFileInfo(path).absolutePath()), 0700);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        // Reading and saving without any change must be enough to close the file to others again.
        ClientSettings().Save();
        QCOMPARE(ModeOf(path), 0600);
        // Tightening the mode must not cost any content: the cookie saved earlier is still there.
        QCOMPARE(ClientSettings().GetSessionCookie(), QStringLiteral("{}"));
    }

    void unusableKeyFileIsNotReplaced()
    {
        // The key file's folder may not exist yet when this test runs alone.
        QVERIFY(QDir().mkpath(QFileInfo(DataProtection::KeyFilePath()).absolutePath()));
        QFile key(DataProtection::KeyFilePath());
        QVERIFY(key.open(QIODevice::WriteOnly));
        // Five bytes are no usable key, yet the file may be all that is left of a real one.
        key.write("short");
        key.close();
        // Protecting fails with an empty text and does not make a new key, since a new key could
        // not open anything protected with the old one.
        QCOMPARE(ClientSettingsUtils::EncryptString(QStringLiteral("x")), QString());
        QVERIFY(key.open(QIODevice::ReadOnly));
        // The bytes are compared as well, because a file that was replaced would also still exist.
        QCOMPARE(key.readAll(), QByteArray("short"));
    }
};

QTEST_MAIN(TestClientSettings)
#include "tst_ClientSettings.moc"
