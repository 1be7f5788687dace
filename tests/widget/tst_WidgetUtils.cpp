// Painter, geometry, widget and image helpers of the kit.

#include <QBuffer>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/WidgetUtils.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/MainDialogBase.h"

// Calls the helper functions on small images, painters and widgets and compares the results with
// values worked out by hand. Most tests are independent and build what they need on the stack,
// with child widgets owned by their parent. The exception is the main dialog, which
// GetMainDialog() finds globally while one exists, so the test that creates one also checks that
// it is gone afterwards. The tables name the edge cases, such as sizes larger than their frame,
// invalid colours and empty input.
class TestWidgetUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv(false)); }

    void centerAlign_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("topLeft");
        // Half of the spare room is cut towards zero: (25 - 10) / 2 gives 7, and (25 - 30) / 2
        // gives -2, where rounding down would give -3.
        QTest::newRow("smaller") << QRect(0, 0, 25, 25) << QSize(10, 10) << QPoint(7, 7);
        QTest::newRow("larger") << QRect(0, 0, 25, 25) << QSize(30, 30) << QPoint(-2, -2);
        QTest::newRow("offset") << QRect(100, 50, 40, 20) << QSize(16, 16) << QPoint(112, 52);
    }
    void centerAlign()
    {
        QFETCH(QRect, rect);
        QFETCH(QSize, size);
        QFETCH(QPoint, topLeft);
        const QRect result = GetRectCenterAlign(rect, size);
        QCOMPARE(result.topLeft(), topLeft);
        QCOMPARE(result.size(), size);
    }

    void moveCenter_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("smaller") << QSize(40, 20) << QRect(10, 10, 101, 51) << QPoint(40, 25);
        // The offset comes from the sizes, (100 - 200) / 2 = -50. Starting from QRect::center(),
        // which is (49, 24) here, would put the widget one pixel off.
        QTest::newRow("larger") << QSize(200, 100) << QRect(0, 0, 100, 50) << QPoint(-50, -25);
    }
    void moveCenter()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, rect);
        QFETCH(QPoint, pos);
        QWidget parent;
        auto *widget = new QWidget(&parent);
        widget->resize(size);
        MoveCenter(widget, rect);
        QCOMPARE(widget->pos(), pos);
    }

    void textHeight_data()
    {
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("result");
        // A line of the font takes 14 + 1 = 15 pixels, so a text 45 high has three lines, and at
        // 20 each they need 60.
        QTest::newRow("three lines") << 20 << 45 << 14 << 1 << 60;
        QTest::newRow("one line") << 20 << 14 << 14 << 0 << 20;
        // With font height and leading both 0 there is nothing to divide by, and the result must
        // still be 0.
        QTest::newRow("no room") << 20 << 0 << 0 << 0 << 0;
    }
    void textHeight()
    {
        QFETCH(int, lineHeight);
        QFETCH(int, textHeight);
        QFETCH(int, fontHeight);
        QFETCH(int, leading);
        QFETCH(int, result);
        QCOMPARE(GetTextHeight(lineHeight, textHeight, fontHeight, leading), result);
    }

    void painterFontDefaultsToTheSkinSize()
    {
        QImage image(10, 10, QImage::Format_ARGB32);
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        painter.setFont(font);
        // For a painter, -1 as the size means the default of 12, so the earlier 20 does not
        // survive, while the family does. SetFont() on a widget treats -1 differently and keeps
        // the size.
        SetPainterFont(&painter, QFont::Bold, -1, QString());
        QCOMPARE(painter.font().pixelSize(), 12);
        QCOMPARE(painter.font().weight(), int(QFont::Bold));
        QCOMPARE(painter.font().family(), QStringLiteral("DejaVu Sans"));
    }

    void styleModifierRestoresThePainter_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::newRow("with colour") << QColor(Qt::red);
        QTest::newRow("invalid colour") << QColor();
    }
    void styleModifierRestoresThePainter()
    {
        QFETCH(QColor, color);
        QImage image(10, 10, QImage::Format_ARGB32);
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        painter.setFont(font);
        QPen pen(QColor(Qt::blue), 3);
        painter.setPen(pen);
        {
            // The modifier works for the length of this block: its destructor puts the old font
            // and pen back, which the checks after the block rely on. An invalid colour leaves the
            // pen blue, and a valid one changes the colour without touching the width of 3.
            PainterStyleModifier modifier(&painter, QFont::Normal, 14, color);
            QCOMPARE(painter.font().pixelSize(), 14);
            QCOMPARE(painter.pen().color(), color.isValid() ? color : QColor(Qt::blue));
            QCOMPARE(painter.pen().width(), 3);
        }
        QCOMPARE(painter.font().pixelSize(), 20);
        QCOMPARE(painter.pen().color(), QColor(Qt::blue));
    }

    void setFontKeepsWhatIsNotGiven()
    {
        QWidget widget;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(15);
        font.setWeight(QFont::DemiBold);
        widget.setFont(font);
        // Here -1 means "leave as it is", for the size and the weight separately.
        SetFont(&widget, -1, -1);
        QCOMPARE(widget.font().pixelSize(), 15);
        QCOMPARE(widget.font().weight(), int(QFont::DemiBold));
        SetFont(&widget, 12, -1);
        QCOMPARE(widget.font().pixelSize(), 12);
        QCOMPARE(widget.font().weight(), int(QFont::DemiBold));
    }

    void keepInDisplayPushesBackInside_data()
    {
        QTest::addColumn<QRect>("popup");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("inside") << QRect(10, 10, 100, 50) << 0 << QPoint(10, 10);
        QTest::newRow("30 past the right") << QRect(330, 40, 100, 50) << 0 << QPoint(300, 40);
        // The margin shrinks the area: the bottom limit is 300 - 5 = 295, and a popup 50 high then
        // starts at 245.
        QTest::newRow("past the bottom, margin 5") << QRect(20, 280, 100, 50) << 5 << QPoint(20, 245);
        QTest::newRow("above and left") << QRect(-15, -8, 100, 50) << 0 << QPoint(0, 0);
        // A popup that overhangs on both sides cannot fit. The expected -40 is both overhangs,
        // taken at the starting position, added up: 40 too far right and 10 too far left give -10
        // - 40 + 10.
        QTest::newRow("wider than the parent") << QRect(-10, 0, 450, 50) << 0 << QPoint(-40, 0);
    }
    void keepInDisplayPushesBackInside()
    {
        QFETCH(QRect, popup);
        QFETCH(int, margin);
        QFETCH(QPoint, moved);
        QWidget parent;
        parent.setGeometry(QRect(0, 0, 400, 300));
        auto *child = new QWidget(&parent);
        child->setGeometry(popup);
        parent.show();
        KeepInDisplay(child, margin);
        QCOMPARE(child->pos(), moved);
    }

    void keepInDisplayUsesTheDesktopOfTheMainDialog()
    {
        {
            // The desktop under the cursor leaves 30 pixels for the taskbar at its top.
            FakeMainDialog mainDialog({QRect(0, 0, 800, 600)}, 30);
            auto *popup = new QWidget(&mainDialog);
            popup->setGeometry(QRect(100, 10, 200, 100));
            mainDialog.show();
            QCOMPARE(GetMainDialog(), &mainDialog);
            KeepInDisplay(popup, 0);
            // The popup is inside the dialog at y = 10 but within the 30 reserved pixels, so it
            // moves down to 30.
            QCOMPARE(popup->pos(), QPoint(100, 30));
        }
        {
            // Where no client screen is under the cursor, the parent's area serves.
            MainDialogBase mainDialog;
            mainDialog.setGeometry(QRect(0, 0, 800, 600));
            auto *popup = new QWidget(&mainDialog);
            popup->setGeometry(QRect(100, -20, 200, 100));
            mainDialog.show();
            KeepInDisplay(popup, 0);
            // No strip is reserved in this case, so -20 is corrected to 0 and not to 30.
            QCOMPARE(popup->pos(), QPoint(100, 0));
        }
        // Both dialogs ended with their blocks. A pointer left behind would make later calls of
        // KeepInDisplay() use a destroyed dialog.
        QCOMPARE(GetMainDialog(), nullptr);
    }

    void layoutHelpers()
    {
        QWidget parent;
        auto *child = new QWidget();
        // The child is created without a parent; putting it in the layout of the parent widget
        // hands it over, so it is deleted together with the parent.
        QBoxLayout *layout = GetLayoutWithMargins(child, &parent, QMargins(1, 2, 3, 4), 7);
        QCOMPARE(parent.layout(), layout);
        QCOMPARE(layout->direction(), QBoxLayout::LeftToRight);
        QCOMPARE(layout->contentsMargins(), QMargins(1, 2, 3, 4));
        QCOMPARE(layout->spacing(), 7);
        QCOMPARE(layout->indexOf(child), 0);
        RemoveLayoutMarginSpacing(layout);
        QCOMPARE(layout->contentsMargins(), QMargins());
        // The spacing has to be a real 0, as Qt takes a negative spacing to mean the default of
        // the style.
        QCOMPARE(layout->spacing(), 0);
    }

    void targetGlobalPoint()
    {
        QObject plain;
        // An object that is no widget has no place on the screen; it gives the origin, as does a
        // null target.
        QCOMPARE(TargetGlobalPoint(&plain, QPoint(3, 4)), QPoint(0, 0));
        QCOMPARE(TargetGlobalPoint(nullptr, QPoint(3, 4)), QPoint(0, 0));
        QWidget widget;
        widget.move(20, 30);
        QCOMPARE(TargetGlobalPoint(&widget, QPoint(3, 4)), widget.mapToGlobal(QPoint(3, 4)));
    }

    void base64RoundTrip_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("PNG") << "PNG";
        QTest::newRow("BMP") << "BMP";
    }
    void base64RoundTrip()
    {
        QFETCH(QString, format);
        // The array must stay in a variable, because constData() points into it and is used by
        // several calls below.
        const QByteArray fmt = format.toLatin1();
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30));
        // One pixel off the centre in another colour shows a flipped or mirrored picture, which an
        // even fill would hide.
        image.setPixelColor(2, 1, QColor(250, 0, 0));
        const QString text = ImageToBase64(image, fmt.constData());
        QVERIFY(!text.isEmpty());
        const QImage back = ImageFromBase64(text.toStdString(), fmt.constData());
        QCOMPARE(back.size(), image.size());
        QCOMPARE(back.pixelColor(2, 1), QColor(250, 0, 0));
        // Without a format the reader has to recognise the kind of image from the data itself.
        QCOMPARE(ImageFromBase64(text.toStdString(), nullptr).size(), image.size());
    }

    void base64OfNothing()
    {
        QCOMPARE(ImageToBase64(QImage(), "PNG"), QString());
        QVERIFY(ImageFromBase64(std::string(), nullptr).isNull());
        // Text that does not decode to a picture gives a null image, which the caller can test
        // for.
        QVERIFY(ImageFromBase64("not an image", "PNG").isNull());
    }

    void tooltipsShowNamesLiterally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Front door";
        QTest::newRow("markup-like name") << "<b>Lobby</b> & <i>hall</i>";
        QTest::newRow("angle brackets") << "Door <north> & gate";
        // The entity belongs to the name and must appear as typed; decoding it would show "R&D
        // lab".
        QTest::newRow("entity") << "R&amp;D lab";
    }
    void tooltipsShowNamesLiterally()
    {
        QFETCH(QString, text);
        // Compares what a user would see and not the returned string, since that may carry escapes
        // for the markup.
        QCOMPARE(ShownToolTip(PlainToolTip(text)), text);
        QCOMPARE(ShownToolTip(RichToolTip(text)), text);
    }
};

QTEST_MAIN(TestWidgetUtils)
#include "tst_WidgetUtils.moc"
