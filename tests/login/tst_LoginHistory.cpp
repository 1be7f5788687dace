// The login history kept in the client settings: what reaches the settings file (no readable
// password or session id), what a restart reads back, unreadable or unprotectable passwords,
// deletions, members the client does not know, and the download history carried along.
#include <link.h>
#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <map>

#include "StoredLoginHistory.h"
#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsUtils.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/ui/LoginFormData.h"
#include "login/ui/LoginHelperVtryc.h"
#include "platform/DataProtection.h"
#include "tests/common/JournalCapture.h"
#include "webapi/HttpsConnChecker.h"

namespace {

// Whether a shared object whose file name contains `name` is mapped into this process.
bool IsMapped(const char *name)
{
    // The search travels through the void pointer of the C callback. A lambda with captures could
    // not be passed as a plain function pointer, so both the wanted name and the answer live in
    // this struct.
    struct Search
    {
        const char *name;
        bool found;
    } search{name, false};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            // A substring match, so "libssl" is found whatever directory and version suffix the
            // full path of the library has.
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->name))
                s->found = true;
            // Zero tells dl_iterate_phdr to go on to the next object. A later object without the
            // name leaves an earlier hit as it is.
            return 0;
        },
        &search);
    return search.found;
}
// An array, not a pointer, so that sizeof(kPassword) - 1 gives the length: 19 bytes with the
// ending zero, 18 characters. It is plain ASCII, so a readable copy in the settings file would
// show up in a byte search.
const char kPassword[] = "Pa55-word-in-clear";
const char kSid[] = "sid-4f1c2a77e0b9";

// The caller owns the returned object, as QSettings cannot be copied; the helpers below hold it in
// a QScopedPointer. The two names must be those under which the history is kept, or the tests
// would look at another store.
QSettings *Store()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                         QStringLiteral("Vantory Client"));
}

QString StoredText(const QString &key)
{
    QScopedPointer<QSettings> store(Store());
    // A key that is not there reads as an empty string, the same as a key stored empty.
    return store->value(key).toString();
}

void SetStored(const QString &key, const QString &text)
{
    // Writes past the history manager, whose list in memory does not change. A test that wants the
    // text to be loaded calls Restart() afterwards.
    QScopedPointer<QSettings> store(Store());
    store->setValue(key, text);
    store->sync();
}

QByteArray SettingsFileBytes()
{
    // The sync comes before the read so that changes still held in memory are in the file. A file
    // that cannot be opened gives empty bytes, in which no search finds anything.
    QScopedPointer<QSettings> store(Store());
    store->sync();
    QFile file(store->fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

BorvLoginInfo Login(const QString &host, int port, const QString &user)
{
    // Logins for the same user differ in host and port alone: password and session id are fixed,
    // and the device id follows from the user, "admin" giving "dev-admin".
    BorvLoginInfo info;
    info.SetHost(host);
    info.SetPortNumber(port);
    info.SetUserPasswd(user, QString::fromLatin1(kPassword));
    info.SetSid(QString::fromLatin1(kSid));
    info.SetDeviceId(QStringLiteral("dev-") + user);
    return info;
}

// Three logins with saved passwords, newest first: "c", "b", "a" on host "h"; "b"'s stored
// password is changed in the settings when `damageB`. Returns the stored list.
Json::Value StoreThreeSavedLogins(bool damageB)
{
    // Each commit puts its login at the front, so committing a, b, c stores c at index 0, b at 1
    // and a at 2.
    for (const char *user : {"a", "b", "c"}) {
        BorvLoginInfo login = Login(QStringLiteral("h"), 5000, QString::fromLatin1(user));
        HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("S"), login, true);
    }
    Json::Value stored;
    VTRYJson::Parse(StoredText(QStringLiteral("LoginHistory")).toStdString(), stored);
    if (damageB) {
        // Flips one bit in the last byte but one. The result still decodes as Base64 and has its
        // old length, so the damage can show only when the password is unprotected.
        QByteArray blob = QByteArray::fromBase64(QByteArray::fromStdString(stored[1]["Password"].asString()));
        blob[blob.size() - 2] = char(blob[blob.size() - 2] ^ 0x04);
        stored[1]["Password"] = blob.toBase64().toStdString();
        SetStored(QStringLiteral("LoginHistory"), QString::fromStdString(VTRYJson::Write(stored, true)));
    }
    // With `damageB` the returned list holds the changed password too, the same as the settings.
    return stored;
}

// The stored entry of `user` in the settings' list, as its text.
std::string StoredEntryOf(const char *user)
{
    // Reads the settings rather than the manager, so that looking at an entry does not make the
    // manager read it. Two results can be compared as strings because both go through the same
    // writer.
    Json::Value stored;
    VTRYJson::Parse(StoredText(QStringLiteral("LoginHistory")).toStdString(), stored);
    for (const Json::Value &entry : stored) {
        if (entry.isObject() && JsonIn(entry, "User", "") == std::string(user))
            return VTRYJson::Write(entry, true);
    }
    // No entry for this user: the empty text is how a test tells a deleted login from a changed
    // one.
    return std::string();
}

// The history as a fresh start of the client sees it.
HistoryManager *Restart()
{
    // The old instance has to go first, since its list in memory would otherwise hide what the
    // settings hold. Pointers to the manager taken before this call are dead afterwards; use the
    // returned one.
    HistoryManager::FreeInstance();
    HistoryManager::CreateInstance();
    HistoryManager::GetInstance()->Init();
    return HistoryManager::GetInstance();
}
}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows of the test it is named after. Each row starts from the empty state that
// init() sets up, so rows do not see each other's logins.
class TestLoginHistory : public QObject
{
    Q_OBJECT

private:
    // Holds the settings of the run in place of the user's own, and is removed with the test
    // object.
    QTemporaryDir m_home;

private slots:
    // Runs once, ahead of the first init(). The redirection has to come before a QSettings object
    // is made, because setPath() has no effect on objects that exist already.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("settings")));
    }

    // Runs before each test and before each data row.
    void init()
    {
        // Both the file and the key held in memory have to go: a remembered key would outlive its
        // deleted file and carry over into the next row.
        QFile::remove(DataProtection::KeyFilePath());
        DataProtection::ForgetKey();
        QScopedPointer<QSettings> store(Store());
        store->clear();
        store->sync();
        // Last, so that the new instance loads the settings just emptied and not what the previous
        // row left.
        Restart();
    }

    // Frees the instance that the last Restart() left behind.
    void cleanupTestCase() { HistoryManager::FreeInstance(); }

    void noTlsUntilACertificateIsRead()
    {
        // The sign-in window reads the login history and the controller makes its HTTPS checker
        // before anything connects: neither makes a TLS object (which would set up the TLS
        // library, libssl and all). The first test of its own process, which has made none.
        Json::Value entry(Json::objectValue);
        // An entry as it would be loaded, with a certificate text present, so that constructing
        // from it has something it could be tempted to parse.
        entry["Host"] = "10.2.3.4";
        entry["Https"] = true;
        entry["SslCert"] = QByteArray("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n")
                               .toBase64()
                               .toStdString();
        const BorvLoginInfo fromHistory(entry);
        // Copying must leave the certificate text unparsed as well, so the copy is the one asked
        // for its certificate below.
        const BorvLoginInfo copy = fromHistory;
        BorvLoginInfo empty;
        empty.Reset();
        // The history is empty here, so this is the answer given when there is no last login.
        const BorvLoginInfo last = HistoryManager::GetInstance()->GetLastLoginHistory();
        HttpsConnChecker checker(nullptr);
        // Abort and Reset are called with no check started; neither may bring in the TLS library.
        checker.Abort();
        checker.Reset();
        QVERIFY(!checker.IsRunning());
        // Has to stand before the first GetCertificate(), since a mapped library stays visible for
        // the rest of the process.
        QVERIFY(!IsMapped("libssl"));

        // Read, each is null (the text is no certificate), which sets up the library.
        QVERIFY(copy.GetCertificate().isNull());
        QVERIFY(empty.GetCertificate().isNull());
        QVERIFY(last.GetCertificate().isNull());
        QVERIFY(checker.GetPeerCertification().isNull());
        // Also proves that IsMapped() can find libssl at all; without this the check above could
        // pass for a wrong name.
        QVERIFY(IsMapped("libssl"));
    }

    void storedFormAndRestart_data()
    {
        QTest::addColumn<bool>("savePassword");
        QTest::newRow("password saved") << true;
        QTest::newRow("password not saved") << false;
    }
    void storedFormAndRestart()
    {
        QFETCH(bool, savePassword);
        // The session id and device id are set along with the password, so one commit covers what
        // may be stored and what may not.
        BorvLoginInfo login = Login(QStringLiteral("nas.example.com"), 5001, QStringLiteral("admin"));
        login.SetHttps(true);
        HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("Office"), login, savePassword);

        const QByteArray file = SettingsFileBytes();
        // The host must be found first: were the file unreadable, its bytes would be empty and the
        // two checks after this would pass without meaning.
        QVERIFY(file.contains("nas.example.com"));
        QVERIFY(!file.contains(kPassword));
        QVERIFY(!file.contains(kSid));
        Json::Value stored;
        // Parse returns 0 on success.
        QCOMPARE(VTRYJson::Parse(StoredText(QStringLiteral("LoginHistory")).toStdString(), stored), 0);
        QVERIFY(stored.isArray());
        QCOMPARE(stored.size(), 1u);
        // Whether a password is saved is not stored as a flag. It shows in the presence of
        // "Password", and the loaded entry gets its "PwdSaved" from that.
        QVERIFY(!stored[0].isMember("PwdSaved"));
        QCOMPARE(stored[0].isMember("Password"), savePassword);

        HistoryManager *history = Restart();
        QCOMPARE(history->GetHistory().size(), 1);
        const Json::Value &entry = history->GetHistory().first();
        // The default is the opposite of the expected value, so an entry lacking the member fails.
        // With `savePassword` true the default is false.
        QCOMPARE(JsonIn(entry, "PwdSaved", !savePassword), savePassword);
        // The default "-" matches neither expected text, so the loaded entry must have the member
        // even when no password is saved; it is then empty.
        QCOMPARE(QString::fromStdString(JsonIn(entry, "Password", "-")),
                 savePassword ? QString::fromLatin1(kPassword) : QString());
        QCOMPARE(QString::fromStdString(JsonIn(entry, "ServerName", "")), QStringLiteral("Office"));
        QCOMPARE(JsonIn(entry, "Port", 0), 5001);
        QVERIFY(JsonIn(entry, "Https", false));
        QCOMPARE(history->GetDeviceId(login), QStringLiteral("dev-admin"));
        // Starts at the wrong value, so the comparison at the end holds only if GetPasswd() sets
        // it.
        bool saved = !savePassword;
        QCOMPARE(history
                     ->GetPasswd(saved, QString(), QStringLiteral("nas.example.com"), 5001,
                                 QStringLiteral("admin"))
                     .isEmpty(),
                 !savePassword);
        QCOMPARE(saved, savePassword);
    }

    void unprotectablePasswordIsStoredAsNotSaved()
    {
        // A key file readable by others is never used: protecting fails.
        QVERIFY(!ClientSettingsUtils::EncryptString(QStringLiteral("creates the key")).isEmpty());
        QVERIFY(QFile::exists(DataProtection::KeyFilePath()));
        // Mode 0644 lets the group and others read the file, where only its owner should.
        QVERIFY(::chmod(QFile::encodeName(DataProtection::KeyFilePath()).constData(), 0644) == 0);
        // (Another process, which reads the key anew.)
        DataProtection::ForgetKey();
        // Made before the commit, so that the message about the failed protection is caught.
        JournalCapture journal;
        BorvLoginInfo login = Login(QStringLiteral("h"), 5000, QStringLiteral("admin"));
        HistoryManager::GetInstance()->CommitLoginInfo(QString(), login, true);
        QVERIFY(journal.Contains(QStringLiteral("Failed to encrypt password!")));
        // The failure is logged, but without the password that could not be protected.
        QVERIFY(!journal.Lines().join(QLatin1Char('\n')).contains(QLatin1String(kPassword)));
        Json::Value stored;
        VTRYJson::Parse(StoredText(QStringLiteral("LoginHistory")).toStdString(), stored);
        // The login itself is still stored; it is only the password that is left out.
        QVERIFY(!stored[0].isMember("Password"));
        const Json::Value entry = Restart()->GetHistory().first();
        QVERIFY(!JsonIn(entry, "PwdSaved", true));
        QVERIFY(!SettingsFileBytes().contains(kPassword));
    }

    void unreadablePasswordLoadsAsNotSaved_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("saved");
        QTest::newRow("changed protected form") << "damage" << false;
        QTest::newRow("plain text from elsewhere") << "hunter2" << false;
        QTest::newRow("not a string") << "number" << false;
        // An empty password that was protected counts as saved. Emptiness alone therefore does not
        // mean "not saved"; the flag has to be asked.
        QTest::newRow("protected empty password") << "empty" << true;
    }
    void unreadablePasswordLoadsAsNotSaved()
    {
        QFETCH(QString, password);
        QFETCH(bool, saved);
        BorvLoginInfo login = Login(QStringLiteral("h"), 5000, QStringLiteral("admin"));
        // Replaced before the commit, so that this row stores a protected form made from an empty
        // password.
        if (password == QLatin1String("empty"))
            login.SetUserPasswd(QStringLiteral("admin"), QString());
        HistoryManager::GetInstance()->CommitLoginInfo(QString(), login, true);
        Json::Value stored;
        VTRYJson::Parse(StoredText(QStringLiteral("LoginHistory")).toStdString(), stored);
        if (password == QLatin1String("damage")) {
            QByteArray blob =
                QByteArray::fromBase64(QByteArray::fromStdString(stored[0]["Password"].asString()));
            // One bit changed near the end: still valid Base64 of the same length, but no longer
            // what was protected.
            blob[blob.size() - 2] = char(blob[blob.size() - 2] ^ 0x04);
            stored[0]["Password"] = blob.toBase64().toStdString();
        } else if (password == QLatin1String("number")) {
            // A member of the wrong JSON type must load like an unreadable password and not throw
            // or end the load.
            stored[0]["Password"] = 1234;
        } else if (password != QLatin1String("empty")) {
            stored[0]["Password"] = password.toStdString();
        }
        SetStored(QStringLiteral("LoginHistory"), QString::fromStdString(VTRYJson::Write(stored, true)));
        // Placed ahead of the restart and the reading, as the message comes when the password is
        // read.
        JournalCapture journal;
        const Json::Value entry = Restart()->GetHistory().first();
        // The flag, the empty text and the journal line go together: a stored password that cannot
        // be read is reported, while the readable empty one is not.
        QCOMPARE(JsonIn(entry, "PwdSaved", !saved), saved);
        QCOMPARE(QString::fromStdString(JsonIn(entry, "Password", "-")), QString());
        QCOMPARE(journal.Contains(QStringLiteral("treated as not saved")), !saved);
    }

    // A stored password is unprotected when its entry is read: the sign-in form reads the
    // newest entry alone. "b"'s damaged password is logged when it is read, and only then.
    void passwordReadWithItsEntry_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("bRead");
        QTest::newRow("sign-in form: newest entry") << "last" << false;
        QTest::newRow("password of the newest connection") << "passwd c" << false;
        QTest::newRow("certificate and device id of b") << "cert b" << false;
        QTest::newRow("password of b") << "passwd b" << true;
        QTest::newRow("whole list") << "list" << true;
    }
    void passwordReadWithItsEntry()
    {
        QFETCH(QString, read);
        QFETCH(bool, bRead);
        // The list is c, b, a with b damaged, so the message in the journal reveals whether b's
        // password was read.
        StoreThreeSavedLogins(true);
        JournalCapture journal;
        HistoryManager *history = Restart();
        bool saved = false;
        // The newest entry is c, whose password is intact. Asking for it and for its saved state
        // must not touch b.
        if (read == QLatin1String("last")) {
            const BorvLoginInfo last = history->GetLastLoginHistory();
            QCOMPARE(last.GetUsername(), QStringLiteral("c"));
            QCOMPARE(last.GetPassword(), QString::fromLatin1(kPassword));
            QVERIFY(history->IsLastPasswordSaved());
        } else if (read == QLatin1String("passwd c")) {
            QCOMPARE(history->GetPasswd(saved, QString(), QStringLiteral("h"), 5000, QStringLiteral("c")),
                     QString::fromLatin1(kPassword));
            QVERIFY(saved);
        } else if (read == QLatin1String("cert b")) {
            // Login() sets no certificate, so null is right here. The point is that looking up b
            // by its other members leaves its password alone.
            QVERIFY(history->GetCert(QString(), QStringLiteral("h"), 5000, QStringLiteral("b")).isNull());
            QCOMPARE(history->GetDeviceId(Login(QStringLiteral("h"), 5000, QStringLiteral("b"))),
                     QStringLiteral("dev-b"));
        } else if (read == QLatin1String("passwd b")) {
            // Starts true, the opposite of the answer for the damaged password, so the call has to
            // clear it.
            saved = true;
            QCOMPARE(history->GetPasswd(saved, QString(), QStringLiteral("h"), 5000, QStringLiteral("b")),
                     QString());
            QVERIFY(!saved);
        } else {
            // Asking for the whole list reads each entry. Index 1 is b, not saved; index 2 is a,
            // which shows that b's damage does not spread to the entry after it.
            QCOMPARE(history->GetHistory().size(), 3);
            QVERIFY(!JsonIn(history->GetHistory().at(1), "PwdSaved", true));
            QVERIFY(JsonIn(history->GetHistory().at(2), "PwdSaved", false));
            QCOMPARE(QString::fromStdString(JsonIn(history->GetHistory().at(2), "Password", "")),
                     QString::fromLatin1(kPassword));
        }
        QCOMPARE(journal.Contains(QStringLiteral("treated as not saved")), bRead);
    }

    // What a fresh start's sign-in form shows: the newest entry's password and whether one is
    // saved, whatever the older entry beside it holds.
    void signInFormAfterRestart_data()
    {
        QTest::addColumn<QString>("newest");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << "saved" << kPassword << true;
        QTest::newRow("not saved") << "not saved"
                                   << "" << false;
        QTest::newRow("unreadable") << "damaged"
                                    << "" << false;
    }
    void signInFormAfterRestart()
    {
        QFETCH(QString, newest);
        QFETCH(QString, password);
        QFETCH(bool, saved);
        HistoryManager *history = HistoryManager::GetInstance();
        BorvLoginInfo older = Login(QStringLiteral("old.example.com"), 5000, QStringLiteral("a"));
        // A password unlike that of the newest entry, so that a form filled from the wrong entry
        // shows it.
        older.SetUserPasswd(QStringLiteral("a"), QStringLiteral("older-password"));
        // In the "saved" row the older login has no saved password, and in the other two it has
        // one. The older entry's state thus differs from the expected one in each row.
        history->CommitLoginInfo(QStringLiteral("Old"), older, newest != QLatin1String("saved"));
        BorvLoginInfo login = Login(QStringLiteral("nas.example.com"), 5001, QStringLiteral("admin"));
        history->CommitLoginInfo(QStringLiteral("Office"), login, newest != QLatin1String("not saved"));
        if (newest == QLatin1String("damaged")) {
            Json::Value stored;
            VTRYJson::Parse(StoredText(QStringLiteral("LoginHistory")).toStdString(), stored);
            // Replaces the first four Base64 characters, which stand for the first three bytes.
            // The text keeps its length and still decodes.
            stored[0]["Password"] = "AAAA" + stored[0]["Password"].asString().substr(4);
            SetStored(QStringLiteral("LoginHistory"), QString::fromStdString(VTRYJson::Write(stored, true)));
        }
        Restart();
        LoginFormData form;
        // Begins as the opposite of the expected value, so that FillInitialLoginInfo() has to set
        // it.
        bool pwdSaved = !saved;
        bool autoLogin = false;
        bool helperAutoLogin = true;
        LoginHelperVtryc().FillInitialLoginInfo(form, pwdSaved, autoLogin, helperAutoLogin);
        // Host and port arrive in the form as one text, joined by a colon.
        QCOMPARE(form.address, QStringLiteral("nas.example.com:5001"));
        QCOMPARE(form.user, QStringLiteral("admin"));
        QCOMPARE(form.password, password);
        QCOMPARE(pwdSaved, saved);
    }

    // The sign-in window's first frame shows the newest entry's saved password by its length
    // alone: unprotecting it needs libcrypto, and is left to its first reading. One that proves
    // unreadable then ends as not saved (and is logged) as at any reading; a stored text of
    // another form needs no libcrypto to prove so and is read at once.
    void signInFormLeavesSavedPasswordUnread_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        // The number of mask characters to show, counted in bytes; -1 means no password waits to
        // be read. "Bürö-pässwörd" has 13 characters, four of which take two bytes in UTF-8: 13 +
        // 4 = 17.
        QTest::addColumn<int>("unreadLength");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << "saved" << kPassword << int(sizeof(kPassword) - 1) << true;
        // One mask character a byte: the first frame shows a non-ASCII password longer.
        QTest::newRow("saved, not ASCII") << "saved" << QString::fromUtf8("Bürö-pässwörd") << 17 << true;
        // Zero differs from -1: a password is saved and still unread, it just has no characters to
        // show.
        QTest::newRow("saved empty password") << "saved"
                                              << "" << 0 << true;
        QTest::newRow("not saved") << "not saved"
                                   << "" << -1 << false;
        // The length is known without unprotecting, so the first frame shows 18 characters and
        // "saved" for this row as well; `saved` is the state after the reading.
        QTest::newRow("changed protected form")
            << "damaged" << kPassword << int(sizeof(kPassword) - 1) << false;
        QTest::newRow("plain text from elsewhere") << "hunter2"
                                                   << "" << -1 << false;
    }
    void signInFormLeavesSavedPasswordUnread()
    {
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QFETCH(int, unreadLength);
        QFETCH(bool, saved);
        BorvLoginInfo login = Login(QStringLiteral("nas.example.com"), 5001, QStringLiteral("admin"));
        login.SetUserPasswd(QStringLiteral("admin"), password);
        HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("Office"), login,
                                                       stored != QLatin1String("not saved"));
        if (stored == QLatin1String("damaged")) {
            QVERIFY(StoredLoginHistory::DamageNewestPassword());
        } else if (stored == QLatin1String("hunter2")) {
            Json::Value history;
            VTRYJson::Parse(StoredText(QStringLiteral("LoginHistory")).toStdString(), history);
            history[0]["Password"] = "hunter2";
            SetStored(QStringLiteral("LoginHistory"), QString::fromStdString(VTRYJson::Write(history, true)));
        }
        // True for the "hunter2" row alone: there the length is -1 although a text is stored. The
        // "not saved" row also has -1, but has nothing to read.
        const bool readAtOnce = unreadLength < 0 && stored != QLatin1String("not saved");
        JournalCapture journal;
        Restart();
        LoginHelperVtryc helper;
        LoginFormData form;
        bool pwdSaved = !saved;
        bool autoLogin = false;
        bool helperAutoLogin = true;
        QCOMPARE(helper.FillInitialLoginInfoUnread(form, pwdSaved, autoLogin, helperAutoLogin), unreadLength);
        QCOMPARE(form.address, QStringLiteral("nas.example.com:5001"));
        QCOMPARE(form.user, QStringLiteral("admin"));
        // Holds for each row: the password itself stays out of the form, even where a length of 18
        // is returned.
        QVERIFY(form.password.isEmpty());
        // A damaged password still counts as saved at this point, since nothing has tried to
        // unprotect it.
        QCOMPARE(pwdSaved, unreadLength >= 0);
        QCOMPARE(journal.Contains(QStringLiteral("treated as not saved")), readAtOnce);

        // Read now, as the sign-in window reads it after its first frame or at its first use.
        pwdSaved = !saved;
        // For the changed protected form the length was 18 but `saved` is false, so the reading
        // gives an empty text. The "hunter2" row was settled at the first step and gives empty
        // too.
        QCOMPARE(helper.ReadInitialPassword(pwdSaved), unreadLength >= 0 && saved ? password : QString());
        QCOMPARE(pwdSaved, unreadLength >= 0 && saved);
        // The journal still holds what the first step logged, so this covers "hunter2" from then
        // and the changed form from the reading just made.
        QCOMPARE(journal.Contains(QStringLiteral("treated as not saved")),
                 !saved && stored != QLatin1String("not saved"));
        // The reading through the helper must reach the manager, which now gives the final state
        // and not the one of the first frame.
        QCOMPARE(HistoryManager::GetInstance()->IsLastPasswordSaved(), saved);
    }

    // A write keeps the stored form of every entry not read since the load, byte for byte (a
    // damaged one too); what it rewrites still reads back.
    void unreadEntriesWrittenBackAsStored_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("damageB");
        // The users whose stored text must differ after the write. Those of a, b and c not named
        // here must keep theirs unchanged.
        QTest::addColumn<QStringList>("rewritten");
        QTest::newRow("a new login") << "new" << false << QStringList();
        QTest::newRow("a new login, b damaged") << "new" << true << QStringList();
        QTest::newRow("the newest login renamed") << "rename c" << false << QStringList{"c"};
        QTest::newRow("a login again, moved first") << "again a" << true << QStringList{"a"};
        QTest::newRow("the newest deleted") << "delete c" << true << QStringList{"c"};
    }
    void unreadEntriesWrittenBackAsStored()
    {
        QFETCH(QString, change);
        QFETCH(bool, damageB);
        QFETCH(QStringList, rewritten);
        StoreThreeSavedLogins(damageB);
        // Taken after the damage and before the restart, so b's damaged text is what has to come
        // back.
        std::map<std::string, std::string> before;
        for (const char *user : {"a", "b", "c"})
            before[user] = StoredEntryOf(user);
        HistoryManager *history = Restart();
        if (change == QLatin1String("new")) {
            BorvLoginInfo login = Login(QStringLiteral("h"), 5000, QStringLiteral("d"));
            history->CommitLoginInfo(QStringLiteral("S"), login, true);
        } else if (change == QLatin1String("rename c")) {
            BorvLoginInfo login = Login(QStringLiteral("h"), 5000, QStringLiteral("c"));
            history->CommitLoginInfo(QStringLiteral("Renamed"), login, true);
        } else if (change == QLatin1String("again a")) {
            // Host, port, user and password are those already stored, yet the entry is written
            // anew as it moves to the front, so its text is expected to change.
            BorvLoginInfo login = Login(QStringLiteral("h"), 5000, QStringLiteral("a"));
            history->CommitLoginInfo(QStringLiteral("S"), login, true);
        } else {
            // The entry to delete is built by hand from host, port and user. Taking it from
            // GetHistory() would read the whole list, and no entry would count as unread any more.
            Json::Value entry(Json::objectValue);
            entry["Host"] = "h";
            entry["Port"] = 5000;
            entry["User"] = "c";
            history->DeleteHistory(entry);
            // The deletion has to reach the settings before the stored entries are compared.
            history->Flush();
        }
        for (const char *user : {"a", "b", "c"}) {
            const std::string after = StoredEntryOf(user);
            // Tested before the list of rewritten users, because a deleted entry must be gone
            // rather than merely different.
            if (change == QLatin1String("delete c") && user == std::string("c"))
                QVERIFY(after.empty());
            else if (rewritten.contains(QString::fromLatin1(user)))
                QVERIFY2(after != before[user] && !after.empty(), user);
            else
                QVERIFY2(after == before[user], user);
        }
        QVERIFY(!SettingsFileBytes().contains(kPassword));
        // A second restart, so that the passwords are read from what the change wrote and not from
        // memory.
        history = Restart();
        for (const Json::Value &entry : history->GetHistory()) {
            // False just for b in the rows that damage it; a login added by the change, such as d,
            // has to be readable too.
            const bool readable = !(damageB && JsonIn(entry, "User", "") == std::string("b"));
            QCOMPARE(JsonIn(entry, "PwdSaved", !readable), readable);
            QCOMPARE(QString::fromStdString(JsonIn(entry, "Password", "")),
                     readable ? QString::fromLatin1(kPassword) : QString());
        }
    }

    void deletionsKeptAfterRestart()
    {
        HistoryManager *history = HistoryManager::GetInstance();
        for (const QString &user : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            BorvLoginInfo login = Login(QStringLiteral("h"), 5000, user);
            history->CommitLoginInfo(QString(), login, false);
        }
        // The list is c, b, a, so index 1 is the middle one. Deleting there shows that both
        // neighbours stay and keep their order.
        history->DeleteHistory(history->GetHistory().at(1));  // "b"
        history->Flush();
        history = Restart();
        QCOMPARE(history->GetHistory().size(), 2);
        QCOMPARE(history->GetHistory().at(0)["User"].asString(), std::string("c"));
        QCOMPARE(history->GetHistory().at(1)["User"].asString(), std::string("a"));
        history->DeleteAllHistory();
        // An emptied list is stored as the JSON text "null", here without a separate Flush().
        // Loading that text gives an empty history again.
        QCOMPARE(StoredText(QStringLiteral("LoginHistory")), QStringLiteral("null"));
        QVERIFY(Restart()->GetHistory().isEmpty());
    }

    void sameLoginTwiceWritesNothing()
    {
        BorvLoginInfo login = Login(QStringLiteral("h"), 5000, QStringLiteral("admin"));
        HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("S"), login, true);
        // Replaces the stored list behind the manager's back. If the same login committed again
        // caused a write, this text would be overwritten.
        SetStored(QStringLiteral("LoginHistory"), QStringLiteral("sentinel"));
        HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("S"), login, true);
        QCOMPARE(StoredText(QStringLiteral("LoginHistory")), QStringLiteral("sentinel"));
        // The counterpart: a changed server name does cause a write, so the unchanged sentinel
        // above was no accident of a manager that had stopped writing.
        HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("Renamed"), login, true);
        QVERIFY(StoredText(QStringLiteral("LoginHistory")).contains(QLatin1String("Renamed")));
    }

    void damagedOrForeignStoredText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entries");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("null") << "null" << 0;
        QTest::newRow("not JSON") << "{[" << 0;
        QTest::newRow("an object, not a list") << "{\"Host\":\"h\"}" << 0;
        // Three elements, of which the number and the string are dropped, leaving one entry. One
        // bad element does not cost the whole list.
        QTest::newRow("non-object elements skipped") << "[1,{\"Host\":\"h\",\"User\":\"u\"},\"x\"]" << 1;
    }
    void damagedOrForeignStoredText()
    {
        QFETCH(QString, text);
        SetStored(QStringLiteral("LoginHistory"), text);
        // QTEST compares the size with the "entries" column of the current row.
        QTEST(Restart()->GetHistory().size(), "entries");
    }

    void unknownMembersSurvive()
    {
        // "Extra" is nested on purpose: an object with an array inside has to survive, not just a
        // plain value.
        SetStored(
            QStringLiteral("LoginHistory"),
            QStringLiteral("[{\"Host\":\"old\",\"Port\":5000,\"User\":\"u\",\"Extra\":{\"k\":[1,2]}}]"));
        HistoryManager *history = Restart();
        BorvLoginInfo login = Login(QStringLiteral("new"), 5000, QStringLiteral("u"));
        history->CommitLoginInfo(QString(), login, false);
        Json::Value stored;
        VTRYJson::Parse(StoredText(QStringLiteral("LoginHistory")).toStdString(), stored);
        QCOMPARE(stored.size(), 2u);
        // The new login is at index 0, so the old entry has moved to 1.
        QCOMPARE(stored[1]["Extra"]["k"][1].asInt(), 2);
        // The old entry had no password, and writing it back must not add one, not even an empty
        // one.
        QVERIFY(!stored[1].isMember("Password"));
    }

    // The download manager's history is loaded at the start and written back whenever it
    // flushes a change; a damaged text loads as an empty history.
    void downloadHistoryLoadsAndSaves()
    {
        // Has to exist before the restart, as the loading of the download history puts its records
        // into this manager.
        FileDownloadMgr::CreateInstance();
        // "JsonParams" is a string that itself holds JSON, which explains the double escaping: the
        // stored text has \"eventId\" inside the quotes, and loading turns it into an object with
        // eventId 3.
        SetStored(QStringLiteral("DownloadHistory"),
                  QStringLiteral("{\"record_list\":[{\"FileName\":\"clip.mp4\",\"DownloadPath\":\"/tmp\","
                                 "\"Status\":2,\"JsonParams\":\"{\\\"eventId\\\":3}\"}]}"));
        HistoryManager *history = Restart();
        DownloadHistoryMgr *downloads = FileDownloadMgr::GetHistoryMgr();
        QCOMPARE(downloads->GetDownLoadHistory().size(), 1);
        QCOMPARE(downloads->GetDownLoadHistory().first().m_JsonParams["eventId"].asInt(), 3);
        // Clears the stored text, so that whatever is read back below must have been written by
        // SaveDownloadHistory().
        SetStored(QStringLiteral("DownloadHistory"), QString());
        history->SaveDownloadHistory();
        Json::Value saved;
        VTRYJson::Parse(StoredText(QStringLiteral("DownloadHistory")).toStdString(), saved);
        QCOMPARE(saved["record_list"][0]["FileName"].asString(), std::string("clip.mp4"));
        // On saving, the parameters become a JSON text again, equal to the one loaded.
        QCOMPARE(saved["record_list"][0]["JsonParams"].asString(), std::string("{\"eventId\":3}"));
        DownloadInfo added;
        added.m_TaskId = FileDownloadMgr::GetTaskId();
        added.m_FileName = QStringLiteral("new.mp4");
        added.m_Status = DOWNLOAD_TASK_COMPLETED;
        // The record has a newly fetched task id, so it is added and not merged into "clip.mp4".
        // It goes to the end, index 1, unlike a login, which goes to the front.
        downloads->UpdateRecord(added);
        downloads->Flush();
        VTRYJson::Parse(StoredText(QStringLiteral("DownloadHistory")).toStdString(), saved);
        QCOMPARE(saved["record_list"].size(), 2u);
        QCOMPARE(saved["record_list"][1]["FileName"].asString(), std::string("new.mp4"));
        // A new download manager drops the two records in memory. Otherwise the history would not
        // be empty, whatever the damaged text loads as.
        FileDownloadMgr::FreeInstance();
        FileDownloadMgr::CreateInstance();
        // The text breaks off in the middle of a record, as after an incomplete write.
        SetStored(QStringLiteral("DownloadHistory"), QStringLiteral("{\"record_list\":[{\"FileName\""));
        Restart();
        QVERIFY(FileDownloadMgr::GetHistoryMgr()->IsEmpty());
        FileDownloadMgr::FreeInstance();
    }
};

// Supplies main() with an application object but no GUI, so no display is needed. The .moc include
// after it is required because a class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestLoginHistory)
#include "tst_LoginHistory.moc"
