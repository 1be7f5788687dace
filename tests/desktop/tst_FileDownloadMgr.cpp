// The download manager: name cleaning, free names, file-type filters and hint titles; and
// against the simulator: three transfers at once in queue order, pause and resume (ranged for
// recordings and URLs, from byte 0 otherwise), cancel with its records and files, a refused
// volume (nothing queued, the caller told, the message shown), the save dialog when the folder
// cannot be made, names that would leave the folder, and the hand-over of unfinished
// downloads between two accounts on one host, across a sign-out and across a restart. What is
// saved only its owner reads, whatever the umask: the folders made for it 0700, the files 0600.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "desktop/ClientSettings.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {
// The most a QTRY macro waits, not a fixed delay. The macro runs the event loop and goes on as
// soon as its condition holds, so a high value costs time just on failure.
const int kWaitMs = 20000;
// 2097152 + 4321 = 2101473 bytes: more than two of the writer's 1 MiB pieces and no whole multiple
// of them, so the last piece is a short one.
const qint64 kSize = 2 * 1048576 + 4321;
// 1048653 bytes. pauseAndResume writes the same number as text in its switches, so both have to
// change together.
const qint64 kStallAt = 1048576 + 77;

// A missing file reads as empty here. The tests compare with a size or with known content, so a
// missing file still fails them.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The single byte "x" is also what namesStayInTheFolder expects to find unchanged later.
bool Touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// Receives the manager's word on the partial file.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // A list and not a single flag, so a test can also see an answer that came twice or not at
    // all.
    QList<bool> answers;
public slots:
    // refusedVolume names this slot by text in m_NotifyMethod, so a rename that misses the text is
    // not caught by the compiler.
    void SlotFileCreated(bool ok) { answers.append(ok); }
};
}  // namespace

// Every test gets a reset simulator, a new manager and a download folder of its own from init. The
// simulator, the home folder and the main dialog stay the same for the whole run.
class TestFileDownloadMgr : public QObject
{
    Q_OBJECT

private:
    SimServer m_sim;
    // Holds the configuration, the settings and the download folders of the run, so that the
    // user's own stay untouched.
    QTemporaryDir m_home;
    // The folder the current test expects its files in. It must match the location given to
    // SetSettings, because Final builds its paths from it; tests that change one change the other.
    QString m_folder;
    // The notices of new downloads appear as children of this window, which is where the notice
    // tests look for them.
    QScopedPointer<FakeMainDialog> m_dialog;

    // The instance is asked for at each call and not stored, because handOverBetweenAccounts frees
    // the manager and creates another one in the middle of the test.
    FileDownloadMgr *Mgr() { return FileDownloadMgr::GetInstance(); }
    DownloadHistoryMgr *History() { return FileDownloadMgr::GetHistoryMgr(); }

    // Without a body the value stays a JSON null. With one, the text is parsed first, so callers
    // can write plain JSON strings.
    Json::Value Control(const QByteArray &method, const char *path, const char *body = nullptr)
    {
        Json::Value value;
        if (body)
            Json::Reader().parse(body, value);
        return m_sim.Control(method, QLatin1String(path), value);
    }

    // Registers content of kSize bytes and returns the path of the simulator's file, which a test
    // can compare with the download. The arg calls are chained, so a name must not contain a place
    // marker such as %2: the next call would fill it.
    QString MakeBody(const QString &name, const char *switches = "{}")
    {
        const QByteArray body = QStringLiteral("{\"name\":\"%1\",\"size\":%2,\"seed\":3,\"switches\":%3}")
                                    .arg(name)
                                    .arg(kSize)
                                    .arg(QLatin1String(switches))
                                    .toUtf8();
        return QString::fromStdString(Control("POST", "/__sim/downloads", body.constData())["data"]["path"].asString());
    }

    // Posts new switches for a name that MakeBody has registered, without size or seed. The tests
    // use it to lift a stall before they resume.
    void Switch(const QString &name, const char *switches)
    {
        const QByteArray body =
            QStringLiteral("{\"name\":\"%1\",\"switches\":%2}").arg(name, QLatin1String(switches)).toUtf8();
        Control("POST", "/__sim/downloads", body.constData());
    }

    // Reads one of the simulator's counters for a body, such as "served" or "stalled". A counter
    // that is not there is a JSON null, and JsonCpp turns that into 0.
    int Count(const QString &body, const char *what)
    {
        return Control("GET", "/__sim/downloads")["data"]["bodies"][body.toStdString()][what].asInt();
    }

    // Opens a session at the simulator and stores account, host, port and session id in the global
    // info. The manager is not told: a test that needs its sign-in or sign-out step calls
    // BeforeSignedIn or BeforeSignedOut itself.
    void SignIn(const QString &account)
    {
        const QByteArray body = QStringLiteral("{\"account\":\"%1\"}").arg(account).toUtf8();
        const Json::Value data = Control("POST", "/__sim/stores/signin", body.constData())["data"];
        BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
        global->SetUserName(account);
        global->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), QString::fromStdString(data["sid"].asString()),
                                  false, QString(), QString());
    }

    DownloadInfo Info(const QString &body, int type = DOWNLOAD_FILE_RECORDING, const QString &name = QString())
    {
        DownloadInfo info;
        // The name of the body travels in a place that depends on the type: in the address for a
        // URL, in "type" for a log, in "eventId" otherwise. The download folder stays unset, since
        // the manager takes it from the settings.
        info.m_FileType = type;
        info.m_FileName = name.isEmpty() ? body + QStringLiteral(".bin") : name;
        if (type == DOWNLOAD_FILE_URL)
            info.m_Url = m_sim.Url(QStringLiteral("/sim/downloads/%1").arg(body)).toString();
        else if (type == DOWNLOAD_FILE_LOG)
            info.m_JsonParams["type"] = body.toStdString();
        else
            info.m_JsonParams["eventId"] = body.toStdString();
        return info;
    }

    // The task id of the newest record of that name; 0 when none.
    int IdOf(const QString &fileName)
    {
        int id = 0;
        // The loop has no early exit, so with several records of one name the last in the list
        // wins.
        for (const DownloadInfo &record : History()->GetDownLoadHistory()) {
            if (record.m_FileName == fileName)
                id = record.m_TaskId;
        }
        return id;
    }

    // -1 stands for a record that is gone, so a test can wait for or compare a removal in the same
    // way as a status.
    int StatusOf(int id)
    {
        DownloadInfo record;
        return History()->GetRecord(id, record) ? record.m_Status : -1;
    }

    // The bytes on disk of a running task as the manager last heard (-1 when not running).
    qint64 Written(int id)
    {
        // The second part of the entry is the byte count. An id without an entry yields the
        // default with -1, which keeps a task that does not run apart from one that has written 0
        // bytes.
        const auto progress = Mgr()->GetProgressMap()->value(id, std::make_tuple(0.0, qint64(-1)));
        return std::get<1>(progress);
    }

    QString Final(const QString &name) const { return QDir(m_folder).filePath(name); }

    void SetSettings(bool ask, bool clear, const QString &location)
    {
        ClientSettings settings;
        settings.SetAlwaysAskDownloadLocation(ask);
        settings.SetClearDownload(clear);
        settings.SetDownloadLocation(location);
        settings.Save();
    }

    // Asking has an effect: the first visible box is closed, so it does not stay open for the next
    // test. A second call answers for the next box, if there is one.
    bool MessageShown()
    {
        const QList<BorvMsgWidget *> boxes = VisibleWidgets<BorvMsgWidget>();
        if (boxes.isEmpty()) {
            return false;
        }
        boxes.first()->close();
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Both paths are set before InitKitTestEnv and before any settings object is made, so that
        // nothing reads or writes the settings of the real user.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
        m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 720)}, 40));
        m_dialog->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        // The dialog's answer is empty, which counts as a cancel. A test that asks for a path
        // against expectation fails and does not hang in an open dialog.
        FileDownloadMgr::SetSaveDialog([](const QString &, const QString &) { return QString(); });
    }

    void cleanupTestCase() { m_sim.Stop(); }

    void init()
    {
        QVERIFY(m_sim.Reset());
        // Each test and row gets its own folder, for example
        // "dl-withdrawnDeferredResume-paused_again". Files left by one therefore take no names in
        // another. The folder is not created here; the manager has to do that.
        m_folder = m_home.filePath(QStringLiteral("dl-%1").arg(QTest::currentTestFunction()));
        // The tag is null in a test without rows and must not be turned into a string then.
        if (QTest::currentDataTag())
            m_folder += QLatin1Char('-') + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        SetSettings(false, false, m_folder);
        // The probe set in refusedVolume refers to variables of that test. An empty function drops
        // it before a new manager can call it.
        FileDownloadMgr::SetStorageProbe({});
        FileDownloadMgr::CreateInstance();
        SignIn(QStringLiteral("admin"));
    }

    void cleanup()
    {
        // History and transfers belong to the instance, so freeing it here and creating another in
        // init starts each test with an empty list.
        FileDownloadMgr::FreeInstance();
        DownloadHistoryMgr::SetSaver({});
    }

    void cleanFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("plain") << "Cam 1-0830.mp4" << "Cam 1-0830.mp4";
        // The steps upwards go, but the single dot in front stays: a hidden file is still a plain
        // name.
        QTest::newRow("parent steps") << "../../.bashrc" << ".bashrc";
        QTest::newRow("backslashes") << "..\\..\\x.avi" << "x.avi";
        QTest::newRow("control characters") << QStringLiteral("a\nb\tc\x01.mp4") << "abc.mp4";
        // When nothing usable is left the name becomes "download", so the caller gets a name for
        // every row here.
        QTest::newRow("only dots") << ".." << "download";
        QTest::newRow("three dots") << "..." << "download";
        QTest::newRow("empty after cleaning") << "/ /" << "download";
        // Two dots are removed wherever they stand, also in the middle. The separator before the
        // extension is lost with them and "clip..mp4" becomes "clipmp4".
        QTest::newRow("inner double dot") << "clip..mp4" << "clipmp4";
    }
    void cleanFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QCOMPARE(DownloadInfo::CleanFileName(name), clean);
        // Ties the two functions together: whatever CleanFileName returns must pass
        // IsPlainFileName, or GetPartialFilePath would refuse to build a path from it.
        QVERIFY(DownloadInfo::IsPlainFileName(clean));
    }

    void nonConflictFileName_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("free");
        // A name is free when neither the file nor its partial file exists. Counting starts at 1
        // and goes on until both are missing.
        QTest::newRow("free") << QStringList() << "report.csv" << "report.csv";
        QTest::newRow("taken") << QStringList{"report.csv"} << "report.csv" << "report (1).csv";
        // "report.csv" is taken and "report (1).csv" belongs to a download that has not ended, so
        // the answer is "report (2).csv". Looking at finished files alone would hand out the same
        // name twice.
        QTest::newRow("partial of the next taken")
            << QStringList{"report.csv", "report (1).csv.vntdownload"} << "report.csv" << "report (2).csv";
        QTest::newRow("partial alone takes the name") << QStringList{"a.mp4.vntdownload"} << "a.mp4" << "a (1).mp4";
        QTest::newRow("no suffix") << QStringList{"notes"} << "notes" << "notes (1)";
        // A name may contain %1 or %2 itself. Filling a pattern with chained arg calls would
        // replace them, so the row demands that they come through unchanged.
        QTest::newRow("place markers in the name") << QStringList{"Cam %2 %1.mp4"} << "Cam %2 %1.mp4" << "Cam %2 %1 (1).mp4";
        // The number goes before the last suffix, so "a.tar.gz" becomes "a.tar (1).gz".
        QTest::newRow("two suffixes") << QStringList{"a.tar.gz"} << "a.tar.gz" << "a.tar (1).gz";
    }
    void nonConflictFileName()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QTemporaryDir dir;
        for (const QString &file : present)
            QVERIFY(Touch(dir.filePath(file)));
        QTEST(FileDownloadMgr::GetNonConflictFileName(dir.path(), name), "free");
    }

    void filterAndHintTitle_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("title");
        QTest::newRow("snapshot") << 1 << "shot.jpg" << "JPG Files (*.jpg)" << "Snapshot";
        QTest::newRow("range export") << 5 << "clip.mp4" << "MP4 Files (*.mp4)" << "Recording";
        QTest::newRow("event log") << 8 << "events.html" << "HTML Files (*.html)" << "Log";
        QTest::newRow("door log") << 11 << "door.csv" << "CSV Files (*.csv)" << "Axis Door Controller";
        // A name without a suffix gives an empty filter.
        QTest::newRow("url") << 12 << "pkg" << "" << "Application Center";
        // The label is in capitals, but the pattern keeps the spelling of the name, which matters
        // where file names are case sensitive.
        QTest::newRow("transaction recording") << 17 << "t.MOV" << "MOV Files (*.MOV)" << "Transactions";
        QTest::newRow("analytics") << 18 << "r.xlsx" << "XLSX Files (*.xlsx)" << "Neuravue";
        QTest::newRow("e-map") << 19 << "m.png" << "PNG Files (*.png)" << "E-Map";
        QTest::newRow("none") << 0 << "x.bin" << "BIN Files (*.bin)" << "";
        // The filter comes from the name alone and the title from the type alone. A type without a
        // title therefore still has its filter.
        QTest::newRow("unknown") << 20 << "x.bin" << "BIN Files (*.bin)" << "";
    }
    void filterAndHintTitle()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QTEST(FileDownloadMgr::FileTypeFilter(name), "filter");
        QTEST(FileDownloadMgr::HintTitle(type), "title");
    }

    // Five at once: three run, the others wait and start in queue order as transfers end.
    void queueLimitAndOrder()
    {
        QStringList bodies;
        for (int i = 1; i <= 5; ++i) {
            bodies << QStringLiteral("q%1").arg(i);
            // The first four bodies stop after 1000 bytes and keep their downloader busy until the
            // test pauses them. The fifth runs through once it gets its turn.
            MakeBody(bodies.last(), i <= 4 ? "{\"stall_at\":1000}" : "{}");
        }
        QSignalSpy created(Mgr(), &FileDownloadMgr::SigNewTaskCreated);
        for (const QString &body : bodies)
            Mgr()->InsertTask(Info(body));
        // A waiting task is announced at once as well, so there are five signals although three
        // transfers run.
        QCOMPARE(created.count(), 5);
        QList<int> ids;
        for (const QString &body : bodies)
            ids << IdOf(body + QStringLiteral(".bin"));
        // Once all three have stalled, every downloader is known to be busy, and the checks on the
        // two waiting tasks do not depend on timing.
        for (int i = 0; i < 3; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(Count(bodies.at(i), "stalled"), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(ids.at(2)), int(DOWNLOAD_TASK_DOWNLOADING), kWaitMs);
        QCOMPARE(StatusOf(ids.at(3)), int(DOWNLOAD_TASK_WAITING));
        QCOMPARE(StatusOf(ids.at(4)), int(DOWNLOAD_TASK_WAITING));
        QCOMPARE(Mgr()->UncompletedTaskNumber(), 5);
        // Counts are not negative, so a sum of 0 means that neither waiting body was requested.
        // Waiting is more than a status here.
        QCOMPARE(Count(bodies.at(3), "served") + Count(bodies.at(4), "served"), 0);

        // The first pause frees a downloader for the fourth task, the next one for the fifth.
        Mgr()->PauseTask(ids.at(0));
        QTRY_COMPARE_WITH_TIMEOUT(Count(bodies.at(3), "stalled"), 1, kWaitMs);
        QCOMPARE(StatusOf(ids.at(3)), int(DOWNLOAD_TASK_DOWNLOADING));
        // One pause frees one place, and the fourth task takes it. The fifth must still wait,
        // which proves the order.
        QCOMPARE(Count(bodies.at(4), "served"), 0);
        QCOMPARE(StatusOf(ids.at(4)), int(DOWNLOAD_TASK_WAITING));
        Mgr()->PauseTask(ids.at(1));
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(ids.at(4)), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
        QVERIFY(ReadFile(Final(QStringLiteral("q5.bin"))).size() == kSize);
        // The spy is made when just the third and fourth tasks are left. Pausing the third leaves
        // one running and no signal; pausing the fourth sends it.
        QSignalSpy allDone(Mgr(), &FileDownloadMgr::SigAllNonPausedTaskFinished);
        Mgr()->PauseTask(ids.at(2));
        QCOMPARE(allDone.count(), 0);
        Mgr()->PauseTask(ids.at(3));
        QCOMPARE(allDone.count(), 1);
        // Paused tasks do not count as uncompleted, though none of the four has its whole file.
        QCOMPARE(Mgr()->UncompletedTaskNumber(), 0);
        QCOMPARE(StatusOf(ids.at(0)), int(DOWNLOAD_TASK_PAUSED));
    }

    // Under the common umask 022 the folder would be 0755 and the recording 0644.
    void savedFilesOnlyTheUserReads()
    {
        // The mask belongs to the whole process. The guard puts the old one back even when a
        // failed check returns early, so later tests do not run with 022. The variable hides the
        // function of the same name, hence the "::".
        const mode_t umask = ::umask(022);
        auto restore = qScopeGuard([umask] { ::umask(umask); });
        const QString parent = m_folder;
        // Neither the parent nor "videos" exists yet, so the manager has to make two levels. Both
        // are checked, since mkpath under this mask would leave them open to others.
        m_folder = QDir(parent).filePath(QStringLiteral("videos"));
        SetSettings(false, false, m_folder);
        // Keeps just the nine permission bits. A path that cannot be read gives -1, which matches
        // no mode.
        const auto mode = [](const QString &path) {
            struct stat info = {};
            return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
        };
        MakeBody(QStringLiteral("private"));
        Mgr()->InsertTask(Info(QStringLiteral("private")));
        const int id = IdOf(QStringLiteral("private.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(id), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
        QCOMPARE(ReadFile(Final(QStringLiteral("private.bin"))).size(), int(kSize));
        QCOMPARE(mode(parent), 0700);
        QCOMPARE(mode(m_folder), 0700);
        QCOMPARE(mode(Final(QStringLiteral("private.bin"))), 0600);

        // A folder the user chose keeps its mode; the file in it is still private.
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("shared"))));
        // Owner 7, group 0, others 5 is 0705, a mode that a new folder does not get from the mask
        // 022. Finding it again later proves that the manager did not touch the folder.
        QVERIFY(QFile::setPermissions(m_home.filePath(QStringLiteral("shared")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther));
        m_folder = m_home.filePath(QStringLiteral("shared"));
        SetSettings(false, false, m_folder);
        MakeBody(QStringLiteral("kept"));
        Mgr()->InsertTask(Info(QStringLiteral("kept")));
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(IdOf(QStringLiteral("kept.bin"))), int(DOWNLOAD_TASK_COMPLETED),
                                  kWaitMs);
        QCOMPARE(mode(m_folder), 0705);
        QCOMPARE(mode(Final(QStringLiteral("kept.bin"))), 0600);
    }

    void pauseAndResume_data()
    {
        // The second column says whether the resumed request carries a "Range" header. A log
        // starts again from byte 0 and must still end up whole.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("ranged");
        QTest::newRow("recording") << int(DOWNLOAD_FILE_RECORDING) << true;
        QTest::newRow("url") << int(DOWNLOAD_FILE_URL) << true;
        QTest::newRow("log") << int(DOWNLOAD_FILE_LOG) << false;
    }
    void pauseAndResume()
    {
        QFETCH(int, type);
        QFETCH(bool, ranged);
        const QString served = MakeBody(QStringLiteral("pr"), "{\"stall_at\":1048653}");
        Mgr()->InsertTask(Info(QStringLiteral("pr"), type));
        const int id = IdOf(QStringLiteral("pr.bin"));
        DownloadInfo record;
        QVERIFY(History()->GetRecord(id, record));
        // The path is taken from the record and not from the description passed in, since the
        // manager has filled in folder and final name there.
        const QString partial = record.GetPartialFilePath();
        // Waits until exactly the bytes before the stall are written, so the offset of the resume
        // is known: 1048653.
        QTRY_COMPARE_WITH_TIMEOUT(Written(id), kStallAt, kWaitMs);
        QSignalSpy statuses(Mgr(), &FileDownloadMgr::SigStatusChanged);
        Mgr()->PauseTasks({id});
        // The status changes within the call, as the missing wait shows. The end of the transfer
        // itself comes later through the event loop.
        QCOMPARE(statuses.count(), 1);
        QCOMPARE(statuses.first().at(1).value<DOWNLOAD_TASK_STATUS>(), DOWNLOAD_TASK_PAUSED);
        QCOMPARE(StatusOf(id), int(DOWNLOAD_TASK_PAUSED));
        QCOMPARE(Mgr()->UncompletedTaskNumber(), 0);
        // The downloader keeps what it wrote when its aborted reply ends.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(partial).size(), kStallAt, kWaitMs);

        // The stall is lifted first, so that the resumed transfer can run to its end.
        Switch(QStringLiteral("pr"), "{}");
        // Read again, because ResumeTask gets the record as it stands after the pause.
        QVERIFY(History()->GetRecord(id, record));
        QSignalSpy created(Mgr(), &FileDownloadMgr::SigNewTaskCreated);
        Mgr()->ResumeTask(record);
        // A paused transfer whose aborted reply has not ended yet defers the resume to that end.
        QTRY_COMPARE_WITH_TIMEOUT(created.count(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(id), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
        // Comparing all the bytes also catches a part that was doubled or left out where the two
        // transfers meet; the size alone could miss other damage.
        QVERIFY(ReadFile(Final(QStringLiteral("pr.bin"))) == ReadFile(served));
        QVERIFY(!QFile::exists(partial));
        // The resumed request asked for the rest only where the type allows it.
        QString range;
        const Json::Value log = m_sim.Log();
        for (Json::ArrayIndex i = 0; i < log.size(); ++i) {
            // Each header is a pair of name and value. The name is compared without regard to
            // case, as HTTP names are, and the last "Range" found stays. The first request has
            // none, so a match belongs to the resume.
            for (const Json::Value &header : log[i]["headers"]) {
                if (QString::fromStdString(header[0].asString()).compare(QLatin1String("Range"), Qt::CaseInsensitive) == 0)
                    range = QString::fromStdString(header[1].asString());
            }
        }
        QCOMPARE(range, ranged ? QStringLiteral("bytes=%1-").arg(kStallAt) : QString());
    }

    // A resume right after the pause waits for the paused transfer to end: the file is whole.
    void resumeRightAfterPause()
    {
        // This body has no stall, so more bytes are on their way when the pause comes after some
        // 200000 of 2101473.
        const QString served = MakeBody(QStringLiteral("rp"), "{\"pace_ms\":20,\"chunk\":65536}");
        Mgr()->InsertTask(Info(QStringLiteral("rp")));
        const int id = IdOf(QStringLiteral("rp.bin"));
        QTRY_VERIFY_WITH_TIMEOUT(Written(id) > 200000, kWaitMs);
        Mgr()->PauseTask(id);
        DownloadInfo record;
        QVERIFY(History()->GetRecord(id, record));
        // The test does not return to the event loop between pause and resume, so the old transfer
        // may still have its end to report. Two writers on one partial file would spoil it, and
        // the comparison below would show that.
        Mgr()->ResumeTask(record);
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(id), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
        QVERIFY(ReadFile(Final(QStringLiteral("rp.bin"))) == ReadFile(served));
    }

    // A resume still waiting for the paused transfer's end is withdrawn by a removal (the
    // partial file goes with the record) and by a second pause: nothing starts again.
    void withdrawnDeferredResume_data()
    {
        // The two rows differ in what must be left: nothing at all after a removal, the record and
        // its partial file after a second pause.
        QTest::addColumn<bool>("remove");
        QTest::newRow("removed") << true;
        QTest::newRow("paused again") << false;
    }
    void withdrawnDeferredResume()
    {
        QFETCH(bool, remove);
        MakeBody(QStringLiteral("wd"), "{\"stall_at\":5000}");
        Mgr()->InsertTask(Info(QStringLiteral("wd")));
        const int id = IdOf(QStringLiteral("wd.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(Count(QStringLiteral("wd"), "stalled"), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Written(id), qint64(5000), kWaitMs);
        Mgr()->PauseTask(id);
        DownloadInfo record;
        QVERIFY(History()->GetRecord(id, record));
        // Pause and resume follow each other without an event loop in the test, so the resume is
        // still deferred when it is withdrawn below.
        Mgr()->ResumeTask(record);
        QSignalSpy created(Mgr(), &FileDownloadMgr::SigNewTaskCreated);
        QSignalSpy allDone(Mgr(), &FileDownloadMgr::SigAllNonPausedTaskFinished);
        if (remove)
            Mgr()->RemoveTasks({id});
        else
            Mgr()->PauseTasks({id});
        // The removal or the pause may send this signal itself. Those are dropped, so what is
        // counted next comes from the end of the transfer.
        allDone.clear();
        // The paused transfer's end either starts the resume or finds nothing left to run.
        QTRY_VERIFY_WITH_TIMEOUT(created.count() + allDone.count() > 0, kWaitMs);
        QCOMPARE(created.count(), 0);
        QCOMPARE(Mgr()->UncompletedTaskNumber(), 0);
        // One request in all, the first. A resume that started after all would have made it two.
        QCOMPARE(Count(QStringLiteral("wd"), "served"), 1);
        QCOMPARE(QFile::exists(Final(QStringLiteral("wd.bin.vntdownload"))), !remove);
        QCOMPARE(StatusOf(id), remove ? -1 : int(DOWNLOAD_TASK_PAUSED));
    }

    // Cancelling a transfer removes its partial file; removing records removes paused partial files too.
    void cancelAndRemove()
    {
        MakeBody(QStringLiteral("c1"), "{\"stall_at\":5000}");
        MakeBody(QStringLiteral("c2"), "{\"stall_at\":5000}");
        Mgr()->InsertTask(Info(QStringLiteral("c1")));
        Mgr()->InsertTask(Info(QStringLiteral("c2")));
        const int first = IdOf(QStringLiteral("c1.bin"));
        const int second = IdOf(QStringLiteral("c2.bin"));
        // The second body stalls and has its bytes written before the pause, so a partial file of
        // known size exists.
        QTRY_COMPARE_WITH_TIMEOUT(Count(QStringLiteral("c2"), "stalled"), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Written(second), qint64(5000), kWaitMs);
        Mgr()->PauseTask(second);
        // Waits for the paused transfer to leave its 5000 bytes on disk. The removal then meets
        // one running task and one paused task with a file, which are two different cases.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(Final(QStringLiteral("c2.bin.vntdownload"))).size(), qint64(5000), kWaitMs);
        // The spy is made after the pause, so it sees the removal alone. Records that vanish
        // announce no change of status.
        QSignalSpy statuses(Mgr(), &FileDownloadMgr::SigStatusChanged);
        Mgr()->RemoveTasks({first, second});
        QCOMPARE(statuses.count(), 0);
        QVERIFY(History()->IsEmpty());
        // The file of the running transfer goes when its aborted reply ends, so this check has to
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(Final(QStringLiteral("c1.bin.vntdownload"))), kWaitMs);
        QVERIFY(!QFile::exists(Final(QStringLiteral("c2.bin.vntdownload"))));
        QVERIFY(!QFile::exists(Final(QStringLiteral("c1.bin"))));
        QCOMPARE(Mgr()->UncompletedTaskNumber(), 0);
    }

    void refusedVolume_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<qint64>("available");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("queued");
        QTest::newRow("not ready") << false << false << qint64(1) << 1LL << false;
        QTest::newRow("read-only") << true << true << qint64(1 << 30) << 0LL << false;
        // 100 bytes free are too few for 101, and the last row shows that 100 are enough for 100.
        // The limit itself is accepted.
        QTest::newRow("full") << true << false << qint64(100) << 101LL << false;
        // An expected size of 0 means unknown. Such a download is queued even when the probe
        // reports no free bytes, since there is nothing to compare.
        QTest::newRow("size unknown") << true << false << qint64(0) << 0LL << true;
        QTest::newRow("just enough") << true << false << qint64(100) << 100LL << true;
    }
    void refusedVolume()
    {
        QFETCH(bool, ready);
        QFETCH(bool, readOnly);
        QFETCH(qint64, available);
        QFETCH(qint64, expected);
        QFETCH(bool, queued);
        MakeBody(QStringLiteral("v"));
        QString probed;
        // The lambda works with references to this test's variables and also notes which folder it
        // was asked about. Its numbers are just what the manager is told; the real disk takes the
        // whole body even in the row with 100 bytes.
        FileDownloadMgr::SetStorageProbe([&](const QString &folder) {
            probed = folder;
            FileDownloadMgr::StorageState state;
            state.ready = ready;
            state.readOnly = readOnly;
            state.bytesAvailable = available;
            return state;
        });
        Receiver receiver;
        DownloadInfo info = Info(QStringLiteral("v"));
        info.m_FileSizeByte = expected;
        // The receiver is told by object and method name, and it lives in this function until the
        // transfer has ended.
        info.m_pNotifyReceiver = &receiver;
        info.m_NotifyMethod = QStringLiteral("SlotFileCreated");
        QSignalSpy created(Mgr(), &FileDownloadMgr::SigNewTaskCreated);
        Mgr()->InsertTask(info);
        QCOMPARE(probed, QDir(m_folder).absolutePath());
        // Exactly one answer, given before InsertTask returns: true for a queued download, false
        // for a refused one.
        QCOMPARE(receiver.answers, QList<bool>{queued});
        QCOMPARE(created.count(), queued ? 1 : 0);
        QCOMPARE(History()->IsEmpty(), !queued);
        // The partial file is there as soon as the task is queued, before the transfer has ended.
        // It holds the name against other downloads, as GetNonConflictFileName treats a partial
        // file as taken.
        QCOMPARE(QFile::exists(Final(QStringLiteral("v.bin.vntdownload"))), queued);
        // The message appears for the refused rows alone, and the call closes it again.
        QCOMPARE(MessageShown(), !queued);
        if (queued)
            QTRY_COMPARE_WITH_TIMEOUT(StatusOf(IdOf(QStringLiteral("v.bin"))), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
    }

    // The folder cannot be made: the save dialog is asked; its answer is taken as it stands.
    void saveDialogWhenTheFolderCannotBeMade()
    {
        QVERIFY(Touch(m_home.filePath(QStringLiteral("a-file"))));
        // "a-file" is a file, so no folder can be made below it, whoever runs the test.
        SetSettings(false, false, m_home.filePath(QStringLiteral("a-file/sub")));
        MakeBody(QStringLiteral("sd"));
        QStringList asked;
        QString answer;
        // Records what the manager proposes and returns "answer" as it is at the time of the call,
        // so changing the variable changes the next reply.
        FileDownloadMgr::SetSaveDialog([&](const QString &proposal, const QString &filter) {
            asked << proposal << filter;
            return answer;
        });
        // The answer is still empty, as after a cancel: the proposal holds the wished folder and
        // name, and nothing gets into the history.
        Mgr()->InsertTask(Info(QStringLiteral("sd")));
        QCOMPARE(asked, (QStringList{m_home.filePath(QStringLiteral("a-file/sub/sd.bin")), "BIN Files (*.bin)"}));
        QVERIFY(History()->IsEmpty());
        QVERIFY(QDir().mkpath(m_folder));
        // The chosen file exists already. The user's choice is not renamed to "chosen (1).bin", so
        // the old byte is replaced by the whole body.
        QVERIFY(Touch(QDir(m_folder).filePath(QStringLiteral("chosen.bin"))));
        answer = QDir(m_folder).filePath(QStringLiteral("chosen.bin"));
        Mgr()->InsertTask(Info(QStringLiteral("sd")));
        const int id = IdOf(QStringLiteral("chosen.bin"));
        QVERIFY(id > 0);
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(id), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
        QCOMPARE(QFileInfo(answer).size(), kSize);
        // The lambda above refers to variables of this test, and init does not set the dialog, so
        // the one from initTestCase is put back here.
        FileDownloadMgr::SetSaveDialog([](const QString &, const QString &) { return QString(); });
    }

    // Names from cameras, users and servers never place a file outside the download folder.
    void namesStayInTheFolder()
    {
        MakeBody(QStringLiteral("n"));
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("victim.bin"));
        // The file holds one byte, "x". Any write that followed the link would change it.
        QVERIFY(Touch(victim));
        QVERIFY(QDir().mkpath(m_folder));
        // A partial file that links elsewhere is a taken name, never opened.
        QVERIFY(QFile::link(victim, Final(QStringLiteral("n.bin.vntdownload"))));
        Mgr()->InsertTask(Info(QStringLiteral("n"), DOWNLOAD_FILE_RECORDING, QStringLiteral("n.bin")));
        // The second name carries steps upwards and a folder. The record must come out without a
        // slash, and the file must lie in the download folder with its full size.
        Mgr()->InsertTask(Info(QStringLiteral("n"), DOWNLOAD_FILE_RECORDING,
                               QStringLiteral("../%1/escaped.bin").arg(QFileInfo(elsewhere.path()).fileName())));
        QCOMPARE(ReadFile(victim), QByteArray("x"));
        // The link takes the partial name of "n.bin", so the download moves on to "n (1).bin" and
        // leaves the link alone.
        const int linked = IdOf(QStringLiteral("n (1).bin"));
        QVERIFY(linked > 0);
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(linked), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
        // The records stand in the order of insertion, so index 1 is the name with the steps
        // upwards.
        const QList<DownloadInfo> records = History()->GetDownLoadHistory();
        QCOMPARE(records.size(), 2);
        QVERIFY(!records.at(1).m_FileName.contains(QLatin1Char('/')));
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(records.at(1).m_TaskId), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
        QCOMPARE(QFileInfo(Final(records.at(1).m_FileName)).size(), kSize);
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"victim.bin"});
        QCOMPARE(ReadFile(victim), QByteArray("x"));
        // An empty name queues nothing.
        DownloadInfo unnamed = Info(QStringLiteral("n"));
        // An empty name is refused, unlike a name that becomes empty by cleaning, which
        // CleanFileName turns into "download".
        unnamed.m_FileName.clear();
        Mgr()->InsertTask(unnamed);
        QCOMPARE(History()->GetDownLoadHistory().size(), 2);
    }

    void noticeShowsTheWholeName_data()
    {
        // "whole" tells whether the name fits on the one line of the notice. The two long names
        // differ in their blanks: one offers no place to break before its hyphens, the other many.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a device with a blank and the times") << "Till 1-20260101-100130-100232.zip" << true;
        QTest::newRow("a short name") << "n.bin" << true;
        QTest::newRow("a long device name without a blank")
            << "Frontcountertillbythenortherntrainstationentrancedoor-20260101-100130-100232.zip" << false;
        QTest::newRow("a long name of many words")
            << "Front counter till by the north entrance of the train station-20260101-100130-100232.zip" << false;
    }

    // The notice of a new download names the file on one line: whole, or cut in the middle
    // (its start and extension kept) with the whole name as its tooltip; never broken at its
    // blanks and hyphens into what reads as several names, nor clipped.
    void noticeShowsTheWholeName()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        MakeBody(QStringLiteral("n"));
        Mgr()->InsertTask(Info(QStringLiteral("n"), DOWNLOAD_FILE_RECORDING, name));
        TaskQueueAnimatedPanel *notice = nullptr;
        // Panels that are already hidden may still be children of the dialog, so the visible one
        // is picked.
        for (TaskQueueAnimatedPanel *panel : m_dialog->findChildren<TaskQueueAnimatedPanel *>()) {
            if (panel->GetContainer()->isVisible())
                notice = panel;
        }
        QVERIFY(notice);
        QLabel *label = notice->GetTextLabel();
        const QString shown = label->text();
        const QFontMetrics metrics(label->font());
        // Measured in the label's own font against the room inside its margins, so text that would
        // be clipped at the edge fails here.
        QVERIFY2(metrics.horizontalAdvance(shown) <= label->contentsRect().width(), qPrintable(shown));
        QVERIFY(QRect(QPoint(0, 0), notice->size()).contains(label->geometry()));
        // Less than two line heights means a single line, whatever the font size.
        QVERIFY2(label->height() < 2 * metrics.lineSpacing(), qPrintable(shown));
        if (whole) {
            QCOMPARE(shown, name);
            // A name shown in full needs no tooltip. It appears just for a shortened one.
            QVERIFY(label->toolTip().isEmpty());
            return;
        }
        QVERIFY(shown != name);
        // The first 8 characters and the extension are both still there, so the cut must lie
        // between them.
        QVERIFY2(shown.startsWith(name.left(8)) && shown.endsWith(QStringLiteral(".zip")), qPrintable(shown));
        // The name is looked for in its HTML-escaped form, since a tooltip can be read as rich
        // text and a "<" in a file name would otherwise be taken for markup.
        QVERIFY(label->toolTip().contains(name.toHtmlEscaped()));
    }

    // The notice's close button is the one of the window headers: square, of the headers' icon
    // size, the whole of its image in sight (a push button took the style's least width and
    // stretched the cross).
    void noticeCloseIsTheHeadersOwn()
    {
        MakeBody(QStringLiteral("c"));
        Mgr()->InsertTask(Info(QStringLiteral("c"), DOWNLOAD_FILE_RECORDING, QStringLiteral("c.zip")));
        TaskQueueAnimatedPanel *notice = nullptr;
        for (TaskQueueAnimatedPanel *panel : m_dialog->findChildren<TaskQueueAnimatedPanel *>()) {
            if (panel->GetContainer()->isVisible())
                notice = panel;
        }
        QVERIFY(notice);
        QAbstractButton *close = notice->GetCloseButton();
        // The size is read from the skin, as for the window headers, so a change of the skin does
        // not break the test while a button of another size does.
        const int icon = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_SIZE);
        QVERIFY(close->isVisible());
        QCOMPARE(close->size(), QSize(icon, icon));
        // The button may sit in an inner widget, so its corner is mapped to the panel before the
        // two rectangles are compared.
        QVERIFY(QRect(QPoint(0, 0), notice->size()).contains(QRect(close->mapTo(notice, QPoint(0, 0)), close->size())));
        // It still closes the notice.
        QPointer<TaskQueueAnimatedPanel> shown(notice);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!shown, 5000);
    }

    // Unfinished downloads are offered again to their own user on their own host only: after a
    // sign-out and after a restart of the manager with the saved history.
    void handOverBetweenAccounts()
    {
        MakeBody(QStringLiteral("h"), "{\"stall_at\":3000}");
        QByteArray saved;
        // Keeps the history as text each time the history is saved. The text outlives the manager
        // and plays the part of the file on disk for the restart below.
        DownloadHistoryMgr::SetSaver([&saved] {
            saved = QJsonDocument(FileDownloadMgr::GetHistoryMgr()->CreateHistoryRecord()).toJson(QJsonDocument::Compact);
        });
        Mgr()->InsertTask(Info(QStringLiteral("h")));
        const int id = IdOf(QStringLiteral("h.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(Written(id), qint64(3000), kWaitMs);
        QSignalSpy refresh(Mgr(), &FileDownloadMgr::SigDisplayRefresh);
        // The sign-out ends the running transfer and marks it canceled, but unlike a removal it
        // keeps the record and the 3000 bytes, which can be offered again.
        Mgr()->BeforeSignedOut();
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(StatusOf(id), int(DOWNLOAD_TASK_CANCELED));
        // The status is stored as a number, so giving the enum other values would change the
        // meaning of histories that are already saved.
        QVERIFY(saved.contains("\"Status\":5"));
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(Final(QStringLiteral("h.bin.vntdownload"))).size(), qint64(3000), kWaitMs);

        SignIn(QStringLiteral("operator"));
        // Another account on the same host must not get the record: it stays canceled until its
        // owner returns.
        Mgr()->BeforeSignedIn();
        QCOMPARE(StatusOf(id), int(DOWNLOAD_TASK_CANCELED));
        Mgr()->BeforeSignedOut();
        SignIn(QStringLiteral("admin"));
        Mgr()->BeforeSignedIn();
        // For the owner the sign-in turns canceled into paused, the status from which a user can
        // resume.
        QCOMPARE(StatusOf(id), int(DOWNLOAD_TASK_PAUSED));

        // A restart: the history comes back from its saved text with new ids.
        FileDownloadMgr::FreeInstance();
        // The new manager starts with an empty history, and the records return through
        // InitHistoryFromJson. They come back as canceled and need the sign-in step once more.
        FileDownloadMgr::CreateInstance();
        SignIn(QStringLiteral("admin"));
        History()->InitHistoryFromJson(QJsonDocument::fromJson(saved).object());
        const int again = IdOf(QStringLiteral("h.bin"));
        // Ids hold for one run of the manager only, so the record is looked up by name again and
        // the old id must not be used.
        QVERIFY(again != id);
        QCOMPARE(StatusOf(again), int(DOWNLOAD_TASK_CANCELED));
        Mgr()->BeforeSignedIn();
        QCOMPARE(StatusOf(again), int(DOWNLOAD_TASK_PAUSED));
        Switch(QStringLiteral("h"), "{}");
        DownloadInfo record;
        QVERIFY(History()->GetRecord(again, record));
        Mgr()->ResumeTask(record);
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(again), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
        // The partial file of 3000 bytes has become the whole body of 2101473, under its final
        // name.
        QCOMPARE(QFileInfo(Final(QStringLiteral("h.bin"))).size(), kSize);
    }

    // With "ClearDownload" on, a sign-out leaves neither records nor partial files.
    void signOutClears()
    {
        // Replaces the settings from init, which leave the clearing off; the folder stays the
        // same.
        SetSettings(false, true, m_folder);
        MakeBody(QStringLiteral("k"), "{\"stall_at\":3000}");
        Mgr()->InsertTask(Info(QStringLiteral("k")));
        const int id = IdOf(QStringLiteral("k.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(Count(QStringLiteral("k"), "stalled"), 1, kWaitMs);
        Mgr()->PauseTask(id);
        // Makes sure that the partial file exists before the sign-out. Its absence afterwards is
        // then the work of the clearing.
        QVERIFY(QFile::exists(Final(QStringLiteral("k.bin.vntdownload"))));
        // The pause alone would keep record and file, so the setting must outweigh the keep flag
        // that a pause sets.
        Mgr()->BeforeSignedOut();
        QVERIFY(History()->IsEmpty());
        QVERIFY(!QFile::exists(Final(QStringLiteral("k.bin.vntdownload"))));
    }
};

// Receiver and the test class both declare Q_OBJECT in this .cpp file, so the moc output is
// included below them. Without it their slots and signals could not be linked.
QTEST_MAIN(TestFileDownloadMgr)
#include "tst_FileDownloadMgr.moc"
