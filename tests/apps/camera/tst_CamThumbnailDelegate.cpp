// The camera grid's cell painter and the camera list's display texts: play button, loading icon,
// tooltips over title, subtitle and alert icon, the alert icon's rectangle in role 304 (kept while
// the camera is unstable, written only when it changes, cleared when it recovers), the stream
// table's rows, a cached snapshot dropped once the status allows none, and the texts of missing
// data.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTranslator>
#include <QtTest>

#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListDelegate.h"
#include "apps/camera/list/CamThumbnailDelegate.h"
#include "apps/camera/list/CameraController.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/Destructible.h"

namespace tst_CamThumbnailDelegate_ {

// The painter's protected steps, for the tests.
class Probe : public CamThumbnailDelegate
{
public:
    using CamThumbnailDelegate::CamThumbnailDelegate;
    using CamThumbnailDelegate::DrawSubTitle;
    using CamThumbnailDelegate::DrawThumbnail;
};

// Sets just these four roles. A role left unset reads back as an invalid QVariant, which is why
// answers() adds CAM_ROLE_THIRD_STREAM itself while the painting tests do without it. The item
// comes from new and has no owner until the caller passes it to appendRow(), after which the model
// deletes it.
QStandardItem *Camera(int id, int status, int flags)
{
    auto *item = new QStandardItem();
    item->setData(id, CAM_ROLE_ID);
    item->setData(QStringLiteral("Camera %1").arg(id), CAM_ROLE_NAME);
    item->setData(status, CAM_ROLE_STATUS);
    item->setData(flags, CAM_ROLE_STATUS_FLAGS);
    return item;
}

// Encodes a plain green square in memory, so the snapshot test needs no image file. PNG is
// lossless, which lets that test compare a pixel with Qt::green exactly. The buffer is still
// closed when save() gets it; Qt's image writer opens a closed device for writing.
QByteArray Png()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace tst_CamThumbnailDelegate_

using namespace tst_CamThumbnailDelegate_;

class tst_CamThumbnailDelegate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void alertIconRectKeptAndCleared();
    void cachedSnapshotDroppedWhenNotAllowed();
    void listTexts_data();
    void listTexts();

private:
    QTranslator m_english;
};

void tst_CamThumbnailDelegate::initTestCase()
{
    // The texts and the translator come before the first test, because answers() compares with
    // English wording such as "The current image quality". installTranslator() keeps a pointer and
    // takes no ownership, hence the translator is a member that lives as long as the test object.
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
    GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_image.json"));
}

void tst_CamThumbnailDelegate::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("third");
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("unstableHint");
    QTest::addColumn<int>("rows");
    QTest::newRow("normal") << 1 << 0 << false << true << false << 3;
    // The one row with a third stream and the flag 0x80: the third stream raises the stream table
    // from three rows to four, and the flag brings the hint into the subtitle's tooltip. The two
    // rows below change the status alone and lose the play button by it.
    QTest::newRow("normal, unstable picture") << 1 << 0x80 << true << true << true << 4;
    QTest::newRow("disconnected") << 3 << 0 << false << false << false << 3;
    QTest::newRow("disabled") << 7 << 0 << false << false << false << 3;
}

void tst_CamThumbnailDelegate::answers()
{
    QFETCH(int, status);
    QFETCH(int, flags);
    QFETCH(bool, third);
    QFETCH(bool, play);
    QFETCH(bool, unstableHint);
    QFETCH(int, rows);
    QStandardItemModel model;
    QStandardItem *item = Camera(1, status, flags);
    item->setData(third, CAM_ROLE_THIRD_STREAM);
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    CameraController controller;
    CamThumbnailDelegate delegate(nullptr, &controller);
    QCOMPARE(delegate.IsShowPlayBtn(index), play);
    QCOMPARE(delegate.GetExpGridRowCnt(index), rows);
    QCOMPARE(delegate.GetMouseOverTip(index, MOUSEOVER_TITLE), QStringLiteral("Camera 1"));
    const QString sub = delegate.GetMouseOverTip(index, MOUSEOVER_SUBTITLE);
    // Comparing two booleans covers both directions: the unstable row must begin with the hint and
    // the other three must not. The rest of the hint's wording is left open.
    QCOMPARE(sub.startsWith(QLatin1String("<a>The current image quality")), unstableHint);
    QCOMPARE(delegate.GetMouseOverTip(index, MOUSEOVER_THUMBNAIL), QString());
}

void tst_CamThumbnailDelegate::alertIconRectKeptAndCleared()
{
    QStandardItemModel model;
    model.appendRow(Camera(1, 1, 0x80));
    const QModelIndex index = model.index(0, 0);
    CameraController controller;
    Probe delegate(nullptr, &controller);
    QImage canvas(400, 300, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    const QRect cell(0, 0, 200, 180);
    // The spy starts after the row is in place, so the count of 1 below is the first painting's
    // write of the rectangle.
    QSignalSpy changed(&model, &QStandardItemModel::dataChanged);
    delegate.DrawSubTitle(&painter, cell, index);
    const QRect icon = index.data(CAM_ROLE_TIP_RECT).toRect();
    QVERIFY(icon.isValid());
    QCOMPARE(changed.count(), 1);
    QVERIFY(delegate.IsShowCustomTip(index, icon.center()));
    // bottomRight() is the last pixel that belongs to the rectangle, so five pixels further both
    // ways is outside it.
    QVERIFY(!delegate.IsShowCustomTip(index, icon.bottomRight() + QPoint(5, 5)));
    // Painting again writes nothing, so painting never asks for another paint.
    delegate.DrawSubTitle(&painter, cell, index);
    QCOMPARE(changed.count(), 1);
    // Recovered: the rectangle goes, and with it the custom tooltip.
    model.setData(index, 0, CAM_ROLE_STATUS_FLAGS);
    // The test's own setData() has just emitted dataChanged. Without this reset the count below
    // would mix that change with the delegate's clearing of the rectangle.
    changed.clear();
    delegate.DrawSubTitle(&painter, cell, index);
    QVERIFY(!index.data(CAM_ROLE_TIP_RECT).isValid());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!delegate.IsShowCustomTip(index, icon.center()));
    // Clearing obeys the same rule as writing: with no rectangle left, a further painting emits
    // nothing.
    delegate.DrawSubTitle(&painter, cell, index);
    QCOMPARE(changed.count(), 1);
}

void tst_CamThumbnailDelegate::cachedSnapshotDroppedWhenNotAllowed()
{
    QStandardItemModel model;
    model.appendRow(Camera(4, 1, 0));
    const QModelIndex index = model.index(0, 0);
    CameraController controller;
    // Hands the picture over as if a reply had just come in, so no request is needed. IdHolder(4)
    // ties it to the camera with id 4, the one in the model.
    controller.SlotLoadSnapshot(Png(), QNetworkReply::NoError, {}, QSharedPointer<Destructible>(new IdHolder(4)));
    QVERIFY(controller.IsContainValidSnapshot(index));
    Probe delegate(nullptr, &controller);
    QImage canvas(300, 200, QImage::Format_ARGB32);
    // Black first, so that green at the centre of the 160 by 90 cell, pixel (80, 45), has to come
    // from the snapshot.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    delegate.DrawThumbnail(&painter, QRect(0, 0, 160, 90), index);
    QCOMPARE(canvas.pixelColor(80, 45), QColor(Qt::green));
    QVERIFY(controller.IsContainValidSnapshot(index));
    // Disconnected: the picture is dropped and the placeholder drawn instead.
    model.setData(index, 3, CAM_ROLE_STATUS);
    delegate.DrawThumbnail(&painter, QRect(0, 0, 160, 90), index);
    QVERIFY(!controller.IsContainValidSnapshot(index));
    // The canvas still holds the green picture of the first painting, so another colour here shows
    // that the second painting covered it.
    QVERIFY(canvas.pixelColor(80, 45) != QColor(Qt::green));
}

void tst_CamThumbnailDelegate::listTexts_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("fps");
    QTest::addColumn<QString>("vendorModel");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fpsText");
    QTest::newRow("known camera") << 0 << "Axis" << "P1435" << 25 << "Axis P1435" << "H.264" << "25";
    QTest::newRow("data not known yet") << 1 << "Axis" << "P1435" << 25 << "Unknown" << "Unknown" << "Unknown";
    QTest::newRow("no vendor and model") << 0 << "" << "" << 0 << "Unknown" << "H.264" << "--";
    // The frame rate of a user-defined camera is "--" whether or not its data is known, so that
    // check wins over flag 1, which turns the same 25 into "Unknown" two rows above.
    QTest::newRow("user-defined") << 1 << "User" << "x" << 25 << "Unknown" << "Unknown" << "--";
    QTest::newRow("user-defined, known") << 0 << "User" << "x" << 25 << "User Define" << "H.264" << "--";
    QTest::newRow("ONVIF generic") << 0 << "ONVIF" << "Generic_ONVIF" << 10 << "ONVIF All functions" << "H.264"
                                   << "10";
    // The vendor differs from "ONVIF" in case alone, and the special name "ONVIF All functions" is
    // not used: vendor and model are joined as they stand.
    QTest::newRow("ONVIF other, case kept") << 0 << "onvif" << "Generic_ONVIF" << 10 << "onvif Generic_ONVIF"
                                            << "H.264" << "10";
}

void tst_CamThumbnailDelegate::listTexts()
{
    QFETCH(int, flags);
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(int, fps);
    QFETCH(QString, vendorModel);
    QFETCH(QString, format);
    QFETCH(QString, fpsText);
    QCOMPARE(CamListDelegate::GetDisplayVendorModel(flags, vendor, model), vendorModel);
    QCOMPARE(CamListDelegate::GetDisplayVideoFormat(flags, QStringLiteral("H.264")), format);
    // GetDisplayFps() takes the user-defined kind as a flag, worked out here by an exact
    // comparison with "User", whereas GetDisplayVendorModel() gets the vendor's name.
    QCOMPARE(CamListDelegate::GetDisplayFps(flags, vendor == QLatin1String("User"), fps), fpsText);
}

QTEST_MAIN(tst_CamThumbnailDelegate)
#include "tst_CamThumbnailDelegate.moc"
