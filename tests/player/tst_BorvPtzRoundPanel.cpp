// The round PTZ pad: which buttons a lens capability enables, where the buttons sit and how big
// they are, and the calls a press, a release and a click make on the receiver (by slot name).

#include <QtTest>

#include <QPushButton>

#include "player/BorvPtzRoundPanel.h"
#include "store/sMediaInfo.h"
#include "tests/common/KitTestEnv.h"

namespace tst_BorvPtzRoundPanel_ {

// Stands in for the live view window, which carries out the PTZ actions.
class Receiver : public QWidget
{
    Q_OBJECT
public slots:
    // The names and the int argument are the contract with the pad, which finds these slots by
    // name at run time. After a rename here the code would still compile, but nothing would be
    // recorded and the press checks would fail.
    void OnPtzPressed(int code) { calls << QStringLiteral("pressed %1").arg(code); }
    void OnPtzEnd() { calls << QStringLiteral("end"); }
    void OnPtzHome() { calls << QStringLiteral("home"); }

public:
    // One list serves all three slots, so a comparison checks the order of the calls as well as
    // their number: a press and its release leave "pressed 8", "end".
    QStringList calls;
};

// Sets only the two fields the tables vary. As the rows of enabling_data() show, bit 0x1 is pan,
// 0x2 tilt, 0x4 zoom and 0x8 home.
LensPtzCap Cap(int bits, int directions)
{
    LensPtzCap cap;
    cap.ptzCap = bits;
    cap.ptzDirection = directions;
    return cap;
}

// One letter per button in the enumeration's order, upper case when enabled.
QString Enabled(const BorvPtzRoundPanel &pad)
{
    // Indexed by the BUTTON value, so a new or moved enumerator needs its letter at the same place
    // here and in each expected string.
    static const char letters[] = "iodbwuyrnlh";  // in, out, up-right ... home
    QString text;
    for (int i = 0; i < BorvPtzRoundPanel::BTN_COUNT; ++i) {
        const QChar c = QLatin1Char(letters[i]);
        text += pad.GetButton(BorvPtzRoundPanel::BUTTON(i))->isEnabled() ? c.toUpper() : c;
    }
    return text;
}

}  // namespace tst_BorvPtzRoundPanel_

using namespace tst_BorvPtzRoundPanel_;

// Qt Test runs a slot ending in _data first, then the slot it is named after once per row. QFETCH
// finds a column by the name and type given to addColumn, so both must agree.
class TestBorvPtzRoundPanel : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the other test functions.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void enabling_data();
    void enabling();
    void geometry_data();
    void geometry();
    void pressAndRelease_data();
    void pressAndRelease();
    void homeOnlyOnClick();
    void draggedOffAndBack();
    void buttonPictures_data();
    void buttonPictures();
    void groundPicture();
    void arrowsStayOutOfTheZoomHalves_data();
    void arrowsStayOutOfTheZoomHalves();
};

void TestBorvPtzRoundPanel::enabling_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("directions");
    QTest::addColumn<QString>("enabled");
    //                                                  in out ur dr dl ul up right down left home
    QTest::newRow("empty record") << 0 << 0 << "iodbwuyrnlh";
    QTest::newRow("everything, 8 directions") << 0xF << 8 << "IODBWUYRNLH";
    // Seven directions leave the diagonals off and eight switch them on, while the straight arrows
    // need only their pan or tilt bit.
    QTest::newRow("pan and tilt, 7 directions") << 0x3 << 7 << "iodbwuYRNLh";
    QTest::newRow("pan only") << 0x1 << 4 << "iodbwuyRnLh";
    QTest::newRow("tilt only") << 0x2 << 4 << "iodbwuYrNlh";
    QTest::newRow("zoom only") << 0x4 << 0 << "IOdbwuyrnlh";
    QTest::newRow("home only") << 0x8 << 0 << "iodbwuyrnlH";
    // The diagonals follow the direction count alone. 32 does not contain the bit of 8, so testing
    // that single bit instead of comparing the size would fail this row.
    QTest::newRow("diagonals without pan or tilt") << 0 << 32 << "ioDBWUyrnlh";
}

void TestBorvPtzRoundPanel::enabling()
{
    QFETCH(int, bits);
    QFETCH(int, directions);
    QFETCH(QString, enabled);
    // Declared before the pad, so it is destroyed after it and outlives every call the pad can
    // make.
    Receiver receiver;
    BorvPtzRoundPanel pad(nullptr, &receiver);
    // Everything is switched on first, so the second call must also switch buttons off. Code that
    // only ever enabled buttons would fail the "empty record" row.
    pad.SetBtnEnabled(Cap(0xF, 8));
    pad.SetBtnEnabled(Cap(bits, directions));
    QCOMPARE(Enabled(pad), enabled);
}

void TestBorvPtzRoundPanel::geometry_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QRect>("rect");
    // The zoom halves meet at x = 85, the middle of the 170 px pad: 47 + 38 = 85, where the right
    // half starts.
    QTest::newRow("zoom in") << int(BorvPtzRoundPanel::BTN_ZOOM_IN) << QRect(85, 48, 38, 74);
    QTest::newRow("zoom out") << int(BorvPtzRoundPanel::BTN_ZOOM_OUT) << QRect(47, 48, 38, 74);
    QTest::newRow("up-right") << int(BorvPtzRoundPanel::BTN_UP_RIGHT) << QRect(102, 12, 56, 56);
    QTest::newRow("down-left") << int(BorvPtzRoundPanel::BTN_DOWN_LEFT) << QRect(12, 102, 56, 56);
    QTest::newRow("up") << int(BorvPtzRoundPanel::BTN_UP) << QRect(57, 0, 56, 56);
    // Left and right sit at y = 56, while up and down sit at x = 57. The one pixel of difference
    // is part of what is checked.
    QTest::newRow("right") << int(BorvPtzRoundPanel::BTN_RIGHT) << QRect(114, 56, 56, 56);
    QTest::newRow("down") << int(BorvPtzRoundPanel::BTN_DOWN) << QRect(57, 114, 56, 56);
    QTest::newRow("left") << int(BorvPtzRoundPanel::BTN_LEFT) << QRect(0, 56, 56, 56);
    QTest::newRow("home") << int(BorvPtzRoundPanel::BTN_HOME) << QRect(67, 67, 36, 36);
}

void TestBorvPtzRoundPanel::geometry()
{
    QFETCH(int, button);
    QFETCH(QRect, rect);
    BorvPtzRoundPanel pad(nullptr, nullptr);
    // The pad is not shown here, so its size and layout must already be final after construction.
    QCOMPARE(pad.size(), QSize(170, 170));
    QCOMPARE(pad.focusPolicy(), Qt::ClickFocus);
    QCOMPARE(pad.GetButton(BorvPtzRoundPanel::BUTTON(button))->geometry(), rect);
    // The home button lies above the zoom halves: it was made last.
    QCOMPARE(pad.childAt(85, 85), pad.GetButton(BorvPtzRoundPanel::BTN_HOME));
}

void TestBorvPtzRoundPanel::pressAndRelease_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("code");
    // The direction codes rise by 4 counter-clockwise from right: right 0, up-right 4, up 8,
    // up-left 12, left 16, and so on to down-right 28. Home has no row because it acts on a click,
    // not on a press.
    QTest::newRow("up") << int(BorvPtzRoundPanel::BTN_UP) << 8;
    QTest::newRow("right") << int(BorvPtzRoundPanel::BTN_RIGHT) << 0;
    QTest::newRow("left") << int(BorvPtzRoundPanel::BTN_LEFT) << 16;
    QTest::newRow("down") << int(BorvPtzRoundPanel::BTN_DOWN) << 24;
    QTest::newRow("up-right") << int(BorvPtzRoundPanel::BTN_UP_RIGHT) << 4;
    QTest::newRow("up-left") << int(BorvPtzRoundPanel::BTN_UP_LEFT) << 12;
    QTest::newRow("down-left") << int(BorvPtzRoundPanel::BTN_DOWN_LEFT) << 20;
    QTest::newRow("down-right") << int(BorvPtzRoundPanel::BTN_DOWN_RIGHT) << 28;
    QTest::newRow("zoom in") << int(BorvPtzRoundPanel::BTN_ZOOM_IN) << 34;
    QTest::newRow("zoom out") << int(BorvPtzRoundPanel::BTN_ZOOM_OUT) << 35;
}

void TestBorvPtzRoundPanel::pressAndRelease()
{
    QFETCH(int, button);
    QFETCH(int, code);
    Receiver receiver;
    BorvPtzRoundPanel pad(nullptr, &receiver);
    pad.SetBtnEnabled(Cap(0xF, 8));
    QPushButton *b = pad.GetButton(BorvPtzRoundPanel::BUTTON(button));
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() / 2, b->height() / 2));
    // Checked between press and release, so the movement must start with the press itself and the
    // end must not come before the release.
    QCOMPARE(receiver.calls, QStringList{QStringLiteral("pressed %1").arg(code)});
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() / 2, b->height() / 2));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(receiver.calls, (QStringList{QStringLiteral("pressed %1").arg(code), QStringLiteral("end")}));
    // A disabled button calls nothing.
    pad.SetBtnEnabled(Cap(0, 0));
    // Without this the two earlier calls would still be in the list and the check for an empty one
    // would fail.
    receiver.calls.clear();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() / 2, b->height() / 2));
    QVERIFY(receiver.calls.isEmpty());
}

void TestBorvPtzRoundPanel::homeOnlyOnClick()
{
    Receiver receiver;
    BorvPtzRoundPanel pad(nullptr, &receiver);
    pad.SetBtnEnabled(Cap(0xF, 8));
    QPushButton *home = pad.GetButton(BorvPtzRoundPanel::BTN_HOME);
    // Given no position, Qt Test presses the middle of the button.
    QTest::mousePress(home, Qt::LeftButton);
    QVERIFY(receiver.calls.isEmpty());
    QTest::mouseRelease(home, Qt::LeftButton);
    QCOMPARE(receiver.calls, QStringList{QStringLiteral("home")});
    // A press released off the button is no click.
    receiver.calls.clear();
    QTest::mousePress(home, Qt::LeftButton);
    // The position is relative to the button, so (-20, -20) lies outside its 36 x 36 px.
    // QPushButton then comes up without emitting clicked().
    QTest::mouseRelease(home, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    QVERIFY(receiver.calls.isEmpty());
}

void TestBorvPtzRoundPanel::draggedOffAndBack()
{
    // Every press is followed by exactly one end, also when the mouse leaves and comes back.
    Receiver receiver;
    BorvPtzRoundPanel pad(nullptr, &receiver);
    pad.SetBtnEnabled(Cap(0xF, 8));
    pad.show();
    QPushButton *up = pad.GetButton(BorvPtzRoundPanel::BTN_UP);
    QTest::mousePress(up, Qt::LeftButton, Qt::NoModifier, QPoint(28, 28));
    // Built by hand so that the left button counts as held: a QPushButton ignores moves without
    // it. Leaving the 56 x 56 px button while pressed emits released(), and coming back emits
    // pressed() again.
    QMouseEvent off(QEvent::MouseMove, QPoint(-50, 28), up->mapToGlobal(QPoint(-50, 28)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(up, &off);
    QMouseEvent back(QEvent::MouseMove, QPoint(28, 28), up->mapToGlobal(QPoint(28, 28)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(up, &back);
    QTest::mouseRelease(up, Qt::LeftButton, Qt::NoModifier, QPoint(28, 28));
    // In order: the press, the move off, the move back, the release.
    QCOMPARE(receiver.calls, (QStringList{QStringLiteral("pressed 8"), QStringLiteral("end"),
                                          QStringLiteral("pressed 8"), QStringLiteral("end")}));
}

void TestBorvPtzRoundPanel::buttonPictures_data()
{
    QTest::addColumn<int>("button");
    // Words that buttonPictures() searches for, so one row can combine several, as "hover pressed"
    // does.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("image");
    QTest::newRow("up") << int(BorvPtzRoundPanel::BTN_UP) << "normal" << "up_normal";
    QTest::newRow("up, pressed") << int(BorvPtzRoundPanel::BTN_UP) << "pressed" << "up_pressed";
    QTest::newRow("up-right, under the pointer") << int(BorvPtzRoundPanel::BTN_UP_RIGHT) << "hover" << "upright_hover";
    // Both states apply at once here, and the pressed image has to win over the hover one.
    QTest::newRow("left, pressed under the pointer") << int(BorvPtzRoundPanel::BTN_LEFT) << "hover pressed"
                                                     << "left_pressed";
    QTest::newRow("down-left, disabled") << int(BorvPtzRoundPanel::BTN_DOWN_LEFT) << "disabled" << "downleft_disabled";
    QTest::newRow("zoom in") << int(BorvPtzRoundPanel::BTN_ZOOM_IN) << "normal" << "zoom_in_normal";
    QTest::newRow("zoom out, disabled") << int(BorvPtzRoundPanel::BTN_ZOOM_OUT) << "disabled" << "zoom_out_disabled";
    QTest::newRow("home, under the pointer") << int(BorvPtzRoundPanel::BTN_HOME) << "hover" << "home_hover";
    QTest::newRow("home, pressed") << int(BorvPtzRoundPanel::BTN_HOME) << "pressed" << "home_pressed";
}

// Each button shows its own image for its state, and nothing else: the images come from the
// pad's sheet by the button's name, so a button without its rules would show a plain push button.
void TestBorvPtzRoundPanel::buttonPictures()
{
    QFETCH(int, button);
    QFETCH(QString, state);
    QFETCH(QString, image);
    BorvPtzRoundPanel pad(nullptr, nullptr);
    pad.SetBtnEnabled(Cap(0xF, 8));
    QPushButton *b = pad.GetButton(BorvPtzRoundPanel::BUTTON(button));
    // Comes after SetBtnEnabled(), which would otherwise overwrite the state of the row.
    b->setEnabled(!state.contains(QLatin1String("disabled")));
    // Gives the pressed look without a mouse event.
    b->setDown(state.contains(QLatin1String("pressed")));
    // The hover look depends on the pointer really being over the button, which takes a window on
    // screen. The enter event may arrive later, hence the polling of underMouse().
    if (state.contains(QLatin1String("hover"))) {
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        QTest::mouseMove(b, QPoint(b->width() / 2, b->height() / 2));
        QTRY_VERIFY(b->underMouse());
    }
    // Applies the style sheet now, since in rows without hover the pad has not been shown.
    b->ensurePolished();
    // The reference: a push button showing that one image, at the button's size.
    QWidget holder;
    // A child of holder, so that it is drawn as a child widget like the pad's button and not as a
    // window.
    QPushButton reference(&holder);
    reference.setStyleSheet(
        QStringLiteral("QPushButton{background: transparent; border-image: url(:/ux/images/1x/borv_ptz_round_panel/%1.png);}")
            .arg(image));
    reference.setFixedSize(b->size());
    // Drawn as inside the pad, without a window's ground (the pad shows through).
    auto picture = [](QWidget *widget) {
        QImage out(widget->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which would make two equal drawings differ.
        out.fill(Qt::transparent);
        widget->render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
        return out;
    };
    const QImage expected = picture(&reference);
    const QImage shown = picture(b);
    // Compares pixel by pixel without tolerance, transparency included.
    QVERIFY(shown == expected);
}

// The pad's ground, under its buttons, is its background image as a style sheet draws it.
void TestBorvPtzRoundPanel::groundPicture()
{
    BorvPtzRoundPanel pad(nullptr, nullptr);
    for (int i = 0; i < BorvPtzRoundPanel::BTN_COUNT; ++i) {
        // The picture includes child widgets, so visible buttons would cover the ground.
        pad.GetButton(BorvPtzRoundPanel::BUTTON(i))->hide();
    }
    QWidget reference;
    // Makes a plain QWidget paint its style sheet background itself, since the drawing below
    // leaves out the window's ground.
    reference.setAttribute(Qt::WA_StyledBackground);
    reference.setStyleSheet(QStringLiteral("QWidget{background-image: url(:/ux/images/1x/borv_ptz_round_panel/bg_normal.png);}"));
    reference.setFixedSize(pad.size());
    auto picture = [](QWidget *widget) {
        QImage out(widget->size(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        widget->render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
        return out;
    };
    const QImage shown = picture(&pad);
    // If the image were missing from both widgets, two fully transparent pictures would still
    // compare equal.
    QVERIFY(shown.pixelColor(85, 5).alpha() > 0);  // the ground is there
    QVERIFY(shown == picture(&reference));
}

// The macro only defines main(), so test functions may follow it as long as the class above
// declares them.
QTEST_MAIN(TestBorvPtzRoundPanel)
void TestBorvPtzRoundPanel::arrowsStayOutOfTheZoomHalves_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(BorvPtzRoundPanel::BTN_LEFT);
    QTest::newRow("right") << int(BorvPtzRoundPanel::BTN_RIGHT);
    QTest::newRow("up") << int(BorvPtzRoundPanel::BTN_UP);
    QTest::newRow("down") << int(BorvPtzRoundPanel::BTN_DOWN);
}

// The straight arrows end before the zoom halves, whose marks they would cross: where an arrow's
// button lies over a half, its picture has no ink.
void TestBorvPtzRoundPanel::arrowsStayOutOfTheZoomHalves()
{
    QFETCH(int, button);
    BorvPtzRoundPanel pad(nullptr, nullptr);
    // Enabled, so that the arrow's normal picture is examined and not its disabled one.
    pad.SetBtnEnabled(Cap(0xF, 8));
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    QPushButton *arrow = pad.GetButton(BorvPtzRoundPanel::BUTTON(button));
    const QRect zoom = pad.GetButton(BorvPtzRoundPanel::BTN_ZOOM_IN)->geometry().united(
        pad.GetButton(BorvPtzRoundPanel::BTN_ZOOM_OUT)->geometry());
    // Moves the overlap into the arrow's own coordinates, which the grabbed picture uses. For
    // left, the halves span x 47 to 122 and the button 0 to 55, which leaves a strip 9 px wide
    // from x = 47.
    const QRect over = zoom.intersected(arrow->geometry()).translated(-arrow->pos());
    // With an empty overlap the loops would count nothing and the test would pass without looking
    // at a pixel.
    QVERIFY(!over.isEmpty());
    const QImage picture = arrow->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = picture.devicePixelRatio();
    int ink = 0;
    // The picture is in device pixels. QRect::bottom() is the last row inside, hence the + 1, and
    // the rounding goes outwards so that partly covered pixels count: at a ratio of 1.5, left
    // starts at 70, not 70.5.
    for (int y = qFloor(over.top() * ratio); y < qCeil((over.bottom() + 1) * ratio); ++y) {
        for (int x = qFloor(over.left() * ratio); x < qCeil((over.right() + 1) * ratio); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Ink is a pixel more than half opaque and dark. value() is the largest of red, green
            // and blue, so (150, 150, 170) gives 170 and does not count.
            ink += c.alpha() > 128 && c.value() < 160;
        }
    }
    QCOMPARE(ink, 0);
}

#include "tst_BorvPtzRoundPanel.moc"
