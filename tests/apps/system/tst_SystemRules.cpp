// The system app's rules without widgets: every volume and drive status key to its text and
// colour (both spellings of the older format's keys, a key in the wrong case, keys of the other
// table), capacity, temperature and percentage colour texts, volume names, the used percentage
// of a card; the storage reply read (volume order, merging, bounds, members of another type);
// the information reply read and the rows of the four panels (CPU, clock rate, memory,
// temperature, power supplies, expansion units, external devices, uptime); the firmware replies
// read (states, versions, a beta, members of another type), their status texts and the download
// progress texts; the time settings read, the save's "TimeSetting" per mode, the server value,
// the clock text and the time tab offline (dirtiness per mode, the zone list, a save with no
// change); the 802.1X page offline (the settings reply read, the rows per method, the enable
// switch, the parameters of a save and a test, dirtiness, the certificate rows, the status
// texts) and the certificate upload's body and refusals.

#include <QTranslator>
#include <cmath>
#include <QtTest>

#include <json/json.h>

#include "apps/system/AuthUploadWin.h"
#include "apps/system/BroadcastAddrValidator.h"
#include "apps/system/DisplayField.h"
#include "apps/system/GatewayAddrValidator.h"
#include "apps/system/NetAddressMove.h"
#include "apps/system/NetEditAuth.h"
#include "apps/system/NetEditIPv6.h"
#include "apps/system/NetInterfaceInfo.h"
#include "apps/system/NetSettingHelper.h"
#include "apps/system/NetworkIPv4.h"
#include "apps/system/NetworkListDelegate.h"
#include "apps/system/StorageCapUtils.h"
#include "apps/system/SubnetValidator.h"
#include "apps/system/SysFirmwareReader.h"
#include "apps/system/SysTimeReader.h"
#include "apps/system/SysTimeWidget.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include <QTextDocumentFragment>
#include "apps/system/SysInfoReader.h"
#include "apps/system/SysInfoUtils.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::ParseJsonOk;

namespace {

// The expected colours are compared as exact strings by the volume, drive and capacity tests, so
// the upper-case hex digits matter there. The 802.1X status test compares without regard to case,
// and the firmware rich text spells its own colours out in lower case instead of using these
// constants.
const char kBlue[] = "#19A1FF";
const char kGreen[] = "#1CA600";
const char kOrange[] = "#C77C10";
const char kRed[] = "#FA4B4B";

// Labels come out in row order with repeats kept, so an index found in this list is also the index
// of the row in the list passed in. powerAndThermal() relies on that when it turns a lastIndexOf()
// of a label into a row.
QStringList Labels(const QList<SysInfoRow> &rows)
{
    QStringList labels;
    for (const SysInfoRow &row : rows)
        labels << row.label;
    return labels;
}

QString ValueOf(const QList<SysInfoRow> &rows, const QString &label)
{
    for (const SysInfoRow &row : rows) {
        if (row.label == label)
            return row.value;
    }
    return QStringLiteral("<none>");
}

// Reads the reply into a fresh state at clock value 1000. BasicRows() is later called with the
// same 1000, so no time has passed between the reading and the rows; periodicKeepsTheRest() moves
// the clock on from there.
SysInfoState Overview(const char *json)
{
    SysInfoState state;
    SysInfoReader::ReadOverview(ParseJsonOk(QString::fromUtf8(json)), 1000, state);
    return state;
}

}  // namespace

// Qt Test runs these private slots in the order they are declared, and a slot with the suffix
// _data fills the table for the slot of the same name. A new test therefore needs its declaration
// here as well as its body, and the name of its table must match or its QFETCH lines find no
// column. The tests build their own pages and states; the session that ipv6ReadOnlyInACluster()
// changes is shared and is reset by that test.
class tst_SystemRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void volumeStatus_data();
    void volumeStatus();
    void driveStatus_data();
    void driveStatus();
    void volumeTableIsWhole();
    void unknownKeyJournaledOnce();
    void capacityText_data();
    void capacityText();
    void temperatureText_data();
    void temperatureText();
    void capacityColor_data();
    void capacityColor();
    void volumeName_data();
    void volumeName();
    void usedPercentage_data();
    void usedPercentage();
    void storageReply_data();
    void storageReply();
    void storageBounds();
    void uptime_data();
    void uptime();
    void basicRows_data();
    void basicRows();
    void powerAndThermal();
    void versionAndTimeRows();
    void externalDevices_data();
    void externalDevices();
    void periodicKeepsTheRest();
    void firmwareInfo_data();
    void firmwareInfo();
    void firmwareStatusRichText();
    void firmwareStatus_data();
    void firmwareStatus();
    void progressText_data();
    void progressText();
    void displayName_data();
    void displayName();
    void linkText_data();
    void linkText();
    void linkStatus_data();
    void linkStatus();
    void interfaceRows();
    void interfaceRowBounds();
    void saveParameters_data();
    void saveParameters();
    void certificateErrors_data();
    void certificateErrors();
    void saveReplies_data();
    void saveReplies();
    void moveVerdict_data();
    void moveVerdict();
    void movePoll_data();
    void movePoll();
    void addressValidators_data();
    void addressValidators();
    void gatewayCheckedAgainWhenTheMaskIsLeft();
    void ipv4Settings_data();
    void ipv4Settings();
    void ipv4DirtyThroughShownFieldsOnly_data();
    void ipv4DirtyThroughShownFieldsOnly();
    void ipv4VlanRange_data();
    void ipv4VlanRange();
    void ipv4ClusterRules_data();
    void ipv4ClusterRules();
    void ipv4BasicEditHidesVlan();
    void ipv6Type_data();
    void ipv6Type();
    void ipv6Load_data();
    void ipv6Load();
    void ipv6SaveCalls_data();
    void ipv6SaveCalls();
    void ipv6TypeSwitch_data();
    void ipv6TypeSwitch();
    void ipv6DirtyThroughShownFieldsOnly_data();
    void ipv6DirtyThroughShownFieldsOnly();
    void ipv6PrefixLengthDefault();
    void ipv6ReadOnlyInACluster();
    void ipv6LabelsWhole();
    void ipv6RowsIndentedAsIpv4_data();
    void ipv6RowsIndentedAsIpv4();
    void timeReply_data();
    void timeReply();
    void timeZonesBounded();
    void timeSetting_data();
    void timeSetting();
    void timeServerValue_data();
    void timeServerValue();
    void timeClockText_data();
    void timeClockText();
    void timeAnswered_data();
    void timeAnswered();
    void timeTabDirty_data();
    void timeTabDirty();
    void timeTabReload();
    void timeTabNoChangeSave();
    void authReply_data();
    void authReply();
    void authMethodRows_data();
    void authMethodRows();
    void authEnableSwitch();
    void authSetParams_data();
    void authSetParams();
    void authSavedSecret_data();
    void authSavedSecret();
    void authDirty_data();
    void authDirty();
    void authCertRows_data();
    void authCertRows();
    void authStatusText_data();
    void authStatusText();
    void authLegal_data();
    void authLegal();
    void certUploadRefusal_data();
    void certUploadRefusal();
    void certUploadBody();
};

void tst_SystemRules::initTestCase()
{
    // Qt Test skips the other tests when this slot fails, so an environment that does not come up
    // is reported once here instead of as a failure in each widget test.
    QVERIFY(InitKitTestEnv(false));
}

// The type column holds the status type as a number. In this table colour and type go together: 0
// is blue for work in progress, 1 green, 2 orange, 3 red. The drive table below breaks that
// pairing, so the two columns are checked separately in both.
void tst_SystemRules::volumeStatus_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("type");
    QTest::newRow("normal") << "normal"
                            << "Normal" << kGreen << 1;
    QTest::newRow("warning is orange") << "warning"
                                       << "Warning" << kOrange << 2;
    QTest::newRow("degrade") << "degrade"
                             << "Degraded" << kRed << 3;
    // The same key gives blue and type 0 for a volume but green and type 1 for a drive, so the two
    // tables cannot share one lookup.
    QTest::newRow("repairing runs") << "repairing"
                                    << "Repairing" << kBlue << 0;
    QTest::newRow("Healthy") << "Healthy"
                             << "Healthy" << kGreen << 1;
    // Keys are matched with their exact case: "Healthy" is known, "healthy" is not. An unknown key
    // gets the text "--", red and type 3, so a state the client does not know shows as bad and not
    // as good.
    QTest::newRow("healthy in lower case is unknown") << "healthy"
                                                      << "--" << kRed << 3;
    QTest::newRow("Unhealthy") << "Unhealthy"
                               << "Abnormal" << kRed << 3;
    QTest::newRow("online") << "online"
                            << "Ready" << kGreen << 1;
    QTest::newRow("offline") << "offline"
                             << "Offline" << kRed << 3;
    // The four migrate and convert keys share one text but are separate whole keys; the trailing 2
    // belongs to the key. Matching a prefix is not what this table asks for.
    QTest::newRow("migrate plx") << "migrate_to_plx2"
                                 << "Changing" << kBlue << 0;
    QTest::newRow("migrate bhr") << "migrate_to_bhr2"
                                 << "Changing" << kBlue << 0;
    QTest::newRow("convert plx") << "convert_plx_to_pool"
                                 << "Changing" << kBlue << 0;
    QTest::newRow("convert bhr") << "convert_bhr_to_pool"
                                 << "Changing" << kBlue << 0;
    QTest::newRow("expand plx") << "expand_unfinished_plx"
                                << "Expanding" << kBlue << 0;
    QTest::newRow("expand bhr") << "expand_unfinished_bhr"
                                << "Expanding" << kBlue << 0;
    QTest::newRow("raid reshaping") << "raid_reshaping"
                                    << "Adding disk" << kBlue << 0;
    // The dashes are part of this status's own text and are not the answer for an unknown key.
    // Colour and type tell the two apart: green and 1 here, red and 3 for an unknown key.
    QTest::newRow("schedule text as it stands") << "schedule_on"
                                                << "Scheduled on --" << kGreen << 1;
    QTest::newRow("paused") << "paused"
                            << "Paused" << kOrange << 2;
    QTest::newRow("wait for another task") << "wait_for_another_task"
                                           << "Waiting for another task to finish" << kGreen << 1;
    QTest::newRow("last row") << "enable_btrfs_free_space_tree"
                              << "Enabling cache for free space management" << kBlue << 0;
    // This key is known to the drive table, where it reads "Hot Spare" in green. Asking the volume
    // functions for it must end as unknown, which shows that the volume lookup does not fall back
    // to the drive table.
    QTest::newRow("drive key hotspare") << "hotspare"
                                        << "--" << kRed << 3;
    QTest::newRow("empty") << ""
                           << "--" << kRed << 3;
    // The key is not trimmed before the lookup, so one leading blank makes a known key unknown.
    QTest::newRow("blank around") << " normal"
                                  << "--" << kRed << 3;
}

void tst_SystemRules::volumeStatus()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, color);
    QFETCH(int, type);
    QCOMPARE(StorageCapUtils::GetVolStatusStr(key), text);
    QCOMPARE(StorageCapUtils::GetVolTextColor(key), color);
    // The enumeration is cast so that it compares with the int column and a mismatch is printed as
    // two numbers.
    QCOMPARE(int(StorageCapUtils::GetVolStatusType(key)), type);
}

// Here colour does not follow from type: both warning keys have type 2, as a volume warning does,
// yet their text is red and not orange. Code that derived the colour from the type would pass the
// volume table and fail this one.
void tst_SystemRules::driveStatus_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("type");
    QTest::newRow("normal") << "normal"
                            << "Normal" << kGreen << 1;
    QTest::newRow("initialised") << "sys_partition_normal"
                                 << "Initialized" << kGreen << 1;
    QTest::newRow("crashed") << "crashed"
                             << "Crashed" << kRed << 3;
    QTest::newRow("system crashed") << "system_crashed"
                                    << "System Partition Failed" << kRed << 3;
    // A drive that has not been initialised counts as a normal state, green and type 1, although
    // its text is a negative one.
    QTest::newRow("not initialised") << "not_use"
                                     << "Not Initialized" << kGreen << 1;
    QTest::newRow("hot spare") << "hotspare"
                               << "Hot Spare" << kGreen << 1;
    QTest::newRow("bad sectors is red") << "unc_warning"
                                        << "Warning" << kRed << 2;
    QTest::newRow("life warning is red") << "life_warning"
                                         << "Warning" << kRed << 2;
    QTest::newRow("testing") << "perf_testing"
                             << "Testing Performance" << kBlue << 0;
    QTest::newRow("repairing is normal") << "repairing"
                                         << "Repairing" << kGreen << 1;
    QTest::newRow("degrade") << "degrade"
                             << "Degraded" << kRed << 3;
    // The counterpart of the hot spare row in the volume table: "online" is a volume key, so the
    // drive functions answer it as unknown.
    QTest::newRow("volume key online") << "online"
                                       << "--" << kRed << 3;
    QTest::newRow("upper case") << "NORMAL"
                                << "--" << kRed << 3;
}

void tst_SystemRules::driveStatus()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, color);
    QFETCH(int, type);
    QCOMPARE(StorageCapUtils::GetDiskStatusText(key), text);
    QCOMPARE(StorageCapUtils::GetDiskTextColor(key), color);
    QCOMPARE(int(StorageCapUtils::GetDiskStatusType(key)), type);
}

// The count is fixed here on purpose: adding or removing a status row fails this test until the
// number is changed with it, so a row cannot be lost unnoticed by the sampled keys above.
void tst_SystemRules::volumeTableIsWhole()
{
    // 68 statuses, the older format's three under both spellings in one row each.
    QCOMPARE(StorageCapUtils::VolStatusRowCount(), 68);
}

// The three rounds ask for two unknown keys and one known key. Each unknown key may be journaled
// once in spite of three lookups, so a status that is painted again and again does not flood the
// journal, and a known key writes nothing. The capture is created before the first lookup because
// a line written earlier would not be counted.
void tst_SystemRules::unknownKeyJournaledOnce()
{
    JournalCapture journal;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(StorageCapUtils::GetVolStatusStr(QStringLiteral("zz_new_state")), QString("--"));
        QCOMPARE(StorageCapUtils::GetDiskStatusText(QStringLiteral("zz_new_drive_state")), QString("--"));
        QCOMPARE(StorageCapUtils::GetVolStatusStr(QStringLiteral("normal")), QString("Normal"));
    }
    const QStringList lines = journal.Lines();
    // filter() matches substrings, so the brackets belong to the check: they pin the whole key and
    // not just a part of it.
    QCOMPARE(lines.filter("Unknown volume status [zz_new_state]").size(), 1);
    QCOMPARE(lines.filter("Unknown drive status [zz_new_drive_state]").size(), 1);
    QCOMPARE(lines.filter("[normal]").size(), 0);
}

// Sizes arrive as text and are divided by 1024 per unit, with the number of decimals chosen by the
// caller. For example 1234567 / 1048576 is 1.17738, shown with two decimals as "1.18 MB".
void tst_SystemRules::capacityText_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // One byte below the first step: 1023 stays in bytes, and the decimals asked for are shown
    // even for whole bytes. 1024 is the first value shown as 1.00 KB.
    QTest::newRow("1023 bytes") << "1023" << 2 << "1023.00 Bytes";
    QTest::newRow("1024 bytes") << "1024" << 2 << "1.00 KB";
    QTest::newRow("1234567 bytes") << "1234567" << 2 << "1.18 MB";
    QTest::newRow("one GB, one decimal") << "1073741824" << 1 << "1.0 GB";
    QTest::newRow("1.5 GB") << "1610612736" << 2 << "1.50 GB";
    // The input comes to 1295516 bytes, which is 1.23550 MB. Rounding that to the nearest two
    // decimals would give 1.24, but the text must read 1.23, while 1.17738 two rows above still
    // becomes 1.18. Replacing the calculation with plain rounding would fail this row.
    QTest::newRow("borderline down") << QString::number(1.2355 * 1024 * 1024, 'f', 0) << 2 << "1.23 MB";
    QTest::newRow("4 TB") << "4398046511104" << 2 << "4.00 TB";
    // TB is the largest unit: 2^50 bytes divided by 2^40 gives 1024.0, which is left as it is
    // instead of moving on to another unit.
    QTest::newRow("past TB stays TB") << "1125899906842624" << 1 << "1024.0 TB";
    // A tiny negative number printed with two decimals reads "-0.00", so zero has a row of its own
    // to keep the sign out.
    QTest::newRow("zero has no minus") << "0" << 2 << "0.00 Bytes";
    QTest::newRow("unparsable") << "abc" << 1 << "0.0 Bytes";
    QTest::newRow("empty") << "" << 1 << "0.0 Bytes";
    QTest::newRow("not finite") << "inf" << 1 << "0.0 Bytes";
    // The expected text is computed because the value, about 90.9 million TB, has more digits than
    // are useful to spell out. The row shows that exponent notation is read and that the value is
    // not squeezed through a 64-bit integer, which ends near 9.2e18.
    QTest::newRow("huge") << "1e20" << 1 << QString::number(1e20 / 1099511627776.0, 'f', 1) + " TB";
}

void tst_SystemRules::capacityText()
{
    QFETCH(QString, bytes);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(StorageCapUtils::GenCapText(bytes, decimals), text);
}

// Fahrenheit is the Celsius value times 9/5 plus 32, rounded to a whole degree: 37 gives 98.6 and
// so 99. At -40 both scales have the same number, which catches a wrong order of the
// multiplication and the addition.
void tst_SystemRules::temperatureText_data()
{
    QTest::addColumn<int>("celsius");
    QTest::addColumn<QString>("text");
    QTest::newRow("40") << 40 << QString::fromUtf8("40 °C / 104 °F");
    QTest::newRow("37 rounds up") << 37 << QString::fromUtf8("37 °C / 99 °F");
    QTest::newRow("-40 meets") << -40 << QString::fromUtf8("-40 °C / -40 °F");
    QTest::newRow("missing is 0") << 0 << QString::fromUtf8("0 °C / 32 °F");
}

void tst_SystemRules::temperatureText()
{
    QFETCH(int, celsius);
    QFETCH(QString, text);
    QCOMPARE(StorageCapUtils::GenTempText(celsius), text);
}

// The percentage picks a colour set, with steps at 80 and 90, and the index picks a colour in the
// set: 0 for text, then the start, middle and end of the bar. The flag forceBlue overrides the
// step, so even 100 percent stays blue.
void tst_SystemRules::capacityColor_data()
{
    QTest::addColumn<int>("percentage");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("forceBlue");
    QTest::addColumn<QString>("color");
    QTest::newRow("79 text") << 79 << 0 << false << kBlue;
    QTest::newRow("80 text") << 80 << 0 << false << kOrange;
    QTest::newRow("89 end") << 89 << 3 << false << "#F27100";
    QTest::newRow("90 start") << 90 << 1 << false << "#FF626F";
    QTest::newRow("90 middle") << 90 << 2 << false << "#EF5151";
    QTest::newRow("100 forced blue") << 100 << 0 << true << kBlue;
    QTest::newRow("0 blue middle") << 0 << 2 << false << "#0084FF";
    // An index outside the set falls back to the text colour at 0 instead of reading past the end
    // of the table.
    QTest::newRow("index out of range reads 0") << 50 << 7 << false << kBlue;
}

void tst_SystemRules::capacityColor()
{
    QFETCH(int, percentage);
    QFETCH(int, index);
    QFETCH(bool, forceBlue);
    QFETCH(QString, color);
    QCOMPARE(StorageCapUtils::GetCapTextColor(percentage, index, forceBlue), color);
}

// The id is split at underscores. The first part, exactly "pool", selects the disk group name and
// other first parts give a volume name; the second part is the number, and later parts are
// ignored, so "pool_1_x" is disk group 1. Without an underscore there is no number and the name is
// empty.
void tst_SystemRules::volumeName_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("volume_1") << "volume_1"
                              << "Volume 1";
    QTest::newRow("pool_2") << "pool_2"
                            << "Disk Group 2";
    QTest::newRow("no underscore") << "volume"
                                   << "";
    QTest::newRow("_3") << "_3"
                        << "Volume 3";
    QTest::newRow("pool_1_x") << "pool_1_x"
                              << "Disk Group 1";
    QTest::newRow("Pool is no pool") << "Pool_1"
                                     << "Volume 1";
}

void tst_SystemRules::volumeName()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QCOMPARE(StorageCapUtils::GenVolName(id), name);
}

void tst_SystemRules::usedPercentage_data()
{
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("percentage");
    QTest::newRow("half") << "50"
                          << "100" << 50;
    QTest::newRow("full") << "100"
                          << "100" << 100;
    QTest::newRow("ceiling") << "1"
                             << "1000" << 1;
    QTest::newRow("above the total") << "150"
                                     << "100" << 100;
    // A total of 0, or one that does not parse, answers 0 before any division is made.
    QTest::newRow("total 0") << "5"
                             << "0" << 0;
    QTest::newRow("total unparsable") << "5"
                                      << "x" << 0;
    QTest::newRow("negative used") << "-5"
                                   << "100" << 0;
}

void tst_SystemRules::usedPercentage()
{
    QFETCH(QString, used);
    QFETCH(QString, total);
    QFETCH(int, percentage);
    QCOMPARE(StorageCapUtils::UsedPercentage(used, total), percentage);
}

// The names column is the order after reading, the count column the number of volume records that
// were objects. The two differ when two records share a number, as the second row shows.
void tst_SystemRules::storageReply_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("drives");
    QTest::newRow("ordered by number")
        << R"({"vol_info": [{"name": "volume_3"}, {"name": "volume_1"}, {"name": "volume_2"}], "hdd_info": []})"
        << QStringList{"volume_1", "volume_2", "volume_3"} << 3 << 0;
    // Volumes are kept by the number in their name, so "volume_1" and "pool_1" fall on the same
    // place and the later record replaces the earlier one. The count still says 2, as it counts
    // the records and not the places.
    QTest::newRow("same number, the later kept")
        << R"({"vol_info": [{"name": "volume_1"}, {"name": "pool_1"}]})" << QStringList{"pool_1"} << 2 << 0;
    // A record without a name counts as number 0 and so comes before volume 2. It is kept, not
    // skipped.
    QTest::newRow("missing name orders as 0")
        << R"({"vol_info": [{"name": "volume_2"}, {"status": "normal"}]})" << QStringList{"", "volume_2"} << 2
        << 0;
    // Of the four list elements only the last is an object, so both the list and the count hold
    // one. The drive list is filtered the same way: the empty array is passed over and the object
    // is read.
    QTest::newRow("no objects skipped")
        << R"({"vol_info": [1, "volume_1", null, {"name": "volume_4"}], "hdd_info": [[], {"diskno": "1"}]})"
        << QStringList{"volume_4"} << 1 << 1;
    QTest::newRow("lists of another type")
        << R"({"vol_info": {"name": "volume_1"}, "hdd_info": "x"})" << QStringList{} << 0 << 0;
    // A member of an unexpected type leaves its field at the default but does not cost the whole
    // record: the volume is still there with an empty name, and so is the drive.
    QTest::newRow("members of another type")
        << R"({"vol_info": [{"name": 7, "status": true, "used_size": 5}], "hdd_info": [{"temp": "40", "diskno": 3}]})"
        << QStringList{""} << 1 << 1;
}

void tst_SystemRules::storageReply()
{
    QFETCH(QString, json);
    QFETCH(QStringList, names);
    QFETCH(int, count);
    QFETCH(int, drives);
    const SysStorageReply reply = SysInfoReader::ReadStorage(ParseJsonOk(json));
    QStringList got;
    for (const SysVolume &volume : reply.volumes)
        got << volume.name;
    QCOMPARE(got, names);
    QCOMPARE(reply.volumeCount, count);
    QCOMPARE(reply.drives.size(), drives);
    // The drives have no column of their own, so the loop checks what holds for the whole table.
    // The disk number is either the text "1" or empty; the number 3 in the last row must not turn
    // into text.
    for (const SysDrive &drive : reply.drives) {
        QVERIFY(drive.temp == 0 || drive.temp == 40);
        QVERIFY(drive.diskNo.isEmpty() || drive.diskNo == "1");
    }
}

// Feeds more records and longer texts than the reader takes. The limits keep a reply of unexpected
// size from growing the lists and texts without end.
void tst_SystemRules::storageBounds()
{
    Json::Value data(Json::objectValue);
    // The reference points at a member that is still null; the first append() turns it into an
    // array inside the reply, so nothing has to be copied back.
    Json::Value &volumes = data["vol_info"];
    for (int i = 0; i < SysInfoReader::kMaxVolumes + 50; ++i) {
        Json::Value volume(Json::objectValue);
        // The numbers differ on purpose. Volumes with the same number are merged, so with repeated
        // names the list would end up shorter than the limit and its size would prove nothing.
        volume["name"] = "volume_" + std::to_string(i);
        volume["desc"] = std::string(5000, 'd');
        volumes.append(volume);
    }
    const SysStorageReply reply = SysInfoReader::ReadStorage(data);
    QCOMPARE(reply.volumeCount, SysInfoReader::kMaxVolumes);
    QCOMPARE(reply.volumes.size(), SysInfoReader::kMaxVolumes);
    // The description is plain ASCII, so its length in characters equals its length in bytes and
    // the byte limit can be compared with QString's size.
    QCOMPARE(reply.volumes.first().desc.size(), SysInfoReader::kMaxTextBytes);
}

// The text is hours, minutes and seconds: 26:03:04 is 26 * 3600 + 3 * 60 + 4 = 93784 seconds,
// shown with a day part because it passes 24 hours. Shorter times have no day part at all, not
// even "0 day(s)".
void tst_SystemRules::uptime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("26:03:04") << "26:03:04" << 93784 << "1 day(s) 2 hour(s) 3 minute(s) 4 second(s)";
    QTest::newRow("0:0:59") << "0:0:59" << 59 << "0 hour(s) 0 minute(s) 59 second(s)";
    QTest::newRow("empty") << "" << 0 << "0 hour(s) 0 minute(s) 0 second(s)";
    // Fields are read from the left, so two fields are hours and minutes: 1:30 is 5400 seconds. A
    // field that is no number counts as 0 and the others still count, as the next row shows.
    QTest::newRow("two fields") << "1:30" << 5400 << "1 hour(s) 30 minute(s) 0 second(s)";
    QTest::newRow("not a number") << "x:2:3" << 123 << "0 hour(s) 2 minute(s) 3 second(s)";
    // The hour field alone is larger than a 32-bit int holds, so the value has to be limited
    // before it is multiplied and stored. The text is computed from the constant, so it stays
    // right when the limit changes.
    QTest::newRow("huge hours bounded") << "99999999999:0:0" << SysInfoReader::kMaxUptimeSecs
                                        << SysInfoUtils::GetUpTime(SysInfoReader::kMaxUptimeSecs);
    QTest::newRow("negative counts 0") << "-5:0:0" << 0 << "0 hour(s) 0 minute(s) 0 second(s)";
}

void tst_SystemRules::uptime()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QFETCH(QString, shown);
    QCOMPARE(SysInfoReader::ParseUptime(text), seconds);
    QCOMPARE(SysInfoUtils::GetUpTime(SysInfoReader::ParseUptime(text)), shown);
}

// Each line of the table looks at one label of the panel, so its reply needs just the members for
// that label. The others are absent and their rows, where they have defaults, do not matter.
void tst_SystemRules::basicRows_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");  // "<none>": no row
    QTest::newRow("cpu complete")
        << R"({"cpu_vendor": "Intel", "cpu_family": "Xeon", "cpu_series": "D-1527"})"
        << "CPU"
        << "Intel Xeon D-1527";
    // The CPU row needs the three members to be present. This reply lacks the series, so the row
    // is left out altogether instead of showing half a name.
    QTest::newRow("cpu without series") << R"({"cpu_vendor": "Intel", "cpu_family": "Xeon"})"
                                        << "CPU"
                                        << "<none>";
    // Presence and type are separate questions here: the series is a member, so the row appears,
    // but as a number it reads as empty text. That leaves the trailing blank after the family.
    QTest::newRow("cpu series of another type")
        << R"({"cpu_vendor": "Intel", "cpu_family": "Xeon", "cpu_series": 5})"
        << "CPU"
        << "Intel Xeon ";
    QTest::newRow("999 MHz") << R"({"cpu_clock_speed": 999})"
                             << "CPU clock rate"
                             << "999 MHz";
    // From 1000 MHz on the rate is shown in GHz with at most two decimals and no trailing zeros:
    // 1000 is "1", 2400 is "2.4", and 2666 rounds to "2.67". Below that it stays in MHz.
    QTest::newRow("1000 MHz") << R"({"cpu_clock_speed": 1000})"
                              << "CPU clock rate"
                              << "1 GHz";
    QTest::newRow("2400 MHz") << R"({"cpu_clock_speed": 2400})"
                              << "CPU clock rate"
                              << "2.4 GHz";
    QTest::newRow("2666 MHz") << R"({"cpu_clock_speed": 2666})"
                              << "CPU clock rate"
                              << "2.67 GHz";
    QTest::newRow("clock 0") << R"({"cpu_clock_speed": 0})"
                             << "CPU clock rate"
                             << "<none>";
    // A number sent as text is not converted. It counts as 0, and a rate of 0 has no row.
    QTest::newRow("clock as text") << R"({"cpu_clock_speed": "2400"})"
                                   << "CPU clock rate"
                                   << "<none>";
    // The switch to GB comes at 10240 MB and not at 1024, so 4096 and 10239 are shown in MB. Above
    // it the value is divided by 1024 and keeps one decimal, hence "10.0 GB".
    QTest::newRow("10239 MB") << R"({"ram_size": 10239})"
                              << "Physical memory size"
                              << "10239 MB";
    QTest::newRow("10240 MB") << R"({"ram_size": 10240})"
                              << "Physical memory size"
                              << "10.0 GB";
    QTest::newRow("16384 MB") << R"({"ram_size": 16384})"
                              << "Physical memory size"
                              << "16.0 GB";
    QTest::newRow("4096 MB") << R"({"ram_size": 4096})"
                             << "Physical memory size"
                             << "4096 MB";
    QTest::newRow("cpu number 0") << R"({"cpu_num": 0})"
                                  << "CPU number"
                                  << "<none>";
    QTest::newRow("cpu number 2") << R"({"cpu_num": 2})"
                                  << "CPU number"
                                  << "2";
    QTest::newRow("serial") << R"({"serial": "2260QBR"})"
                            << "Serial Number"
                            << "2260QBR";
    // Unlike the CPU series above, a model of another type hides its row: the row depends on there
    // being a text to show, not on the member being present.
    QTest::newRow("model of another type") << R"({"model": ["x"]})"
                                           << "Model name"
                                           << "<none>";
}

void tst_SystemRules::basicRows()
{
    QFETCH(QString, json);
    QFETCH(QString, label);
    QFETCH(QString, value);
    const SysInfoState state = Overview(json.toUtf8().constData());
    // The date, the time and the clock value are fixed so that rows which depend on the present
    // moment come out the same on every run.
    QCOMPARE(ValueOf(SysInfoUtils::BasicRows(state, QDateTime(QDate(2026, 5, 1), QTime(8, 0)), 1000), label),
             value);
}

// Covers the rows whose look depends on more than a text: the value, the type that tells the view
// how to paint the row, the flag for a good state, and the tooltip.
void tst_SystemRules::powerAndThermal()
{
    // No power supplies: both rows gone, the expansion units' rows stay; no temperature: the
    // thermal row with an empty tooltip.
    SysInfoState state =
        Overview(R"({"support_rp": false, "rp1": 1, "eunit": [{"model": "", "rp1": 1, "rp2": 0}]})");
    // The server says it has no redundant power supplies, so rp1 is ignored and both server rows
    // are gone. The expansion unit has its own pair: rp1 is 1 and gives a normal row, rp2 is 0 and
    // gives an abnormal one, hence the two labels counted below.
    QList<SysInfoRow> rows = SysInfoUtils::BasicRows(state, QDateTime(QDate(2026, 5, 1), QTime(8, 0)), 1000);
    QCOMPARE(Labels(rows).count("Power supply"), 0);
    QCOMPARE(Labels(rows).count("Expansion unit"), 2);
    // Both rows of the unit carry the same label, so lastIndexOf() is what reaches the second
    // power supply. The index is valid for the rows because Labels() keeps their order.
    const SysInfoRow &abnormal = rows.at(Labels(rows).lastIndexOf("Expansion unit"));
    QCOMPARE(abnormal.value, QString("Abnormal"));
    QCOMPARE(int(abnormal.type), int(OVERVIEW_POWER));
    QVERIFY(!abnormal.flag);
    QCOMPARE(abnormal.tooltip, QString("Abnormal"));
    // The thermal row closes the panel, and the checks read it by position. A row added behind it
    // would break them even if the thermal row itself had not changed.
    const SysInfoRow &thermal = rows.last();
    QCOMPARE(thermal.label, QString("Thermal status"));
    QCOMPARE(thermal.value, QString("Normal"));
    QCOMPARE(int(thermal.type), int(OVERVIEW_THERMAL));
    QVERIFY(thermal.tooltip.isEmpty());

    // Now the server has power supplies of its own: rp1 is 1 and normal, rp2 is 2 and abnormal.
    // Together with the 0 above, this shows that a value other than 1 tried here counts as
    // abnormal, not just 0.
    state = Overview(R"({"support_rp": true, "rp1": 1, "rp2": 2, "sys_temp": 45, "sys_tempwarn": true})");
    rows = SysInfoUtils::BasicRows(state, QDateTime(QDate(2026, 5, 1), QTime(8, 0)), 1000);
    const int power = Labels(rows).indexOf("Power supply");
    QCOMPARE(rows.at(power).value, QString("Normal"));
    QVERIFY(rows.at(power).flag);
    // The second power supply follows directly on the first, so power + 1 finds it without another
    // search for the same label.
    QCOMPARE(rows.at(power + 1).value, QString("Abnormal"));
    QVERIFY(!rows.at(power + 1).flag);
    QCOMPARE(rows.last().value, QString("Over temperature"));
    QVERIFY(!rows.last().flag);
    // The tooltip shows the temperature in both units: 45 * 9 / 5 + 32 = 113.
    QCOMPARE(rows.last().tooltip, QString::fromUtf8("45 °C / 113 °F"));
}

// Checks which version rows appear and in which order, and how two members combine in one time
// row: the server address with the flag that says whether it is used, and the zone with its
// description.
void tst_SystemRules::versionAndTimeRows()
{
    SysInfoState state =
        Overview(R"({"firmware_ver": "CRVM 7.1-42661", "vtry_version": "9.2", "ld_version": "",
        "dp_version": "8.1", "ntp_server": "time.example.net", "enabled_ntp": false, "time_zone": "Amsterdam"})");
    const QList<SysInfoRow> versions = SysInfoUtils::VersionRows(state);
    QCOMPARE(Labels(versions), (QStringList{"CRVM version", "Vantory version", "Lensmod version"}));
    // The firmware member begins with a word before the version; the row shows what follows it,
    // "7.1-42661".
    QCOMPARE(versions.first().value, QString("7.1-42661"));
    QList<SysInfoRow> time = SysInfoUtils::TimeRows(state);
    // The address is shown even when the time server is off, with a note added, so the user can
    // see what is set. With the flag on, as in the second reply, the address stands alone.
    QCOMPARE(ValueOf(time, "Server address"), QString("time.example.net (Not enabled)"));
    QCOMPARE(ValueOf(time, "Time zone"), QString("Amsterdam"));
    state = Overview(
        R"({"ntp_server": "ntp", "enabled_ntp": true, "time_zone": "A", "time_zone_desc": "(GMT) A"})");
    time = SysInfoUtils::TimeRows(state);
    QCOMPARE(ValueOf(time, "Server address"), QString("ntp"));
    // The description wins over the plain zone name when the reply has one; the first reply has
    // none and shows the name.
    QCOMPARE(ValueOf(time, "Time zone"), QString("(GMT) A"));
}

void tst_SystemRules::externalDevices_data()
{
    QTest::addColumn<QString>("json");
    // Label and value are joined so that one text list checks the order, the indentation and both
    // texts at once. A row without a value ends in the equals sign.
    QTest::addColumn<QStringList>("rows");  // "label=value"
    // The hint is a row like the others, with the message as its label and an empty value.
    QTest::newRow("nothing plugged in") << R"({})" << QStringList{"No USB devices are plugged in.="};
    // A device of an unknown class gets no row, but it still counts as plugged in, so the hint is
    // not shown either and the list is empty. The two conditions must not be merged into a check
    // on the number of rows.
    QTest::newRow("unknown class hides its row and the hint")
        << R"({"usb_dev": [{"cls": "camera"}]})" << QStringList{};
    // The label is indented by three blanks per level, so level 1 has three and level 2 has six;
    // that draws the tree of hubs and devices. The value is the product followed by the producer,
    // and an empty text in either place reads "Unknown".
    QTest::newRow("hub and disk by level")
        << R"({"usb_dev": [{"cls": "hub", "producer": "G", "product": "Hub", "level": 1},
                           {"cls": "disk", "producer": "", "product": "", "level": 2}]})"
        << QStringList{"   USB hub=Hub - G", "      USB storage device=Unknown - Unknown"};
    // An expansion unit shows its id behind the label when it has one, and its model, or "Unknown"
    // without a model. The last record is no expansion unit: there the status is shown instead and
    // its model "box" is not used.
    QTest::newRow("esata expansion unit")
        << R"({"sata_dev": [{"isEUnit": true, "id": 2, "status": "normal", "model": "VX1600"},
                            {"isEUnit": true, "status": "normal"}, {"isEUnit": false, "status": "degraded",
                             "model": "box"}]})"
        << QStringList{"Expansion unit 2=VX1600", "Expansion unit=Unknown", "eSATA device=Crashed"};
    QTest::newRow("sd card") << R"({"sd_dev": [{"producer": ""}, {"producer": "SanDisk"}]})"
                             << QStringList{"SD card=Unknown", "SD card=SanDisk"};
    // A list of another type counts as an empty one, so the hint appears as it does for a reply
    // without devices.
    QTest::newRow("lists of another type")
        << R"({"usb_dev": {"cls": "hub"}, "sd_dev": 3})" << QStringList{"No USB devices are plugged in.="};
}

void tst_SystemRules::externalDevices()
{
    QFETCH(QString, json);
    QFETCH(QStringList, rows);
    QStringList got;
    for (const SysInfoRow &row : SysInfoUtils::ExtDevRows(Overview(json.toUtf8().constData())))
        got << row.label + "=" + row.value;
    QCOMPARE(got, rows);
}

// The periodic reply is a smaller one that refreshes the changing parts of a state built by the
// full reply. The test shows which members it may overwrite and which it must leave alone.
void tst_SystemRules::periodicKeepsTheRest()
{
    SysInfoState state = Overview(R"({"serial": "S1", "up_time": "0:0:5", "usb_dev": [{"cls": "ups"}]})");
    QCOMPARE(state.uptimeReadAt, qint64(1000));
    // The uptime is not asked for each second: it is the value read plus the clock's advance since
    // the reading. 5 seconds read at 1000 are 8 at 1003.
    QCOMPARE(SysInfoUtils::UptimeAt(state, 1003), qint64(8));
    SysInfoReader::ReadPeriodic(ParseJsonOk(R"({"up_time": "0:1:0", "serial": "S2", "enabled_ntp": true})"),
                                2000, state);
    // The reply does carry a serial, but the periodic reading ignores it, so the value of the
    // first reply stays.
    QCOMPARE(state.serial, QString("S1"));
    QCOMPARE(state.uptimeSecs, 60);
    // The time of the reading moves together with the uptime. If just one of the two were updated,
    // UptimeAt() would count the 1000 seconds between both readings a second time or lose them.
    QCOMPARE(state.uptimeReadAt, qint64(2000));
    QVERIFY(state.ntpEnabled);
    // The lists of devices are different from the serial: the reply names no USB devices, so the
    // list is emptied and a device that was unplugged disappears.
    QVERIFY(state.usb.isEmpty());
}

void tst_SystemRules::firmwareInfo_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("status");
    // Three values fold two facts into one number: -1 when the reply has no such member, otherwise
    // 0 or 1 for the setting itself.
    QTest::addColumn<int>("autoUpdate");  // -1 the reply has none
    const QString newer = R"({"basicInfo":{"version":"5.1.0-0211","additional":{"autoupdate":true}},
        "upgradeInfo":{"version":"5.2.0-0318","link":"https://u/p.pat","size":183500800,"checksum":"ab",
        "blupgrade":true,"beta":false,"installing":false,"progress":0}})";
    QTest::newRow("newer") << true << newer << int(SysFirmwareInfo::STATE_UPDATE_AVAILABLE) << "5.1.0-0211"
                           << "5.2.0-0318 is ready to update." << 1;
    QTest::newRow("beta names the version and Beta")
        << true << R"({"basicInfo":{"version":"5.1"},"upgradeInfo":{"version":"3.0.0","blupgrade":true,"beta":true}})"
        << int(SysFirmwareInfo::STATE_UPDATE_AVAILABLE) << "5.1" << "3.0.0 (Beta) is ready to update." << -1;
    QTest::newRow("up to date") << true
                                << R"({"basicInfo":{"version":"5.2","additional":{"autoupdate":false}},
                                      "upgradeInfo":{"blupgrade":false}})"
                                << int(SysFirmwareInfo::STATE_UP_TO_DATE) << "5.2"
                                << "Your Vantory version is up-to-date." << 0;
    // Both flags are set, and the state must be the installation: an update that is already being
    // installed is not offered again.
    QTest::newRow("installing wins over blupgrade")
        << true << R"({"basicInfo":{"version":"5.1"},"upgradeInfo":{"blupgrade":true,"installing":true}})"
        << int(SysFirmwareInfo::STATE_INSTALLING) << "5.1" << "Installing..." << -1;
    // The version installed is still known from basicInfo, so it is kept, while the part about
    // updates is reported as a connection that failed. An upgradeInfo that is not an object ends
    // the same way.
    QTest::newRow("no upgradeInfo: service unreachable")
        << true << R"({"basicInfo":{"version":"5.1"}})" << int(SysFirmwareInfo::STATE_UNREACHABLE) << "5.1"
        << "Connection failed. Please check your Internet connection." << -1;
    QTest::newRow("upgradeInfo of another type is missing")
        << true << R"({"basicInfo":{"version":"5.1"},"upgradeInfo":true})" << int(SysFirmwareInfo::STATE_UNREACHABLE)
        << "5.1" << "Connection failed. Please check your Internet connection." << -1;
    // The reply is the complete one from the first row, but the call is marked as failed, so none
    // of it is used, not even the version.
    QTest::newRow("failed") << false << newer << int(SysFirmwareInfo::STATE_NO_INFO) << "" << "" << -1;
    QTest::newRow("no basicInfo") << true << R"({"upgradeInfo":{"blupgrade":true}})"
                                  << int(SysFirmwareInfo::STATE_NO_INFO) << "" << "" << -1;
    QTest::newRow("basicInfo of another type") << true << R"({"basicInfo":"5.1"})"
                                               << int(SysFirmwareInfo::STATE_NO_INFO) << "" << "" << -1;
    // Reading is strict about types: "true" as a text does not mean that there is an update, so
    // the state is up to date. The setting is present though of another type, so it reads as off,
    // 0, and not as absent, -1.
    QTest::newRow("members of another type read as defaults")
        << true
        << R"({"basicInfo":{"version":5,"additional":{"autoupdate":"yes"}},
              "upgradeInfo":{"version":[1],"blupgrade":"true","size":"9","installing":{}}})"
        << int(SysFirmwareInfo::STATE_UP_TO_DATE) << "" << "Your Vantory version is up-to-date." << 0;
    QTest::newRow("reply of another type") << true << "[1,2]" << int(SysFirmwareInfo::STATE_NO_INFO) << "" << "" << -1;
}

void tst_SystemRules::firmwareInfo()
{
    QFETCH(bool, ok);
    QFETCH(QString, json);
    QFETCH(int, state);
    QFETCH(QString, version);
    QFETCH(QString, status);
    QFETCH(int, autoUpdate);
    const SysFirmwareInfo info = SysFirmwareReader::ReadInfo(ok, ParseJsonOk(json));
    QCOMPARE(int(info.state), state);
    QCOMPARE(info.version, version);
    QCOMPARE(SysFirmwareReader::StatusText(info), status);
    // The setting's value means something only when the reply had it, so it is looked at after
    // hasAutoUpdate.
    QCOMPARE(info.hasAutoUpdate ? int(info.autoUpdate) : -1, autoUpdate);
}

// The status line is shown as rich text and compared character by character, because a version
// from a reply is placed between the page's own tags.
void tst_SystemRules::firmwareStatusRichText()
{
    // Available: green text, the link to the release notes (the beta programme for a beta), no
    // blank between the address's closing quote and "style".
    SysFirmwareInfo info = SysFirmwareReader::ReadInfo(
        true, ParseJsonOk(R"({"basicInfo":{"version":"1"},"upgradeInfo":{"version":"2<b>%1</b>","blupgrade":true}})"));
    // The version contains a tag and a "%1". The tag has to arrive escaped so that it is shown and
    // not applied, and the "%1" has to survive, which it does not when later arg() calls run over
    // a text that already holds the version.
    QString text = SysFirmwareReader::StatusRichText(info);
    QCOMPARE(text, QString("<span style='color: #1ca600;'>2&lt;b&gt;%1&lt;/b&gt; is ready to update.&nbsp;</span>"
                           "(<a href=\"") + SysFirmwareReader::ReleaseNotesUrl() +
                       QString("\"style='color: #0079bc; text-decoration: none; font-weight: bold;'>What's New</a>)"));
    // Changing the flag alone on the same info is enough to change the target of the link, so the
    // address is chosen while the text is built and not while the reply is read.
    info.beta = true;
    QVERIFY(SysFirmwareReader::StatusRichText(info).contains(SysFirmwareReader::BetaProgrammeUrl()));
    // Unreachable: the red line inside the green span, no link.
    info = SysFirmwareReader::ReadInfo(true, ParseJsonOk(R"({"basicInfo":{"version":"1"}})"));
    QCOMPARE(SysFirmwareReader::StatusRichText(info),
             QString("<span style='color: #1ca600;'><span style='color: #fa4b4b;'>Connection failed. Please check "
                     "your Internet connection.</span>&nbsp;</span>"));
    // Both parts are present but empty, which differs from the reply above: an upgradeInfo without
    // a positive flag means up to date, not unreachable. In that state there is nothing to link
    // to.
    info = SysFirmwareReader::ReadInfo(true, ParseJsonOk(R"({"basicInfo":{},"upgradeInfo":{}})"));
    QVERIFY(!SysFirmwareReader::StatusRichText(info).contains("<a "));
}

// Each reply is an answer to one poll of a running download. The ok column is true throughout; the
// failed call is covered in the test by reading the same reply again with false.
void tst_SystemRules::firmwareStatus_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("hasTaskId");
    QTest::addColumn<double>("progress");
    QTest::addColumn<bool>("installing");
    QTest::newRow("running") << true << R"({"finished":false,"taskid":"t","progress":0.456})" << false << true << 0.456
                             << false;
    // A reply without a progress counts as complete, so a server that stops reporting numbers does
    // not leave the display stuck at its last value.
    QTest::newRow("no progress counts as 1") << true << R"({"finished":false})" << false << false << 1.0 << false;
    QTest::newRow("done with task") << true << R"({"finished":true,"taskid":"@BORVPKG_DOWNLOAD_Vantory"})" << true
                                    << true << 1.0 << false;
    QTest::newRow("done without task") << true << R"({"finished":true})" << true << false << 1.0 << false;
    // What counts is that the member exists. Testing its value would treat null like an absent
    // task id and make this row equal to the one above it.
    QTest::newRow("taskid null is still a member") << true << R"({"finished":true,"taskid":null})" << true << true
                                                   << 1.0 << false;
    QTest::newRow("installing") << true << R"({"progress":1,"installing":true})" << false << false << 1.0 << true;
    // The progress is kept between 0 and 1: -3 becomes 0 here and 7.5 becomes 1 in the next row.
    QTest::newRow("progress out of range clamped") << true << R"({"progress":-3})" << false << false << 0.0 << false;
    QTest::newRow("progress above 1 clamped") << true << R"({"progress":7.5})" << false << false << 1.0 << false;
    // The two members are read differently: a progress sent as text is passed over and counts as
    // 1, while the number 1 for finished does count as true.
    QTest::newRow("progress of another type") << true << R"({"progress":"0.5","finished":1})" << true << false << 1.0
                                              << false;
    QTest::newRow("reply of another type") << true << R"("done")" << false << false << 1.0 << false;
}

void tst_SystemRules::firmwareStatus()
{
    QFETCH(bool, ok);
    QFETCH(QString, json);
    QFETCH(bool, finished);
    QFETCH(bool, hasTaskId);
    QFETCH(double, progress);
    QFETCH(bool, installing);
    const SysFirmwareStatus status = SysFirmwareReader::ReadStatus(ok, ParseJsonOk(json));
    QVERIFY(status.ok);
    QCOMPARE(status.finished, finished);
    QCOMPARE(status.hasTaskId, hasTaskId);
    QCOMPARE(status.progress, progress);
    QCOMPARE(status.installing, installing);
    // The ok member of the result reflects the call and not the content: the same reply read as
    // failed must say so.
    QVERIFY(!SysFirmwareReader::ReadStatus(false, ParseJsonOk(json)).ok);
}

// The percentage is cut and not rounded: 0.456 is 45 and 0.999 is 99, so 100% is not shown before
// the progress has reached 1.
void tst_SystemRules::progressText_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "Downloading...(0%)";
    QTest::newRow("0.456 truncates") << 0.456 << "Downloading...(45%)";
    QTest::newRow("0.999 truncates") << 0.999 << "Downloading...(99%)";
    QTest::newRow("1") << 1.0 << "Downloading...(100%)";
    QTest::newRow("negative") << -0.5 << "Downloading...(0%)";
    // Converting a NaN to an integer has no defined result in C++, so it has to be caught before
    // the conversion. It is shown as 0%.
    QTest::newRow("not a number") << std::nan("") << "Downloading...(0%)";
}

void tst_SystemRules::progressText()
{
    QFETCH(double, progress);
    QFETCH(QString, text);
    QCOMPARE(SysFirmwareReader::ProgressText(progress), text);
}

// Interface numbers start at 0 and the shown ones at 1, so eth0 is "LAN 1". The count is the
// number of LAN ports: with a single one the number is left out, while a bond keeps its number
// even when it is alone.
void tst_SystemRules::displayName_data()
{
    QTest::addColumn<QString>("ifname");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("lan") << "eth0" << "lan" << 4 << "LAN 1";
    QTest::newRow("lan alone") << "eth0" << "lan" << 1 << "LAN";
    QTest::newRow("bond") << "bond1" << "bond" << 1 << "Bond 2";
    // What follows the dot is the VLAN ID. It is cut off before the number is read, so eth3.12 is
    // port 4 and not port 13 or 313.
    QTest::newRow("vlan suffix") << "eth3.12" << "lan" << 4 << "LAN 4";
    // With an empty type the kind is taken from the start of the interface name. A type that is
    // given wins, as the wlan0 row below shows.
    QTest::newRow("type from the name") << "eth2" << "" << 3 << "LAN 3";
    QTest::newRow("bond from the name") << "bond0" << "" << 0 << "Bond 1";
    QTest::newRow("other type") << "wlan0" << "wifi" << 4 << "(unknown) wlan0";
    QTest::newRow("other name") << "ppp0" << "" << 4 << "(unknown) ppp0";
    // The number in the name is too large for a 32-bit int. It is limited, so that adding 1 for
    // display does not overflow.
    QTest::newRow("huge number") << "eth99999999999" << "lan" << 4 << "LAN 1000000";
}

void tst_SystemRules::displayName()
{
    QFETCH(QString, ifname);
    QFETCH(QString, type);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(NetSettingHelper::IfNameToDisplayText(ifname, type, count), text);
}

// The line is built only from a complete record: a speed, a duplex flag and an MTU, each of the
// right type. If one of them does not fit, the whole text is "--" and no half line is shown.
void tst_SystemRules::linkText_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("full") << R"({"speed":1000,"duplex":true,"mtu":1500})" << "1000 Mbps, Full duplex, MTU 1500";
    QTest::newRow("half") << R"({"speed":100,"duplex":false,"mtu":9000})" << "100 Mbps, Half duplex, MTU 9000";
    // The error flag adds a sentence at the end and keeps the link values, because the ports may
    // have a link although the 802.3ad connection was not established.
    QTest::newRow("802.3ad failed")
        << R"({"speed":2000,"duplex":true,"mtu":1500,"error":true})"
        << "2000 Mbps, Full duplex, MTU 1500, Failed to establish IEEE 802.3ad connection.";
    QTest::newRow("error false") << R"({"speed":10,"duplex":true,"mtu":1500,"error":false})"
                                 << "10 Mbps, Full duplex, MTU 1500";
    // A speed of -1 means there is no link to describe. It is tested before the error, so the
    // error sentence does not appear behind dashes.
    QTest::newRow("speed -1 even with error") << R"({"speed":-1,"duplex":true,"mtu":1500,"error":true})" << "--";
    QTest::newRow("speed missing") << R"({"duplex":true,"mtu":1500})" << "--";
    QTest::newRow("speed text") << R"({"speed":"1000","duplex":true,"mtu":1500})" << "--";
    // The types are not converted into each other: a 1 is no duplex flag, and in the next row a
    // true is no MTU.
    QTest::newRow("duplex int") << R"({"speed":1000,"duplex":1,"mtu":1500})" << "--";
    QTest::newRow("mtu bool") << R"({"speed":1000,"duplex":true,"mtu":true})" << "--";
    QTest::newRow("record not an object") << R"([1000])" << "--";
}

void tst_SystemRules::linkText()
{
    QFETCH(QString, json);
    QFETCH(QString, text);
    QCOMPARE(NetSettingHelper::LinkText(ParseJsonOk(json)), text);
}

// Two keys can lead to one text: a connection that was lost reads the same as one that was not
// made. The lookup is exact about case, and a key outside the table reads "Unknown".
void tst_SystemRules::linkStatus_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("connected") << "connected" << "Connected";
    QTest::newRow("disconnected") << "disconnected" << "Disconnected";
    QTest::newRow("connection_lost") << "connection_lost" << "Disconnected";
    QTest::newRow("connecting") << "connecting" << "Connecting";
    QTest::newRow("nonetwork") << "nonetwork" << "Network not found";
    QTest::newRow("scanning") << "scanning" << "Scanning";
    QTest::newRow("enabled") << "enabled" << "Enabled";
    QTest::newRow("disabled") << "disabled" << "Disabled";
    QTest::newRow("wrong case") << "Connected" << "Unknown";
    QTest::newRow("empty") << "" << "Unknown";
}

void tst_SystemRules::linkStatus()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(NetworkListDelegate::GetStatusString(key), text);
}

// One pair of replies exercises the whole list. Rows 0 and 1 are the bonds, 2 and 3 the two
// Ethernet ports, 4 the interface of another kind; the text in the middle of the Ethernet list is
// passed over, which leaves five rows from six elements.
void tst_SystemRules::interfaceRows()
{
    const Json::Value ethernet = ParseJsonOk(R"([
        {"ifname":"eth0","type":"lan","status":"connected","use_dhcp":false,"ip":"10.0.0.2","enable_ha_ip":true,
         "speed":1000,"duplex":true,"mtu":1500,"ipv6":["fe80::1/64",5,"2001:db8::2/64"]},
        {"ifname":"eth1","type":"lan","status":"disconnected","mtu":"9000","vlan_id":"7","ipv6":[]},
        "not a record",
        {"ifname":"tun0","type":"tunnel"}])");
    const Json::Value bonds = ParseJsonOk(R"([
        {"ifname":"bond0","type":"bond","status":"connected","speed":2000,"duplex":true,"mtu":1500,
         "slaves":[{"ifname":"eth2","type":"lan","speed":1000,"duplex":true,"mtu":1500},"x",
                   {"ifname":"eth3","type":"lan"}]},
        {"ifname":"bond1","type":"bond","slaves":"eth4"}])");
    const QList<NetSettingHelper::Row> rows = NetSettingHelper::ReadRows(ethernet, bonds);
    QCOMPARE(rows.size(), 5);
    QStringList names;
    for (const NetSettingHelper::Row &row : rows)
        names << row.value(NET_ROLE_DISPLAY_NAME).toString();
    // Four LAN ports (two of them bond members): numbered from the names, bonds first.
    QCOMPARE(names, (QStringList{"Bond 1", "Bond 2", "LAN 1", "LAN 2", "(unknown) tun0"}));
    // The bond has two member records and a stray text; the text is passed over. The second member
    // is eth3 and therefore "LAN 4", although this port has no row of its own in the list.
    QCOMPARE(rows[0].value(NET_ROLE_SLAVES).toList().size(), 2);
    QCOMPARE(rows[0].value(NET_ROLE_SLAVES).toList().at(1).value<BondSlave>().strName, QString("LAN 4"));
    QVERIFY(!rows[1].value(NET_ROLE_SLAVES).isValid());  // "slaves" of another type: no member table
    QCOMPARE(rows[0].value(NET_ROLE_TYPE).toInt(), int(NET_IF_BOND));
    QCOMPARE(rows[4].value(NET_ROLE_TYPE).toInt(), int(NET_IF_OTHER));
    // HA address mode on every Ethernet row once one Ethernet record has it, never on bonds.
    QVERIFY(!rows[0].value(NET_ROLE_HA_IP_MODE).toBool());
    // eth1 says nothing about a cluster address in its own record. The mode is found by a look at
    // the whole Ethernet list first, so it cannot be decided while one record is being read.
    QVERIFY(rows[3].value(NET_ROLE_HA_IP_MODE).toBool());
    // Elements of the address list that are no texts are passed over, here the number 5.
    QCOMPARE(rows[2].value(NET_ROLE_IPV6).toStringList(), (QStringList{"fe80::1/64", "2001:db8::2/64"}));
    // An empty list and no list are told apart: eth1 has a list without addresses and gives an
    // empty one, while tun0 has no such member and shows "--" in the next check.
    QCOMPARE(rows[3].value(NET_ROLE_IPV6).toStringList(), QStringList());
    QCOMPARE(rows[4].value(NET_ROLE_IPV6).toStringList(), QStringList{"--"});
    // Defaults for members missing or of another type.
    QCOMPARE(rows[3].value(NET_ROLE_MTU).toInt(), 1500);
    // The ID and the MTU of eth1 are numbers written as text, so both fall back to their defaults,
    // 0 and 1500. The DHCP flag is absent there and defaults to on, while eth0 sets it to off
    // itself.
    QCOMPARE(rows[3].value(NET_ROLE_VLAN_ID).toInt(), 0);
    QVERIFY(rows[3].value(NET_ROLE_USE_DHCP).toBool());
    QVERIFY(!rows[2].value(NET_ROLE_USE_DHCP).toBool());
    // Lists of another type give no rows.
    QVERIFY(NetSettingHelper::ReadRows(ParseJsonOk("{}"), ParseJsonOk("7")).isEmpty());
}

// Feeds more records, longer names and more addresses per record than the helper takes. The three
// limits are independent of each other and each one is checked on the first row or on the list.
void tst_SystemRules::interfaceRowBounds()
{
    Json::Value ethernet(Json::arrayValue);
    for (int i = 0; i < 200; ++i) {
        Json::Value record(Json::objectValue);
        record["ifname"] = "eth" + std::to_string(i);
        record["type"] = "lan";
        record["ifname"] = std::string(5000, 'e');
        for (int a = 0; a < 50; ++a)
            record["ipv6"].append("fe80::1");
        ethernet.append(record);
    }
    const QList<NetSettingHelper::Row> rows = NetSettingHelper::ReadRows(ethernet, Json::Value(Json::arrayValue));
    // 200 records go in, so the limit has to be below that for this check to mean anything; the
    // same holds for the 50 addresses and the 5000 characters.
    QCOMPARE(rows.size(), NetSettingHelper::kMaxRows);
    QCOMPARE(rows[0].value(NET_ROLE_IPV6).toStringList().size(), NetSettingHelper::kMaxIpv6);
    QCOMPARE(rows[0].value(NET_ROLE_IFNAME).toString().size(), NetSettingHelper::kMaxTextBytes);
    // The order reply: "configs" read with their defaults.
    const QList<NetOrderData> order = NetSettingHelper::ReadOrder(
        ParseJsonOk(R"({"configs":[{"ifname":"eth0","gateway":"10.0.0.1","priority":2},{"ifname":"eth1"},3]})"));
    // The third element is the number 3 and no object, so two entries remain. The second has
    // neither gateway nor priority and takes priority 0.
    QCOMPARE(order.size(), 2);
    QCOMPARE(order[0].priority, 2);
    QCOMPARE(order[1].priority, 0);
    QVERIFY(NetSettingHelper::ReadOrder(ParseJsonOk(R"({"configs":{}})")).isEmpty());
}

// The body is compared as one line of text. That works because jsoncpp keeps the members of an
// object sorted by name, so the order in which the helper adds them does not matter. An extra
// member fails the row as surely as an absent one.
void tst_SystemRules::saveParameters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<bool>("vlan");
    QTest::addColumn<bool>("cluster");
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("entry");  // the "configs" entry, members sorted
    QTest::addColumn<QString>("savedName");
    // The record does hold an address, mask, gateway and DNS server, as the test fills them in for
    // every row. With DHCP they must be left out, not sent as they stand.
    QTest::newRow("DHCP: no address fields")
        << int(NET_IF_LAN) << true << false << false << "BORV.Core.Network.Ethernet"
        << R"({"enable_ha_ip":false,"enable_vlan":false,"ifname":"eth1","is_default_gateway":true,"mtu":1500,"use_dhcp":true})"
        << "eth1";
    QTest::newRow("manual: the address, mask, gateway and DNS")
        << int(NET_IF_LAN) << false << false << false << "BORV.Core.Network.Ethernet"
        << R"({"dns":"10.20.0.2","enable_ha_ip":false,"enable_vlan":false,"gateway":"10.20.0.1","ifname":"eth1","ip":"10.20.0.57","is_default_gateway":true,"mask":"255.255.0.0","mtu":1500,"use_dhcp":false})"
        << "eth1";
    // The VLAN ID is sent just when VLAN is on. The name in the body remains the base name eth1,
    // while after the save the interface goes by eth1.10.
    QTest::newRow("VLAN: its ID, and the name it is saved under")
        << int(NET_IF_LAN) << true << true << false << "BORV.Core.Network.Ethernet"
        << R"({"enable_ha_ip":false,"enable_vlan":true,"ifname":"eth1","is_default_gateway":true,"mtu":1500,"use_dhcp":true,"vlan_id":10})"
        << "eth1.10";
    // The API follows from the kind and not from the name: the interface is still called eth1 here
    // but is declared a bond, so the bond API is used.
    QTest::newRow("cluster address on a bond")
        << int(NET_IF_BOND) << false << false << true << "BORV.Core.Network.Bond"
        << R"({"dns":"10.20.0.2","enable_ha_ip":true,"enable_vlan":false,"gateway":"10.20.0.1","ifname":"eth1","ip":"10.20.0.57","is_default_gateway":true,"mask":"255.255.0.0","mtu":1500,"use_dhcp":false})"
        << "eth1";
    // For another kind the method name is empty, which tells the caller that there is nothing to
    // send to. The body is built all the same, so the empty name is what has to be checked.
    QTest::newRow("another kind has no API") << int(NET_IF_OTHER) << true << false << false << ""
        << R"({"enable_ha_ip":false,"enable_vlan":false,"ifname":"eth1","is_default_gateway":true,"mtu":1500,"use_dhcp":true})"
        << "eth1";
}

// The body an interface's save sends, per form, the API of its kind and the name it goes by
// once saved.
void tst_SystemRules::saveParameters()
{
    QFETCH(int, kind);
    QFETCH(bool, dhcp);
    QFETCH(bool, vlan);
    QFETCH(bool, cluster);
    QFETCH(QString, api);
    QFETCH(QString, entry);
    QFETCH(QString, savedName);
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth1");
    info.strIp = QStringLiteral("10.20.0.57");
    info.strMask = QStringLiteral("255.255.0.0");
    info.strGateway = QStringLiteral("10.20.0.1");
    info.strDns = QStringLiteral("10.20.0.2");
    info.blUseDhcp = dhcp;
    info.blDefaultGateway = true;
    info.blEnableVlan = vlan;
    info.blEnableHaIp = cluster;
    // Set in every row, also where VLAN is off, so that those rows show the ID being left out and
    // not merely being 0.
    info.vlanId = 10;
    info.mtu = 1500;
    info.ifType = kind;
    const Json::Value params = NetSettingHelper::GenerateParam(info);
    QVERIFY(params.isObject() && params["configs"].isArray());
    QCOMPARE(int(params["configs"].size()), 1);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    QCOMPARE(QString::fromStdString(Json::writeString(writer, params["configs"][0])), entry);
    QCOMPARE(NetSettingHelper::GetInterfaceHandleMethod(info), api);
    QCOMPARE(NetSettingHelper::NameAfterSave(info), savedName);
    // A VLAN interface saved again under another ID keeps its base name.
    info.strIfName = QStringLiteral("eth1.5");
    // Starting from eth1.5 with the ID 10, the name after the save is eth1.10, not eth1.5.10: the
    // old suffix is replaced. With VLAN off the record's name is returned unchanged.
    QCOMPARE(NetSettingHelper::NameAfterSave(info), vlan ? savedName : QStringLiteral("eth1.5"));
}

// A few codes have texts of their own and the rest go to the general error function. The expected
// texts are loaded through the same string table and function, so the rows hold whatever language
// the table delivers.
void tst_SystemRules::certificateErrors_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("illegal certificate") << R"({"error":{"code":5510}})" << StrTable::LoadStr(StrTable::system_service_illegel_crt);
    QTest::newRow("key and certificate not matched")
        << R"({"error":{"code":5514}})" << StrTable::LoadStr(StrTable::system_service_key_not_match);
    QTest::newRow("no DSA") << R"({"error":{"code":5518}})" << StrTable::LoadStr(StrTable::system_not_support_dsa);
    QTest::newRow("another code: the server's text")
        << R"({"error":{"code":5519}})" << GetErrorMsg(ParseJsonOk(R"({"error":{"code":5519}})"));
    // The digits match a known code, but they are a text. The code is not converted, so the answer
    // is the same as that of the general function.
    QTest::newRow("a code of another type") << R"({"error":{"code":"5510"}})"
                                            << GetErrorMsg(ParseJsonOk(R"({"error":{"code":"5510"}})"));
}

// The 802.1X page's certificate errors by their own texts.
void tst_SystemRules::certificateErrors()
{
    QFETCH(QString, json);
    QFETCH(QString, text);
    QCOMPARE(SysNetwork::GetErrorStr(ParseJsonOk(json)), text);
}

// The failed column covers more than a refused call: it is also set when the server announces a
// move that gives the client nowhere to go, that is, without a usable address or port.
void tst_SystemRules::saveReplies_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("redirect");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<int>("port");
    QTest::newRow("failed") << false << R"({"code":117})" << true << false << QStringList() << 0;
    QTest::newRow("kept") << true << "{}" << false << false << QStringList() << 0;
    // Without a redirect the addresses are not read at all, so a caller that finds any in the
    // result may take it that a move was announced.
    QTest::newRow("kept, redirect false") << true << R"({"redirect":false,"ip_list":["10.0.0.2"]})" << false
                                          << false << QStringList() << 0;
    // The port is accepted as a text here and as a number in the next row; both end as an int.
    QTest::newRow("a move") << true << R"({"redirect":true,"ip_list":["127.0.0.2","10.0.0.2"],"port":"5001"})"
                            << false << true << QStringList{"127.0.0.2", "10.0.0.2"} << 5001;
    // The list keeps just texts that are not empty. The 7, the empty text and the null are dropped
    // and the one usable address stays, so the move can still be followed.
    QTest::newRow("a move, the port a number, stray list members")
        << true << R"({"redirect":true,"ip_list":[7,"",null,"127.0.0.2"],"port":5000})" << false << true
        << QStringList{"127.0.0.2"} << 5000;
    QTest::newRow("a move to no address") << true << R"({"redirect":true,"ip_list":[],"port":"5000"})" << true
                                          << true << QStringList() << 5000;
    // The address is kept in the result even though the reply counts as failed, so a message can
    // still name it. A port of 0 is treated like no port.
    QTest::newRow("a move without a port") << true << R"({"redirect":true,"ip_list":["127.0.0.2"]})" << true
                                           << true << QStringList{"127.0.0.2"} << 0;
    QTest::newRow("a move to port 0") << true << R"({"redirect":true,"ip_list":["127.0.0.2"],"port":"0"})" << true
                                      << true << QStringList{"127.0.0.2"} << 0;
    QTest::newRow("a list of another type") << true << R"({"redirect":true,"ip_list":"127.0.0.2","port":"5000"})"
                                            << true << true << QStringList() << 5000;
    // The flag must be a real boolean. As a text it announces no move, and since the save itself
    // went through, the reply does not count as failed either.
    QTest::newRow("redirect of another type") << true << R"({"redirect":"true","ip_list":["127.0.0.2"]})" << false
                                              << false << QStringList() << 0;
}

// What a save's reply says, and when a move to new addresses can be followed at all.
void tst_SystemRules::saveReplies()
{
    QFETCH(bool, ok);
    QFETCH(QString, json);
    QFETCH(bool, failed);
    QFETCH(bool, redirect);
    QFETCH(QStringList, addresses);
    QFETCH(int, port);
    const NetSaveReply reply = NetSettingHelper::ReadSaveReply(ok, ParseJsonOk(json));
    QCOMPARE(reply.failed, failed);
    QCOMPARE(reply.redirect, redirect);
    QCOMPARE(reply.addresses, addresses);
    QCOMPARE(reply.port, port);
}

void tst_SystemRules::moveVerdict_data()
{
    QTest::addColumn<QString>("ip");        // the saved fixed address; "dhcp" for DHCP
    QTest::addColumn<QString>("haLocal");   // the saved cluster local address; empty: no cluster
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<QString>("farlinkId");
    QTest::addColumn<bool>("localDevice");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QStringList>("addresses");
    const QString saved = QStringLiteral("127.0.0.2");
    QTest::newRow("the saved address") << saved << "" << QStringList{"127.0.0.2"} << 0 << "" << false
                                       << int(NetAddressMove::FOLLOW) << QStringList{"127.0.0.2"};
    // The reported list is reduced to addresses that were saved, each of them once: two foreign
    // ones go and the repeated one is merged.
    QTest::newRow("the saved address among others, once")
        << saved << "" << QStringList{"10.9.9.9", "fe80::1", "127.0.0.2", "127.0.0.2"} << 0 << "" << false
        << int(NetAddressMove::FOLLOW) << QStringList{"127.0.0.2"};
    QTest::newRow("a foreign address only") << saved << "" << QStringList{"10.9.9.9"} << 0 << "" << false
                                            << int(NetAddressMove::REFUSED) << QStringList();
    QTest::newRow("a host name") << saved << "" << QStringList{"server.example"} << 0 << "" << false
                                 << int(NetAddressMove::REFUSED) << QStringList();
    // The address in use is among those reported, so the server can still be reached where it is.
    // That counts as a move to the present address, although it is not the saved one.
    QTest::newRow("the address the client is at: it stays there")
        << saved << "" << QStringList{"10.9.9.9", "127.0.0.1"} << 0 << "" << false << int(NetAddressMove::FOLLOW)
        << QStringList{"127.0.0.1"};
    // In a cluster two addresses of the record are accepted, the cluster address .100 and the
    // local address .11. The .12 is in neither field and is dropped, and the order of the reply
    // stays, so .11 is tried first.
    QTest::newRow("a cluster's addresses in the reply's order")
        << "192.168.1.100" << "192.168.1.11" << QStringList{"192.168.1.11", "192.168.1.12", "192.168.1.100"} << 0
        << "" << false << int(NetAddressMove::FOLLOW) << QStringList{"192.168.1.11", "192.168.1.100"};
    // With DHCP no address was saved, so there is nothing to hold the reported one against. This
    // has a verdict of its own, apart from the refusal of a foreign address.
    QTest::newRow("an address from DHCP") << "dhcp" << "" << QStringList{"127.0.0.2"} << 0 << "" << false
                                          << int(NetAddressMove::REFUSED_DHCP) << QStringList();
    QTest::newRow("an address from DHCP, the server still at the client's")
        << "dhcp" << "" << QStringList{"127.0.0.2", "127.0.0.1"} << 0 << "" << false << int(NetAddressMove::FOLLOW)
        << QStringList{"127.0.0.1"};
    QTest::newRow("a recording server behind a host")
        << saved << "" << QStringList{"127.0.0.2"} << 3 << "" << false << int(NetAddressMove::STAY) << QStringList();
    QTest::newRow("the client on the device itself")
        << saved << "" << QStringList{"127.0.0.2"} << 0 << "" << true << int(NetAddressMove::STAY) << QStringList();
    // Over a relay the client does not connect to the server's address at all. The reported
    // address is foreign to the record, yet the verdict is to follow, with the relay host as the
    // target and the route kept.
    QTest::newRow("through the relay: the route kept")
        << saved << "" << QStringList{"10.9.9.9"} << 0 << "sim-relay-id" << false << int(NetAddressMove::FOLLOW)
        << QStringList{"relay.host"};
}

// Whether the client follows a move the save's reply reports: only to the addresses saved for
// the interface, never for a recording server behind a host or an address left to DHCP.
void tst_SystemRules::moveVerdict()
{
    QFETCH(QString, ip);
    QFETCH(QString, haLocal);
    QFETCH(QStringList, reported);
    QFETCH(int, crvId);
    QFETCH(QString, farlinkId);
    QFETCH(bool, localDevice);
    QFETCH(int, verdict);
    QFETCH(QStringList, addresses);
    NetInterfaceInfo saved;
    saved.strIfName = QStringLiteral("eth0");
    // The word "dhcp" in the address column sets the flag and leaves the address empty, so a DHCP
    // record holds no saved address that could match by accident.
    saved.blUseDhcp = ip == QLatin1String("dhcp");
    saved.strIp = saved.blUseDhcp ? QString() : ip;
    saved.strMask = QStringLiteral("255.255.255.0");
    saved.blEnableHaIp = !haLocal.isEmpty();
    saved.strHaLocalIp = haLocal.isEmpty() ? QStringLiteral("127.0.0.1") : haLocal;
    NetSaveReply reply;
    reply.redirect = true;
    reply.addresses = reported;
    reply.port = 5000;
    // Where the client is now: behind which host, on the device itself or not, and through which
    // host name it is connected. A relay id in the row changes both the host name and the id
    // together.
    NetAddressMove::Where where;
    where.crvId = crvId;
    where.localDevice = localDevice;
    where.host = farlinkId.isEmpty() ? QStringLiteral("127.0.0.1") : QStringLiteral("relay.host");
    where.farlinkId = farlinkId;
    const NetAddressMove::Plan plan = NetAddressMove::Decide(saved, reply, where);
    QCOMPARE(int(plan.verdict), verdict);
    QCOMPARE(plan.addresses, addresses);
    QCOMPARE(plan.keepRoute, !farlinkId.isEmpty());
    // The plan carries the unfiltered list next to the accepted addresses, so a refusal can say
    // what the server reported.
    QCOMPARE(plan.reported, reported);
    QCOMPARE(plan.port, 5000);
}

namespace {

// Turns an action into a short text, so a whole run can be compared as a list of texts. The delay
// is named for a poll alone, as the other steps are taken at once.
QString StepText(const NetAddressMove::Action &action)
{
    switch (action.step) {
    case NetAddressMove::STEP_POLL:
        return QStringLiteral("poll %1 at %2").arg(action.delayMs).arg(action.index);
    case NetAddressMove::STEP_SIGN_IN:
        return QStringLiteral("sign in at %1").arg(action.index);
    case NetAddressMove::STEP_SILENT:
        return QStringLiteral("silent");
    case NetAddressMove::STEP_NOT_RUNNING:
        return QStringLiteral("not running at %1").arg(action.index);
    }
    // A step the switch does not know gives an empty text, which matches none of the expected
    // ones, so a new step shows up as a failing row.
    return QString();
}

}  // namespace

void tst_SystemRules::movePoll_data()
{
    QTest::addColumn<int>("addresses");
    QTest::addColumn<QStringList>("answers");  // a status, "silent" or "failed", one per poll
    // One longer than the list of answers, because Start() produces a step before there is an
    // answer.
    QTest::addColumn<QStringList>("steps");    // the start's step, then one per answer
    QTest::newRow("running at the first poll") << 1 << QStringList{"running"}
                                               << QStringList{"poll 20000 at 0", "sign in at 0"};
    // Each answer that says the package is starting leads to another poll at the same address
    // after the shorter delay; just the first poll has the long one.
    QTest::newRow("starting three times, then running")
        << 1 << QStringList{"starting", "starting", "starting", "running"}
        << QStringList{"poll 20000 at 0", "poll 10000 at 0", "poll 10000 at 0", "poll 10000 at 0", "sign in at 0"};
    QTest::newRow("stopping, then running") << 1 << QStringList{"stopping", "running"}
                                            << QStringList{"poll 20000 at 0", "poll 10000 at 0", "sign in at 0"};
    // Silence moves on to the next address without a wait, since the long delay before the first
    // poll has already given the server its time. The sign-in then names the index that answered.
    QTest::newRow("the first two of three silent")
        << 3 << QStringList{"silent", "silent", "running"}
        << QStringList{"poll 20000 at 0", "poll 0 at 1", "poll 0 at 2", "sign in at 2"};
    // The address answered once and then went silent. The run goes on to the next address and does
    // not return to this one, which is what bounds the number of polls.
    QTest::newRow("silent after starting: the next address")
        << 2 << QStringList{"starting", "silent", "running"}
        << QStringList{"poll 20000 at 0", "poll 10000 at 0", "poll 0 at 1", "sign in at 1"};
    QTest::newRow("every address silent") << 2 << QStringList{"silent", "silent"}
                                          << QStringList{"poll 20000 at 0", "poll 0 at 1", "silent"};
    // A failure is still an answer: something speaks at this address, so the sign-in is tried
    // there and can show its own error. A status that is neither starting, stopping nor running is
    // treated the same way.
    QTest::newRow("a failure answered") << 2 << QStringList{"failed"}
                                        << QStringList{"poll 20000 at 0", "sign in at 0"};
    QTest::newRow("another status") << 1 << QStringList{"stopped"} << QStringList{"poll 20000 at 0", "sign in at 0"};
    // With an empty list Start() itself gives the final step, so a caller has to handle an end
    // that comes before any poll.
    QTest::newRow("no address") << 0 << QStringList() << QStringList{"silent"};
    QStringList answers;
    QStringList steps{"poll 20000 at 0"};
    // Builds one starting answer for each repeat that fits into the limit, from the constants, so
    // the rows follow when the limit changes. The expected texts spell out 20000 and 10000,
    // though, and would have to be changed with those delays.
    for (int waited = 0; waited < NetAddressMove::kStartLimitMs; waited += NetAddressMove::kRepeatPollMs) {
        answers << "starting";
        steps << "poll 10000 at 0";
    }
    // The two rows mark both sides of the limit. After the last repeat allowed, a running answer
    // still leads to a sign-in, while one more starting answer ends the wait.
    QTest::newRow("starting as long as it may, then running") << 1 << (answers + QStringList{"running"})
                                                              << (steps + QStringList{"sign in at 0"});
    QTest::newRow("starting longer than it may") << 1 << (answers + QStringList{"starting"})
                                                 << (steps + QStringList{"not running at 0"});
}

// The wait for the recording package at the new addresses, step by step on the caller's clock:
// the first poll after 20000 ms, again every 10000 ms while it starts (for a bounded time), the
// next address at once when one does not answer, and an end in every case.
void tst_SystemRules::movePoll()
{
    QFETCH(int, addresses);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, steps);
    QStringList list;
    for (int i = 0; i < addresses; ++i) {
        list << QStringLiteral("10.0.0.%1").arg(i + 1);
    }
    // The object keeps no timer and opens no connection: the caller waits, polls and reports what
    // came back. That is why a run of minutes takes no time here and the addresses need not exist.
    NetAddressMove move(list);
    QStringList seen{StepText(move.Start())};
    for (const QString &answer : answers) {
        NetAddressMove::Action action;
        if (answer == QLatin1String("silent")) {
            action = move.OnSilence();
        } else if (answer == QLatin1String("failed")) {
            action = move.OnFailure();
        } else {
            action = move.OnStatus(answer);
        }
        seen << StepText(action);
        // The object's own address has to agree with the index it hands out, or a caller that uses
        // one and a caller that uses the other would poll different servers.
        if (action.step == NetAddressMove::STEP_POLL) {
            QCOMPARE(move.Current(), list.value(action.index));
        }
    }
    QCOMPARE(seen, steps);
}

void tst_SystemRules::addressValidators_data()
{
    QTest::addColumn<QString>("validator");
    // The validators use this column differently: the gateway check reads it from the address
    // field, the subnet check takes it as its reference address, and the broadcast check does
    // without it, so it is empty there.
    QTest::addColumn<QString>("address");  // the IP address field, or the reference address
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");  // empty: legal
    const QString subnets = StrTable::LoadStr(StrTable::common_error_notmatch);
    const QString broadcast = StrTable::LoadStr(StrTable::common_error_bad_broadcast_ip);
    QTest::newRow("gateway in the subnet") << "gateway" << "192.168.1.10" << "255.255.255.0" << "192.168.1.1" << "";
    QTest::newRow("gateway in another subnet") << "gateway" << "192.168.1.10" << "255.255.255.0" << "192.168.2.1"
                                               << subnets;
    QTest::newRow("the same gateway in a wider subnet")
        << "gateway" << "192.168.1.10" << "255.255.0.0" << "192.168.2.1" << "";
    // An empty gateway is legal for this check.
    QTest::newRow("no gateway") << "gateway" << "192.168.1.10" << "255.255.255.0" << "" << "";
    // If the address beside it cannot be read, the gateway cannot lie in its subnet and is refused
    // with the same text. The check does not pass just because it has nothing to compare with.
    QTest::newRow("gateway beside an address that is none")
        << "gateway" << "not an address" << "255.255.255.0" << "192.168.2.1" << subnets;
    QTest::newRow("broadcast address of its subnet") << "broadcast" << "" << "255.255.255.0" << "192.168.1.255"
                                                     << broadcast;
    QTest::newRow("the same address in a wider subnet") << "broadcast" << "" << "255.255.0.0" << "192.168.1.255"
                                                        << "";
    QTest::newRow("broadcast address of a wider subnet")
        << "broadcast" << "" << "255.255.0.0" << "192.168.255.255" << broadcast;
    QTest::newRow("a host address") << "broadcast" << "" << "255.255.255.0" << "192.168.1.10" << "";
    QTest::newRow("cluster address in the local address's subnet")
        << "subnet" << "10.0.0.5" << "255.255.255.0" << "10.0.0.9" << "";
    // This message names both addresses, the one typed first and then the reference, so the user
    // can see which two do not fit together.
    QTest::newRow("cluster address in another subnet")
        << "subnet" << "10.0.0.5" << "255.255.255.0" << "10.0.1.9"
        << "10.0.1.9 and 10.0.0.5 should be in the same subnet.";
}

// The IPv4 page's address checks: the gateway in the address's subnet, the address no broadcast
// address, a cluster address in the subnet of the server's own address.
void tst_SystemRules::addressValidators()
{
    QFETCH(QString, validator);
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, error);
    BorvLineEdit ipEdit;
    BorvLineEdit maskEdit;
    BorvLineEdit field;
    ipEdit.setText(address);
    maskEdit.setText(mask);
    BorvLineEditValidator *check = nullptr;
    if (validator == QLatin1String("gateway")) {
        auto *gateway = new GatewayAddrValidator(&field);
        gateway->SetIpAndNetmaskEdit(&ipEdit, &maskEdit);
        check = gateway;
    } else if (validator == QLatin1String("broadcast")) {
        auto *broadcast = new BroadcastAddrValidator(&field);
        broadcast->SetNetmaskEdit(&maskEdit);
        check = broadcast;
    } else {
        auto *subnet = new SubnetValidator(&field, &maskEdit);
        subnet->SetSubnetIp(address);
        check = subnet;
    }
    QString message;
    // An empty error column means legal. The message is compared in that case too, so a check that
    // passes may not leave a text behind.
    QCOMPARE(check->Validate(text, message), error.isEmpty());
    QCOMPARE(message, error);
}

// The gateway field is judged again when the user leaves the subnet mask field.
void tst_SystemRules::gatewayCheckedAgainWhenTheMaskIsLeft()
{
    QWidget page;
    auto *ipEdit = new BorvLineEdit(&page, VTYPE_IPV4_HOST, false);
    auto *maskEdit = new BorvLineEdit(&page, VTYPE_NETMASK, false);
    auto *gatewayEdit = new BorvLineEdit(&page, VTYPE_IPV4, true);
    auto *gateway = new GatewayAddrValidator(gatewayEdit);
    gateway->SetIpAndNetmaskEdit(ipEdit, maskEdit);
    // Registering the check is a separate step: creating the validator on the field and giving it
    // the two edits is not enough for Validate() of the field to run it.
    gatewayEdit->AddValidator(gateway);
    ipEdit->setText(QStringLiteral("192.168.1.10"));
    maskEdit->setText(QStringLiteral("255.255.0.0"));
    gatewayEdit->setText(QStringLiteral("192.168.2.1"));
    gatewayEdit->Validate();
    QVERIFY(gatewayEdit->IsLegal());
    maskEdit->setText(QStringLiteral("255.255.255.0"));
    // sendEvent() delivers at once and does not take ownership, unlike postEvent(), so one event
    // on the stack can be sent several times. Setting a text from code does not move the focus,
    // hence the event sent by hand.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(maskEdit, &out);
    QVERIFY(!gatewayEdit->IsLegal());
    maskEdit->setText(QStringLiteral("255.255.0.0"));
    // This time the address field is left and not the mask field. Leaving either one has the
    // gateway judged again, and with the wide mask back the mark must go.
    QCoreApplication::sendEvent(ipEdit, &out);
    QVERIFY(gatewayEdit->IsLegal());
}

namespace {

// An Ethernet port with a fixed address in 10.20/16, its default gateway flag on.
NetInterfaceInfo Ipv4Record(bool dhcp)
{
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth1");
    info.strIp = QStringLiteral("10.20.0.57");
    info.strMask = QStringLiteral("255.255.0.0");
    info.strGateway = QStringLiteral("10.20.0.1");
    info.strDns = QStringLiteral("10.20.0.2");
    // The address fields above are filled even for a DHCP record. They are what the page shows
    // when the user switches to a fixed address, and the rows with DHCP show that they are not
    // sent.
    info.blUseDhcp = dhcp;
    info.blDefaultGateway = true;
    info.mtu = 1500;
    info.ifType = NET_IF_LAN;
    return info;
}

// The "configs" entry a save of the record sends, members sorted.
QString SaveEntry(const NetInterfaceInfo &info)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return QString::fromStdString(Json::writeString(writer, NetSettingHelper::GenerateParam(info)["configs"][0]));
}

// Edits the page as a user would, step by step: "dhcp" and "manual" choose a radio button,
// "vlan" and "novlan" set the VLAN box, "ip=", "mask=", "gw=", "dns=" and "vlanid=" type a text.
void Edit(NetworkIPv4 &page, const QString &steps)
{
    // The steps run from left to right, and the order counts: the choice of a button enables or
    // disables the fields. A text set on a disabled field is still stored, which some rows use on
    // purpose.
    for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The value is what follows the first equals sign, so a value could contain another one. A
        // step without an equals sign, such as "dhcp", gets an empty value.
        const QString value = step.section(QLatin1Char('='), 1);
        const QString what = step.section(QLatin1Char('='), 0, 0);
        if (what == QLatin1String("dhcp")) {
            page.GetDhcpBox()->setChecked(true);
        } else if (what == QLatin1String("manual")) {
            page.GetManualButton()->setChecked(true);
        } else if (what == QLatin1String("vlan") || what == QLatin1String("novlan")) {
            page.GetVlanBox()->setChecked(what == QLatin1String("vlan"));
        } else if (what == QLatin1String("ip")) {
            page.GetAddressEdit()->setText(value);
        } else if (what == QLatin1String("mask")) {
            page.GetMaskEdit()->setText(value);
        } else if (what == QLatin1String("gw")) {
            page.GetGatewayEdit()->setText(value);
        } else if (what == QLatin1String("dns")) {
            page.GetDnsEdit()->setText(value);
        } else if (what == QLatin1String("vlanid")) {
            page.GetVlanIdEdit()->setText(value);
        } else {
            // QFAIL marks the running test as failed but returns from this helper alone; the
            // calling test goes on to its next line.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// Stands for a helper in the mode that edits basic settings alone. It differs from its base class
// in this one flag, so a difference between the two pages in ipv4BasicEditHidesVlan() comes from
// the flag.
class BasicHelper : public CrvmNetSettingHelper
{
public:
    BasicHelper(QWidget *tab, QStandardItemModel *model) : CrvmNetSettingHelper(tab, model, SysNetwork::PAGE_MODE_CRVM)
    {
        m_basicEdit = true;
    }
};

}  // namespace

void tst_SystemRules::ipv4Settings_data()
{
    QTest::addColumn<bool>("dhcp");     // the record's DHCP flag
    QTest::addColumn<bool>("cluster");  // some port of the server carries a cluster address
    QTest::addColumn<bool>("haIp");     // the record's own cluster-address flag
    QTest::addColumn<int>("vlanId");    // the record's VLAN ID, VLAN on when not 0
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QString>("entry");
    QTest::newRow("DHCP chosen: no address fields")
        << false << false << false << 0 << "dhcp"
        << R"({"enable_ha_ip":false,"enable_vlan":false,"ifname":"eth1","is_default_gateway":true,"mtu":1500,"use_dhcp":true})";
    QTest::newRow("a fixed address: the fields as typed")
        << true << false << false << 0
        << "manual;ip=192.168.3.7;mask=255.255.255.0;gw=192.168.3.1;dns=192.168.3.2"
        << R"({"dns":"192.168.3.2","enable_ha_ip":false,"enable_vlan":false,"gateway":"192.168.3.1","ifname":"eth1","ip":"192.168.3.7","is_default_gateway":true,"mask":"255.255.255.0","mtu":1500,"use_dhcp":false})";
    QTest::newRow("VLAN on: its ID")
        << true << false << false << 0 << "vlan;vlanid=4094"
        << R"({"enable_ha_ip":false,"enable_vlan":true,"ifname":"eth1","is_default_gateway":true,"mtu":1500,"use_dhcp":true,"vlan_id":4094})";
    QTest::newRow("VLAN off: no ID")
        << true << false << false << 10 << "novlan"
        << R"({"enable_ha_ip":false,"enable_vlan":false,"ifname":"eth1","is_default_gateway":true,"mtu":1500,"use_dhcp":true})";
    // In a cluster the two buttons change their meaning: they turn the cluster address on or off.
    // The DHCP flag is then not theirs to change and goes out as it was loaded, here false, and in
    // the last row true.
    QTest::newRow("cluster: the second choice is the cluster address, DHCP as loaded")
        << false << true << false << 0 << "manual"
        << R"({"dns":"10.20.0.2","enable_ha_ip":true,"enable_vlan":false,"gateway":"10.20.0.1","ifname":"eth1","ip":"10.20.0.57","is_default_gateway":true,"mask":"255.255.0.0","mtu":1500,"use_dhcp":false})";
    QTest::newRow("cluster: the first choice drops the cluster address")
        << true << true << true << 0 << "dhcp"
        << R"({"enable_ha_ip":false,"enable_vlan":false,"ifname":"eth1","is_default_gateway":true,"mtu":1500,"use_dhcp":true})";
}

// What the page hands the helper to save, per form; the loaded record is shown as it stands
// and is the clean state.
void tst_SystemRules::ipv4Settings()
{
    QFETCH(bool, dhcp);
    QFETCH(bool, cluster);
    QFETCH(bool, haIp);
    QFETCH(int, vlanId);
    QFETCH(QString, edits);
    QFETCH(QString, entry);
    NetInterfaceInfo info = Ipv4Record(dhcp);
    info.blHaIpMode = cluster;
    info.blEnableHaIp = haIp;
    info.strHaLocalIp = QStringLiteral("10.20.0.5");
    info.blEnableVlan = vlanId != 0;
    info.vlanId = vlanId;
    NetworkIPv4 page(nullptr, info, nullptr);
    // Outside a cluster the second button stands for a fixed address, so it is the opposite of
    // DHCP. In a cluster it stands for the cluster address and the DHCP flag does not matter.
    QCOMPARE(page.GetManualButton()->isChecked(), cluster ? haIp : !dhcp);
    QCOMPARE(page.GetDhcpBox()->isChecked(), !page.GetManualButton()->isChecked());
    QCOMPARE(page.GetAddressEdit()->isEnabled(), page.GetManualButton()->isChecked());
    QCOMPARE(page.GetVlanIdEdit()->text(), vlanId ? QString::number(vlanId) : QString());
    QCOMPARE(page.GetVlanIdEdit()->isEnabled(), vlanId != 0);
    // A page that was not touched has to give back what it was given. Otherwise a save made for
    // one change would alter other settings on the way.
    QCOMPARE(SaveEntry(page.GetSetting()), SaveEntry(info));
    QVERIFY(!page.IsDirty());
    Edit(page, edits);
    QVERIFY(page.IsDirty());
    QVERIFY(page.IsLegal());
    QCOMPARE(SaveEntry(page.GetSetting()), entry);
    // Revert has to restore the buttons and boxes as well as the texts. Comparing the entry to be
    // sent covers them together, which a look at single fields would not.
    page.Revert();
    QVERIFY(!page.IsDirty());
    QCOMPARE(SaveEntry(page.GetSetting()), SaveEntry(info));
}

void tst_SystemRules::ipv4DirtyThroughShownFieldsOnly_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<int>("vlanId");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("legal");
    QTest::newRow("address changed while DHCP is chosen") << true << 0 << "ip=10.20.0.99" << false << true;
    QTest::newRow("address changed with a fixed address") << false << 0 << "ip=10.20.0.99" << true << true;
    QTest::newRow("a broadcast address") << false << 0 << "ip=10.20.255.255" << true << false;
    // Choosing DHCP disables the address field, so its text no longer counts against the page. The
    // page stays dirty because the choice itself differs from the loaded one.
    QTest::newRow("a broadcast address, then DHCP chosen") << false << 0 << "ip=10.20.255.255;dhcp" << true << true;
    // Back at the loaded choice the address typed in between belongs to a disabled field, so
    // nothing would be saved differently and the page is clean again without a revert.
    QTest::newRow("a fixed address tried and left again") << true << 0 << "manual;ip=10.20.0.99;dhcp" << false
                                                          << true;
    QTest::newRow("VLAN ID changed while VLAN is off") << true << 0 << "vlanid=7" << false << true;
    QTest::newRow("VLAN ID changed with VLAN on") << true << 10 << "vlanid=7" << true << true;
    // Dirty because VLAN was on when loaded and is off now, not because of the ID. The ID 4095 is
    // out of range but is not sent, so it must not block the save.
    QTest::newRow("VLAN ID out of range, then VLAN off") << true << 10 << "vlanid=4095;novlan" << true << true;
}

// A change counts only in a field that is shown and enabled; a field disabled again is legal.
void tst_SystemRules::ipv4DirtyThroughShownFieldsOnly()
{
    QFETCH(bool, dhcp);
    QFETCH(int, vlanId);
    QFETCH(QString, edits);
    QFETCH(bool, dirty);
    QFETCH(bool, legal);
    NetInterfaceInfo info = Ipv4Record(dhcp);
    info.blEnableVlan = vlanId != 0;
    info.vlanId = vlanId;
    NetworkIPv4 page(nullptr, info, nullptr);
    Edit(page, edits);
    QCOMPARE(page.IsDirty(), dirty);
    QCOMPARE(page.IsLegal(), legal);
    // In these rows a page that is not legal is locked and a legal one is not.
    QCOMPARE(page.IsLocked(), !legal);
    if (legal) {
        // The page being legal is not enough: a mark left on a disabled field would point at
        // something the user can no longer edit. This covers the fields that were refused before
        // the mode changed.
        for (BorvLineEdit *edit : {page.GetAddressEdit(), page.GetMaskEdit(), page.GetGatewayEdit(),
                                   page.GetDnsEdit(), page.GetVlanIdEdit()}) {
            QVERIFY(edit->IsLegal());
        }
    }
}

void tst_SystemRules::ipv4VlanRange_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("legal");
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("4094") << "4094" << true;
    QTest::newRow("4095") << "4095" << false;
    QTest::newRow("empty") << "" << false;
}

// With VLAN on its ID runs from 1 to 4094; the address fields of a fixed address are marked too.
void tst_SystemRules::ipv4VlanRange()
{
    QFETCH(QString, id);
    QFETCH(bool, legal);
    NetInterfaceInfo info = Ipv4Record(false);
    info.strGateway = QStringLiteral("192.168.1.1");  // outside the subnet: marked when VLAN is refused
    NetworkIPv4 page(nullptr, info, nullptr);
    Edit(page, QStringLiteral("vlan;vlanid=") + id);
    // Typing alone does not judge the field: even 0 or 4095 carries no mark yet. The marks appear
    // when the whole page is asked, which the next line does.
    QCOMPARE(page.GetVlanIdEdit()->IsLegal(), true);
    QVERIFY(!page.IsLegal());  // the gateway outside the subnet refuses either way
    // The same question as two lines above, now with the answer from the table. The order matters
    // because the call of IsLegal() in between is what sets the marks.
    QCOMPARE(page.GetVlanIdEdit()->IsLegal(), legal);
    // A refused VLAN ID marks the fixed address's fields too, so that all marks show at once.
    QVERIFY(!page.GetGatewayEdit()->IsLegal());
}

void tst_SystemRules::ipv4ClusterRules_data()
{
    QTest::addColumn<bool>("dhcp");    // made a DHCP client when the cluster was created
    QTest::addColumn<bool>("mainIf");  // the cluster's main interface
    QTest::addColumn<bool>("haIp");
    // Edits as Edit() reads them; the refusals column holds the expected texts joined with a line
    // break tag, in the order the page gives them.
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QString>("refusals");
    QTest::addColumn<QString>("refused");  // the field the first refusal marks
    // The string has two slots: {0} for the interface, filled once here, and {1} for the field,
    // filled per refusal. The copies in the row keep this text usable for both fields.
    const QString dhcpText = StrTable::LoadStr(StrTable::system_cannot_change_setting_dhcp)
                                 .replace(QStringLiteral("{0}"), QStringLiteral("eth1"));
    // Two changes are refused, so both texts are given, but just the first field is marked. The
    // order of the refusals therefore decides where the user is sent.
    QTest::newRow("a DHCP client's gateway and DNS: the gateway refused first")
        << true << false << true << "gw=10.20.0.9;dns=10.20.0.8"
        << QString(dhcpText).replace(QStringLiteral("{1}"), QStringLiteral("Gateway")) + QStringLiteral("<br>") +
               QString(dhcpText).replace(QStringLiteral("{1}"), QStringLiteral("DNS server"))
        << "gateway";
    QTest::newRow("the main interface's cluster address turned off")
        << false << true << true << "dhcp"
        << StrTable::LoadStr(StrTable::system_cannot_disable_main_if).replace(QStringLiteral("{0}"), QStringLiteral("eth1"))
        << "dhcp";
    QTest::newRow("a VLAN change") << false << false << false << "vlan;vlanid=5"
                                   << StrTable::LoadStr(StrTable::system_not_allow_vlan_setting) << "vlan";
    QTest::newRow("an address outside the local address's subnet")
        << false << false << true << "ip=10.21.0.57" << "10.21.0.57 and 10.20.0.5 should be in the same subnet."
        << "address";
    QTest::newRow("an address in that subnet") << false << false << true << "ip=10.20.0.58" << "" << "";
    // The same edit as in the row for the main interface, with the main flag off and so without a
    // refusal. The rule is about the main interface and not about giving up a cluster address.
    QTest::newRow("another interface's cluster address turned off") << false << false << true << "dhcp" << "" << "";
}

// On a server in a high-availability cluster the page refuses what the cluster does not allow.
void tst_SystemRules::ipv4ClusterRules()
{
    QFETCH(bool, dhcp);
    QFETCH(bool, mainIf);
    QFETCH(bool, haIp);
    QFETCH(QString, edits);
    QFETCH(QString, refusals);
    QFETCH(QString, refused);
    NetInterfaceInfo info = Ipv4Record(dhcp);
    info.blHaIpMode = true;
    info.blMainHaIp = mainIf;
    info.blEnableHaIp = haIp;
    info.strHaLocalIp = QStringLiteral("10.20.0.5");
    NetworkIPv4 page(nullptr, info, nullptr);
    QCOMPARE(page.GetDhcpBox()->text(), StrTable::LoadStr(StrTable::system_ha_network_disable));
    // A record just loaded breaks no rule, whatever it holds: the rules judge changes against the
    // loaded state, not the state itself.
    QVERIFY(page.HaRefusals().isEmpty());
    Edit(page, edits);
    QCOMPARE(page.HaRefusals().join(QStringLiteral("<br>")), refusals);
    // A refusal marks its field, the first one only, with the cluster's words as its reason and
    // the status text; no box says it. Set right, the field loses the mark.
    const QHash<QString, QWidget *> fields{{QStringLiteral("gateway"), page.GetGatewayEdit()},
                                           {QStringLiteral("dhcp"), page.GetDhcpBox()},
                                           {QStringLiteral("vlan"), page.GetVlanBox()},
                                           {QStringLiteral("address"), page.GetAddressEdit()}};
    // Asked before the marks are looked at, as judging the page is what sets them. HaRefusals()
    // above only lists the texts.
    const bool legal = page.IsLegal();
    QVERIFY(MsgBoxes().isEmpty());
    if (refused.isEmpty()) {
        QVERIFY(!page.GetHaRefusedField());
        return;
    }
    QVERIFY(!legal);
    QWidget *field = fields.value(refused);
    QCOMPARE(page.GetHaRefusedField(), field);
    QCOMPARE(BorvInvalidField::FirstField(&page), field);
    // The refusals are rich text, while the reason kept on the field is plain. The first one is
    // cut out of the joined list and its markup removed before the comparison.
    const QString first = QTextDocumentFragment::fromHtml(refusals.section(QStringLiteral("<br>"), 0, 0)).toPlainText();
    QCOMPARE(BorvInvalidField::ReasonOf(field), first);
    QCOMPARE(BorvInvalidField::Message(field), first);
    page.Revert();
    QVERIFY(page.IsLegal());
    QVERIFY(!page.GetHaRefusedField());
    // The field may have another reason of its own after the revert, so the check asks for the
    // cluster's words to be gone and not for no reason at all.
    QVERIFY(BorvInvalidField::ReasonOf(field) != first);
    QVERIFY(BorvInvalidField::FirstField(&page) != field);
}

// A helper editing the basic settings only shows neither the default-gateway nor the VLAN rows.
void tst_SystemRules::ipv4BasicEditHidesVlan()
{
    QWidget tab;
    QStandardItemModel model;
    BasicHelper basic(&tab, &model);
    CrvmNetSettingHelper full(&tab, &model, SysNetwork::PAGE_MODE_CRVM);
    // Both helpers are cast to their common base so that the list has a single element type; the
    // page is given the same pointer type either way.
    for (NetSettingHelper *helper : {static_cast<NetSettingHelper *>(&basic), static_cast<NetSettingHelper *>(&full)}) {
        NetworkIPv4 page(nullptr, Ipv4Record(true), helper);
        const bool shown = !helper->IsBasicEdit();
        // isVisibleTo() answers whether the widget would be shown if the page were. The page is
        // not shown in this test, so isVisible() would be false for each widget and prove nothing.
        QCOMPARE(page.GetVlanBox()->isVisibleTo(&page), shown);
        QCOMPARE(page.GetVlanIdEdit()->isVisibleTo(&page), shown);
        QCOMPARE(page.GetDefaultGatewayBox()->isVisibleTo(&page), shown);
        QVERIFY(page.GetDhcpBox()->isVisibleTo(&page));
        QVERIFY(page.GetDnsEdit()->isVisibleTo(&page));
    }
}
namespace {

// Without indentation the writer puts the value on one line. The members are sorted by name, so
// equal values give equal texts.
QString Compact(const Json::Value &value)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return QString::fromStdString(Json::writeString(writer, value));
}

// An empty text becomes a null value, which is how the tables express a load that brought no
// reply. An empty text is not valid JSON, so it cannot go through the parser.
Json::Value Reply(const char *json)
{
    return *json ? ParseJsonOk(QString::fromUtf8(json)) : Json::Value();
}

// The form's entries that are shown (s), shown read-only (r) or hidden (-), type first.
QString FormState(NetEditIPv6 &page)
{
    QString state;
    // One letter per entry in the order of the enumeration, ten in the tables: the type, four rows
    // for the plain address, four for the tunnel and the default-gateway box. Hidden is tested
    // first, so a hidden row that is also disabled reads "-" and not "r".
    for (int entry = 0; entry < NetEditIPv6::ENTRY_COUNT; ++entry) {
        QWidget *field = page.GetField(NetEditIPv6::FormEntry(entry));
        state += !field->isVisibleTo(&page) ? QLatin1Char('-') : field->isEnabled() ? QLatin1Char('s') : QLatin1Char('r');
    }
    return state;
}

BorvMsgWidget *OpenBox()
{
    // Message boxes are windows of their own and are found among the top-level widgets. A box that
    // was closed but not yet deleted may still be in the list, hence the check that it is visible.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

void SetLine(NetEditIPv6 &page, NetEditIPv6::FormEntry entry, const QString &text)
{
    page.GetLineEdit(entry)->setText(text);
}

}  // namespace

// Two replies describe one setting, and the page has one list for it. The router type is shown
// when it is not "off" and its wan is the interface being edited; otherwise the plain IPv6 type
// is.
void tst_SystemRules::ipv6Type_data()
{
    QTest::addColumn<QString>("ipv6");
    QTest::addColumn<QString>("router");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the router on this interface") << "off" << "6in4" << R"({"wan":"eth0"})" << "6in4";
    QTest::newRow("the router off on this interface") << "static" << "off" << R"({"wan":"eth0"})" << "static";
    // The router runs on another interface, so it says nothing about this one. Without the
    // comparison of the wan, each interface's page would show the tunnel.
    QTest::newRow("the router on another interface") << "auto" << "6to4" << R"({"wan":"eth1"})" << "auto";
    // The name is in the list, but the wan is an array and not a text, so it does not count as
    // this interface. A null configuration is handled the same way.
    QTest::newRow("a wan of another type") << "auto" << "6to4" << R"({"wan":["eth0"]})" << "auto";
    QTest::newRow("no configuration") << "auto" << "native" << "null" << "auto";
}

void tst_SystemRules::ipv6Type()
{
    QFETCH(QString, ipv6);
    QFETCH(QString, router);
    QFETCH(QString, config);
    QFETCH(QString, shown);
    QCOMPARE(NetEditIPv6::getIPv6Type(ipv6, router, ParseJsonOk(config), QStringLiteral("eth0")), shown);
}

void tst_SystemRules::ipv6Load_data()
{
    QTest::addColumn<QString>("ipv6");
    QTest::addColumn<QString>("router");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("form");  // per entry: s shown, r read-only, - hidden
    QTest::addColumn<QStringList>("values");  // address, prefix length, local address, local length, prefix
    QTest::addColumn<bool>("defaultGateway");
    // The flag for the default gateway differs between the two replies: the IPv6 one says true,
    // the router one false. For a plain type the first one is used.
    QTest::newRow("manual") << R"({"type":"static","ip":"fd00::20","prefix_length":48,"router":"fd00::1","dns":"","is_default_gateway":true})"
                            << R"({"type":"off","config":{"wan":"eth0"},"is_default_gateway":false})" << "static"
                            << "sssss----s" << QStringList{"fd00::20", "48", "", "", ""} << true;
    // The form is the one for a fixed address, but the four address rows are read-only: the server
    // filled them in and the user can look at them. An absent router or DNS server leaves its row
    // empty.
    QTest::newRow("auto: the address read-only") << R"({"type":"auto","ip":"fd00::21","prefix_length":64})"
                                                 << R"({"type":"off"})" << "auto" << "srrrr----s"
                                                 << QStringList{"fd00::21", "64", "", "", ""} << false;
    // Address and length arrive joined as "2001:db8::2/56" and are split at the slash into two
    // fields; the prefix loses its "/64", which the page shows beside the field. Here the gateway
    // flag comes from the router reply, true, although the IPv6 reply says false.
    QTest::newRow("6in4 on this interface: the tunnel's fields")
        << R"({"type":"off","is_default_gateway":false})"
        << R"({"type":"6in4","config":{"wan":"eth0","local_addr_v6":"2001:db8::2/56","prefix":"2001:db8:1::/64","remote_addr_v4":"198.51.100.1"},"is_default_gateway":true})"
        << "6in4" << "s----sssss" << QStringList{"", "0", "2001:db8::2", "56", "2001:db8:1::"} << true;
    QTest::newRow("6to4: the tunnel read-only, a local address without a length")
        << R"({"type":"off"})" << R"({"type":"6to4","config":{"wan":"eth0","local_addr_v6":"2002::1"}})" << "6to4"
        << "s----rrrrs" << QStringList{"", "0", "2002::1", "2002::1", ""} << false;
    // The type is a router type, yet the gateway flag is the IPv6 reply's true and not the router
    // reply's false. That is the opposite of the 6in4 row, so the source depends on the type and
    // not on which reply named it.
    QTest::newRow("DHCPv6-PD with a prefix: the IPv6 reply's gateway flag")
        << R"({"type":"auto","is_default_gateway":true})"
        << R"({"type":"native","config":{"wan":"eth0","prefix":"2001:db8:7::/48"},"is_default_gateway":false})"
        << "native" << "s----rrrrs" << QStringList{"", "0", "", "", "2001:db8:7::"} << true;
    // A length sent as the text "64" reads as 0 and a flag sent as "yes" as off. The page still
    // loads with the type it could read.
    QTest::newRow("members of other types count as missing")
        << R"({"type":"static","ip":5,"prefix_length":"64","is_default_gateway":"yes"})" << R"({"type":1,"config":[]})"
        << "static" << "sssss----s" << QStringList{"", "0", "", "", ""} << false;
    // Without either reply the list has no selection, which the test checks through the index. The
    // address rows are then read-only, so nothing can be typed into a form whose type is unknown.
    QTest::newRow("both loads failed: no type") << "" << "" << "" << "srrrr----s" << QStringList{"", "0", "", "", ""}
                                                << false;
}

// The two "get" replies fill the form and its clean state; the type decides which rows show.
void tst_SystemRules::ipv6Load()
{
    QFETCH(QString, ipv6);
    QFETCH(QString, router);
    QFETCH(QString, type);
    QFETCH(QString, form);
    QFETCH(QStringList, values);
    QFETCH(bool, defaultGateway);
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    NetEditIPv6 page(nullptr, info, nullptr);
    page.ApplyReply(Reply(ipv6.toUtf8().constData()), Reply(router.toUtf8().constData()));
    QCOMPARE(page.GetData(NetEditIPv6::ENTRY_TYPE).toString(), type);
    QCOMPARE(page.GetTypeCombo()->currentIndex() < 0, type.isEmpty());
    QCOMPARE(FormState(page), form);
    const QStringList shown = {page.GetData(NetEditIPv6::ENTRY_IP).toString(),
                               page.GetData(NetEditIPv6::ENTRY_PREFIX_LENGTH).toString(),
                               page.GetData(NetEditIPv6::ENTRY_LOCAL_ADDR).toString(),
                               page.GetData(NetEditIPv6::ENTRY_LOCAL_PREFIX_LENGTH).toString(),
                               page.GetData(NetEditIPv6::ENTRY_PREFIX).toString()};
    QCOMPARE(shown, values);
    QCOMPARE(page.GetData(NetEditIPv6::ENTRY_DEFAULT_GATEWAY).toBool(), defaultGateway);
    // Filling the fields changes them, so the clean state has to be taken after the last one is
    // set. If it were taken earlier, each page would count as edited as soon as it is loaded.
    QVERIFY(!page.IsDirty());
}

// The test types the same texts into the address and tunnel fields for each type, so a row shows
// which of them the type sends and which it leaves out.
void tst_SystemRules::ipv6SaveCalls_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("calls");  // one line per call: the API after "BORV.Core.Network." and its parameters
    // A plain type takes two calls, in this order: the address first, then the router mode
    // switched off for this interface. Without the second the interface would still count as a
    // router's wan when loaded again.
    QTest::newRow("manual: the prefix length a number, an empty gateway and DNS sent")
        << "static"
        << "IPv6 "
           R"({"dns":"","force":true,"ifname":"eth0","ip":"fd00::30","is_default_gateway":false,"prefix_length":56,"router":"","type":"static"})"
           "\nIPv6.Router "
           R"({"config":{"wan":"eth0"},"type":"off"})";
    // None of the typed addresses appears: the server finds them itself with this type, so sending
    // them would contradict the choice.
    QTest::newRow("auto: no address, then router mode off")
        << "auto"
        << "IPv6 "
           R"({"force":true,"ifname":"eth0","is_default_gateway":false,"type":"auto"})"
           "\nIPv6.Router "
           R"({"config":{"wan":"eth0"},"type":"off"})";
    // A router type takes one call, and its settings, the gateway flag included, sit inside the
    // configuration. The typed address and its length 64 are joined with a slash again, the
    // reverse of the split made on loading.
    QTest::newRow("6in4: the router call alone, the prefix with /64, the local address with its length")
        << "6in4"
        << "IPv6.Router "
           R"({"config":{"is_default_gateway":false,"local_addr_v6":"2001:db8::2/64","prefix":"2001:db8:1::/64","remote_addr_v4":"198.51.100.1","wan":"eth0"},"type":"6in4"})";
    // The tunnel fields hold texts in this test, but the type works them out by itself, so the
    // configuration names just the interface and the gateway flag.
    QTest::newRow("6to4: no tunnel fields")
        << "6to4"
        << "IPv6.Router "
           R"({"config":{"is_default_gateway":false,"wan":"eth0"},"type":"6to4"})";
}

// What a save sends per type.
void tst_SystemRules::ipv6SaveCalls()
{
    QFETCH(QString, type);
    QFETCH(QString, calls);
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    NetEditIPv6 page(nullptr, info, nullptr);
    page.ApplyReply(Reply(R"({"type":"static","ip":"fd00::20","prefix_length":64})"), Reply(R"({"type":"off"})"));
    {
        // Choosing a router type by signal would open the confirmation. The blocker is kept in its
        // own block so that the combo box sends signals again before the rest of the test runs.
        const QSignalBlocker blocker(page.GetTypeCombo());  // no confirmation in this table
        page.GetTypeCombo()->setCurrentIndex(page.GetTypeCombo()->findData(type));
    }
    // With the signals blocked the form was not rearranged for the new type, so the step is made
    // by hand. It comes before the texts are typed, while the rows of the new type are already in
    // place.
    page.SlotConfigureFormByType();
    SetLine(page, NetEditIPv6::ENTRY_IP, QStringLiteral("fd00::30"));
    SetLine(page, NetEditIPv6::ENTRY_PREFIX_LENGTH, QStringLiteral("56"));
    SetLine(page, NetEditIPv6::ENTRY_LOCAL_ADDR, QStringLiteral("2001:db8::2"));
    SetLine(page, NetEditIPv6::ENTRY_LOCAL_PREFIX_LENGTH, QStringLiteral("64"));
    SetLine(page, NetEditIPv6::ENTRY_PREFIX, QStringLiteral("2001:db8:1::"));
    SetLine(page, NetEditIPv6::ENTRY_REMOTE_IPV4, QStringLiteral("198.51.100.1"));
    QStringList sent;
    // The API name is cut after its third dot: "BORV.Core.Network.IPv6.Router" becomes
    // "IPv6.Router", which keeps the table short and still tells the two calls apart.
    for (const auto &call : page.SaveCalls())
        sent << call.first.section(QLatin1Char('.'), 3) + QLatin1Char(' ') + Compact(call.second);
    QCOMPARE(sent.join(QLatin1Char('\n')), calls);
}

// The question comes when a plain type is left for a router type. Among router types, and from a
// router type back to a plain one, the switch happens at once; the yes column has no meaning
// there.
void tst_SystemRules::ipv6TypeSwitch_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("form");  // after the answer
    QTest::newRow("manual to 6to4, No: manual again, the form as it was") << "static" << "6to4" << true << false
                                                                          << "sssss----s";
    QTest::newRow("manual to 6in4, Yes: the tunnel's fields") << "static" << "6in4" << true << true << "s----sssss";
    QTest::newRow("auto to DHCPv6-PD asks") << "auto" << "native" << true << true << "s----rrrrs";
    QTest::newRow("6in4 to 6to4 asks nothing") << "6in4" << "6to4" << false << false << "s----rrrrs";
    QTest::newRow("6in4 to off asks nothing") << "6in4" << "off" << false << false << "srrrr----s";
    QTest::newRow("off to manual asks nothing") << "off" << "static" << false << false << "sssss----s";
}

// Switching into a router type from a plain one asks first; No selects the previous type again.
void tst_SystemRules::ipv6TypeSwitch()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, asks);
    QFETCH(bool, yes);
    QFETCH(QString, form);
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    QWidget window;
    auto *page = new NetEditIPv6(&window, info, nullptr);
    // Decides which of the two replies carries the starting type: a router type goes into the
    // router reply with this interface as its wan, a plain one into the IPv6 reply with the router
    // off.
    const bool router = NetEditIPv6::IsRouterType(from);
    // The pointers from qPrintable() belong to temporaries that live until the end of the whole
    // statement, so they may be handed to Reply() here. Stored in a variable first, they would
    // point at freed memory.
    page->ApplyReply(Reply(router ? R"({"type":"off"})" : qPrintable(QStringLiteral(R"({"type":"%1"})").arg(from))),
                     Reply(router ? qPrintable(QStringLiteral(R"({"type":"%1","config":{"wan":"eth0"}})").arg(from))
                                  : R"({"type":"off"})"));
    QCOMPARE(page->GetData(NetEditIPv6::ENTRY_TYPE).toString(), from);
    window.show();
    page->GetTypeCombo()->setCurrentIndex(page->GetTypeCombo()->findData(to));
    BorvMsgWidget *box = OpenBox();
    QCOMPARE(box != nullptr, asks);
    // The test answers by emitting the signals the buttons would, as no event loop runs here to
    // handle a click from outside.
    if (box) {
        QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::system_ipv6_tunnel_warning)));
        if (yes)
            emit box->SigYesClicked();
        else
            emit box->SigNoClicked();
        box->close();
        // Deletions asked for with deleteLater() wait for the event loop. They are carried out
        // here, so that the box is gone before the form is judged and cannot be found by a later
        // search for open boxes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(page->GetData(NetEditIPv6::ENTRY_TYPE).toString(), asks && !yes ? from : to);
    QCOMPARE(FormState(*page), form);
    // The page is clean just when the question was asked and answered with No: then the type and
    // the form are what they were. In the other cases the new type differs from the loaded one.
    QCOMPARE(page->IsDirty(), !asks || yes);
}

void tst_SystemRules::ipv6DirtyThroughShownFieldsOnly_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("dirty");
    // The text is set from code although the row is read-only for this type. It differs from the
    // loaded one, but the save does not send it, so the page must not ask to keep it.
    QTest::newRow("auto: its read-only address") << "auto" << int(NetEditIPv6::ENTRY_IP) << false;
    QTest::newRow("manual: the address") << "static" << int(NetEditIPv6::ENTRY_IP) << true;
    QTest::newRow("manual: the hidden remote address") << "static" << int(NetEditIPv6::ENTRY_REMOTE_IPV4) << false;
    QTest::newRow("6in4: the remote address") << "6in4" << int(NetEditIPv6::ENTRY_REMOTE_IPV4) << true;
    QTest::newRow("6in4: the prefix") << "6in4" << int(NetEditIPv6::ENTRY_PREFIX) << true;
    QTest::newRow("6to4: its read-only prefix") << "6to4" << int(NetEditIPv6::ENTRY_PREFIX) << false;
}

void tst_SystemRules::ipv6DirtyThroughShownFieldsOnly()
{
    QFETCH(QString, type);
    QFETCH(int, entry);
    QFETCH(bool, dirty);
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    NetEditIPv6 page(nullptr, info, nullptr);
    const bool router = NetEditIPv6::IsRouterType(type);
    page.ApplyReply(Reply(router ? R"({"type":"off"})" : qPrintable(QStringLiteral(R"({"type":"%1"})").arg(type))),
                    Reply(router ? qPrintable(QStringLiteral(R"({"type":"%1","config":{"wan":"eth0"}})").arg(type))
                                 : R"({"type":"off"})"));
    // The entry may be hidden or read-only; setText() works on it all the same. That is the point:
    // the change is really there, and the page has to judge whether it counts.
    SetLine(page, NetEditIPv6::FormEntry(entry), QStringLiteral("2001:db8::99"));
    QCOMPARE(page.IsDirty(), dirty);
}

// An empty prefix length takes 64 when it gets the focus; one that holds a value keeps it.
void tst_SystemRules::ipv6PrefixLengthDefault()
{
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    NetEditIPv6 page(nullptr, info, nullptr);
    page.ApplyReply(Reply(R"({"type":"static","ip":"fd00::20","prefix_length":48})"), Reply(R"({"type":"off"})"));
    BorvLineEdit *length = page.GetLineEdit(NetEditIPv6::ENTRY_PREFIX_LENGTH);
    QFocusEvent focusIn(QEvent::FocusIn);
    // The field holds 48, so the focus must leave it alone. This is done first, because after the
    // default had been filled in there would be no value of the user's to protect.
    QCoreApplication::sendEvent(length, &focusIn);
    QCOMPARE(length->text(), QString("48"));
    length->setText(QString());
    QCoreApplication::sendEvent(length, &focusIn);
    QCOMPARE(length->text(), QString("64"));
    BorvLineEdit *tunnelLength = page.GetLineEdit(NetEditIPv6::ENTRY_LOCAL_PREFIX_LENGTH);
    // The tunnel's length stays empty under the same event, so the default belongs to the one
    // field and is not a rule for both lengths.
    QCoreApplication::sendEvent(tunnelLength, &focusIn);
    QCOMPARE(tunnelLength->text(), QString());
}

// While the server runs in a high-availability cluster every row, type and check box included,
// is read-only after loading.
void tst_SystemRules::ipv6ReadOnlyInACluster()
{
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    for (bool running : {false, true}) {
        // The flag is set before the page is built and loaded, since the read-only state is
        // settled then. The first round with false shows the normal form of the same reply.
        GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_HA_RUNNING"), running);
        NetEditIPv6 page(nullptr, info, nullptr);
        page.ApplyReply(Reply(R"({"type":"static","ip":"fd00::20","prefix_length":48})"), Reply(R"({"type":"off"})"));
        QCOMPARE(FormState(page), QString(running ? "rrrrr----r" : "sssss----s"));
    }
    // The session is shared by the whole process; without the reset the pages of later tests would
    // find a running cluster and come up read-only.
    GlobalStore::GetSession()->Reset();
}

// Every label of the IPv6 page shows its whole text.
void tst_SystemRules::ipv6LabelsWhole()
{
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    NetEditIPv6 page(nullptr, info, nullptr);
    page.ApplyReply(Reply(R"({"type":"static"})"), Reply(R"({"type":"off"})"));
    // How much of a label fits depends on the widths the layout gives it, and those are settled
    // only once the page is on the screen.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QList<BorvElideLabel *> labels = page.findChildren<BorvElideLabel *>();
    // Keeps the loop from passing without having checked anything, which it would if the labels
    // were of another class or were not found.
    QVERIFY(labels.size() >= 5);
    for (BorvElideLabel *label : labels) {
        if (label->isVisible())
            QCOMPARE(label->text(), label->GetCompleteText());
    }
    // The tunnel's prefix field holds its line edit and "/64" side by side within the field.
    page.ApplyReply(Reply(R"({"type":"off"})"), Reply(R"({"type":"6in4","config":{"wan":"eth0"}})"));
    QWidget *prefix = page.GetField(NetEditIPv6::ENTRY_PREFIX);
    // Switching to the tunnel shows other rows, and the layout reacts through a posted event. It
    // is delivered here so that the positions read below are those of the new form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    BorvElideLabel *suffix = prefix->findChild<BorvElideLabel *>();
    QVERIFY(suffix);
    QCOMPARE(suffix->text(), QString("/64"));
    const QRect edit = page.GetLineEdit(NetEditIPv6::ENTRY_PREFIX)->geometry();
    // Both parts must lie side by side inside the field: the edit ends before the suffix begins,
    // and the suffix ends before the field does. The positions are printed on a failure because
    // true and false alone would not show which one is off.
    QVERIFY2(edit.right() < suffix->geometry().left() && suffix->geometry().right() < prefix->width(),
             qPrintable(QStringLiteral("edit %1-%2, /64 %3-%4, field %5")
                            .arg(edit.left()).arg(edit.right()).arg(suffix->geometry().left())
                            .arg(suffix->geometry().right()).arg(prefix->width())));
}

void tst_SystemRules::ipv6RowsIndentedAsIpv4_data()
{
    QTest::addColumn<QString>("ipv6");
    QTest::addColumn<QString>("router");
    QTest::newRow("manual") << R"({"type":"static"})" << R"({"type":"off"})";
    QTest::newRow("a tunnel") << R"({"type":"off"})" << R"({"type":"6in4","config":{"wan":"eth0"}})";
}

// The IPv6 page's rows start where the IPv4 page's do, at the skin's left padding, not at the
// tab's edge: its labels under the IPv4 choices, its default-gateway box under the IPv4 one.
void tst_SystemRules::ipv6RowsIndentedAsIpv4()
{
    QFETCH(QString, ipv6);
    QFETCH(QString, router);
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    NetworkIPv4 ipv4Page(nullptr, info, nullptr);
    NetEditIPv6 ipv6Page(nullptr, info, nullptr);
    ipv6Page.ApplyReply(Reply(ipv6.toUtf8().constData()), Reply(router.toUtf8().constData()));
    // Both pages get the same size, so that a difference in position can come only from their own
    // margins and not from the room they were given.
    for (QWidget *page : {static_cast<QWidget *>(&ipv4Page), static_cast<QWidget *>(&ipv6Page)}) {
        page->resize(700, 420);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The IPv4 page is the measure, not a number, so the test holds when the skin's padding
    // changes. The check that it is above 0 keeps two pages without a margin from agreeing by
    // accident.
    const int indent = ipv4Page.GetDhcpBox()->x();
    QVERIFY(indent > 0);
    QCOMPARE(ipv4Page.GetDefaultGatewayBox()->x(), indent);
    int labels = 0;
    for (BorvElideLabel *label : ipv6Page.findChildren<BorvElideLabel *>()) {
        // Only labels that lie directly on the page are compared. The "/64" label sits inside the
        // prefix field, and its x counts from that field and not from the page.
        if (label->isVisible() && label->parentWidget() == &ipv6Page) {
            QCOMPARE(label->x(), indent);
            ++labels;
        }
    }
    QVERIFY(labels >= 4);
    QCOMPARE(ipv6Page.GetField(NetEditIPv6::ENTRY_DEFAULT_GATEWAY)->x(), indent);
}

namespace {

// The reply of a combined call: the first element has the list of zones, the second the settings.
// The "%1" is the place for the mode, so one text serves both the manual and the time server case.
const char kTimeReply[] = R"([{"data":{"zonedata":[{"display":"(GMT) London","value":"London"},
    {"display":"(GMT+01:00) Amsterdam","value":"Amsterdam"},{"display":"(GMT+09:00) Tokyo","value":"Tokyo"}]}},
    {"data":{"date":"2026/5/1","hour":8,"minute":30,"second":15,"server":"time.example.net",
    "enable_ntp":"%1","timezone":"Amsterdam"}}])";

Json::Value TimeReply(const char *mode)
{
    return ParseJsonOk(QString::fromLatin1(kTimeReply).arg(QLatin1String(mode)));
}

}  // namespace

// The settings are checked as one text. Empty parts leave their blanks behind, so " 0:0:0  ntp "
// means no date, no server and no zone.
void tst_SystemRules::timeReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("zones");  // values, "|"-joined
    QTest::addColumn<QString>("settings");  // date h:m:s server mode zone
    const QString whole = QString::fromLatin1(kTimeReply).arg("manual");
    QTest::newRow("whole") << whole << true << "London|Amsterdam|Tokyo"
                           << "2026/5/1 8:30:15 time.example.net manual Amsterdam";
    QTest::newRow("time server") << QString::fromLatin1(kTimeReply).arg("ntp") << true << "London|Amsterdam|Tokyo"
                                 << "2026/5/1 8:30:15 time.example.net ntp Amsterdam";
    // Only the exact word "manual" switches the time server off. Another spelling, a number or no
    // member at all reads as a time server.
    QTest::newRow("manual exactly") << QString::fromLatin1(kTimeReply).arg("Manual") << true
                                    << "London|Amsterdam|Tokyo"
                                    << "2026/5/1 8:30:15 time.example.net ntp Amsterdam";
    // The reply must have exactly two elements, as the parts are known by their position. One too
    // many is refused like one too few or something that is no list.
    QTest::newRow("three elements") << R"([{"data":{}},{"data":{}},{}])" << false << "" << "";
    QTest::newRow("one element") << R"([{"data":{"zonedata":[]}}])" << false << "" << "";
    QTest::newRow("object") << R"({"data":{}})" << false << "" << "";
    // A reply of the right shape is accepted even when its members do not fit: they take their
    // defaults. That includes a minute of 1.5, which is not cut to 1, and a second of true, which
    // is not taken as 1.
    QTest::newRow("members of another type")
        << R"([{"data":{"zonedata":{"display":"x","value":"y"}}},{"data":{"date":20260501,"hour":"8",
              "minute":1.5,"second":true,"server":["a"],"enable_ntp":1,"timezone":{}}}])"
        << true << ""
        << " 0:0:0  ntp ";
    // Parts outside their range become 0 and are not moved to the nearest valid value: 24 is not
    // read as 23, nor 60 as 59. Of the zone list just the object is kept.
    QTest::newRow("parts out of range") << R"([{"data":{"zonedata":[{"display":"d","value":"v"},"text",7]}},
              {"data":{"hour":24,"minute":-1,"second":60,"enable_ntp":"manual"}}])"
                                        << true << "v"
                                        << " 0:0:0  manual ";
    QTest::newRow("elements not objects") << R"([1,"x"])" << true << ""
                                          << " 0:0:0  ntp ";
}

void tst_SystemRules::timeReply()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(QString, zones);
    QFETCH(QString, settings);
    SysTimeSettings read;
    // Put in before reading, to show that a refused reply leaves the caller's settings as they
    // were. A page can then go on showing what it had.
    read.timezone = QStringLiteral("untouched");
    QCOMPARE(SysTimeReader::Read(ParseJsonOk(reply), read), ok);
    if (!ok) {
        QCOMPARE(read.timezone, QString("untouched"));
        return;
    }
    QStringList values;
    for (const SysTimeZone &zone : read.zones)
        values << zone.value;
    QCOMPARE(values.join('|'), zones);
    QCOMPARE(QString("%1 %2:%3:%4 %5 %6 %7")
                 .arg(read.date)
                 .arg(read.hour)
                 .arg(read.minute)
                 .arg(read.second)
                 .arg(read.server, read.manual ? "manual" : "ntp", read.timezone),
             settings);
}

void tst_SystemRules::timeZonesBounded()
{
    Json::Value reply = TimeReply("ntp");
    // A reference into the reply, so the zones appended below land in the reply itself, behind the
    // three it already has.
    Json::Value &zones = reply[0]["data"]["zonedata"];
    for (int i = 0; i < SysTimeReader::kMaxZones + 50; ++i) {
        Json::Value zone;
        zone["display"] = std::string(1000, 'z');
        zone["value"] = "Zone" + std::to_string(i);
        zones.append(zone);
    }
    SysTimeSettings read;
    QVERIFY(SysTimeReader::Read(reply, read));
    QCOMPARE(read.zones.size(), SysTimeReader::kMaxZones);
    // The last zone kept is one of those appended here with 1000 characters, so its name shows the
    // limit on the length as well.
    QCOMPARE(read.zones.last().display.size(), SysTimeReader::kMaxText);
}

// The test fills every field of the form for each row, so what a row leaves out is left out
// because of the mode and not for want of a value.
void tst_SystemRules::timeSetting_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("changeTime");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("setting");
    QTest::newRow("manual, time changed")
        << true << true << "Tokyo"
        << R"({"change_time":true,"country_code":0,"date":"2026/12/4","enable_ntp":"manual","hour":18,"minute":5,"second":9,"timezone":"Tokyo"})";
    // The date and time are sent even when they were not changed. The change_time flag is what
    // tells the server whether to set its clock, so a change of the zone alone does not put the
    // clock back to the time shown on the page.
    QTest::newRow("manual, zone only")
        << true << false << "Tokyo"
        << R"({"change_time":false,"country_code":0,"date":"2026/12/4","enable_ntp":"manual","hour":18,"minute":5,"second":9,"timezone":"Tokyo"})";
    // The form says that the time was changed, but with a time server neither the flag nor the
    // date and time are sent; the server address takes their place.
    QTest::newRow("time server: no date or time")
        << false << true << "London"
        << R"({"country_code":0,"enable_ntp":"ntp","server":"pool.example.org","timezone":"London"})";
    QTest::newRow("no zone chosen") << false << false << ""
                                    << R"({"country_code":0,"enable_ntp":"ntp","server":"pool.example.org","timezone":""})";
}

void tst_SystemRules::timeSetting()
{
    QFETCH(bool, manual);
    QFETCH(bool, changeTime);
    QFETCH(QString, zone);
    QFETCH(QString, setting);
    SysTimeForm form;
    form.timezone = zone;
    form.manual = manual;
    form.date = QDate(2026, 12, 4);
    form.hour = 18;
    form.minute = 5;
    form.second = 9;
    form.changeTime = changeTime;
    form.server = QStringLiteral("pool.example.org");
    QCOMPARE(Compact(SysTimeReader::TimeSetting(form)), setting);
}

// The list has one entry whose text is a name and not an address. For it the address kept as the
// entry's data is sent; for what the user typed, the text itself is.
void tst_SystemRules::timeServerValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("sent");
    QTest::newRow("typed") << "ntp.local" << "" << "ntp.local";
    QTest::newRow("an entry") << "pool.ntp.org" << "pool.ntp.org" << "pool.ntp.org";
    QTest::newRow("the product's entry") << "Vantory" << "time.example.net" << "time.example.net";
    // The comparison is exact: a host that happens to be typed as the same word in lower case is
    // taken as typed, even though the entry's data is at hand.
    QTest::newRow("not exactly") << "vantory" << "time.example.net" << "vantory";
}

void tst_SystemRules::timeServerValue()
{
    QFETCH(QString, text);
    QFETCH(QString, data);
    QFETCH(QString, sent);
    QCOMPARE(SysTimeReader::ServerValue(text, data), sent);
}

// The day has no leading zero while the hours, minutes and seconds have two digits. An invalid
// time gives an empty text, so a clock that could not be read shows nothing.
void tst_SystemRules::timeClockText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("monday") << QDateTime(QDate(2026, 1, 5), QTime(13, 45, 7)) << "Mon, Jan 5 2026 13:45:07";
    QTest::newRow("sunday, december") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59))
                                      << "Sun, Dec 31 2023 23:59:59";
    QTest::newRow("midnight, may") << QDateTime(QDate(2026, 5, 1), QTime(0, 0, 0)) << "Fri, May 1 2026 00:00:00";
    QTest::newRow("invalid") << QDateTime() << "";
}

void tst_SystemRules::timeClockText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(SysTimeReader::PlainClockText(time), text);
}

void tst_SystemRules::timeAnswered_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("answered");
    // A refusal is an answer too: the server was reached and said no. The check asks whether there
    // is a success member, not whether it is true.
    QTest::newRow("refused") << R"({"success":false,"error":{"code":105}})" << true;
    // A null reply means that nothing came back, which can happen when the time is changed and the
    // connection does not survive it. The page has to tell this apart from a refusal.
    QTest::newRow("dropped") << "null" << false;
    QTest::newRow("no success member") << R"({"error":{"code":105}})" << false;
    QTest::newRow("not an object") << R"("success")" << false;
}

void tst_SystemRules::timeAnswered()
{
    QFETCH(QString, data);
    QFETCH(bool, answered);
    QCOMPARE(SysTimeReader::Answered(ParseJsonOk(data)), answered);
}

void tst_SystemRules::timeTabDirty_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("manual: date") << "manual" << "date" << true;
    QTest::newRow("manual: hour") << "manual" << "hour" << true;
    QTest::newRow("manual: second") << "manual" << "second" << true;
    // A field counts when its value would be sent in the present mode. The server is not sent with
    // a manual time, and the date and the hour are not sent with a time server.
    QTest::newRow("manual: server hidden from the save") << "manual" << "server" << false;
    QTest::newRow("manual: zone") << "manual" << "zone" << true;
    QTest::newRow("manual: to time server") << "manual" << "mode" << true;
    QTest::newRow("time server: server") << "ntp" << "server" << true;
    QTest::newRow("time server: hour not sent") << "ntp" << "hour" << false;
    QTest::newRow("time server: date not sent") << "ntp" << "date" << false;
    QTest::newRow("time server: zone") << "ntp" << "zone" << true;
    QTest::newRow("time server: to manual") << "ntp" << "mode" << true;
    QTest::newRow("nothing") << "ntp" << "" << false;
}

void tst_SystemRules::timeTabDirty()
{
    QFETCH(QString, mode);
    QFETCH(QString, change);
    QFETCH(bool, dirty);
    SysTimeWidget tab;
    tab.BuildUi();
    // Before the first load there is no state to compare with, so the tab counts as clean and can
    // be left without a question.
    QVERIFY(!tab.IsDirty());  // nothing loaded: nothing to lose
    tab.ApplyTimeInfo(true, TimeReply(qPrintable(mode)), false);
    QVERIFY(tab.IsLoaded());
    QVERIFY(!tab.IsDirty());
    // Each change picks a value other than the loaded one: day 2 for 1, hour 9 for 8, second 1 for
    // 15, zone 2 for Amsterdam at index 1. For the hour and the second the index in the list is
    // the value.
    if (change == "date")
        tab.GetDateField()->SetDate(QDate(2026, 5, 2));
    else if (change == "hour")
        tab.GetTimeField(0)->setCurrentIndex(9);
    else if (change == "second")
        tab.GetTimeField(2)->setCurrentIndex(1);
    else if (change == "server")
        tab.GetServerField()->setEditText("pool.example.org");
    else if (change == "zone")
        tab.GetZoneField()->setCurrentIndex(2);
    else if (change == "mode")
        (mode == "manual" ? tab.GetNtpRadio() : tab.GetManualRadio())->setChecked(true);
    QCOMPARE(tab.IsDirty(), dirty);
    tab.Revert();
    QVERIFY(!tab.IsDirty());
}

void tst_SystemRules::timeTabReload()
{
    SysTimeWidget tab;
    tab.BuildUi();
    QSignalSpy times(&tab, &SysTimeWidget::SigNewCurTime);
    tab.ApplyTimeInfo(true, TimeReply("manual"), false);
    // The same reply is applied twice because a list that is filled without being emptied first
    // looks right after a single load.
    tab.ApplyTimeInfo(true, TimeReply("manual"), false);
    // The list holds the latest reply's zones once.
    QCOMPARE(tab.GetZoneField()->count(), 3);
    QCOMPARE(tab.GetZoneField()->currentData().toString(), QString("Amsterdam"));
    // The entries of the time fields carry seconds and not their own unit: hour 8 is 28800 and
    // minute 30 is 1800, so the parts can simply be added up.
    QCOMPARE(tab.GetTimeField(0)->currentData().toInt(), 8 * 3600);
    QCOMPARE(tab.GetTimeField(1)->currentData().toInt(), 30 * 60);
    QCOMPARE(times.size(), 2);
    QCOMPARE(times.last().at(0).toDateTime(), QDateTime(QDate(2026, 5, 1), QTime(8, 30, 15)));
    QCOMPARE(tab.GetClockText(), QString("Fri, May 1 2026 08:30:15"));
    // The tab counts the clock on by itself, one second per call, from the time the server gave.
    // In the running tab a timer would make this call; here it is made by hand so that the result
    // does not depend on how long the test takes.
    tab.SlotUpdateCurTime();
    QCOMPARE(tab.GetClockText(), QString("Fri, May 1 2026 08:30:16"));
    QVERIFY(tab.GetDateField()->isEnabled());
    QVERIFY(!tab.GetServerField()->isEnabled());

    // After a save that changed the time the entered time stays and the clock restarts from it.
    tab.GetTimeField(0)->setCurrentIndex(20);
    // The last argument says that the save set the time. The reply still names 8 o'clock, but the
    // 20 chosen above must win, while the minute and second are the same in both.
    tab.ApplyTimeInfo(true, TimeReply("manual"), true);
    QCOMPARE(tab.GetCurTime(), QDateTime(QDate(2026, 5, 1), QTime(20, 30, 15)));

    // A zone that matches none chooses none (sent empty); an unknown server is kept as typed.
    Json::Value other = TimeReply("ntp");
    other[1]["data"]["timezone"] = "Atlantis";
    other[1]["data"]["server"] = "ntp.internal.example";
    // The parts are in another order than the reader of the date expects, so the date cannot be
    // parsed and there is no time to start the clock from.
    other[1]["data"]["date"] = "5/1/2026";
    tab.ApplyTimeInfo(true, other, false);
    QCOMPARE(tab.GetZoneField()->currentIndex(), -1);
    QCOMPARE(tab.GetForm().timezone, QString());
    QCOMPARE(tab.GetForm().server, QString("ntp.internal.example"));
    QVERIFY(tab.GetServerField()->isEnabled());
    QVERIFY(!tab.GetDateField()->isEnabled());
    // A date that does not parse stops the clock.
    QVERIFY(!tab.GetCurTime().isValid());
    const QString shown = tab.GetClockText();
    // Without a valid time the tick must leave the shown text alone instead of counting on from an
    // invalid one.
    tab.SlotUpdateCurTime();
    QCOMPARE(tab.GetClockText(), shown);
}

void tst_SystemRules::timeTabNoChangeSave()
{
    SysTimeWidget tab;
    tab.BuildUi();
    tab.ApplyTimeInfo(true, TimeReply("ntp"), false);
    // Watches for the signal that masks the page during a save. No signal means that the save
    // ended before it sent anything, and the status line says why.
    QSignalSpy masks(&tab, &SysTimeWidget::SigMask);
    tab.SlotSave();
    QCOMPARE(masks.size(), 0);
    QCOMPARE(tab.GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QString("No settings were changed."));
}

// The main function needs only the declaration of the class, so the test slots may be defined
// below it. The moc output is included here because the class is declared in a source file and not
// in a header.
QTEST_MAIN(tst_SystemRules)
#include "tst_SystemRules.moc"

namespace {

using Auth = NetEditAuth;

// Only the name is set: it is what the page sends as ifname, and the 802.1X settings need nothing
// else from the record.
NetInterfaceInfo AuthInterface()
{
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    return info;
}

// The rows shown, as a text of entry numbers ("1 3 6").
QString ShownRows(const NetEditAuth &page)
{
    // The numbers are the entries of the form, so a row that moves in the enumeration changes the
    // expected texts of authMethodRows() and authEnableSwitch().
    QStringList shown;
    for (int entry = 0; entry < Auth::AUTH_ENTRY_COUNT; ++entry) {
        const QList<QWidget *> row = page.GetRow(Auth::FormEntry(entry));
        // The last widget of a row is its field, the first its label, so this asks for the field.
        // An entry may have no row at all, hence the check for an empty list.
        if (!row.isEmpty() && row.last()->isVisibleTo(&page))
            shown << QString::number(entry);
    }
    return shown.join(QLatin1Char(' '));
}

const char kAuthReply[] = R"({"enable":true,"eap":"peap","phase2":"gtc","identity":"operator",
    "anonymous_identity":"anon","password":"eap-secret","key_password":"key-secret","status":"authenticated",
    "user_cert_update_time":"","key_update_time":"2026/12/01 10:00:00","ca_cert_update_time":"2026/12/02 11:00:00"})";

}  // namespace

void tst_SystemRules::authReply_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("values");  // entries 0 to 10 as text
    // Entries 4, 5 and 8 are the import times of the certificates and the key. Entries 6 and 7 are
    // the two passwords, read as "true" when the server holds one: the text of a password in the
    // reply is not taken over.
    QTest::newRow("whole reply") << kAuthReply
                                 << QStringList{"true", "peap", "gtc", "operator", "", "2026/12/01 10:00:00",
                                                "true", "true", "2026/12/02 11:00:00", "anon",
                                                "authenticated"};
    // The server leaves the method empty when none was chosen. The list has no empty entry, so it
    // is read as "auto", the same as a method that is absent.
    QTest::newRow("an empty method is auto")
        << R"({"eap":""})" << QStringList{"false", "auto", "", "", "", "", "false", "false", "", "", ""};
    QTest::newRow("members of another type are missing")
        << R"({"enable":"true","eap":7,"identity":["a"],"password":{"x":1},"status":true,"key_update_time":5})"
        << QStringList{"false", "auto", "", "", "", "", "false", "false", "", "", ""};
    QTest::newRow("no object") << "[1,2]"
                               << QStringList{"false", "auto", "", "", "", "", "false", "false", "", "", ""};
    const QString longName(5000, QLatin1Char('n'));
    // A text longer than the limit is cut and not dropped, so the first part of the name is still
    // there.
    QTest::newRow("a long text is cut")
        << QStringLiteral(R"({"identity":"%1"})").arg(longName)
        << QStringList{"false", "auto", "", longName.left(NetEditAuth::kMaxText), "", "", "false", "false", "", "",
                       ""};
}

void tst_SystemRules::authReply()
{
    QFETCH(QString, json);
    QFETCH(QStringList, values);
    const QMap<Auth::FormEntry, QVariant> data = NetEditAuth::GetEntryDataFromJson(ParseJsonOk(json));
    QStringList read;
    for (int entry = 0; entry < Auth::AUTH_ENTRY_COUNT; ++entry)
        read << data.value(Auth::FormEntry(entry)).toString();
    QCOMPARE(read, values);
}

// The numbers are those of ShownRows(). The enable box 0, the method 1 and the status 10 are shown
// in every row of the table; what lies between depends on the method.
void tst_SystemRules::authMethodRows_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("phaseTwo");  // the inner method selected
    QTest::newRow("auto") << R"({"enable":true,"eap":"auto"})" << "0 1 3 6 10" << "";
    // The two methods with an inner method need one, so an empty value is replaced by MS-CHAP v2.
    // The next row shows that a value from the reply is kept.
    QTest::newRow("peap without an inner method takes MS-CHAP v2")
        << R"({"enable":true,"eap":"peap"})" << "0 1 2 3 6 8 9 10" << "mschapv2";
    QTest::newRow("ttls keeps its inner method")
        << R"({"enable":true,"eap":"ttls","phase2":"gtc"})" << "0 1 2 3 6 8 9 10" << "gtc";
    QTest::newRow("tls") << R"({"enable":true,"eap":"tls"})" << "0 1 3 4 5 7 8 10" << "";
    // The reply names a method the list does not have. Rather than guess its fields the page shows
    // none of them, and the box to switch 802.1X off stays reachable.
    QTest::newRow("an unknown method shows none") << R"({"enable":true,"eap":"md5"})" << "0 1 10" << "";
}

void tst_SystemRules::authMethodRows()
{
    QFETCH(QString, json);
    QFETCH(QString, shown);
    QFETCH(QString, phaseTwo);
    NetEditAuth page(nullptr, AuthInterface(), nullptr);
    page.ApplyReply(ParseJsonOk(json));
    QCOMPARE(ShownRows(page), shown);
    QCOMPARE(page.GetPhaseTwoCombo()->currentData().toString(), phaseTwo);
    // Switching the method by hand shows the same rows as a reply with that method.
    NetEditAuth other(nullptr, AuthInterface(), nullptr);
    other.ApplyReply(ParseJsonOk(R"({"enable":true,"eap":"auto"})"));
    const int index = other.GetEapCombo()->findData(page.GetData(Auth::AUTH_ENTRY_EAP));
    other.GetEapCombo()->setCurrentIndex(index);
    // A method that is not in the list has no index and cannot be chosen by hand, so the
    // comparison is left out for it.
    if (index >= 0) {
        QCOMPARE(ShownRows(other), shown);
        // This page was loaded without an inner method, so choosing the method by hand fills in
        // the default, also for the row whose reply had "gtc". A method without an inner one
        // leaves it empty.
        QCOMPARE(other.GetPhaseTwoCombo()->currentData().toString(), phaseTwo.isEmpty() ? QString() : QString("mschapv2"));
    }
}

// Off: rows 1 to 9 are disabled but the certificate links stay usable; on again: the rows of
// the current method only.
void tst_SystemRules::authEnableSwitch()
{
    NetEditAuth page(nullptr, AuthInterface(), nullptr);
    page.ApplyReply(ParseJsonOk(R"({"enable":true,"eap":"tls"})"));
    page.GetEnableBox()->setChecked(false);
    QVERIFY(!page.GetEapCombo()->isEnabled());
    QVERIFY(!page.GetTestButton()->isEnabled());
    QVERIFY(!page.GetLineEdit(Auth::AUTH_ENTRY_IDENTITY)->isEnabled());
    QVERIFY(!page.GetLineEdit(Auth::AUTH_ENTRY_KEY_PASSWORD)->isEnabled());
    // A certificate can be imported before the switch is turned on, so these three fields are left
    // out when the rows are disabled.
    for (Auth::FormEntry entry : {Auth::AUTH_ENTRY_USER_CERT, Auth::AUTH_ENTRY_KEY, Auth::AUTH_ENTRY_CA_CERT})
        QVERIFY(page.GetCertField(entry)->isEnabled());
    page.GetEnableBox()->setChecked(true);
    QVERIFY(page.GetEapCombo()->isEnabled());
    QVERIFY(page.GetTestButton()->isEnabled());
    QVERIFY(page.GetLineEdit(Auth::AUTH_ENTRY_KEY_PASSWORD)->isEnabled());
    // Switching off and on must not bring back rows of other methods: with "tls" the password row
    // 6 and the inner method 2 stay hidden.
    QCOMPARE(ShownRows(page), QString("0 1 3 4 5 7 8 10"));
    // Loaded off: the switched rows start disabled.
    page.ApplyReply(ParseJsonOk(R"({"enable":false,"eap":"peap"})"));
    QVERIFY(!page.GetLineEdit(Auth::AUTH_ENTRY_PASSWORD)->isEnabled());
    QVERIFY(!page.GetPhaseTwoCombo()->isEnabled());
}

void tst_SystemRules::authSetParams_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("params");
    // The inner method is sent although "tls" does not show it. The passwords are different: the
    // server holds both and the user typed none, so the members are left out and the server keeps
    // what it has.
    QTest::newRow("tls sends the hidden inner method too, saved passwords stay out")
        << R"({"enable":true,"eap":"tls","phase2":"gtc","identity":"device","password":"p1","key_password":"k1",
              "anonymous_identity":"anon"})"
        << R"({"anonymous_identity":"anon","eap":"tls","enable":true,"identity":"device","ifname":"eth0",
              "phase2":"gtc"})";
    // Here the reply names no saved password, so both members are sent as empty texts. Their
    // presence in this row and absence in the one above is the difference between none and
    // unchanged.
    QTest::newRow("off with an empty method")
        << R"({})"
        << R"({"anonymous_identity":"","eap":"auto","enable":false,"identity":"","ifname":"eth0",
              "key_password":"","password":"","phase2":""})";
}

void tst_SystemRules::authSetParams()
{
    QFETCH(QString, json);
    QFETCH(QString, params);
    NetEditAuth page(nullptr, AuthInterface(), nullptr);
    page.ApplyReply(ParseJsonOk(json));
    // Compared as values and not as text, so the line breaks and the order of the members in the
    // table do not matter.
    QCOMPARE(page.GetWebApiSetParam(), ParseJsonOk(params));
    // Both passwords travel encrypted: the web-API layer never puts them in the clear.
    QCOMPARE(NetEditAuth::SecretNames(), (QList<std::string>{"password", "key_password"}));
    // They go with the page.
    page.ClearSecrets();
    // An absent member and an empty one both read as an empty text here. The check is about no
    // password being left on the page, not about how the body is built.
    QCOMPARE(page.GetWebApiSetParam()["password"].asString(), std::string());
    QCOMPARE(page.GetWebApiSetParam()["key_password"].asString(), std::string());
    QCOMPARE(page.GetLineEdit(Auth::AUTH_ENTRY_PASSWORD)->echoMode(), QLineEdit::Password);
    QCOMPARE(page.GetLineEdit(Auth::AUTH_ENTRY_KEY_PASSWORD)->echoMode(), QLineEdit::Password);
}

// A password the server holds is never put back into its field: the field says so, and the
// user keeps, replaces or removes it.
void tst_SystemRules::authSavedSecret_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("sent");  // the "password" member: "-" when left out
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("storedAfterSave");
    // The left-out member is the message to the server to keep its password. Sending an empty text
    // instead would remove it, as the third row does on purpose.
    QTest::newRow("kept") << "" << "-" << false << true;
    QTest::newRow("replaced") << "type" << "new-secret" << true << true;
    QTest::newRow("removed") << "remove" << "" << true << false;
    // The removal is only noted on the page until the save, so a revert takes it back without a
    // call.
    QTest::newRow("removed, then reverted") << "remove revert" << "-" << false << true;
    // Typing after a removal turns it into a replacement: the new text is sent and a password is
    // saved afterwards.
    QTest::newRow("removed, then typed") << "remove type" << "new-secret" << true << true;
}

void tst_SystemRules::authSavedSecret()
{
    QFETCH(QString, action);
    QFETCH(QString, sent);
    QFETCH(bool, dirty);
    QFETCH(bool, storedAfterSave);
    NetEditAuth page(nullptr, AuthInterface(), nullptr);
    page.ApplyReply(ParseJsonOk(R"({"enable":true,"eap":"auto","identity":"operator","password":"eap-secret"})"));
    BorvLineEdit *field = page.GetLineEdit(Auth::AUTH_ENTRY_PASSWORD);
    QCOMPARE(qobject_cast<BorvElideLabel *>(page.GetRow(Auth::AUTH_ENTRY_KEY_PASSWORD).first())->GetCompleteText(),
             QString("Private key password:"));
    QCOMPARE(field->text(), QString());
    QVERIFY(page.IsSecretStored(Auth::AUTH_ENTRY_PASSWORD));
    QCOMPARE(field->placeholderText(), QString("Saved"));
    QVERIFY(page.GetSecretLink(Auth::AUTH_ENTRY_PASSWORD)->isVisibleTo(&page));
    // The key password is none of this method's rows, and none is saved: no link.
    QVERIFY(!page.GetSecretLink(Auth::AUTH_ENTRY_KEY_PASSWORD)->isVisibleTo(&page));
    for (const QString &step : action.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("type")) {
            field->setText(QStringLiteral("new-secret"));
            // Once there is a new text the link has no purpose, since the saved password is going
            // to be replaced anyway.
            QVERIFY(!page.GetSecretLink(Auth::AUTH_ENTRY_PASSWORD)->isVisibleTo(&page));
        } else if (step == QLatin1String("remove")) {
            // Emitting the signal is what a click on the link would do; the field is then no
            // longer marked as holding a saved password.
            emit page.GetSecretLink(Auth::AUTH_ENTRY_PASSWORD)->linkActivated(QStringLiteral("remove"));
            QCOMPARE(field->placeholderText(), QString());
            QVERIFY(!page.GetSecretLink(Auth::AUTH_ENTRY_PASSWORD)->isVisibleTo(&page));
        } else if (step == QLatin1String("revert")) {
            page.Revert();
        }
    }
    const Json::Value params = page.GetWebApiSetParam();
    // isMember() comes first because reading an absent member gives an empty text, and that would
    // look like a removal.
    QCOMPARE(params.isMember("password") ? QString::fromStdString(params["password"].asString()) : QString("-"), sent);
    QVERIFY(!params.isMember("key_password") || params["key_password"].asString().empty());
    QCOMPARE(page.IsDirty(), dirty);
    // Saved (the editor commits a page whose calls all succeeded): the field is empty again
    // and says whether a password is saved now.
    page.CommitChange();
    QCOMPARE(field->text(), QString());
    QCOMPARE(page.IsSecretStored(Auth::AUTH_ENTRY_PASSWORD), storedAfterSave);
    // After the save the typed password is gone from the field and only the placeholder says that
    // one exists, just as after a load. A removed password leaves neither.
    QCOMPARE(field->placeholderText(), storedAfterSave ? QString("Saved") : QString());
    QVERIFY(!page.IsDirty());
}

void tst_SystemRules::authDirty_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("the method alone") << "eap" << true;
    QTest::newRow("the inner method") << "phase2" << true;
    QTest::newRow("the username") << "identity" << true;
    QTest::newRow("the password") << "password" << true;
    // The page is loaded with "peap", which does not show the private key password. A text in a
    // hidden row is not the user's change.
    QTest::newRow("the hidden key password") << "key_password" << false;
    QTest::newRow("the enable box") << "enable" << true;
    // The file is already on the server when the upload is done, but the page still counts as
    // changed so that a save applies it. The upload's reply carries the new import time and
    // nothing else here.
    QTest::newRow("a certificate imported") << "cert" << true;
}

void tst_SystemRules::authDirty()
{
    QFETCH(QString, change);
    QFETCH(bool, dirty);
    NetEditAuth page(nullptr, AuthInterface(), nullptr);
    page.ApplyReply(ParseJsonOk(R"({"enable":true,"eap":"peap","phase2":"mschapv2","identity":"operator"})"));
    QVERIFY(!page.IsDirty());
    if (change == QLatin1String("eap"))
        page.GetEapCombo()->setCurrentIndex(page.GetEapCombo()->findData(QStringLiteral("ttls")));
    else if (change == QLatin1String("phase2"))
        page.GetPhaseTwoCombo()->setCurrentIndex(page.GetPhaseTwoCombo()->findData(QStringLiteral("gtc")));
    else if (change == QLatin1String("identity"))
        page.GetLineEdit(Auth::AUTH_ENTRY_IDENTITY)->setText(QStringLiteral("other"));
    else if (change == QLatin1String("password"))
        page.GetLineEdit(Auth::AUTH_ENTRY_PASSWORD)->setText(QStringLiteral("new"));
    else if (change == QLatin1String("key_password"))
        page.GetLineEdit(Auth::AUTH_ENTRY_KEY_PASSWORD)->setText(QStringLiteral("new"));
    else if (change == QLatin1String("enable"))
        page.GetEnableBox()->setChecked(false);
    else if (change == QLatin1String("cert"))
        page.SlotUploadDone(ParseJsonOk(R"({"ca_cert_update_time":"2027/01/02 10:00:00"})"));
    QCOMPARE(page.IsDirty(), dirty);
    if (dirty) {
        // Committing makes the present values the clean state without another load from the
        // server.
        page.CommitChange();
        QVERIFY(!page.IsDirty());
    }
}

void tst_SystemRules::authCertRows_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");  // the row as plain text
    QTest::addColumn<bool>("held");
    QTest::newRow("CA certificate held") << R"({"ca_cert_update_time":"2026/12/02 11:00:00"})"
                                         << int(Auth::AUTH_ENTRY_CA_CERT) << "Imported on 2026/12/02 11:00:00 (Remove)"
                                         << true;
    QTest::newRow("no private key") << R"({"ca_cert_update_time":"2026/12/02 11:00:00"})"
                                    << int(Auth::AUTH_ENTRY_KEY) << "Import file" << false;
    // The time comes from the server and is put between the page's own tags, so its markup has to
    // be escaped. Turned back into plain text the tags must still be readable; unescaped, only the
    // x would be left.
    QTest::newRow("a time with markup stays text") << R"({"user_cert_update_time":"<b>x</b>"})"
                                                   << int(Auth::AUTH_ENTRY_USER_CERT) << "Imported on <b>x</b> (Remove)"
                                                   << true;
}

void tst_SystemRules::authCertRows()
{
    QFETCH(QString, json);
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(bool, held);
    NetEditAuth page(nullptr, AuthInterface(), nullptr);
    page.ApplyReply(ParseJsonOk(json));
    DisplayField *field = page.GetCertField(Auth::FormEntry(entry));
    QCOMPARE(QTextDocumentFragment::fromHtml(field->text()).toPlainText(), text);
    // The data of the field is valid only when something was imported, so other code can ask the
    // field instead of looking into its text.
    QCOMPARE(field->GetData().isValid(), held);
    // The link names the row it belongs to.
    QVERIFY2(field->text().contains(QStringLiteral("href=%1 ").arg(entry)), qPrintable(field->text()));
    // The three rows share one kind of field and one upload window, so the entry number in the
    // link is what decides which type the server is told.
    QCOMPARE(NetEditAuth::UploadType(entry), QString(entry == Auth::AUTH_ENTRY_CA_CERT ? "ca_cert"
                                                     : entry == Auth::AUTH_ENTRY_KEY ? "key" : "user_cert"));
}

// An empty colour means that the text has no colour at all and not that it is not checked: the
// test looks for the word "color" in the markup.
void tst_SystemRules::authStatusText_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::newRow("authenticated") << "authenticated" << "Authentication successful" << kGreen;
    QTest::newRow("authenticating") << "authenticating" << "Authenticating..." << "";
    QTest::newRow("unauthenticated") << "unauthenticated" << "Authentication failed." << kRed;
    // A status the client does not know reads as an unknown error, while an empty one in the next
    // row means that 802.1X is not in use.
    QTest::newRow("another value") << "held" << "Unknown Error" << "";
    QTest::newRow("empty") << "" << "Disabled" << "";
}

void tst_SystemRules::authStatusText()
{
    QFETCH(QString, status);
    QFETCH(QString, text);
    QFETCH(QString, color);
    const QString shown = GetTransferStatus(status);
    QCOMPARE(QTextDocumentFragment::fromHtml(shown).toPlainText(), text);
    QCOMPARE(shown.contains(QStringLiteral("color")), !color.isEmpty());
    if (!color.isEmpty())
        QVERIFY2(shown.contains(color, Qt::CaseInsensitive), qPrintable(shown));
    // The page is asked as well, with the same status in a reply, so that the text of the function
    // is also the one the user gets to see.
    NetEditAuth page(nullptr, AuthInterface(), nullptr);
    page.ApplyReply(ParseJsonOk(QStringLiteral(R"({"status":"%1"})").arg(status)));
    QCOMPARE(page.GetStatusField()->text(), shown);
}

// An anonymous identity is required only where it can be entered. The row "tls" hides the field
// and the row "off" disables it, and in both an empty one must not keep the page from being saved.
void tst_SystemRules::authLegal_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("legal");
    QTest::newRow("peap with an anonymous identity") << R"({"enable":true,"eap":"peap","anonymous_identity":"a"})"
                                                     << true;
    QTest::newRow("peap without one") << R"({"enable":true,"eap":"peap"})" << false;
    QTest::newRow("tls hides it") << R"({"enable":true,"eap":"tls"})" << true;
    QTest::newRow("off") << R"({"enable":false,"eap":"peap"})" << true;
}

void tst_SystemRules::authLegal()
{
    QFETCH(QString, json);
    QFETCH(bool, legal);
    NetEditAuth page(nullptr, AuthInterface(), nullptr);
    page.ApplyReply(ParseJsonOk(json));
    QCOMPARE(page.IsLegal(), legal);
    BorvLineEdit *anonymous = page.GetLineEdit(Auth::AUTH_ENTRY_ANONYMOUS_IDENTITY);
    // When the page is refused, the field itself has to carry the mark, or the user would not
    // learn why. When the page is legal or the field is hidden, it must have none.
    QCOMPARE(anonymous->IsLegal(), legal || !anonymous->isVisibleTo(&page));
}

// Three reasons are told apart. A file that could not be read has no content either, so the
// reading is checked before the size; otherwise the user would be told that the file is empty.
void tst_SystemRules::certUploadRefusal_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("not read") << false << 0 << "The file could not be read. Please choose another file.";
    QTest::newRow("empty") << true << 0 << "The file is empty. Please choose a certificate or key file.";
    QTest::newRow("one byte") << true << 1 << "";
    // The limit itself is still allowed and one byte more is not. An empty text means that there
    // is no refusal and the file can be sent.
    QTest::newRow("at the bound") << true << int(AuthUploadWin::kMaxFileBytes) << "";
    QTest::newRow("over the bound") << true << int(AuthUploadWin::kMaxFileBytes + 1)
                                    << "The file is larger than 1024 KB, more than a certificate or key holds. "
                                       "Please choose another file.";
}

void tst_SystemRules::certUploadRefusal()
{
    QFETCH(bool, read);
    QFETCH(int, size);
    QFETCH(QString, text);
    QCOMPARE(AuthUploadWin::RefusalText(read, QByteArray(size, 'c')), text);
}

// The file part's name is the upload type, its file name one quoted parameter (the whole body is
// checked against the simulator).
void tst_SystemRules::certUploadBody()
{
    // The quote would end the file name and the line break would end the header line, so both are
    // written as percent codes: %22 for the quote, %0D and %0A for the break. The parameter stays
    // whole and on one line, and an ordinary name passes unchanged.
    QCOMPARE(AuthUploadWin::FileDisposition(QStringLiteral("ca_cert"), QStringLiteral("a\"b\r\nc.pem")),
             QByteArray("form-data; name=\"ca_cert\"; filename=\"a%22b%0D%0Ac.pem\""));
    QCOMPARE(AuthUploadWin::FileDisposition(QStringLiteral("key"), QStringLiteral("client.key")),
             QByteArray("form-data; name=\"key\"; filename=\"client.key\""));
    // A backslash at the end would escape the closing quote.
    QCOMPARE(AuthUploadWin::FileDisposition(QStringLiteral("key"), QStringLiteral("c:\\keys\\")),
             QByteArray("form-data; name=\"key\"; filename=\"c:%5Ckeys%5C\""));
}
