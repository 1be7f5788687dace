// The camera state tests and texts without skin (snapshot, disconnected, transient, loading,
// alert mark, transient texts, tooltips of unreachable cameras), the speaker and POS status
// helpers, the icon tooltip and the camera-side analytics helpers the status stream uses.
#include <QtTest>

#include <limits>

#include "skin/Skin.h"
#include "storeutil/AcapUtils.h"
#include "storeutil/CamStatusUtils.h"
#include "storeutil/NotifyUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"

// Both the expected columns and the fetched values of the region tests spell their type through
// this alias. QFETCH needs the same type that addColumn registered, so a change here has to reach
// both sides.
typedef QList<QPointF> Points;

// Most tests come in pairs: a slot ending in _data fills a table, and QtTest runs the slot without
// that ending once for each row. The rows are numbers as the helpers receive them, with expected
// texts in English, so they depend on the strings, the skin and the translator set up in
// initTestCase.
class TestCamStatusUtils : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the other slots, the _data ones included. That matters because
    // transientTexts_data already reads the string table while it builds its rows.
    void initTestCase()
    {
        StrTable::InitStrTable();
        // The icon tests compare a helper's path with the path the skin gives for a module and
        // key, and also require it to be non-empty, so the skin has to be loaded by then.
        GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_image.json"));
        // A failure in initTestCase makes QtTest skip the test functions. An unreadable
        // translation is therefore reported once here, not as a text mismatch in row after row.
        QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
        // The application keeps a pointer to the translator and takes no copy, which is why it is
        // a member and not a local of this slot.
        QCoreApplication::installTranslator(&m_english);
    }

    // Every status family is mapped onto the device status first: one row per family and state.
    void statusSuffixes_data()
    {
        // A suffix carries its own leading blank and brackets so that it can be put straight after
        // a device name, as in "Camera (Disconnected)". An empty journal column means that the
        // journal is not looked at, not that it must be silent.
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("journal");
        QTest::newRow("device 0") << "device" << 0 << "" << "";
        QTest::newRow("device 2") << "device" << 2 << " (Deleted)" << "";
        QTest::newRow("device 4") << "device" << 4 << " (Unavailable)" << "";
        QTest::newRow("device 5") << "device" << 5 << "" << "";
        QTest::newRow("device 10") << "device" << 10 << " (Unknown)" << "";
        QTest::newRow("device 18") << "device" << 18 << " (Disconnected)" << "";
        // A device status without a text gives an empty suffix, just like a normal one. The
        // journal line with the number is what tells the two apart.
        QTest::newRow("device 19") << "device" << 19 << "" << "Unhandled status [19] for mapping to string";
        // Camera status -1 maps to device status 0, which has no suffix (see the first device
        // row), so a camera without a status reads as its plain name.
        QTest::newRow("camera -1") << "camera" << -1 << "" << "";
        QTest::newRow("camera 8") << "camera" << 8 << " (Unrecognized)" << "";
        // The expected message is the one from the mapping step, not the "mapping to string"
        // message of device 19: an unknown camera number is stopped before a text is looked up.
        QTest::newRow("camera 25") << "camera" << 25 << ""
                                   << "Mapping from camera status [25] to device status not handled";
        QTest::newRow("io module 14") << "iomodule" << 14 << "" << "";
        QTest::newRow("io module 15") << "iomodule" << 15 << ""
                                      << "Mapping from io module status [15] to device status not handled";
        // Door numbers have their own meaning. Door 2 reads Disabled and door 3 Deleted, while
        // device status 2 reads Deleted, so a door status must be mapped before the device helpers
        // can use it.
        QTest::newRow("door 0 normal") << "door" << 0 << "" << "";
        QTest::newRow("door 1") << "door" << 1 << " (Disconnected)" << "";
        QTest::newRow("door 2") << "door" << 2 << " (Disabled)" << "";
        QTest::newRow("door 3") << "door" << 3 << " (Deleted)" << "";
        QTest::newRow("door 4") << "door" << 4 << " (Unrecognized)" << "";
        QTest::newRow("door 5") << "door" << 5 << " (Unavailable)" << "";
        QTest::newRow("door 6") << "door" << 6 << "" << "Mapping from door status [6] to device status not handled";
        // An activating transaction device shows no suffix, while a speaker with the same number 5
        // reads " (Activating)".
        QTest::newRow("pos 5 activating") << "pos" << 5 << "" << "";
        QTest::newRow("pos 1") << "pos" << 1 << " (Disconnected)" << "";
        QTest::newRow("rule 0") << "rule" << 0 << "" << "";
        QTest::newRow("rule 1") << "rule" << 1 << " (Disabled)" << "";
        QTest::newRow("rule 2") << "rule" << 2 << " (Invalid)" << "";
        QTest::newRow("rule 3") << "rule" << 3 << " (Partial Invalid)" << "";
        QTest::newRow("rule 4") << "rule" << 4 << "" << "";
        QTest::newRow("speaker 0") << "speaker" << 0 << "" << "";
        QTest::newRow("speaker 3") << "speaker" << 3 << " (Others)" << "";
        QTest::newRow("speaker 5") << "speaker" << 5 << " (Activating)" << "";
        QTest::newRow("speaker 8") << "speaker" << 8 << " (Stopping)" << "";
        QTest::newRow("speaker 10") << "speaker" << 10 << " (Unknown - server disconnected)" << "";
        QTest::newRow("speaker 11") << "speaker" << 11 << " (Disconnected)" << "";
        // A speaker number without a text of its own is put into the suffix, sign included: 7
        // gives "error7" and -2 gives "error-2". The other families leave the suffix empty for
        // such numbers.
        QTest::newRow("speaker 7") << "speaker" << 7 << " (Status error7)" << "";
        QTest::newRow("speaker -2") << "speaker" << -2 << " (Status error-2)" << "";
    }

    void statusSuffixes()
    {
        QFETCH(QString, family);
        QFETCH(int, status);
        QFETCH(QString, suffix);
        QFETCH(QString, journal);
        // The capture has to exist before the helper is called, because the check at the end looks
        // for what that call wrote.
        JournalCapture capture;
        QString text;
        if (family == "device") {
            text = NotifyUtils::StatusToString(status);
        } else if (family == "camera") {
            text = NotifyUtils::CamStatusToString(status);
        } else if (family == "iomodule") {
            text = NotifyUtils::IoModuleStatusToString(status);
        } else if (family == "door") {
            text = NotifyUtils::DoorStatusToString(status);
        } else if (family == "pos") {
            text = NotifyUtils::PosStatusToString(status);
        } else if (family == "rule") {
            text = NotifyUtils::ActRuleStatusToString(status);
        } else {
            // Any family name not matched above ends here, so a new family needs its own branch or
            // its rows will be run as speaker statuses.
            text = NotifyUtils::SpeakerStatusToString(status);
        }
        QCOMPARE(text, suffix);
        if (!journal.isEmpty()) {
            QVERIFY(capture.Contains(journal));
        }
    }

    void statusIcons_data()
    {
        // A row names its expected icon in one of two ways: by skin module and key, or, with both
        // set to -1, by the middle part of a file name in the pattern column. With -1 and an empty
        // pattern the object must have no icon.
        QTest::addColumn<int>("objectType");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pattern");
        const int list = SKIN_MODULE::BORV_SRC_LIST;
        QTest::newRow("all cameras") << 2 << 3 << 0 << list << int(SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM) << "";
        // The entry for all doors shares the picture of the entry for all cameras, so changing
        // that skin key changes both.
        QTest::newRow("all doors") << 12 << 0 << 1 << list << int(SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM) << "";
        QTest::newRow("group") << 1 << 3 << 0 << list << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_GROUP) << "";
        QTest::newRow("fisheye normal") << 0 << 1 << 8 << list << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE) << "";
        QTest::newRow("fisheye disabled") << 0 << 7 << 8 << list
                                          << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_DISABLE) << "";
        // Fisheye and plain cameras choose differently for the same status: a deleted fisheye (2)
        // takes its unavailable picture, while a plain deleted camera takes the disabled one.
        QTest::newRow("fisheye deleted") << 0 << 2 << 8 << list
                                         << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_UNAVAILABLE) << "";
        QTest::newRow("camera normal") << 0 << 1 << 0 << list << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM) << "";
        // Status 0 is also what camera status -1 is mapped to, so a camera without a status ends
        // up with this picture.
        QTest::newRow("camera no status") << 0 << 0 << 0 << list << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_UNAVAILABLE)
                                          << "";
        QTest::newRow("camera deleted") << 0 << 2 << 0 << list << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_DISABLE) << "";
        QTest::newRow("camera unrecognized") << 0 << 8 << 0 << list << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_DISABLE)
                                             << "";
        QTest::newRow("intercom normal") << 0 << 1 << 128 << -1 << -1 << "intercom_normal";
        QTest::newRow("intercom disabled") << 0 << 7 << 128 << -1 << -1 << "intercom_disabled";
        // Intercoms have three pictures: normal for 1, disabled for 7, and the disconnected one,
        // reached here with status 3.
        QTest::newRow("intercom other") << 0 << 3 << 128 << -1 << -1 << "intercom_disconnected";
        QTest::newRow("io module disabled") << 7 << 7 << 1 << int(SKIN_MODULE::NOTIFICATION)
                                            << int(SKIN_NOTIFICATION::ICON_IOMODULE_DISABLED) << "";
        QTest::newRow("io module other") << 7 << 3 << 1 << int(SKIN_MODULE::NOTIFICATION)
                                         << int(SKIN_NOTIFICATION::ICON_IOMODULE_DISCONNECTED) << "";
        QTest::newRow("door disabled") << 11 << 7 << 1 << int(SKIN_MODULE::TREE_WIDGET)
                                       << int(SKIN_TREE_WIDGET::ICON_DOOR_DISABLE) << "";
        QTest::newRow("door normal") << 11 << 1 << 1 << int(SKIN_MODULE::TREE_WIDGET)
                                     << int(SKIN_TREE_WIDGET::ICON_DOOR_NORMAL) << "";
        QTest::newRow("pos activating") << 13 << 9 << 1 << -1 << -1 << "pos_normal";
        // Activating (9) and others (12) keep the normal picture of a transaction device. The next
        // two rows mark the limit: 7 has its own picture and 13 falls to the disconnected one.
        QTest::newRow("pos others") << 13 << 12 << 1 << -1 << -1 << "pos_normal";
        QTest::newRow("pos disabled") << 13 << 7 << 1 << -1 << -1 << "pos_disabled";
        QTest::newRow("pos 13") << 13 << 13 << 1 << -1 << -1 << "pos_disconnected";
        // Layouts and servers get an empty path from this helper, even with the normal status 1.
        QTest::newRow("layout") << 4 << 1 << 0 << -1 << -1 << "";
        QTest::newRow("server") << 9 << 1 << 0 << -1 << -1 << "";
    }

    void statusIcons()
    {
        QFETCH(int, objectType);
        QFETCH(int, status);
        QFETCH(int, deviceType);
        QFETCH(int, module);
        QFETCH(int, key);
        QFETCH(QString, pattern);
        const QString path = NotifyUtils::GetIconPath(objectType, status, deviceType);
        // The test is for zero or more, so a module numbered 0 still counts as a skin module. Only
        // the -1 of the rows leads on to the file name checks.
        if (module >= 0) {
            QCOMPARE(path, GetSkinInstance()->GetPath(module, key));
            // Without this, a key missing from the skin could pass, since two empty paths compare
            // equal.
            QVERIFY(!path.isEmpty());
        } else if (!pattern.isEmpty()) {
            // Only the end of the path is fixed by the test, so the pictures may move to another
            // folder. The full path is printed when the check fails.
            QVERIFY2(path.endsWith("icon_" + pattern + ".png"), qPrintable(path));
            // A percent sign left in the path would mean that a QString::arg placeholder such as
            // %1 was never filled in.
            QVERIFY(!path.contains('%'));
        } else {
            QVERIFY(path.isEmpty());
        }
    }

    void statusMappedIcons()
    {
        // A door's disabled status (2) gives the disabled door; an I/O module's normal one the
        // normal module; a transaction device's 5 (activating) the normal device.
        QCOMPARE(NotifyUtils::GetIconPath(11, NotifyUtils::DoorStatus2DeviceStatue(2), 1),
                 GetSkinInstance()->GetPath(SKIN_MODULE::TREE_WIDGET, SKIN_TREE_WIDGET::ICON_DOOR_DISABLE));
        QCOMPARE(NotifyUtils::DoorStatus2DeviceStatue(0), 1);
        // Mapping falls back to 0, both for camera -1 and for the unhandled I/O module status 15
        // below. Camera status 18 comes through unchanged.
        QCOMPARE(NotifyUtils::CameraStatus2DeviceStatue(-1), 0);
        QCOMPARE(NotifyUtils::CameraStatus2DeviceStatue(18), 18);
        QCOMPARE(NotifyUtils::IoModuleStatus2DeviceStatue(15), 0);
        // A partly invalid action rule (3) shows the same picture as an invalid one would by its
        // key name; there is no separate key for it in this check.
        QCOMPARE(NotifyUtils::GetActIconPath(18, 3),
                 GetSkinInstance()->GetPath(SKIN_MODULE::ACT_RULE, SKIN_ACT_RULE::GRID_LIST_INVALID_ICON));
        QCOMPARE(NotifyUtils::GetActIconPath(18, 1),
                 GetSkinInstance()->GetPath(SKIN_MODULE::ACT_RULE, SKIN_ACT_RULE::GRID_LIST_DISABLE_ICON));
        // The entry for all action rules (19) borrows the picture of all cameras, here with rule
        // status 2.
        QCOMPARE(NotifyUtils::GetActIconPath(19, 2),
                 GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM));
        // Rule status 4 has no picture, in line with its empty suffix in statusSuffixes_data.
        QVERIFY(NotifyUtils::GetActIconPath(18, 4).isEmpty());
    }

    void statusToolTips_data()
    {
        // A tip is the name of the object, picked by object type and for cameras also by device
        // type, followed by the status suffix where the object has a status of its own.
        QTest::addColumn<int>("objectType");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("tip");
        QTest::newRow("camera disconnected") << 0 << 3 << 0 << "Camera (Disconnected)";
        // Device type 8 changes the name and 128 in the next row does too. Status 1 adds nothing,
        // so the tip is the bare name.
        QTest::newRow("panoramic normal") << 0 << 1 << 8 << "Panoramic Camera";
        QTest::newRow("intercom deleted") << 0 << 2 << 128 << "Intercom camera (Deleted)";
        // Groups and the "all" entries drop the status: 3 gives "Camera (Disconnected)" for a
        // camera but only "Camera Group" here.
        QTest::newRow("group keeps no status") << 1 << 3 << 0 << "Camera Group";
        QTest::newRow("e-map 5") << 5 << 3 << 0 << "E-Map";
        // Without a name there is no tip at all. Status 3 must not leave a lone " (Disconnected)"
        // behind.
        QTest::newRow("layout") << 4 << 3 << 0 << "";
        QTest::newRow("all layouts") << 6 << 3 << 0 << "";
        QTest::newRow("io module disabled") << 7 << 7 << 1 << "I/O Module (Disabled)";
        QTest::newRow("all io modules") << 8 << 7 << 1 << "All I/O Modules";
        QTest::newRow("server") << 9 << 3 << 1 << "Recording Server";
        QTest::newRow("all servers") << 10 << 3 << 1 << "All Servers";
        QTest::newRow("controller unavailable") << 11 << 4 << 1 << "Controller (Unavailable)";
        QTest::newRow("all controllers") << 12 << 4 << 1 << "All Controllers";
        QTest::newRow("trans device unknown") << 13 << 10 << 1 << "Transaction Device (Unknown)";
        QTest::newRow("all trans devices") << 14 << 10 << 1 << "All transaction devices";
        // Action rules have their own status numbers and their own helper, GetActIconToolTip,
        // which mappedToolTips covers, so the device helper answers with nothing.
        QTest::newRow("action rule is not a device") << 18 << 0 << 1 << "";
        QTest::newRow("speaker") << 15 << 3 << 1 << "";
    }

    void statusToolTips()
    {
        QFETCH(int, objectType);
        QFETCH(int, status);
        QFETCH(int, deviceType);
        QFETCH(QString, tip);
        QCOMPARE(NotifyUtils::GetIconToolTip(objectType, status, deviceType), tip);
    }

    // These helpers take the family's own status number and map it before the tip is built. For a
    // controller, door status 2 gives "Disabled", whereas an unmapped 2 would read "Deleted".
    void mappedToolTips()
    {
        QCOMPARE(NotifyUtils::GetDoorIconToolTip(11, 2), QStringLiteral("Controller (Disabled)"));
        QCOMPARE(NotifyUtils::GetCamIconToolTip(0, -1, 0), QStringLiteral("Camera"));
        QCOMPARE(NotifyUtils::GetPosIconToolTip(13, 1), QStringLiteral("Transaction Device (Disconnected)"));
        QCOMPARE(NotifyUtils::GetIoModuleIconToolTip(7, 3), QStringLiteral("I/O Module (Disconnected)"));
        QCOMPARE(NotifyUtils::GetActIconToolTip(18, 3), QStringLiteral("Action Rule (Partial Invalid)"));
        QCOMPARE(NotifyUtils::GetActIconToolTip(19, 0), QStringLiteral("All action rules"));
        // The reverse of the action rule row above: object type 0 is a camera, which the action
        // rule helper does not name.
        QVERIFY(NotifyUtils::GetActIconToolTip(0, 0).isEmpty());
    }

    void predicates_data()
    {
        // The status column is a device status and the flags column a set of bits that can be
        // present at the same time. The snapshot and disconnected answers depend on the status
        // alone; the other three take both.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("snapshot");
        QTest::addColumn<bool>("disconnected");
        QTest::addColumn<bool>("unstable");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("alert");
        QTest::newRow("normal") << 1 << 0 << true << false << false << false << false;
        // Bit 0x80 on a normal camera means unstable and raises the alert mark, but it does not
        // count as a transient state, so no loading icon appears.
        QTest::newRow("normal, unstable image") << 1 << 0x80 << true << false << true << false << true;
        QTest::newRow("normal, activating") << 1 << 0x04 << true << false << false << true << false;
        // The transient test asks for flags above 1, so the value 1 alone changes none of the
        // answers.
        QTest::newRow("normal, flags 1 are no state") << 1 << 1 << true << false << false << false << false;
        // Being disconnected is not enough for the alert mark: 3 shows none, while 15 in the next
        // row does.
        QTest::newRow("disconnected 3 shows no mark") << 3 << 0 << false << true << false << false << false;
        QTest::newRow("host unreachable 15") << 15 << 0 << false << true << false << false << true;
        // Loading takes precedence over the alert. Status 15 alone shows the mark, but flag 2
        // makes the state transient, so the loading icon is shown in its place.
        QTest::newRow("15 while disabling") << 15 << 2 << false << true << false << true << false;
        // Unstable is reserved for the normal status, so 0x80 does not set it here. The alert mark
        // comes from status 18 even so.
        QTest::newRow("18 with unstable bit") << 18 << 0x80 << false << true << false << false << true;
        QTest::newRow("unrecognized 8") << 8 << 0 << false << false << false << false << true;
        // Statuses 9 and 14 show the loading icon with no flag set, so loading can come from the
        // status as well as from the flags.
        QTest::newRow("activating 9") << 9 << 0 << false << false << false << true << false;
        // A snapshot is still allowed for 11 and 13, although neither is the normal status 1.
        QTest::newRow("migrating 11") << 11 << 0 << true << false << false << false << false;
        QTest::newRow("storage unavailable 13") << 13 << 0 << true << false << false << false << false;
        QTest::newRow("stopping 14") << 14 << 0 << false << false << false << true << false;
        QTest::newRow("19 unnamed") << 19 << 0 << false << false << false << false << false;
        QTest::newRow("negative") << -1 << 0 << false << false << false << false << false;
    }
    void predicates()
    {
        QFETCH(int, status);
        QFETCH(int, flags);
        QFETCH(bool, snapshot);
        QFETCH(bool, disconnected);
        QFETCH(bool, unstable);
        QFETCH(bool, loading);
        QFETCH(bool, alert);
        QCOMPARE(IsValidToGetSnapshot(status), snapshot);
        QCOMPARE(IsCamDisconnectSts(status), disconnected);
        QCOMPARE(IsCamNoramUnstable(status, flags), unstable);
        QCOMPARE(IsPreviewShowLoadingIcon(status, flags), loading);
        QCOMPARE(IsShowAlertSts(status, flags), alert);
        // The expected value is worked out from the flags, not read from a column. Flags 4 give
        // true, 1 gives false for not being above 1, and 0x80 gives false whatever other bits are
        // set.
        QCOMPARE(IsCamTransientSts(flags), flags > 1 && !(flags & 0x80));
    }

    void transientTexts_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("logged");
        // 0x14 is 0x10 and 0x04 together. Since 0x04 alone reads "Activating", the bit 0x10 must
        // be tested first for this row to hold.
        QTest::newRow("deleting before activating") << 0x14 << "Deleting" << false;
        QTest::newRow("activating 0x04") << 0x04 << "Activating" << false;
        QTest::newRow("activating 0x40") << 0x40 << "Activating" << false;
        // 0x22 is 0x20 and 0x02 together, and 0x20 alone reads "Configuring", so the order of the
        // tests matters here as well.
        QTest::newRow("disabling before configuring") << 0x22 << "Disabling" << false;
        QTest::newRow("configuring") << 0x20 << "Configuring" << false;
        // This text is taken from the string table instead of being written out, so rewording the
        // entry does not break the row.
        QTest::newRow("unstable image") << 0x80 << StrTable::LoadStr(StrTable::camera_img_unstable) << false;
        QTest::newRow("flags 1: unknown, logged") << 1 << "Unknown" << true;
    }
    void transientTexts()
    {
        QFETCH(int, flags);
        QFETCH(QString, text);
        QFETCH(bool, logged);
        JournalCapture journal;
        QCOMPARE(GetCamStrSts(flags), text);
        // Silence is checked too. For the first row the journal must not contain "StatusFlag =
        // 20", the decimal form of 0x14; only flags 1 may write such a line.
        QCOMPARE(journal.Contains(QStringLiteral("StatusFlag = %1").arg(flags)), logged);
    }

    void disconnectedTips_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        // Having a tip and counting as disconnected are separate questions: 8 has a tip although
        // IsCamDisconnectSts says no, and 3 is the opposite case.
        QTest::newRow("8") << 8 << "camera_unrecognized_tip";
        QTest::newRow("15") << 15 << "camera_conn_test_err_host_hint";
        QTest::newRow("16") << 16 << "camera_conn_test_err_auth_hint";
        QTest::newRow("17") << 17 << "camera_conn_test_err_rtsp_hint";
        QTest::newRow("18") << 18 << "camera_conn_test_err_novideo";
        QTest::newRow("3 counts as disconnected but has no tip") << 3 << "";
    }
    void disconnectedTips()
    {
        QFETCH(int, status);
        QFETCH(QString, key);
        JournalCapture journal;
        const QString tip = GetDisconnectedStatusTip(status);
        if (key.isEmpty()) {
            QVERIFY(tip.isEmpty());
            // An empty tip alone would not show why it is empty, so the journal line for the
            // unknown status is required as well.
            QVERIFY(journal.Contains(QStringLiteral("Unknown status")));
        } else {
            QCOMPARE(tip, QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(key)));
            // If the key had no text, the comparison above could still pass with nothing inside
            // the anchor element.
            QVERIFY(!StrTable::LoadStr(key).isEmpty());
        }
    }

    void profileTypesAndTooltips()
    {
        JournalCapture journal;
        QCOMPARE(ProfileType2ObjectType(2), 2);
        // A profile type without a mapping falls back to 0, the object type the tooltips call
        // "Camera", and leaves a journal line with the number.
        QCOMPARE(ProfileType2ObjectType(7), 0);
        QVERIFY(journal.Contains(QStringLiteral("Profile type [7] map to objec type not handled")));
        QCOMPARE(NotifyUtils::GetIconToolTip(0, 3, 0), QStringLiteral("Camera (Disconnected)"));
        QCOMPARE(NotifyUtils::GetIconToolTip(1, 3, 0), QStringLiteral("Camera Group"));
    }

    void speakerStatuses_data()
    {
        // Each row checks two independent answers for one speaker status: the connection status
        // number and the plain text without brackets.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("connStatus");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << 1 << "Normal";
        QTest::newRow("1") << 1 << 5 << "Disabled";
        // Several speaker statuses share connection status 0 but keep different texts: 2 and 11
        // read "Disconnected", 4 "Unknown" and 8 "Stopping". The text cannot be recovered from the
        // connection status.
        QTest::newRow("2") << 2 << 0 << "Disconnected";
        QTest::newRow("3") << 3 << -1 << "Others";
        QTest::newRow("4") << 4 << 0 << "Unknown";
        QTest::newRow("5") << 5 << 8 << "Activating";
        QTest::newRow("8") << 8 << 0 << "Stopping";
        QTest::newRow("10") << 10 << 0 << "Unknown - server disconnected";
        QTest::newRow("11") << 11 << 0 << "Disconnected";
        // An unlisted number reads "Unknown" here, while NotifyUtils::SpeakerStatusToString puts
        // such a number into its suffix.
        QTest::newRow("-1") << -1 << 0 << "Unknown";
    }
    void speakerStatuses()
    {
        QFETCH(int, status);
        QFETCH(int, connStatus);
        QFETCH(QString, text);
        QCOMPARE(SpeakerUtils::SpeakerStatus2ConnectionStatus(status), connStatus);
        QCOMPARE(SpeakerUtils::GetSpeakerStatusStr(status), text);
    }

    void posStatuses()
    {
        // The position in this list is the status number, 0 to 9, so a new text has to go in at
        // its own number.
        const QStringList texts{"Normal",      "Disconnected", "Disabled", "Deleted",  "Others",
                                "Configuring", "Activating",   "Stopping", "Migrating", "Unknown"};
        for (int status = 0; status < texts.size(); ++status)
            QCOMPARE(TransUtils::GetPosStatusStr(status), texts.at(status));
        // Numbers on both sides of the list, -3 and 42, fall back to the text of status 9.
        QCOMPARE(TransUtils::GetPosStatusStr(-3), QStringLiteral("Unknown"));
        QCOMPARE(TransUtils::GetPosStatusStr(42), QStringLiteral("Unknown"));
    }

    void regions_data()
    {
        // The text holds records of an application index and a flag, with x,y points after them.
        // The lists run in parallel, one entry per index, and must be in ascending order of index
        // because they are compared with the keys of a QMap.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<QList<Points>>("points");
        // The area is closed by repeating its first point, and the parser keeps the repetition:
        // five points come out for four corners.
        QTest::newRow("one closed area")
            << "appIdx=2&showAreaFlag=3 x=-0.5,y=0.5 x=0.5,y=0.5 x=0.5,y=-0.5 x=-0.5,y=-0.5 x=-0.5,y=0.5" << true
            << QList<int>{2} << QList<int>{3}
            << QList<Points>{
                   {QPointF(-0.5, 0.5), QPointF(0.5, 0.5), QPointF(0.5, -0.5), QPointF(-0.5, -0.5), QPointF(-0.5, 0.5)}};
        // Semicolons separate as well as blanks do. The first two points belong to index 0 and the
        // last to index 1, and ".5" and "+1" are read as numbers.
        QTest::newRow("points go to the last record before them")
            << "appIdx=0&showAreaFlag=1;x=.5,y=+1;x=-1,y=0;appIdx=1&showAreaFlag=2;x=0.25,y=0.75" << true
            << QList<int>{0, 1} << QList<int>{1, 2}
            << QList<Points>{{QPointF(0.5, 1), QPointF(-1, 0)}, {QPointF(0.25, 0.75)}};
        // Index 4 ends up as one entry: flag 3 replaces 1, and the point (2,2) is added after
        // (1,1) instead of replacing it.
        QTest::newRow("same index twice: later flag, all points")
            << "appIdx=4&showAreaFlag=1 x=1,y=1 appIdx=4&showAreaFlag=3 x=2,y=2" << true << QList<int>{4}
            << QList<int>{3} << QList<Points>{{QPointF(1, 1), QPointF(2, 2)}};
        // Coordinates pass through single precision, so the expected value has to as well: 0.1f
        // widened to double is about 0.1000000015, which does not compare equal to 0.1.
        QTest::newRow("points before any record and exponents are skipped")
            << "x=9,y=9 appIdx=1&showAreaFlag=0 x=1e3,y=1 x=0.1,y=0.2" << true << QList<int>{1} << QList<int>{0}
            << QList<Points>{{QPointF(double(0.1f), double(0.2f))}};
        QTest::newRow("no record") << "x=0.5,y=0.5" << false << QList<int>{} << QList<int>{} << QList<Points>{};
        // Indexes outside 0..63 are dropped together with the points that follow them: those
        // points must not fall to the record before.
        QTest::newRow("index too long for an int")
            << "appIdx=99999999999999999999&showAreaFlag=1 x=1,y=1" << true << QList<int>{} << QList<int>{}
            << QList<Points>{};
        // The result is still true when a record is dropped, as in the row before, where nothing
        // at all is stored. It tells that a record was recognised, not that the map has entries.
        QTest::newRow("index past 63 drops its points")
            << "appIdx=63&showAreaFlag=1 x=1,y=1 appIdx=64&showAreaFlag=1 x=2,y=2" << true << QList<int>{63}
            << QList<int>{1} << QList<Points>{{QPointF(1, 1)}};
        // 4294967296 is 2 to the power of 32. An unreadable flag only becomes 0 and the record
        // keeps its points, unlike an unreadable index, which drops both.
        QTest::newRow("flag too long for an int reads 0")
            << "appIdx=3&showAreaFlag=4294967296 x=1,y=1" << true << QList<int>{3} << QList<int>{0}
            << QList<Points>{{QPointF(1, 1)}};
        // Only the digits 0 to 9 make a record. With another script's digit the text holds no
        // record, so the result is false, not true with an empty map.
        QTest::newRow("digits of other scripts are no record")
            << QString::fromUtf8("appIdx=\u0663&showAreaFlag=1 x=1,y=1") << false << QList<int>{} << QList<int>{}
            << QList<Points>{};
        // A sign, a missing leading zero and extra zeros are all accepted. The long fraction is
        // expected as rounded to single precision.
        QTest::newRow("number forms")
            << "appIdx=0&showAreaFlag=1 x=+1,y=-1 x=-.5,y=.25 x=0.123456789,y=00.5" << true << QList<int>{0}
            << QList<int>{1}
            << QList<Points>{{QPointF(1, -1), QPointF(-0.5, 0.25), QPointF(double(0.123456789f), 0.5)}};
        // Sixty nines are close to 1e60, beyond the single precision limit of about 3.4e38. The x
        // value reads 0, but the point stays and keeps its y of 1.
        QTest::newRow("numbers out of single precision read 0")
            << "appIdx=0&showAreaFlag=1 x=" + QString(60, '9') + ",y=1" << true << QList<int>{0} << QList<int>{1}
            << QList<Points>{{QPointF(0, 1)}};
        Points many;
        QString manyText = "appIdx=1&showAreaFlag=1";
        for (int k = 0; k < AcapUtils::kMaxPointsPerApp + 5; ++k) {
            manyText += QString(" x=%1,y=0").arg(k);
            // The text gets five points more than the limit while the expected list stops at it,
            // so the row shows that the first points are kept and the later ones dropped.
            if (k < AcapUtils::kMaxPointsPerApp)
                many.append(QPointF(k, 0));
        }
        QTest::newRow("points per application bounded") << manyText << true << QList<int>{1} << QList<int>{1}
                                                         << QList<Points>{many};
        // Records past the bound end the text: the points after them go nowhere.
        QString records;
        // The same index is repeated on purpose: the bound counts records as they are read, not
        // entries in the map, which holds only index 7.
        for (int k = 0; k < AcapUtils::kMaxAppRecords; ++k)
            records += "appIdx=7&showAreaFlag=1 ";
        // The point (1,1) follows the last allowed record and is kept. Index 8 is one record too
        // many, and its point (2,2) must not be added to index 7.
        records += "x=1,y=1 appIdx=8&showAreaFlag=1 x=2,y=2";
        QTest::newRow("records per text bounded")
            << records << true << QList<int>{7} << QList<int>{1} << QList<Points>{{QPointF(1, 1)}};
    }
    void regions()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(QList<int>, indexes);
        QFETCH(QList<int>, flags);
        QFETCH(QList<Points>, points);
        QMap<int, AcapPositionInfo> positions;
        QCOMPARE(AcapUtils::ParseAppDetectRegionPos(text, positions), found);
        // The keys are compared before the loop, so a missing index stops the test here. Otherwise
        // value() would hand back a default entry and the failure would be harder to read.
        QCOMPARE(positions.keys(), indexes);
        for (int i = 0; i < indexes.size(); ++i) {
            QCOMPARE(positions.value(indexes.at(i)).showAreaFlag, flags.at(i));
            QCOMPARE(positions.value(indexes.at(i)).points, points.at(i));
        }
    }

    void triggers()
    {
        QMap<int, bool> triggers;
        // The mask has bits 0, 3 and 17 set. Bit 17 lies beyond the sixteen applications and is
        // left out, and unset bits get no entry, not even a false one.
        AcapUtils::ParseAppTrigger((1 << 0) | (1 << 3) | (1 << 17), triggers);
        QCOMPARE(triggers, (QMap<int, bool>{{0, true}, {3, true}}));
        QMap<int, bool> none;
        AcapUtils::ParseAppTrigger(0, none);
        QVERIFY(none.isEmpty());
        // Applications are the flags from position 64 on.
        const QString flags = QString(64, '1') + "0101";
        // The four characters after the 64 ones are applications 0 to 3. Those holding "1" are 1
        // and 3, so the mask is 2 + 8 = 0xA; the leading ones add nothing.
        QCOMPARE(AcapUtils::AlertEventTypeToAppIndexFlags(flags), 0xA);
        // A text of exactly 64 characters ends just before the first application flag, so no bit
        // is set. The empty text gives the same result.
        QCOMPARE(AcapUtils::AlertEventTypeToAppIndexFlags(QString(64, '1')), 0);
        QCOMPARE(AcapUtils::AlertEventTypeToAppIndexFlags(QString()), 0);
        // Past position 64 and beyond the sixteen applications a mask can mark.
        QMap<int, bool> far;
        // Here application 0 is set, 1 to 15 are clear and the final "11" falls on 16 and 17.
        // Running both helpers in turn must leave only application 0.
        AcapUtils::ParseAppTrigger(AcapUtils::AlertEventTypeToAppIndexFlags(QString(64, '0') + "1" + QString(15, '0') + "11"), far);
        QCOMPARE(far, (QMap<int, bool>{{0, true}}));
    }

private:
    // It has to live as long as texts are translated, which holds because the test object exists
    // for the whole run.
    QTranslator m_english;
};

// The guiless main creates a QCoreApplication, which installing a translator requires. No window
// system is needed because the icon tests compare paths and draw nothing.
QTEST_GUILESS_MAIN(TestCamStatusUtils)
#include "tst_CamStatusUtils.moc"
