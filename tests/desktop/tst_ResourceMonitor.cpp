// The taskbar's resource monitor: the bars' widths, colours and tooltips and the arguments they
// refuse; the rate rows' digits, units, decimal part and tooltips (the rounding at the top of a
// unit included) and their retranslation; the monitor fed by the measuring worker, shown and
// hidden by the resource-monitor mini widget of the desktop's widget panel, and on the taskbar
// around the main menu and the sign-out.

#include <QtTest>

#include <QRegularExpression>
#include <cfloat>

#include "TestDesk.h"
#include "common/FixedTranslator.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/miniwidget/DesktopWidgetPanel.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/miniwidget/NetIfMenuButton.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "desktop/taskbar/CpuProgressBarWidget.h"
#include "desktop/taskbar/DownloadSpeedDigitWidget.h"
#include "desktop/taskbar/RamProgressBarWidget.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "desktop/taskbar/ResourceMonitor.h"
#include "desktop/taskbar/TaskBarUtils.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/UploadSpeedDigitWidget.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
// The image a widget's style sheet names, without folder and extension ("network_upload_digit_7").
QString Image(QWidget *widget)
{
    // The pattern allows no slash and no capital letter in the name, so what it captures is the
    // last path segment before ".png". A style sheet without such a name yields an empty string,
    // which then fails the comparison in the test.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/([a-z_0-9]+)\\.png")).match(widget->styleSheet());
    return match.hasMatch() ? match.captured(1) : QString();
}

// The digit an image of the row shows.
QString Digit(QWidget *widget)
{
    // Takes the part after the last underscore: "network_upload_digit_7" gives "7".
    return Image(widget).section(QLatin1Char('_'), -1);
}

// What the row shows, as text: the digits shown, the point and tenths when shown, a blank and the
// unit image's name ("12.3 mbps").
QString Shown(NetworkSpeedDigitWidget *row)
{
    // For 12.3 MB/s the hundreds are hidden, so the loop collects "12", then ".3" and " mbps"
    // follow. The check is isHidden, the digit's own state; isVisible would be false for each
    // digit as long as the row itself is not on screen.
    QString text;
    for (QWidget *digit : {row->GetHundreds(), row->GetTens(), row->GetUnits()}) {
        if (!digit->isHidden()) {
            text += Digit(digit);
        }
    }
    if (!row->GetDecimalPart()->isHidden()) {
        text += QLatin1Char('.') + Digit(row->GetTenths());
    }
    return text + QLatin1Char(' ') + Image(row->GetUnitImage()).section(QLatin1Char('_'), -1);
}

// A measurement as the worker receives it, with one interface and the "total" entry. The rates are
// in bytes per second, while the rate rows take kilobytes.
Json::Value UsageReply(int time, int cpu, int ram, const char *device, unsigned long long tx,
                       unsigned long long rx)
{
    Json::Value data;
    data["time"] = time;
    // The load is split in two parts that add up to cpu again, odd values included: 45 becomes 22
    // and 23. The bar is expected to show the sum.
    data["cpu"]["system_load"] = cpu / 2;
    data["cpu"]["user_load"] = cpu - cpu / 2;
    data["memory"]["real_usage"] = ram;
    Json::Value entry;
    entry["device"] = device;
    entry["tx"] = Json::UInt64(tx);
    entry["rx"] = Json::UInt64(rx);
    data["network"].append(entry);
    Json::Value total;
    total["device"] = "total";
    // The total is four times the interface's rate, so a monitor that read the wrong entry would
    // show a different figure.
    total["tx"] = Json::UInt64(tx * 4);
    total["rx"] = Json::UInt64(rx * 4);
    data["network"].append(total);
    return data;
}

// The primary screen with its taskbar, and the desktop widget panel as the app layer registers it.
class Desk : public TestDesk<FakeMainDialog>
{
public:
    Desk() : TestDesk(QSize(1280, 700), QList<QRect>{QRect(0, 0, 1280, 700)}, 40) {}
    ResourceMonitor *Monitor() const { return taskbar->GetResourceMonitor(); }
    // Needs the panel's factory to be registered, which initTestCase does. The result is null when
    // the panel does not open or holds no such widget, so callers check it first.
    ResourceMonitorMiniWidget *OpenMiniWidget()
    {
        BorvAppWindow *panel = Open(APP_DESKTOP_WIDGET_PANEL);
        return panel ? panel->findChild<ResourceMonitorMiniWidget *>() : nullptr;
    }
};
}  // namespace

// The first tests use bars and rate rows alone, without a parent. The later ones put them in a
// monitor and finally on a taskbar. No server takes part: measurements are handed straight to the
// worker's Measured.
class TestResourceMonitor : public QObject
{
    Q_OBJECT

private:
    FakeMainDialog *m_dialog = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        AppSignaler::CreateInstance();
        TaskQueueMgr::CreateInstance();
        ResourceMeasureWorker::CreateInstance();
        UserSettingMgr::CreateInstance();
        // Registers how the widget panel is created, so that Desk can open it by its application
        // name. cleanupTestCase replaces the entry with null.
        BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL,
                                        []() { return new AppFactory<DesktopWidgetPanel>; });
    }
    void cleanupTestCase()
    {
        BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL, nullptr);
        UserSettingMgr::FreeInstance();
        ResourceMeasureWorker::FreeInstance();
        AppSignaler::FreeInstance();
        BorvWebApiMgr::FreeInstance();
    }
    // Runs before each data row, not just once per test function. A test that fails halfway, for
    // instance while the privilege is set to 0, therefore does not spoil the ones after it.
    void init()
    {
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, true);
        UserSettingMgr::GetInstance()->BlockUpdate(true);
        UserSettingMgr::GetInstance()->ResetVariable();
        // Each row starts from an empty settings object, so settings left by an earlier test do
        // not carry over.
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        // With the worker stopped, the figures come only from the tests' own calls to Measured.
        ResourceMeasureWorker::GetInstance()->Stop();
    }

    // Width and percentage round differently. The width is the share of 30 pixels rounded to the
    // nearest: 29 of 100 is 8.7 and gives 9. The percentage is cut off. The colour is blue up to
    // 70 percent, yellow up to 90 and red above.
    void bars_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("percent");
        QTest::newRow("29 of 100") << 29 << 100 << 9 << "blue"
                                   << "29";
        QTest::newRow("70 is still blue") << 70 << 100 << 21 << "blue"
                                          << "70";
        QTest::newRow("71 is yellow") << 71 << 100 << 21 << "yellow"
                                      << "71";
        QTest::newRow("90 is still yellow") << 90 << 100 << 27 << "yellow"
                                            << "90";
        QTest::newRow("91 is red") << 91 << 100 << 27 << "red"
                                   << "91";
        QTest::newRow("full") << 100 << 100 << 30 << "red"
                              << "100";
        // A maximum of zero is valid input and must not lead to a division: the bar is empty, blue
        // and at 0%.
        QTest::newRow("0 of 0") << 0 << 0 << 0 << "blue"
                                << "0";
        // 2 of 3 is 66.67 percent and reads 66, while the width is exactly 20 of 30 pixels.
        QTest::newRow("percent rounded down") << 2 << 3 << 20 << "blue"
                                              << "66";
        QTest::newRow("7 of 10 as 70%") << 7 << 10 << 21 << "blue"
                                        << "70";
        // Multiplying 2000000000 by 100 or even by 30 exceeds a 32-bit int, whose top is
        // 2147483647, so the share has to be computed in a wider type.
        QTest::newRow("no overflow near the int limit") << 2000000000 << 2000000000 << 30 << "red"
                                                        << "100";
    }
    void bars()
    {
        QFETCH(int, current);
        QFETCH(int, max);
        QFETCH(QString, percent);
        QFETCH(QString, colour);
        CpuProgressBarWidget cpu(nullptr);
        RamProgressBarWidget ram(nullptr);
        // Both bars go through the same base class, so one row of data checks them with the same
        // figures; only their titles differ.
        for (ProgressBarWidget *bar : std::initializer_list<ProgressBarWidget *>{&cpu, &ram}) {
            bar->SetProgress(current, max);
            QTEST(bar->GetFront()->width(), "width");
            QCOMPARE(bar->GetFront()->height(), 12);
            QCOMPARE(bar->GetFront()->pos(), QPoint(0, 0));
            // The back keeps its full 30 by 12 pixels whatever the progress; the front starts at
            // its left edge and is the part that changes width.
            QCOMPARE(bar->GetBack()->size(), QSize(30, 12));
            QCOMPARE(Image(bar->GetFront()), QStringLiteral("progressbar_") + colour);
            QCOMPARE(bar->toolTip(), bar->GetTitle() + QStringLiteral(": ") + percent + QLatin1Char('%'));
        }
        QCOMPARE(cpu.GetTitle(), QStringLiteral("CPU"));
        QCOMPARE(ram.GetTitle(), QStringLiteral("RAM"));
    }

    void barRefusals_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("message");
        QTest::newRow("current above max") << 5 << 3 << "Invalid argument current and max value";
        QTest::newRow("negative current") << -1 << 100 << "Invalid argument current value";
        // This pair breaks two rules, since 1 is also above -1. The expected message fixes the
        // order: the maximum is checked before the two values are compared.
        QTest::newRow("negative max first") << 1 << -1 << "Invalid argument max value";
    }
    void barRefusals()
    {
        QFETCH(int, current);
        QFETCH(int, max);
        QFETCH(QString, message);
        CpuProgressBarWidget bar(nullptr);
        // A valid state set first, so that a refused call can be seen to leave it alone: 45 of 100
        // is 13.5 pixels, rounded to 14. The journal is captured only afterwards, so the message
        // found must come from the refused call.
        bar.SetProgress(45, 100);
        JournalCapture journal;
        bar.SetProgress(current, max);
        QVERIFY(journal.Contains(message));
        QCOMPARE(bar.GetFront()->width(), 14);
        QCOMPARE(bar.toolTip(), QStringLiteral("CPU: 45%"));
        QCOMPARE(Image(bar.GetFront()), QStringLiteral("progressbar_blue"));
    }

    // Speeds are in kilobytes per second. While the value is above 1000 and a larger unit exists,
    // it is divided by 1024. It is then rounded to tenths and held to what three digits and one
    // decimal can show.
    void rates_data()
    {
        QTest::addColumn<float>("speed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("0") << 0.0f << "0 kbps"
                           << "0.0KB/s";
        QTest::newRow("7") << 7.0f << "7 kbps"
                           << "7.0KB/s";
        QTest::newRow("45") << 45.0f << "45 kbps"
                            << "45.0KB/s";
        // Only leading zeros are hidden; the tens digit of 305 has to stay visible, or the row
        // would read 35.
        QTest::newRow("a zero in the middle") << 305.0f << "305 kbps"
                                              << "305.0KB/s";
        QTest::newRow("999") << 999.0f << "999 kbps"
                             << "999.0KB/s";
        QTest::newRow("512") << 512.0f << "512 kbps"
                             << "512.0KB/s";
        // Rounding to tenths comes first: 7.96 becomes 8.0, so the row reads 8 and not a truncated
        // 7.
        QTest::newRow("kilobytes keep their tenths out of sight") << 7.96f << "8 kbps"
                                                                  << "8.0KB/s";
        // The unit changes only above 1000: 1000 rounds to four zeros and shows the top instead.
        QTest::newRow("1000 kilobytes") << 1000.0f << "999 kbps"
                                        << "999.0KB/s";
        // Not above 1000, so the unit stays, yet rounding to tenths makes it 1000.0, which needs a
        // fourth digit. Kilobytes show no tenths, so the top is 999 and the tooltip says 999.0.
        QTest::newRow("999.96 kilobytes") << 999.96f << "999 kbps"
                                          << "999.0KB/s";
        // The limit is 1000 but the divisor is 1024: 1001 / 1024 is 0.978, which rounds to 1.0.
        QTest::newRow("1001 is 1.0 MB") << 1001.0f << "1.0 mbps"
                                        << "1.0MB/s";
        QTest::newRow("1536 is 1.5 MB") << 1536.0f << "1.5 mbps"
                                        << "1.5MB/s";
        QTest::newRow("12.3 MB") << 12595.2f << "12.3 mbps"
                                 << "12.3MB/s";
        // 1024000 / 1024 is exactly 1000, which is not above the limit. The unit stays at
        // megabytes and the row shows its top, 999.9.
        QTest::newRow("1000 MB shows the top") << 1024000.0f << "999.9 mbps"
                                               << "999.9MB/s";
        // Two divisions: 1048576 becomes 1024, still above 1000, and then 1.0.
        QTest::newRow("1 GB") << 1048576.0f << "1.0 gbps"
                              << "1.0GB/s";
        QTest::newRow("256.5 GB") << 256.5f * 1048576.0f << "256.5 gbps"
                                  << "256.5GB/s";
        QTest::newRow("1 TB") << 1073741824.0f << "1.0 tbps"
                              << "1.0TB/s";
        // 1001 terabytes would call for another unit, but there is none, so the value stops at the
        // top of the last one.
        QTest::newRow("beyond terabytes") << 1001.0f * 1073741824.0f << "999.9 tbps"
                                          << "999.9TB/s";
        // An infinite rate is shown as 0, unlike the largest finite float in the next row, which
        // stops at the top of the terabytes.
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << "0 kbps"
                                  << "0.0KB/s";
        QTest::newRow("largest float") << FLT_MAX << "999.9 tbps"
                                       << "999.9TB/s";
    }
    void rates()
    {
        QFETCH(float, speed);
        QFETCH(QString, tooltip);
        UploadSpeedDigitWidget upload(nullptr);
        DownloadSpeedDigitWidget download(nullptr);
        upload.SetSpeed(speed);
        download.SetSpeed(speed);
        QTEST(Shown(&upload), "shown");
        QTEST(Shown(&download), "shown");
        // Shown keeps only the end of an image name, so upload and download pictures look the same
        // to it. The prefixes are checked here to tell the two sets apart.
        QVERIFY(Image(upload.GetUnits()).startsWith(QLatin1String("network_upload_digit_")));
        QVERIFY(Image(download.GetUnitImage()).startsWith(QLatin1String("network_download_unit_")));
        QCOMPARE(upload.toolTip(), QStringLiteral("Upload: ") + tooltip);
        QCOMPARE(download.toolTip(), QStringLiteral("Download: ") + tooltip);
    }

    // Before any rate the row shows a 0 in kilobytes without a tooltip; a negative rate changes
    // nothing.
    void rateStartAndRefusal()
    {
        UploadSpeedDigitWidget row(nullptr);
        QCOMPARE(row.toolTip(), QString());
        QVERIFY(row.GetHundreds()->isHidden());
        QVERIFY(row.GetTens()->isHidden());
        QCOMPARE(Image(row.GetUnits()), QStringLiteral("network_upload_digit_0"));
        QCOMPARE(Image(row.GetUnitImage()), QStringLiteral("network_upload_unit_kbps"));
        // A rate other than the starting 0, so that a row left unchanged by the refusal differs
        // from one that was reset.
        row.SetSpeed(1536.0f);
        JournalCapture journal;
        row.SetSpeed(-1.0f);
        QVERIFY(journal.Contains(QStringLiteral("Invalid argument speed")));
        QCOMPARE(Shown(&row), QStringLiteral("1.5 mbps"));
        QCOMPARE(row.toolTip(), QStringLiteral("Upload: 1.5MB/s"));
    }

    // Positions count from the right, starting at 1: in 1234, position 1 is 4 and position 4 is 1.
    // Places beyond the number read 0. Positions 1 to 8 are accepted; 0, 9 and a negative number
    // are refused with a message and the result 0.
    void digits_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("message");
        QTest::newRow("last") << 1234 << 1 << 4 << "";
        QTest::newRow("first") << 1234 << 4 << 1 << "";
        QTest::newRow("beyond the number") << 1234 << 5 << 0 << "";
        // Counted from the right, 2147483647 reads 7, 4, 6, 3, 8, 4, 7, 4, so the eighth place is
        // 4.
        QTest::newRow("eighth place") << 2147483647 << 8 << 4 << "";
        QTest::newRow("position 0") << 5 << 0 << 0 << "Invalid argument digit";
        QTest::newRow("position 9") << 5 << 9 << 0 << "Invalid argument digit";
        QTest::newRow("negative number") << -5 << 1 << 0 << "Invalid argument number";
    }
    void digits()
    {
        QFETCH(int, number);
        QFETCH(int, position);
        QFETCH(QString, message);
        UploadSpeedDigitWidget row(nullptr);
        JournalCapture journal;
        QTEST(row.GetDigit(number, position), "digit");
        // A refusal returns 0, which is also a valid digit, so only the journal message tells the
        // two apart.
        if (!message.isEmpty()) {
            QVERIFY(journal.Contains(message));
        }
    }

    void units()
    {
        DownloadSpeedDigitWidget row(nullptr);
        QCOMPARE(row.UnitTypeToString(RESOURCE_MONITOR_UNIT_KBPS), QStringLiteral("KB/s"));
        QCOMPARE(row.UnitTypeToString(RESOURCE_MONITOR_UNIT_MBPS), QStringLiteral("MB/s"));
        QCOMPARE(row.UnitTypeToString(RESOURCE_MONITOR_UNIT_GBPS), QStringLiteral("GB/s"));
        QCOMPARE(row.UnitTypeToString(RESOURCE_MONITOR_UNIT_TBPS), QStringLiteral("TB/s"));
        // A value outside the four units gives an empty string.
        QCOMPARE(row.UnitTypeToString(static_cast<RESOURCE_MONITOR_UNIT_TYPE>(4)), QString());
        // Starts from gigabytes so that a change would show: a negative rate returns 0 and must
        // leave the caller's unit as it was.
        RESOURCE_MONITOR_UNIT_TYPE unit = RESOURCE_MONITOR_UNIT_GBPS;
        QCOMPARE(row.ConvertToDisplayRange(-3.0f, unit), 0.0f);
        QCOMPARE(unit, RESOURCE_MONITOR_UNIT_GBPS);
        // Each image the rows can name is in the resources, at both scales.
        for (const char *form : {"upload", "download"}) {
            QStringList names{QStringLiteral("dot"), QStringLiteral("icon")};
            for (int d = 0; d <= 9; ++d) {
                names << QString::number(d);
            }
            for (const QString &name : names) {
                // The icon has a name of its own, while the dot is filed among the digits, as in
                // "network_upload_digit_dot.png". The %1 is still open here and receives the
                // direction further down.
                const QString file = name == QLatin1String("icon")
                                         ? QStringLiteral("network_%1_icon.png")
                                         : QStringLiteral("network_%1_digit_") + name + ".png";
                for (const char *scale : {"1x", "2x"}) {
                    const QString path =
                        QStringLiteral(":/TaskBar/images/%1/ResourceMonitor/").arg(QLatin1String(scale)) +
                        file.arg(QLatin1String(form));
                    // The path serves as the failure message, since the loops would otherwise not
                    // tell which image is absent.
                    QVERIFY2(QFile::exists(path), qPrintable(path));
                }
            }
            for (const char *unitName : {"kbps", "mbps", "gbps", "tbps"}) {
                QVERIFY(
                    QFile::exists(QStringLiteral(":/TaskBar/images/2x/ResourceMonitor/network_%1_unit_%2.png")
                                      .arg(form, unitName)));
            }
        }
        for (const char *colour : {"blue", "yellow", "red", "gray"}) {
            QVERIFY(QFile::exists(
                QStringLiteral(":/TaskBar/images/1x/ResourceMonitor/progressbar_%1.png").arg(colour)));
        }
    }

    // A negative speed means that no rate is set at all. The tooltip must then stay empty through
    // the retranslation, although the title changes.
    void retranslate_data()
    {
        QTest::addColumn<float>("speed");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("nothing shown yet") << -1.0f << ""
                                           << "";
        QTest::newRow("a rate shown") << 1536.0f << "Upload: 1.5MB/s"
                                      << "Hochladen: 1.5MB/s";
    }
    void retranslate()
    {
        QFETCH(float, speed);
        FakeMainDialog dialog({QRect(0, 0, 1280, 700)}, 40);
        ResourceMonitor monitor(&dialog);
        if (speed >= 0) {
            monitor.GetUploadRate()->SetSpeed(speed);
        }
        QTEST(monitor.GetUploadRate()->toolTip(), "before");
        FixedTranslator german;
        german.texts.insert(QStringLiteral("vtry_common_common_upload"), QStringLiteral("Hochladen"));
        QCoreApplication::installTranslator(&german);
        // The dialog's signal is what makes the monitor rebuild its texts, so the translator has
        // to be installed before it is emitted.
        emit dialog.SigRetranslateUi();
        // Removed before the checks, because a failing check returns at once and would skip the
        // removal. The German texts must still be there afterwards, which shows that they are
        // stored and not translated on each read.
        QCoreApplication::removeTranslator(&german);
        QTEST(monitor.GetUploadRate()->toolTip(), "after");
        QCOMPARE(monitor.GetUploadRate()->GetTitle(), QStringLiteral("Hochladen"));
    }

    // The monitor follows the worker while shown; hidden it ignores measurements and refreshes
    // at once when it is shown again; a click hides it and calls the mini widget back.
    void monitorFollowsTheWorker()
    {
        FakeMainDialog dialog({QRect(0, 0, 1280, 700)}, 40);
        ResourceMonitor monitor(&dialog);
        ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
        monitor.hide();
        // Arrives while the monitor is hidden, so the bar still has no tooltip. The figures are
        // not lost: the show signal below brings up 45% and 91% without a new measurement.
        worker->Measured(UsageReply(5, 45, 91, "eth0", 1024, 2048));
        QCOMPARE(monitor.GetCpuBar()->toolTip(), QString());
        emit AppSignaler::GetInstance()->SigShowTaskbarResMonitor(true);
        QVERIFY(!monitor.isHidden());
        QCOMPARE(monitor.GetCpuBar()->toolTip(), QStringLiteral("CPU: 45%"));
        QCOMPARE(monitor.GetRamBar()->toolTip(), QStringLiteral("RAM: 91%"));
        QCOMPARE(Image(monitor.GetRamBar()->GetFront()), QStringLiteral("progressbar_red"));
        // No mini widget chooses an interface: both rates read 0.
        QCOMPARE(Shown(monitor.GetUploadRate()), QStringLiteral("0 kbps"));
        worker->Measured(UsageReply(10, 71, 20, "eth0", 1024, 2048));
        QCOMPARE(Image(monitor.GetCpuBar()->GetFront()), QStringLiteral("progressbar_yellow"));
        // A load beyond the maximum is refused by the bar, which keeps the last figures.
        worker->Measured(UsageReply(15, 140, 20, "eth0", 1024, 2048));
        QCOMPARE(monitor.GetCpuBar()->toolTip(), QStringLiteral("CPU: 71%"));

        // Created before the click, as the count is read straight after it. One click must emit
        // the signal once and hide the monitor.
        QSignalSpy clicked(AppSignaler::GetInstance(), &AppSignaler::SigTaskbarResMonitorClicked);
        QTest::mouseClick(&monitor, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(monitor.isHidden());
        // Hidden by the click, the monitor must not take over the 10 percent and keeps 71.
        worker->Measured(UsageReply(20, 10, 10, "eth0", 0, 0));
        QCOMPARE(monitor.GetCpuBar()->toolTip(), QStringLiteral("CPU: 71%"));
        emit AppSignaler::GetInstance()->SigShowTaskbarResMonitor(false);
        QVERIFY(monitor.isHidden());
        worker->Stop();
    }

    // On the desktop: minimising the resource-monitor mini widget shows the taskbar's monitor
    // with the rates of the interface chosen there; a click on it brings the mini widget back.
    // The main menu hides it while open and shows it again only for an administrator; the
    // sign-out hides it.
    void monitorOnTheTaskbar()
    {
        Desk desk;
        ResourceMonitor *monitor = desk.Monitor();
        QVERIFY(monitor);
        QVERIFY(monitor->isHidden());
        ResourceMonitorMiniWidget *mini = desk.OpenMiniWidget();
        QVERIFY(mini);
        ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
        // Stopped only after the mini widget has opened, so that the checks below rest on the one
        // measurement passed in by hand.
        worker->Stop();
        // 3 * 1048576 bytes are 3072 kilobytes, shown as 3.0MB/s; 1536 * 1024 bytes are 1536
        // kilobytes, shown as 1.5MB/s. The sent bytes belong to the upload row, the received ones
        // to the download row.
        worker->Measured(UsageReply(5, 30, 40, "eth1", 3 * 1048576, 1536 * 1024));
        QCOMPARE(mini->GetCurNetIfName(), MiniWidgetUtils::NetId2String(QStringLiteral("eth1")));
        // Minimising shows the monitor and fills it at once from the measurement already taken.
        mini->SetMinimized(true);
        QVERIFY(!monitor->isHidden());
        QCOMPARE(monitor->GetCpuBar()->toolTip(), QStringLiteral("CPU: 30%"));
        QCOMPARE(monitor->GetUploadRate()->toolTip(), QStringLiteral("Upload: 3.0MB/s"));
        QCOMPARE(monitor->GetDownloadRate()->toolTip(), QStringLiteral("Download: 1.5MB/s"));

        // True stands for the open main menu and hides the monitor; false is its closing, which
        // may show it again.
        desk.taskbar->SlotSetRightPartVisible(true);
        QVERIFY(monitor->isHidden());
        desk.taskbar->SlotSetRightPartVisible(false);
        QVERIFY(!monitor->isHidden());
        // Changing the privilege does not by itself touch a monitor that is showing. It counts
        // when the menu closes, hence the open and close pair after it.
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(0));
        QVERIFY(!TaskBarUtils::IsResourceMonitorAvailable());
        desk.taskbar->SlotSetRightPartVisible(true);
        desk.taskbar->SlotSetRightPartVisible(false);
        QVERIFY(monitor->isHidden());
        // The mini widget is still minimised, so with the privilege back the next closing of the
        // menu shows the monitor again.
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        desk.taskbar->SlotSetRightPartVisible(true);
        desk.taskbar->SlotSetRightPartVisible(false);
        QVERIFY(!monitor->isHidden());

        QTest::mouseClick(monitor, Qt::LeftButton);
        QVERIFY(monitor->isHidden());
        QVERIFY(!mini->IsMinimized());
        QVERIFY(!mini->isHidden());
        // Not minimised: the main menu's closing leaves the monitor hidden.
        desk.taskbar->SlotSetRightPartVisible(true);
        desk.taskbar->SlotSetRightPartVisible(false);
        QVERIFY(monitor->isHidden());

        // Minimised again so that the monitor is visible and the sign-out has something to hide.
        mini->SetMinimized(true);
        QVERIFY(!monitor->isHidden());
        desk.taskbar->NotifySignOut();
        QVERIFY(monitor->isHidden());
        worker->Stop();
    }

    void onlyThePrimaryTaskbarHasAMonitor()
    {
        Desk desk;
        // A second screen that adjoins the first on the right. Its taskbar returns null for the
        // monitor, so code that handles taskbars in general has to check the pointer.
        ScreenBase other(ScreenInfo(1, 1, QPoint(1280, 0), QSize(1280, 700)), &desk.dialog);
        other.Init();
        QVERIFY(desk.taskbar->GetResourceMonitor());
        QVERIFY(!other.GetTaskBar()->GetResourceMonitor());
    }
};

QTEST_MAIN(TestResourceMonitor)
#include "tst_ResourceMonitor.moc"
