// The client debug tool's access to the local settings: stored passwords of the login history
// never leave it (masked on the way out, the stored one put back for a masked member on the way
// in, by host, port and user), histories that are no JSON arrays are refused without writing
// anything, and the other values round-trip.

#include <json/json.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsAccess.h"

namespace {

// The outcome of the parse is not checked here, so a text that fails to parse shows only through
// the comparisons made on the returned value.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// Both entries share host and port and differ by user, and only the first has a password. That
// lets a test tell a masked member from one that was absent all along.
const char *const kStored = R"([{"Host":"nvr.local","Port":5001,"User":"admin","Password":"cHJvdGVjdGVk"},
{"Host":"nvr.local","Port":5001,"User":"viewer"}])";

}  // namespace

class TestClientSettingsAccess : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Both paths have to be redirected before init() makes the first ClientSettings, or the
        // tests would work on the settings of the user who runs them.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    }
    // Runs before each data row too, so what one row saved never becomes the starting point of the
    // next.
    void init()
    {
        ClientSettings settings;
        settings.SetLoginHistory(QString::fromLatin1(kStored));
        settings.SetDownloadHistory(QStringLiteral("[{\"name\":\"a.mp4\"}]"));
        settings.SetAutoLogin(false);
        settings.Save();
    }

    void passwordsNeverLeave()
    {
        ClientSettingsAccess access;
        const ClientSettingsRegistry values = access.LoadRegistry();
        // The whole text is searched, so the stored password would be found under any member name,
        // not just under "Password".
        QVERIFY(!values.loginHistory.contains(QStringLiteral("cHJvdGVjdGVk")));
        const Json::Value shown = Parse(values.loginHistory);
        QCOMPARE(shown[0]["Password"].asString(), std::string(ClientSettingsIf::HiddenPassword()));
        QVERIFY(!shown[1].isMember("Password"));
    }

    // The first two rows show that host and user match whatever their case. Port 5002 has no
    // stored counterpart, so the mask is dropped instead of being saved as if it were a password.
    // Any text other than the mask is stored as typed.
    void maskedPasswordsComeBack_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("password");  // of the first element after saving; "-" none
        QTest::newRow("unchanged") << R"([{"Host":"nvr.local","Port":5001,"User":"admin","Password":"********"}])"
                                   << "cHJvdGVjdGVk";
        QTest::newRow("host in other case") << R"([{"Host":"NVR.local","Port":5001,"User":"Admin","Password":"********"}])"
                                            << "cHJvdGVjdGVk";
        QTest::newRow("moved to another port")
            << R"([{"Host":"nvr.local","Port":5002,"User":"admin","Password":"********"}])" << "-";
        QTest::newRow("typed anew") << R"([{"Host":"nvr.local","Port":5001,"User":"admin","Password":"new"}])"
                                    << "new";
    }
    void maskedPasswordsComeBack()
    {
        QFETCH(QString, edited);
        QFETCH(QString, password);
        ClientSettingsAccess access;
        ClientSettingsRegistry values = access.LoadRegistry();
        values.loginHistory = edited;
        QVERIFY(access.SaveRegistry(values));
        // A new ClientSettings is read, so the check sees what was saved and not the registry
        // object held by the test.
        const Json::Value stored = Parse(ClientSettings().GetLoginHistory());
        if (password == QLatin1String("-")) {
            QVERIFY(!stored[0].isMember("Password"));
        } else {
            QCOMPARE(QString::fromStdString(stored[0]["Password"].asString()), password);
        }
    }

    // Empty and blank texts count as an empty history and are accepted. An array is still refused
    // when an element is no object, as in "[1]".
    void onlyJsonArraysAreSaved_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("downloads");
        QTest::addColumn<bool>("saved");
        QTest::newRow("both arrays") << "[]" << "[]" << true;
        QTest::newRow("empty texts") << "" << "  " << true;
        QTest::newRow("login no JSON") << "[{" << "[]" << false;
        QTest::newRow("login an object") << "{}" << "[]" << false;
        QTest::newRow("login element no object") << "[1]" << "[]" << false;
        QTest::newRow("downloads no JSON") << "[]" << "nope" << false;
    }
    void onlyJsonArraysAreSaved()
    {
        QFETCH(QString, login);
        QFETCH(QString, downloads);
        QFETCH(bool, saved);
        ClientSettingsAccess access;
        ClientSettingsRegistry values = access.LoadRegistry();
        // init() stored false, so this flag tells whether anything was written: it reads back true
        // after a save and false after a refusal.
        values.autoLogin = true;
        values.loginHistory = login;
        values.downloadHistory = downloads;
        QCOMPARE(access.SaveRegistry(values), saved);
        const ClientSettings after;
        QCOMPARE(after.IsAutoLogin(), saved);
        if (!saved) {
            // Checked for the bad download history as well: there the login text "[]" is valid by
            // itself, yet must not be stored alone. Comparing parsed values keeps spacing out of
            // the result.
            QCOMPARE(Parse(after.GetLoginHistory()), Parse(QString::fromLatin1(kStored)));
        }
    }
};

QTEST_MAIN(TestClientSettingsAccess)
#include "tst_ClientSettingsAccess.moc"
