// Parts the application style sheet picks out by their name or by their exact class: a panel's
// title (bold, and its arrow follows the collapsed state), a keyboard line edit's toggle (dark
// images on a dark edit, light ones otherwise, while the clear button keeps its own), a
// floating scroll bar (no arrow buttons) and a plain push button (framed, unlike any subclass).
// Each row checks what the widget shows in the real application sheet, beside a neighbour the
// rule must leave alone.

#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvKbdLineEdit.h"
#include "widget/BorvPanel.h"
#include "widget/itemview/BorvListView.h"

namespace {

// A push button of a class of its own, as every kit button is: the plain-button rules are not
// for it.
class SheetPickedProbeButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

QImage SheetPickedGrab(QWidget *widget)
{
    widget->ensurePolished();
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The colour at the middle of the left edge, where a framed button draws its border.
QColor SheetPickedLeftEdge(QWidget *widget)
{
    const QImage image = SheetPickedGrab(widget);
    return image.pixelColor(0, image.height() / 2);
}

int SheetPickedAddLineHeight(QScrollBar *bar)
{
    bar->ensurePolished();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.subControls = QStyle::SC_All;
    return bar->style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar)
        .height();
}

}  // namespace

class tst_SheetPickedParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void plainButtonFrame_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("framed");
        QTest::newRow("plain push button") << true << true;
        QTest::newRow("push button subclass") << false << false;
    }
    void plainButtonFrame()
    {
        QFETCH(bool, plain);
        QFETCH(bool, framed);
        QWidget window;
        QPushButton *button = plain ? new QPushButton(QStringLiteral("OK"), &window)
                                    : new SheetPickedProbeButton(QStringLiteral("OK"), &window);
        button->resize(80, 30);
        QCOMPARE(SheetPickedLeftEdge(button) == QColor(0xC6, 0xC6, 0xC6), framed);
        QCOMPARE(button->minimumSizeHint().height() >= 26, framed);
    }

    void panelTitle_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::newRow("expanded") << false;
        QTest::newRow("collapsed") << true;
    }
    void panelTitle()
    {
        QFETCH(bool, collapsed);
        QWidget window;
        auto *panel = new BorvPanel(&window);
        panel->SetTitle(QStringLiteral("Schedule"));
        auto *other = new BorvPanel(&window);
        other->SetTitle(QStringLiteral("Schedule"));
        other->SetCollapse(!collapsed, false);
        panel->SetCollapse(collapsed, false);
        auto *neighbour = new QPushButton(QStringLiteral("Schedule"), panel->GetContentWidget());
        QPushButton *title = panel->GetHeaderBtn();
        title->resize(200, 30);
        other->GetHeaderBtn()->resize(200, 30);
        neighbour->ensurePolished();
        title->ensurePolished();
        QVERIFY(title->font().bold());
        QVERIFY(!neighbour->font().bold());
        QCOMPARE(title->isChecked(), collapsed);
        // The arrow at the title's left end follows the state; the rest of the title does not.
        const QImage mine = SheetPickedGrab(title).copy(0, 0, 27, 30);
        const QImage theirs = SheetPickedGrab(other->GetHeaderBtn()).copy(0, 0, 27, 30);
        QVERIFY(mine != theirs);
    }

    void keyboardToggle_data()
    {
        QTest::addColumn<bool>("light");
        QTest::newRow("light edit") << true;
        QTest::newRow("dark edit") << false;
    }
    void keyboardToggle()
    {
        QFETCH(bool, light);
        QWidget window;
        auto *edit = new BorvKbdLineEdit(&window, nullptr);
        edit->SetLight(light);
        auto *lightEdit = new BorvKbdLineEdit(&window, nullptr);
        auto *darkEdit = new BorvKbdLineEdit(&window, nullptr);
        darkEdit->SetLight(false);
        const QImage toggle = SheetPickedGrab(edit->GetKbdButton());
        QCOMPARE(toggle == SheetPickedGrab(lightEdit->GetKbdButton()), light);
        QCOMPARE(toggle == SheetPickedGrab(darkEdit->GetKbdButton()), !light);
        // The clear button keeps its own images on either edit.
        edit->SetCleanBtnEnabled(true);
        lightEdit->SetCleanBtnEnabled(true);
        QPushButton *clear = edit->GetCleanBtn();
        QVERIFY(clear);
        QCOMPARE(SheetPickedGrab(clear), SheetPickedGrab(lightEdit->GetCleanBtn()));
        QVERIFY(SheetPickedGrab(clear) != SheetPickedGrab(lightEdit->GetKbdButton()));
    }

    void floatingScrollBar_data()
    {
        QTest::addColumn<bool>("floating");
        QTest::newRow("list's floating bar") << true;
        QTest::newRow("plain bar") << false;
    }
    void floatingScrollBar()
    {
        QFETCH(bool, floating);
        QWidget window;
        auto *list = new BorvListView(&window);
        auto *plain = new QScrollBar(Qt::Vertical, &window);
        QScrollBar *bar = floating ? list->verticalScrollBar() : plain;
        bar->setRange(0, 100);
        bar->resize(12, 200);
        QCOMPARE(SheetPickedAddLineHeight(bar) == 0, floating);
    }
};

QTEST_MAIN(tst_SheetPickedParts)
#include "tst_SheetPickedParts.moc"
