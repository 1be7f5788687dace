// The client settings' sign-in, proxy, language and window keys and the protection of stored
// passwords: round trips, the stored forms, the first run, and unprotection failing closed (an
// empty text, never garbage).
#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "common/JournalCapture.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsUtils.h"
#include "platform/DataProtection.h"

namespace {
QSettings *Store()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                         QStringLiteral("Vantory Client"));
}

int ModeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}
}  // namespace

class TestClientSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

    void FreshUser()
    {
        QFile::remove(DataProtection::KeyFilePath());
        DataProtection::ForgetKey();
        QScopedPointer<QSettings> store(Store());
        store->clear();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("settings")));
    }

    void init() { FreshUser(); }

    void defaults()
    {
        const ClientSettings settings;
        QCOMPARE(settings.IsAutoLogin(), false);
        QCOMPARE(settings.IsRememberPassword(), true);
        QCOMPARE(settings.GetProxyType(), 0);
        QCOMPARE(settings.GetProxyIp(), QStringLiteral("0.0.0.0"));
        QCOMPARE(settings.GetProxyPort(), 0);
        QCOMPARE(settings.IsProxyAuthEnabled(), false);
        QVERIFY(settings.GetProxyAuthUserName().isEmpty());
        QVERIFY(settings.GetProxyAuthPasswd().isEmpty());
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("s3cret!");
        QTest::newRow("non-ascii") << QStringLiteral("pässwörd-密码");
        QTest::newRow("long") << QString(3000, QLatin1Char('x'));
    }
    void roundTrip()
    {
        QFETCH(QString, password);
        {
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
        QVERIFY(password.isEmpty() || !stored.contains(password));
        QVERIFY(!QByteArray::fromBase64(stored.toLatin1()).contains(password.toUtf8()) || password.isEmpty());
        QCOMPARE(store->value(QStringLiteral("ProxyType")).toInt(), 2);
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
        QTest::newRow("unknown id") << QVariant(QStringLiteral("9999")) << "enu";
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
        QCOMPARE(ClientSettings().GetLanguage(), language);
        // The first run stores the derived language and the defaults at once.
        QScopedPointer<QSettings> store(Store());
        QCOMPARE(store->value(QStringLiteral("LoginLang")).toString(), language);
        QCOMPARE(store->value(QStringLiteral("RememberPassword")).toBool(), true);
        QVERIFY(store->contains(QStringLiteral("WinGeometry")));
        // A stored language stays in force whatever the installer says.
        store->setValue(QStringLiteral("LoginLang"), QStringLiteral("jpn"));
        store->setValue(QStringLiteral("InstallerLang"), QStringLiteral("1031"));
        store->sync();
        QCOMPARE(ClientSettings().GetLanguage(), QStringLiteral("jpn"));
    }

    void windowGeometry_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QRect>("read");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "10,20,800,600" << QRect(10, 20, 800, 600) << "10,20,800,600";
        QTest::newRow("at the origin")
            << "0,0,800,600" << QRect(QPoint(1, 1), QPoint(799, 599)) << "1,1,799,599";
        QTest::newRow("no width") << "10,20,0,600" << QRect(QPoint(1, 1), QPoint(-1, -1)) << "1,1,-1,-1";
        QTest::newRow("three parts") << "10,20,800" << QRect(QPoint(1, 1), QPoint(-1, -1)) << "1,1,-1,-1";
        QTest::newRow("no number") << "a,b,c,d" << QRect(QPoint(1, 1), QPoint(-1, -1)) << "1,1,-1,-1";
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
            store->setValue(QStringLiteral("WinStates"), int(Qt::WindowMaximized));
        }
        ClientSettings settings;
        QCOMPARE(settings.GetGeometry(), read);
        QCOMPARE(settings.GetWindowState(), int(Qt::WindowMaximized));
        settings.Save();
        QScopedPointer<QSettings> store(Store());
        QCOMPARE(store->value(QStringLiteral("WinGeometry")).toString(), written);
    }

    void twoProtectionsDiffer()
    {
        const QString a = ClientSettingsUtils::EncryptString(QStringLiteral("same"));
        const QString b = ClientSettingsUtils::EncryptString(QStringLiteral("same"));
        QVERIFY(a != b);  // a fresh nonce each time
        QCOMPARE(ClientSettingsUtils::DecryptString(a, false), QStringLiteral("same"));
        QCOMPARE(ClientSettingsUtils::DecryptString(b, false), QStringLiteral("same"));
    }

    void textEndsAtZero()
    {
        const QString text = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
        QCOMPARE(ClientSettingsUtils::DecryptString(ClientSettingsUtils::EncryptString(text), false),
                 QStringLiteral("abc"));
    }

    void keyFileIsPrivate()
    {
        QVERIFY(!ClientSettingsUtils::EncryptString(QStringLiteral("x")).isEmpty());
        QCOMPARE(ModeOf(DataProtection::KeyFilePath()), 0600);
        QCOMPARE(ModeOf(QFileInfo(DataProtection::KeyFilePath()).absolutePath()), 0700);
    }

    void failsClosed_data()
    {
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
        JournalCapture journal;
        const QString protectedText = ClientSettingsUtils::EncryptString(QStringLiteral("hunter2-hunter2"));
        QByteArray blob = QByteArray::fromBase64(protectedText.toLatin1());
        const QString keyPath = DataProtection::KeyFilePath();
        bool withoutEntropy = false;
        if (damage == QLatin1String("key")) {
            QFile key(keyPath);
            QVERIFY(key.open(QIODevice::WriteOnly));
            key.write(QByteArray(32, 'k'));
        } else if (damage == QLatin1String("nokey")) {
            QVERIFY(QFile::remove(keyPath));
        } else if (damage == QLatin1String("keymode")) {
            QVERIFY(::chmod(QFile::encodeName(keyPath).constData(), 0644) == 0);
        } else if (damage == QLatin1String("cipher")) {
            blob[1 + 12 + 2] = char(blob[1 + 12 + 2] ^ 0x01);
        } else if (damage == QLatin1String("tag")) {
            blob[blob.size() - 1] = char(blob[blob.size() - 1] ^ 0x80);
        } else if (damage == QLatin1String("nonce")) {
            blob[3] = char(blob[3] ^ 0x10);
        } else if (damage == QLatin1String("short")) {
            blob.chop(17);
        } else if (damage == QLatin1String("entropy")) {
            withoutEntropy = true;
        } else if (damage == QLatin1String("garbage")) {
            blob = QByteArray("not a protected form");
        } else if (damage == QLatin1String("version")) {
            blob[0] = 2;
        }
        // The key is read once per process: a damaged key file is what another process meets.
        DataProtection::ForgetKey();
        const QString text = damage == QLatin1String("garbage") ? QStringLiteral("not base64 at all!")
                                                                : QString::fromLatin1(blob.toBase64());
        QCOMPARE(ClientSettingsUtils::DecryptString(text, withoutEntropy), QString());
        QVERIFY(journal.Contains(QStringLiteral("Failed to decrypt password!")));
        QVERIFY(!journal.Lines().join(QLatin1Char('\n')).contains(QStringLiteral("hunter2")));
    }

    void unreadableStoredPasswordReadsEmpty()
    {
        QScopedPointer<QSettings> store(Store());
        store->setValue(QStringLiteral("ProxyAuthPasswd"), QStringLiteral("plain-text-from-elsewhere"));
        store->sync();
        QCOMPARE(ClientSettings().GetProxyAuthPasswd(), QString());
    }

    // The key is read once: a key file removed after the first use changes nothing in this
    // process.
    void keyReadOncePerProcess()
    {
        const QString protectedText = ClientSettingsUtils::EncryptString(QStringLiteral("kept"));
        QVERIFY(QFile::remove(DataProtection::KeyFilePath()));
        QCOMPARE(ClientSettingsUtils::DecryptString(protectedText, false), QStringLiteral("kept"));
        QCOMPARE(DataProtection::GetKeyStore(), DataProtection::KEY_STORE_FILE);
    }

    // The settings hold the protected passwords, the cookie and the histories: only their owner
    // may read them, also when an older install left them readable.
    void settingsFileIsPrivate()
    {
        QScopedPointer<QSettings> store(Store());
        const QString path = store->fileName();
        store.reset();
        QFile::remove(path);
        ClientSettings settings;
        settings.SetSessionCookie(QStringLiteral("{}"));
        settings.Save();
        QCOMPARE(ModeOf(path), 0600);
        QCOMPARE(ModeOf(QFileInfo(path).absolutePath()), 0700);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        ClientSettings().Save();
        QCOMPARE(ModeOf(path), 0600);
        QCOMPARE(ClientSettings().GetSessionCookie(), QStringLiteral("{}"));
    }

    void unusableKeyFileIsNotReplaced()
    {
        QVERIFY(QDir().mkpath(QFileInfo(DataProtection::KeyFilePath()).absolutePath()));
        QFile key(DataProtection::KeyFilePath());
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write("short");
        key.close();
        QCOMPARE(ClientSettingsUtils::EncryptString(QStringLiteral("x")), QString());
        QVERIFY(key.open(QIODevice::ReadOnly));
        QCOMPARE(key.readAll(), QByteArray("short"));
    }
};

QTEST_MAIN(TestClientSettings)
#include "tst_ClientSettings.moc"
