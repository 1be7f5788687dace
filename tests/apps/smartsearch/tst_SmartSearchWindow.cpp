// The smart-search window offscreen: how it is built (stopped, minimum size, parts and panels), the
// source and camera lists taken from the source store (cameras by name, fisheye cameras after the
// others with their regions folded, deleted cameras listed, cameras without the playback right left
// out, no camera at all), its date picker made late, its geometry with and without the result list,
// the hour labels and ticks on 23-, 24- and 25-hour days and their looks, the timespans and their
// buttons (and their looks in every state), the scroll range, the wheel, the time tip at the day's
// end, the hour skips, the detection settings per search type, the result list's badge, the
// timeline's scroll bar made late, the seek panel's painted colons and the shadows, bar frame and
// split line the left and timeline panels paint.

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeZone>
#include <QWheelEvent>
#include <QtTest>

#include <json/json.h>

#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SSHourScale.h"
#include "apps/smartsearch/SSWindowRules.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/smartsearch/SmartSearchViewController.h"
#include "apps/smartsearch/SmartSearchWidget.h"
#include "apps/testsupport/FakeSSViewTrio.h"
#include "apps/testsupport/SSFixtures.h"
#include "core/DpiUtils.h"
#include "core/VTRYJson.h"
#include "player/BorvScaleBar.h"
#include "player/BorvTimelineSlider.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/selector/ExcludePopupViewComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

qint64 Midnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0), QTimeZone("Europe/Berlin")).toSecsSinceEpoch();
}

QStringList Hours(int from, int to)
{
    QStringList hours;
    for (int h = from; h <= to; ++h) {
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    }
    return hours;
}

void SetCameras(const char *json)
{
    Json::Value data;
    VTRYJson::Parse(json, data);
    GlobalStore::GetSrcList()->Reset();
    GlobalStore::GetSrcList()->UpdateCamList(data, true);
}

// The style sheet each named part of the window once set on itself, as it set it.
QString SSOwnSheetOf(const QString &part)
{
    if (part.startsWith(QLatin1String("SSZone"))) {
        const QString image = part == QLatin1String("SSZoneAdd")          ? QStringLiteral("add")
                              : part == QLatin1String("SSZoneDelete")     ? QStringLiteral("delete")
                              : part == QLatin1String("SSZoneSelectAll")  ? QStringLiteral("select_all")
                                                                          : QStringLiteral("clean");
        const QString path = QStringLiteral(":/SmartSearch/images/%x/SelectPanel/icon_btn_") + image + QLatin1Char('_');
        auto state = [&path](const char *name) {
            return QStringLiteral("background-image: url(") + path + QLatin1String(name) +
                   QStringLiteral(".png); background-position: center; background-repeat: no-repeat;");
        };
        return QStringLiteral("QPushButton{") + state("normal") + QStringLiteral("}QPushButton:hover:!pressed{") +
               state("hover") + QStringLiteral("}QPushButton:pressed, QPushButton:checked{") + state("pressed") +
               QStringLiteral("}QPushButton:disabled{") + state("disabled") + QStringLiteral("}");
    }
    if (part == QLatin1String("SSLeftShadow") || part == QLatin1String("SSTimelineShadow")) {
        return QStringLiteral(
            "QWidget{background: transparent; border-image: url(:/ux/images/%x/shadow/shadow_left.png);}");
    }
    if (part == QLatin1String("SSCursorLine")) {
        return QStringLiteral(
            "QWidget{background: none; border-image: url(:/ux/images/%x/timelinepanel/tooltips_dashline.png);}");
    }
    return QStringLiteral("QLabel{color: #F2F2F2; font-size: 12px; background: none; "
                          "border-image: url(:/ux/images/%x/timelinepanel/time_stamp.png);}");
}

// A widget of the part's kind beside it (same parent, place and state), with or without the
// part's old sheet of its own.
QWidget *SSLookAlike(QWidget *part, bool withOwnSheet)
{
    QWidget *twin = nullptr;
    if (auto *button = qobject_cast<QPushButton *>(part)) {
        auto *copy = new BorvButton(part->parentWidget());
        copy->setCheckable(button->isCheckable());
        copy->setChecked(button->isChecked());
        copy->setDown(button->isDown());
        twin = copy;
    } else if (auto *label = qobject_cast<QLabel *>(part)) {
        auto *copy = new QLabel(label->text(), part->parentWidget());
        copy->setAlignment(label->alignment());
        twin = copy;
    } else {
        twin = new QWidget(part->parentWidget());
        twin->setAttribute(Qt::WA_StyledBackground);
    }
    if (withOwnSheet) {
        twin->setStyleSheet(DpiUtils::GetImageDprReplacedPath(SSOwnSheetOf(part->objectName()), 0));
    }
    twin->setEnabled(part->isEnabled());
    twin->setAttribute(Qt::WA_UnderMouse, part->testAttribute(Qt::WA_UnderMouse));
    twin->setGeometry(part->geometry());
    twin->show();
    return twin;
}

}  // namespace

class TestSmartSearchWindow : public QObject
{
    Q_OBJECT
private:
    SmartSearchWidget *Make(bool pickerAtOnce = false)
    {
        auto *window = new SmartSearchWidget(0, m_main->GetScreen(0));
        if (pickerAtOnce) {
            window->GetDateField()->GetDatePicker();
        }
        window->resize(SmartSearchWidget::kMinWidth, 700);
        window->show();
        window->Activate();
        QCoreApplication::processEvents();
        return window;
    }

private slots:
    void initTestCase()
    {
        // The day shapes of a zone with daylight saving, on the client's clock.
        m_zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        GlobalStore::GetTimeInfo()->SetTimeSource(true);
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(70, QLatin1Char('0')));
        SSFixtures::InstallRegions();
        m_main = new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 0);
        m_main->show();
    }
    void cleanupTestCase()
    {
        delete m_main;
        qputenv("TZ", m_zone);
    }
    void init() { SetCameras(R"({"cameras":[]})"); }

    void builtStopped()
    {
        const QDate before = QDate::currentDate();
        QScopedPointer<SmartSearchWidget> window(Make());
        const QDate after = QDate::currentDate();
        QCOMPARE(window->GetStatus(), SS_STATUS_STOPPED);
        QCOMPARE(window->minimumSize(), QSize(1020, 600));
        QVERIFY(!window->GetPlayButton()->isHidden());
        QVERIFY(window->GetPauseButton()->isHidden());
        QVERIFY(window->GetResultsPanel()->isHidden());
        QVERIFY(window->GetDwellTimeCombo()->isHidden());
        QCOMPARE(window->GetSourceCombo()->count(), 1);
        QCOMPARE(window->GetSourceCombo()->currentText(), StrTable::LoadStr(StrTable::vtry_common_local_host));
        // No camera: the box says so and cannot be opened, nor can the date be picked.
        QCOMPARE(window->GetCameraCombo()->GetCount(), 0);
        QVERIFY(!window->GetCameraCombo()->isEnabled());
        QVERIFY(!window->GetDateField()->isEnabled());
        QCOMPARE(window->GetCameraCombo()->GetComboBox()->currentText(),
                 StrTable::LoadStr(StrTable::smartsearch_no_camera_available));
        QCOMPARE(window->GetTimespanIndex(), 0);
        QVERIFY(!window->GetZoomOutButton()->isEnabled());
        QVERIFY(window->GetZoomInButton()->isEnabled());
        QVERIFY(window->GetScrollBar()->isHidden());
        // Today of the client's zone when the window was made (the day may turn meanwhile).
        const QDate today = QDateTime::fromSecsSinceEpoch(window->GetDayStart()).date();
        QVERIFY2(today == before || today == after, qPrintable(today.toString(Qt::ISODate)));
        QCOMPARE(window->GetDayStart(), QDateTime(today, QTime(0, 0)).toSecsSinceEpoch());
        QCOMPARE(window->GetDayEnd(), QDateTime(today.addDays(1), QTime(0, 0)).toSecsSinceEpoch());
    }

    void activationStopsTheCellOnlyWithACamera_data()
    {
        QTest::addColumn<QString>("cameras");  // the source store's camera list
        QTest::addColumn<bool>("stopsAgain");  // the first activation stops the cell
        QTest::addColumn<int>("mask");         // the cell's mask afterwards
        QTest::newRow("no camera") << R"({"cameras":[]})" << false << int(MASK_NO_CAM_AVAILABLE);
        QTest::newRow("a camera") << R"({"cameras":[{"id":4,"name":"Yard","ownerCrvId":0,"privilege":3,)"
                                     R"("camStatus":1,"isStatusUnrecognized":false}]})"
                                  << true << int(MASK_NO_REC);
        QTest::newRow("a camera without the playback right")
            << R"({"cameras":[{"id":6,"name":"Live Only","ownerCrvId":0,"privilege":1,"camStatus":1,)"
               R"("isStatusUnrecognized":false}]})"
            << false << int(MASK_NO_CAM_AVAILABLE);
    }

    // A window that lists no camera shows "No camera available." on a stopped cell from its
    // construction: its first activation ends as busy-free and as masked, without stopping the
    // cell again (which passed the cell's mask through "none" and back, and closed its messages).
    // With a camera the activation stops the cell before the camera is loaded.
    void activationStopsTheCellOnlyWithACamera()
    {
        QFETCH(QString, cameras);
        QFETCH(bool, stopsAgain);
        QFETCH(int, mask);
        SetCameras(cameras.toUtf8().constData());
        auto *trio = new FakeSSViewTrio;
        QScopedPointer<SmartSearchWidget> window(new SmartSearchWidget(0, m_main->GetScreen(0), trio));
        window->resize(SmartSearchWidget::kMinWidth, 700);
        window->show();
        QCoreApplication::processEvents();
        const int stops = trio->stops;
        window->Activate();
        QTRY_VERIFY(!window->IsBusy());
        QCOMPARE(trio->stops > stops, stopsAgain);
        QCOMPARE(int(trio->masks.last()), mask);
        QCOMPARE(window->GetStatus(), SS_STATUS_STOPPED);
        QVERIFY(window->GetSourceCombo()->isEnabled());
        QCOMPARE(window->GetCameraCombo()->isEnabled(), stopsAgain);
        QVERIFY(!window->GetAnalyticsCombo()->isEnabled());
        QVERIFY(!window->GetGotoButton()->isEnabled());
    }

    void camerasFromTheStore()
    {
        SetCameras(R"({"cameras":[
            {"id":4,"name":"Yard","ownerCrvId":0,"privilege":3,"camStatus":1,"isStatusUnrecognized":false},
            {"id":21,"name":"Atrium Fisheye","ownerCrvId":0,"privilege":3,"camStatus":1,"stmFisheyeType":1,
             "isStatusUnrecognized":false},
            {"id":2,"name":"Garage","ownerCrvId":0,"privilege":3,"camStatus":3,"isStatusUnrecognized":false},
            {"id":6,"name":"Live Only","ownerCrvId":0,"privilege":1,"camStatus":1,"isStatusUnrecognized":false},
            {"id":7,"name":"Bin","ownerCrvId":0,"privilege":3,"camStatus":2,"deleted":true,
             "isStatusUnrecognized":false},
            {"id":9,"name":"Other Server","ownerCrvId":3,"privilege":3,"camStatus":1,"isStatusUnrecognized":false}]})");
        QScopedPointer<SmartSearchWidget> window(Make());
        CamTreeComboBox *box = window->GetCameraCombo();
        QStringList rows;
        for (int row = 0; row < box->GetCount(); ++row) {
            rows << box->GetItemTextByIdx(row).trimmed();
        }
        QCOMPARE(rows, (QStringList{"Bin", "Garage", "Yard", "Atrium Fisheye"}));
        // The chosen camera's record and day are asked for first (and answered with a failure:
        // no server here); then the camera and date may be chosen again.
        QTRY_VERIFY(box->isEnabled());
        QVERIFY(window->GetDateField()->isEnabled());
        QCOMPARE(box->GetEntryName(), QStringLiteral("Bin"));
        // A host camera's id on its recording server is its own id.
        QCOMPARE(box->GetItemCam(1).idOnRec, 2);
        // The timeline asks for a region of the fisheye camera: its folded parent opens.
        BorvDevInfo region = box->GetItemCam(3);
        region.auxId = 4;
        window->SetSeekInfo(region, 1717200000);
        QCOMPARE(box->GetEntryName(), QStringLiteral("Triple View"));
        QCOMPARE(window->GetRequestedStartTime(), qint64(1717200000));
    }

    void sourcesArrivingLaterAreListed()
    {
        // Opened before the sources loaded: no camera; once they are ready the box lists them,
        // and a later reload keeps the chosen camera.
        QScopedPointer<SmartSearchWidget> window(Make());
        QCOMPARE(window->GetCameraCombo()->GetCount(), 0);
        SetCameras(R"({"cameras":[
            {"id":4,"name":"Yard","ownerCrvId":0,"privilege":3,"camStatus":1,"isStatusUnrecognized":false},
            {"id":5,"name":"Porch","ownerCrvId":0,"privilege":3,"camStatus":1,"isStatusUnrecognized":false}]})");
        emit GlobalStore::GetSrcList()->SigAllSrcReady();
        CamTreeComboBox *box = window->GetCameraCombo();
        QCOMPARE(box->GetCount(), 2);
        QVERIFY(box->isEnabled());
        QVERIFY(window->GetDateField()->isEnabled());
        box->SetCurrentIndex(1, false);
        emit GlobalStore::GetSrcList()->SigAllSrcReady();
        QCOMPARE(box->GetEntryName(), QStringLiteral("Yard"));
    }

    void withoutPlaybackRightNothingIsListed()
    {
        SetCameras(R"({"cameras":[
            {"id":4,"name":"Yard","ownerCrvId":0,"privilege":3,"camStatus":1,"isStatusUnrecognized":false}]})");
        QString flags(70, QLatin1Char('0'));
        flags[2] = QLatin1Char('1');
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
        QScopedPointer<SmartSearchWidget> window(Make());
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(70, QLatin1Char('0')));
        QCOMPARE(window->GetCameraCombo()->GetCount(), 0);
        QVERIFY(!window->GetCameraCombo()->isEnabled());
    }

    void controlsAreShownWhole()
    {
        // At the least size every button of the window is visible whole, not cut by a panel.
        QScopedPointer<SmartSearchWidget> window(Make());
        QCoreApplication::processEvents();
        QList<QWidget *> controls{window->GetSettingsButton(), window->GetZoomInButton(), window->GetZoomOutButton(),
                                  window->GetPlayButton(), window->GetResultsButton(), window->GetGotoButton()};
        for (QAbstractButton *zone : window->GetZoneButtons()) {
            controls << zone;
        }
        for (QWidget *control : controls) {
            QVERIFY(control->isVisible());
            QVERIFY2(control->visibleRegion().boundingRect() == control->rect(),
                     qPrintable(control->objectName() + QLatin1Char(' ') + control->metaObject()->className()));
        }
    }

    void geometryWithTheResultList()
    {
        QScopedPointer<SmartSearchWidget> window(Make());
        const int content = window->GetContent()->width();
        QCOMPARE(window->GetTimelinePanel()->geometry(), QRect(200, 0, 80, window->GetContent()->height()));
        QCOMPARE(window->GetPlayPanel()->geometry().left(), 283);
        QCOMPARE(window->GetPlayPanel()->geometry().right(), content - 3);
        const int width = window->width();
        window->GetResultsButton()->setChecked(true);
        QCoreApplication::processEvents();
        QVERIFY(window->GetResultsPanel()->isVisible());
        QCOMPARE(window->minimumSize(), QSize(1220, 600));
        QCOMPARE(window->width(), width + 200);
        QCOMPARE(window->GetWinGeometry().width(), width);
        const int wider = window->GetContent()->width();
        QCOMPARE(window->GetPlayPanel()->geometry().right(), wider - 203);
        QCOMPARE(window->GetResultsPanel()->geometry(), QRect(wider - 200, 0, 200, window->GetContent()->height()));
        window->GetResultsButton()->setChecked(false);
        QCoreApplication::processEvents();
        QCOMPARE(window->minimumSize(), QSize(1020, 600));
        QCOMPARE(window->width(), width);
    }

    // The date picker is made when the field opens, a camera's month is read or it is asked for;
    // made then it holds and reports what one made with the window does after the same steps.
    void datePickerMadeLate_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<int>("pick");
        QTest::addColumn<bool>("today");
        QTest::newRow("no camera, opened") << false << 0 << false;
        QTest::newRow("no camera, a day picked, then today") << false << -2 << true;
        QTest::newRow("a camera") << true << 0 << false;
        QTest::newRow("a camera, a day picked") << true << -3 << false;
        QTest::newRow("a camera, a day picked, then today") << true << -3 << true;
    }
    void datePickerMadeLate()
    {
        QFETCH(bool, camera);
        QFETCH(int, pick);
        QFETCH(bool, today);
        if (camera) {
            SetCameras(R"({"cameras":[
                {"id":4,"name":"Yard","ownerCrvId":0,"privilege":3,"camStatus":1,"isStatusUnrecognized":false}]})");
        }
        // The windows' today, unless the day turns before the last click (checked there).
        const QDate now = QDate::currentDate();
        QScopedPointer<SmartSearchWidget> atOnce(Make(true));
        QScopedPointer<SmartSearchWidget> late(Make());
        if (camera) {
            QTRY_VERIFY(late->GetCameraCombo()->isEnabled() && atOnce->GetCameraCombo()->isEnabled());
        }
        QVERIFY(!late->GetDateField()->HasDatePicker());
        if (!camera) {
            // Opened by the user (the field is enabled here for the test); with a camera the
            // picker's getter makes it.
            for (SmartSearchWidget *window : {atOnce.data(), late.data()}) {
                window->GetDateField()->setEnabled(true);
                window->GetDateField()->click();
            }
            QVERIFY(late->GetDateField()->HasDatePicker());
            QVERIFY(late->GetDateField()->GetDatePicker()->isVisible());
        }
        for (SmartSearchWidget *window : {atOnce.data(), late.data()}) {
            BorvDatePicker *picker = window->GetDateField()->GetDatePicker();
            if (pick != 0) {
                picker->SetSelectedDate(now.addDays(pick));
            }
            if (today) {
                picker->GetTodayButton()->click();
            }
        }
        if (QDate::currentDate() != now) {
            QSKIP("the day turned while the windows were made");
        }
        const QDate expected = today || pick == 0 ? now : now.addDays(pick);
        BorvDatePicker *a = atOnce->GetDateField()->GetDatePicker();
        BorvDatePicker *b = late->GetDateField()->GetDatePicker();
        QCOMPARE(b->GetSelectedDate(), expected);
        QCOMPARE(late->GetDateField()->GetDate(), expected);
        QCOMPARE(b->GetSelectedDate(), a->GetSelectedDate());
        QCOMPARE(late->GetDayStart(), atOnce->GetDayStart());
        if (camera) {
            QCOMPARE(late->GetDayStart(), QDateTime(expected, QTime(0, 0)).toSecsSinceEpoch());
        }
        // Only recording days may be picked: none is known here.
        QVERIFY(!b->IsDateEnabled(now));
        QCOMPARE(b->IsDateEnabled(now.addDays(-3)), a->IsDateEnabled(now.addDays(-3)));
        QCOMPARE(b->GetShownMonth(), a->GetShownMonth());
        QCOMPARE(b->GetShownYear(), a->GetShownYear());
    }

    void hourLabels_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("timespan");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("ticks");
        QTest::newRow("24-hour day") << QDate(2024, 6, 1) << 0 << Hours(0, 24) << 25;
        QTest::newRow("23-hour day") << QDate(2024, 3, 31) << 0 << (Hours(0, 1) + Hours(3, 24)) << 24;
        QTest::newRow("25-hour day") << QDate(2024, 10, 27) << 0 << (Hours(0, 2) + Hours(2, 24)) << 26;
        QTest::newRow("12 hours of a 25-hour day") << QDate(2024, 10, 27) << 1 << (Hours(0, 2) + Hours(2, 11)) << 25;
        QTest::newRow("one hour") << QDate(2024, 6, 1) << 5 << Hours(0, 1) << 13;
    }
    void hourLabels()
    {
        QFETCH(QDate, date);
        QFETCH(int, timespan);
        QFETCH(QStringList, labels);
        QFETCH(int, ticks);
        QScopedPointer<SmartSearchWidget> window(Make());
        window->SetDayRange(Midnight(date), Midnight(date.addDays(1)));
        for (int i = 0; i < timespan; ++i) {
            window->GetZoomInButton()->click();
        }
        QCOMPARE(window->GetShownHourLabels(), labels);
        const QList<QPair<int, bool>> shown = window->GetShownTicks();
        QCOMPARE(shown.size(), ticks);
        const int height = window->GetTimelinePanel()->height();
        QCOMPARE(shown.first().first, 12);
        QCOMPARE(shown.last().first, height - 36);
        QVERIFY(shown.first().second && shown.last().second);
    }

    // The scale paints what a label per digit and a tick widget per row showed before it: the
    // same pixels at both pixel ratios, the ticks' looks taken from the application sheet.
    void hourScaleLooksLikeItsWidgets_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("timespan");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("24-hour day") << QDate(2024, 6, 1) << 0 << 1 << 1.0;
        QTest::newRow("24-hour day, ratio 2") << QDate(2024, 6, 1) << 0 << 1 << 2.0;
        QTest::newRow("12 hours of a 25-hour day, scrolled") << QDate(2024, 10, 27) << 1 << 9 << 1.0;
        QTest::newRow("one hour, ratio 2") << QDate(2024, 6, 1) << 5 << 14 << 2.0;
    }
    void hourScaleLooksLikeItsWidgets()
    {
        QFETCH(QDate, date);
        QFETCH(int, timespan);
        QFETCH(int, scroll);
        QFETCH(qreal, ratio);
        QScopedPointer<SmartSearchWidget> window(Make());
        window->SetDayRange(Midnight(date), Midnight(date.addDays(1)));
        for (int i = 0; i < timespan; ++i) {
            window->GetZoomInButton()->click();
        }
        window->GetScrollBar()->setValue(scroll);
        QWidget *panel = window->GetTimelinePanel();
        auto *scale = panel->findChild<SSHourScale *>();
        QVERIFY(scale);
        QCOMPARE(scale->geometry(), panel->rect());
        QVERIFY(!scale->GetHours().isEmpty());
        auto render = [&] {
            QImage image(panel->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            panel->render(&image);
            return image;
        };
        const QImage painted = render();

        // The same rows as widgets, stacked where the scale is.
        QWidget reference(panel);
        reference.setGeometry(panel->rect());
        reference.setAttribute(Qt::WA_TransparentForMouseEvents);
        reference.setStyleSheet(QStringLiteral("QLabel{color:#676C70; font:11px Verdana;}"));
        for (const auto &tick : window->GetShownTicks()) {
            auto *bar = new BorvScaleBar(&reference, tick.second);
            bar->move(tick.second ? SSWindowRules::kMajorTickX : SSWindowRules::kMinorTickX, tick.first);
        }
        for (const auto &hour : scale->GetHours()) {
            const QPair<int, QString> digits[] = {
                {SSWindowRules::kTensX, QString::number(hour.second / 10 % 10)},
                {SSWindowRules::kUnitsX, QString::number(hour.second % 10)}};
            for (const auto &digit : digits) {
                auto *label = new QLabel(digit.second, &reference);
                label->setAlignment(Qt::AlignCenter);
                label->setGeometry(SSHourScale::DigitRect(digit.first, hour.first));
            }
        }
        reference.stackUnder(scale);
        scale->hide();
        reference.show();
        QCOMPARE(render(), painted);
    }

    // The digits are laid out once per font for all scales: a scale painted after others in
    // another font, or whose font changes after it painted, or whose font the others have pushed
    // out of the kept ones, draws as a scale of its font painted first, before any other.
    void hourScalesShareTheirFontsDigits_data()
    {
        // Fonts as the sheets give them, which win over a font set on the widget; each row's own
        // font is new to the process, so that its first scale lays its digits out itself.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("others");
        const QString small = QStringLiteral("11px Verdana");
        QTest::newRow("same font as the first") << small << small << false << 0;
        QTest::newRow("larger font after") << small << QStringLiteral("15px Verdana") << false << 0;
        QTest::newRow("other family after") << small << QStringLiteral("13px Monospace") << false << 0;
        QTest::newRow("bold font set after painting")
            << small << QStringLiteral("bold 12px Verdana") << true << 0;
        QTest::newRow("own font pushed out by six others")
            << small << QStringLiteral("14px Verdana") << false << 6;
        QTest::newRow("font set after six others") << small << QStringLiteral("16px Serif") << true << 6;
    }
    void hourScalesShareTheirFontsDigits()
    {
        QFETCH(QString, before);
        QFETCH(QString, font);
        QFETCH(bool, changed);
        QFETCH(int, others);
        const QList<QPair<int, int>> hours = {{10, 0}, {30, 17}, {50, 23}, {70, 98}};
        auto paint = [](QWidget *holder, QWidget *shown) {
            for (QWidget *child : holder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                child->setVisible(child == shown);
            }
            QImage image(holder->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            holder->render(&image);
            return image;
        };
        auto makeScale = [&](QWidget *holder, const QString &cssFont) {
            auto *made = new SSHourScale(holder);
            made->setGeometry(holder->rect());
            made->setStyleSheet(QStringLiteral("SSHourScale{color:#202020; font:") + cssFont +
                                QLatin1Char('}'));
            made->SetHours(hours);
            paint(holder, made);
            return made;
        };
        QWidget first;
        first.resize(40, 80);
        const QImage expected = paint(&first, makeScale(&first, font));

        QWidget holder;
        holder.resize(first.size());
        makeScale(&holder, before);
        SSHourScale *scale = makeScale(&holder, changed ? before : font);
        for (int i = 0; i < others; ++i) {
            makeScale(&holder, QStringLiteral("%1px Verdana").arg(20 + i));
        }
        if (changed) {
            scale->setStyleSheet(QStringLiteral("SSHourScale{color:#202020; font:") + font +
                                 QLatin1Char('}'));
        }
        const QImage painted = paint(&holder, scale);
        QCOMPARE(painted, expected);
        // Not blank, and a row of two fonts tells them apart.
        QVERIFY(painted != paint(&holder, nullptr));
        if (font != before) {
            QVERIFY(painted != paint(&holder, holder.findChild<SSHourScale *>()));
        }
    }

    // The zoom buttons show, in each state, what a push button of the same place showed with the
    // style sheet of its own they had (its images as border images, the later rule winning).
    void zoomButtonsLookAsTheirSheet_data()
    {
        QTest::addColumn<bool>("zoomIn");
        QTest::addColumn<QString>("state");
        for (bool zoomIn : {false, true}) {
            for (const char *state : {"normal", "hover", "pressed", "disabled", "hover pressed"}) {
                QTest::addRow("%s, %s", zoomIn ? "in" : "out", state) << zoomIn << QString::fromLatin1(state);
            }
        }
    }
    void zoomButtonsLookAsTheirSheet()
    {
        QFETCH(bool, zoomIn);
        QFETCH(QString, state);
        QScopedPointer<SmartSearchWidget> window(Make());
        QPushButton *zoom = zoomIn ? window->GetZoomInButton() : window->GetZoomOutButton();
        QString sheet = QStringLiteral(
            "QPushButton{background-color: transparent; min-width: 0px; min-height: 0px; padding: 0px;}");
        const QPair<const char *, const char *> rules[] = {
            {"enabled", "normal"}, {"hover", "hover"}, {"pressed", "pressed"}, {"disabled", "disabled"}};
        for (const auto &rule : rules) {
            sheet += QStringLiteral(
                         "QPushButton:%1{border-image: url(:/ux/images/1x/timelinepanel/"
                         "icon_btn_zoom_%2_s_%3.png);}")
                         .arg(QLatin1String(rule.first), QLatin1String(zoomIn ? "in" : "out"),
                              QLatin1String(rule.second));
        }
        auto *sheeted = new QPushButton(zoom->parentWidget());
        sheeted->setStyleSheet(sheet);
        sheeted->setFocusPolicy(Qt::NoFocus);
        // Beside the zoom buttons, over the same panel background.
        sheeted->setGeometry(zoom->geometry().translated(0, -30));
        sheeted->show();
        QPushButton *const buttons[2] = {zoom, sheeted};
        QImage pictures[2];
        for (int i = 0; i < 2; ++i) {
            buttons[i]->setEnabled(!state.contains(QLatin1String("disabled")));
            buttons[i]->setDown(state.contains(QLatin1String("pressed")));
            if (state.contains(QLatin1String("hover"))) {
                QTest::mouseMove(buttons[i], QPoint(10, 10));
                QTRY_VERIFY(buttons[i]->underMouse());
            }
            QImage image(buttons[i]->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            buttons[i]->render(&image);
            pictures[i] = image;
        }
        QCOMPARE(pictures[0].size(), QSize(20, 20));
        QVERIFY(pictures[0] == pictures[1]);
    }

    void timespansAndScrolling()
    {
        QScopedPointer<SmartSearchWidget> window(Make());
        window->SetDayRange(Midnight(QDate(2024, 10, 27)), Midnight(QDate(2024, 10, 28)));
        QCOMPARE(window->GetDayHours(), 25);
        QCOMPARE(window->GetDstHour(), 2);
        window->GetZoomOutButton()->click();
        QCOMPARE(window->GetTimespanIndex(), 0);
        window->GetZoomInButton()->click();
        QCOMPARE(window->GetTimespanIndex(), 1);
        QScrollBar *scroll = window->GetScrollBar();
        QVERIFY(!scroll->isHidden());
        QCOMPARE(scroll->minimum(), 1);
        QCOMPARE(scroll->maximum(), 25 - 12 + 1);
        QCOMPARE(scroll->pageStep(), 12);
        // Half a notch does not scroll; a notch down moves an hour on.
        auto wheel = [&](int delta) {
            const QPoint at = window->GetTimelinePanel()->mapTo(window.data(), QPoint(40, 200));
            QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window.data(), &event);
        };
        wheel(-60);
        QCOMPARE(scroll->value(), 1);
        wheel(-120);
        QCOMPARE(scroll->value(), 2);
        QCOMPARE(window->GetShownHourLabels().first(), QStringLiteral("01"));
        wheel(120);
        QCOMPARE(scroll->value(), 1);
        for (int i = 1; i < 5; ++i) {
            window->GetZoomInButton()->click();
        }
        QCOMPARE(window->GetTimespanIndex(), 5);
        QVERIFY(!window->GetZoomInButton()->isEnabled());
        window->GetZoomInButton()->click();
        QCOMPARE(window->GetTimespanIndex(), 5);
    }

    void timeTipAtTheDayEnd()
    {
        QScopedPointer<SmartSearchWidget> window(Make());
        const qint64 start = Midnight(QDate(2024, 10, 27));
        window->SetDayRange(start, Midnight(QDate(2024, 10, 28)));
        const int bottom = window->GetTimelinePanel()->height() - 36;
        QCOMPARE(window->TimeTipText(12), QStringLiteral("00:00:00"));
        // The last hour of the 25-hour day is past the day's last second of the clock.
        QCOMPARE(window->TimeTipText(bottom), QStringLiteral("24:00:00"));
        QCOMPARE(window->TimeTipText(bottom - (bottom - 12) / 25 + 2), QStringLiteral("24:00:00"));
    }

    void hourSkipsSeek()
    {
        QScopedPointer<SmartSearchWidget> window(Make());
        const qint64 day = Midnight(QDate(2024, 6, 1));
        window->SetDayRange(day, day + 86400);
        SmartSearchViewController *controller = window->GetViewController();
        SSEventInfo first;
        first.start = day + 3600;
        first.stop = day + 7200;
        SSEventInfo last;
        last.start = day + 30000;
        last.stop = day + 72000;
        controller->GetEventInfoList() = {first, last};
        controller->GetCurEventInfoIter() = controller->GetEventInfoList().end();
        controller->GetNextEventInfoIter() = controller->GetEventInfoList().end();
        controller->SetSliderTime(day + 70000);
        window->SkipHour(true);
        QCOMPARE(controller->GetSliderTime(), day + 71999);
        controller->SetSliderTime(day + 4000);
        window->SkipHour(false);
        QCOMPARE(controller->GetSliderTime(), day + 3600);
    }

    void detectionSettingsPerType()
    {
        QScopedPointer<SmartSearchWidget> window(Make());
        QCOMPARE(window->GetAnalyticsCombo()->count(), 6);
        QCOMPARE(window->GetAnalyticsCombo()->currentText(), StrTable::LoadStr(StrTable::smartsearch_search_type_motion));
        QCOMPARE(window->GetSensitivityCombo()->currentText(), QStringLiteral("Medium sensitivity"));
        QCOMPARE(window->GetObjectSizeCombo()->currentText(), QStringLiteral("2x object size"));
        QCOMPARE(window->GetObjectSizeCombo()->itemText(7), QStringLiteral("25x object size"));
        QCOMPARE(window->GetDwellTimeCombo()->itemText(6), QStringLiteral("15 second(s) of dwell time"));
        window->GetAnalyticsCombo()->SelectByData(6, 0);
        QVERIFY(window->GetObjectSizeCombo()->isHidden());
        QVERIFY(!window->GetDwellTimeCombo()->isHidden());
        for (QAbstractButton *button : window->GetZoneButtons()) {
            QVERIFY(!button->isEnabled());
        }
        window->GetAnalyticsCombo()->SelectByData(3, 0);
        QVERIFY(!window->GetObjectSizeCombo()->isHidden());
        QVERIFY(window->GetObjectSizeCombo()->isEnabled());
        QVERIFY(window->GetDwellTimeCombo()->isHidden());
        QVERIFY(window->GetZoneButtons().first()->isEnabled());
        window->GetAnalyticsCombo()->SelectByData(1, 0);
        QVERIFY(!window->GetObjectSizeCombo()->isEnabled());
    }

    void hoverPartsMadeLateMatchOnesMadeAtOnce_data()
    {
        // Steps: "over:<y>" moves the pointer over the timeline bar at the panel's row y, "away"
        // moves it off the bar, "scroll:<v>" sets the timeline's scroll bar, "zoom" zooms in,
        // "reset" returns the window to today.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("made");  // whether the steps make the late parts
        QTest::newRow("untouched") << QStringList{} << false;
        QTest::newRow("pointer elsewhere") << QStringList{"away"} << false;
        QTest::newRow("zoomed and scrolled, never over") << QStringList{"zoom", "zoom", "scroll:5"} << false;
        QTest::newRow("over the bar") << QStringList{"over:100"} << true;
        QTest::newRow("over, then away") << QStringList{"over:100", "away"} << true;
        QTest::newRow("zoomed and scrolled, then over")
            << QStringList{"zoom", "zoom", "scroll:5", "over:200"} << true;
        QTest::newRow("over, scrolled, over again")
            << QStringList{"zoom", "over:150", "scroll:3", "over:60"} << true;
        QTest::newRow("over, then reset") << QStringList{"over:120", "reset"} << true;
    }

    // The time tip and cursor line are made when first shown or asked for: after the same steps
    // they show, read, sit and stack as ones made with the window; steps that never show them
    // leave them unmade.
    void hoverPartsMadeLateMatchOnesMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, made);
        QStringList seen[2];
        QImage pictures[2];
        for (int run = 0; run < 2; ++run) {
            const bool atOnce = run == 0;
            QScopedPointer<SmartSearchWidget> window(new SmartSearchWidget(0, m_main->GetScreen(0)));
            if (atOnce) {
                window->GetTimeTip();
            }
            window->resize(SmartSearchWidget::kMinWidth, 700);
            window->show();
            window->Activate();
            QCoreApplication::processEvents();
            QWidget *panel = window->GetTimelinePanel();
            auto move = [&window](const QPoint &at) {
                QMouseEvent event(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                  Qt::NoModifier);
                QCoreApplication::sendEvent(window.data(), &event);
            };
            for (const QString &step : steps) {
                const int value = step.section(QLatin1Char(':'), 1).toInt();
                if (step.startsWith(QLatin1String("over:"))) {
                    move(panel->mapTo(window.data(), QPoint(42, value)));
                } else if (step == QLatin1String("away")) {
                    move(panel->mapTo(window.data(), QPoint(panel->width() + 200, 100)));
                } else if (step.startsWith(QLatin1String("scroll:"))) {
                    window->GetScrollBar()->setValue(value);
                } else if (step == QLatin1String("zoom")) {
                    window->GetZoomInButton()->click();
                } else if (step == QLatin1String("reset")) {
                    window->ResetDefault();
                }
                QCoreApplication::processEvents();
            }
            const auto named = [&window](const char *name) {
                return window->findChild<QWidget *>(QLatin1String(name));
            };
            if (!atOnce) {
                QCOMPARE(named("SSTimeTip") != nullptr, made);
                QCOMPARE(named("SSCursorLine") != nullptr, made);
            }
            QLabel *tip = window->GetTimeTip();
            QVERIFY(tip);
            QWidget *line = named("SSCursorLine");
            QVERIFY(line);
            QStringList &record = seen[run];
            const auto rectText = [](const QRect &r) {
                return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            };
            const QWidget *content = tip->parentWidget();
            record << QStringLiteral("tip shown %1, text %2, at %3 in %4, on top %5")
                          .arg(tip->isVisibleTo(window.data()))
                          .arg(tip->text())
                          .arg(rectText(tip->geometry()))
                          .arg(content->objectName())
                          .arg(!tip->isVisibleTo(window.data()) || content->children().last() == tip);
            // The scroll bar, made when asked for if the steps did not show it, stacks over the line.
            QScrollBar *bar = window->GetScrollBar();
            const QList<QObject *> inPanel = panel->children();
            record << QStringLiteral("line shown %1, at %2, %3")
                          .arg(line->isVisibleTo(window.data()))
                          .arg(rectText(line->geometry()))
                          .arg(line->parentWidget() == panel);
            // Over the slider, under the scroll bar, as the window stacked them.
            QVERIFY(inPanel.indexOf(line) > inPanel.indexOf(window->GetSlider()));
            QCOMPARE(inPanel.indexOf(line) + 1, inPanel.indexOf(bar));
            QCOMPARE(inPanel.indexOf(bar), inPanel.size() - 1);
            // The panel and the tip beside it.
            const QRect shown(panel->mapTo(window.data(), QPoint(0, 0)), panel->size() + QSize(90, 0));
            pictures[run] = window->grab(shown).toImage();
        }
        QCOMPARE(seen[1], seen[0]);
        QVERIFY(pictures[1] == pictures[0]);
    }

    void pauseButtonMadeLateMatchesOneMadeAtOnce_data()
    {
        // Steps: "type:<n>" picks a search type, "search" starts a search (which shows the pause
        // button), "stop" ends one (which enables the playback buttons), "source" moves to
        // another source (which disables them), "pause" clicks the shown pause button.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("made");  // whether the steps make a late button
        QTest::newRow("untouched") << QStringList{} << false;
        QTest::newRow("stopped, buttons enabled") << QStringList{"stop"} << false;
        QTest::newRow("searching") << QStringList{"type:6", "search"} << true;
        QTest::newRow("searching, then stopped") << QStringList{"type:6", "search", "stop"} << true;
        QTest::newRow("searching, paused by its button") << QStringList{"type:6", "search", "pause"} << true;
        QTest::newRow("enabled, another source, searching")
            << QStringList{"stop", "source", "type:6", "search"} << true;
        QTest::newRow("searching, then another source") << QStringList{"type:6", "search", "source"} << true;
    }

    // The pause button is made when first shown or asked for: after the same steps it shows, is
    // enabled, tips, sits in the button row and among its siblings, stops the search and looks as
    // one made with the window; steps that never show it leave it unmade.
    void pauseButtonMadeLateMatchesOneMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, made);
        QStringList seen[2];
        QImage pictures[2];
        for (int run = 0; run < 2; ++run) {
            const bool atOnce = run == 0;
            QScopedPointer<SmartSearchWidget> window(new SmartSearchWidget(0, m_main->GetScreen(0)));
            QWidget *bar = window->GetPlayButton()->parentWidget();
            const auto buttons = [bar] {
                return bar->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly).size();
            };
            QCOMPARE(buttons(), 4);
            if (atOnce) {
                window->GetPauseButton();
            }
            window->resize(SmartSearchWidget::kMinWidth, 700);
            window->show();
            window->Activate();
            QCoreApplication::processEvents();
            window->GetSourceCombo()->addItem(QStringLiteral("Recording server"), 5);
            for (const QString &step : steps) {
                const QString value = step.section(QLatin1Char(':'), 1);
                if (step.startsWith(QLatin1String("type:"))) {
                    window->GetAnalyticsCombo()->SelectByData(value.toInt(), 0);
                } else if (step == QLatin1String("search")) {
                    window->SlotStartSearch();
                } else if (step == QLatin1String("stop")) {
                    window->SlotStopSearch();
                } else if (step == QLatin1String("source")) {
                    window->GetSourceCombo()->setCurrentIndex(1);
                } else if (step == QLatin1String("pause")) {
                    QVERIFY(window->GetPauseButton()->isVisible());
                    window->GetPauseButton()->setEnabled(true);
                    window->GetPauseButton()->click();
                }
                QCoreApplication::processEvents();
            }
            if (!atOnce) {
                QCOMPARE(buttons(), made ? 5 : 4);
            }
            QPushButton *pause = window->GetPauseButton();
            QVERIFY(pause);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            QStringList &record = seen[run];
            // The button row: the layout under the bar's widget that holds the play button.
            QBoxLayout *row = nullptr;
            for (QBoxLayout *layout : bar->findChildren<QBoxLayout *>()) {
                if (layout->indexOf(window->GetPlayButton()) >= 0) {
                    row = layout;
                }
            }
            QVERIFY(row);
            const QList<QObject *> siblings = bar->children();
            record << QStringLiteral(
                          "pause shown %1, enabled %2, tip %3, at %4,%5 %6x%7, row item %8, sibling %9")
                          .arg(pause->isVisibleTo(window.data()))
                          .arg(pause->isEnabled())
                          .arg(pause->toolTip())
                          .arg(pause->x())
                          .arg(pause->y())
                          .arg(pause->width())
                          .arg(pause->height())
                          .arg(row->indexOf(pause))
                          .arg(siblings.indexOf(pause));
            for (QPushButton *other : {window->GetPreviousButton(), window->GetPlayButton(),
                                       window->GetNextButton(), window->GetResultsButton()}) {
                record << QStringLiteral("shown %1, enabled %2, at %3,%4, row item %5, sibling %6")
                              .arg(other->isVisibleTo(window.data()))
                              .arg(other->isEnabled())
                              .arg(other->x())
                              .arg(other->y())
                              .arg(row->indexOf(other))
                              .arg(siblings.indexOf(other));
            }
            // Where a window that made it with the others had it: after the play button in the
            // row and among the bar's children (under the next button and the badge).
            QCOMPARE(row->indexOf(pause), row->indexOf(window->GetPlayButton()) + 1);
            QCOMPARE(siblings.indexOf(pause), siblings.indexOf(window->GetPlayButton()) + 1);
            pictures[run] = bar->grab().toImage();
        }
        QCOMPARE(seen[1], seen[0]);
        QVERIFY(pictures[1] == pictures[0]);
    }

    void dwellBoxMadeLateMatchesOneMadeAtOnce_data()
    {
        // Steps: "type:<n>" picks a search type, "stop" ends a search (which enables the
        // settings), "source" moves to another source (which disables them), "dwell:<i>" picks
        // the dwell time's row i.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("made");  // whether the steps make a late box
        QTest::newRow("untouched") << QStringList{} << false;
        QTest::newRow("settings enabled") << QStringList{"stop"} << false;
        QTest::newRow("loitering while disabled") << QStringList{"type:6"} << true;
        QTest::newRow("enabled, then loitering") << QStringList{"stop", "type:6"} << true;
        QTest::newRow("loitering, then enabled") << QStringList{"type:6", "stop"} << true;
        QTest::newRow("enabled, another source, loitering")
            << QStringList{"stop", "source", "type:6"} << true;
        QTest::newRow("loitering, 15 s chosen, back to motion")
            << QStringList{"stop", "type:6", "dwell:6", "type:1"} << true;
        QTest::newRow("intrusion, then motion") << QStringList{"stop", "type:3", "type:1"} << false;
    }

    // The dwell time's box is made when first shown or asked for: after the same steps it reads,
    // shows, sits in the column and the focus chain, and gives the search the time of one made
    // with the window; steps that never show it leave it unmade.
    void dwellBoxMadeLateMatchesOneMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, made);
        QStringList seen[2];
        QImage pictures[2];
        for (int run = 0; run < 2; ++run) {
            const bool atOnce = run == 0;
            QScopedPointer<SmartSearchWidget> window(new SmartSearchWidget(0, m_main->GetScreen(0)));
            QWidget *column = window->GetObjectSizeCombo()->parentWidget();
            const auto boxes = [column] {
                return column->findChildren<BorvComboBox *>(QString(), Qt::FindDirectChildrenOnly).size();
            };
            QCOMPARE(boxes(), 3);
            if (atOnce) {
                window->GetDwellTimeCombo();
            }
            window->resize(SmartSearchWidget::kMinWidth, 700);
            window->show();
            window->Activate();
            QCoreApplication::processEvents();
            // The next widget that the tab key reaches after one (and its own parts).
            const auto nextByTab = [](QWidget *from) {
                QWidget *next = from->nextInFocusChain();
                while (next != from && (from->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus))) {
                    next = next->nextInFocusChain();
                }
                return next;
            };
            QWidget *afterObjectSize = nextByTab(window->GetObjectSizeCombo());
            window->GetSourceCombo()->addItem(QStringLiteral("Recording server"), 5);
            for (const QString &step : steps) {
                const QString value = step.section(QLatin1Char(':'), 1);
                if (step.startsWith(QLatin1String("type:"))) {
                    window->GetAnalyticsCombo()->SelectByData(value.toInt(), 0);
                } else if (step == QLatin1String("stop")) {
                    window->SlotStopSearch();
                } else if (step == QLatin1String("source")) {
                    window->GetSourceCombo()->setCurrentIndex(1);
                } else if (step.startsWith(QLatin1String("dwell:"))) {
                    window->GetDwellTimeCombo()->setCurrentIndex(value.toInt());
                }
                QCoreApplication::processEvents();
            }
            if (!atOnce) {
                QCOMPARE(boxes(), made ? 4 : 3);
            }
            QStringList &record = seen[run];
            record << QStringLiteral("searched for %1 s of dwell").arg(window->GetAnlysInfo().analyticsDwellTime);
            BorvComboBox *dwell = window->GetDwellTimeCombo();
            QVERIFY(dwell);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            const QPoint at = dwell->mapTo(window.data(), QPoint(0, 0));
            record << QStringLiteral("shown %1, enabled %2, row %3 of %4 (%5) at %6,%7 %8x%9")
                          .arg(dwell->isVisibleTo(window.data()))
                          .arg(dwell->isEnabled())
                          .arg(dwell->currentIndex())
                          .arg(dwell->count())
                          .arg(dwell->currentText())
                          .arg(at.x())
                          .arg(at.y())
                          .arg(dwell->width())
                          .arg(dwell->height());
            for (int i = 0; i < dwell->count(); ++i) {
                record << dwell->itemText(i) + QLatin1Char('=') + dwell->itemData(i).toString();
            }
            record << QStringLiteral("column %1 high").arg(column->height());
            // The tab key goes from the object size to the dwell time, then on to where it went
            // from the object size before the box was made.
            QCOMPARE(nextByTab(window->GetObjectSizeCombo()), dwell);
            if (!atOnce) {
                QCOMPARE(nextByTab(dwell), afterObjectSize);
            }
            pictures[run] = column->grab().toImage();
        }
        QCOMPARE(seen[1], seen[0]);
        QVERIFY(pictures[1] == pictures[0]);
    }

    void badgeCountsUnseenRows()
    {
        QScopedPointer<SmartSearchWidget> window(Make());
        SmartSearchResultsPanel *panel = window->GetResultsPanel();
        for (int i = 0; i < 101; ++i) {
            panel->InsertItem(SSFixtures::ResultRow(SSFixtures::Hit()));
        }
        window->resize(window->width() + 10, window->height());
        QCoreApplication::processEvents();
        QVERIFY(!window->GetBadge()->isHidden());
        QVERIFY2(window->GetBadge()->styleSheet().contains(QStringLiteral("ntf_num_100.png")),
                 qPrintable(window->GetBadge()->styleSheet()));
        // Seen once the list shows.
        window->GetResultsButton()->setChecked(true);
        QVERIFY(window->GetBadge()->isHidden());
    }

    void badgeMadeLateMatchesOneMadeAtOnce_data()
    {
        QTest::addColumn<int>("rows");   // result rows given first
        QTest::addColumn<bool>("seen");  // then the list shown and hidden again
        QTest::addColumn<int>("more");   // then more rows
        QTest::addColumn<bool>("made");  // whether the steps make a late badge
        QTest::newRow("no rows") << 0 << false << 0 << false;
        QTest::newRow("list shown without rows") << 0 << true << 0 << false;
        QTest::newRow("three rows") << 3 << false << 0 << true;
        QTest::newRow("past the badge's count") << 101 << false << 0 << true;
        QTest::newRow("rows seen") << 3 << true << 0 << true;
        QTest::newRow("rows seen, two more") << 3 << true << 2 << true;
        QTest::newRow("list seen empty, then rows") << 0 << true << 4 << true;
    }

    // The badge is made when first shown or asked for: after the same rows and looks at the list
    // it shows, counts, sits and stacks as one made with the window; steps that never show it
    // leave it unmade.
    void badgeMadeLateMatchesOneMadeAtOnce()
    {
        QFETCH(int, rows);
        QFETCH(bool, seen);
        QFETCH(int, more);
        QFETCH(bool, made);
        QStringList records[2];
        QImage pictures[2];
        for (int run = 0; run < 2; ++run) {
            const bool atOnce = run == 0;
            QScopedPointer<SmartSearchWidget> window(new SmartSearchWidget(0, m_main->GetScreen(0)));
            QWidget *bar = window->GetResultsButton()->parentWidget();
            const int children = bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size();
            if (atOnce) {
                window->GetBadge();
            }
            window->resize(SmartSearchWidget::kMinWidth, 700);
            window->show();
            window->Activate();
            QCoreApplication::processEvents();
            SmartSearchResultsPanel *panel = window->GetResultsPanel();
            auto insert = [&](int count) {
                for (int i = 0; i < count; ++i) {
                    panel->InsertItem(SSFixtures::ResultRow(SSFixtures::Hit()));
                }
                window->resize(window->width() + 10, window->height());
                QCoreApplication::processEvents();
            };
            insert(rows);
            if (seen) {
                window->GetResultsButton()->setChecked(true);
                QCoreApplication::processEvents();
                window->GetResultsButton()->setChecked(false);
                QCoreApplication::processEvents();
            }
            insert(more);
            if (!atOnce) {
                QCOMPARE(bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(),
                         made ? children + 1 : children);
            }
            QWidget *badge = window->GetBadge();
            QVERIFY(badge);
            const QList<QObject *> siblings = bar->children();
            records[run] << QStringLiteral("shown %1, sheet %2, at %3,%4 %5x%6, on top %7")
                                .arg(badge->isVisibleTo(window.data()))
                                .arg(badge->styleSheet())
                                .arg(badge->x())
                                .arg(badge->y())
                                .arg(badge->width())
                                .arg(badge->height())
                                .arg(siblings.last() == badge);
            pictures[run] = bar->grab().toImage();
        }
        QCOMPARE(records[1], records[0]);
        QVERIFY(pictures[1] == pictures[0]);
    }

    void scrollBarMadeLateMatchesOneMadeAtOnce_data()
    {
        // Steps: "zoom" and "out" click the zoom buttons, "wheel:<delta>" turns the wheel over the
        // timeline, "scroll:<n>" moves the shown scroll bar, "over:<y>" rests the pointer on the
        // timeline (which makes the cursor line), "tall" makes the window taller, "dst" shows a
        // 25-hour day, "reset" returns the window to today.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("made");  // whether the steps make a late scroll bar
        QTest::newRow("untouched") << QStringList{} << false;
        QTest::newRow("wheel over the whole day") << QStringList{"wheel:-120", "wheel:120"} << false;
        QTest::newRow("zoomed out at the whole day, reset") << QStringList{"out", "tall", "reset"} << false;
        QTest::newRow("zoomed in") << QStringList{"zoom"} << true;
        QTest::newRow("zoomed in, wheel down twice")
            << QStringList{"zoom", "wheel:-120", "wheel:-120"} << true;
        QTest::newRow("zoomed in on a 25-hour day, scrolled")
            << QStringList{"dst", "zoom", "zoom", "scroll:9"} << true;
        QTest::newRow("zoomed in, scrolled, back to the whole day")
            << QStringList{"zoom", "scroll:5", "out", "wheel:-120"} << true;
        QTest::newRow("taller, then zoomed in") << QStringList{"tall", "zoom", "scroll:3"} << true;
        QTest::newRow("zoomed in, then taller") << QStringList{"zoom", "zoom", "tall"} << true;
        QTest::newRow("pointer first, then zoomed in") << QStringList{"over:120", "zoom", "over:200"} << true;
        QTest::newRow("zoomed in, scrolled, reset")
            << QStringList{"zoom", "scroll:4", "reset", "zoom"} << true;
    }

    // The timeline's scroll bar is made when first shown or asked for: after the same steps it
    // shows, ranges, scrolls, sits and stacks as one made with the window, and the hours and time
    // tip read the same; steps that never zoom in leave it unmade.
    void scrollBarMadeLateMatchesOneMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, made);
        QStringList seen[2];
        QImage pictures[2];
        for (int run = 0; run < 2; ++run) {
            const bool atOnce = run == 0;
            QScopedPointer<SmartSearchWidget> window(new SmartSearchWidget(0, m_main->GetScreen(0)));
            if (atOnce) {
                window->GetScrollBar();
            }
            window->resize(SmartSearchWidget::kMinWidth, 700);
            window->show();
            window->Activate();
            QCoreApplication::processEvents();
            QWidget *panel = window->GetTimelinePanel();
            auto bars = [panel] {
                return panel->findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly);
            };
            for (const QString &step : steps) {
                const int value = step.section(QLatin1Char(':'), 1).toInt();
                if (step == QLatin1String("zoom")) {
                    window->GetZoomInButton()->click();
                } else if (step == QLatin1String("out")) {
                    window->GetZoomOutButton()->click();
                } else if (step.startsWith(QLatin1String("wheel:"))) {
                    const QPoint at = panel->mapTo(window.data(), QPoint(40, 200));
                    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, value), Qt::NoButton,
                                      Qt::NoModifier, Qt::NoScrollPhase, false);
                    QCoreApplication::sendEvent(window.data(), &event);
                } else if (step.startsWith(QLatin1String("scroll:"))) {
                    QCOMPARE(bars().size(), 1);
                    bars().first()->setValue(value);
                } else if (step.startsWith(QLatin1String("over:"))) {
                    const QPoint at = panel->mapTo(window.data(), QPoint(42, value));
                    QMouseEvent event(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton,
                                      Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(window.data(), &event);
                } else if (step == QLatin1String("tall")) {
                    window->resize(window->width(), 860);
                } else if (step == QLatin1String("dst")) {
                    window->SetDayRange(Midnight(QDate(2024, 10, 27)), Midnight(QDate(2024, 10, 28)));
                } else if (step == QLatin1String("reset")) {
                    window->ResetDefault();
                }
                QCoreApplication::processEvents();
            }
            if (!atOnce) {
                QCOMPARE(bars().size(), made ? 1 : 0);
            }
            QStringList &record = seen[run];
            record << QStringLiteral("timespan %1, hours %2, tip %3")
                          .arg(window->GetTimespanIndex())
                          .arg(window->GetShownHourLabels().join(QLatin1Char(',')))
                          .arg(window->GetTimeTip()->text());
            QScrollBar *bar = window->GetScrollBar();
            QVERIFY(bar);
            const QRect r = bar->geometry();
            const QList<QObject *> inPanel = panel->children();
            record << QStringLiteral("bar shown %1, %2..%3 at %4 page %5, at %6,%7 %8x%9")
                          .arg(bar->isVisibleTo(window.data()))
                          .arg(bar->minimum())
                          .arg(bar->maximum())
                          .arg(bar->value())
                          .arg(bar->pageStep())
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height());
            record << QStringLiteral("on top %1, over the cursor line %2, focus %3, inverted %4, menu %5")
                          .arg(inPanel.last() == bar)
                          .arg(inPanel.indexOf(window->findChild<QWidget *>(QStringLiteral("SSCursorLine"))) +
                                   1 ==
                               inPanel.indexOf(bar))
                          .arg(int(bar->focusPolicy()))
                          .arg(bar->invertedControls())
                          .arg(int(bar->contextMenuPolicy()));
            // Moving the bar moves the hours shown, as it did when made with the window.
            if (bar->isVisibleTo(window.data())) {
                bar->setValue(bar->maximum());
                record << window->GetShownHourLabels().join(QLatin1Char(','));
            }
            pictures[run] = panel->grab().toImage();
        }
        QCOMPARE(seen[1], seen[0]);
        QVERIFY(pictures[1] == pictures[0]);
    }

    void seekColonsLookAsLabels_data()
    {
        QTest::addColumn<bool>("fieldsEnabled");  // the seek fields and "Go To" enabled
        QTest::addColumn<bool>("panelEnabled");   // the seek panel itself enabled
        QTest::addColumn<bool>("bold");           // a bold font given to the seek panel
        QTest::newRow("as opened, no camera") << false << true << false;
        QTest::newRow("fields enabled") << true << true << false;
        QTest::newRow("panel disabled") << true << false << false;
        QTest::newRow("bold panel font") << true << true << true;
        QTest::newRow("bold panel font, panel disabled") << false << false << true;
    }

    // The seek panel's body paints the colons between its fields: after the same states and fonts
    // it lays its fields out and looks as a body with a centred label of a colon between them, as
    // the panel was built before.
    void seekColonsLookAsLabels()
    {
        QFETCH(bool, fieldsEnabled);
        QFETCH(bool, panelEnabled);
        QFETCH(bool, bold);
        QScopedPointer<SmartSearchWidget> window(Make());
        BorvButton *go = window->GetGotoButton();
        QWidget *body = go->parentWidget();
        QWidget *panel = body->parentWidget();
        QVERIFY(body->findChildren<QLabel *>().isEmpty());
        // The body as it was built with labels, beside it in the same panel.
        auto *twin = new QWidget(panel);
        twin->setFixedWidth(body->width());
        auto *grid = new QGridLayout(twin);
        grid->setContentsMargins(0, 10, 0, 10);
        grid->setHorizontalSpacing(0);
        grid->setVerticalSpacing(10);
        QList<BorvTimeField *> twinFields;
        int column = 0;
        for (const char *format : {"H", "i", "s"}) {
            if (column > 0) {
                // With the looks the application sheet gave the colons' labels by their name.
                auto *colon = new QLabel(QStringLiteral(":"), twin);
                colon->setStyleSheet(QStringLiteral("QLabel{color: #36434D; font-size: 12px;}"));
                colon->setAlignment(Qt::AlignCenter);
                grid->addWidget(colon, 0, column);
                column += 2;
            }
            auto *field = new BorvTimeField(twin);
            field->SetTimeFormat(format);
            field->setFixedWidth(52);
            grid->addWidget(field, 0, column);
            column += 2;
            twinFields << field;
        }
        for (int stretch : {1, 3, 5, 7}) {
            grid->setColumnStretch(stretch, 1);
        }
        auto *twinGo = new BorvButton(twin);
        twinGo->setFixedWidth(go->width());
        twinGo->setText(go->text());
        grid->addWidget(twinGo, 2, 0, 1, -1);
        twin->adjustSize();
        twin->move(body->pos());
        twin->show();
        twin->lower();

        QList<QWidget *> parts[2] = {{}, {}};
        for (BorvTimeField *field : window->GetSeekFields()) {
            parts[0] << field;
        }
        parts[0] << go;
        for (BorvTimeField *field : twinFields) {
            parts[1] << field;
        }
        parts[1] << twinGo;
        for (int i = 0; i < 4; ++i) {
            parts[0][i]->setEnabled(fieldsEnabled);
            parts[1][i]->setEnabled(fieldsEnabled);
        }
        if (bold) {
            QFont font = panel->font();
            font.setBold(true);
            panel->setFont(font);
        }
        body->setEnabled(panelEnabled);
        twin->setEnabled(panelEnabled);
        body->adjustSize();
        twin->adjustSize();
        QCoreApplication::processEvents();

        QCOMPARE(twin->size(), body->size());
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(parts[1][i]->geometry(), parts[0][i]->geometry());
        }
        const QImage painted = body->grab().toImage();
        const QImage labelled = twin->grab().toImage();
        QVERIFY(painted == labelled);
        // The colons are there: each label's cell holds more than one colour.
        const qreal ratio = painted.devicePixelRatio();
        const QList<QLabel *> colons = twin->findChildren<QLabel *>();
        QCOMPARE(colons.size(), 2);
        for (QLabel *colon : colons) {
            const QRect cell = colon->geometry();
            const QImage inCell = painted.copy(QRect(cell.topLeft() * ratio, cell.size() * ratio));
            bool marked = false;
            for (int y = 0; y < inCell.height() && !marked; ++y) {
                for (int x = 0; x < inCell.width() && !marked; ++x) {
                    marked = inCell.pixel(x, y) != inCell.pixel(0, 0);
                }
            }
            QVERIFY(marked);
        }
    }

    void namedPartsLookAsTheirOwnSheets_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("checked");
        for (const char *zone : {"SSZoneAdd", "SSZoneDelete", "SSZoneSelectAll", "SSZoneClean"}) {
            const QString name = QLatin1String(zone);
            QTest::newRow(qPrintable(name + " normal")) << name << true << false << false << false;
            QTest::newRow(qPrintable(name + " hovered")) << name << true << true << false << false;
            QTest::newRow(qPrintable(name + " pressed")) << name << true << true << true << false;
            QTest::newRow(qPrintable(name + " disabled")) << name << false << true << false << false;
        }
        // The two tools are checkable: checked shows the pressed image, but hover outranks it
        // and disabled comes after it.
        for (const char *zone : {"SSZoneAdd", "SSZoneDelete"}) {
            const QString name = QLatin1String(zone);
            QTest::newRow(qPrintable(name + " checked")) << name << true << false << false << true;
            QTest::newRow(qPrintable(name + " checked, hovered")) << name << true << true << false << true;
            QTest::newRow(qPrintable(name + " checked, disabled")) << name << false << false << false << true;
        }
        for (const char *part : {"SSCursorLine", "SSTimeTip"}) {
            QTest::newRow(part) << QString::fromLatin1(part) << true << false << false << false;
        }
    }

    // The application sheet's rules for each named part paint it as the sheet it once set on
    // itself did, in every state; without them it would look otherwise.
    void namedPartsLookAsTheirOwnSheets()
    {
        QFETCH(QString, part);
        QFETCH(bool, enabled);
        QFETCH(bool, hovered);
        QFETCH(bool, down);
        QFETCH(bool, checked);
        QScopedPointer<SmartSearchWidget> window(Make());
        // The tip and cursor line are made when first shown or asked for.
        window->GetTimeTip();
        QWidget *widget = window->findChild<QWidget *>(part);
        QVERIFY(widget);
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            if (button->isCheckable()) {
                // The tools are exclusive: the other one takes the check off this one.
                QPushButton *other = part == QLatin1String("SSZoneAdd")
                                         ? window->findChild<QPushButton *>(QStringLiteral("SSZoneDelete"))
                                         : window->findChild<QPushButton *>(QStringLiteral("SSZoneAdd"));
                (checked ? button : other)->setChecked(true);
                QCOMPARE(button->isChecked(), checked);
            }
            button->setDown(down);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setText(QStringLiteral("12:34:56"));
        }
        widget->setEnabled(enabled);
        widget->setAttribute(Qt::WA_UnderMouse, hovered);
        widget->show();
        QVERIFY(!widget->size().isEmpty());
        QScopedPointer<QWidget> same(SSLookAlike(widget, true));
        QScopedPointer<QWidget> plain(SSLookAlike(widget, false));
        QCoreApplication::processEvents();
        const QImage shown = widget->grab().toImage();
        QCOMPARE(shown, same->grab().toImage());
        QVERIFY(shown != plain->grab().toImage());
    }

    void paintedPartsLookAsTheirWidgets_data()
    {
        QTest::addColumn<QString>("panel");  // the panel that paints its parts
        QTest::addColumn<int>("height");     // the window's height
        for (int height : {600, 700, 931}) {
            for (const char *panel : {"left", "timeline"}) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 panel, %2 high").arg(QLatin1String(panel)).arg(height)))
                    << QString::fromLatin1(panel) << height;
            }
        }
        QTest::newRow("settings header") << QStringLiteral("settings") << 700;
    }

    // The left panel's shadow, the timeline panel's bar frame, zoom split line and shadow and the
    // Configure panel header's split line before the settings button, which their panels paint,
    // look as the widgets that showed them with their sheets did, in the places the panels'
    // layouts gave those widgets, at every window height.
    void paintedPartsLookAsTheirWidgets()
    {
        QFETCH(QString, panel);
        QFETCH(int, height);
        QScopedPointer<SmartSearchWidget> window(Make());
        window->resize(SmartSearchWidget::kMinWidth, height);
        QCoreApplication::processEvents();
        QWidget *painter = panel == QLatin1String("timeline") ? window->GetTimelinePanel()
                           : panel == QLatin1String("left")
                               ? window->findChild<QWidget *>(QStringLiteral("SSLeftPanel"))
                               : window->GetSettingsButton()->parentWidget();
        QVERIFY(painter);
        const int h = painter->height();
        // The panel as it was built with those widgets, beside it.
        auto *twin = new QWidget(painter->parentWidget());
        twin->setGeometry(painter->geometry());
        auto part = [twin](const QString &name) {
            auto *widget = new QWidget(twin);
            widget->setObjectName(name);
            widget->setAttribute(Qt::WA_StyledBackground);
            return widget;
        };
        QRect shown = painter->rect();  // the panel's region the comparison covers
        if (panel == QLatin1String("timeline")) {
            QVERIFY(h >= SmartSearchWidget::kMinHeight - 60);
            twin->setObjectName(QStringLiteral("SSTimelineTwin"));
            twin->setStyleSheet(DpiUtils::GetImageDprReplacedPath(
                QStringLiteral(
                    "QWidget#SSTimelineTwin{background-color: #EEEEEE;}"
                    "QWidget#SSTimelineFrame{background-color: #FFFFFF; border: 1px solid #D4D6D6;}"
                    "QWidget#SmartSearchBtnSplit{background-color: #CCCCCC;}QWidget#SSTimelineShadow") +
                    SSOwnSheetOf(QStringLiteral("SSTimelineShadow")).mid(7),
                0));
            twin->setAttribute(Qt::WA_StyledBackground);
            part(QStringLiteral("SSTimelineFrame"))->setGeometry(QRect(QPoint(35, 11), QPoint(49, h - 35)));
            part(QStringLiteral("SmartSearchBtnSplit"))
                ->setGeometry(QRect(QPoint(40, h - 25), QPoint(40, h - 6)));
            part(QStringLiteral("SSTimelineShadow"))->setGeometry(QRect(QPoint(76, 0), QPoint(79, h - 1)));
            // The panel's own parts (bar, scale, slider, buttons) hidden, the painted ones left.
            for (QWidget *child : painter->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                child->hide();
            }
        } else if (panel == QLatin1String("left")) {
            twin->setStyleSheet(DpiUtils::GetImageDprReplacedPath(
                QStringLiteral("QWidget#SSLeftShadow") + SSOwnSheetOf(QStringLiteral("SSLeftShadow")).mid(7),
                0));
            QWidget *panels = painter->findChild<BorvControlPanel *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(panels);
            auto *room = new QWidget(twin);
            room->setSizePolicy(panels->sizePolicy());
            room->setFixedHeight(panels->height());
            QWidget *shadow = part(QStringLiteral("SSLeftShadow"));
            shadow->setFixedWidth(4);
            auto *grid = new QGridLayout(twin);
            grid->setContentsMargins(12, 0, 0, 0);
            grid->setSpacing(4);
            grid->setAlignment(Qt::AlignTop);
            grid->addWidget(room, 0, 0);
            grid->addWidget(shadow, 0, 2, -1, 1);
            twin->show();
            QCoreApplication::processEvents();
            QCOMPARE(room->geometry(), panels->geometry());
            // Right of the panels: the spacing and the shadow.
            shown = QRect(QPoint(panels->geometry().right() + 1, 0), QPoint(painter->width() - 1, h - 1));
            QVERIFY(shadow->geometry().intersects(shown));
        } else {
            // The split line (the application sheet's rule for its name) and the button.
            QWidget *split = part(QStringLiteral("SSBtnSplit"));
            split->setFixedSize(1, 18);
            auto *button = new QPushButton(twin);
            button->setObjectName(QStringLiteral("SSBtnSettings"));
            button->setFixedSize(18, 18);
            button->setEnabled(window->GetSettingsButton()->isEnabled());
            auto *row = new QHBoxLayout(twin);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(2);
            row->addWidget(split);
            row->addWidget(button);
            twin->show();
            QCoreApplication::processEvents();
            QCOMPARE(button->geometry(), window->GetSettingsButton()->geometry());
        }
        twin->show();
        twin->lower();
        QCoreApplication::processEvents();
        const QImage painted = painter->grab(shown).toImage();
        QCOMPARE(painted, twin->grab(shown).toImage());
        // Something is painted there besides the background.
        bool marked = false;
        for (int y = 0; y < painted.height() && !marked; ++y) {
            for (int x = 0; x < painted.width() && !marked; ++x) {
                marked = painted.pixel(x, y) != painted.pixel(0, 0);
            }
        }
        QVERIFY(marked);
    }

    void buttonRowSitsAsItsBar_data()
    {
        QTest::addColumn<int>("height");      // the window's height
        QTest::addColumn<bool>("results");    // the result list shown
        QTest::addColumn<bool>("searching");  // the pause button shown in place of the play button
        QTest::newRow("as opened") << 700 << false << false;
        QTest::newRow("least height") << 600 << false << false;
        QTest::newRow("with the result list") << 931 << true << false;
        QTest::newRow("searching") << 700 << false << true;
    }

    // The play panel's button row puts the buttons where the bar widget under the view put them
    // (52 high at the panel's bottom, 18 pixels of margin and spacing, the result list's button
    // at the right end, each button centred), and leaves the view the rest of the panel.
    void buttonRowSitsAsItsBar()
    {
        QFETCH(int, height);
        QFETCH(bool, results);
        QFETCH(bool, searching);
        QScopedPointer<SmartSearchWidget> window(Make());
        window->resize(SmartSearchWidget::kMinWidth, height);
        if (results) {
            window->GetResultsButton()->setChecked(true);
        }
        if (searching) {
            window->GetPauseButton()->show();
            window->GetPlayButton()->hide();
        }
        QCoreApplication::processEvents();
        QWidget *panel = window->GetPlayPanel();
        QList<QPushButton *> shown;
        for (QPushButton *button :
             {window->GetPreviousButton(), window->GetPlayButton(), window->GetPauseButton(),
              window->GetNextButton(), window->GetResultsButton()}) {
            if (!button->isHidden()) {
                shown << button;
            }
        }
        // The bar as it was built, over the panel's width.
        QWidget bar;
        bar.setFixedSize(panel->width(), SmartSearchWidget::kButtonBarHeight);
        auto *row = new QHBoxLayout(&bar);
        row->setContentsMargins(18, 0, 18, 0);
        row->setSpacing(18);
        QList<QWidget *> twins;
        for (QPushButton *button : shown) {
            if (button == window->GetResultsButton()) {
                row->addStretch(1);
            }
            // A push button of the same bounds, which the application sheet styles alike.
            auto *twin = new QPushButton(&bar);
            twin->setMinimumSize(button->minimumSize());
            twin->setMaximumSize(button->maximumSize());
            row->addWidget(twin);
            twins << twin;
        }
        row->activate();
        const int top = panel->height() - SmartSearchWidget::kButtonBarHeight;
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(QRect(shown[i]->mapTo(panel, QPoint(0, 0)), shown[i]->size()),
                     twins[i]->geometry().translated(0, top));
        }
        QCOMPARE(window->GetViewController()->GetView()->geometry(), QRect(0, 0, panel->width(), top));
    }

    void hourScaleAndZoomButtonsTakeTheSheetsLooks()
    {
        // The timeline panel's sheet gave the hour scale its digits' colour and font and its
        // ticks' colours, and the zoom buttons no least size.
        QScopedPointer<SmartSearchWidget> window(Make());
        auto *scale = window->findChild<SSHourScale *>();
        QVERIFY(scale);
        QWidget holder(scale->parentWidget());
        holder.setStyleSheet(QStringLiteral(
            "SSHourScale{color:#676C70; font:11px Verdana; qproperty-TickColor:#A1A1A1; "
            "qproperty-TickEdgeColor:#AFAFAF;}"
            "QPushButton#SSZoomIn, QPushButton#SSZoomOut{background-color: transparent; min-width: 0px; "
            "min-height: 0px; padding: 0px;}"));
        SSHourScale twin(&holder);
        twin.ensurePolished();
        QCOMPARE(scale->GetTickColor(), QColor(0xA1, 0xA1, 0xA1));
        QCOMPARE(scale->GetTickColor(), twin.GetTickColor());
        QCOMPARE(scale->GetTickEdgeColor(), twin.GetTickEdgeColor());
        QCOMPARE(scale->font(), twin.font());
        QCOMPARE(scale->palette().color(QPalette::WindowText), twin.palette().color(QPalette::WindowText));
        for (QPushButton *zoom : {window->GetZoomInButton(), window->GetZoomOutButton()}) {
            QPushButton copy(&holder);
            copy.setObjectName(zoom->objectName());
            copy.setFixedSize(zoom->size());
            QCOMPARE(zoom->minimumSizeHint(), copy.minimumSizeHint());
            QCOMPARE(zoom->sizeHint(), copy.sizeHint());
        }
    }

private:
    FakeMainDialog *m_main = nullptr;
    QByteArray m_zone;
};

QTEST_MAIN(TestSmartSearchWindow)
#include "tst_SmartSearchWindow.moc"
