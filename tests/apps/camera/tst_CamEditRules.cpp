// The full camera editor's window-free rules: the editor kind and the starting data sources of
// each mode, when the capability record is due for a fetch (the model database's while the
// device page is edited, the others when it is left, always during a reload, never in a batch),
// where the edge and schedule pages take their values (waiting for a saved camera still loading,
// the capability's once the user picked another model), what a status request does to the bottom
// bar while a save's reload runs, which left tabs a capability offers (the intercom bit of the
// device type), and the stream number of a stream allocation text.

#include <QtTest>

#include "apps/camera/editor/CamEditRules.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "player/camera/CamEditCmdParams.h"

namespace tst_CamEditRulesFile {

// The constants are plain ints because the data columns below are declared as int: QtTest checks
// the type of each streamed value against its column, so an enumerator has to be converted first.
// The expected editor types and status actions are wrapped in int() for the same reason.
constexpr int kAdd = FullCameraEdit::MODE_ADD;
constexpr int kEdit = FullCameraEdit::MODE_EDIT;
constexpr int kBatch = FullCameraEdit::MODE_BATCH_ADD;
// The two places a page can take its values from. The same pair serves as an input (which source
// the capability record came from) and as an expected result (which source the page is filled
// from), so the rows can be read across.
constexpr int kCap = CMD_SOURCE_CAP_INFO;
constexpr int kSaved = CMD_SOURCE_CAM_INFO;

}  // namespace tst_CamEditRulesFile

using namespace tst_CamEditRulesFile;

// Each test is a pair of slots: QtTest finds the _data slot by its name, runs it first, and then
// calls the plain slot once for every row it added. A renamed test therefore needs both names
// changed, or the plain slot runs without rows and its QFETCH fails.
class tst_CamEditRules : public QObject
{
    Q_OBJECT

private slots:
    void modeSetUp_data();
    void modeSetUp();
    void capRefreshDue_data();
    void capRefreshDue();
    void edgeFill_data();
    void edgeFill();
    void scheduleFill_data();
    void scheduleFill();
    void statusAction_data();
    void statusAction();
    void offeredTabs_data();
    void offeredTabs();
    void streamNumber_data();
    void streamNumber();
};

// Every row carries one mode through four rules. The last column is what FillSource makes of the
// third result, so a row describes the whole way from a mode to the source its pages are filled
// from.
void tst_CamEditRules::modeSetUp_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("editorType");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("fillSource");  // FillSource of the mode's default source
    QTest::newRow("add: the capability") << kAdd << true << int(CAM_EDITOR_ADD) << kCap << kCap;
    QTest::newRow("edit: the saved camera") << kEdit << true << int(CAM_EDITOR_EDIT) << kSaved << kSaved;
    QTest::newRow("batch add: the capability") << kBatch << true << int(CAM_EDITOR_BATCH_ADD) << kCap << kCap;
    // A mode outside the valid ones still gets usable answers: the add editor's kind, and -1 as
    // its source. FillSource then turns that -1 into the capability, so a page is never left with
    // -1 as the place to read from. The modes 0 and 4 check both ends.
    QTest::newRow("no mode: the add wizard's kind, no source")
        << 0 << false << int(CAM_EDITOR_ADD) << -1 << kCap;
    QTest::newRow("past the last mode") << 4 << false << int(CAM_EDITOR_ADD) << -1 << kCap;
}

void tst_CamEditRules::modeSetUp()
{
    QFETCH(int, mode);
    QFETCH(bool, valid);
    QFETCH(int, editorType);
    QFETCH(int, source);
    QFETCH(int, fillSource);
    QCOMPARE(CamEditRules::IsValidMode(mode), valid);
    QCOMPARE(CamEditRules::EditorType(mode), editorType);
    QCOMPARE(CamEditRules::DefaultSource(mode), source);
    // The argument is the expected source rather than a new call of DefaultSource. Both are the
    // same value here, since a failed QCOMPARE above would already have left the function.
    QCOMPARE(CamEditRules::FillSource(source), fillSource);
}

// In the add and edit rows the model database is due while the page is edited and ONVIF when it is
// left, so the two flags must differ in opposite ways. The refreshing flag makes a fetch due in
// the edit rows only: with ONVIF still being edited it gives true for edit and false for add.
void tst_CamEditRules::capRefreshDue_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("upnpCurrent");
    QTest::addColumn<bool>("leavingPage");
    QTest::addColumn<bool>("refreshing");
    QTest::addColumn<bool>("due");
    QTest::newRow("add: model database while edited") << kAdd << true << false << false << true;
    QTest::newRow("add: model database not when left") << kAdd << true << true << false << false;
    QTest::newRow("add: ONVIF not while edited") << kAdd << false << false << false << false;
    QTest::newRow("add: ONVIF when left") << kAdd << false << true << false << true;
    QTest::newRow("add: a refresh alone is not due") << kAdd << false << false << true << false;
    QTest::newRow("edit: ONVIF during a reload") << kEdit << false << false << true << true;
    QTest::newRow("edit: ONVIF while edited") << kEdit << false << false << false << false;
    QTest::newRow("edit: ONVIF when left") << kEdit << false << true << false << true;
    QTest::newRow("edit: model database while edited") << kEdit << true << false << false << true;
    // Leaving the page with the model database would not be due by itself, as the second add row
    // shows. The reload overrides that in edit mode.
    QTest::newRow("edit: model database left during a reload") << kEdit << true << true << true << true;
    // Both batch rows use flags that would make a fetch due in edit mode, so the false result can
    // come only from the mode. The row without a mode repeats this for 0.
    QTest::newRow("batch: never, model database") << kBatch << true << false << true << false;
    QTest::newRow("batch: never, ONVIF left") << kBatch << false << true << false << false;
    QTest::newRow("no mode: never") << 0 << true << false << true << false;
}

void tst_CamEditRules::capRefreshDue()
{
    QFETCH(int, mode);
    QFETCH(bool, upnpCurrent);
    QFETCH(bool, leavingPage);
    QFETCH(bool, refreshing);
    QFETCH(bool, due);
    QCOMPARE(CamEditRules::IsCapRefreshDue(mode, upnpCurrent, leavingPage, refreshing), due);
}

// Readiness and source are decided apart. A fill is ready once there is a capability record and,
// in edit mode, the saved camera as well. The source is the saved camera only in edit mode, when
// it is loaded and the record belongs to it; a picked model's record sends the page to the
// capability.
void tst_CamEditRules::edgeFill_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hasCap");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("capSource");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<int>("source");
    QTest::newRow("edit: camera still loading waits") << kEdit << true << false << kSaved << false << kCap;
    QTest::newRow("edit: the saved values") << kEdit << true << true << kSaved << true << kSaved;
    QTest::newRow("edit: a picked model's defaults") << kEdit << true << true << kCap << true << kCap;
    // The missing record holds back the fill, but the source already names the saved camera. The
    // test compares the source of unready fills too, so this answer is part of the rule.
    QTest::newRow("edit: no record yet") << kEdit << false << true << kSaved << false << kSaved;
    QTest::newRow("add: the record's defaults") << kAdd << true << false << kCap << true << kCap;
    QTest::newRow("add: no record yet") << kAdd << false << false << kCap << false << kCap;
    QTest::newRow("batch: the handed record") << kBatch << true << false << kCap << true << kCap;
}

void tst_CamEditRules::edgeFill()
{
    QFETCH(int, mode);
    QFETCH(bool, hasCap);
    QFETCH(bool, saved);
    QFETCH(int, capSource);
    QFETCH(bool, ready);
    QFETCH(int, source);
    const CamEditRules::Fill fill = CamEditRules::EdgeFill(mode, hasCap, saved, capSource);
    QCOMPARE(fill.ready, ready);
    QCOMPARE(fill.source, source);
}

// There is no column for a missing record here: this rule is not asked about one. keepGrid is true
// in one combination only, a loaded camera in edit mode whose record comes from another model,
// where the menus change and the painted week stays.
void tst_CamEditRules::scheduleFill_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("capSource");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("keepGrid");
    QTest::newRow("edit: camera still loading waits") << kEdit << false << kSaved << false << kCap << false;
    QTest::newRow("edit: grid and menus of the saved camera")
        << kEdit << true << kSaved << true << kSaved << false;
    QTest::newRow("edit: a picked model's menus, the grid kept")
        << kEdit << true << kCap << true << kCap << true;
    QTest::newRow("add: the model's grid and menus") << kAdd << false << kCap << true << kCap << false;
    QTest::newRow("batch: the model's grid and menus") << kBatch << false << kCap << true << kCap << false;
}

void tst_CamEditRules::scheduleFill()
{
    QFETCH(int, mode);
    QFETCH(bool, saved);
    QFETCH(int, capSource);
    QFETCH(bool, ready);
    QFETCH(int, source);
    QFETCH(bool, keepGrid);
    const CamEditRules::ScheduleFill fill = CamEditRules::ScheduleFillOf(mode, saved, capSource);
    QCOMPARE(fill.ready, ready);
    // A fill that is not ready has no source or grid decision to act on, so the values the waiting
    // row holds in those columns only fill the row and are not compared.
    if (!ready)
        return;
    QCOMPARE(fill.source, source);
    QCOMPARE(fill.keepGrid, keepGrid);
}

// After a save, the two requests that would wipe the bottom bar's text, loading (0) and clear (3),
// become STATUS_KEEP, so the outcome of the save stays readable while the camera reloads. Success
// and warning still come through. Types outside 0 to 3, here 9 and -1, count as clear.
void tst_CamEditRules::statusAction_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("postSaveRefresh");
    QTest::addColumn<int>("action");
    QTest::newRow("loading") << 0 << false << int(CamEditRules::STATUS_LOADING);
    QTest::newRow("loading after a save keeps the text") << 0 << true << int(CamEditRules::STATUS_KEEP);
    QTest::newRow("success") << 1 << false << int(CamEditRules::STATUS_SUCCESS);
    QTest::newRow("success after a save") << 1 << true << int(CamEditRules::STATUS_SUCCESS);
    QTest::newRow("warning after a save") << 2 << true << int(CamEditRules::STATUS_WARNING);
    QTest::newRow("clear") << 3 << false << int(CamEditRules::STATUS_CLEAR);
    QTest::newRow("clear after a save keeps the text") << 3 << true << int(CamEditRules::STATUS_KEEP);
    QTest::newRow("any other type clears") << 9 << false << int(CamEditRules::STATUS_CLEAR);
    QTest::newRow("a negative type clears") << -1 << false << int(CamEditRules::STATUS_CLEAR);
}

void tst_CamEditRules::statusAction()
{
    QFETCH(int, type);
    QFETCH(bool, postSaveRefresh);
    QFETCH(int, action);
    QCOMPARE(int(CamEditRules::StatusAction(type, postSaveRefresh)), action);
}

// The intercom tab hangs on one bit, 128, of the device type. 127 sets all seven bits below it and
// 256 the one above, so a comparison such as "at least 128" would fail the second of these rows,
// while 128 | 4 | 1 shows that other bits do not disturb it.
void tst_CamEditRules::offeredTabs_data()
{
    QTest::addColumn<bool>("capReady");
    QTest::addColumn<bool>("edgeStorage");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<bool>("camParams");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<bool>("intercom");
    QTest::addColumn<bool>("optimization");
    // Everything else in this row asks for a tab, so it shows that a capability which is not ready
    // overrides all three.
    QTest::newRow("no capability: none") << false << true << 128 << true << false << false << false;
    QTest::newRow("edge storage") << true << true << 0 << false << true << false << false;
    QTest::newRow("intercom bit") << true << false << 128 << false << false << true << false;
    QTest::newRow("intercom bit among others")
        << true << false << (128 | 4 | 1) << false << false << true << false;
    QTest::newRow("all bits below the intercom's")
        << true << false << 127 << false << false << false << false;
    QTest::newRow("the bit above the intercom's") << true << false << 256 << false << false << false << false;
    QTest::newRow("settable parameters") << true << false << 0 << true << false << false << true;
    QTest::newRow("everything") << true << true << 129 << true << true << true << true;
}

void tst_CamEditRules::offeredTabs()
{
    QFETCH(bool, capReady);
    QFETCH(bool, edgeStorage);
    QFETCH(int, deviceType);
    QFETCH(bool, camParams);
    QFETCH(bool, edge);
    QFETCH(bool, intercom);
    QFETCH(bool, optimization);
    const CamEditRules::OfferedTabs tabs =
        CamEditRules::OfferedTabsOf(capReady, edgeStorage, deviceType, camParams);
    QCOMPARE(tabs.edge, edge);
    QCOMPARE(tabs.intercom, intercom);
    QCOMPARE(tabs.optimization, optimization);
}

// The number is searched by value and not by position: "Stream 6, 2" gives 2 although 6 stands
// first. Only the digits 1 to 6 count, so 7, 8, 9 and 0 give -1 just as a text without digits
// does.
void tst_CamEditRules::streamNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("stream 3") << QStringLiteral("Stream 3") << 3;
    QTest::newRow("the lowest digit named") << QStringLiteral("Stream 6, 2") << 2;
    QTest::newRow("digits past six name none") << QStringLiteral("Stream 7 8 9 0") << -1;
    QTest::newRow("no digit") << QStringLiteral("High quality") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void tst_CamEditRules::streamNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(CamEditRules::StreamNumberOf(text), number);
}

// The macro supplies main. The class with Q_OBJECT lives in this source file and not in a header,
// so its generated moc code has to be included after it, or linking fails.
QTEST_MAIN(tst_CamEditRules)
#include "tst_CamEditRules.moc"
