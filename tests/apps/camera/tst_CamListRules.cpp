// The camera list's rules that depend only on rows and rights: the entry order of each category,
// the server's sort texts, which commands a selection allows (statuses, transient flags,
// privileges, phone cameras) and the phone-camera wording, which application icons a camera
// shows and enables, the preview's item type, the delete confirmations' texts, the application
// icon's veil, cursor and tooltip, and the desktop shortcut record of a camera on a single and
// on a central-management host.

#include <QtTest>

#include <json/json.h>

#include <algorithm>

#include "apps/camera/list/CamAppIcon.h"
#include "apps/camera/list/CamCategoryCompare.h"
#include "apps/camera/list/CamCustomShortcutCreator.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListRules.h"
#include "apps/camera/list/CamListWidget.h"
#include "core/VTRYJson.h"
#include "skin/CursorMgr.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"

using TestSupport::ParseJsonOk;

Q_DECLARE_METATYPE(CamCategoryCompareFunc)

namespace {

using Selected = CamListRules::Selected;

// Builds the camera rows from the compact text used in the data tables. "1/0/P 7/0" gives two
// cameras: status 1, flags 0, with the phone app's vendor, then status 7, flags 0, with the other
// vendor. An empty text gives an empty list, which is how the tables express that nothing is
// selected.
QList<Selected> Selection(const QString &text)
{
    // "status/flags[/vendor]" separated by blanks; vendor "P" is the phone camera app's.
    QList<Selected> out;
    // Empty parts must be skipped: splitting "" would otherwise yield one empty part, and so a
    // camera with status 0 instead of an empty selection.
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList fields = part.split(QLatin1Char('/'));
        Selected camera;
        // value() returns an empty string past the end of the list and toInt() turns that into 0,
        // so a part without flags reads as flags 0. A mistyped number also becomes 0 without any
        // failure.
        camera.status = fields.value(0).toInt();
        camera.flags = fields.value(1).toInt();
        // A part without a third field compares unequal to "P" and so becomes an ordinary camera.
        // The comparison is case-sensitive.
        camera.vendor = fields.value(2) == QLatin1String("P") ? QStringLiteral("Borvath") : QStringLiteral("Korvix");
        out << camera;
    }
    return out;
}

// Each right is found by searching for its letter, so order and repetition do not matter, and a
// letter left out is a right withheld. "eam" is therefore everything but operation 5.
CamListRules::Rights Rights(const QString &text)
{
    // Letters of the rights held: r (operation 5), e (17), a (18), m (manager).
    CamListRules::Rights rights;
    rights.removeRecordings = text.contains(QLatin1Char('r'));
    rights.edit = text.contains(QLatin1Char('e'));
    rights.add = text.contains(QLatin1Char('a'));
    rights.manager = text.contains(QLatin1Char('m'));
    return rights;
}

// The commands as letters: D delete, E edit, B edit batch, S stream path, n enable item,
// d disable item, N enable button.
QString Letters(const CamListRules::Commands &c)
{
    QString out;
    out += c.deleteBtn ? QLatin1Char('D') : QLatin1Char('-');
    out += c.edit ? QLatin1Char('E') : QLatin1Char('-');
    out += c.editBatch ? QLatin1Char('B') : QLatin1Char('-');
    out += c.streamPath ? QLatin1Char('S') : QLatin1Char('-');
    out += c.enableItem ? QLatin1Char('n') : QLatin1Char('-');
    out += c.disableItem ? QLatin1Char('d') : QLatin1Char('-');
    out += c.enableBtn ? QLatin1Char('N') : QLatin1Char('-');
    return out;
}

}  // namespace

// Qt Test finds the private slots through the meta-object. A slot named X_data fills a table, and
// X then runs once for each row, reading its columns with QFETCH. The two names must match
// exactly, and a new test has to be declared among these slots or it is not run. The tests share
// no members, so a row does not depend on what another row left behind.
class tst_CamListRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other tests. When it fails, none of them is run, so a
    // broken environment shows up as one failure here.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void entryOrder_data();
    void entryOrder();
    void sortTexts_data();
    void sortTexts();
    void statusClasses_data();
    void statusClasses();
    void entryKeys_data();
    void entryKeys();
    void commands_data();
    void commands();
    void phoneWording_data();
    void phoneWording();
    void appIcons_data();
    void appIcons();
    void previewRules_data();
    void previewRules();
    void deleteTexts();
    void appIconVeil();
    void shortcutRecord_data();
    void shortcutRecord();
};

// The groups column reads from left to right: "|" separates groups whose order is fixed, and ","
// joins keys that compare as equal. "1|3,16|7|2" demands 1 first, then 3 and 16 in either order,
// then 7, then 2.
void tst_CamListRules::entryOrder_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("keys");
    // Keys of one group are equivalent: each group must come before the next one.
    QTest::addColumn<QString>("groups");

    QTest::newRow("status") << "cam_status" << QStringList{"7", "1", "2", "3", "16"} << "1|3,16|7|2";
    // Statuses 11 and -1 have no place of their own, so they come after the deleted status 2 and
    // tie with each other. Status 15 does have a place, between 1 and 2.
    QTest::newRow("status: any other after deleted, -1 with them")
        << "cam_status" << QStringList{"-1", "2", "11", "15", "1"} << "1|15|2|-1,11";
    QTest::newRow("device") << "cam_device" << QStringList{"2", "64", "1", "4096"} << "1|4096|64|2";
    // The device order is a fixed ranking and not a numeric one: 4096 comes before 64, and 2 comes
    // after both. A kind outside the ranking, such as 999, goes to the end.
    QTest::newRow("device: all kinds")
        << "cam_device" << QStringList{"999", "2", "64", "4096", "128", "8", "4", "1"} << "1|4|8|128|4096|64|2|999";
    // Compared as text, "10" would come before "9". The expected order shows that group keys are
    // compared as numbers, with the negative one first.
    QTest::newRow("group by number") << "cam_group" << QStringList{"10", "9", "-1"} << "-1|9|10";
    QTest::newRow("brand: byte order, unrecognized last")
        << "cam_brand" << QStringList{"unrecognized", "korvix", "Ambrel"} << "Ambrel|korvix|unrecognized";
    // Byte order puts capitals before small letters: "B" is 0x42, "a" is 0x61 and "b" is 0x62. A
    // locale-aware or case-blind comparison would give another order and fail this row.
    QTest::newRow("other category: byte order") << "layout" << QStringList{"b", "B", "a"} << "B|a|b";
}

void tst_CamListRules::entryOrder()
{
    QFETCH(QString, category);
    QFETCH(QStringList, keys);
    QFETCH(QString, groups);
    const CamCategoryCompareFunc less = CamCategoryCompareOf(category);
    std::vector<std::string> sorted;
    for (const QString &key : keys)
        sorted.push_back(key.toStdString());
    // The comparison function is used in a real sort instead of on single pairs, so it has to be
    // consistent over the whole list of keys.
    std::stable_sort(sorted.begin(), sorted.end(), less);
    // Walk the groups: every key of a group sorts after all keys of the groups before it.
    QStringList expected = groups.split(QLatin1Char('|'));
    // This is the position in the sorted list where the current group starts. For "1|3,16|7|2" it
    // takes the values 0, 1, 3 and 4, so the second group is compared with positions 1 and 2.
    int at = 0;
    for (const QString &group : expected) {
        const QStringList members = group.split(QLatin1Char(','));
        QStringList got;
        for (int i = 0; i < members.size(); ++i)
            got << QString::fromStdString(sorted.at(size_t(at + i)));
        // Keys of one group may come out in any order, so both sides are put in plain text order
        // before the comparison. For the group "3,16" both lists become 16, 3.
        std::sort(got.begin(), got.end());
        QStringList want = members;
        std::sort(want.begin(), want.end());
        QCOMPARE(got, want);
        at += members.size();
    }
    // A strict weak order: no key sorts before itself.
    for (const std::string &key : sorted)
        QVERIFY(!less(key, key));
}

void tst_CamListRules::sortTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<int>("sortOrder");
    // The role is cast to int because Qt Test checks the type of each value against its column,
    // and this column was added as int.
    QTest::newRow("name, desc") << "name" << "desc" << int(CAM_ROLE_NAME_KEY) << 1;
    QTest::newRow("ip, asc") << "ip" << "asc" << int(CAM_ROLE_ADDRESS_KEY) << 0;
    QTest::newRow("id") << "id" << "asc" << int(CAM_ROLE_ORDER_KEY) << 0;
    // A field name that is not known falls back to the order role, the same one "id" maps to,
    // while the sort direction is still honoured: "desc" gives 1.
    QTest::newRow("unknown field: creation order") << "model" << "desc" << int(CAM_ROLE_ORDER_KEY) << 1;
    // An unknown direction has no such fallback. It gives -1, which is distinct from 0 for "asc"
    // and 1 for "desc".
    QTest::newRow("unknown order") << "name" << "up" << int(CAM_ROLE_NAME_KEY) << -1;
    QTest::newRow("case matters") << "Name" << "ASC" << int(CAM_ROLE_ORDER_KEY) << -1;
}

void tst_CamListRules::sortTexts()
{
    QFETCH(QString, type);
    QFETCH(QString, order);
    QFETCH(int, sortType);
    QFETCH(int, sortOrder);
    QCOMPARE(CamListWidget::MapToSortType(type), sortType);
    QCOMPARE(CamListWidget::MapToSortOrder(order), sortOrder);
}

// Filters 1, 3 and 12 each take in several statuses: 3 accepts 3, 16 and 18 but not 19. The
// refused rows matter as much as the accepted ones, since they mark where a class ends. A filter
// such as 2 stands only for itself.
void tst_CamListRules::statusClasses_data()
{
    // A status entry or filter stands for a class of statuses; the pushed rows and the list
    // request must agree on it.
    QTest::addColumn<int>("filterStatus");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("matches");
    QTest::newRow("normal: normal") << 1 << 1 << true;
    QTest::newRow("normal: recording without schedule") << 1 << 9 << true;
    QTest::newRow("normal: 14") << 1 << 14 << true;
    QTest::newRow("normal: not disabled") << 1 << 5 << false;
    QTest::newRow("normal: not deleted") << 1 << 2 << false;
    QTest::newRow("disconnected: disconnected") << 3 << 3 << true;
    QTest::newRow("disconnected: 16") << 3 << 16 << true;
    QTest::newRow("disconnected: 18") << 3 << 18 << true;
    QTest::newRow("disconnected: not 19") << 3 << 19 << false;
    QTest::newRow("disconnected: not normal") << 3 << 1 << false;
    QTest::newRow("others: 0") << 12 << 0 << true;
    QTest::newRow("others: 13") << 12 << 13 << true;
    QTest::newRow("others: 8") << 12 << 8 << true;
    QTest::newRow("others: not normal") << 12 << 1 << false;
    QTest::newRow("others: not deleted") << 12 << 2 << false;
    QTest::newRow("others: not 7") << 12 << 7 << false;
    QTest::newRow("any other: itself") << 2 << 2 << true;
    QTest::newRow("any other: only itself") << 2 << 12 << false;
}

void tst_CamListRules::statusClasses()
{
    QFETCH(int, filterStatus);
    QFETCH(int, status);
    QFETCH(bool, matches);
    QCOMPARE(CamListRules::StatusMatches(filterStatus, status), matches);
}

// The key column holds the result of the call without a fallback, so "-1" here means that no key
// was found. entryKeys relies on this for its second check, so a row whose entry really is -1
// cannot be written in this table.
void tst_CamListRules::entryKeys_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    QTest::newRow("a text") << R"({"entry":"Axis"})" << "Axis";
    QTest::newRow("a number") << R"({"entry":3})" << "3";
    QTest::newRow("a whole number written as a fraction") << R"({"entry":3.0})" << "3";
    // This is the largest unsigned 64-bit number. It must keep all its digits, which a conversion
    // through a signed integer or a double would not do.
    QTest::newRow("a large number") << R"({"entry":18446744073709551615})" << "18446744073709551615";
    QTest::newRow("a fraction is no key") << R"({"entry":2.5})" << "-1";
    QTest::newRow("a boolean is no key") << R"({"entry":true})" << "-1";
    QTest::newRow("an object is no key") << R"({"entry":{"id":1}})" << "-1";
    QTest::newRow("missing") << R"({"category":"cam_status"})" << "-1";
    QTest::newRow("not an object") << R"([1])" << "-1";
}

void tst_CamListRules::entryKeys()
{
    QFETCH(QString, entry);
    QFETCH(QString, key);
    QCOMPARE(CamListRules::EntryKey(ParseJsonOk(entry)), key);
    // The same entry is read again with a fallback of the caller's choice. Only rows without a
    // usable key may return it: 2.5 gives "none", while 3.0 still gives "3".
    QCOMPARE(CamListRules::EntryKey(ParseJsonOk(entry), QStringLiteral("none")),
             key == QLatin1String("-1") ? QStringLiteral("none") : key);
}

// Most neighbouring rows differ in one input, so a failure points to the rule that changed. The
// commands column is the text built by Letters, so its places mean delete, edit, edit batch,
// stream path, enable item, disable item and enable button.
void tst_CamListRules::commands_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("batchSources");
    QTest::addColumn<QString>("commands");

    QTest::newRow("nothing selected") << "" << "reamm" << true << "-------";
    QTest::newRow("one normal camera, every right") << "1/0" << "ream" << true << "DEBS-dN";
    // Compared with the row above, only batchSources differs and only the B is lost: batch editing
    // depends on it, single editing does not.
    QTest::newRow("one normal camera, one source only") << "1/0" << "ream" << false << "DE-S-dN";
    // A deleted camera in the selection makes deletion depend on operation 5. Without it nothing
    // is left; with it, in the next row, deletion alone is allowed.
    QTest::newRow("normal and deleted, without op 5") << "1/0 2/0" << "eam" << true << "-------";
    QTest::newRow("normal and deleted, with op 5") << "1/0 2/0" << "ream" << true << "D------";
    // A second camera takes away edit, batch edit and stream path, which need a single one, while
    // delete, disable and the enable button also work on several.
    QTest::newRow("two normal cameras") << "1/0 1/0" << "ream" << true << "D----dN";
    QTest::newRow("disabled camera") << "7/0" << "ream" << true << "DEB-n-N";
    // Flag 4 marks a change in progress. The status is still 7, as in the row above, but only
    // deletion remains.
    QTest::newRow("disabled while enabling") << "7/4" << "ream" << true << "D------";
    QTest::newRow("normal while disabling") << "1/2" << "ream" << true << "D--S---";
    // Flag 16 on the whole selection removes even deletion, although statuses 1 and 7 allow it
    // when the flag is not set.
    QTest::newRow("all deleting") << "1/16 7/16" << "ream" << true << "-------";
    // One camera with status 11 is enough to block every command for the whole selection,
    // including those the normal camera next to it would allow.
    QTest::newRow("migrating first: no edit") << "11/0 1/0" << "ream" << true << "-------";
    QTest::newRow("single migrating camera") << "11/0" << "ream" << true << "-------";
    QTest::newRow("server disconnected") << "10/0" << "ream" << true << "-------";
    QTest::newRow("unrecognized device") << "8/1" << "ream" << true << "D------";
    QTest::newRow("disconnected camera is editable") << "3/0" << "ream" << true << "DEB--dN";
    QTest::newRow("only deleted cameras") << "2/0 2/0" << "ream" << true << "D------";
    QTest::newRow("without op 17") << "1/0" << "ram" << true << "D--S---";
    QTest::newRow("without op 18") << "1/0" << "rem" << true << "-EBS-dN";
    // Only the stream path depends on the manager right. The row without operation 17 shows the
    // reverse: there the stream path stays while edit, disable and the enable button go.
    QTest::newRow("not a manager: no stream path") << "1/0" << "rea" << true << "DEB--dN";
    QTest::newRow("one phone camera") << "1/0/P" << "ream" << true << "D--S---";
    QTest::newRow("phone camera and another") << "1/0/P 7/0" << "ream" << true << "D------";
}

void tst_CamListRules::commands()
{
    QFETCH(QString, selection);
    QFETCH(QString, rights);
    QFETCH(bool, batchSources);
    QFETCH(QString, commands);
    QCOMPARE(Letters(CamListRules::EvaluateCommands(Selection(selection), Rights(rights), batchSources)), commands);
}

void tst_CamListRules::phoneWording_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("deleteText");
    // "Unpair" needs two things at once: every selected camera is a phone camera, and at least one
    // of them is not yet deleted. The next two rows each break one of these conditions and get
    // "Delete".
    QTest::newRow("phone cameras, one not deleted") << "2/0/P 1/0/P" << true << "Unpair";
    QTest::newRow("phone cameras, all deleted") << "2/0/P 2/0/P" << true << "Delete";
    QTest::newRow("a normal camera among them") << "1/0/P 1/0" << true << "Delete";
    QTest::newRow("nothing selected keeps the texts") << "" << false << "";
}

void tst_CamListRules::phoneWording()
{
    QFETCH(QString, selection);
    QFETCH(bool, applied);
    QFETCH(QString, deleteText);
    const CamListRules::Commands c = CamListRules::EvaluateCommands(Selection(selection), Rights("ream"), true);
    QCOMPARE(c.applyWording, applied);
    // Without applied wording there is no text to compare, because an empty selection leaves the
    // present texts as they are.
    if (applied)
        QCOMPARE(CamListRules::DeleteText(c.allPhone, c.anyPhoneNotDeleted), deleteText);
}

void tst_CamListRules::appIcons_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<bool>("edit");
    // Per icon in APP_ICON order (two-way audio, PTZ, fisheye, intercom, analytics, I/O port):
    // "-" hidden, "v" shown disabled, "V" shown enabled.
    QTest::addColumn<QString>("icons");

    // Every camera below has audio output, a PTZ icon, a fisheye stream and digital inputs.
    QTest::newRow("normal PTZ camera") << true << 1 << 0 << 4 << true << "VVV-VV";
    QTest::newRow("disconnected") << true << 3 << 0 << 4 << true << "vvv-vv";
    QTest::newRow("disconnected intercom") << true << 3 << 0 << 128 << true << "vvvvvv";
    QTest::newRow("server disconnected intercom") << true << 10 << 0 << 128 << true << "vvvvvv";
    // Status 7 disables the other icons but keeps the intercom enabled. Statuses 3 and 10 in the
    // rows above disable it as well, so this exception must not be widened to every unusable
    // camera.
    QTest::newRow("disabled intercom: its log stays usable") << true << 7 << 0 << 128 << true << "vvvVvv";
    QTest::newRow("disabling") << true << 1 << 2 << 1 << true << "vvv-vv";
    QTest::newRow("without op 17") << true << 1 << 0 << 1 << false << "vvv-vv";
    QTest::newRow("none or several selected") << false << 1 << 0 << 128 << true << "------";
}

void tst_CamListRules::appIcons()
{
    QFETCH(bool, single);
    QFETCH(int, status);
    QFETCH(int, flags);
    QFETCH(int, deviceType);
    QFETCH(bool, edit);
    QFETCH(QString, icons);
    CamListRules::AppCamera camera;
    camera.status = status;
    camera.flags = flags;
    camera.deviceType = deviceType;
    camera.audioOut = true;
    camera.ptzIcon = true;
    camera.fisheyeType = 1;
    camera.diNum = 2;
    // A null camera stands for a selection of none or several. The result still has one state per
    // icon, all of them hidden, so the text is "------" and not empty.
    const auto states = CamListRules::EvaluateAppIcons(single ? &camera : nullptr, edit);
    QString got;
    // Visibility is tested first, so a hidden icon reads as "-" whatever its enabled state is.
    for (const CamListRules::IconState &state : states)
        got += !state.visible ? QLatin1Char('-') : state.enabled ? QLatin1Char('V') : QLatin1Char('v');
    QCOMPARE(got, icons);

    // Each capability shows only its own icon.
    CamListRules::AppCamera plain;
    // Only the status is set; the capabilities keep their default values. Analytics is the one
    // icon still shown, so it does not depend on any capability set above.
    plain.status = 1;
    const auto bare = CamListRules::EvaluateAppIcons(&plain, true);
    QVERIFY(!bare[CamListRules::APP_ICON_TWO_WAY_AUDIO].visible && !bare[CamListRules::APP_ICON_PTZ].visible);
    QVERIFY(!bare[CamListRules::APP_ICON_FISHEYE].visible && !bare[CamListRules::APP_ICON_INTERCOM].visible);
    QVERIFY(bare[CamListRules::APP_ICON_ANALYTICS].visible && !bare[CamListRules::APP_ICON_IO_PORT].visible);
    // The I/O port icon shows for inputs or outputs alone.
    CamListRules::AppCamera outputs = plain;
    outputs.doNum = 1;
    QVERIFY(CamListRules::EvaluateAppIcons(&outputs, true)[CamListRules::APP_ICON_IO_PORT].visible);
    CamListRules::AppCamera inputs = plain;
    inputs.diNum = 1;
    QVERIFY(CamListRules::EvaluateAppIcons(&inputs, true)[CamListRules::APP_ICON_IO_PORT].visible);
}

void tst_CamListRules::previewRules_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("privilege");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("itemType");
    QTest::newRow("normal camera") << 1 << 31 << 1 << true << true << 0;
    QTest::newRow("intercom") << 1 << 31 << 128 << true << true << 6;
    // The device type is a set of bits: 128 | 4 is 132, and the intercom bit in it still gives
    // item type 6. Comparing the whole number with 128 would miss this camera.
    QTest::newRow("intercom among other bits") << 1 << 2 << (128 | 4) << true << true << 6;
    // The privilege is a bit mask. 31 is 11111 in binary and 29 is 11101, so the missing bit is
    // the one worth 2; the row above passes with that bit alone. The camera still counts as
    // playable, because status and privilege are judged separately.
    QTest::newRow("no live-view bit") << 1 << 29 << 1 << true << false << 0;
    QTest::newRow("disabled camera does nothing") << 7 << 31 << 1 << false << true << 0;
}

void tst_CamListRules::previewRules()
{
    QFETCH(int, status);
    QFETCH(int, privilege);
    QFETCH(int, deviceType);
    QFETCH(bool, plays);
    QFETCH(bool, allowed);
    QFETCH(int, itemType);
    QCOMPARE(CamListRules::IsPreviewPlayable(status), plays);
    QCOMPARE(CamListRules::HasLiveViewPriv(privilege), allowed);
    QCOMPARE(CamListRules::PreviewItemType(deviceType), itemType);
}

// The flag selects between two sets of texts: with true they also name the detection results. The
// remove and keep options are compared in full, the confirmations only by a characteristic part.
void tst_CamListRules::deleteTexts()
{
    QCOMPARE(StrTable::LoadStr(CamListRules::RemoveOptionId(false)), QStringLiteral("Remove all recorded files (including locked items)"));
    QCOMPARE(StrTable::LoadStr(CamListRules::KeepOptionId(false)), QStringLiteral("Keep all recorded files"));
    QCOMPARE(StrTable::LoadStr(CamListRules::RemoveOptionId(true)), QStringLiteral("Remove all recorded files and detection results"));
    QCOMPARE(StrTable::LoadStr(CamListRules::KeepOptionId(true)), QStringLiteral("Keep all recorded files and detection results"));
    QVERIFY(StrTable::LoadStr(CamListRules::DeletedConfirmId(true)).contains(QStringLiteral("detection results")));
    QVERIFY(StrTable::LoadStr(CamListRules::DeletedConfirmId(false)).startsWith(QStringLiteral("Deleting the selected")));
}

void tst_CamListRules::appIconVeil()
{
    QWidget holder;
    // A style sheet set on the parent also applies to its children, so the icon gets the panel's
    // rules without having a sheet of its own.
    holder.setStyleSheet(AppPanelIcon::PanelRules());
    CamAppIcon icon(&holder, QStringLiteral("PTZ_48.png"), QStringLiteral("Live View Analytics"));
    icon.SetDisabledTooltip(QStringLiteral("Not now"));
    QVERIFY(icon.isHidden());
    QVERIFY(!icon.isEnabled());
    QCOMPARE(icon.size(), QSize(100, 90));
    QCOMPARE(icon.toolTip(), QStringLiteral("<a>Not now</a>"));
    QCOMPARE(icon.cursor().shape(), GetCursor(CURSOR_ARROW).shape());
    QVERIFY(icon.GetImagePath().endsWith(QStringLiteral("CamAppIcon/PTZ_48.png")));
    // Veiled in translucent grey from corner to corner while disabled.
    const QImage veiled = icon.grab().toImage();
    for (const QPoint &corner : {QPoint(0, 0), QPoint(99, 89)}) {
        const QColor colour = veiled.pixelColor(corner);
        // The tolerance of 1 absorbs rounding. A translucent colour is stored multiplied by its
        // alpha: 238 * 128 / 255 is about 119.5, kept as 119 or 120, which reads back as about 237
        // or 239.
        QVERIFY2(qAbs(colour.alpha() - 0x80) <= 1 && qAbs(colour.red() - 238) <= 1 && qAbs(colour.blue() - 238) <= 1,
                 qPrintable(colour.name(QColor::HexArgb)));
    }

    // Qt delivers the change of the enabled state within this call, so tooltip, cursor and
    // painting can be checked at once, without running the event loop.
    icon.setEnabled(true);
    QCOMPARE(icon.grab().toImage().pixelColor(0, 0).alpha(), 0);
    QCOMPARE(icon.toolTip(), QStringLiteral("<a>Live View Analytics</a>"));
    QCOMPARE(icon.cursor().shape(), GetCursor(CURSOR_POINTING_HAND).shape());
    // Disabling again must bring back the veil and the first tooltip. This catches an icon that is
    // set up correctly once but does not follow later changes.
    icon.setEnabled(false);
    QCOMPARE(icon.grab().toImage().pixelColor(99, 89).alpha(), veiled.pixelColor(99, 89).alpha());
    QCOMPARE(icon.toolTip(), QStringLiteral("<a>Not now</a>"));
}

void tst_CamListRules::shortcutRecord_data()
{
    QTest::addColumn<bool>("cms");
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("expected");  // the members the record must hold

    // The owner 3 appears as the server entry, the event source and the first half of
    // "00000003-00000042", where owner and camera id are each padded to eight digits. The
    // preview's crvId is nevertheless 0, unlike the one in interactionData.
    QTest::newRow("recording server 3 on a central-management host")
        << true << 3
        << R"({"title": "Gate", "param": {"itemId": 42, "interactionData": {"type": 0, "id": 42, "crvId": 3,
              "idOnRecServer": 1001}, "categInfo": {"type": "server", "entryVal": 3}},
              "launchParams": {"menu:menu_recording": {"className": "BORV.VTRY.App.Event.Instance",
              "blCategItem": true, "filterInfo": {"evtSrcType": 2, "evtSrcId": 3},
              "categInfo": {"type": "evt_cam", "entryVal": "00000003-00000042", "entryValProperty": "id"}},
              "camera:camera_preview": {"className": "BORV.VTRY.App.CameraPreview.Instance", "blHeader": true,
              "mode": 0, "crvId": 0, "camId": 42}}})";
    // Owner 0 is the host itself, and the source type changes from 2 to 1. The row lists only the
    // members it cares about, since members of the record that are not listed here are not
    // compared.
    QTest::newRow("the host itself on a central-management host")
        << true << 0
        << R"({"param": {"categInfo": {"type": "server", "entryVal": 0}}, "launchParams": {"menu:menu_recording":
              {"filterInfo": {"evtSrcType": 1, "evtSrcId": 0}, "categInfo": {"entryVal": "00000000-00000042"}},
              "camera:camera_preview": {"crvId": 0}}})";
    // The owner is 3 here as well, but without central management the category is the camera's
    // brand. The null for filterInfo is met both by a member that is null and by one that is
    // absent, because reading a missing member gives null.
    QTest::newRow("a single host: by brand, no source filter")
        << false << 3
        << R"({"param": {"categInfo": {"type": "cam_brand", "entryVal": "Korvix"}}, "launchParams":
              {"menu:menu_recording": {"filterInfo": null}, "camera:camera_preview": {"crvId": 0, "camId": 42}}})";
}

void tst_CamListRules::shortcutRecord()
{
    QFETCH(bool, cms);
    QFETCH(int, owner);
    QFETCH(QString, expected);
    // The record starts with members a creator would already have set. itemId starts at 0 so that
    // the expected 42 can only come from the call below, while blHasPriv and className must
    // survive it.
    Json::Value record = ParseJsonOk(R"({"className": "BORV.VTRY.App.Camera.Instance",
        "param": {"blIconPathInModule": true, "itemId": 0, "blHasPriv": true}})");
    CamCustomShortcutCreator::FillCameraShortcut(record, 42, 1001, QStringLiteral("Gate"), owner,
                                                 QStringLiteral("Korvix"), cms);
    // The base's members stay.
    QCOMPARE(record["param"]["blHasPriv"].asBool(), true);
    QCOMPARE(record["className"].asString(), std::string("BORV.VTRY.App.Camera.Instance"));
    // Every expected member is there with its value and type (an int entry stays an int).
    const Json::Value want = ParseJsonOk(expected.toUtf8().constData());
    // The check descends only into members named in the expected text and carries the path along
    // for the failure message. It is a std::function because a lambda held in an auto variable
    // could not call itself by name.
    std::function<void(const Json::Value &, const Json::Value &, const std::string &)> check =
        [&check](const Json::Value &w, const Json::Value &g, const std::string &path) {
            if (w.isObject()) {
                // A failed check returns from this call of the lambda only, so the other members
                // are still compared and reported. The return also keeps the loop below from
                // looking up names in a value that is not an object.
                QVERIFY2(g.isObject(), path.c_str());
                for (const std::string &name : w.getMemberNames())
                    check(w[name], g[name], path + "." + name);
                return;
            }
            // The type counts as well as the value: an entry of 3 stored as the text "3" fails,
            // even though it would look the same on screen.
            QVERIFY2(w == g && w.type() == g.type(), (path + ": " + VTRYJson::Write(g)).c_str());
        };
    check(want, record, "");
}

// The macro supplies main() and creates the application object before the tests run; the widgets
// in appIconVeil cannot exist without it.
QTEST_MAIN(tst_CamListRules)
#include "tst_CamListRules.moc"
