// The clip download window: the range limits (10 s to 4 h), a start field read on the wall clock
// across daylight-saving changes, the cleaning of the typed file name (separators, reserved
// characters, "." and "..", the download folder), the download description handed over per mode
// (complete file, clip with its offsets, range export with its parameters) and, against the
// simulator, range exports refused for an empty range (the empty-range text) and for another
// reason (the server's error text), and a range exported through the window that arrives in the
// download folder as a file of the range's length which a player decodes.

#include <json/json.h>

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

#include "SimSignIn.h"
#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/BorvDateTimeFieldWidget.h"
#include "common/WebApiIdle.h"
#include "desktop/ClientSettings.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/download/RangeExportWorker.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace {

constexpr int kStart = 1700000000;
constexpr int kStop = 1700003600;

DownloadInfo Recording(int camId = 1)
{
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_RECORDING;
    info.m_FileName = QStringLiteral("Front door.mp4");
    info.m_CrvId = 0;
    info.m_JsonParams["eventId"] = 77;
    info.m_JsonParams["camId"] = camId;
    info.m_JsonParams["StartTime"] = kStart;
    info.m_JsonParams["StopTime"] = kStop;
    info.m_JsonParams["FilePrefix"] = "Front door";
    return info;
}

// The simulator makes the camera's clip first when its cache lacks it.
constexpr int kExportWaitMs = 180000;

// Runs ffprobe or ffmpeg: its standard output, and its error output in errors; empty when it
// failed.
QByteArray RunTool(const QString &program, const QStringList &args, QByteArray *errors = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(kExportWaitMs) || process.exitCode() != 0) {
        return QByteArray();
    }
    if (errors) {
        *errors = process.readAllStandardError();
    }
    return process.readAllStandardOutput();
}

// A recording of the simulator's camera 1 ("Lobby") from 10:00:00 to 11:00:00 of a past day in
// the zone the fields show, so that opening the window changes the fields' dates.
int LocalTime(int hour, int minute, int second)
{
    return int(QDateTime(QDate(2023, 11, 14), QTime(hour, minute, second), Qt::LocalTime).toSecsSinceEpoch());
}

DownloadInfo LobbyHour()
{
    DownloadInfo info = Recording(1);
    info.m_JsonParams["StartTime"] = LocalTime(10, 0, 0);
    info.m_JsonParams["StopTime"] = LocalTime(11, 0, 0);
    info.m_JsonParams["FilePrefix"] = "Lobby";
    return info;
}

// Types into a box as a user does: focus, the old text replaced key by key, focus elsewhere.
void TypeInto(BorvLineEdit *box, const QString &text, QWidget *elsewhere)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    elsewhere->setFocus();
}

void SetRange(BorvClipsDownloadWidget *window, int from, int to)
{
    window->GetRangeRadio()->setChecked(true);
    window->GetStartField()->SetTimestamp(from);
    window->GetEndField()->SetTimestamp(to);
    window->SlotValidTmRange();
}

}  // namespace

class TestClipsDownloadSim : public QObject
{
    Q_OBJECT
private:
    // The downloads the window queued with the manager, as its history lists them.
    static QList<DownloadInfo> Tasks() { return FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory(); }
    static void ClearTasks()
    {
        QList<int> ids;
        for (const DownloadInfo &info : Tasks())
            ids << info.m_TaskId;
        FileDownloadMgr::GetHistoryMgr()->RemoveRecords(ids);
    }

private slots:
    void initTestCase()
    {
        // Settings, download history and downloads of this run only: not the user's, nor those of
        // another run on the machine.
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 28);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        ClientSettings settings;
        settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
        settings.SetAlwaysAskDownloadLocation(false);
        settings.Save();
        FileDownloadMgr::CreateInstance();
        // The server's clock in step with this machine's, so that the fields show the recordings'
        // own times (the fixture's clock runs 90 s behind, which the sign-in takes as the
        // difference between the two).
        Json::Value clock(Json::objectValue);
        clock["offset_sec"] = 0;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/stores/clock"), clock)["success"].asBool());
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
    }

    void cleanupTestCase()
    {
        FileDownloadMgr::FreeInstance();
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }
    void init()
    {
        ClearTasks();
        DropMsgBoxes();
    }

    void rangeLimits_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("error");
        QTest::newRow("equal ends") << 0 << StrTable::LoadStr(StrTable::event_event_time_range_error);
        QTest::newRow("reversed") << -5 << StrTable::LoadStr(StrTable::event_event_time_range_error);
        QTest::newRow("9 s") << 9
                             << StrTable::LoadStr(StrTable::event_event_clip_length_hint)
                                    .replace(QStringLiteral("{0}"), QStringLiteral("10"));
        QTest::newRow("10 s") << 10 << QString();
        QTest::newRow("4 h") << 14400 << QString();
        QTest::newRow("4 h and 1 s") << 14401 << StrTable::LoadStr(StrTable::recording_range_download_exceed_tip);
    }
    void rangeLimits()
    {
        QFETCH(int, length);
        QFETCH(QString, error);
        QCOMPARE(BorvClipsDownloadWidget::CheckTmRange(kStart, kStart + length), error);
    }

    void fileNameCleaning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clean");
        QTest::newRow("plain") << "Front door - 20231114 - 221320" << "Front door - 20231114 - 221320";
        QTest::newRow("dots kept") << "192.168.1.10 - 1" << "192.168.1.10 - 1";
        QTest::newRow("slashes dropped") << "../../etc/passwd" << "etcpasswd";
        QTest::newRow("backslashes dropped") << "..\\..\\x" << "x";
        QTest::newRow("reserved characters") << "a<b>c:d\"e|f?g*h" << "abcdefgh";
        QTest::newRow("control characters") << QStringLiteral("a\nb\tc") << "abc";
        // The suffix's dot follows: no ".." before it, which the manager would drop.
        QTest::newRow("trailing dot") << "clip." << "clip";
        QTest::newRow("trailing dots and spaces") << "clip . . " << "clip";
        QTest::newRow("dots and spaces only") << ". ." << "download";
        // Nothing usable left: the download manager's name for it.
        QTest::newRow("two dots") << ".." << "download";
        QTest::newRow("dot") << " . " << "download";
        QTest::newRow("only separators") << "///" << "download";
    }
    void fileNameCleaning()
    {
        QFETCH(QString, typed);
        QFETCH(QString, clean);
        QCOMPARE(BorvClipsDownloadWidget::CleanFileName(typed), clean);
    }

    void namesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inside");
        QTest::newRow("plain") << "clip.mp4" << true;
        QTest::newRow("parent") << "../clip.mp4" << false;
        QTest::newRow("sub-folder") << "a/clip.mp4" << false;
        QTest::newRow("dot-dot") << ".." << false;
    }
    void namesStayInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, inside);
        QCOMPARE(BorvClipsDownloadWidget::StaysInFolder(QStringLiteral("/tmp/downloads"), name), inside);
    }

    // On the client's clock in a zone with daylight saving (Berlin: clocks forward at 02:00 on
    // 2024-03-31, back at 03:00 on 2024-10-27), the typed wall-clock time is the moment read.
    // The window as the recording list (default) and the recording player (clip mode) open it,
    // the range radio chosen and boxes retyped one after another ("s" start, "e" end; "h", "m",
    // "s" the box), then Download.
    void typedRanges_data()
    {
        QTest::addColumn<bool>("clipMode");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<int>("fileType");  // -1: refused with the form warning
        QTest::addColumn<int>("offset");    // s into the recording
        QTest::addColumn<int>("length");    // s
        QTest::addColumn<QString>("tip");   // of the start field when refused
        const int part = DOWNLOAD_FILE_RECORDING_PART;
        const QString invalid = StrTable::LoadStr(StrTable::event_event_time_range_error);
        QTest::newRow("untouched, clip mode") << true << QStringList{} << part << 0 << 3600 << QString();
        QTest::newRow("untouched, list") << false << QStringList{} << part << 0 << 3600 << QString();
        QTest::newRow("start minute retyped")
            << true << QStringList{"s.m=20"} << part << 1200 << 2400 << QString();
        QTest::newRow("both ends, box by box")
            << true << QStringList{"s.m=20", "e.h=10", "e.m=30"} << part << 1200 << 600 << QString();
        QTest::newRow("end before start, then mended")
            << false << QStringList{"e.h=09", "s.m=05", "e.h=10", "e.m=45"} << part << 300 << 2400
            << QString();
        QTest::newRow("end before start") << false << QStringList{"e.h=09"} << -1 << 0 << 0 << invalid;
        QTest::newRow("five seconds") << false << QStringList{"s.m=59", "s.s=55"} << -1 << 0 << 0
                                      << StrTable::LoadStr(StrTable::event_event_clip_length_hint)
                                             .replace(QStringLiteral("{0}"), QStringLiteral("10"));
        QTest::newRow("three digits keep two")
            << true << QStringList{"s.m=586"} << part << 3480 << 120 << QString();
        QTest::newRow("minute 60") << true << QStringList{"s.m=60"} << -1 << 0 << 0 << QString();
        QTest::newRow("letters") << false << QStringList{"s.m=ab"} << -1 << 0 << 0 << QString();
    }
    void typedRanges()
    {
        QFETCH(bool, clipMode);
        QFETCH(QStringList, edits);
        QFETCH(int, fileType);
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(QString, tip);
        auto *window = new BorvClipsDownloadWidget(LobbyHour(), REC_EVENT_RECORDING, 1);
        QPointer<BorvClipsDownloadWidget> guard(window);
        auto closeLater = qScopeGuard([&] {
            if (guard)
                guard->close();
        });
        if (clipMode)
            window->SetClipMode();
        window->Show(nullptr);
        QApplication::setActiveWindow(window->window());
        window->GetRangeRadio()->click();
        // Opened on the recording's own span: nothing is shown wrong.
        for (BorvDateTimeFieldWidget *field : {window->GetStartField(), window->GetEndField()}) {
            QVERIFY(field->IsLegal());
            for (BorvLineEdit *box :
                 {field->GetHourField(), field->GetMinuteField(), field->GetSecondField()})
                QVERIFY2(box->IsLegal(), qPrintable(box->text()));
        }
        for (const QString &edit : edits) {
            BorvDateTimeFieldWidget *field =
                edit.startsWith(QLatin1Char('s')) ? window->GetStartField() : window->GetEndField();
            const QChar box = edit.at(2);
            BorvLineEdit *target = box == QLatin1Char('h')   ? field->GetHourField()
                                   : box == QLatin1Char('m') ? field->GetMinuteField()
                                                             : field->GetSecondField();
            TypeInto(target, edit.mid(4), window->GetSaveAsField());
        }
        window->SlotStartDownload();
        const QList<DownloadInfo> tasks = Tasks();
        if (fileType < 0) {
            QVERIFY(tasks.isEmpty());
            QVERIFY(!guard.isNull());
            QVERIFY(!window->GetStartField()->IsLegal() || !window->GetEndField()->IsLegal() ||
                    !window->IsRangeLegal());
            if (!tip.isEmpty())
                QCOMPARE(window->GetStartField()->GetToolTip(), tip);
            // The refused time is focused with its rule beside it.
            QWidget *refused = ShownReasonField(window);
            QVERIFY(refused);
            QVERIFY(window->GetStartField()->isAncestorOf(refused) || window->GetEndField()->isAncestorOf(refused));
            QVERIFY2(RefusalNamed(window, BorvInvalidField::NameOf(refused)), qPrintable(RefusalShown(window)));
            if (!tip.isEmpty())
                QCOMPARE(ShownReason(window), tip);
            return;
        }
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks[0].m_FileType, fileType);
        QCOMPARE(tasks[0].m_JsonParams["offsetTimeMs"].asInt(), offset * 1000);
        QCOMPARE(tasks[0].m_JsonParams["playTimeMs"].asInt(), length * 1000);
    }

    // Opened modal over the list it came from, as the recording list opens it, in a desktop of
    // the height a full-HD screen's taskbar leaves at scale 1 of a 1280 x 660 client: an end
    // before the start is refused with its note beside the times (growing the row for the note
    // once gave the row back in the middle, and the client crashed).
    void refusedOverTheList()
    {
        FakeMainDialog main({QRect(0, 0, 1280, 660)}, 40);
        main.show();
        BorvAppWindow list(BORV_APP(0), 0, nullptr);
        list.resize(1280, 620);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        auto *window = new BorvClipsDownloadWidget(LobbyHour(), REC_EVENT_RECORDING, 1);
        QPointer<BorvClipsDownloadWidget> guard(window);
        auto closeLater = qScopeGuard([&] {
            if (guard)
                guard->close();
        });
        OpenModalWin(&list, window);
        window->GetRangeRadio()->click();
        TypeInto(window->GetEndField()->GetHourField(), QStringLiteral("09"), window->GetSaveAsField());
        window->SlotStartDownload();
        QCoreApplication::processEvents();
        QVERIFY(Tasks().isEmpty());
        QVERIFY(!guard.isNull());
        QWidget *refused = ShownReasonField(window);
        QVERIFY(refused);
        QCOMPARE(ShownReason(window), StrTable::LoadStr(StrTable::event_event_time_range_error));
    }

    void fieldReadsTheWallClock_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("typed");
        QTest::addColumn<int>("shown");  // set by SetTimestamp instead of typing; -1 none
        QTest::addColumn<int>("utc");
        QTest::newRow("ordinary day") << QDate(2024, 3, 30) << QTime(12, 0) << -1 << 1711796400;
        QTest::newRow("afternoon after clocks forward") << QDate(2024, 3, 31) << QTime(12, 0) << -1 << 1711879200;
        QTest::newRow("skipped hour counts from the change") << QDate(2024, 3, 31) << QTime(2, 30) << -1
                                                             << 1711848600;
        QTest::newRow("afternoon after clocks back") << QDate(2024, 10, 27) << QTime(12, 0) << -1 << 1730026800;
        QTest::newRow("repeated hour typed: the earlier") << QDate(2024, 10, 27) << QTime(2, 30) << -1
                                                          << 1729989000;
        QTest::newRow("repeated hour shown: as shown") << QDate(2024, 10, 27) << QTime(2, 30) << 1729992600
                                                       << 1729992600;
    }
    void fieldReadsTheWallClock()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, typed);
        QFETCH(int, shown);
        QFETCH(int, utc);
        const QByteArray oldZone = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        TimeInfo *times = GlobalStore::GetTimeInfo();
        const bool clientTime = times->IsUseClientTime();
        auto restore = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", oldZone);
            else
                qunsetenv("TZ");
            tzset();
            times->SetTimeSource(clientTime);
        });
        qputenv("TZ", "Europe/Berlin");
        tzset();
        times->SetTimeSource(true);
        BorvDateTimeFieldWidget field(nullptr);
        if (shown >= 0) {
            field.SetTimestamp(shown);
        } else {
            // The client's clock runs ahead of the server's by the difference.
            utc -= times->GetTimeDiff();
            field.SetDate(date);
            field.SetHour(typed.toString(QStringLiteral("hh")));
            field.SetMinute(typed.toString(QStringLiteral("mm")));
            field.SetSecond(typed.toString(QStringLiteral("ss")));
        }
        QCOMPARE(field.GetDateField()->GetDate(), date);
        QCOMPARE(field.GetHourField()->text(), typed.toString(QStringLiteral("hh")));
        QCOMPARE(field.GetTimestamp(), utc);
    }

    void completeFileKeepsTheDescription()
    {
        auto *window = new BorvClipsDownloadWidget(Recording(), REC_EVENT_RECORDING, 0);
        QPointer<BorvClipsDownloadWidget> guard(window);
        QVERIFY(window->GetCompleteRadio()->isChecked());
        QVERIFY(!window->GetStartField()->isEnabled());
        QVERIFY(window->GetSaveAsField()->text().startsWith(QStringLiteral("Front door - ")));
        window->GetSaveAsField()->setText(QStringLiteral("../night/run"));
        window->SlotStartDownload();
        const QList<DownloadInfo> tasks = Tasks();
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks[0].m_FileType, int(DOWNLOAD_FILE_RECORDING));
        // The window cleans the name as the manager does.
        QCOMPARE(tasks[0].m_FileName, QStringLiteral("nightrun.mp4"));
        QCOMPARE(window->GetSaveAsField()->text(), QStringLiteral("nightrun"));
        QVERIFY(!tasks[0].m_JsonParams.isMember("StartTime"));
        QVERIFY(!tasks[0].m_JsonParams.isMember("FilePrefix"));
        QCOMPARE(tasks[0].m_JsonParams["eventId"].asInt(), 77);
        QTRY_VERIFY(guard.isNull());  // the manager's answer closes it
    }

    void clipModeCutsWithinTheRecording()
    {
        auto *window = new BorvClipsDownloadWidget(Recording(), REC_EVENT_RECORDING, 0);
        window->SetClipMode();
        SetRange(window, kStart + 60, kStart + 90);
        QVERIFY(window->IsRangeLegal());
        window->SlotStartDownload();
        const QList<DownloadInfo> tasks = Tasks();
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks[0].m_FileType, int(DOWNLOAD_FILE_RECORDING_PART));
        QCOMPARE(tasks[0].m_JsonParams["offsetTimeMs"].asInt(), 60000);
        QCOMPARE(tasks[0].m_JsonParams["playTimeMs"].asInt(), 30000);
        window->close();

        // Clip mode: a start before the recording is refused by the field itself.
        auto *limited = new BorvClipsDownloadWidget(Recording(), REC_EVENT_RECORDING, 0);
        limited->SetClipMode();
        limited->GetRangeRadio()->setChecked(true);
        limited->GetStartField()->SetTimestamp(kStart - 30);
        limited->GetStartField()->SlotValidOri(true, QString());
        QVERIFY(!limited->GetStartField()->IsLegal());
        limited->SlotStartDownload();
        QCOMPARE(Tasks().size(), 1);
        limited->close();
    }

    // The labels of the rows name their fields ("Start:"), in clip mode and out of it: none is
    // a sentence given a colon.
    void rowLabelsNameTheirFields_data()
    {
        QTest::addColumn<bool>("clip");
        QTest::newRow("a recording") << false;
        QTest::newRow("a clip of it") << true;
    }
    void rowLabelsNameTheirFields()
    {
        QFETCH(bool, clip);
        auto *window = new BorvClipsDownloadWidget(Recording(), REC_EVENT_RECORDING, 0);
        if (clip) {
            window->SetClipMode();
        }
        QStringList labels;
        for (const BorvElideLabel *label : window->findChildren<BorvElideLabel *>()) {
            const QString text = label->GetCompleteText();
            if (text.endsWith(QLatin1Char(':'))) {
                labels << text;
                QVERIFY2(!text.chopped(1).trimmed().endsWith(QLatin1Char('.')), qPrintable(text));
            }
        }
        QVERIFY2(labels.size() >= 3, qPrintable(labels.join(QLatin1Char('|'))));
        window->close();
    }

    void timelineRangeOutsideIsExported()
    {
        auto *window = new BorvClipsDownloadWidget(Recording(), REC_EVENT_RECORDING, 1);
        QPointer<BorvClipsDownloadWidget> guard(window);
        window->SetTimelineMode();
        SetRange(window, kStart + 3000, kStop + 600);
        QVERIFY(window->IsRangeLegal());
        QVERIFY(!window->IsDownloadClip());
        window->SlotStartDownload();
        QVERIFY(Tasks().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), TestSupport::kWaitMs);  // processing closes it
        const Json::Value exports =
            m_sim.Control("GET", QStringLiteral("/__sim/range_export"), Json::Value())["data"]["exports"];
        QCOMPARE(exports.size(), 1u);
        const Json::Value &sent = exports["1"]["params"];
        QCOMPARE(sent["fromTime"].asInt(), kStart + 3000);
        QCOMPARE(sent["toTime"].asInt(), kStop + 600);
        QCOMPARE(sent["eventId"].asInt(), 77);
        QCOMPARE(sent["FilePrefix"].asString(), std::string("Front door"));
        QCOMPARE(sent["camId"].asInt(), 1);
    }

    void exportedRangeIsAFilePlayersOpen()
    {
        RangeExportWorker::SetPollIntervalMs(50);
        const auto restore = qScopeGuard([] { RangeExportWorker::SetPollIntervalMs(-1); });
        auto *window = new BorvClipsDownloadWidget(Recording(), REC_EVENT_RECORDING, 1);
        window->SetTimelineMode();
        SetRange(window, kStart + 60, kStart + 90);
        window->GetSaveAsField()->setText(QStringLiteral("thirty seconds"));
        QVERIFY(!window->IsDownloadClip());
        window->SlotStartDownload();
        const auto done = [] {
            for (const DownloadInfo &task : Tasks()) {
                if (task.m_FileType == DOWNLOAD_FILE_RANGE_EXPORT &&
                    task.m_Status == DOWNLOAD_TASK_COMPLETED) {
                    return QDir(task.m_DownloadPath).filePath(task.m_FileName);
                }
            }
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!done().isEmpty(), kExportWaitMs);
        const QString file = done();
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("thirty seconds.mp4"));
        const QByteArray seconds = RunTool(
            QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
        bool number = false;
        const double duration = seconds.trimmed().toDouble(&number);
        QVERIFY2(number, seconds.constData());
        // From the key picture at or before the start: one key-frame interval (a second) more at most.
        QVERIFY2(duration >= 29.5 && duration <= 31.0, seconds.constData());
        QByteArray errors("not run");
        RunTool(QStringLiteral("ffmpeg"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                 QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")},
                &errors);
        QVERIFY2(errors.isEmpty(), errors.constData());
    }

    void refusedExportsSayWhy_data()
    {
        QTest::addColumn<int>("camId");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty range") << 1 << kStop + 100 << 0
                                     << StrTable::LoadStr(StrTable::recording_range_download_empty_tip);
        Json::Value reply;
        reply["success"] = false;
        reply["error"]["code"] = 437;
        QTest::newRow("another refusal") << 3 << kStart + 100 << 437 << GetErrorMsg(reply);
    }
    void refusedExportsSayWhy()
    {
        QFETCH(int, camId);
        QFETCH(int, from);
        QFETCH(int, refusal);
        QFETCH(QString, message);
        if (refusal) {
            // The server refuses the export of a range its recordings hold for a reason of its own.
            Json::Value script;
            script["match"]["api"] = "BORV.Vantory.Recording";
            script["match"]["method"] = "RangeExport";
            script["reply"]["success"] = false;
            script["reply"]["error"]["code"] = refusal;
            QVERIFY(m_sim.Script(script));
        }
        auto *window = new BorvClipsDownloadWidget(Recording(camId), REC_EVENT_RECORDING, camId);
        QPointer<BorvClipsDownloadWidget> guard(window);
        window->SetTimelineMode();
        window->Show(nullptr);
        SetRange(window, from, from + 600);
        window->SlotStartDownload();
        QVERIFY(window->IsMasking());
        // The box opens over the window, which is not shown here.
        QTRY_VERIFY_WITH_TIMEOUT(!MsgBoxes().isEmpty(), TestSupport::kWaitMs);
        const QString shown = MsgBoxes().first()->GetMsgLabel()->text();
        QVERIFY2(shown.contains(message), qPrintable(shown));
        QVERIFY(!window->IsMasking());
        QVERIFY(WebApiIdle::Wait());
        QVERIFY(!guard.isNull());  // a refusal leaves the window open
        DropMsgBoxes();
        window->close();
    }

private:
    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_main = nullptr;
};

QTEST_MAIN(TestClipsDownloadSim)
#include "tst_ClipsDownloadSim.moc"
