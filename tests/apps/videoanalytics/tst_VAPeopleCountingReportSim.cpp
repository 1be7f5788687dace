// The people-counting report window against the simulator, opened from the detection results tab
// of the analytics app: the host's two people-counting tasks chosen, a day by hours, a month by
// days and a year by months as chart and as table; a failed report clears both views to the
// error state and the next report replaces it; the calendar takes the server's days without
// data; the workbook and the page exported into the download folder (the page after the chart's
// picture was uploaded, downloaded under the name the server gave it), and a failed upload
// said in a message box with no download.
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/log/LogDownloadWin.h"
#include "apps/videoanalytics/VAHistoryTab.h"
#include "apps/videoanalytics/VAPeopleCountingReportCanvas.h"
#include "apps/videoanalytics/VAPeopleCountingReportTable.h"
#include "apps/videoanalytics/VAPeopleCountingReportWin.h"
#include "apps/videoanalytics/VideoAnalyticsAppWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/FunctionBase.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

class tst_VAPeopleCountingReportSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void periodsFailureAndCalendar();
    void exports();

private:
    VAPeopleCountingReportWin *OpenReport();
    void Close();
    Json::Value Control(const QString &path, const char *json)
    {
        return m_sim.Control("POST", path, ParseJsonOk(json));
    }
    // The calls of a method the server got, their parameters each.
    QList<Json::Value> Calls(const char *method);
    QByteArray Exported(const QString &suffix) const;

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<VideoAnalyticsAppWidget> m_window;
};

void tst_VAPeopleCountingReportSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    ClientSettings settings;
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    settings.SetAlwaysAskDownloadLocation(false);
    settings.Save();
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("downloads"))));
    FileDownloadMgr::CreateInstance();
}

void tst_VAPeopleCountingReportSim::cleanupTestCase()
{
    Close();
    FileDownloadMgr::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

VAPeopleCountingReportWin *tst_VAPeopleCountingReportSim::OpenReport()
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", false);
    if (QTest::currentTestFailed() || !RecSimSession::OpenPushSocket(m_sim, kWaitMs)) {
        return nullptr;
    }
    GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
    // A second people-counting task beside the host's task 72.
    if (!Control(QStringLiteral("/__sim/sources/change"), R"({"kind": "iva", "update": {"id": 73, "name": "Lobby count",
            "analyze_type": 6, "enable": true, "camera_id": 1}})")["success"].asBool()) {
        return nullptr;
    }
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_window = qobject_cast<VideoAnalyticsAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_VIDEO_ANALYTICS, 0, nullptr));
    if (!m_window) {
        return nullptr;
    }
    m_window->Show(nullptr);
    // The report takes the task cache as the app window has it.
    if (!QTest::qWaitFor([this] { return !m_window->IsMasking(); }, kWaitMs)) {
        return nullptr;
    }
    m_window->GetTabs()->setCurrentIndex(VideoAnalyticsAppWidget::kResultsTab);
    auto *button = qobject_cast<QAbstractButton *>(m_window->GetHistoryTab()->GetControl(QStringLiteral("report")));
    if (!button || !button->isVisibleTo(m_window)) {
        return nullptr;
    }
    button->click();
    const QList<VAPeopleCountingReportWin *> shown = VisibleWidgets<VAPeopleCountingReportWin>();
    return shown.size() == 1 ? shown.first() : nullptr;
}

void tst_VAPeopleCountingReportSim::Close()
{
    if (!m_dialog) {
        return;
    }
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget)) {
            app->close();
        }
    }
    FunctionBase::WaitForAllJobs();
    QTest::qWait(50);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

QList<Json::Value> tst_VAPeopleCountingReportSim::Calls(const char *method)
{
    QList<Json::Value> calls;
    const Json::Value reply = m_sim.Control("GET", QStringLiteral("/__sim/va_report/calls"), Json::Value());
    for (const Json::Value &call : reply["data"]["calls"]) {
        if (call[0].asString() == method) {
            calls << call[1];
        }
    }
    return calls;
}

QByteArray tst_VAPeopleCountingReportSim::Exported(const QString &suffix) const
{
    const QDir folder(m_home.filePath(QStringLiteral("downloads")));
    const QStringList names = folder.entryList({QStringLiteral("qva_report_*.") + suffix}, QDir::Files);
    if (names.size() != 1) {
        return QByteArray();
    }
    QFile file(folder.filePath(names.first()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_VAPeopleCountingReportSim::periodsFailureAndCalendar()
{
    m_sim.Reset();
    VAPeopleCountingReportWin *report = OpenReport();
    QVERIFY(report);
    VAPeopleCountingReportCanvas *chart = report->GetCanvas();
    // Both people-counting tasks of the host, today by hours.
    QCOMPARE(report->GetTaskField()->GetSelectedModes(), (QList<int>{72, 73}));
    QTRY_COMPARE_WITH_TIMEOUT(chart->GetRecords().size(), 24, kWaitMs);
    QCOMPARE(report->GetStack()->currentWidget(), chart);
    const Json::Value first = Calls("GetReport").value(0);
    QCOMPARE(JsonIn(first, "ids", ""), std::string("72,73"));
    QCOMPARE(JsonIn(first, "timestamp", 0LL), VAPeopleCountingReportWin::DayTimestamp(ServerClock::Today()));
    QCOMPARE(Calls("GetNoRecordDate").size(), 1);

    // A month by days: the unit list follows the interval, and one report is asked.
    const int beforeMonth = Calls("GetReport").size();
    report->GetIntervalCombo()->setCurrentIndex(1);
    QCOMPARE(report->GetRequestCount(QStringLiteral("GetReport")), beforeMonth + 1);
    QCOMPARE(report->GetUnitCombo()->GetCurrentData().toInt(), 3);
    QCOMPARE(report->GetUnitCombo()->count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(chart->GetRecords().size(), ServerClock::Today().daysInMonth(), kWaitMs);
    QCOMPARE(JsonIn(Calls("GetReport").constLast(), "interval", 0), 3);
    // A year by months, as a table.
    report->GetIntervalCombo()->setCurrentIndex(2);
    QTRY_COMPARE_WITH_TIMEOUT(chart->GetRecords().size(), 12, kWaitMs);
    QCOMPARE(Calls("GetReport").size(), beforeMonth + 2);
    const int requests = Calls("GetReport").size();
    report->GetPeopleModeCombo()->setCurrentIndex(1);
    QCOMPARE(chart->GetPeopleMode(), 1);
    report->GetReportTypeCombo()->setCurrentIndex(1);
    QVERIFY(!report->GetPeopleModeCombo()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(report->GetStack()->currentWidget(), report->GetTable(), kWaitMs);
    QCOMPARE(report->GetTable()->GetModel()->rowCount(), 12);
    // The people mode asked nothing; the report type once.
    QCOMPARE(Calls("GetReport").size(), requests + 1);

    // A failed report leaves no number of the year on show; the next one replaces the error.
    QVERIFY(Control(QStringLiteral("/__sim/va_report/fail"), R"({"method": "GetReport", "count": 1})")["success"].asBool());
    emit report->GetTable()->SigRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(!chart->GetErrorNote().isEmpty(), kWaitMs);
    QCOMPARE(report->GetStack()->currentWidget(), chart);
    QVERIFY(chart->GetBars(0).isEmpty());
    QCOMPARE(report->GetTable()->GetModel()->rowCount(), 0);
    QVERIFY(report->GetLastReport().isNull());
    // Nothing shown, nothing to export.
    QVERIFY(!report->GetExportButton()->isEnabled());
    report->GetUnitCombo()->setCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(report->GetStack()->currentWidget(), report->GetTable(), kWaitMs);
    QCOMPARE(report->GetTable()->GetModel()->rowCount(), 4);
    QVERIFY(chart->GetErrorNote().isEmpty());
    QVERIFY(report->GetExportButton()->isEnabled());

    // The calendar: days the server lists (the days to come) cannot be picked, the others can.
    BorvDatePicker *picker = report->GetDateField()->GetDatePicker();
    const QDate today = ServerClock::Today();
    QTRY_VERIFY_WITH_TIMEOUT(picker->IsDateEnabled(today.addDays(-1)), kWaitMs);
    QVERIFY(picker->IsDateEnabled(today));
    QVERIFY(!picker->IsDateEnabled(today.addDays(1)));
    // Another day asks for its report.
    report->GetDateField()->SetDate(today.addDays(-1));
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(Calls("GetReport").constLast(), "timestamp", 0LL),
                              VAPeopleCountingReportWin::DayTimestamp(today.addDays(-1)), kWaitMs);
}

void tst_VAPeopleCountingReportSim::exports()
{
    m_sim.Reset();
    for (const QString &name : QDir(m_home.filePath(QStringLiteral("downloads"))).entryList(QDir::Files)) {
        QFile::remove(m_home.filePath(QStringLiteral("downloads/") + name));
    }
    VAPeopleCountingReportWin *report = OpenReport();
    QVERIFY(report);
    QTRY_COMPARE_WITH_TIMEOUT(report->GetCanvas()->GetRecords().size(), 24, kWaitMs);
    // The workbook, chosen in the file-type window.
    report->GetExportButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!VisibleWidgets<LogDownloadWin>().isEmpty(), kWaitMs);
    LogDownloadWin *kind = VisibleWidgets<LogDownloadWin>().first();
    QCOMPARE(kind->GetPrompt(), StrTable::LoadStr(StrTable::video_analytics_download_report_tip));
    kind->GetExcelButton()->setChecked(true);
    kind->SlotSetFileType();
    QTRY_VERIFY_WITH_TIMEOUT(Exported(QStringLiteral("xlsx")).startsWith("PK\x03\x04"), kWaitMs);
    const Json::Value book = Calls("Download").value(0);
    QCOMPARE(JsonIn(book, "exportFileType", -1), 1);
    QCOMPARE(JsonIn(book, "ids", ""), std::string("72,73"));

    // A failed upload says so and downloads nothing.
    QVERIFY(Control(QStringLiteral("/__sim/va_report/fail"), R"({"method": "UploadReportImgData", "count": 1})")["success"].asBool());
    report->SlotConfirmDownload(QStringLiteral("html"));
    QTRY_VERIFY_WITH_TIMEOUT(!VisibleWidgets<BorvMsgWidget>().isEmpty(), kWaitMs);
    BorvMsgWidget *box = VisibleWidgets<BorvMsgWidget>().first();
    QCOMPARE(ShownRichText(box->GetMsgLabel()->text()), StrTable::LoadStr(StrTable::vtry_common_error_system));
    box->close();
    QCOMPARE(Calls("Download").size(), 1);

    // The page of the exiting counts: the chart's picture first, then the page under the
    // server's name of it.
    report->GetPeopleModeCombo()->setCurrentIndex(2);
    report->SlotConfirmDownload(QStringLiteral("html"));
    QTRY_VERIFY_WITH_TIMEOUT(Exported(QStringLiteral("html")).contains("</html>"), kWaitMs);
    QCOMPARE(Calls("UploadReportImgData").size(), 2);
    const Json::Value page = Calls("Download").value(1);
    QCOMPARE(JsonIn(page, "filename", ""), std::string("qva_report_img_1.png"));
    QCOMPARE(JsonIn(page, "exportFileType", -1), 0);
    QCOMPARE(JsonIn(page, "peopleMode", -1), 2);
    QCOMPARE(JsonIn(book, "peopleMode", -1), 0);
    QVERIFY(Exported(QStringLiteral("html")).contains("data:image/png;base64,iVBOR"));
    // The picture says what it shows: both tasks, the day, the interval and unit, the count.
    const QString caption = report->GetExportCaption();
    for (const QString &part : {QStringLiteral("Yard intrusion"), QStringLiteral("Lobby count"),
                                report->GetDateField()->text(), report->GetIntervalCombo()->currentText(),
                                report->GetUnitCombo()->currentText(), report->GetPeopleModeCombo()->currentText()}) {
        QVERIFY2(!part.isEmpty() && caption.contains(part), qPrintable(caption + QStringLiteral(" / ") + part));
    }
    QVERIFY(report->PaintExportImage().height() > report->GetCanvas()->height());
}

QTEST_MAIN(tst_VAPeopleCountingReportSim)
#include "tst_VAPeopleCountingReportSim.moc"
