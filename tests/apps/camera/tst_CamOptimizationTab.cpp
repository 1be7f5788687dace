// The Optimization tab's parts without a server: the on-screen text format menu (import, export
// and summary per offered set), the time-sync period box, the general page's three dirty parts and
// its force-sync uncheck and recheck, the advanced page's dirty rules, reverts, locks and day
// validator, the execute time both pages bring back on a recheck after the zone in use changed,
// and the parameter loader's fields, check bits, codes and UTC date-times around midnight (in a
// zone two hours ahead of UTC), also from a narrow page and after a language switch.
#include <QtTest>

#include <json/json.h>

#include <time.h>

#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/optimization/OsdFormatChkBtn.h"
#include "apps/camera/editor/optimization/OsdFormatMenu.h"
#include "apps/camera/editor/optimization/RestartDayValidator.h"
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"
#include "apps/camera/loader/OptimizationParamLoader.h"
#include "common/FixedTranslator.h"
#include "player/camera/CamCapUtils.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvWrapLabel.h"

namespace tst_CamOptimizationTab_ {

using Types = QList<int>;

// Expected texts come from the string table rather than being spelled out, so the comparisons hold
// in whatever language the environment loads.
QString S(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

// The commands' way of filling a choice: each entry's value is its text.
void Fill(BorvWidgetCombo *combo, const QStringList &texts, const QString &current)
{
    // Clearing first lets the same combo be filled again, as the narrow-page test does with the
    // exposure choice. The by-camera entry goes in ahead of the separator, so it is on offer in
    // addition to the texts passed in.
    combo->Clear();
    combo->AddWidget(WIDGET_ACTION_BUTTON, S(StrTable::camera_by_camera_settings),
                     S(StrTable::camera_by_camera_settings));
    combo->AddSeparator();
    for (const QString &text : texts)
        combo->AddWidget(WIDGET_ACTION_BUTTON, text, text);
    combo->SelectByText(current, 0);
}

// Hiding everything before showing makes the offered set exactly the list passed in, whatever the
// menu offered before. Call it before Import, because the result of an import depends on which
// types are on offer.
void Offer(OsdFormatMenu &menu, const Types &offered)
{
    menu.HideAllType();
    for (int type : offered)
        menu.ShowType(OSD_FORMAT_TYPE(type));
}

// Lists the checked types in the order of GetTypes, so the expected lists in the rows must follow
// that order too. Hidden entries are skipped, so the check state of a type that is not on offer
// cannot disturb the comparison.
Types CheckedOffered(const OsdFormatMenu &menu)
{
    Types types;
    for (OsdFormatChkBtn *entry : menu.GetTypes()) {
        if (entry->isChecked() && !CamSelectionMenu::IsEntryHidden(entry))
            types << entry->GetType();
    }
    return types;
}

// A fixed date in place of today's. The UTC date-times expected from the loader and the "next day"
// steps are both reckoned from it.
QDate Day()
{
    return QDate(2024, 5, 2);
}

// The general page as the commands leave a saved camera on a model with forced synchronisation.
void FillGeneral(OptimizationGeneral &page)
{
    // The date source has to be in place before the snapshot at the end, because the date counts
    // in the dirty test: the same execute time a day later is a change.
    page.SetDateSource(Day);
    page.InitUI();
    Fill(page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_NTP_SERVER), {"Vantory", S(StrTable::camera_cam_param_disable)},
         "Vantory");
    // The period box is empty and reads 0 hours until SetDefault fills its lists, so this comes
    // before SetHours.
    page.GetEditor<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL)->SetDefault();
    // Checked before the period and time are written, so anything the toggle handler puts into
    // those two is overwritten by the values below.
    page.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_SYNC_ENABLE)->setChecked(true);
    page.GetEditor<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL)->SetHours(48);
    page.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_SYNC_TIME)->ImportLocalTime(QTime(3, 0));
    Fill(page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_CTRL), {CamCapUtils::MapExpoCtrl(0), CamCapUtils::MapExpoCtrl(1)},
         CamCapUtils::MapExpoCtrl(1));
    // Mode 3 is the schedule, the mode in which the day range below takes part in the dirty test;
    // mode 0 is auto, in which it does not.
    Fill(page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_MODE),
         {CamCapUtils::MapDayNightMode(0), CamCapUtils::MapDayNightMode(3)}, CamCapUtils::MapDayNightMode(3));
    // The index is the hour the loader writes: 7 and 19 come out as dayBegin 7 and dayEnd 19.
    page.GetEditor<BorvComboBox>(EDITOR_IDX_EXPO_TIME_FROM)->setCurrentIndex(7);
    page.GetEditor<BorvComboBox>(EDITOR_IDX_EXPO_TIME_TO)->setCurrentIndex(19);
    Fill(page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_OSD_TIMESTAMP),
         {S(StrTable::camera_cam_param_disable), S(StrTable::camera_cam_param_enable)},
         S(StrTable::camera_cam_param_enable));
    // This one is a plain combo box, not a widget combo, so Fill does not apply. The selected
    // entry has index 1 but code 5, which lets the loader test tell a written code from a written
    // index.
    auto *position = page.GetEditor<BorvComboBox>(EDITOR_IDX_OSD_POSITION);
    position->addItem(CamCapUtils::MapOsdPosition(2));
    position->addItem(CamCapUtils::MapOsdPosition(5));
    position->setCurrentIndex(1);
    // A position change counts as dirty only while this box is enabled.
    position->setEnabled(true);
    auto *menu = page.GetEditor<OsdFormatMenu>(EDITOR_IDX_OSD_FORMAT);
    Offer(*menu, {1, 2, 4});
    // Value 3 is 1 for date plus 2 for time, so both are checked and text (4) stays unchecked.
    menu->Import(3, OSD_FORMAT_DATE);
    // Must stay last: IsDirty compares with this snapshot, so any value written after it would
    // make the fresh page dirty and fail the first check of the dirty test.
    page.SaveOriginalState();
}

void FillAdvanced(OptimizationAdvanced &page)
{
    page.SetDateSource(Day);
    page.InitUI();
    // Index 0 is disable and index 1 enable, so mirror starts switched on and flip off, which the
    // loader writes as 1 and 0.
    const QStringList onOff{S(StrTable::camera_cam_param_disable), S(StrTable::camera_cam_param_enable)};
    Fill(page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_MIRROR), onOff, onOff.at(1));
    Fill(page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_FLIP), onOff, onOff.at(0));
    // The loader writes the rotation as a quarter-turn count: 180° becomes 2.
    Fill(page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_ROTATE), {"0°", "90°", "180°", "270°"}, "180°");
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_MIRROR, EDITOR_IDX_FLIP, EDITOR_IDX_ROTATE})
        page.GetEditor(index)->setEnabled(true);
    // As the restart commands write: with the switching handlers blocked.
    auto *schedule = page.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_RESTART_ENABLE);
    auto *disconnect = page.GetEditor<BorvCheckBox>(EDITOR_IDX_RESTART_ON_DISCONNECT);
    schedule->blockSignals(true);
    disconnect->blockSignals(true);
    schedule->setChecked(true);
    disconnect->setChecked(true);
    // The handlers are needed again from here on, since the revert and zone tests rely on what
    // unchecking and rechecking do to the fields.
    schedule->blockSignals(false);
    disconnect->blockSignals(false);
    // The texts are written after the boxes are checked. 7 days and 5 minutes are both inside the
    // valid ranges, so the filled page is not locked.
    page.GetEditor<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS)->setText(QStringLiteral("7"));
    page.GetEditor<BorvLineEdit>(EDITOR_IDX_DISCONNECT_INTERVAL)->setText(QStringLiteral("5"));
    page.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_RESTART_TIME)->ImportLocalTime(QTime(3, 0));
    // Taken last, so that the filled page counts as unchanged and the restart fields have values
    // to come back to.
    page.SaveOriginalState();
}

}  // namespace tst_CamOptimizationTab_

using namespace tst_CamOptimizationTab_;

// Qt Test runs the private slots in declaration order and calls a slot ending in _data first to
// supply the rows for its namesake. Each test builds its own pages, boxes or menu, so no widget
// state passes between them. What is shared by the process, the time source and the installed
// translator, is put back by the test that changes it.
class tst_CamOptimizationTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void formatMenu_data();
    void formatMenu();
    void formatMenuRoundTrip_data();
    void formatMenuRoundTrip();
    void syncPeriod_data();
    void syncPeriod();
    void syncPeriodUnitChange();

    void generalDirty_data();
    void generalDirty();
    void forceSyncUncheckRecheck();
    void syncReplyText();

    void advancedDirty_data();
    void advancedDirty();
    void advancedRevert();
    void advancedLock_data();
    void advancedLock();
    void restartDayValidator_data();
    void restartDayValidator();
    void recheckAfterZoneChange_data();
    void recheckAfterZoneChange();

    void loaderFields();
    void loaderCodes_data();
    void loaderCodes();
    void loaderUtcAroundMidnight_data();
    void loaderUtcAroundMidnight();
    void loaderOffBoxes();
    void loaderNarrowAndTranslated();
};

void tst_CamOptimizationTab::initTestCase()
{
    // Two hours ahead of UTC all year.
    qputenv("TZ", "Africa/Johannesburg");
    // Makes the C library read the new TZ value. It has to happen before any time is converted,
    // because the expected UTC strings assume local time minus two hours.
    tzset();
    // If this fails, Qt Test runs none of the test functions, so they can take the environment for
    // granted.
    QVERIFY(InitKitTestEnv());
}

// ---- Format menu -----------------------------------------------------------------------------

void tst_CamOptimizationTab::formatMenu_data()
{
    // The type numbers double as values: 1 date, 2 time, 3 date and time combined, 4 text. The
    // exported number is the sum of the checked types on offer.
    QTest::addColumn<Types>("offered");
    QTest::addColumn<QString>("action");  // "import v d", "uncheck t t ...", "reset t"
    QTest::addColumn<Types>("checked");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("exported");
    const QString all = S(StrTable::camera_all_modes);
    // The export adds the types up rather than merging their bits: 1 + 2 + 3 + 4 gives 10, where a
    // bitwise OR would give 7. That is why the round-trip rows keep away from sets in which 3
    // stands next to 1 or 2.
    QTest::newRow("new menu: all") << Types{1, 2, 3, 4} << "" << Types{1, 2, 3, 4} << all << 10;
    QTest::newRow("date, time unchecked: text") << Types{1, 2, 4} << "uncheck 1 2" << Types{4} << "Text" << 4;
    // The menu does not stay without a choice: when the third entry is unchecked too, all three
    // come back checked and the export is 1 + 2 + 4 = 7.
    QTest::newRow("the last one unchecked: all again")
        << Types{1, 2, 4} << "uncheck 1 2 4" << Types{1, 2, 4} << all << 7;
    // Value 0 matches no entry, so the second number of the action, the default type 3, is checked
    // instead. The ampersand is doubled because Qt buttons take a single one as a shortcut marker.
    QTest::newRow("combined and text, value 0: the default alone")
        << Types{3, 4} << "import 0 3" << Types{3} << "Date && Time" << 3;  // shown as "Date & Time"
    QTest::newRow("date, time and text, value 5") << Types{1, 2, 4} << "import 5 1" << Types{1, 4} << "Date,Text" << 5;
    // Differs from value 0: the value 2 names a type that is not on offer, and then the default 1
    // is not used. Everything offered is checked, giving 1 + 4 = 5.
    QTest::newRow("date and text offered, value 2: all again")
        << Types{1, 4} << "import 2 1" << Types{1, 4} << all << 5;
    QTest::newRow("reset to a type not offered: all") << Types{1, 2} << "reset 4" << Types{1, 2} << all << 3;
    QTest::newRow("reset to an offered type") << Types{1, 2, 4} << "reset 2" << Types{2} << "Time" << 2;
}

void tst_CamOptimizationTab::formatMenu()
{
    QFETCH(Types, offered);
    QFETCH(QString, action);
    QFETCH(Types, checked);
    QFETCH(QString, trigger);
    QFETCH(int, exported);
    // Declared before the menu because the menu is given a pointer to it. Locals are destroyed in
    // reverse order, so the button outlives the menu.
    BorvTriggerButton button;
    OsdFormatMenu menu(&button);
    Offer(menu, offered);
    // The first word is the verb and the rest are numbers: "uncheck 1 2" gives the verb uncheck
    // and the types 1 and 2. An empty action yields no verb, and the menu is checked as Offer left
    // it.
    QStringList words = action.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.isEmpty() ? QString() : words.takeFirst();
    if (verb == QLatin1String("import")) {
        menu.Import(words.at(0).toInt(), OSD_FORMAT_TYPE(words.at(1).toInt()));
    } else if (verb == QLatin1String("uncheck")) {
        // The entries are unchecked one at a time through their own check state, so the menu has
        // to react after each one, including the moment when none is left.
        for (const QString &type : words)
            menu.GetType(OSD_FORMAT_TYPE(type.toInt()))->setChecked(false);
    } else if (verb == QLatin1String("reset")) {
        menu.ResetTypes(OSD_FORMAT_TYPE(words.at(0).toInt()));
    }
    QCOMPARE(CheckedOffered(menu), checked);
    QCOMPARE(button.GetCompleteText(), trigger);
    QCOMPARE(menu.Export(), exported);
    // The trigger text and the menu's own answer must agree: the all-modes text appears exactly
    // when IsAllType is true.
    QCOMPARE(menu.IsAllType(), trigger == S(StrTable::camera_all_modes));
}

void tst_CamOptimizationTab::formatMenuRoundTrip_data()
{
    QTest::addColumn<Types>("offered");
    QTest::addColumn<int>("value");
    // Every value of the offered bits comes back, for both sets without overlapping entries.
    for (int value : {1, 2, 3, 4, 5, 6, 7})
        QTest::addRow("separate items, %d", value) << Types{1, 2, 4} << value;
    // Only 3, 4 and 3 + 4 = 7 can be formed from these two entries. A value of 1 or 2 would need
    // half of the combined entry and could not come back unchanged.
    for (int value : {3, 4, 7})
        QTest::addRow("combined item, %d", value) << Types{3, 4} << value;
}

void tst_CamOptimizationTab::formatMenuRoundTrip()
{
    QFETCH(Types, offered);
    QFETCH(int, value);
    BorvTriggerButton button;
    OsdFormatMenu menu(&button);
    Offer(menu, offered);
    // The default is the first offered type. Falling back to it by mistake would export that type
    // alone, which shows up in all rows but the ones whose value equals it.
    menu.Import(value, OSD_FORMAT_TYPE(offered.first()));
    QCOMPARE(menu.Export(), value);
}

// ---- Time-sync period ------------------------------------------------------------------------

void tst_CamOptimizationTab::syncPeriod_data()
{
    // The back column is what GetHours returns after the value passed through the box. It differs
    // from hours where the box cannot show the value exactly.
    QTest::addColumn<int>("hours");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("back");
    // From 24 hours on the box counts in whole days and drops the rest: 36 / 24 is 1 day, which
    // reads back as 24 hours.
    QTest::newRow("36 hours: 1 day") << 36 << "day(s)" << "1" << 24;
    // The largest value still shown in hours, since the hour list ends at 23.
    QTest::newRow("23 hours") << 23 << "hour(s)" << "23" << 23;
    QTest::newRow("0: the first hour") << 0 << "hour(s)" << "1" << 1;
    QTest::newRow("negative: the first hour") << -5 << "hour(s)" << "1" << 1;
    // 720 / 24 is 30, the last entry of the day list.
    QTest::newRow("30 days") << 720 << "day(s)" << "30" << 720;
    // 744 / 24 is 31, one past the list. The unit stays days, but the number falls back to the
    // first entry and not to the nearest one.
    QTest::newRow("beyond 30 days: the first day") << 744 << "day(s)" << "1" << 24;
}

void tst_CamOptimizationTab::syncPeriod()
{
    QFETCH(int, hours);
    QFETCH(QString, unit);
    QFETCH(QString, number);
    QFETCH(int, back);
    SyncTimeComboBox box;
    QCOMPARE(box.GetHours(), 0);  // empty until filled
    box.SetDefault();
    QCOMPARE(box.GetHours(), 1);
    // From days back to hours as well.
    box.SetHours(48);
    // No row expects 48 back, so a SetHours that left the box as it was would be noticed.
    box.SetHours(hours);
    QCOMPARE(box.GetUnitBox()->currentText(), unit);
    QCOMPARE(box.GetNumberBox()->currentText(), number);
    QCOMPARE(box.GetHours(), back);
    // A box showing its disabled text counts as 0 hours. This is also the number the loader writes
    // for the period when forced synchronisation is unchecked.
    box.ShowDisabledText();
    QCOMPARE(box.GetHours(), 0);
}

// Drives the unit box directly, as a user would, so the number list has to be rebuilt by the box's
// own reaction to the unit and not by SetHours.
void tst_CamOptimizationTab::syncPeriodUnitChange()
{
    SyncTimeComboBox box;
    box.SetDefault();
    QSignalSpy changed(&box, &SyncTimeComboBox::SigHourChange);
    // Index 1 is days. The numbers are replaced by 1 to 30 with the first one selected, so the
    // period becomes 24 hours.
    box.GetUnitBox()->setCurrentIndex(1);
    QCOMPARE(box.GetNumberBox()->count(), 30);
    QCOMPARE(box.GetNumberBox()->currentText(), QStringLiteral("1"));
    QCOMPARE(box.GetHours(), 24);
    // Only a lower bound, because the exact number of signals sent while the unit changes and the
    // numbers are refilled is not part of the contract. Listeners must cope with more than one
    // signal for a single change.
    QVERIFY(changed.count() >= 2);
    box.GetUnitBox()->setCurrentIndex(0);
    QCOMPARE(box.GetNumberBox()->count(), 23);
    // A unit of another kind leaves no number.
    box.GetUnitBox()->addItem(QStringLiteral("week(s)"), 7);
    // The added entry sits at index 2, after hours and days. Selecting it empties the number list,
    // and without a number the period reads 0.
    box.GetUnitBox()->setCurrentIndex(2);
    QCOMPARE(box.GetNumberBox()->count(), 0);
    QCOMPARE(box.GetHours(), 0);
}

// ---- General page --------------------------------------------------------------------------

void tst_CamOptimizationTab::generalDirty_data()
{
    // The change column is a list of steps separated by a comma and a space, applied in order. A
    // "commit" step takes a new snapshot, so only the steps after it can make the page dirty.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("time server") << "ntp" << true;
    // The label's enabled state decides whether the time server is compared at all, so switching
    // it off hides even a change made earlier.
    QTest::newRow("time server while its label is disabled") << "ntp, ntp label off" << false;
    QTest::newRow("execute time at 48 hours") << "time" << true;
    // A period shorter than a day has no use for an execute time, so the change is ignored. The
    // commit is needed because going from 48 to 23 hours is a change in itself.
    QTest::newRow("execute time at 23 hours") << "23h, commit, time" << false;
    QTest::newRow("execute time, box hidden") << "hide force, time" << false;
    // The execute time is compared together with its date, so an untouched page becomes dirty when
    // the day turns.
    QTest::newRow("a day later, same execute time") << "next day" << true;
    // The two disabled cases differ on purpose of this table: a disabled format button does not
    // keep a format change from counting, while a disabled position box does suppress a position
    // change.
    QTest::newRow("format while its button is disabled") << "format button off, format" << true;
    QTest::newRow("position while its box is disabled") << "position off, position" << false;
    QTest::newRow("position") << "position" << true;
    QTest::newRow("day range while the mode is schedule") << "day range" << true;
    // The commit absorbs the change from schedule to auto, leaving only the day range, which is
    // not compared in auto mode.
    QTest::newRow("day range while the mode is auto") << "mode auto, commit, day range" << false;
    QTest::newRow("exposure control") << "expo" << true;
    QTest::newRow("exposure control while its label is disabled") << "expo label off, expo" << false;
}

void tst_CamOptimizationTab::generalDirty()
{
    QFETCH(QString, change);
    QFETCH(bool, dirty);
    OptimizationGeneral page;
    FillGeneral(page);
    // Confirms that the filled page matches its own snapshot, so that a dirty result at the end
    // can only come from the steps.
    QVERIFY(!page.IsDirty());
    QDate today = Day();
    // Captured by reference, so the "next day" step moves the page's date just by assigning to the
    // variable.
    page.SetDateSource([&today] { return today; });
    // The step names must match the table's spelling exactly. An unknown name ends in QFAIL, so a
    // mistyped row fails instead of passing without having changed anything.
    for (const QString &step : change.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("ntp"))
            page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_NTP_SERVER)->SelectByText(S(StrTable::camera_cam_param_disable), 0);
        else if (step == QLatin1String("ntp label off"))
            page.GetEditor(EDITOR_IDX_TIME_SYNC_LABEL)->setEnabled(false);
        else if (step == QLatin1String("time"))
            page.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_SYNC_TIME)->ImportLocalTime(QTime(4, 0));
        else if (step == QLatin1String("23h"))
            page.GetEditor<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL)->SetHours(23);
        else if (step == QLatin1String("hide force"))
            page.SetEditorVisible(EDITOR_IDX_FORCE_SYNC_ENABLE, false);
        else if (step == QLatin1String("next day"))
            today = Day().addDays(1);
        else if (step == QLatin1String("format button off"))
            page.GetFormatButton()->setEnabled(false);
        else if (step == QLatin1String("format"))
            page.GetEditor<OsdFormatMenu>(EDITOR_IDX_OSD_FORMAT)->Import(4, OSD_FORMAT_DATE);
        else if (step == QLatin1String("position off"))
            page.GetEditor(EDITOR_IDX_OSD_POSITION)->setEnabled(false);
        else if (step == QLatin1String("position"))
            page.GetEditor<BorvComboBox>(EDITOR_IDX_OSD_POSITION)->setCurrentIndex(0);
        else if (step == QLatin1String("day range"))
            page.GetEditor<BorvComboBox>(EDITOR_IDX_EXPO_TIME_FROM)->setCurrentIndex(9);
        else if (step == QLatin1String("mode auto"))
            page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_MODE)->SelectByText(CamCapUtils::MapDayNightMode(0), 0);
        else if (step == QLatin1String("commit"))
            page.SaveOriginalState();
        else if (step == QLatin1String("expo"))
            page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_CTRL)->SelectByText(CamCapUtils::MapExpoCtrl(0), 0);
        else if (step == QLatin1String("expo label off"))
            page.GetEditor(EDITOR_IDX_EXPO_CTRL_LABEL)->setEnabled(false);
        else
            QFAIL(qPrintable(step));
    }
    QCOMPARE(page.IsDirty(), dirty);
}

void tst_CamOptimizationTab::forceSyncUncheckRecheck()
{
    OptimizationGeneral page;
    FillGeneral(page);
    auto *force = page.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_SYNC_ENABLE);
    auto *period = page.GetEditor<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL);
    auto *time = page.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_SYNC_TIME);
    // Shown values not yet in any snapshot.
    period->SetHours(72);
    // 72 hours and 05:00 differ from the 48 hours and 03:00 in the snapshot, which shows later
    // where the restored values come from.
    time->ImportLocalTime(QTime(5, 0));
    // Attached after the period was set, so it records only what unchecking sends. Blanking the
    // period has to be silent, or listeners would take it for a new choice.
    QSignalSpy hours(period, &SyncTimeComboBox::SigHourChange);
    force->setChecked(false);
    QVERIFY(hours.isEmpty());
    QVERIFY(!period->isEnabled() && !time->isEnabled());
    // Index -1 is Qt's value for no selection: both fields are blank while disabled, not left
    // showing a stale choice.
    QCOMPARE(period->GetNumberBox()->currentIndex(), -1);
    QCOMPARE(time->GetHourBox()->currentIndex(), -1);
    force->setChecked(true);
    QVERIFY(period->isEnabled() && time->isEnabled());
    // The values shown before unchecking return, not those of the snapshot, so a user who toggles
    // the box twice loses no unsaved input.
    QCOMPARE(period->GetHours(), 72);
    QCOMPARE(time->Export(), QTime(5, 0));
    // A blank period is saved as 0.
    force->setChecked(false);
    // The exported state holds the period as text, hence the comparison with a string.
    QCOMPARE(page.ExportState().value(QStringLiteral("period_sync_time_hour")).toString(), QStringLiteral("0"));
}

void tst_CamOptimizationTab::syncReplyText()
{
    OptimizationGeneral page;
    FillGeneral(page);
    QLabel *result = page.GetSyncResultLabel();
    // The reply is handed straight to the callback, so no request is sent. The tags in the time
    // show whether server text reaches the label as markup.
    page.SyncTimeCallback(true, TestSupport::ParseJsonOk(R"({"settedTime": "2024/05/02 <b>01:00</b>"})"), Json::Value(), {});
    QVERIFY(!result->isHidden());
    // The label must show the tags as plain characters. Dropping the escaping would let the label
    // treat the reply as rich text.
    QVERIFY(result->text().contains(QStringLiteral("&lt;b&gt;01:00")));
    // A member of another type is no time.
    page.SyncTimeCallback(true, TestSupport::ParseJsonOk(R"({"settedTime": 7})"), Json::Value(), {});
    QVERIFY(!result->text().contains(QLatin1Char('7')));
    // An array has no members, and jsoncpp does not accept a lookup by name on one, so this shape
    // of reply has to be answered with an empty string before any lookup.
    QCOMPARE(OptimizationGeneral::ReadSetTime(TestSupport::ParseJsonOk(R"([1, 2])")), QString());
}

// ---- Advanced page -------------------------------------------------------------------------

void tst_CamOptimizationTab::advancedDirty_data()
{
    // Uses the same step notation as the general page's table, with a "commit" step taking a new
    // snapshot.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("mirror") << "mirror" << true;
    // As on the general page, it is the label's enabled state and not the combo's that takes a
    // field out of the comparison.
    QTest::newRow("mirror while its label is disabled") << "mirror label off, mirror" << false;
    QTest::newRow("rotation while its label is disabled") << "rotation label off, rotation" << false;
    QTest::newRow("day while scheduled") << "day" << true;
    QTest::newRow("time while scheduled") << "time" << true;
    // The commit absorbs the unchecking itself. After that the day and time are not compared,
    // because an unchecked schedule does not use them.
    QTest::newRow("day and time after unchecking") << "unschedule, commit, day, time" << false;
    // The restart time carries a date as well, so the turn of the day alone makes a scheduled page
    // dirty.
    QTest::newRow("a day later") << "next day" << true;
    QTest::newRow("interval") << "interval" << true;
    QTest::newRow("disconnect box off") << "no disconnect" << true;
}

void tst_CamOptimizationTab::advancedDirty()
{
    QFETCH(QString, change);
    QFETCH(bool, dirty);
    OptimizationAdvanced page;
    FillAdvanced(page);
    QVERIFY(!page.IsDirty());
    QDate today = Day();
    // By reference again, so that the "next day" step reaches the page through the variable.
    page.SetDateSource([&today] { return today; });
    for (const QString &step : change.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("mirror"))
            page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_MIRROR)->SelectByText(S(StrTable::camera_cam_param_disable), 0);
        else if (step == QLatin1String("mirror label off"))
            page.GetEditor(EDITOR_IDX_MIRROR_LABEL)->setEnabled(false);
        else if (step == QLatin1String("rotation"))
            page.GetEditor<BorvWidgetCombo>(EDITOR_IDX_ROTATE)->SelectByText(QStringLiteral("90°"), 0);
        else if (step == QLatin1String("rotation label off"))
            page.GetEditor(EDITOR_IDX_ROTATE_LABEL)->setEnabled(false);
        else if (step == QLatin1String("day"))
            page.GetEditor<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS)->setText(QStringLiteral("9"));
        else if (step == QLatin1String("time"))
            page.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_RESTART_TIME)->ImportLocalTime(QTime(6, 0));
        else if (step == QLatin1String("unschedule"))
            page.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_RESTART_ENABLE)->setChecked(false);
        else if (step == QLatin1String("commit"))
            page.SaveOriginalState();
        else if (step == QLatin1String("next day"))
            today = Day().addDays(1);
        else if (step == QLatin1String("interval"))
            page.GetEditor<BorvLineEdit>(EDITOR_IDX_DISCONNECT_INTERVAL)->setText(QStringLiteral("6"));
        else if (step == QLatin1String("no disconnect"))
            page.GetEditor<BorvCheckBox>(EDITOR_IDX_RESTART_ON_DISCONNECT)->setChecked(false);
        else
            QFAIL(qPrintable(step));
    }
    QCOMPARE(page.IsDirty(), dirty);
}

// Covers two different sources for restored values: the day and time come back as last shown, the
// disconnect minutes as last recorded. It also pins down that IsDirty is more than a query, since
// calling it records the current fields.
void tst_CamOptimizationTab::advancedRevert()
{
    OptimizationAdvanced page;
    FillAdvanced(page);
    auto *schedule = page.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_RESTART_ENABLE);
    auto *day = page.GetEditor<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS);
    auto *time = page.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_RESTART_TIME);
    auto *disconnect = page.GetEditor<BorvCheckBox>(EDITOR_IDX_RESTART_ON_DISCONNECT);
    auto *interval = page.GetEditor<BorvLineEdit>(EDITOR_IDX_DISCONNECT_INTERVAL);
    // Without a dirty test in between the shown day and time come back.
    day->setText(QStringLiteral("12"));
    // 12 days and 04:00 are in no snapshot, which holds 7 days and 03:00, so their return proves
    // that the shown values are kept when the box is unchecked.
    time->ImportLocalTime(QTime(4, 0));
    schedule->setChecked(false);
    // The dash is display text for a switched-off field. It is not a number, and the day validator
    // rejects it.
    QCOMPARE(day->text(), QStringLiteral("--"));
    QVERIFY(!day->isEnabled() && !time->isEnabled());
    schedule->setChecked(true);
    QCOMPARE(day->text(), QStringLiteral("12"));
    QCOMPARE(time->Export(), QTime(4, 0));
    // A dirty test while unchecked records the dash, which comes back as 1.
    schedule->setChecked(false);
    // Called for its side effect, so the result is not used. The order matters: the same recheck
    // without this call brought back 12 above.
    page.IsDirty();
    schedule->setChecked(true);
    QCOMPARE(day->text(), QStringLiteral("1"));
    // The disconnect minutes come back from the last snapshot (not the last shown), 0 as 1.
    interval->setText(QStringLiteral("8"));
    // The text 8 is lost here. The IsDirty call above ran while 5 was shown, so 5 is still the
    // recorded value that returns.
    disconnect->setChecked(false);
    QCOMPARE(interval->text(), QStringLiteral("--"));
    disconnect->setChecked(true);
    QCOMPARE(interval->text(), QStringLiteral("5"));
    // The dash recorded by the next dirty test counts as 0, which lies outside the valid minutes,
    // so rechecking shows 1 instead.
    disconnect->setChecked(false);
    page.IsDirty();
    disconnect->setChecked(true);
    QCOMPARE(interval->text(), QStringLiteral("1"));
}

// A page is locked while a checked box has an invalid number beside it. The rows try each field
// just outside its limits and once with its box unchecked, where the number no longer matters.
void tst_CamOptimizationTab::advancedLock_data()
{
    QTest::addColumn<bool>("scheduled");
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("disconnected");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("locked");
    QTest::newRow("valid") << true << "7" << true << "5" << false;
    QTest::newRow("day 0") << true << "0" << true << "5" << true;
    QTest::newRow("day 366") << true << "366" << true << "5" << true;
    QTest::newRow("day empty") << true << "" << true << "5" << true;
    QTest::newRow("day 0, box unchecked") << false << "0" << true << "5" << false;
    QTest::newRow("minutes 61") << true << "7" << true << "61" << true;
    // 365 is the last valid day, so the lock in this row can only come from the minutes.
    QTest::newRow("minutes 0") << true << "365" << true << "0" << true;
    // 1 is the first valid day, and the 0 minutes are ignored because their box is off.
    QTest::newRow("minutes 0, box unchecked") << true << "1" << false << "0" << false;
}

void tst_CamOptimizationTab::advancedLock()
{
    QFETCH(bool, scheduled);
    QFETCH(QString, day);
    QFETCH(bool, disconnected);
    QFETCH(QString, minutes);
    QFETCH(bool, locked);
    OptimizationAdvanced page;
    QVERIFY(!page.IsLocked());  // not built: never locked, and not built by asking
    QVERIFY(!page.IsUIInited());
    FillAdvanced(page);
    auto *schedule = page.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_RESTART_ENABLE);
    auto *disconnect = page.GetEditor<BorvCheckBox>(EDITOR_IDX_RESTART_ON_DISCONNECT);
    // The signals stay blocked to the end, so the switching handlers cannot replace the row's
    // texts with the dash or a restored value. IsLocked therefore has to judge by the check states
    // and texts as they stand.
    schedule->blockSignals(true);
    disconnect->blockSignals(true);
    schedule->setChecked(scheduled);
    disconnect->setChecked(disconnected);
    page.GetEditor<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS)->setText(day);
    page.GetEditor<BorvLineEdit>(EDITOR_IDX_DISCONNECT_INTERVAL)->setText(minutes);
    QCOMPARE(page.IsLocked(), locked);
}

void tst_CamOptimizationTab::restartDayValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("365") << "365" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("366") << "366" << false;
    QTest::newRow("empty") << "" << false;
    // The whole text has to be a number; the leading 7 is not enough.
    QTest::newRow("letters") << "7d" << false;
    QTest::newRow("dash") << "--" << false;
    // Larger than a 32-bit int can hold, so the conversion itself has to fail rather than wrap
    // round to some other number.
    QTest::newRow("beyond int") << "99999999999" << false;
}

void tst_CamOptimizationTab::restartDayValidator()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    RestartDayValidator validator;
    QString error;
    QCOMPARE(validator.Validate(text, error), valid);
    // A valid text leaves the message empty, and any invalid one gets the same range message,
    // whether it is empty, not a number or out of range.
    QCOMPARE(error, valid ? QString() : QStringLiteral("Please enter a value between 1 and 365."));
}

// ---- Loader --------------------------------------------------------------------------------

// ---- Both pages ------------------------------------------------------------------------------

void tst_CamOptimizationTab::recheckAfterZoneChange_data()
{
    // Two pages times two directions of the switch. Each page has its own uncheck and recheck
    // handling, so neither stands in for the other.
    QTest::addColumn<bool>("general");  // else the advanced page
    QTest::addColumn<bool>("toClientTime");
    QTest::newRow("general page, server time to client time") << true << true;
    QTest::newRow("advanced page, server time to client time") << false << true;
    QTest::newRow("general page, client time to server time") << true << false;
    QTest::newRow("advanced page, client time to server time") << false << false;
}

// The box unchecked with an execute time shown, the time source switched (the zone in use moves
// eleven hours), the box checked again: the time shown before unchecking comes back as it was.
void tst_CamOptimizationTab::recheckAfterZoneChange()
{
    QFETCH(bool, general);
    QFETCH(bool, toClientTime);
    TimeInfo *info = GlobalStore::GetTimeInfo();
    QVERIFY(info);
    // The time info is shared by the whole process. The guard resets it even when a failed check
    // returns early, so later tests do not run in the wrong zone.
    const auto restore = qScopeGuard([info] { info->ResetToDefault(); });
    // The offset is in minutes: 780 is 13 hours ahead of UTC, against 120 for the local zone. The
    // difference of 660 minutes is the eleven hours the zone in use moves.
    info->ParseTzOffsetMap(QVariantList{QVariant(QVariantList{"Tongatapu", 780, "(GMT+13:00) Nuku'alofa"})});
    info->ParseCrvTimeZone(QStringLiteral("Tongatapu"), false);
    // Passing true selects client time, so the test starts from the opposite of the source it
    // switches to.
    info->SetTimeSource(!toClientTime);
    // Both pages are constructed, but only the one the row asks for is filled and used.
    OptimizationGeneral generalPage;
    OptimizationAdvanced advancedPage;
    BorvCheckBox *box = nullptr;
    BorvHourMinPicker *time = nullptr;
    if (general) {
        FillGeneral(generalPage);
        box = generalPage.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_SYNC_ENABLE);
        time = generalPage.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_SYNC_TIME);
    } else {
        FillAdvanced(advancedPage);
        box = advancedPage.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_RESTART_ENABLE);
        time = advancedPage.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_RESTART_TIME);
    }
    QVERIFY(box && time);
    // If the two zones were the same, switching the source would change nothing and the test would
    // pass without testing anything.
    QVERIFY(info->GetServerZone() != QTimeZone::systemTimeZone());
    // Differs from the 03:00 of the fill, so a return to the snapshot would be noticed too.
    time->ImportLocalTime(QTime(5, 0));
    box->setChecked(false);
    // The switch falls between unchecking and rechecking, while the time is only remembered. Had
    // it been kept as a UTC instant it would shift: 05:00 at 13 hours ahead is 16:00 UTC, which is
    // 18:00 at two hours ahead.
    info->SetTimeSource(toClientTime);
    box->setChecked(true);
    QCOMPARE(time->Export(), QTime(5, 0));
}

// Runs the whole path from two filled pages through the loader into the request, and checks that
// the fields which are not the loader's own survive.
void tst_CamOptimizationTab::loaderFields()
{
    OptimizationGeneral general;
    OptimizationAdvanced advanced;
    FillGeneral(general);
    FillAdvanced(advanced);
    Json::Value target(Json::objectValue);
    target["id"] = 24;
    target["camParamChkList"] = 1024;  // of an earlier loader: replaced
    target["name"] = "kept";
    OptimizationParamLoader(&target, &general, &advanced).LoadSaveParams();
    // All seven choices differ from by-camera, so all seven bits are set: 1 server, 2 mirror, 4
    // flip, 8 rotation, 16 exposure, 32 day/night and 64 time stamp add up to 127. The earlier
    // 1024 is gone, so the loader starts the list afresh instead of adding to it.
    QCOMPARE(target["camParamChkList"].asInt(), 127);
    QCOMPARE(QString::fromStdString(target["timeServer"].asString()), QStringLiteral("Vantory"));
    QCOMPARE(target["expCtrl"].asInt(), 1);
    QCOMPARE(target["expMode"].asInt(), 3);
    QCOMPARE(target["dayBegin"].asInt(), 7);
    QCOMPARE(target["dayEnd"].asInt(), 19);
    QCOMPARE(target["osdStatus"].asInt(), 1);
    QCOMPARE(target["osdFormat"].asInt(), 3);
    QCOMPARE(target["osdPosition"].asInt(), 5);
    QCOMPARE(target["periodSyncTimeHour"].asInt(), 48);
    // 03:00 on the fixed day, less the two hours of the local zone.
    QCOMPARE(QString::fromStdString(target["lastSyncTime"].asString()), QStringLiteral("2024-05-02T01:00:00.000Z"));
    QCOMPARE(target["vdoMirror"].asInt(), 1);
    QCOMPARE(target["vdoFlip"].asInt(), 0);
    QCOMPARE(target["vdoRotation"].asInt(), 2);
    QCOMPARE(target["restartDay"].asInt(), 7);
    QCOMPARE(QString::fromStdString(target["lastRestartTime"].asString()),
             QStringLiteral("2024-05-02T01:00:00.000Z"));
    QCOMPARE(target["auto_restart_interval"].asInt(), 5);
    // The id and name were in the target beforehand and must not be touched, because the loader
    // fills in an existing request.
    QCOMPARE(target["id"].asInt(), 24);
    QCOMPARE(QString::fromStdString(target["name"].asString()), QStringLiteral("kept"));
}

// Each row feeds a single state entry through the writers and names the field, its code and the
// resulting check bits. The bit tells a deliberate choice from by-camera: mirror by camera and
// flip disabled both write code 0, but only flip sets its bit.
void tst_CamOptimizationTab::loaderCodes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("bits");
    const QString by = S(StrTable::camera_by_camera_settings);
    QTest::newRow("exposure by camera") << "expoCtrl" << by << "expCtrl" << 6 << 0;
    // An empty exposure text is treated like by-camera, with code 6 and no bit.
    QTest::newRow("exposure empty") << "expoCtrl" << "" << "expCtrl" << 6 << 0;
    QTest::newRow("exposure indoor") << "expoCtrl" << CamCapUtils::MapExpoCtrl(7) << "expCtrl" << 7 << 16;
    QTest::newRow("day/night by camera") << "expoMode" << by << "expMode" << 4 << 0;
    QTest::newRow("day/night night") << "expoMode" << CamCapUtils::MapDayNightMode(2) << "expMode" << 2 << 32;
    QTest::newRow("position by camera") << "osd_position" << by << "osdPosition" << 0 << 0;
    // For the position the two cases differ: empty gives 6, while by-camera gives 0.
    QTest::newRow("position empty") << "osd_position" << "" << "osdPosition" << 6 << 0;
    QTest::newRow("time stamp by camera") << "timeStamp" << by << "osdStatus" << 0 << 0;
    QTest::newRow("time stamp enabled") << "timeStamp" << S(StrTable::camera_cam_param_enable) << "osdStatus" << 1 << 64;
    QTest::newRow("mirror by camera") << "video_mirror" << by << "vdoMirror" << 0 << 0;
    QTest::newRow("mirror enabled") << "video_mirror" << S(StrTable::camera_cam_param_enable) << "vdoMirror" << 1 << 2;
    QTest::newRow("flip disabled") << "video_flip" << S(StrTable::camera_cam_param_disable) << "vdoFlip" << 0 << 4;
    QTest::newRow("rotation 180") << "video_rotation" << "180°" << "vdoRotation" << 2 << 8;
    QTest::newRow("rotation by camera") << "video_rotation" << by << "vdoRotation" << 0 << 0;
    // The code -1 is only a marker for the test: this field holds text, and the test then expects
    // the word "disable" instead of a number.
    QTest::newRow("time server disabled") << "ntpServer" << S(StrTable::camera_cam_param_disable) << "timeServer"
                                          << -1 << 1;
    QTest::newRow("day start empty") << "timeFrom" << "" << "dayBegin" << 0 << 0;
    // The hour is taken from the text: "23:00" becomes 23. The day range sets no check bit of its
    // own.
    QTest::newRow("day end 23") << "timeTo" << "23:00" << "dayEnd" << 23 << 0;
}

void tst_CamOptimizationTab::loaderCodes()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(int, code);
    QFETCH(int, bits);
    // Only one entry is present, so both writers also have to cope with missing keys without
    // setting bits for them.
    QHash<QString, QVariant> state{{key, text}};
    Json::Value target(Json::objectValue);
    OptimizationParamLoader::WriteGeneral(target, state);
    // Runs second on the same target and must add its bits to those already there; otherwise a row
    // such as the exposure's 16 would be lost again.
    OptimizationParamLoader::WriteAdvanced(target, state);
    const Json::Value &value = target[field.toStdString()];
    if (code < 0)
        QCOMPARE(QString::fromStdString(value.asString()), QStringLiteral("disable"));
    else
        QCOMPARE(value.asInt(), code);
    QCOMPARE(target["camParamChkList"].asInt(), bits);
}

void tst_CamOptimizationTab::loaderUtcAroundMidnight_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("utc");
    QTest::newRow("03:00 is 01:00 the same day") << QDate(2024, 5, 2) << QTime(3, 0) << "2024-05-02T01:00:00.000Z";
    // 01:00 less two hours falls before midnight, so the date has to go back along with the time.
    QTest::newRow("01:00 is 23:00 the day before") << QDate(2024, 5, 2) << QTime(1, 0) << "2024-05-01T23:00:00.000Z";
    // The step back crosses the year as well: 00:30 on 1 January is 22:30 on 31 December.
    QTest::newRow("00:30 of a new year") << QDate(2025, 1, 1) << QTime(0, 30) << "2024-12-31T22:30:00.000Z";
    QTest::newRow("01:59 of 1 March in a leap year") << QDate(2024, 3, 1) << QTime(1, 59)
                                                     << "2024-02-29T23:59:00.000Z";
}

void tst_CamOptimizationTab::loaderUtcAroundMidnight()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, utc);
    OptimizationAdvanced page;
    FillAdvanced(page);
    // Replaces the fixed day set by the fill. The export has to combine the date asked for now
    // with the time in the picker.
    page.SetDateSource([date] { return date; });
    page.GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_RESTART_TIME)->ImportLocalTime(time);
    Json::Value target(Json::objectValue);
    // The writer works from the exported state alone, so the page itself is not passed to it.
    OptimizationParamLoader::WriteAdvanced(target, page.ExportState());
    QCOMPARE(QString::fromStdString(target["lastRestartTime"].asString()), utc);
}

// Switched-off boxes are written as 0 for the period or day, and their date-time member is left
// out altogether instead of being sent empty.
void tst_CamOptimizationTab::loaderOffBoxes()
{
    OptimizationGeneral general;
    OptimizationAdvanced advanced;
    FillGeneral(general);
    FillAdvanced(advanced);
    general.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_SYNC_ENABLE)->setChecked(false);
    advanced.GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_RESTART_ENABLE)->setChecked(false);
    Json::Value target(Json::objectValue);
    OptimizationParamLoader(&target, &general, &advanced).LoadSaveParams();
    QCOMPARE(target["periodSyncTimeHour"].asInt(), 0);
    QVERIFY(!target.isMember("lastSyncTime"));
    QCOMPARE(target["restartDay"].asInt(), 0);
    QVERIFY(!target.isMember("lastRestartTime"));
    // The disconnect box was not touched, so its minutes are still written although the schedule
    // is off.
    QCOMPARE(target["auto_restart_interval"].asInt(), 5);
    // Null pointers write nothing.
    Json::Value untouched(Json::objectValue);
    // One missing page is enough to stop the loader: the advanced page is valid here, yet none of
    // its fields may appear. The next call passes no target and has to return without using it.
    OptimizationParamLoader(&untouched, nullptr, &advanced).LoadSaveParams();
    OptimizationParamLoader(nullptr, &general, &advanced).LoadSaveParams();
    QVERIFY(untouched.empty());
}

// The buttons show their choices elided in a narrow page, and the language changes after the
// fill: the codes, bits and the time server still come from the values chosen.
void tst_CamOptimizationTab::loaderNarrowAndTranslated()
{
    OptimizationGeneral general;
    OptimizationAdvanced advanced;
    FillGeneral(general);
    FillAdvanced(advanced);
    // Long enough not to fit the narrow button, so the shown text and the chosen value are bound
    // to differ.
    const QString longServer = QStringLiteral("time-server-with-a-rather-long-name.example.net");
    auto *ntp = general.GetEditor<BorvWidgetCombo>(EDITOR_IDX_NTP_SERVER);
    ntp->AddWidget(WIDGET_ACTION_BUTTON, longServer, longServer);
    ntp->SelectByText(longServer, 0);
    auto *expo = general.GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_CTRL);
    // Filling again replaces the earlier choices, leaving code 5 as the selected exposure.
    Fill(expo, {CamCapUtils::MapExpoCtrl(5)}, CamCapUtils::MapExpoCtrl(5));
    general.resize(160, 400);
    general.show();
    advanced.resize(160, 400);
    advanced.show();
    for (QWidget *button : {static_cast<QWidget *>(ntp), static_cast<QWidget *>(expo)})
        button->setFixedWidth(60);
    // The shortened texts are compared only once the window is up, so the buttons have been given
    // their narrow width.
    QVERIFY(QTest::qWaitForWindowExposed(&general));
    // The buttons do show less than the choice.
    QVERIFY(ntp->text() != longServer);
    // Guards the test itself: if the buttons showed the full texts, the loader could read them and
    // still produce the right values.
    QVERIFY(expo->text() != CamCapUtils::MapExpoCtrl(5));
    FixedTranslator other;
    // The translated texts share nothing with those the combos were filled with, so a loader that
    // looked for the current language's text among the shown or stored ones would find no match.
    for (const char *key : {"camera_cam_param_no_artificial_light", "camera_cam_param_enable", "camera_cam_param_disable",
                            "camera_by_camera_settings", "camera_cam_param_schedule", "camera_cam_param_bottom_right"})
        other.texts.insert(QString::fromLatin1(key), QStringLiteral("~") + QString::fromLatin1(key));
    QCoreApplication::installTranslator(&other);
    Json::Value target(Json::objectValue);
    OptimizationParamLoader(&target, &general, &advanced).LoadSaveParams();
    // Removed before the comparisons, because a failing QCOMPARE leaves the function at once.
    QCoreApplication::removeTranslator(&other);
    QCOMPARE(QString::fromStdString(target["timeServer"].asString()), longServer);
    QCOMPARE(target["expCtrl"].asInt(), 5);
    QCOMPARE(target["expMode"].asInt(), 3);
    QCOMPARE(target["osdStatus"].asInt(), 1);
    QCOMPARE(target["osdPosition"].asInt(), 5);
    QCOMPARE(target["vdoMirror"].asInt(), 1);
    // No choice may be mistaken for by-camera because of the new texts, so all seven bits are
    // still set.
    QCOMPARE(target["camParamChkList"].asInt(), 127);
    // The page's own snapshots still compare the values, not the texts of the new language.
    QVERIFY(!advanced.IsDirty());
}

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after it;
// without that include the program does not link.
QTEST_MAIN(tst_CamOptimizationTab)
#include "tst_CamOptimizationTab.moc"
