// The icon of a list's applications tab: one widget that breaks its caption over two lines as the
// icons' caption label does, paints the picture and both lines where its layout puts them, veils
// itself while disabled and clicks only while enabled.

#include <QSignalSpy>
#include <QtTest>

#include "desktop/icon/AppPanelIcon.h"
#include "desktop/icon/TwoLineLabel.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"

// Gives AppPanelIcon a layout, a caption, a picture and tooltips, then checks the line texts it
// reports and the pixels it paints. The layout is registered as a metatype here so that it can
// travel in test data columns. Painting is judged by grabbing the widget into an image and looking
// for pixels that are not fully transparent. For that the holder gets the panel's style rules
// before the icon is made as its child. Running the checks on two layouts shows that positions and
// veil come from the layout and are not fixed in the widget.
Q_DECLARE_METATYPE(AppPanelIcon::Layout)

namespace AppPanelIconTest {

// A layout of its own beside the camera skin's: a wider caption lower down, another veil.
AppPanelIcon::Layout WideLayout()
{
    // The caption takes rows 57 to 94 of 96, which leaves one row below it for the check that
    // nothing is painted there. The veil differs in its red, green and blue parts, so swapped
    // channels would show.
    AppPanelIcon::Layout layout;
    layout.size = QSize(100, 96);
    layout.imageBand = QRect(0, 8, 100, 48);
    layout.caption = QRect(0, 57, 100, 38);
    layout.veil = QColor(0x20, 0x40, 0x60, 0x66);
    return layout;
}

QString Picture()
{
    // The skin's path is a pattern, and arg() puts the file name into it.
    return GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAMLIST_APP_ICON_PATH).arg(QStringLiteral("PTZ_48.png"));
}

// The rows of the image that hold a pixel painted at all.
QList<int> PaintedRows(const QImage &image)
{
    // Each row goes in once, in ascending order, because the inner loop stops at its first painted
    // pixel.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() != 0) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// Whether a pixel of the rows from..to is painted left or right of the columns left..right.
bool PaintedBeside(const QImage &image, int from, int to, int left, int right)
{
    // Rows run up to but not including the last argument, while both columns count as inside. For
    // a caption as wide as the icon no column lies beside it, and the answer is false.
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((x < left || x > right) && image.pixelColor(x, y).alpha() != 0) {
                return true;
            }
        }
    }
    return false;
}

bool AnyIn(const QList<int> &rows, int from, int to)
{
    // The range is half open, so neighbouring bands can share a border value without counting a
    // row twice.
    for (int y : rows) {
        if (y >= from && y < to) {
            return true;
        }
    }
    return false;
}

}  // namespace AppPanelIconTest

class tst_AppPanelIcon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void caption_data();
    void caption();
    void veil_data();
    void veil();
    void click_data();
    void click();
};

void tst_AppPanelIcon::caption_data()
{
    QTest::addColumn<AppPanelIcon::Layout>("layout");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    const AppPanelIcon::Layout narrow = AppPanelIcon::SubAppLayout();
    const AppPanelIcon::Layout wide = AppPanelIconTest::WideLayout();
    QTest::newRow("one line") << narrow << QStringLiteral("PTZ Control") << QStringLiteral("PTZ Control") << QString();
    QTest::newRow("one line, as wide as the caption")
        << narrow << QStringLiteral("Two Way Audio") << QStringLiteral("Two Way Audio") << QString();
    // The same text is used with the wide layout below: there "Access" still fits on the first
    // line, here it moves to the second.
    QTest::newRow("at a blank, narrow") << narrow << QStringLiteral("Intercom Access Log") << QStringLiteral("Intercom")
                                        << QStringLiteral("Access Log");
    QTest::newRow("at a blank, wide") << wide << QStringLiteral("Intercom Access Log")
                                      << QStringLiteral("Intercom Access") << QStringLiteral("Log");
    // A first word wider than the line is cut and gets a hyphen. The second line continues with
    // the next letter and ends in an ellipsis where the rest is dropped.
    QTest::newRow("inside a word, rest elided")
        << narrow << QStringLiteral("Averyveryverylongcaptionwithoutanyblanksatall and more words here")
        << QStringLiteral("Averyveryver-") << QStringLiteral("ylongcaption…");
    // Each div gets a line of its own and is elided by itself, so the second part does not flow up
    // into space left on the first line.
    QTest::newRow("two parts, each elided") << narrow
                                            << QStringLiteral("<div>First part</div><div>Second part of it is long</div>")
                                            << QStringLiteral("First part") << QStringLiteral("Second part …");
}

void tst_AppPanelIcon::caption()
{
    QFETCH(AppPanelIcon::Layout, layout);
    QFETCH(QString, caption);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QWidget holder;
    holder.setStyleSheet(AppPanelIcon::PanelRules());
    // Made without a picture, so that whatever is painted belongs to the caption and the rows
    // above it must stay empty.
    AppPanelIcon icon(&holder, layout, QString(), caption);
    QCOMPARE(icon.size(), layout.size);
    QCOMPARE(icon.GetCaption(), caption);
    QCOMPARE(icon.GetFirstLine(), first);
    QCOMPARE(icon.GetSecondLine(), second);
    // The icon paints everything itself; child labels would be extra widgets.
    QVERIFY(icon.findChildren<QWidget *>().isEmpty());

    // The lines are painted in their halves of the caption's rectangle, and nothing below it or
    // beside it.
    icon.setEnabled(true);
    // Grabbed while enabled, since the veil of the disabled state would paint every row.
    const QImage painted = icon.grab().toImage();
    const QList<int> rows = AppPanelIconTest::PaintedRows(painted);
    const QRect &area = layout.caption;
    // With a height of 38 each line has 19 rows: in the wide layout 57 to 75 for the first and 76
    // to 94 for the second. A one-line caption leaves the second half empty.
    const int half = area.height() / 2;
    QVERIFY(AppPanelIconTest::AnyIn(rows, area.top(), area.top() + half));
    QCOMPARE(AppPanelIconTest::AnyIn(rows, area.top() + half, area.top() + 2 * half), !second.isEmpty());
    QVERIFY(!AppPanelIconTest::AnyIn(rows, 0, area.top()));
    QVERIFY(!AppPanelIconTest::AnyIn(rows, area.top() + 2 * half, layout.size.height()));
    QVERIFY(!AppPanelIconTest::PaintedBeside(painted, area.top(), area.bottom(), area.left(), area.right()));

    // A new caption is broken again.
    icon.SetCaption(QStringLiteral("User"));
    QCOMPARE(icon.GetFirstLine(), QStringLiteral("User"));
    QCOMPARE(icon.GetSecondLine(), QString());
}

void tst_AppPanelIcon::veil_data()
{
    QTest::addColumn<AppPanelIcon::Layout>("layout");
    QTest::newRow("camera skin") << AppPanelIcon::SubAppLayout();
    QTest::newRow("own layout") << AppPanelIconTest::WideLayout();
}

void tst_AppPanelIcon::veil()
{
    QFETCH(AppPanelIcon::Layout, layout);
    QWidget holder;
    holder.setStyleSheet(AppPanelIcon::PanelRules());
    AppPanelIcon icon(&holder, layout, AppPanelIconTest::Picture(), QStringLiteral("PTZ Control"));
    // The last pixel inside the icon, (99, 95) for the wide layout; one further would lie outside
    // the image.
    const QPoint far(layout.size.width() - 1, layout.size.height() - 1);
    const QPoint picture = layout.imageBand.center();

    // Starts disabled: veiled from corner to corner, the picture under the veil.
    QVERIFY(!icon.isEnabled());
    QCOMPARE(icon.cursor().shape(), GetCursor(CURSOR_ARROW).shape());
    // Kept to the end of the test, where the icon disabled again has to match it.
    const QImage veiled = icon.grab().toImage();
    for (const QPoint &corner : {QPoint(0, 0), far}) {
        const QColor colour = veiled.pixelColor(corner);
        // One step of tolerance per channel, because colours stored premultiplied by a partly
        // transparent alpha round when they are read back.
        QVERIFY2(qAbs(colour.alpha() - layout.veil.alpha()) <= 1 && qAbs(colour.red() - layout.veil.red()) <= 1 &&
                     qAbs(colour.blue() - layout.veil.blue()) <= 1,
                 qPrintable(colour.name(QColor::HexArgb)));
    }

    icon.setEnabled(true);
    QCOMPARE(icon.cursor().shape(), GetCursor(CURSOR_POINTING_HAND).shape());
    const QImage plain = icon.grab().toImage();
    // Enabled, the corners are fully transparent, so the holder's background shows through around
    // picture and caption.
    QCOMPARE(plain.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(plain.pixelColor(far).alpha(), 0);
    QCOMPARE(plain.pixelColor(picture).alpha(), 255);
    // The centre of the picture must differ between both states, which shows that the veil lies
    // over the picture and not only around it.
    QVERIFY(plain.pixelColor(picture) != veiled.pixelColor(picture));

    icon.setEnabled(false);
    QCOMPARE(icon.cursor().shape(), GetCursor(CURSOR_ARROW).shape());
    // Compares whole images: enabling and disabling must leave no trace in the painting.
    QCOMPARE(icon.grab().toImage(), veiled);
}

void tst_AppPanelIcon::click_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("disabledTooltip");
    QTest::addColumn<QString>("shown");
    // The text comes back wrapped in a tag, which makes Qt treat the tooltip as rich text.
    QTest::newRow("enabled") << true << QStringLiteral("Fisheye") << QString() << QStringLiteral("<a>Fisheye</a>");
    // Without a text of its own for the disabled state the icon falls back to the ordinary
    // tooltip.
    QTest::newRow("disabled") << false << QStringLiteral("Fisheye") << QString() << QStringLiteral("<a>Fisheye</a>");
    QTest::newRow("disabled, own text") << false << QStringLiteral("Fisheye") << QStringLiteral("No lens")
                                        << QStringLiteral("<a>No lens</a>");
    QTest::newRow("enabled, no tooltip") << true << QString() << QString() << QString();
}

void tst_AppPanelIcon::click()
{
    QFETCH(bool, enabled);
    QFETCH(QString, tooltip);
    QFETCH(QString, disabledTooltip);
    QFETCH(QString, shown);
    QWidget holder;
    holder.setStyleSheet(AppPanelIcon::PanelRules());
    AppPanelIcon icon(&holder, AppPanelIcon::SubAppLayout(), AppPanelIconTest::Picture(), QStringLiteral("Fisheye"));
    // Empty texts are not set at all, so the last row checks an icon that was never given a
    // tooltip.
    if (!tooltip.isEmpty()) {
        icon.SetTooltip(tooltip);
    }
    if (!disabledTooltip.isEmpty()) {
        icon.SetDisabledTooltip(disabledTooltip);
    }
    // Comes after both setters, so the tooltip read next has to follow the state and not the
    // setter called last.
    icon.setEnabled(enabled);
    QCOMPARE(icon.toolTip(), shown);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QSignalSpy clicked(&icon, &QAbstractButton::clicked);
    QTest::mouseClick(&icon, Qt::LeftButton, Qt::NoModifier, icon.rect().center());
    // A click on the disabled icon must not come out as a signal.
    QCOMPARE(clicked.count(), enabled ? 1 : 0);
}

QTEST_MAIN(tst_AppPanelIcon)
#include "tst_AppPanelIcon.moc"
