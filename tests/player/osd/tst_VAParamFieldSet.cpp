// The parameter field set of the analytics task settings form: rows per analyze type, the
// defaults, import and export (the border zone's "_2" members, values no control can show kept
// as imported, members of another kind read as defaults), the detection-target choice, the
// percentage clamping and its two rows, crowd and duration validity, the crowd controls of a
// merged task, and the settings shared by all zones (rain and snow, tampering with its question).

#include <QtTest>

#include <QSignalSpy>

#include "core/VTRYJson.h"
#include "player/osd/VAParamFieldSet.h"
#include "player/osd/VASettingForm.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/slider/SensitiveSliderWidget.h"

namespace tst_VAParamFieldSet_ {

// The parser's success flag is not passed on. A caller that depends on the text being well formed
// checks the value itself, as unchangedRoundTrip does with isObject().
Json::Value Parse(const QString &text)
{
    Json::Value v;
    Json::Reader().parse(text.toStdString(), v);
    return v;
}

// One field set of a form (which it asks for the zone type and count), typed and filled with the
// type's defaults.
struct Fixture
{
    // The form's default initializer runs before this body, so the form exists when the set is
    // built on it. The type goes first because both which rows show and which defaults apply
    // depend on it: type 6 starts at 2%, type 4 at 0.2%.
    explicit Fixture(int type, int index = 1, bool merged = false)
    {
        set = new VAParamFieldSet(&form, index, false);
        set->SetAnalyzeType(type, merged);
        set->UpdateVisible();
        set->ResetOption();
    }
    VASettingForm form{nullptr, false};
    VAParamFieldSet *set;
};

// Collects the rows on show into one mask, so a comparison catches an extra row as well as a
// missing one. The loop ends at VA_PARAM_TAMPERING; a parameter with a higher bit would go
// unnoticed until this bound is raised.
int Bits(const VAParamFieldSet *set)
{
    int bits = 0;
    for (int bit = 1; bit <= VA_PARAM_TAMPERING; bit <<= 1) {
        QWidget *row = set->GetRow(VA_ANALYZE_PARAMETER(bit));
        // isHidden() reports the row's own state. isVisible() would be false for each row here,
        // because the fixture never shows the form. A bit without a row gives null and counts as
        // absent.
        if (row && !row->isHidden()) {
            bits |= bit;
        }
    }
    return bits;
}

}  // namespace tst_VAParamFieldSet_

using namespace tst_VAParamFieldSet_;

// Qt Test runs the private slots, calling a slot named X_data to supply the rows for X. The QFETCH
// names and types must match the addColumn calls. Each test builds its own Fixture, so no field
// set carries over from one row to the next.
class TestVAParamFieldSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    // Runs after each data row, even when a failed check returned early, so a message box left
    // open by one row cannot be picked up by ShownMsgBox() in the next.
    void cleanup() { DropMsgBoxes(); }

    void rowsPerType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bits");
        QTest::newRow("object detection") << 0 << int(VA_PARAM_DETECTED_OBJECTS);
        QTest::newRow("deep motion") << 1
                                     << int(VA_PARAM_SENSITIVITY | VA_PARAM_OBJECT_SIZE | VA_PARAM_IGNORE_BG_EVENTS |
                                            VA_PARAM_TAMPERING);
        QTest::newRow("no-idle zone") << 2 << int(VA_PARAM_DETECTED_OBJECTS | VA_PARAM_MIN_DURATION);
        QTest::newRow("people counting wall") << 3 << int(VA_PARAM_CROWD);
        QTest::newRow("people counting ceiling") << 6 << int(VA_PARAM_CROWD);
        QTest::newRow("foreign object") << 4 << int(VA_PARAM_OBJECT_SIZE | VA_PARAM_MIN_DURATION);
        QTest::newRow("missing object") << 5 << int(VA_PARAM_OBJECT_SIZE | VA_PARAM_MIN_DURATION);
        QTest::newRow("intrusion") << 8 << int(VA_PARAM_DETECTED_TARGET | VA_PARAM_OBJECT_SIZE);
        // A type without parameters must yield no rows at all, both for a gap between known types
        // (7) and for a number past them (99).
        QTest::newRow("unknown 7") << 7 << 0;
        QTest::newRow("unknown 99") << 99 << 0;
    }
    void rowsPerType()
    {
        QFETCH(int, type);
        QFETCH(int, bits);
        Fixture f(type);
        QCOMPARE(Bits(f.set), bits);
    }

    // Defaults of a type: the percentage, the duration range and the objects.
    void defaults_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<bool>("durationLegal");
        QTest::addColumn<int>("objects");
        QTest::newRow("ceiling counting 2%") << 6 << "2" << "10" << true << 0;
        // The same 3 seconds is legal for type 2 and not for type 4, so the lower limit of the
        // duration depends on the type. The rows with 60 and 61 fix the upper limit for types 4
        // and 5, with 60 still included.
        QTest::newRow("no-idle 3 s legal") << 2 << "0.2" << "3" << true << 1;
        QTest::newRow("foreign object 3 s not legal") << 4 << "0.2" << "3" << false << 0;
        QTest::newRow("foreign object 60 s") << 4 << "0.2" << "60" << true << 0;
        QTest::newRow("missing object 61 s") << 5 << "0.2" << "61" << false << 0;
        // The last column is a bit mask: 3 is 1 | 2, both objects ticked, while type 2 starts with
        // object 1 alone.
        QTest::newRow("object detection both") << 0 << "0.2" << "10" << true << 3;
    }
    void defaults()
    {
        QFETCH(int, type);
        QFETCH(QString, percent);
        QFETCH(QString, duration);
        QFETCH(bool, durationLegal);
        QFETCH(int, objects);
        Fixture f(type);
        QCOMPARE(f.set->GetPercentEdit()->text(), percent);
        // Item 1 of the combo repeats the percentage in its text, so it has to be rebuilt whenever
        // the percentage changes; for type 6 it reads "Enable: 2%".
        QCOMPARE(f.set->GetSmallObjectCombo()->itemText(1), QStringLiteral("Enable: %1%").arg(percent));
        QCOMPARE(f.set->Export()["det_fg_obj"].asInt(), objects);
        // The duration is typed only after the export above has been checked, so that check sees
        // the untouched defaults.
        f.set->GetDurationEdit()->setText(duration);
        QCOMPARE(f.set->IsValid(), durationLegal);
    }

    // Instance 2 reads and writes only the "_2" members.
    void borderZoneKeys()
    {
        Fixture f(1, 2);
        // The plain and the "_2" members hold different values on purpose. A set that read the
        // wrong one would export sensitivity 2 instead of 0, or events 8 instead of 3.
        const Json::Value task = Parse(QStringLiteral(
            R"({"sensitivity": 2, "sensitivity_2": 0, "ignore_bg_event": 8, "ignore_bg_event_2": 3,
                "enable_tampering": false, "enable_tampering_2": true, "min_obj_size_2": 4.5})"));
        f.set->Import(task);
        const Json::Value out = f.set->Export();
        QCOMPARE(out["sensitivity_2"].asInt(), 0);
        QCOMPARE(out["ignore_bg_event_2"].asInt(), 3);
        QCOMPARE(out["enable_tampering_2"].asBool(), true);
        QCOMPARE(out["min_obj_size_2"].asDouble(), 4.5);
        QCOMPARE(f.set->GetPercentEdit()->text(), QStringLiteral("4.5"));
        for (const std::string &key : out.getMemberNames()) {
            // The size test comes first because size() is unsigned: for a one-character key,
            // size() - 2 would wrap round and compare() would throw. It also rejects a key that is
            // nothing but the suffix.
            QVERIFY2(key.size() > 2 && key.compare(key.size() - 2, 2, "_2") == 0, key.c_str());
        }
        // The other direction: instance 1 reads the same record through the plain names and must
        // not write a suffixed member, or saving one zone would overwrite the other's settings.
        Fixture one(1, 1);
        one.set->Import(task);
        QCOMPARE(one.set->Export()["sensitivity"].asInt(), 2);
        QVERIFY(!one.set->Export().isMember("sensitivity_2"));
    }

    // A record saved without a change goes out as it came, values no control can show included.
    void unchangedRoundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("record");
        QTest::newRow("deep motion") << 1
                                     << R"({"sensitivity": 3, "sensitivity_custom_value": 7, "det_fg_obj": 0,
               "people_enable_stay_max": false, "people_stay_max": 100, "min_obj_size_option": true,
               "min_obj_size": 2.5, "ignore_bg_event": 9, "min_duration": 10, "enable_tampering": true})";
        QTest::newRow("sensitivity no item matches") << 1
                                                     << R"({"sensitivity": 7, "sensitivity_custom_value": 0, "det_fg_obj": 0,
               "people_enable_stay_max": false, "people_stay_max": 100, "min_obj_size_option": false,
               "min_obj_size": 0.2, "ignore_bg_event": 0, "min_duration": 10, "enable_tampering": false})";
        // 5 is 4 | 1. Bit 1 is the rain and snow event, which has a tick; bit 4 has none and has
        // to survive beside it. The next row does the same for the detected objects.
        QTest::newRow("event bit 4 not offered") << 1
                                                 << R"({"sensitivity": 1, "sensitivity_custom_value": 0, "det_fg_obj": 0,
               "people_enable_stay_max": false, "people_stay_max": 100, "min_obj_size_option": true,
               "min_obj_size": 1, "ignore_bg_event": 5, "min_duration": 10, "enable_tampering": false})";
        QTest::newRow("object bit 4 not offered") << 2
                                                  << R"({"sensitivity": 0, "sensitivity_custom_value": 0, "det_fg_obj": 5,
               "people_enable_stay_max": false, "people_stay_max": 100, "min_obj_size_option": false,
               "min_obj_size": 0.2, "ignore_bg_event": 0, "min_duration": 30, "enable_tampering": false})";
        QTest::newRow("custom level past the slider") << 1
                                                      << R"({"sensitivity": 3, "sensitivity_custom_value": 40, "det_fg_obj": 0,
               "people_enable_stay_max": false, "people_stay_max": 100, "min_obj_size_option": true,
               "min_obj_size": 0.2, "ignore_bg_event": 0, "min_duration": 10, "enable_tampering": true})";
        QTest::newRow("intrusion specific") << 8
                                            << R"({"sensitivity": 1, "sensitivity_custom_value": 0, "det_fg_obj": 2,
               "people_enable_stay_max": false, "people_stay_max": 100, "min_obj_size_option": true,
               "min_obj_size": 12.5, "ignore_bg_event": 0, "min_duration": 10, "enable_tampering": false})";
        QTest::newRow("crowd") << 3
                               << R"({"sensitivity": 1, "sensitivity_custom_value": 0, "det_fg_obj": 0,
               "people_enable_stay_max": true, "people_stay_max": 250000, "min_obj_size_option": false,
               "min_obj_size": 0.2, "ignore_bg_event": 0, "min_duration": 10, "enable_tampering": false})";
    }
    void unchangedRoundTrip()
    {
        QFETCH(int, type);
        QFETCH(QString, record);
        Fixture f(type);
        const Json::Value task = Parse(record);
        QVERIFY(task.isObject());
        f.set->Import(task);
        // Committing makes the imported state the one that IsDirty() compares with, so values that
        // no control can display must not count as a change either.
        f.set->CommitChange();
        QVERIFY(!f.set->IsDirty());
        const Json::Value out = f.set->Export();
        // The loop follows the record's members, so an extra member in the export is not compared.
        // One that the export lacks reads as null from the const value and fails the comparison.
        for (const std::string &key : task.getMemberNames()) {
            // A real member compares as a number (the record's 1 and the export's 1.0 are one value).
            const bool same = task[key].isDouble() || out[key].isDouble()
                                  ? out[key].isNumeric() && out[key].asDouble() == task[key].asDouble()
                                  : out[key] == task[key];
            QVERIFY2(same, (key + ": " + VTRYJson::Write(out[key])).c_str());
        }
    }

    // A control the user changes exports what it shows.
    void changedControlExportsShown()
    {
        Fixture f(1);
        f.set->Import(Parse(QStringLiteral(R"({"sensitivity": 7, "ignore_bg_event": 5})")));
        // No item stands for 7, so the combo has no selection. The imported number must be kept
        // apart from the combo until the user picks something.
        QCOMPARE(f.set->GetSensitivityCombo()->currentIndex(), -1);
        f.set->GetSensitivityCombo()->SelectByData(int(VA_SENSITIVITY_LOW), -1);
        f.set->SetEnableIgnoreRainSnow(false);
        const Json::Value out = f.set->Export();
        QCOMPARE(out["sensitivity"].asInt(), 2);
        // The import held 5, that is 4 | 1. Once the events are changed, the kept bit 4 goes as
        // well as the rain and snow bit, so the result is 0 and not 4.
        QCOMPARE(out["ignore_bg_event"].asInt(), 0);
        QVERIFY(f.set->IsDirty());
    }

    // Members of another kind read as the defaults.
    void wrongKinds()
    {
        Fixture f(4);
        // The strings hold plausible numbers and 1.5 is a fraction in a whole-number member. None
        // may be converted or truncated: "30" gives 0.2 and not 25 or 30, and 1.5 gives 0 and not
        // 1.
        f.set->Import(Parse(QStringLiteral(
            R"({"sensitivity": "2", "det_fg_obj": [3], "people_stay_max": "9", "min_obj_size": "30",
                "min_duration": {"v": 4}, "ignore_bg_event": 1.5, "enable_tampering": "yes"})")));
        const Json::Value out = f.set->Export();
        QCOMPARE(out["sensitivity"].asInt(), 0);
        QCOMPARE(out["det_fg_obj"].asInt(), 0);
        QCOMPARE(out["people_stay_max"].asInt(), 100);
        QCOMPARE(out["min_obj_size"].asDouble(), 0.2);
        QCOMPARE(out["min_duration"].asInt(), 10);
        QCOMPARE(out["ignore_bg_event"].asInt(), 0);
        QCOMPARE(out["enable_tampering"].asBool(), false);
    }

    // An imported 0 selects "All objects" and another value selects specific objects. The test
    // then ticks objects in both fields, picks a radio button and looks at what is exported.
    void detectionTarget_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("imported");
        QTest::addColumn<bool>("specific");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<bool>("specificAfter");
        QTest::addColumn<int>("exported");
        // "All objects" exports 0 even with both objects ticked, so the ticks are ignored rather
        // than merged in.
        QTest::newRow("intrusion all objects ticked both") << 8 << 0 << false << 3 << false << 0;
        // Specific objects with nothing ticked also exports 0, the same number as "All objects".
        // The choice of radio button is therefore lost on the next import, which the end of the
        // test confirms.
        QTest::newRow("intrusion specific nothing ticked") << 8 << 3 << true << 0 << true << 0;
        QTest::newRow("intrusion specific people") << 8 << 3 << true << 1 << true << 1;
        // For types 2 and 0 the radio buttons have no say: "All objects" is checked and the ticked
        // 3 is still exported.
        QTest::newRow("no-idle from the object field") << 2 << 1 << true << 3 << false << 3;
        QTest::newRow("object detection from the object field") << 0 << 0 << false << 2 << false << 2;
    }
    void detectionTarget()
    {
        QFETCH(int, type);
        QFETCH(int, imported);
        QFETCH(bool, specific);
        QFETCH(int, ticked);
        QFETCH(bool, specificAfter);
        QFETCH(int, exported);
        Fixture f(type);
        Json::Value task(Json::objectValue);
        task["det_fg_obj"] = imported;
        f.set->Import(task);
        QCOMPARE(f.set->GetSpecificObjectsRadio()->isChecked(), specific);
        QCOMPARE(f.set->GetAllObjectsRadio()->isChecked(), !specific);
        QCOMPARE(f.set->GetTargetField()->isEnabled(), specific);
        QCOMPARE(VAUtils::GetFlag<VA_OBJECT_TYPE>(f.set->GetObjectField()->GetSelectedModes()), imported);
        QCOMPARE(VAUtils::GetFlag<VA_OBJECT_TYPE>(f.set->GetTargetField()->GetSelectedModes()), imported);
        const QList<int> modes = VAUtils::GetEnumList<VA_OBJECT_TYPE>(ticked);
        // Both fields get the same ticks, so the exported number differs from them only when the
        // radio choice applies to this type.
        f.set->GetObjectField()->SetMode(modes);
        f.set->GetTargetField()->SetMode(modes);
        (specificAfter ? f.set->GetSpecificObjectsRadio() : f.set->GetAllObjectsRadio())->setChecked(true);
        QCOMPARE(f.set->Export()["det_fg_obj"].asInt(), exported);
        // Re-imported, the 0 checks "All objects".
        if (exported == 0) {
            f.set->Import(f.set->Export());
            QVERIFY(f.set->GetAllObjectsRadio()->isChecked());
        }
    }

    // The percentage field's validation clamps the typed value; both rows show it.
    void percentClamped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above 25") << "30" << "25";
        QTest::newRow("below 0.2") << "0.04" << "0.2";
        // Text that is no number falls to the lower limit, not to the type's default, which is 2
        // for the type 6 used here.
        QTest::newRow("not a number") << "abc" << "0.2";
        QTest::newRow("empty") << "" << "0.2";
        // The value is kept to one decimal, so 0.25 becomes 0.3. A whole number is shown without a
        // decimal: 2 stays "2", not "2.0".
        QTest::newRow("half rounds up") << "0.25" << "0.3";
        QTest::newRow("whole") << "2" << "2";
        QTest::newRow("in range") << "2.5" << "2.5";
    }
    void percentClamped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f(6);
        BorvLineEdit *edit = f.set->GetPercentEdit();
        edit->setText(typed);
        edit->Validate();
        QCOMPARE(edit->text(), shown);
        QVERIFY(edit->IsLegal());
        QVERIFY(f.set->IsValid());
        QCOMPARE(f.set->GetSmallObjectCombo()->itemText(1), QStringLiteral("Enable: %1%").arg(shown));
        // The export must agree with the clamped text, not the typed one: after typing 30 it holds
        // 25. QCOMPARE allows a tiny relative difference between doubles.
        QCOMPARE(f.set->Export()["min_obj_size"].asDouble(), shown.toDouble());
        QCOMPARE(f.set->Export()["min_obj_size_option"].asBool(), true);
    }

    // The limit runs from 1 to 1000000 inclusive, with the rows sitting on both ends and just
    // outside them. It counts only while crowd detection is on, so 0 is accepted when it is off.
    void crowdValidity_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("valid");
        QTest::newRow("1") << true << "1" << true;
        QTest::newRow("1000000") << true << "1000000" << true;
        QTest::newRow("0") << true << "0" << false;
        QTest::newRow("1000001") << true << "1000001" << false;
        QTest::newRow("empty") << true << "" << false;
        QTest::newRow("0 while off") << false << "0" << true;
    }
    void crowdValidity()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, limit);
        QFETCH(bool, valid);
        Fixture f(3);
        f.set->GetCrowdCombo()->SelectByData(enabled, -1);
        QCOMPARE(f.set->GetCrowdLimitEdit()->isEnabled(), enabled);
        f.set->GetCrowdLimitEdit()->setText(limit);
        QCOMPARE(f.set->IsValid(), valid);
    }

    // A merged task's crowd settings stay read-only whatever the calculation mode says.
    void mergedCrowdReadOnly()
    {
        Fixture f(3, 1, true);
        // A limit of 0 with detection on would make an ordinary task invalid. Here the user cannot
        // edit it, so IsValid() has to accept it or the form could never be saved.
        f.set->Import(Parse(QStringLiteral(R"({"people_enable_stay_max": true, "people_stay_max": 0})")));
        QVERIFY(!f.set->GetCrowdCombo()->isEnabled());
        QVERIFY(!f.set->GetCrowdLimitEdit()->isEnabled());
        f.set->SetCrowdDetectWidgetEnabled(true);
        QVERIFY(!f.set->GetCrowdLimitEdit()->isEnabled());
        QVERIFY(f.set->IsValid());
        QVERIFY(f.set->GetCrowdLimitEdit()->GetOriToolTip().contains(QStringLiteral("merged")));

        Fixture plain(3);
        plain.set->GetCrowdCombo()->SelectByData(true, -1);
        // In an ordinary task the switch disables both controls and leaves the selection alone.
        // That is why the limit becomes editable again at once when the switch returns.
        plain.set->SetCrowdDetectWidgetEnabled(false);
        QVERIFY(!plain.set->GetCrowdCombo()->isEnabled());
        QVERIFY(!plain.set->GetCrowdLimitEdit()->isEnabled());
        plain.set->SetCrowdDetectWidgetEnabled(true);
        QVERIFY(plain.set->GetCrowdLimitEdit()->isEnabled());
    }

    // The shared rain and snow setting touches its own bit only: 8 becomes 9 when it is turned on
    // and 8 again when it is turned off, with short motion kept.
    void sharedRainAndSnow()
    {
        Fixture f(1);
        f.set->GetBgEventField()->SetMode(QList<int>{VA_EVENT_SHORT_MOTION});
        f.set->SetEnableIgnoreRainSnow(true);
        QCOMPARE(f.set->Export()["ignore_bg_event"].asInt(), 9);
        f.set->SetEnableIgnoreRainSnow(false);
        QCOMPARE(f.set->Export()["ignore_bg_event"].asInt(), 8);
        // The spy is attached after the setter calls, so it counts only the edit below. Ticking
        // the event and closing the menu must together report the new state exactly once.
        QSignalSpy spy(f.set, &VAParamFieldSet::SigEnableIgnoreRainSnow);
        f.set->GetBgEventField()->SetMode(QList<int>{VA_EVENT_RAIN_SNOW});
        emit f.set->GetBgEventField()->SigFloatMenuHide();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
    }

    // Tampering of a deep-motion task with two inclusive zones asks first; No restores.
    void tamperingQuestion_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("zones");
        QTest::addColumn<bool>("asks");
        QTest::newRow("inclusive two zones") << 0 << 2 << true;
        QTest::newRow("inclusive one zone") << 0 << 1 << false;
        QTest::newRow("exclusive two zones") << 1 << 2 << false;
    }
    void tamperingQuestion()
    {
        QFETCH(int, region);
        QFETCH(int, zones);
        QFETCH(bool, asks);
        QWidget window;
        Fixture f(1);
        f.set->setParent(&window);
        window.show();
        // The fixture gives a type to the set alone. The form needs one too, because the set asks
        // it for the zone type and count when deciding whether to put the question.
        f.form.SetAnalyzeType(1, QString(), false);
        // The region type is selected before the count, because the count comes from a different
        // combo for each: the mode combo for region 0, the count combo otherwise.
        f.form.GetRegionTypeCombo()->SelectByData(region, -1);
        (region == 0 ? f.form.GetRegionModeCombo() : f.form.GetRegionCountCombo())->SelectByData(zones, -1);
        QCOMPARE(f.form.GetRegionNumber(), zones);
        QSignalSpy spy(f.set, &VAParamFieldSet::SigEnableTampering);
        f.set->GetTamperingCombo()->SelectByData(false, -1);
        BorvMsgWidget *box = ShownMsgBox();
        if (!asks) {
            QVERIFY(!box);
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toBool(), false);
            return;
        }
        QVERIFY(box);
        // While the question is open nothing is announced, so the other zones cannot take over a
        // value that the user may still refuse.
        QCOMPARE(spy.count(), 0);
        emit box->SigNoClicked();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(f.set->GetTamperingCombo()->GetCurrentData().toBool(), true);
        // The answered box is removed first, so that the next ShownMsgBox() finds the box of the
        // second attempt and not this one.
        DropMsgBoxes();
        f.set->GetTamperingCombo()->SelectByData(false, -1);
        box = ShownMsgBox();
        QVERIFY(box);
        emit box->SigYesClicked();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
    }

    // Covers controls that depend on another one: the slider appears only for the custom
    // sensitivity, and the size edit button works only while the small-object option is on.
    void sensitivitySlider()
    {
        Fixture f(1);
        QVERIFY(f.set->GetSensitivitySlider()->isHidden());
        f.set->GetSensitivityCombo()->SelectByData(int(VA_SENSITIVITY_CUSTOM), -1);
        QVERIFY(!f.set->GetSensitivitySlider()->isHidden());
        f.set->GetSmallObjectCombo()->SelectByData(false, -1);
        QVERIFY(!f.set->GetSmallObjectEditButton()->isEnabled());
        // A fresh set still has the option on, so its button can be clicked. The signal carries
        // the set's index, which tells the receiver which zone's object size to edit.
        Fixture two(1, 2);
        QSignalSpy spy2(two.set, &VAParamFieldSet::SigObjectSizeEditClicked);
        two.set->GetSmallObjectEditButton()->click();
        QCOMPARE(spy2.count(), 1);
        QCOMPARE(spy2.at(0).at(0).toInt(), 2);
    }
};

QTEST_MAIN(TestVAParamFieldSet)
#include "tst_VAParamFieldSet.moc"
