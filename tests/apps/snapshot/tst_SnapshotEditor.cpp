// The snapshot editor without a server: the picture's display size and placement (smaller and
// larger than the area, zoom steps, resizes), the wheel's bounds and parts of notches, panning,
// the dragged rectangle mapped to picture pixels at several zoom levels and clamped to the
// picture, blur and mask, rotation and its flag, reset after a store; the navigation buffer's
// merges for the three load methods (short replies, a missing anchor) and the buttons they
// leave; store replies (a copy, in place, a failure that keeps everything), deletes and the
// snapshot shown next, every kind of announced change; and the snapshot shortcuts' JSON and
// their launch check.

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "apps/snapshot/SnapshotCustomShortcutCreator.h"
#include "apps/snapshot/SnapshotCustomShortcutLauncher.h"
#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotImgWidget.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "apps/snapshot/SnapshotNavBuffer.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::ParseJsonOk;

namespace {

// BoxOf finds a mask by searching for exact black, so neither this colour nor the checker's light
// grey may be black. Otherwise untouched pixels would widen the box that the mask tests measure.
const QColor kFill(90, 160, 220);

// A picture without black, with a checker pattern so that a blur changes it.
QImage Picture(const QSize &size)
{
    // A 32-bit format keeps one QRgb per pixel, the layout that BoxOf reads its scan lines in.
    QImage image(size, QImage::Format_RGB32);
    image.fill(kFill);
    for (int y = 0; y < size.height(); y += 8) {
        // Each band of eight rows starts its light squares at 0 or 8 in turn: y = 0 gives 0, y = 8
        // gives 8, y = 16 gives 0 again. With a step of 16 this makes squares of 8 by 8 pixels.
        for (int x = (y / 8) % 2 * 8; x < size.width(); x += 16) {
            // The extra bounds matter when a side is not a multiple of eight. Picture sizes
            // derived from the content area can be anything, and setPixel needs coordinates inside
            // the image.
            for (int dy = 0; dy < 8 && y + dy < size.height(); ++dy) {
                for (int dx = 0; dx < 8 && x + dx < size.width(); ++dx) {
                    image.setPixel(x + dx, y + dy, qRgb(240, 240, 240));
                }
            }
        }
    }
    return image;
}

// The bounding box of the pixels of a colour.
QRect BoxOf(const QImage &image, QRgb colour)
{
    // Starts as a null rectangle, which a union ignores, and stays null when no pixel matches.
    // Callers compare the result with QRect() to show that a colour is absent.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is masked off on both sides, so only red, green and blue decide a
            // match.
            if ((line[x] & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Builds navigation records as a server reply lists them. The times follow from the id, so a test
// can tell which ids a time range covers: id 11 has createdTm 11000 and videoTm 10910.
Json::Value Records(const QList<int> &ids)
{
    Json::Value data(Json::arrayValue);
    for (int id : ids) {
        Json::Value record(Json::objectValue);
        record["id"] = id;
        record["camName"] = "Lobby";
        record["fileName"] = QStringLiteral("Lobby_%1.jpg").arg(id).toStdString();
        record["createdTm"] = 1000 * id;
        record["videoTm"] = 1000 * id - 90;
        record["locked"] = false;
        data.append(record);
    }
    return data;
}

// Both ends are included: Range(1, 41) has 41 ids, an anchor at 21 with twenty on either side. It
// is empty when from is larger than to.
QList<int> Range(int from, int to)
{
    QList<int> ids;
    for (int i = from; i <= to; ++i)
        ids << i;
    return ids;
}

// The part of a widget that its paint events covered.
class PaintCounter : public QObject
{
public:
    // The counter sees only paints that arrive after it is installed, so create it once earlier
    // repaints have been processed.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Regions are in the widget's own coordinates and add up over several paint events, so a
        // repaint split into parts still counts as a whole one.
        if (event->type() == QEvent::Paint)
            painted |= static_cast<QPaintEvent *>(event)->region();
        // Returning false passes the event on, so the widget still paints as it would without the
        // counter.
        return false;
    }
};

// Sends one wheel event at the widget's centre and returns after it has been handled. The delta is
// Qt's angle delta, where 120 is one notch of a common mouse wheel; the pixel delta stays null.
void Wheel(QWidget *widget, int delta)
{
    const QPoint at = widget->rect().center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

// Drives a real, visible editor with synthetic mouse and wheel events, and plays the server by
// calling the editor's reply callbacks directly. Qt Test pairs each slot with its _data slot by
// name and runs init and cleanup around every data row, so a row starts with a new editor.
// Settings kept outside the editor, such as the sort rule and the local snapshot folder, outlive a
// row and have to be put back explicitly.
class tst_SnapshotEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void displaySize_data();
    void displaySize();
    void placement_data();
    void placement();
    void zoomKeepsCentrePoint();
    void wheel_data();
    void wheel();
    void panning_data();
    void panning();
    void selectionToPicture_data();
    void selectionToPicture();
    void clickChangesNothing();
    void blurChangesOnlyTheRectangle();
    void rotation_data();
    void rotation();
    void closeAsksOnlyForEdits_data();
    void closeAsksOnlyForEdits();
    void resetAfterStore();
    void navigationMerge_data();
    void navigationMerge();
    void navigationButtons_data();
    void navigationButtons();
    void onlyOneNavigationRequest();
    void storeReplies_data();
    void storeReplies();
    void deleteShowsNext_data();
    void deleteShowsNext();
    void announcedChanges_data();
    void announcedChanges();
    void localSnapshotFile_data();
    void localSnapshotFile();
    void listShortcuts();
    void shortcutCheck_data();
    void shortcutCheck();

private:
    // An editor with a picture of size (the content area times scale) and snapshot id 11.
    void Open(double scale);
    // Read afresh on each call, because the area changes when the editor is resized.
    QSize Area() const { return m_editor->GetContentWidget()->size(); }
    // The content area's top left in editor coordinates. Mouse events go to the editor itself, so
    // a point meant relative to the area needs this offset added.
    QPoint Origin() const { return m_editor->GetContentWidget()->mapTo(m_editor, QPoint(0, 0)); }
    void Drag(const QPoint &from, const QPoint &to);

    // Owned by the fixture: it has no parent, init creates it and cleanup deletes it.
    SnapshotEditorWidget *m_editor = nullptr;
};

// The stores must exist before the first init runs, since init writes to the session and to the
// snapshot settings.
void tst_SnapshotEditor::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
    SnapshotSetting::CreateInstance();
}

void tst_SnapshotEditor::init()
{
    // Every operation allowed.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(80, QLatin1Char('0')));
    // The setting is shared by all rows, and announcedChanges selects a rule by name. Setting it
    // here keeps one row's rule from reaching the next.
    SnapshotSetting::GetInstance()->SetSortRule(0);
    m_editor = new SnapshotEditorWidget(0, nullptr);
    m_editor->resize(1000, 700);
    // The area gets its real size from the layout, so the window is shown and its events are
    // processed before a test reads Area(). The isVisible checks on buttons and the hint panel
    // also need a visible window, because a child of a hidden window is never visible.
    m_editor->show();
    QCoreApplication::processEvents();
}

void tst_SnapshotEditor::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
    // The tests that count MsgBoxes() expect exactly zero or one, so a box left by an earlier row
    // would spoil their count.
    DropMsgBoxes();
}

// The picture is sized from the area and so keeps its shape to within a pixel: with an area of 900
// by 600, Open(2.0) makes a picture of 1800 by 1200 that is shown at half size until zoomed.
// Fractions are cut off by the int casts.
void tst_SnapshotEditor::Open(double scale)
{
    const QSize area = Area();
    QImage picture = Picture(QSize(int(area.width() * scale), int(area.height() * scale)));
    // The replies in resetAfterStore and storeReplies name this id when they mean a store in
    // place.
    m_editor->SetSnapshotId(11);
    m_editor->SetContent(&picture, QStringLiteral("Lobby"), QStringLiteral("2026/03/09 10:00:00"));
}

// Both points are in editor coordinates. The gesture has a single move that jumps straight to the
// end point, so the editor gets no positions in between.
void tst_SnapshotEditor::Drag(const QPoint &from, const QPoint &to)
{
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, from);
    // The move is built by hand to state that the left button is held: a move event has no button
    // of its own, and the held ones are given in the separate buttons argument.
    QMouseEvent move(QEvent::MouseMove, to, m_editor->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_editor, &move);
    QTest::mouseRelease(m_editor, Qt::LeftButton, Qt::NoModifier, to);
}

// The rows follow one formula: the largest size of the picture's shape that fits the area, times 1
// + zoom / 5. At zoom 5 the factor is 2, at zoom 20 it is 5.
void tst_SnapshotEditor::displaySize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("display");
    QTest::newRow("larger, fits") << QSize(1920, 1080) << QSize(800, 450) << 0 << QSize(800, 450);
    // Small pictures are enlarged as well: the smaller of 800 / 640 = 1.25 and 600 / 360 = 1.67
    // decides, which gives 800 by 450.
    QTest::newRow("smaller, grows to fit") << QSize(640, 360) << QSize(800, 600) << 0 << QSize(800, 450);
    // Here the height decides: 450 / 1920 of 1080 is 253.1, which becomes 253.
    QTest::newRow("upright") << QSize(1080, 1920) << QSize(800, 450) << 0 << QSize(253, 450);
    QTest::newRow("zoom 5 is twice") << QSize(3840, 2160) << QSize(800, 450) << 5 << QSize(1600, 900);
    QTest::newRow("zoom 20 is five times") << QSize(3840, 2160) << QSize(800, 450) << 20 << QSize(4000, 2250);
    // QSize() is invalid, with sides of -1. The result has to be 0 by 0 rather than a negative
    // size, whatever the zoom.
    QTest::newRow("no picture") << QSize() << QSize(800, 450) << 3 << QSize(0, 0);
    QTest::newRow("no area") << QSize(640, 360) << QSize(0, 0) << 0 << QSize(0, 0);
}

void tst_SnapshotEditor::displaySize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    QFETCH(int, zoom);
    QFETCH(QSize, display);
    QCOMPARE(SnapshotEditorWidget::DisplaySize(picture, area, zoom), display);
}

void tst_SnapshotEditor::placement_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("notches");
    QTest::addColumn<QSize>("resize");
    QTest::newRow("half size, centred") << 0.5 << 0 << QSize();
    QTest::newRow("twice, fitted") << 2.0 << 0 << QSize();
    QTest::newRow("zoomed 3") << 2.0 << 3 << QSize();
    QTest::newRow("zoomed past the top") << 2.0 << 30 << QSize();
    QTest::newRow("zoomed, window wider") << 2.0 << 4 << QSize(1300, 700);
    QTest::newRow("zoomed, window smaller") << 2.0 << 4 << QSize(800, 600);
    // A scale below 0.5 works as a marker: placement() then replaces the picture with an upright
    // one of 300 by 900.
    QTest::newRow("upright, zoomed 1") << 0.3 << 1 << QSize();
}

// Checks the drawn widget's geometry after fitting, zooming and resizing. The expected size comes
// from DisplaySize, which displaySize() tests on its own, so what is examined here is mostly the
// position.
void tst_SnapshotEditor::placement()
{
    QFETCH(double, scale);
    QFETCH(int, notches);
    QFETCH(QSize, resize);
    Open(scale);
    if (scale < 0.5) {
        QImage upright = Picture(QSize(300, 900));
        m_editor->SetContent(&upright, QStringLiteral("Lobby"), QStringLiteral("t"));
    }
    for (int i = 0; i < notches; ++i)
        Wheel(m_editor, 120);
    // Rows without a resize carry an invalid QSize. The others resize after the zoom, so the
    // editor has to place an already zoomed picture anew in the changed area.
    if (resize.isValid()) {
        m_editor->resize(resize);
        QCoreApplication::processEvents();
    }
    const QSize area = Area();
    const QRect draw = m_editor->GetDrawWidget()->geometry();
    // A row with 30 notches must end at the maximum and not beyond it.
    QCOMPARE(m_editor->GetZoomLevel(), qMin(notches, SnapshotEditorWidget::kMaxZoom));
    QCOMPARE(draw.size(), SnapshotEditorWidget::DisplaySize(m_editor->GetEditedImage().size(), area,
                                                            m_editor->GetZoomLevel()));
    // Each axis is judged separately, because one can fit while the other overflows. The upright
    // picture in an area of 900 by 600 is fitted to 200 by 600 and drawn as 240 by 720 at zoom 1:
    // centred across, covering the area up and down.
    for (const auto &axis : {std::make_tuple(draw.x(), draw.width(), area.width()),
                             std::make_tuple(draw.y(), draw.height(), area.height())}) {
        const int pos = std::get<0>(axis), size = std::get<1>(axis), room = std::get<2>(axis);
        if (size <= room) {
            // Centred.
            QVERIFY2(qAbs(pos - (room - size) / 2) <= 1,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(pos).arg(size).arg(room)));
        } else {
            // No strip of the area left uncovered.
            QVERIFY(pos <= 0);
            // Together with the check before it, this means that the picture reaches over both
            // ends of the axis.
            QVERIFY(pos + size >= room);
        }
    }
    QCOMPARE(m_editor->GetImagePosition(), draw.topLeft());
    // The picture's bounds are in editor coordinates, while the draw widget's geometry is relative
    // to the content area. The origin makes up the difference.
    const QRect bounds = m_editor->GetPictureBounds();
    QCOMPARE(bounds.topLeft(), Origin() + draw.topLeft());
}

// The view centre is given as fractions of the picture, so it can be compared across zoom levels
// although the drawn size changes.
void tst_SnapshotEditor::zoomKeepsCentrePoint()
{
    Open(2.0);
    for (int i = 0; i < 5; ++i)
        Wheel(m_editor, 120);
    // Pan a quarter of the area to the left, then zoom: the picture point at the centre stays.
    const QPoint centre = Origin() + QPoint(Area().width() / 2, Area().height() / 2);
    // Five notches draw the picture at twice the area, so a quarter of the area is an eighth of
    // the drawn width. The view centre should move from 0.5 to about 0.625, short of the 0.75
    // where the picture's edge would stop the pan.
    Drag(centre, centre - QPoint(Area().width() / 4, 0));
    const QPointF before = m_editor->GetViewCentre();
    // Makes sure the pan took effect. With the centre still at 0.5 the comparison below would pass
    // without testing an off-centre zoom.
    QVERIFY(before.x() > 0.5);
    Wheel(m_editor, 120);
    const QPointF after = m_editor->GetViewCentre();
    // The tolerance is two display pixels, expressed as a fraction of the drawn width, since
    // positions are rounded to whole pixels.
    QVERIFY2(qAbs(after.x() - before.x()) < 2.0 / m_editor->GetDrawWidget()->width(),
             qPrintable(QStringLiteral("%1 -> %2").arg(before.x()).arg(after.x())));
    QVERIFY(qAbs(after.y() - 0.5) < 0.01);
}

void tst_SnapshotEditor::wheel_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("zoomFlag");
    QTest::newRow("one notch") << QList<int>{120} << 1 << true;
    QTest::newRow("out at zero") << QList<int>{-120} << 0 << false;
    // Half a notch changes no level by itself but is kept: the next row shows that a second half
    // completes the step.
    QTest::newRow("half a notch") << QList<int>{60} << 0 << false;
    QTest::newRow("two halves") << QList<int>{60, 60} << 1 << true;
    // Nine steps of 15 add up to 135, which is one notch with 15 left over, so the level is 1 and
    // not 2.
    QTest::newRow("touchpad eighths") << QList<int>{15, 15, 15, 15, 15, 15, 15, 15, 15} << 1 << true;
    // Two levels in, then four out: the level stops at zero, and the zoom flag is cleared again
    // with it.
    QTest::newRow("in and out") << QList<int>{240, -480} << 0 << false;
    QTest::newRow("capped") << QVector<int>(25, 120).toList() << 20 << true;
    QTest::newRow("three at once") << QList<int>{360} << 3 << true;
}

void tst_SnapshotEditor::wheel()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, level);
    QFETCH(bool, zoomFlag);
    Open(1.0);
    for (int delta : deltas)
        Wheel(m_editor, delta);
    QCOMPARE(m_editor->GetZoomLevel(), level);
    // The flag describes the present state, not the history. It is set while the level is above
    // zero and absent once the picture is back at its fitted size.
    QCOMPARE(bool(m_editor->GetChangeFlags() & SnapshotEditorWidget::CHANGE_ZOOM), zoomFlag);
    // Zooming alone is nothing to store.
    QVERIFY(!m_editor->IsDirty());
    // isHidden tells whether the button itself is hidden, independent of whether its parents are
    // shown.
    QVERIFY(m_editor->GetButton(QStringLiteral("reset"))->isHidden());
}

void tst_SnapshotEditor::panning_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("movesX");
    QTest::addColumn<bool>("movesY");
    QTest::newRow("wide picture, both ways") << QSize(2000, 1200) << QPoint(-80, -40) << true << true;
    // Drawn at three times its fitted size, this picture is half as wide as the area is high. It
    // still fits across, so a sideways drag must not move it.
    QTest::newRow("upright picture, only up and down")
        << QSize(200, 1200) << QPoint(-80, -40) << false << true;
    // A drag of this length asks for far more than there is to move, so the picture has to stop at
    // its right and bottom edges.
    QTest::newRow("far beyond the edge") << QSize(2000, 1200) << QPoint(-5000, -5000) << true << true;
}

void tst_SnapshotEditor::panning()
{
    QFETCH(QSize, picture);
    QFETCH(QPoint, move);
    QFETCH(bool, movesX);
    QFETCH(bool, movesY);
    QImage image = Picture(picture);
    m_editor->SetSnapshotId(11);
    m_editor->SetContent(&image, QStringLiteral("Lobby"), QStringLiteral("t"));
    // Ten notches give a factor of 1 + 10 / 5 = 3.
    for (int i = 0; i < 10; ++i)
        Wheel(m_editor, 120);
    const QPoint before = m_editor->GetImagePosition();
    const QPoint centre = Origin() + QPoint(Area().width() / 2, Area().height() / 2);
    Drag(centre, centre + move);
    const QPoint after = m_editor->GetImagePosition();
    const QRect draw = m_editor->GetDrawWidget()->geometry();
    QCOMPARE(after != before && after.x() != before.x(), movesX);
    QCOMPARE(after.y() != before.y(), movesY);
    // The range on this axis only makes sense for an overflowing picture. For a narrower one the
    // lower bound would be positive and no position could satisfy it.
    if (draw.width() > Area().width()) {
        QVERIFY(after.x() <= 0 && after.x() >= Area().width() - draw.width());
    }
    // In every row the drawn height exceeds the area at this zoom, so the vertical range needs no
    // such condition.
    QVERIFY(after.y() <= 0 && after.y() >= Area().height() - draw.height());
    QCOMPARE(draw.topLeft(), after);
    QVERIFY(!m_editor->IsDirty());
}

void tst_SnapshotEditor::selectionToPicture_data()
{
    // The picture is twice the area: at zoom 0 a display pixel is two picture pixels, at zoom 5
    // one. Points are relative to the area's top left.
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("expected");
    // The end pixel belongs to the rectangle: 100 to 299 is 200 display pixels, so 400 picture
    // pixels, and 50 to 149 is 100, so 200. The corner 100,50 maps to 200,100.
    QTest::newRow("zoom 0") << 0 << QPoint(100, 50) << QPoint(299, 149) << QStringLiteral("200,100,400,200");
    QTest::newRow("zoom 0, dragged up and left")
        << 0 << QPoint(299, 149) << QPoint(100, 50) << QStringLiteral("200,100,400,200");
    // The words "edge" and "centre" make the test compute its expectation from the real area. For
    // "edge" it also replaces both points, so the ones given here are not used.
    QTest::newRow("zoom 0, beyond the picture")
        << 0 << QPoint(-100, -50) << QPoint(-1, -1) << QStringLiteral("edge");
    QTest::newRow("zoom 5") << 5 << QPoint(100, 50) << QPoint(299, 149) << QStringLiteral("centre");
}

// Masks a rectangle by dragging, then finds the black box in the edited picture. That shows where
// the drag landed in picture pixels without asking the editor for its own mapping.
void tst_SnapshotEditor::selectionToPicture()
{
    QFETCH(int, zoom);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, expected);
    Open(2.0);
    const QSize area = Area();
    const QSize picture = m_editor->GetEditedImage().size();
    for (int i = 0; i < zoom; ++i)
        Wheel(m_editor, 120);
    // The mode has to be on before the drag, since in the plain mode a drag pans the picture.
    m_editor->SlotMaskImage();
    QCOMPARE(m_editor->GetEditMode(), int(SnapshotEditorWidget::EDIT_MODE_MASK));
    QRect want;
    if (expected == QLatin1String("edge")) {
        // Pressed inside near the bottom right corner and released far outside: clamped to the
        // picture, never past its right or bottom edge.
        from = QPoint(area.width() - 100, area.height() - 50);
        to = QPoint(area.width() + 500, area.height() + 500);
        // The press is 100 by 50 display pixels short of the corner. At two picture pixels each
        // that leaves 200 by 100, however far outside the release lies.
        want = QRect(picture.width() - 200, picture.height() - 100, 200, 100);
    } else if (expected == QLatin1String("centre")) {
        // Twice the fitted size is the picture's own: a display pixel is a picture pixel, and
        // the picture's centre sits at the area's centre.
        // (The centre is kept as a fraction of whole pixels: it may drift by a pixel a step.)
        QCOMPARE(m_editor->GetDrawWidget()->size(), picture);
        // At this zoom the picture overflows the area, so its position is negative. With an area
        // of 900 by 600 and a picture of 1800 by 1200 it is about -450,-300, and the press at
        // 100,50 falls on picture pixel 550,350.
        const QPoint pos = m_editor->GetImagePosition();
        QVERIFY(qAbs(pos.x() - (area.width() / 2 - picture.width() / 2)) <= 5);
        QVERIFY(qAbs(pos.y() - (area.height() / 2 - picture.height() / 2)) <= 5);
        // Uses the measured position rather than the ideal centre, so the permitted drift does not
        // shift the expected rectangle.
        want = QRect(from - pos, QSize(200, 100));
    } else {
        const QStringList parts = expected.split(QLatin1Char(','));
        want = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    }
    Drag(Origin() + from, Origin() + to);
    QVERIFY(m_editor->IsDirty());
    QVERIFY(m_editor->GetChangeFlags() & SnapshotEditorWidget::CHANGE_AREA);
    const QRect box = BoxOf(m_editor->GetEditedImage(), qRgb(0, 0, 0));
    // One pixel of tolerance for the corner and two for the size allow for rounding at both ends
    // of the drag. The message gives both rectangles, as the real numbers depend on the area's
    // size.
    QVERIFY2(qAbs(box.left() - want.left()) <= 1 && qAbs(box.top() - want.top()) <= 1 &&
                 qAbs(box.width() - want.width()) <= 2 && qAbs(box.height() - want.height()) <= 2,
             qPrintable(QStringLiteral("got %1,%2 %3x%4 want %5,%6 %7x%8")
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(want.x())
                            .arg(want.y())
                            .arg(want.width())
                            .arg(want.height())));
    QVERIFY(box.right() < picture.width() && box.bottom() < picture.height());
    // Opaque black in the shipped skin, and the base picture untouched.
    QCOMPARE(QColor(m_editor->GetEditedImage().pixel(box.center())).alpha(), 255);
    // The edit goes into the edited picture alone. The base has to stay as it was, because a reset
    // goes back to it.
    QCOMPARE(BoxOf(m_editor->GetBaseImage(), qRgb(0, 0, 0)), QRect());
    QVERIFY(m_editor->GetButton(QStringLiteral("reset"))->isVisible());
    QVERIFY(m_editor->GetButton(QStringLiteral("saveMenu"))->isEnabled());
}

void tst_SnapshotEditor::clickChangesNothing()
{
    Open(2.0);
    // An edit mode must be active, otherwise the click would prove nothing about empty rectangles.
    m_editor->SlotBlurImage();
    const QImage before = m_editor->GetEditedImage();
    const QPoint at = Origin() + QPoint(50, 50);
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(m_editor, Qt::LeftButton, Qt::NoModifier, at);
    // A press and release at one point spans no rectangle, so not even the area flag may be set.
    QCOMPARE(m_editor->GetChangeFlags(), 0u);
    QCOMPARE(m_editor->GetEditedImage(), before);
    // The mode toggles off with its own button, and the other mode replaces it.
    m_editor->SlotMaskImage();
    QCOMPARE(m_editor->GetEditMode(), int(SnapshotEditorWidget::EDIT_MODE_MASK));
    m_editor->SlotMaskImage();
    QCOMPARE(m_editor->GetEditMode(), int(SnapshotEditorWidget::EDIT_MODE_NONE));
}

void tst_SnapshotEditor::blurChangesOnlyTheRectangle()
{
    Open(2.0);
    m_editor->SlotBlurImage();
    Drag(Origin() + QPoint(100, 50), Origin() + QPoint(299, 149));
    const QImage base = m_editor->GetBaseImage();
    const QImage edited = m_editor->GetEditedImage();
    // The same drag and the same mapping as the first row of selectionToPicture_data: at zoom 0
    // every display pixel is two picture pixels.
    const QRect inside(200, 100, 400, 200);
    int changedInside = 0;
    int changedOutside = 0;
    // Every third pixel in both directions is enough and keeps the loop short. Inside the
    // rectangle that is still about 134 by 67, nearly 9000 samples.
    for (int y = 0; y < base.height(); y += 3) {
        for (int x = 0; x < base.width(); x += 3) {
            // A changed pixel counts as inside up to two pixels beyond the rectangle, which allows
            // for the rounding of the mapping.
            if (base.pixel(x, y) != edited.pixel(x, y))
                ++(inside.adjusted(-2, -2, 2, 2).contains(x, y) ? changedInside : changedOutside);
        }
    }
    // The threshold is well below the number of samples because a blur need not alter a pixel
    // whose neighbours all have its own colour.
    QVERIFY(changedInside > 1000);
    QCOMPARE(changedOutside, 0);
    QVERIFY(m_editor->IsDirty());
}

// The angle is the net turn, kept in one range: a left turn is -90, a half turn 180, and four
// turns either way are 0 again. The column "upright" says whether the picture's sides end up
// swapped.
void tst_SnapshotEditor::rotation_data()
{
    QTest::addColumn<QString>("turns");
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("upright");
    QTest::newRow("left") << "L" << -90 << true << true;
    QTest::newRow("right") << "R" << 90 << true << true;
    QTest::newRow("half turn") << "RR" << 180 << true << false;
    QTest::newRow("left then right") << "LR" << 0 << false << false;
    QTest::newRow("four left") << "LLLL" << 0 << false << false;
    QTest::newRow("four right") << "RRRR" << 0 << false << false;
    QTest::newRow("five right") << "RRRRR" << 90 << true << true;
}

void tst_SnapshotEditor::rotation()
{
    QFETCH(QString, turns);
    QFETCH(int, angle);
    QFETCH(bool, rotated);
    QFETCH(bool, upright);
    // A red top left corner shows where the turns take the picture.
    QImage picture = Picture(QSize(400, 225));
    // The patch is larger than the two or three pixels by which the check below steps in from a
    // corner, so the sample lands well inside it.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    m_editor->SetSnapshotId(11);
    m_editor->SetContent(&picture, QStringLiteral("Lobby"), QStringLiteral("t"));
    // The sides differ, 400 by 225, so a swap of width and height shows in the size.
    const QSize size = m_editor->GetEditedImage().size();
    for (const QChar turn : turns)
        turn == QLatin1Char('L') ? m_editor->SlotRotateLeft() : m_editor->SlotRotateRight();
    QCOMPARE(m_editor->GetRotationAngle(), angle);
    // Flag, dirty state and reset button follow the net angle. After "LR" or four equal turns
    // there is nothing left to store.
    QCOMPARE(bool(m_editor->GetChangeFlags() & SnapshotEditorWidget::CHANGE_ROTATED), rotated);
    QCOMPARE(m_editor->IsDirty(), rotated);
    QCOMPARE(m_editor->GetButton(QStringLiteral("reset"))->isVisible(), rotated);
    const QImage turned = m_editor->GetEditedImage();
    QCOMPARE(turned.size(), upright ? size.transposed() : size);
    // Centred again (to the pixel).
    QVERIFY(qAbs(m_editor->GetViewCentre().x() - 0.5) < 0.01 &&
            qAbs(m_editor->GetViewCentre().y() - 0.5) < 0.01);
    // One turn left takes the top left corner to the bottom left, one turn right to the top right,
    // and a half turn to the bottom right. Five turns right end like one, and the rest are back at
    // the top left.
    const QPoint corner = turns == QLatin1String("L")    ? QPoint(2, turned.height() - 3)
                          : turns == QLatin1String("RR") ? QPoint(turned.width() - 3, turned.height() - 3)
                          : upright                      ? QPoint(turned.width() - 3, 2)
                                                         : QPoint(2, 2);
    // Green is checked as well as red, because the checker's light squares are high in both and
    // the patch has no green.
    QCOMPARE(QColor(turned.pixel(corner)).red(), 255);
    QCOMPARE(QColor(turned.pixel(corner)).green(), 0);
}

// The header's close button asks before an edit is lost; a zoom alone is none (though
// navigating and downloading still ask after it).
void tst_SnapshotEditor::closeAsksOnlyForEdits_data()
{
    // Each letter is one step: Z zooms in by two notches, z zooms out by two, R turns right and L
    // turns left. The last row mixes a cancelled rotation with a zoom that remains.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("asks");
    QTest::newRow("untouched") << "" << false;
    QTest::newRow("zoomed") << "Z" << false;
    QTest::newRow("zoomed in and out") << "Zz" << false;
    QTest::newRow("rotated") << "R" << true;
    QTest::newRow("zoomed and rotated") << "ZR" << true;
    QTest::newRow("rotated back, zoomed") << "RLZ" << false;
}

void tst_SnapshotEditor::closeAsksOnlyForEdits()
{
    QFETCH(QString, steps);
    QFETCH(bool, asks);
    Open(1.0);
    for (const QChar step : steps) {
        if (step == QLatin1Char('Z'))
            Wheel(m_editor, 240);
        else if (step == QLatin1Char('z'))
            Wheel(m_editor, -240);
        else if (step == QLatin1Char('R'))
            m_editor->SlotRotateRight();
        else
            m_editor->SlotRotateLeft();
    }
    // Every z takes back one Z, so the picture is still zoomed only if there are more of the
    // capitals. This confirms that the steps took effect before the close button is tried.
    QCOMPARE(m_editor->GetZoomLevel() > 0, steps.count(QLatin1Char('Z')) > steps.count(QLatin1Char('z')));
    m_editor->GetHeader()->GetCloseBtn()->click();
    // Every box counts, shown yet or not (it opens as a modal window over the editor).
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    QCOMPARE(boxes.size(), asks ? 1 : 0);
    const QString lost = StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange);
    if (asks)
        QVERIFY(boxes.first()->GetMsgLabel()->text().contains(lost));
}

// A successful store makes the edited picture the new base. The test stores a mask, makes further
// changes and checks that a reset leads to the stored state with the mask still in it.
void tst_SnapshotEditor::resetAfterStore()
{
    Open(2.0);
    m_editor->SlotMaskImage();
    Drag(Origin() + QPoint(10, 10), Origin() + QPoint(60, 60));
    const QImage stored = m_editor->GetEditedImage();
    QSignalSpy reload(m_editor, &SnapshotEditorWidget::SigReLoad);
    // The reply names the id already shown, which means that the snapshot was stored in place and
    // not as a copy.
    const Json::Value reply = ParseJsonOk(QStringLiteral(R"({"snapshotId": 11, "recordData": {"id": 11,
        "camName": "Lobby", "fileName": "Lobby_11-Modified.jpg", "createdTm": 11000, "videoTm": 10910,
        "byteSize": 5000, "locked": false}})"));
    m_editor->SaveAndEditCallback(true, reply, Json::Value(),
                                  QSharedPointer<Destructible>(new SnapshotEditEvent(false)));
    QCOMPARE(reload.count(), 1);
    QVERIFY(!m_editor->IsDirty());
    // More changes, then reset: back to what was stored, not to the picture first loaded.
    Drag(Origin() + QPoint(200, 200), Origin() + QPoint(260, 260));
    // The turn right and the turn back leave the picture at its former size with only the second
    // mask as a change. A reset then alters pixels but no geometry, so no resize can cause the
    // repaint for it.
    m_editor->SlotRotateRight();
    QVERIFY(m_editor->IsDirty());
    m_editor->SlotRotateLeft();
    // Repaints still pending from the edits are delivered first, so the counter below records only
    // those of the reset.
    QCoreApplication::processEvents();
    // The picture on the screen follows too: the reset repaints it at the same size.
    PaintCounter paints(m_editor->GetDrawWidget());
    m_editor->SlotReset();
    QCoreApplication::processEvents();
    // The whole drawn picture has to be repainted, not just the part where the mask was.
    QCOMPARE(paints.painted.boundingRect(), m_editor->GetDrawWidget()->rect());
    QCOMPARE(m_editor->GetEditedImage(), stored);
    QVERIFY(!m_editor->IsDirty());
    // The mode was switched on before the store, and it survives both the store and the reset.
    QCOMPARE(m_editor->GetEditMode(), int(SnapshotEditorWidget::EDIT_MODE_MASK));
}

// In these rows method 1 extends the buffer before the anchor, 2 after it, and 3 replaces it with
// both sides. A side that gets fewer than 20 snapshots marks that end as reached. The result is 2
// for a merge, 1 when the anchor is not buffered and 0 when the reply has no usable record.
void tst_SnapshotEditor::navigationMerge_data()
{
    QTest::addColumn<QList<int>>("old");
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<int>>("reply");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("startReached");
    QTest::addColumn<bool>("endReached");
    QTest::newRow("both sides, full")
        << QList<int>{} << 3 << Range(1, 41) << 21 << 2 << Range(1, 41) << 20 << false << false;
    // Snapshot 6 has 5 before it, fewer than 20, so the start is reached. The 24 after it are
    // enough to leave the end open.
    QTest::newRow("both sides, 30, anchor 5th")
        << QList<int>{} << 3 << Range(1, 30) << 6 << 2 << Range(1, 30) << 5 << true << false;
    QTest::newRow("both sides, few") << QList<int>{} << 3 << Range(1, 3) << 2 << 2 << Range(1, 3) << 1 << true
                                     << true;
    // Replies for the side before run backwards from the anchor. This one is 30 down to 10, the
    // anchor and a full 20 others, so the start does not count as reached.
    QList<int> before21{30};
    for (int i = 29; i >= 10; --i)
        before21 << i;
    QTest::newRow("before, full") << Range(30, 40) << 1 << before21 << 30 << 2 << Range(10, 40) << 20 << false
                                  << false;
    QTest::newRow("before, short") << Range(30, 40) << 1 << QList<int>{30, 29, 28} << 30 << 2 << Range(28, 40)
                                   << 2 << true << false;
    // The old buffer has 40 snapshots after the anchor 30. The merge keeps the nearest 20, so the
    // ids end at 50.
    QTest::newRow("before keeps 20 after")
        << Range(30, 70) << 1 << QList<int>{30, 29} << 30 << 2 << Range(29, 50) << 1 << true << false;
    QTest::newRow("after, short") << Range(1, 10) << 2 << QList<int>{10, 11, 12} << 10 << 2 << Range(1, 12)
                                  << 9 << false << true;
    // The same limit on the other side: of the 39 before the anchor 40 only 20 remain, so the ids
    // begin at 20.
    QTest::newRow("after keeps 20 before")
        << Range(1, 40) << 2 << QList<int>{40, 41} << 40 << 2 << Range(20, 41) << 20 << false << true;
    // The reply cannot be joined to the buffer, so the ids stay and the count before is -1. The
    // end is marked as reached all the same, because the reply was short.
    QTest::newRow("anchor not buffered")
        << Range(1, 5) << 2 << QList<int>{9, 10} << 9 << 1 << Range(1, 5) << -1 << false << true;
    QTest::newRow("no records") << Range(1, 5) << 3 << QList<int>{} << 3 << 0 << Range(1, 5) << -1 << false
                                << false;
}

void tst_SnapshotEditor::navigationMerge()
{
    QFETCH(QList<int>, old);
    QFETCH(int, method);
    QFETCH(QList<int>, reply);
    QFETCH(int, anchor);
    QFETCH(int, result);
    QFETCH(QList<int>, ids);
    QFETCH(int, before);
    QFETCH(bool, startReached);
    QFETCH(bool, endReached);
    SnapshotNavBuffer buffer;
    // The counts start at -1 and the flags at false, so every value checked below must come from
    // the merge itself.
    buffer.SetForTest(old, -1, -1, false, false);
    Json::Value data = Records(reply);
    // Hostile elements are skipped.
    data.append("not a record");
    Json::Value noId(Json::objectValue);
    // This id is a string, not a number, so the record has to be skipped although its text looks
    // like one.
    noId["id"] = "12";
    data.append(noId);
    QCOMPARE(int(buffer.Merge(method, data, anchor, anchor, false)), result);
    QCOMPARE(buffer.Ids(), ids);
    QCOMPARE(buffer.Records().size(), ids.size());
    QCOMPARE(buffer.CountBefore(), before);
    // The anchor belongs to neither side. With 41 ids and 20 before it, 41 - 20 - 1 = 20 remain
    // after it.
    if (before >= 0)
        QCOMPARE(buffer.CountAfter(), ids.size() - before - 1);
    QCOMPARE(buffer.IsStartReached(), startReached);
    QCOMPARE(buffer.IsEndReached(), endReached);
    // Ids and records are parallel lists, so a merge has to sort and trim both in the same way.
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(buffer.Records().at(i)["id"].asInt(), ids.at(i));
}

void tst_SnapshotEditor::navigationButtons_data()
{
    QTest::addColumn<QList<int>>("reply");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("noNavigate");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("first") << Range(5, 9) << 5 << false << false << true;
    QTest::newRow("middle") << Range(5, 9) << 7 << false << true << true;
    QTest::newRow("last") << Range(5, 9) << 9 << false << true << false;
    QTest::newRow("only one") << QList<int>{5} << 5 << false << false << false;
    // For a snapshot missing from the reply, next stays enabled and previous does not. The test
    // then presses next to see the hint.
    QTest::newRow("not in the reply") << Range(5, 9) << 20 << false << false << true;
    QTest::newRow("one snapshot only") << Range(5, 9) << 7 << true << false << false;
}

void tst_SnapshotEditor::navigationButtons()
{
    QFETCH(QList<int>, reply);
    QFETCH(int, current);
    QFETCH(bool, noNavigate);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    Open(1.0);
    m_editor->SetNoNavigate(noNavigate);
    m_editor->SetSnapshotId(current);
    // Load has to come before the callback: it issues the request for both sides that the reply
    // below answers.
    m_editor->Load();
    QCOMPARE(m_editor->GetLastNavigateMethod(), 3);
    Json::Value data(Json::objectValue);
    data["data"] = Records(reply);
    m_editor->LoadNavigateCallback(true, data, Json::Value(),
                                   QSharedPointer<Destructible>(new SnapshotNavigate(3)));
    QCOMPARE(m_editor->GetButton(QStringLiteral("previous"))->isEnabled(), previous);
    QCOMPARE(m_editor->GetButton(QStringLiteral("next"))->isEnabled(), next);
    // -1 means that no request is pending, so a later Load is free to send one.
    QCOMPARE(m_editor->GetPendingNavigateReq(), -1);
    // Without navigation the buffer keeps just the shown snapshot, even though the reply holds its
    // neighbours.
    if (noNavigate)
        QCOMPARE(m_editor->GetNavBuffer().Ids(), QList<int>{current});
    if (!reply.contains(current) && next) {
        // Next from a snapshot the buffer lacks has nowhere to go.
        m_editor->SlotNext();
        QVERIFY(m_editor->GetHintPanel()->isVisible());
        QCOMPARE(m_editor->GetHintPanel()->GetText(),
                 StrTable::LoadStr(StrTable::snapshot_editor_no_snapshots));
    }
    // A failed request only disables both.
    m_editor->LoadNavigateCallback(false, Json::Value(), Json::Value(),
                                   QSharedPointer<Destructible>(new SnapshotNavigate(1)));
    QVERIFY(!m_editor->GetButton(QStringLiteral("previous"))->isEnabled());
    QVERIFY(!m_editor->GetButton(QStringLiteral("next"))->isEnabled());
}

void tst_SnapshotEditor::onlyOneNavigationRequest()
{
    Open(1.0);
    // Snapshot 6 is at index 5 of the fifteen, hence 5 before and 9 after. Neither end is marked
    // as reached, so both sides are due for more.
    m_editor->GetNavBuffer().SetForTest(Range(1, 15), 5, 9, false, false);
    m_editor->SetSnapshotId(6);
    m_editor->Load();
    // Both sides are low: the side before goes first, the other waits for a later call.
    QCOMPARE(m_editor->GetLastNavigateMethod(), 1);
    QVERIFY(m_editor->GetPendingNavigateReq() >= 0);
    // Marking the start as reached leaves only the side after to be loaded.
    m_editor->GetNavBuffer().SetForTest(Range(1, 15), 5, 9, true, false);
    // The failed reply ends the pending request. Until then a further Load would have to wait.
    m_editor->LoadNavigateCallback(false, Json::Value(), Json::Value(),
                                   QSharedPointer<Destructible>(new SnapshotNavigate(1)));
    // The buffer is set once more, so the next Load starts from a known state whatever the failed
    // reply did to it.
    m_editor->GetNavBuffer().SetForTest(Range(1, 15), 5, 9, true, false);
    m_editor->Load();
    QCOMPARE(m_editor->GetLastNavigateMethod(), 2);
}

void tst_SnapshotEditor::storeReplies_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("newId");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<int>("reloads");
    QTest::addColumn<QList<int>>("buffer");
    QTest::addColumn<bool>("failedBox");
    QTest::newRow("in place") << true << 11 << 11 << false << 1 << QList<int>{10, 11, 12} << false;
    QTest::newRow("a copy") << true << 40 << 40 << false << 1 << QList<int>{} << false;
    QTest::newRow("refused") << false << -1 << 11 << true << 0 << QList<int>{10, 11, 12} << true;
}

// Runs one masked edit through each kind of reply. The pictures are captured before the callback,
// so the checks can tell a replaced base from an untouched one.
void tst_SnapshotEditor::storeReplies()
{
    QFETCH(bool, success);
    QFETCH(int, newId);
    QFETCH(int, id);
    QFETCH(bool, dirty);
    QFETCH(int, reloads);
    QFETCH(QList<int>, buffer);
    QFETCH(bool, failedBox);
    Open(2.0);
    m_editor->GetNavBuffer().SetForTest({10, 11, 12}, 1, 1, true, true);
    m_editor->SlotMaskImage();
    Drag(Origin() + QPoint(10, 10), Origin() + QPoint(60, 60));
    const QImage base = m_editor->GetBaseImage();
    const QImage edited = m_editor->GetEditedImage();
    QSignalSpy reload(m_editor, &SnapshotEditorWidget::SigReLoad);
    Json::Value reply(Json::objectValue);
    if (success) {
        reply["snapshotId"] = newId;
        reply["recordData"] = Records({newId})[0];
        reply["recordData"]["modifiedCnt"] = 1;
        // This name differs from the one Records builds from the id, so finding it in the editor
        // shows that the reply's record was taken over.
        reply["recordData"]["fileName"] = "Lobby_stored.jpg";
    } else {
        reply["error"]["code"] = 117;
    }
    m_editor->SaveAndEditCallback(success, reply, Json::Value(),
                                  QSharedPointer<Destructible>(new SnapshotEditEvent(false)));
    QCOMPARE(m_editor->GetSnapshotId(), id);
    QVERIFY(m_editor->HasSnapshot());
    QCOMPARE(m_editor->IsDirty(), dirty);
    QCOMPARE(reload.count(), reloads);
    QCOMPARE(m_editor->GetNavBuffer().Ids(), buffer);
    // A copy reloads the buffer around it with the window masked until the list is in.
    QCOMPARE(m_editor->IsMasked(), success && newId != 11);
    QCOMPARE(m_editor->GetEditedImage(), edited);
    // Success makes the edited picture the new base, which is also why the editor is no longer
    // dirty. A refusal leaves the base as it was, so the edit can still be reset or stored again.
    QCOMPARE(m_editor->GetBaseImage(), success ? edited : base);
    QCOMPARE(m_editor->GetButton(QStringLiteral("reset"))->isVisible(), dirty);
    QCOMPARE(m_editor->GetButton(QStringLiteral("saveMenu"))->isEnabled(), dirty);
    if (success) {
        QCOMPARE(m_editor->GetFileName(), QStringLiteral("Lobby_stored.jpg"));
        if (newId == 11)
            QCOMPARE(m_editor->GetNavBuffer().Record(11)->get("modifiedCnt", 0).asInt(), 1);
        else
            QCOMPARE(m_editor->GetLastNavigateMethod(), 3);  // the buffer reloads around the copy
    }
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    QCOMPARE(boxes.size(), failedBox ? 1 : 0);
    if (failedBox)
        QVERIFY(boxes.first()->GetMsgLabel()->text().contains(
            StrTable::LoadStr(StrTable::vtry_common_error_system)));
}

// -1 as the snapshot shown stands for an empty editor. The ids left are compared only while a
// snapshot remains.
void tst_SnapshotEditor::deleteShowsNext_data()
{
    QTest::addColumn<QList<int>>("buffer");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("first shows the one after") << QList<int>{1, 2, 3} << 1 << 2 << QList<int>{2, 3};
    QTest::newRow("middle shows the one before") << QList<int>{1, 2, 3} << 2 << 1 << QList<int>{1, 3};
    QTest::newRow("last shows the one before") << QList<int>{1, 2, 3} << 3 << 2 << QList<int>{1, 2};
    QTest::newRow("the only one") << QList<int>{5} << 5 << -1 << QList<int>{};
}

void tst_SnapshotEditor::deleteShowsNext()
{
    QFETCH(QList<int>, buffer);
    QFETCH(int, current);
    QFETCH(int, shown);
    QFETCH(QList<int>, left);
    Open(1.0);
    m_editor->GetNavBuffer().SetForTest(buffer, 0, 0, true, true);
    m_editor->SetSnapshotId(current);
    QSignalSpy reload(m_editor, &SnapshotEditorWidget::SigReLoad);
    m_editor->DeleteCallback(true, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(reload.count(), 1);
    // The signal's first argument is true after a delete, also when it was the last snapshot.
    QCOMPARE(reload.at(0).at(0).toBool(), true);
    QCOMPARE(m_editor->GetSnapshotId(), shown);
    if (shown < 0) {
        QVERIFY(m_editor->GetHintPanel()->isVisible());
        QCOMPARE(m_editor->GetHintPanel()->GetText(),
                 StrTable::LoadStr(StrTable::snapshot_editor_no_snapshots));
        // With no snapshot shown, there is nothing that delete or download could act on.
        QVERIFY(!m_editor->GetButton(QStringLiteral("delete"))->isEnabled());
        QVERIFY(!m_editor->GetButton(QStringLiteral("download"))->isEnabled());
    } else {
        QCOMPARE(m_editor->GetNavBuffer().Ids(), left);
    }
}

void tst_SnapshotEditor::announcedChanges_data()
{
    // Buffer 10, 11, 12 taken at 10000, 11000, 12000 (video times 90 s earlier); 11 is shown.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("sortRule");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("buffer");
    QTest::addColumn<bool>("locked");
    // An id in the list has two parts joined by a colon, and the second is the snapshot's: "0:12"
    // is snapshot 12.
    QTest::newRow("delete another") << 0 << R"({"objList":[{"id":"0:12"}]})"
                                    << "snapshot_time" << 11 << QList<int>{10, 11} << false;
    QTest::newRow("delete the shown") << 0 << R"({"objList":[{"id":"0:11"}]})"
                                      << "snapshot_time" << 10 << QList<int>{10, 12} << false;
    // Neither a string without a colon nor a plain number counts as an id, so the shown snapshot
    // 11 stays although the first entry reads "11".
    QTest::newRow("id without colon") << 0 << R"({"objList":[{"id":"11"},{"id":7}]})"
                                      << "snapshot_time" << 11 << QList<int>{10, 11, 12} << false;
    QTest::newRow("lock the shown") << 1 << R"({"objList":[{"id":"0:11"}]})"
                                    << "snapshot_time" << 11 << QList<int>{10, 11, 12} << true;
    QTest::newRow("lock another") << 1 << R"({"objList":[{"id":"0:12"}]})"
                                  << "snapshot_time" << 11 << QList<int>{10, 11, 12} << false;
    QTest::newRow("delete all") << 3 << "{}"
                                << "snapshot_time" << -1 << QList<int>{} << false;
    QTest::newRow("lock all") << 4 << "{}"
                              << "snapshot_time" << 11 << QList<int>{10, 11, 12} << true;
    QTest::newRow("delete range with the shown") << 6 << R"({"from":11000,"to":12000})"
                                                 << "snapshot_time" << 10 << QList<int>{10} << false;
    QTest::newRow("delete range, bounds included") << 6 << R"({"from":12000,"to":12000})"
                                                   << "snapshot_time" << 11 << QList<int>{10, 11} << false;
    // Snapshot 12 was created at 12000 but its video time is 11910. Under this rule it lies
    // outside the range and stays, unlike in the row before.
    QTest::newRow("delete range by video time") << 6 << R"({"from":12000,"to":12000})"
                                                << "video_time" << 11 << QList<int>{10, 11, 12} << false;
    // The range ends exactly at snapshot 11's time, so it is locked, while 10 at 10000 lies before
    // it.
    QTest::newRow("lock range") << 7 << R"({"from":10500,"to":11000})"
                                << "snapshot_time" << 11 << QList<int>{10, 11, 12} << true;
    // One bound alone does not make a range. The change then applies to every snapshot, and the
    // editor ends up empty.
    QTest::newRow("delete range without bounds is all") << 6 << R"({"from":1})"
                                                        << "snapshot_time" << -1 << QList<int>{} << false;
    QTest::newRow("lock range without bounds is all")
        << 7 << "{}"
        << "snapshot_time" << 11 << QList<int>{10, 11, 12} << true;
    QTest::newRow("refreshed") << 9 << "{}"
                               << "snapshot_time" << 11 << QList<int>{} << false;
}

void tst_SnapshotEditor::announcedChanges()
{
    QFETCH(int, action);
    QFETCH(QString, params);
    QFETCH(QString, sortRule);
    QFETCH(int, current);
    QFETCH(QList<int>, buffer);
    QFETCH(bool, locked);
    // The rule has to be set before the change is announced, because it decides which of a
    // record's two times a range is compared with.
    SnapshotSetting::GetInstance()->SetSortRule(sortRule);
    Open(1.0);
    Json::Value data(Json::objectValue);
    data["data"] = Records({10, 11, 12});
    m_editor->Load();
    m_editor->LoadNavigateCallback(true, data, Json::Value(),
                                   QSharedPointer<Destructible>(new SnapshotNavigate(3)));
    QCOMPARE(m_editor->GetNavBuffer().Ids(), QList<int>({10, 11, 12}));
    const Json::Value value = ParseJsonOk(params);
    m_editor->SlotUpdate(SNAPSHOT_ACTION_TYPE(action), value);
    QCOMPARE(m_editor->GetSnapshotId(), current);
    QCOMPARE(m_editor->GetNavBuffer().Ids(), buffer);
    QCOMPARE(m_editor->IsLocked(), locked);
    // A locked snapshot must not be deletable, so the lock has to reach the button and not just
    // the record.
    if (locked)
        QVERIFY(!m_editor->GetButton(QStringLiteral("delete"))->isEnabled());
    if (current < 0)
        QVERIFY(m_editor->GetHintPanel()->isVisible());
    if (action == SNAPSHOT_ACTION_REFRESH)
        QCOMPARE(m_editor->GetLastNavigateMethod(), 3);
}

// Only a plain file name that exists in the folder is read from disk. In every other row the
// picture is requested from the server instead.
void tst_SnapshotEditor::localSnapshotFile_data()
{
    // The server's own snapshot folder holds "Lobby_11.jpg"; its parent holds "outside.jpg".
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("readLocally");
    QTest::newRow("plain name") << "Lobby_11.jpg" << true;
    QTest::newRow("parent folder") << "../outside.jpg" << false;
    QTest::newRow("absolute path") << "/outside.jpg" << false;
    QTest::newRow("not there") << "Lobby_12.jpg" << false;
    QTest::newRow("dot dot") << ".." << false;
}

void tst_SnapshotEditor::localSnapshotFile()
{
    QFETCH(QString, fileName);
    QFETCH(bool, readLocally);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("snapshots")));
    // The two files have different sizes, so the size of the loaded picture tells which of them
    // was read.
    QVERIFY(Picture(QSize(64, 36)).save(root.filePath(QStringLiteral("snapshots/Lobby_11.jpg")), "JPG"));
    QVERIFY(Picture(QSize(48, 48)).save(root.filePath(QStringLiteral("outside.jpg")), "JPG"));
    // The folder is static and outlives the editor, so its old value is kept and put back further
    // down.
    const QString kept = SnapshotEditorWidget::GetLocalSnapshotFolder();
    SnapshotEditorWidget::SetLocalSnapshotFolder(root.filePath(QStringLiteral("snapshots")));
    Json::Value data(Json::objectValue);
    data["data"] = Records({10, 11, 12});
    // Element 1 is the record of snapshot 11, the one being shown.
    data["data"][1]["fileName"] = fileName.toStdString();
    m_editor->SetSnapshotId(11);
    m_editor->Load();
    m_editor->LoadNavigateCallback(true, data, Json::Value(),
                                   QSharedPointer<Destructible>(new SnapshotNavigate(3)));
    // Showing the buffered snapshot again reads its file, or asks the server for the picture.
    m_editor->Load();
    // Put back before the comparisons, since a failing QCOMPARE returns from the function at once
    // and would leave the temporary folder set for later tests.
    SnapshotEditorWidget::SetLocalSnapshotFolder(kept);
    QCOMPARE(m_editor->GetEditedImage().size(), readLocally ? QSize(64, 36) : QSize(0, 0));
    // While the editor waits for the server's picture it is masked and has none, which is the 0 by
    // 0 size above.
    QCOMPARE(m_editor->IsMasked(), !readLocally);
}

void tst_SnapshotEditor::listShortcuts()
{
    SnapshotListWidget list(nullptr);
    QStandardItemModel model;
    QListView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = 0; i < 4; ++i) {
        auto *item = new QStandardItem;
        Json::Value record = Records({101 + i})[0];
        // The record id joins two parts with an underscore. The shortcut carries it as its item
        // id, and shortcutCheck tests how it is taken apart again.
        record["recordId"] = QStringLiteral("0_%1").arg(101 + i).toStdString();
        record["displayTm"] = 1773014400 + 60 * i;
        SnapshotListWidget::SetItemData(item, record, false);
        // The item's decoration is its thumbnail. The shortcut's icon is expected to hold a
        // picture as JPEG data inside a data URL.
        QPixmap picture(32, 18);
        picture.fill(Qt::darkCyan);
        item->setData(picture, Qt::DecorationRole);
        model.appendRow(item);
    }
    // Row 1 is left out, so the selection has a gap and the shortcuts must be those of 101, 103
    // and 104. Selecting several rows one by one needs the extended selection mode set above.
    for (int row : {0, 2, 3})
        view.selectionModel()->select(model.index(row, 0), QItemSelectionModel::Select);
    SnapshotCustomShortcutCreator creator(&list);
    creator.SetAbstractItemView(&view);
    const QList<Json::Value> shortcuts = creator.MakeListItemShortcuts();
    QCOMPARE(shortcuts.size(), 3);
    QSet<QString> items;
    for (const Json::Value &shortcut : shortcuts) {
        const Json::Value &param = shortcut["param"];
        // The id is read from the shortcut itself and leads to the other expected values, so the
        // order of the shortcuts does not matter.
        const int id = shortcut["launchParams"]["snapshot:snapshot_editor"]["filter"]["idList"].asInt();
        QCOMPARE(param["itemId"].asString(), QStringLiteral("0_%1").arg(id).toStdString());
        QCOMPARE(shortcut["launchParams"]["snapshot:snapshot_editor"]["recordId"], param["itemId"]);
        QCOMPARE(shortcut["launchParams"]["snapshot:snapshot_editor"]["className"].asString(),
                 std::string("BORV.VTRY.App.SnapshotEditor.Application"));
        // The item holds its display time in seconds and the shortcut in milliseconds. As the ids
        // start at 101, id - 101 is the model row.
        QCOMPARE(param["startTime"].asInt64(),
                 Json::Int64(model.index(id - 101, 0).data(SNAPSHOT_ROLE_DISPLAY_TIME).toLongLong()) * 1000);
        QCOMPARE(param["blIconPathInModule"].asBool(), false);
        QCOMPARE(param["blCmsApp"].asBool(), true);
        QCOMPARE(param["categInfo"]["type"].asString(), std::string("date"));
        QCOMPARE(param["categInfo"]["entryVal"].asString(), std::string());
        QCOMPARE(param["iconError"]["SZ_2X"].asString(),
                 std::string("resources/images/2x/camera/icon_shortcut_camera_error.png"));
        QVERIFY(QString::fromStdString(shortcut["icon"].asString())
                    .startsWith(QLatin1String("data:image/jpeg;base64,")));
        QVERIFY(QString::fromStdString(shortcut["title"].asString()).startsWith(QLatin1String("<div>Lobby")));
        items.insert(QString::fromStdString(param["itemId"].asString()));
    }
    // Counts distinct item ids, which rules out three shortcuts for the same snapshot.
    QCOMPARE(items.size(), 3);
}

// Only an id of exactly two parts gives parameters. -1 stands for a null result, which is
// different from the 0 in the last row: there the id has two parts, but the second is no number
// and converts to 0.
void tst_SnapshotEditor::shortcutCheck_data()
{
    QTest::addColumn<QVariant>("itemId");
    QTest::addColumn<int>("snapId");
    QTest::newRow("server and snapshot") << QVariant(QStringLiteral("0_17")) << 17;
    QTest::newRow("no underscore") << QVariant(QStringLiteral("17")) << -1;
    QTest::newRow("two underscores") << QVariant(QStringLiteral("0_1_7")) << -1;
    QTest::newRow("nothing") << QVariant() << -1;
    QTest::newRow("not a number") << QVariant(QStringLiteral("0_x")) << 0;
}

void tst_SnapshotEditor::shortcutCheck()
{
    QFETCH(QVariant, itemId);
    QFETCH(int, snapId);
    const Json::Value params = SnapshotCustomShortcutLauncher::MakeCheckParams(itemId);
    if (snapId < 0) {
        QVERIFY(params.isNull());
    } else {
        QCOMPARE(params["snapId"].asInt(), snapId);
    }
}

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_SnapshotEditor)
#include "tst_SnapshotEditor.moc"
