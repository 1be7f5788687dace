// The Optimization tab's cost: OptimizationParamLoader::LoadSaveParams on both built and filled
// pages (two state exports, the text-to-code mappings, the check bits and two UTC date-times)
// next to jsoncpp writing the same 17 fields from a QHash of ready values; and building and
// filling both pages (the general page's three sections and the advanced page's two, every choice
// given its entries) next to a bare QWidget page holding as many plain Qt widgets (labels, combo
// boxes, check boxes, line edits) given the same entries. Same run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/optimization/OsdFormatMenu.h"
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"
#include "apps/camera/loader/OptimizationParamLoader.h"
#include "player/camera/CamCapUtils.h"
#include "skin/UiEnvironment.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"

namespace {

// Two pairs of runs share the helpers that supply the entries: FillPages builds and fills the
// general and advanced pages, once before the loop when saving is measured and on every pass when
// building is. The loader then reads those two pages into a JSON object, while its reference
// writes ready values from a hash. The page reference uses the same server, on/off and rotation
// lists on plain Qt widgets, so a change to a list reaches both sides.
QString S(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

// Entries are only appended, never cleared, so the combo must be one that has just been built; a
// second call on the same combo would double its list.
void Fill(BorvWidgetCombo *combo, const QStringList &texts, const QString &current)
{
    combo->AddWidget(WIDGET_ACTION_BUTTON, S(StrTable::camera_by_camera_settings), S(StrTable::camera_by_camera_settings));
    combo->AddSeparator();
    for (const QString &text : texts)
        combo->AddWidget(WIDGET_ACTION_BUTTON, text, text);
    combo->SelectByText(current, 0);
}

QStringList Servers()
{
    return {"Vantory", S(StrTable::camera_cam_param_disable), "pool.ntp.org"};
}

// Off comes first and on second, an order the callers depend on: at(1) is on, at(0) is off, and
// the bare page passes the same numbers as indexes.
QStringList OnOff()
{
    return {S(StrTable::camera_cam_param_disable), S(StrTable::camera_cam_param_enable)};
}

// The index times 90 is the angle, so code 2 in the hash below and index 2 in the bare page both
// mean 180°.
QStringList Rotations()
{
    return {"0°", "90°", "180°", "270°"};
}

// InitUI runs on a page before its editors are fetched, and SaveOriginalState comes last so that
// it is called with the filled values in place.
void FillPages(OptimizationGeneral &general, OptimizationAdvanced &advanced)
{
    general.InitUI();
    Fill(general.GetEditor<BorvWidgetCombo>(EDITOR_IDX_NTP_SERVER), Servers(), "Vantory");
    auto *period = general.GetEditor<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL);
    period->SetDefault();
    general.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_SYNC_ENABLE)->setChecked(true);
    // Set after SetDefault, so that the 48 hours are what the field ends up with.
    period->SetHours(48);
    general.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_SYNC_TIME)->ImportLocalTime(QTime(2, 30));
    Fill(general.GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_CTRL),
         {CamCapUtils::MapExpoCtrl(0), CamCapUtils::MapExpoCtrl(1), CamCapUtils::MapExpoCtrl(2)},
         CamCapUtils::MapExpoCtrl(1));
    Fill(general.GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_MODE),
         {CamCapUtils::MapDayNightMode(0), CamCapUtils::MapDayNightMode(1), CamCapUtils::MapDayNightMode(2),
          CamCapUtils::MapDayNightMode(3)},
         CamCapUtils::MapDayNightMode(3));
    general.GetEditor<BorvComboBox>(EDITOR_IDX_EXPO_TIME_FROM)->setCurrentIndex(7);
    general.GetEditor<BorvComboBox>(EDITOR_IDX_EXPO_TIME_TO)->setCurrentIndex(19);
    Fill(general.GetEditor<BorvWidgetCombo>(EDITOR_IDX_OSD_TIMESTAMP), OnOff(), OnOff().at(1));
    auto *position = general.GetEditor<BorvComboBox>(EDITOR_IDX_OSD_POSITION);
    position->addItem(CamCapUtils::MapOsdPosition(2));
    position->addItem(CamCapUtils::MapOsdPosition(5));
    // The second of the two positions just added, code 5, which is also the osdPosition value in
    // the hash below.
    position->setCurrentIndex(1);
    auto *menu = general.GetEditor<OsdFormatMenu>(EDITOR_IDX_OSD_FORMAT);
    // Everything is hidden first, so the types shown are those named in the loop and no others.
    menu->HideAllType();
    for (int type : {1, 2, 4})
        menu->ShowType(OSD_FORMAT_TYPE(type));
    menu->Import(3, OSD_FORMAT_DATE);
    general.SaveOriginalState();

    advanced.InitUI();
    Fill(advanced.GetEditor<BorvWidgetCombo>(EDITOR_IDX_MIRROR), OnOff(), OnOff().at(1));
    Fill(advanced.GetEditor<BorvWidgetCombo>(EDITOR_IDX_FLIP), OnOff(), OnOff().at(0));
    Fill(advanced.GetEditor<BorvWidgetCombo>(EDITOR_IDX_ROTATE), Rotations(), "180°");
    advanced.GetEditor<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS)->setText(QStringLiteral("7"));
    advanced.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_RESTART_TIME)->ImportLocalTime(QTime(3, 0));
    advanced.GetEditor<BorvCheckBox>(EDITOR_IDX_RESTART_ON_DISCONNECT)->setChecked(true);
    advanced.GetEditor<BorvLineEdit>(EDITOR_IDX_DISCONNECT_INTERVAL)->setText(QStringLiteral("5"));
    advanced.SaveOriginalState();
}

// The pages are built outside the loop, so building them is not counted. The target starts each
// pass as a new object holding only an id; reusing it would turn later passes into overwriting
// members that already exist.
void BM_LoaderLoadSaveParams(benchmark::State &state)
{
    OptimizationGeneral general;
    OptimizationAdvanced advanced;
    FillPages(general, advanced);
    for (auto _ : state) {
        Json::Value target(Json::objectValue);
        target["id"] = 24;
        OptimizationParamLoader(&target, &general, &advanced).LoadSaveParams();
        benchmark::DoNotOptimize(target);
    }
}

void BM_JsoncppFromHashReference(benchmark::State &state)
{
    // No time zone is given, so this is local time and the conversion to UTC below does real work:
    // in a zone eight hours ahead of UTC, 03:00 on 2 May becomes 19:00 on 1 May.
    const QDateTime when(QDate(2024, 5, 2), QTime(3, 0));
    QHash<QString, QVariant> values{
        {"camParamChkList", 127}, {"timeServer", "Vantory"}, {"expCtrl", 1}, {"expMode", 3}, {"dayBegin", 7},
        {"dayEnd", 19}, {"osdStatus", 1}, {"osdFormat", 3}, {"osdPosition", 5}, {"periodSyncTimeHour", 48},
        {"lastSyncTime", when}, {"vdoMirror", 1}, {"vdoFlip", 0}, {"vdoRotation", 2}, {"restartDay", 7},
        {"lastRestartTime", when}, {"auto_restart_interval", 5}};
    for (auto _ : state) {
        Json::Value target(Json::objectValue);
        target["id"] = 24;
        // QHash has no fixed order, so the fields are written in an arbitrary sequence; jsoncpp
        // keeps members sorted by key, so the finished object is the same.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const std::string key = it.key().toStdString();
            // The stored type picks the conversion: date-times become UTC text, strings are copied
            // as text, and whatever is left goes through toInt. A new value of another type, such
            // as a double, would lose its fraction there.
            if (it.value().type() == QVariant::DateTime)
                target[key] = it.value().toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"))
                                  .toStdString();
            else if (it.value().type() == QVariant::String)
                target[key] = it.value().toString().toStdString();
            else
                target[key] = it.value().toInt();
        }
        benchmark::DoNotOptimize(target);
    }
}

// The pages are locals of the loop body, so their destruction is timed along with building and
// filling, as it is for the bare page.
void BM_BuildAndFillPages(benchmark::State &state)
{
    for (auto _ : state) {
        OptimizationGeneral general;
        OptimizationAdvanced advanced;
        FillPages(general, advanced);
        benchmark::DoNotOptimize(&general);
    }
}

// The parent owns the box and deletes it. The index is set after the items because an empty box
// has nothing to select.
QComboBox *Box(QWidget *parent, const QStringList &texts, int current)
{
    auto *box = new QComboBox(parent);
    box->addItems(texts);
    box->setCurrentIndex(current);
    return box;
}

void BM_BareWidgetPageReference(benchmark::State &state)
{
    // The 24 hour texts are made once outside the loop and used by four boxes; the position in the
    // list is the hour itself.
    QStringList hours;
    for (int hour = 0; hour < 24; ++hour)
        hours << CamCapUtils::MapHour(hour);
    for (auto _ : state) {
        QWidget page;
        auto *grid = new QGridLayout(&page);
        int row = 0;
        // Puts a label in column 0 and the field in column 1 of the same row; row moves on only
        // with the second call. The 22 calls below make 22 labels and 22 fields, all children of
        // the page and deleted with it at the end of the pass.
        auto add = [&](QWidget *field) {
            grid->addWidget(new QLabel(QStringLiteral("Label"), &page), row, 0);
            grid->addWidget(field, row++, 1);
        };
        add(Box(&page, Servers(), 0));
        add(new QCheckBox(QStringLiteral("Force"), &page));
        // Index 1 is "2", and with "day(s)" in the next box that reads as 2 days, the 48 hours set
        // in FillPages.
        add(Box(&page, {"1", "2", "3"}, 1));
        add(Box(&page, {"hour(s)", "day(s)"}, 1));
        // Hour 2 with "30" in the box after it gives 02:30, the synchronisation time of the filled
        // page.
        add(Box(&page, hours, 2));
        add(Box(&page, {"00", "30"}, 1));
        add(Box(&page, {CamCapUtils::MapExpoCtrl(0), CamCapUtils::MapExpoCtrl(1), CamCapUtils::MapExpoCtrl(2)}, 1));
        add(Box(&page, {CamCapUtils::MapDayNightMode(0), CamCapUtils::MapDayNightMode(3)}, 1));
        add(Box(&page, hours, 7));
        add(Box(&page, hours, 19));
        add(Box(&page, OnOff(), 1));
        add(Box(&page, {"Date", "Time", "Text"}, 0));
        add(Box(&page, {CamCapUtils::MapOsdPosition(2), CamCapUtils::MapOsdPosition(5)}, 1));
        add(Box(&page, OnOff(), 1));
        add(Box(&page, OnOff(), 0));
        add(Box(&page, Rotations(), 2));
        add(new QCheckBox(QStringLiteral("Schedule"), &page));
        add(new QLineEdit(QStringLiteral("7"), &page));
        // Hour 3 with "00" in the box after it gives the 03:00 restart time.
        add(Box(&page, hours, 3));
        add(Box(&page, {"00", "30"}, 0));
        add(new QCheckBox(QStringLiteral("Disconnected"), &page));
        add(new QLineEdit(QStringLiteral("5"), &page));
        benchmark::DoNotOptimize(&page);
    }
}

// Both runs of a pair report in the same unit, microseconds for saving and milliseconds for
// building, so their printed times can be read side by side.
BENCHMARK(BM_LoaderLoadSaveParams)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsoncppFromHashReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAndFillPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWidgetPageReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiEnvironment::Init(false);
    benchmark::Initialize(&argc, argv);
    // Each pair is the measured run followed by its reference, and the names must match the
    // registered functions.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_LoaderLoadSaveParams", "BM_JsoncppFromHashReference"},
        {"BM_BuildAndFillPages", "BM_BareWidgetPageReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
