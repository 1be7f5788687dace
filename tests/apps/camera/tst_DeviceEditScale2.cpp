// The camera editor's device page at scale 2 (QT_SCALE_FACTOR=2, set before the application is
// made): the snapshot frame's camera placeholder is drawn at the logical size of its picture, as
// at scale 1, the size of the page's other icons (the 2x folder's picture under its plain name
// was drawn at its pixel size, twice as large).
#include <QApplication>
#include <QtTest>

#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/WidgetUtils.h"

namespace DeviceEditScale2File {

// A camera's editor shown on its device page, before any snapshot.
bool ShowDevicePage(FullCameraEdit &editor)
{
    editor.SetCamId(19);
    editor.InitUi();
    editor.resize(1040, 640);
    editor.show();
    return QTest::qWaitForWindowExposed(&editor);
}

}  // namespace DeviceEditScale2File

class tst_DeviceEditScale2 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void placeholderAtItsLogicalSize();
    void placeholderInAThumbnailBox();
};

void tst_DeviceEditScale2::placeholderAtItsLogicalSize()
{
    QCOMPARE(DpiUtils::GetImageDpr(), 2);
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_EDIT);
    QVERIFY(DeviceEditScale2File::ShowDevicePage(editor));
    QWidget *frame = editor.GetDeviceEdit()->GetSnapshotFrame();
    const QSize logical = LogicalSize(
        LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_CAMERA_THUMBNAIL)));
    QVERIFY(!logical.isEmpty());
    const QImage shot = frame->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QCOMPARE(ratio, 2.0);
    // Inside the frame's one-pixel border.
    const QRect inside = shot.rect().adjusted(2 * ratio, 2 * ratio, -2 * ratio, -2 * ratio);
    const QRgb ground = shot.pixel(inside.topLeft());
    QRect drawn;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (shot.pixel(x, y) != ground)
                drawn |= QRect(x, y, 1, 1);
    // In device pixels: the picture's logical size times the ratio (its edges may be clear).
    const QSize expected = logical * ratio;
    QVERIFY2(!drawn.isEmpty() && drawn.width() <= expected.width() && drawn.height() <= expected.height() &&
                 drawn.width() >= expected.width() * 3 / 4,
             qPrintable(QStringLiteral("drawn %1x%2 device pixels, the picture %3x%4")
                            .arg(drawn.width())
                            .arg(drawn.height())
                            .arg(expected.width())
                            .arg(expected.height())));
}

// Before a snapshot the frame is a thumbnail's box, its ground and border, with the placeholder
// in it (the page's own ground with a lone icon read as a stray picture).
void tst_DeviceEditScale2::placeholderInAThumbnailBox()
{
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_EDIT);
    QVERIFY(DeviceEditScale2File::ShowDevicePage(editor));
    QWidget *frame = editor.GetDeviceEdit()->GetSnapshotFrame();
    const QImage shot = frame->grab().toImage();
    const int ratio = qRound(shot.devicePixelRatio());
    Skin *skin = GetSkinInstance();
    const QColor border = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BORDER_COLOR);
    const QColor ground = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR);
    QVERIFY(border != ground);
    const int mid = shot.height() / 2;
    QCOMPARE(QColor(shot.pixel(0, mid)).name(), border.name());
    QCOMPARE(QColor(shot.pixel(shot.width() - 1, mid)).name(), border.name());
    QCOMPARE(QColor(shot.pixel(3 * ratio, 3 * ratio)).name(), ground.name());
    QCOMPARE(QColor(shot.pixel(shot.width() - 3 * ratio, shot.height() - 3 * ratio)).name(), ground.name());
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_DeviceEditScale2 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DeviceEditScale2.moc"
