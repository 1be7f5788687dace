// The colours and icons of a camera's state: the status text and colour of the camera lists
// (recording stopped or storage states of a normal camera, deleted, unknown, migrating, transient
// flags over any status), the text colour, the icon paths by device status and type, the icons of
// a privilege profile's camera list and their tooltips.
#include <QtTest>

#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"

namespace tst_CamConnStatus_ {

// Expected colours are read from the loaded skin instead of being written as RGB values, so a
// changed palette does not break the tests. This works only once initTestCase has loaded the skin.
QColor Color(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

QString SrcList(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, key);
}

// QPixmap has no equality operator for its pixels, so both sides are compared as images. The null
// check on the first one matters: two null pixmaps give equal null images, and a missing icon file
// would otherwise pass.
bool SameImage(const QPixmap &a, const QPixmap &b)
{
    return !a.isNull() && a.toImage() == b.toImage();
}

}  // namespace tst_CamConnStatus_

using namespace tst_CamConnStatus_;

class TestCamConnStatus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void connStatus_data();
    void connStatus();
    void textColor();
    void iconPaths_data();
    void iconPaths();
    void profilePixmaps();

private:
    // Kept as a member because installTranslator does not take ownership, and a QTranslator
    // removes itself from the application when destroyed. As a local of initTestCase it would be
    // gone before the first text is compared.
    QTranslator m_english;
};

// QtTest runs this before any data function, so the skin paths that iconPaths_data looks up are
// already available. If the QVERIFY fails, the remaining tests are skipped.
void TestCamConnStatus::initTestCase()
{
    StrTable::InitStrTable();
    GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_image.json"));
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
}

// Each row holds the inputs of one GetCamConnStatus call, then the expected English text and a
// skin colour key, which connStatus turns into a colour.
void TestCamConnStatus::connStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("recStorage");
    QTest::addColumn<bool>("recDisabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("color");
    // The keys are copied into int constants because QtTest requires a streamed value to have
    // exactly the type of its column.
    const int primary = SKIN_GENERAL::PRIMARY_TEXT_COLOR;
    const int disabled = SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR;
    const int red = SKIN_GENERAL::STATUS_TEXT_RED_COLOR;
    const int orange = SKIN_GENERAL::ABNORMAL_ORANGE_COLOR;
    QTest::newRow("normal") << 1 << 0 << 0 << false << "Normal" << primary;
    QTest::newRow("normal, unstable image keeps its text") << 1 << 0x80 << 0 << false << "Normal" << primary;
    QTest::newRow("normal, activating") << 1 << 0x04 << 0 << false << "Activating" << disabled;
    // 0x84 contains the bit 0x04, which on its own gives "Activating" in the row above. A plain
    // bit test for 0x04 would therefore fail this row.
    QTest::newRow("normal, 0x84 is no transient state") << 1 << 0x84 << 0 << false << "Normal" << primary;
    QTest::newRow("normal, flags 1") << 1 << 1 << 0 << false << "Normal" << primary;
    // Differs from the next row in recDisabled alone: with recStorage 1 in both, the stopped
    // recording wins over the storage state.
    QTest::newRow("recording stopped before storage") << 1 << 0 << 1 << true << "Stop recording" << orange;
    QTest::newRow("storage unavailable") << 1 << 0 << 1 << false << "Storage unavailable" << orange;
    QTest::newRow("storage migrating") << 1 << 0 << 2 << false << "Migrating" << disabled;
    QTest::newRow("deleted") << 2 << 0 << 0 << false << "Deleted" << disabled;
    QTest::newRow("disconnected") << 3 << 0 << 0 << false << "Disconnected" << red;
    QTest::newRow("disabled") << 7 << 0 << 0 << false << "Disabled" << disabled;
    QTest::newRow("unrecognized") << 8 << 0 << 0 << false << "Unrecognized" << red;
    QTest::newRow("server unreachable shows unknown") << 10 << 0 << 0 << false << "Unknown" << red;
    QTest::newRow("migrating stays grey") << 11 << 0 << 0 << false << "Migrating" << disabled;
    QTest::newRow("storage status 13") << 13 << 0 << 0 << false << "Storage unavailable" << orange;
    QTest::newRow("stopping") << 14 << 0 << 0 << false << "Stopping" << disabled;
    // The flags replace the text of an abnormal status as well, not just that of status 1.
    QTest::newRow("no video 18 while deleting") << 18 << 0x10 << 0 << false << "Deleting" << disabled;
    // A status without a text of its own puts its number into the message, here 19.
    QTest::newRow("unnamed 19") << 19 << 0 << 0 << false << "Status error 19" << red;
}

void TestCamConnStatus::connStatus()
{
    QFETCH(int, status);
    QFETCH(int, flags);
    QFETCH(int, recStorage);
    QFETCH(bool, recDisabled);
    QFETCH(QString, text);
    QFETCH(int, color);
    // The last two arguments follow from the status: the fifth is true just for the row with
    // status 2, the sixth is false just for the row with status 7.
    const CamConnStatusInfo info = GetCamConnStatus(status, flags, recStorage, recDisabled, status == 2, status != 7);
    QCOMPARE(info.status, status);
    QCOMPARE(info.text, text);
    // Two invalid colours could compare equal, so a key missing from the skin has to be caught
    // before the comparison.
    QVERIFY(info.color.isValid());
    QCOMPARE(info.color, Color(color));
}

// All four combinations of the two flags: the primary colour needs false and true, and either flag
// going the other way gives the disabled colour.
void TestCamConnStatus::textColor()
{
    QCOMPARE(GetCamTextColor(false, true), Color(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    QCOMPARE(GetCamTextColor(true, true), Color(SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
    QCOMPARE(GetCamTextColor(false, false), Color(SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
    QCOMPARE(GetCamTextColor(true, false), Color(SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
}

void TestCamConnStatus::iconPaths_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QString>("path");
    QTest::newRow("normal camera") << 1 << 0 << SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM);
    // 13 is the edge of the range: it still gets the normal icon, while 14 below gets the
    // unavailable one.
    QTest::newRow("13 normal") << 13 << 0 << SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM);
    QTest::newRow("disabled camera") << 7 << 0 << SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM_DISABLE);
    QTest::newRow("unavailable camera") << 3 << 0 << SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM_UNAVAILABLE);
    QTest::newRow("above 13 unavailable") << 14 << 0 << SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM_UNAVAILABLE);
    QTest::newRow("fisheye") << 1 << 8 << SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE);
    QTest::newRow("fisheye disabled") << 2 << 8 << SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_DISABLE);
    // The icons of device type 128 are expected under fixed resource paths, not through the skin.
    QTest::newRow("intercom normal") << 1 << 128 << ":/ux/images/1x/tree_widget/icon_intercom_normal.png";
    QTest::newRow("intercom disabled") << 8 << 128 << ":/ux/images/1x/tree_widget/icon_intercom_disabled.png";
    QTest::newRow("intercom unavailable") << 0 << 128 << ":/ux/images/1x/tree_widget/icon_intercom_disconnected.png";
}

void TestCamConnStatus::iconPaths()
{
    QFETCH(int, status);
    QFETCH(int, deviceType);
    QFETCH(QString, path);
    QCOMPARE(GetCameraIconPath(status, deviceType), path);
    // Two empty or equally wrong paths would pass the comparison above, so the file must also
    // exist in the resources.
    QVERIFY2(QFile::exists(path), qPrintable(path));
}

// GetCamPixmap takes the profile type, the device type and the status, in that order. Types 1 and
// 2 give one fixed icon, while type 0 chooses by device type and status.
void TestCamConnStatus::profilePixmaps()
{
    JournalCapture journal;
    const QPixmap group(SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM_GROUP));
    // A group is drawn whatever the status, after the unexpected status is logged.
    QVERIFY(SameImage(GetCamPixmap(1, 0, 99), group));
    QVERIFY(journal.Contains(QStringLiteral("Unhandled cam status '99'")));
    QVERIFY(SameImage(GetCamPixmap(2, 0, 1), QPixmap(SrcList(SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM))));
    QVERIFY(SameImage(GetCamPixmap(0, 0, 7), QPixmap(SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM_DISABLE))));
    QVERIFY(SameImage(GetCamPixmap(0, 8, 10), QPixmap(SrcList(SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_UNAVAILABLE))));
    // -1 and 12 count as normal here.
    QVERIFY(SameImage(GetCamPixmap(0, 128, -1), QPixmap(GetCameraIconPath(1, 128))));
    // Checked directly, since SameImage rejects a null pixmap.
    QVERIFY(GetCamPixmap(3, 0, 1).isNull());
    QVERIFY(journal.Contains(QStringLiteral("Profile type '3' not handled, returning empty pixmap")));
    QCOMPARE(GetCamIconToolTip(0, 0, 16), QStringLiteral("Camera (Disconnected)"));
    QCOMPARE(GetCamIconToolTip(0, 8, 7), QStringLiteral("Panoramic Camera (Disabled)"));
    // The status 16 that adds "(Disconnected)" for a single camera leaves the tooltip of profile
    // type 2 without a state.
    QCOMPARE(GetCamIconToolTip(2, 0, 16), QStringLiteral("All cameras"));
}

// QPixmap needs a GUI application object, which this main creates. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCamConnStatus)
#include "tst_CamConnStatus.moc"
