// The settings form of an analytics task: basic rows and parameter sets per analyze type and
// zone choice, import and export (unchanged records save unchanged, the border zone's members,
// the zone count of the export), display modes with a group, the enable rules of merged tasks and
// of the parameter adjuster, the reset period's day rows, the stream profile texts of the camera,
// validity of the shown sets and the settings the two sets share.

#include <QtTest>

#include <QSignalSpy>

#include "core/VTRYJson.h"
#include "player/osd/VAParamFieldSet.h"
#include "player/osd/VASettingForm.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/label/BorvInfoIcon.h"

namespace tst_VASettingForm_ {

// The reader's success flag is dropped, so a test that depends on the record having been read must
// look at the value itself, as unchangedRoundTrip does with isObject().
Json::Value Parse(const QString &text)
{
    Json::Value v;
    Json::Reader().parse(text.toStdString(), v);
    return v;
}

// The shown basic rows as bits (row n is bit n).
int ShownRows(const VASettingForm &form)
{
    // isHidden() is used rather than isVisible() because most callers never show the form: a child
    // of an unshown window is not visible even when its row is switched on, while isHidden() tells
    // only whether the row was switched off. Rows 0, 2, 6 and 7 give 1 + 4 + 64 + 128 = 197.
    int bits = 0;
    for (int row = 0; row < 8; ++row) {
        if (!form.GetBasicRow(row)->isHidden()) {
            bits |= 1 << row;
        }
    }
    return bits;
}

}  // namespace tst_VASettingForm_

using namespace tst_VASettingForm_;

// Each test builds its own form on the stack, so no control state passes from one test or data row
// to the next. Only the global store is shared, and streamTexts writes camera 41 into it.
class TestVASettingForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The store has to exist before streamTexts fills its source list
    // and before a form looks anything up there.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
    }

    // The zone rows depend on two members together. Type 1 with region_type 0 shows the mode row
    // (4), and with region_type 1 the count row (2); type 2 shows the count row even with
    // region_type 0. The border column is true just for type 1, region_type 0 and two zones, and
    // there the first set is also retitled to "Central Zone Parameters".
    void rowsPerType_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("zones");
        // Rows: 1 zone type, 2 count, 4 mode, 8 calculation, 16 reset, 32 direction, 64 display, 128 stream.
        QTest::newRow("deep motion central and border")
            << R"({"analyze_type": 1, "region_type": 0, "det_region_cnt": 2})" << (1 | 4 | 64 | 128) << true
            << "Central Zone Parameters" << 2;
        QTest::newRow("deep motion exclusive three") << R"({"analyze_type": 1, "region_type": 1, "det_region_cnt": 3})"
                                                     << (1 | 2 | 64 | 128) << false << "Parameters" << 3;
        QTest::newRow("deep motion inclusive single") << R"({"analyze_type": 1, "region_type": 0, "det_region_cnt": 1})"
                                                      << (1 | 4 | 64 | 128) << false << "Parameters" << 1;
        QTest::newRow("no-idle zone") << R"({"analyze_type": 2, "region_type": 0, "det_region_cnt": 2})"
                                      << (1 | 2 | 64 | 128) << false << "Parameters" << 2;
        QTest::newRow("people counting") << R"({"analyze_type": 6, "det_region_cnt": 1})" << (8 | 16 | 64 | 128)
                                         << false << "Parameters" << 1;
        QTest::newRow("intrusion") << R"({"analyze_type": 8, "det_region_cnt": 1})" << (32 | 64 | 128) << false
                                   << "Parameters" << 1;
    }
    // The row, title and export checks run before show(), so they test what Import() alone sets
    // up. The height checks at the end need a laid-out window and therefore come after it.
    void rowsPerType()
    {
        QFETCH(QString, record);
        QFETCH(int, rows);
        QFETCH(bool, border);
        QFETCH(QString, title);
        QFETCH(int, zones);
        VASettingForm form(nullptr, false);
        form.Import(Parse(record));
        QCOMPARE(ShownRows(form), rows);
        QCOMPARE(!form.GetParamFieldSet(2)->isHidden(), border);
        QCOMPARE(form.GetParamFieldSet(1)->GetTitle(), title);
        QCOMPARE(form.GetRegionNumber(), zones);
        // The count is read twice, from the form's getter and from the exported record, so that
        // what the form reports and what it saves cannot drift apart.
        QCOMPARE(form.Export()["det_region_cnt"].asInt(), zones);
        // The border zone's members are exported in every row, also where the second set is
        // hidden. Code that exports shown sets only would fail here.
        QCOMPARE(form.Export().isMember("sensitivity_2"), true);
        // The position combo sits outside the row bits but follows the calculation row: it shows
        // exactly where bit 8 is set, which is the people counting row.
        QCOMPARE(!form.GetPositionCombo()->isHidden(), bool(rows & 8));
        // The basic panel holds the shown rows only: no blank band where the hidden ones were.
        form.show();
        QWidget *content = form.GetBasicFieldSet()->GetContentWidget();
        // Layouts are applied through the event loop after show(), so the content's height is
        // polled. The body height is compared directly afterwards, once the content has settled.
        QTRY_COMPARE(content->height(), content->sizeHint().height());
        QCOMPARE(form.GetBasicFieldSet()->GetBodyWidget()->height(), content->height());
    }

    // A record saved without a change goes out as it came, values no item shows included.
    void unchangedRoundTrip_data()
    {
        // The rows hold values the controls cannot represent. In the second, three zones meet type
        // 1 with region_type 0, where the mode control is in force and shows 1 for them. In the
        // last, people_display_info 7 is 1 + 2 + 4, while displayModes lists just 2 of these for
        // type 3. Each such value has to come back as it was as long as nobody touches the
        // control.
        QTest::addColumn<QString>("record");
        QTest::newRow("people counting weekly") << R"({"analyze_type": 6, "region_type": 0, "det_region_cnt": 1,
            "people_mode": 1, "reset_cnt_frequency": 2, "reset_date": 1, "reset_weekday": 4, "reset_time_hour": 7,
            "reset_time_minute": 30, "people_display_info": 162, "people_display_pos": 3, "stream_profile": 0})";
        QTest::newRow("inclusive deep motion with three zones") << R"({"analyze_type": 1, "region_type": 0,
            "det_region_cnt": 3, "people_mode": 0, "reset_cnt_frequency": 1, "reset_date": 1, "reset_weekday": 0,
            "reset_time_hour": 0, "reset_time_minute": 0, "people_display_info": 13, "people_display_pos": 0,
            "stream_profile": 1})";
        QTest::newRow("values no item matches") << R"({"analyze_type": 6, "region_type": 0, "det_region_cnt": 1,
            "people_mode": 5, "reset_cnt_frequency": 9, "reset_date": 40, "reset_weekday": 7, "reset_time_hour": 30,
            "reset_time_minute": 75, "people_display_info": 2, "people_display_pos": 6, "stream_profile": 7})";
        QTest::newRow("zone type no item matches") << R"({"analyze_type": 2, "region_type": 4, "det_region_cnt": 2,
            "people_mode": 0, "reset_cnt_frequency": 1, "reset_date": 1, "reset_weekday": 0, "reset_time_hour": 0,
            "reset_time_minute": 0, "people_display_info": 5, "people_display_pos": 0, "stream_profile": 2})";
        QTest::newRow("display bits not offered") << R"({"analyze_type": 3, "region_type": 0, "det_region_cnt": 1,
            "people_mode": 1, "reset_cnt_frequency": 1, "reset_date": 1, "reset_weekday": 0, "reset_time_hour": 6,
            "reset_time_minute": 30, "people_display_info": 7, "people_display_pos": 1, "stream_profile": 2})";
    }
    void unchangedRoundTrip()
    {
        QFETCH(QString, record);
        const Json::Value task = Parse(record);
        // Without this check a malformed record could pass unnoticed: a null value has no member
        // names, so the loop below would compare nothing.
        QVERIFY(task.isObject());
        VASettingForm form(nullptr, false);
        form.Import(task);
        // CommitChange() makes the imported state the clean one, so IsDirty() must be false
        // although some values match no item. A form that wrote the shown value back during import
        // would lose the original here.
        form.CommitChange();
        QVERIFY(!form.IsDirty());
        // The export is const on purpose of the lookup below: operator[] on a const Json::Value
        // gives null for an absent key instead of inserting it, so a dropped member fails the
        // comparison.
        const Json::Value out = form.Export();
        for (const std::string &key : task.getMemberNames()) {
            // The type chooses which controls apply and is not required of the export; the other
            // members of the record are.
            if (key == "analyze_type") {
                continue;
            }
            // Json::Value equality covers the type as well as the value, so a number that came
            // back as a string or a boolean fails too. The message names the member and prints
            // what was exported.
            QVERIFY2(out[key] == task[key], (key + ": " + VTRYJson::Write(out[key])).c_str());
        }
    }

    // A changed control exports what it shows; the zone count follows the control in force.
    void changedZonesExportShown()
    {
        // The record has three zones, but the mode combo can only show them as 1 while the count
        // combo holds 3. Choosing mode 2 is a real change, so the export goes from the kept 3 to 2
        // and the border zone's set appears.
        VASettingForm form(nullptr, false);
        form.Import(Parse(QStringLiteral(R"({"analyze_type": 1, "region_type": 0, "det_region_cnt": 3})")));
        QCOMPARE(form.GetRegionModeCombo()->GetCurrentData().toInt(), 1);
        QCOMPARE(form.GetRegionCountCombo()->GetCurrentData().toInt(), 3);
        form.GetRegionModeCombo()->SelectByData(2, -1);
        QCOMPARE(form.Export()["det_region_cnt"].asInt(), 2);
        QVERIFY(!form.GetParamFieldSet(2)->isHidden());
        QVERIFY(!form.GetRegionModeInfo()->isHidden());
        // Every parameter member twice, plain and for the border zone.
        const Json::Value params = form.ExportParamFldSet();
        // The border zone's members carry the suffix "_2", so sensitivity is paired with
        // sensitivity_2. Both must be there, as the two sets export into one flat object.
        for (const char *key : {"sensitivity", "det_fg_obj", "min_obj_size", "ignore_bg_event", "enable_tampering"}) {
            QVERIFY(params.isMember(key));
            QVERIFY(params.isMember(std::string(key) + "_2"));
        }
        // Going to the exclusive type hands the zone count from the mode combo to the count combo.
        // The border set hides and the first set loses its "Central Zone" title, because neither
        // applies to exclusive zones.
        form.GetRegionTypeCombo()->SelectByData(int(VA_REGION_EXCLUSIVE), -1);
        QVERIFY(form.GetBasicRow(2)->isHidden());
        QVERIFY(!form.GetBasicRow(1)->isHidden());
        QVERIFY(form.GetParamFieldSet(2)->isHidden());
        QCOMPARE(form.GetParamFieldSet(1)->GetTitle(), QStringLiteral("Parameters"));
        form.GetRegionCountCombo()->SelectByData(2, -1);
        QCOMPARE(form.Export()["det_region_cnt"].asInt(), 2);
    }

    // QList comparison is ordered, so the lists state the order of the items as well as their
    // presence, as in 16 before 1 for intrusion. A group name adds 256 and 512 to people counting
    // but nothing to intrusion. The name with a tag in it checks that the item texts carry it
    // unchanged.
    void displayModes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QList<int>>("modes");
        QTest::newRow("people counting in a group") << 3 << "Entrances <b>"
                                                    << QList<int>{2, 32, 128, 256, 512};
        QTest::newRow("people counting alone") << 6 << "" << QList<int>{2, 32, 128};
        QTest::newRow("intrusion") << 8 << "Entrances" << QList<int>{16, 1};
        QTest::newRow("deep motion") << 1 << "" << QList<int>{4, 8, 1};
    }
    void displayModes()
    {
        QFETCH(int, type);
        QFETCH(QString, group);
        QFETCH(QList<int>, modes);
        VASettingForm form(nullptr, false);
        form.SetAnalyzeType(type, group, false);
        // Setting the type fills the choices without selecting one; ResetOption() then selects all
        // that are offered. That is why the selection afterwards can stand for the list of offered
        // modes.
        QVERIFY(form.GetDisplayInfoField()->GetSelectedModes().isEmpty());
        form.ResetOption();
        QList<int> all = form.GetDisplayInfoField()->GetSelectedModes();
        QCOMPARE(all, modes);
        // Only the grouped row has five modes. Positions 3 and 4 are the modes 256 and 512, whose
        // texts begin with the group's name. value() yields an empty string for a short list, so a
        // missing text fails the comparison instead of stopping the program.
        if (modes.size() == 5) {
            QCOMPARE(form.GetDisplayInfoField()->GetSelectedModesStrList().value(3),
                     group + QStringLiteral(" - Entering/Exiting people count"));
            QCOMPARE(form.GetDisplayInfoField()->GetSelectedModesStrList().value(4), group + QStringLiteral(" - Staying"));
        }
        Json::Value task(Json::objectValue);
        task["analyze_type"] = type;
        // A zone count is needed because a record without one is taken as a new task and its other
        // members are ignored, as newTaskAndDefaults shows.
        task["det_region_cnt"] = 1;
        task["groupName"] = group.toStdString();
        // First and last mode together make a partial selection: 2 | 512 = 514 for the grouped
        // row, 16 | 1 = 17 for intrusion. The group name must travel in the record too, or 512
        // would not be on offer.
        task["people_display_info"] = modes.first() | modes.last();
        form.Import(task);
        QCOMPARE(form.GetDisplayInfo(), modes.first() | modes.last());
    }

    // Merged task and parameter adjuster: what may not be edited, and why.
    void enableRules_data()
    {
        // An empty reason means the reset time may be edited. When both conditions hold, the
        // adjuster's text wins over the merged one.
        QTest::addColumn<bool>("merged");
        QTest::addColumn<bool>("simulator");
        QTest::addColumn<QString>("reason");
        QTest::newRow("plain") << false << false << "";
        QTest::newRow("merged") << true << false << "The reset time cannot be edited when the task is in a merged state.";
        QTest::newRow("simulator") << false << true << "Settings cannot be edited when the Parameter Adjuster is running.";
        QTest::newRow("merged in simulator") << true << true
                                             << "Settings cannot be edited when the Parameter Adjuster is running.";
    }
    void enableRules()
    {
        QFETCH(bool, merged);
        QFETCH(bool, simulator);
        QFETCH(QString, reason);
        VASettingForm form(nullptr, simulator);
        // people_enable_stay_max is true so that the crowd limit edit is enabled in the plain row.
        // With it off, the edit's state would say nothing about merging or the adjuster.
        Json::Value task = Parse(QStringLiteral(
            R"({"analyze_type": 3, "det_region_cnt": 1, "people_enable_stay_max": true, "groupName": "G"})"));
        task["isGroupEnabled"] = merged;
        form.Import(task);
        for (BorvComboBox *combo : {form.GetPeriodCombo(), form.GetHourCombo(), form.GetMinuteCombo(),
                                    form.GetDayOfWeekCombo(), form.GetDayOfMonthCombo()}) {
            QCOMPARE(combo->isEnabled(), reason.isEmpty());
        }
        // Merging locks the reset time and the crowd settings but leaves the stream choice open;
        // the adjuster locks that as well. Its own field set is hidden while it runs.
        QCOMPARE(form.GetStreamCombo()->isEnabled(), !simulator);
        QCOMPARE(form.GetSimulatorFieldSet()->isHidden(), simulator);
        for (int idx : {1, 2}) {
            QCOMPARE(form.GetParamFieldSet(idx)->GetCrowdCombo()->isEnabled(), !merged && !simulator);
        }
        // The border zone's set holds no crowd limit of its own ("people_enable_stay_max_2").
        QCOMPARE(form.GetParamFieldSet(1)->GetCrowdLimitEdit()->isEnabled(), !merged && !simulator);
        // The plain row has no reason, so its tooltip is not looked at. In the others the whole
        // tooltip is compared, wrapper included.
        if (!reason.isEmpty()) {
            QCOMPARE(form.GetPeriodCombo()->GetToolTip(), QStringLiteral("<a>%1</a>").arg(reason));
        }
    }

    // Only counting both ways watches the crowd limit.
    void calculationModeCrowd()
    {
        // The record names no people_mode and starts with the limit enabled. Mode 1 disables the
        // crowd combo and its edit, and going back to 0 enables both, so the switch must not lose
        // the combo's own "on" setting.
        VASettingForm form(nullptr, false);
        form.Import(Parse(QStringLiteral(R"({"analyze_type": 3, "det_region_cnt": 1, "people_enable_stay_max": true})")));
        VAParamFieldSet *set = form.GetParamFieldSet(1);
        QVERIFY(set->GetCrowdLimitEdit()->isEnabled());
        form.GetPeopleModeCombo()->SelectByData(1, -1);
        QVERIFY(!set->GetCrowdCombo()->isEnabled());
        QVERIFY(!set->GetCrowdLimitEdit()->isEnabled());
        form.GetPeopleModeCombo()->SelectByData(0, -1);
        QVERIFY(set->GetCrowdCombo()->isEnabled());
        QVERIFY(set->GetCrowdLimitEdit()->isEnabled());
    }

    // Of the four flags, 3 is kept and 0, 1 and 2 are all shown as 1, so the control has two
    // outcomes for these records.
    void fenceDirection_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("shown");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("3") << 3 << 3;
    }
    void fenceDirection()
    {
        QFETCH(int, flag);
        QFETCH(int, shown);
        VASettingForm form(nullptr, false);
        Json::Value task = Parse(QStringLiteral(R"({"analyze_type": 8, "det_region_cnt": 1})"));
        task["fence_dir_flag"] = flag;
        form.Import(task);
        QCOMPARE(form.GetFenceDirection(), shown);
        // The direction is read through GetFenceDirection(); a caller that saves the export alone
        // would not get it.
        QVERIFY(!form.Export().isMember("fence_dir_flag"));
    }

    // Period 3 needs a day of the month, 2 a day of the week and 1 neither. The test starts at 3
    // and steps down, so each change has to hide the combo the previous period used.
    void resetPeriodDays()
    {
        VASettingForm form(nullptr, false);
        form.Import(Parse(QStringLiteral(R"({"analyze_type": 6, "det_region_cnt": 1, "reset_cnt_frequency": 3})")));
        QVERIFY(!form.GetDayOfMonthCombo()->isHidden());
        QVERIFY(form.GetDayOfWeekCombo()->isHidden());
        form.GetPeriodCombo()->SelectByData(2, -1);
        QVERIFY(form.GetDayOfMonthCombo()->isHidden());
        QVERIFY(!form.GetDayOfWeekCombo()->isHidden());
        form.GetPeriodCombo()->SelectByData(1, -1);
        QVERIFY(form.GetDayOfMonthCombo()->isHidden());
        QVERIFY(form.GetDayOfWeekCombo()->isHidden());
    }

    // A record without zones is a new task; without a stream profile it takes "Balanced".
    void newTaskAndDefaults()
    {
        // The first record has no det_region_cnt, so its type 8 and profile 2 are ignored and the
        // defaults 1 and 1 apply. The second import into the same form must replace that state
        // completely.
        VASettingForm form(nullptr, false);
        form.Import(Parse(QStringLiteral(R"({"analyze_type": 8, "stream_profile": 2})")));
        QCOMPARE(form.GetAnalyzeType(), 1);
        QCOMPARE(form.GetCamStm(), 1);
        form.Import(Parse(QStringLiteral(R"({"analyze_type": 2, "det_region_cnt": 1})")));
        QCOMPARE(form.GetStreamCombo()->currentText(), QStringLiteral("Balanced"));
        QCOMPARE(form.Export()["stream_profile"].asInt(), 1);
    }

    // The streams are listed out of order, so the texts must be matched by type and not by
    // position. Type 0 has no fps and its text leaves that part out. Item 2 stays bare: its only
    // candidate gives the type as the string "2", which does not count as a match.
    void streamTexts()
    {
        GlobalStore::GetSrcList()->UpdateCamList(Parse(QStringLiteral(R"({"cameras": [
            {"id": 41, "name": "Gate", "camStatus": 1, "privilege": 11, "isStatusUnrecognized": false,
             "stm_info": [{"type": 1, "resolution": "1280x720", "fps": 15}, {"type": 0, "resolution": "2560x1440"},
                          {"type": 3, "resolution": "640x360", "fps": 5}, {"type": "2", "resolution": "1x1"}]}]})")),
                                                 true);
        VASettingForm form(nullptr, false);
        form.UpdateCmbStmOption(0, 41);
        QCOMPARE(form.GetStreamCombo()->itemText(1), QStringLiteral("Balanced (1280x720, 15FPS)"));
        QCOMPARE(form.GetStreamCombo()->itemText(0), QStringLiteral("High quality (2560x1440)"));
        QCOMPARE(form.GetStreamCombo()->itemText(2), QStringLiteral("Low bandwidth"));
    }

    // The form is valid while the shown parameter set is.
    void validityOfShownSet()
    {
        // For this type a min_duration of 2 is refused and 3 is accepted. The validity follows the
        // edit's text directly, without a new import or a commit.
        VASettingForm form(nullptr, false);
        form.Import(Parse(QStringLiteral(R"({"analyze_type": 2, "region_type": 0, "det_region_cnt": 1, "min_duration": 2})")));
        QVERIFY(!form.IsValid());
        form.GetParamFieldSet(1)->GetDurationEdit()->setText(QStringLiteral("3"));
        QVERIFY(form.IsValid());
    }

    // Rain and snow and tampering apply to every zone: the two sets keep them equal.
    void sharedSettings()
    {
        // Set two starts with event value 2 of its own. Taking over the rain and snow bit from set
        // one turns it into 3, while set one's earlier 8 is replaced by SetMode() and must not
        // appear in it.
        VASettingForm form(nullptr, false);
        form.Import(Parse(QStringLiteral(
            R"({"analyze_type": 1, "region_type": 0, "det_region_cnt": 1, "ignore_bg_event": 8, "ignore_bg_event_2": 2})")));
        VAParamFieldSet *one = form.GetParamFieldSet(1);
        one->GetBgEventField()->SetMode(QList<int>{VA_EVENT_RAIN_SNOW, VA_EVENT_SHORT_MOTION});
        // No menu is opened in the test, so its closing signal is emitted by hand to stand for the
        // user finishing the choice. The export is read only after it.
        emit one->GetBgEventField()->SigFloatMenuHide();
        QCOMPARE(form.Export()["ignore_bg_event_2"].asInt(), 3);
        one->GetTamperingCombo()->SelectByData(true, -1);
        QCOMPARE(form.Export()["enable_tampering_2"].asBool(), true);
        // The form relays the signal of its sets with the set's number. A count of one also shows
        // that the relay is connected once; a second connection would ask for the object size
        // twice.
        QSignalSpy spy(&form, &VASettingForm::SigObjectSizeEditClicked);
        emit form.GetParamFieldSet(2)->SigObjectSizeEditClicked(2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it.
// Without that include its meta-object would be undefined and the test slots could not be found.
QTEST_MAIN(TestVASettingForm)
#include "tst_VASettingForm.moc"
