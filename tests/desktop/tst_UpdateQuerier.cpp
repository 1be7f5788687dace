// The client update query and the installer download, against the fake update service over
// TLS (sim/update_service.py): query items, reply parsing, build-number comparison, redirects up
// to and past the limit, a held reply, the test endpoint; resumes, ignored and wrong ranges,
// wrong and missing checksums.
#include <QCryptographicHash>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include "desktop/ClientSettings.h"
#include "desktop/update/UpdateDownloader.h"
#include "desktop/update/UpdateQuerier.h"
#include "desktop/update/UpdateSettings.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UpdateService.h"

using TestSupport::kWaitMs;

namespace {
// The fake service's generated installer: byte i is i % 251.
QByteArray Pattern(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    // A period of 251 does not divide round sizes, so data written at a wrong offset shows up:
    // byte 0 is 0, byte 1000 is 247 and byte 300000 is 55.
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(i % 251);
    }
    return bytes;
}

// Gives 32 hex digits in lower case, the form the service offers; checksums() also tries upper
// case.
QString Md5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString Sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A file that is absent or can't be opened reads as empty, so a failed download compares equal to
// an empty array. Whether the file exists has to be checked separately.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

class TestUpdateQuerier : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // One service process is shared by the tests; init() puts it back to its defaults before each
    // of them.
    UpdateService m_service;

    // Runs one query; true when it finished, false on an error (its text in error).
    bool RunQuery(UpdateQuerier &querier, QString *error = nullptr)
    {
        // The spies are set up before Query(), so an error emitted during the call itself is
        // counted too.
        QSignalSpy finished(&querier, &UpdateQuerier::SigFinished);
        QSignalSpy failed(&querier, &UpdateQuerier::SigError);
        querier.Query();
        // A wait that runs out also returns false but leaves error untouched, so a test that
        // compares the text still tells it from a reported error.
        if (!QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, kWaitMs)) {
            return false;
        }
        // What the answer queued has run; with no request out, no second answer can follow.
        QCoreApplication::processEvents();
        if (querier.IsQuerying()) {
            qWarning("a request is still out after the answer");
            return false;
        }
        if (finished.count() + failed.count() != 1) {
            qWarning("query answered %d times", int(finished.count() + failed.count()));
            return false;
        }
        if (!failed.isEmpty() && error) {
            *error = failed.first().first().toString();
        }
        return !finished.isEmpty();
    }

    // Runs one download; 1 finished, 0 failed, -1 no answer or refused at the start.
    int RunDownload(UpdateDownloader &downloader, QList<QPair<qint64, qint64>> *progress = nullptr)
    {
        QSignalSpy finished(&downloader, &UpdateDownloader::SigFinished);
        QSignalSpy failed(&downloader, &UpdateDownloader::SigError);
        QSignalSpy steps(&downloader, &UpdateDownloader::SigDownloadProgress);
        // A refusal at the start gives -1 and a failure during the transfer gives 0. The tests use
        // this to tell whether anything was fetched. A wait that runs out gives -1 as well, so
        // they also look at the requests or the error count.
        if (!downloader.Download()) {
            return -1;
        }
        if (!QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, kWaitMs)) {
            return -1;
        }
        if (progress) {
            for (const QList<QVariant> &step : steps) {
                // Each pair holds the bytes received so far and the total, in the order the signal
                // carries them.
                progress->append({step.at(0).toLongLong(), step.at(1).toLongLong()});
            }
        }
        return finished.isEmpty() ? 0 : 1;
    }

    // The expected texts come from the string table, so a change of wording or language does not
    // break the comparisons.
    QString ConnectionText() const
    {
        return StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_check_vtryc_version_error);
    }
    QString ParseText() const
    {
        return StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_parse_update_info_error);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Both redirections have to be in place before the store is initialised and before any
        // settings object is created: QSettings::setPath does not affect objects that already
        // exist. Otherwise the run would work on the user's own settings.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        GlobalStore::InitGlobalStore();
        QVERIFY2(m_service.Start(), qPrintable(m_service.ErrorText()));
        // The downloader and the querier talk TLS, so the fake service's own certificate has to be
        // known to them. Its path is read after Start().
        UpdateSettings::SetCaBundlePath(m_service.CertPath());
    }

    // Qt Test calls this before every test function and every data row. Tests may therefore change
    // addresses, settings and the service's behaviour without restoring them, and the request list
    // counts only the current row.
    void init()
    {
        QVERIFY2(m_service.Reset(), qPrintable(m_service.ErrorText()));
        UpdateSettings::SetServerUrl(m_service.Url(QStringLiteral("/update")));
        UpdateSettings::SetTestServerUrl(m_service.Url(QStringLiteral("/test-update")));
        ClientSettings settings;
        settings.SetUseTestUpdateServer(false);
        settings.Save();
    }

    // ---- query items, reply parsing, comparison ----------------------------------------------

    void queryItems_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("fileType");
        QTest::newRow("portable") << int(UpdateQuerier::FILE_TYPE_PORTABLE) << "portable";
        QTest::newRow("installed package") << int(UpdateQuerier::FILE_TYPE_INSTALLER) << "deb";
        // 7 is none of the file types named here: the item is still sent, with an empty value.
        QTest::newRow("unknown kind") << 7 << "";
    }
    void queryItems()
    {
        QFETCH(int, type);
        QFETCH(QString, fileType);
        UpdateQuerier querier;
        querier.SetFileType(UpdateQuerier::FILE_TYPE(type));
        QVERIFY(RunQuery(querier));
        const QList<QJsonObject> requests = m_service.Requests();
        QCOMPARE(requests.size(), 1);
        const QUrlQuery query(requests.first().value(QStringLiteral("query")).toString());
        QStringList keys;
        for (const auto &item : query.queryItems()) {
            keys << item.first;
        }
        // Compares the whole list, so a missing, extra or reordered item fails.
        QCOMPARE(keys, (QStringList{"identify", "min_server", "os", "bits", "file_type", "tool_min_ver"}));
        QCOMPARE(query.queryItemValue(QStringLiteral("identify")), QStringLiteral("VantoryClient"));
        // This build's own platform, never a Windows installer.
        QCOMPARE(query.queryItemValue(QStringLiteral("os")), QStringLiteral("Linux"));
        QCOMPARE(query.queryItemValue(QStringLiteral("bits")), QString::number(QSysInfo::WordSize));
        QCOMPARE(query.queryItemValue(QStringLiteral("file_type")), fileType);
    }

    // A service address with a query of its own is asked unchanged.
    void ownQueryKept()
    {
        UpdateSettings::SetServerUrl(m_service.Url(QStringLiteral("/update?channel=beta")));
        UpdateQuerier querier;
        QVERIFY(RunQuery(querier));
        // The recorded query is the address's own and nothing else: none of the six usual items is
        // appended.
        QCOMPARE(m_service.Requests().last().value(QStringLiteral("query")).toString(), QStringLiteral("channel=beta"));
    }

    void parseReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("checksum");
        // The four parts are joined as major.minor.hotfix-build_number, which gives 2.1.0-1234. An
        // empty checksum is no parse error; the download refuses it later.
        QTest::newRow("strings") << QByteArray("{\"version\":{\"major\":\"2\",\"minor\":\"1\",\"hotfix\":\"0\",\"build_number\":\"1234\"},"
                                            "\"installer\":{\"name\":\"c.deb\",\"url\":\"https://x/c.deb\",\"checksum\":\"\"}}")
                                 << 0 << "2.1.0-1234"
                                 << "c.deb"
                                 << "";
        // Only strings are taken from the version members. Numbers leave all four parts empty, and
        // the separators alone remain as "..-"; the result is still 0.
        QTest::newRow("numbers read as empty")
            << QByteArray(R"({"version":{"major":2,"minor":1,"hotfix":0,"build_number":1234},"installer":{}})") << 0
            << "..-"
            << ""
            << "";
        // It is enough for both keys to be present: an array and a string in place of the objects
        // read as empty members.
        QTest::newRow("members of other types") << QByteArray(R"({"version":[1],"installer":"x"})") << 0 << "..-"
                                                << ""
                                                << "";
        // A missing member gives 2, while the rows below, whose body is not a JSON object at all,
        // give 1.
        QTest::newRow("no installer") << QByteArray(R"({"version":{}})") << 2 << "" << "" << "";
        QTest::newRow("no version") << QByteArray(R"({"installer":{}})") << 2 << "" << "" << "";
        QTest::newRow("array") << QByteArray("[1,2]") << 1 << "" << "" << "";
        QTest::newRow("text") << QByteArray("<html>") << 1 << "" << "" << "";
        QTest::newRow("empty") << QByteArray() << 1 << "" << "" << "";
        // Qt's JSON parser stops with an error at its nesting limit, so this must come back as an
        // ordinary parse failure.
        QTest::newRow("nested beyond the limit") << QByteArray(100000, '[') << 1 << "" << "" << "";
    }
    void parseReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, result);
        QFETCH(QString, version);
        QFETCH(QString, name);
        QFETCH(QString, checksum);
        UpdateQuerier::InstallerInfo info;
        QCOMPARE(UpdateQuerier::ParseReply(body, info), result);
        // On a failure the contents of info are not checked, so the version, name and checksum
        // columns mean nothing in those rows.
        if (result == 0) {
            QCOMPARE(info.version, version);
            QCOMPARE(info.name, name);
            QCOMPARE(info.checksum, checksum);
        }
    }

    void newerByBuildNumber_data()
    {
        // The rows are built around the running build number, so they hold for whatever version
        // the tests are built as.
        const int build = VersionUtils::GetBuildNumFromVersion(VersionUtils::GetClientFullVersion());
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("newer");
        QTest::newRow("higher build, lower major") << QStringLiteral("0.0.0-%1").arg(build + 1) << true;
        // Only the build number decides and it must be strictly higher: 99.0.0 with the same build
        // is not newer, while 0.0.0 with one build more is.
        QTest::newRow("same build, higher major") << QStringLiteral("99.0.0-%1").arg(build) << false;
        QTest::newRow("lower build") << QStringLiteral("99.9.9-%1").arg(build - 1) << false;
        QTest::newRow("empty version") << QString() << false;
        // This is the version ParseReply makes from a reply whose parts are numbers, so such a
        // reply never leads to an offer.
        QTest::newRow("parts of numbers") << QStringLiteral("..-") << false;
        // Without a dash the whole text counts as the build number.
        QTest::newRow("no dash") << QString::number(build + 1) << true;
    }
    void newerByBuildNumber()
    {
        QFETCH(QString, offered);
        QFETCH(bool, newer);
        QCOMPARE(UpdateQuerier::IsNewerThanRunning(offered), newer);
    }

    // ---- against the fake service -------------------------------------------------------------

    void offerFromService()
    {
        UpdateQuerier querier;
        QVERIFY(RunQuery(querier));
        const UpdateQuerier::InstallerInfo info = querier.GetInstallerInfo();
        QCOMPARE(info.version, QStringLiteral("9.9.9-99999"));
        QCOMPARE(info.name, QStringLiteral("vantory-client.deb"));
        QCOMPARE(info.url, m_service.Url(QStringLiteral("/files/vantory-client.deb")));
        // The checksum offered belongs to the same 1000000 patterned bytes that the download tests
        // expect.
        QCOMPARE(info.checksum, Md5(Pattern(1000000)));
    }

    void testEndpoint()
    {
        ClientSettings settings;
        settings.SetUseTestUpdateServer(true);
        // The choice has to be saved before the query. The two endpoints offer different builds,
        // 100000 here and 99999 on the normal one, so the version alone shows which was asked.
        settings.Save();
        UpdateQuerier querier;
        QVERIFY(RunQuery(querier));
        QCOMPARE(querier.GetInstallerInfo().version, QStringLiteral("9.9.9-100000"));
        QCOMPARE(m_service.Requests().last().value(QStringLiteral("path")).toString(), QStringLiteral("/test-update"));
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("serverUrl");
        QTest::addColumn<bool>("connectionText");
        // 33 redirects are still followed, and the row ends in success; its connectionText value
        // is not used. One more, in the next row, ends with the connection text.
        QTest::newRow("33 redirects") << QByteArray(R"({"redirects":33})") << QString() << false;
        QTest::newRow("34 redirects") << QByteArray(R"({"redirects":34})") << QString() << true;
        // The start is https and a later hop leads to http, which must end the query as a
        // connection error and not be followed.
        QTest::newRow("a hop to http") << QByteArray(R"({"redirects":2,"redirect_scheme":"http"})") << QString() << true;
        QTest::newRow("not json") << QByteArray(R"({"reply":"text"})") << QString() << false;
        QTest::newRow("array") << QByteArray(R"({"reply":"array"})") << QString() << false;
        QTest::newRow("no installer") << QByteArray(R"({"reply":"no_installer"})") << QString() << false;
        // The word "none" stands for an empty address, because an empty column already means that
        // the address from init() is kept.
        QTest::newRow("no endpoint") << QByteArray("{}") << "none" << true;
        QTest::newRow("plain http endpoint") << QByteArray("{}") << "http://127.0.0.1:1/update" << true;
    }
    void failures()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, serverUrl);
        QFETCH(bool, connectionText);
        QVERIFY(m_service.Configure(config));
        if (serverUrl == QLatin1String("none")) {
            UpdateSettings::SetServerUrl(QString());
        } else if (!serverUrl.isEmpty()) {
            UpdateSettings::SetServerUrl(serverUrl);
        }
        UpdateQuerier querier;
        QString error;
        const bool finished = RunQuery(querier, &error);
        // The one row that succeeds; it is checked here and leaves before the error comparisons.
        if (QTest::currentDataTag() == QLatin1String("33 redirects")) {
            QVERIFY(finished);
            QCOMPARE(querier.GetInstallerInfo().version, QStringLiteral("9.9.9-99999"));
            return;
        }
        QVERIFY(!finished);
        QCOMPARE(error, connectionText ? ConnectionText() : ParseText());
    }

    // A held reply ends with the connection text when the time-out fires; the earlier result
    // stays.
    void heldReply()
    {
        UpdateQuerier querier;
        QVERIFY(RunQuery(querier));
        // Set only after the first query has succeeded, so there is an earlier result that the
        // failure could wrongly overwrite.
        QVERIFY(m_service.Configure(R"({"hold":true})"));
        // Has to run out well before the wait in RunQuery, or no error would be reported and the
        // text would stay empty.
        querier.SetTimeoutMs(300);
        QString error;
        QVERIFY(!RunQuery(querier, &error));
        QCOMPARE(error, ConnectionText());
        QCOMPARE(querier.GetInstallerInfo().version, QStringLiteral("9.9.9-99999"));
    }

    // ---- installer download -------------------------------------------------------------------

    // A checksum of no known form is refused before anything is fetched.
    void checksums_data()
    {
        QTest::addColumn<QString>("checksum");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("result");  // of RunDownload
        const QByteArray file = Pattern(1000000);
        QTest::newRow("md5") << Md5(file) << true << 1;
        QTest::newRow("md5 in upper case") << Md5(file).toUpper() << true << 1;
        QTest::newRow("sha-256") << Sha256(file) << true << 1;
        // Well formed but not matching: the file is fetched in full and fails only at the end,
        // hence 0 and not -1.
        QTest::newRow("wrong md5") << Md5("other") << false << 0;
        QTest::newRow("none") << QString() << false << -1;
        // The right length for an MD5 but no hex digits; the next row has the right digits but
        // only 31 of them. Both must be refused by form alone.
        QTest::newRow("not hex") << QString(32, QLatin1Char('z')) << false << -1;
        QTest::newRow("md5 cut short") << Md5(file).left(31) << false << -1;
    }
    void checksums()
    {
        QFETCH(QString, checksum);
        QFETCH(bool, ok);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString save = dir.filePath(QStringLiteral("client.deb"));
        UpdateDownloader downloader;
        downloader.SetDownloadUrl(m_service.Url(QStringLiteral("/files/client.deb")));
        downloader.SetSavePath(save);
        downloader.SetExpectChecksum(checksum);
        QSignalSpy failed(&downloader, &UpdateDownloader::SigError);
        QCOMPARE(RunDownload(downloader), result);
        // A refusal at the start also emits SigError once, so a caller hears of it by the signal
        // as well as by the return value.
        QCOMPARE(failed.count(), ok ? 0 : 1);
        QCOMPARE(m_service.Requests().isEmpty(), result == -1);
        // The partial file is gone in every row: moved into place after a match, removed after a
        // mismatch, never created after a refusal.
        QVERIFY(!QFile::exists(downloader.GetTmpFilePath()));
        // Only a file that passed the test gets the name, readable by its owner only.
        QCOMPARE(QFile::exists(save), ok);
        QCOMPARE(ReadAll(save), ok ? Pattern(1000000) : QByteArray());
        if (ok) {
            // In Qt's permission flags the mask 0x0077 covers group and others. A file with the
            // usual rw-r--r-- would leave 0x0044 and fail.
            QCOMPARE(QFile::permissions(save) & 0x0077, QFileDevice::Permissions());
        }
    }

    // A transfer cut short keeps the partial file; the next attempt asks for the rest and the
    // progress covers the whole file.
    void resumeAfterCut()
    {
        QTemporaryDir dir;
        const QString save = dir.filePath(QStringLiteral("client.deb"));
        QVERIFY(m_service.Configure(R"({"cut_after":300000})"));
        UpdateDownloader downloader;
        downloader.SetDownloadUrl(m_service.Url(QStringLiteral("/files/client.deb")));
        downloader.SetSavePath(save);
        downloader.SetExpectChecksum(Md5(Pattern(1000000)));
        // The cut counts as a failure, but unlike a checksum mismatch it must leave the 300000
        // bytes already received on disk.
        QCOMPARE(RunDownload(downloader), 0);
        QCOMPARE(QFileInfo(downloader.GetTmpFilePath()).size(), 300000);
        // Zero turns the cut off, so that the second attempt with the same downloader can run to
        // the end.
        QVERIFY(m_service.Configure(R"({"cut_after":0})"));
        QList<QPair<qint64, qint64>> progress;
        QCOMPARE(RunDownload(downloader, &progress), 1);
        // Offsets count from 0, so with bytes 0 to 299999 on disk the first missing byte is
        // 300000.
        QCOMPARE(m_service.Requests().last().value(QStringLiteral("range")).toString(), QStringLiteral("bytes=300000-"));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), qMakePair(qint64(1000000), qint64(1000000)));
        // Progress starts from the bytes already kept; counting only the new transfer would begin
        // near 0 and end at 700000.
        QVERIFY(progress.first().first >= 300000);
        QCOMPARE(ReadAll(save), Pattern(1000000));
    }

    // On a resume, a server that sends the whole file (200) restarts it from byte 0; a range
    // that starts elsewhere fails and removes the partial file. A partial file that holds every
    // byte (the transfer dropped before its end) asks for a range the server refuses (416): it
    // is kept when it passes the test, else the file starts again at once, in the same attempt.
    void resumeAnswers_data()
    {
        QTest::addColumn<QByteArray>("partial");
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("requests");  // the last one without a range when more than one
        QByteArray damaged = Pattern(1000000);
        // Byte 500000 goes from 8 to 9: the size is still right, so only the checksum can tell
        // that the file is damaged.
        damaged[500000] = char(damaged.at(500000) + 1);
        QTest::newRow("range ignored") << Pattern(1000) << QByteArray(R"({"ignore_range":true})") << 1 << 1;
        QTest::newRow("range moved") << Pattern(1000) << QByteArray(R"({"bad_range":true})") << 0 << 1;
        // The request is bytes=1000000-, just past the end. The refusal leads to the checksum
        // test, which passes, so no second request is made.
        QTest::newRow("every byte there") << Pattern(1000000) << QByteArray("{}") << 1 << 1;
        QTest::newRow("every byte there, damaged") << damaged << QByteArray("{}") << 1 << 2;
    }
    void resumeAnswers()
    {
        QFETCH(QByteArray, partial);
        QFETCH(QByteArray, config);
        QFETCH(int, result);
        QFETCH(int, requests);
        QTemporaryDir dir;
        const QString save = dir.filePath(QStringLiteral("client.deb"));
        // The name must be the one the downloader uses for its partial file. With another suffix
        // it would find nothing to resume and the range check below would fail.
        QFile file(save + QStringLiteral(".download"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(partial);
        // Closing writes out the buffered bytes, so the downloader sees the full size when it
        // works out its range.
        file.close();
        QVERIFY(m_service.Configure(config));
        UpdateDownloader downloader;
        downloader.SetDownloadUrl(m_service.Url(QStringLiteral("/files/client.deb")));
        downloader.SetSavePath(save);
        downloader.SetExpectChecksum(Md5(Pattern(1000000)));
        QCOMPARE(RunDownload(downloader), result);
        const QList<QJsonObject> sent = m_service.Requests();
        QCOMPARE(sent.size(), requests);
        QCOMPARE(sent.first().value(QStringLiteral("range")).toString(),
                 QStringLiteral("bytes=%1-").arg(partial.size()));
        if (requests > 1) {
            // The service records a request without a range as a JSON null. A key that is absent
            // would be undefined in Qt, and isNull() would be false.
            QVERIFY(sent.last().value(QStringLiteral("range")).isNull());
        }
        QVERIFY(!QFile::exists(downloader.GetTmpFilePath()));
        QCOMPARE(QFile::exists(save), result == 1);
        if (result == 1) {
            QCOMPARE(ReadAll(save), Pattern(1000000));
        }
    }

    void downloadRedirects_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<int>("result");
        // The same limit as for the query: 33 hops are followed, and the 34th makes the download
        // fail.
        QTest::newRow("33 hops") << 33 << 1;
        QTest::newRow("34 hops") << 34 << 0;
    }
    void downloadRedirects()
    {
        QFETCH(int, hops);
        QFETCH(int, result);
        QTemporaryDir dir;
        // %1 is filled in to give, for example, {"file_redirects":33}.
        QVERIFY(m_service.Configure(QStringLiteral(R"({"file_redirects":%1})").arg(hops).toUtf8()));
        UpdateDownloader downloader;
        downloader.SetDownloadUrl(m_service.Url(QStringLiteral("/files/client.deb")));
        downloader.SetSavePath(dir.filePath(QStringLiteral("client.deb")));
        downloader.SetExpectChecksum(Md5(Pattern(1000000)));
        QCOMPARE(RunDownload(downloader), result);
    }

    void onlyHttps()
    {
        QTemporaryDir dir;
        UpdateDownloader downloader;
        downloader.SetDownloadUrl(QStringLiteral("http://127.0.0.1:%1/files/client.deb").arg(m_service.Port()));
        downloader.SetSavePath(dir.filePath(QStringLiteral("client.deb")));
        downloader.SetExpectChecksum(Md5(Pattern(1000000)));
        QSignalSpy failed(&downloader, &UpdateDownloader::SigError);
        QCOMPARE(RunDownload(downloader), -1);
        // One error together with -1 means Download() itself refused the address: an error after
        // the start would have given 0, and a wait that ran out would have emitted none.
        QCOMPARE(failed.count(), 1);
        QVERIFY(m_service.Requests().isEmpty());
    }
};

QTEST_MAIN(TestUpdateQuerier)
#include "tst_UpdateQuerier.moc"
