// Parts the application style sheet picks out by their name or by their exact class: a panel's
// title (bold, its arrow following the collapsed state, and a plain push button's frame, ground
// and text in the other states), a keyboard line edit's toggle (dark images on a dark edit,
// light ones otherwise, while the clear button keeps its own), a floating scroll bar (no arrow
// buttons, and a dim handle over the main menu's dark sheet), a plain label (grey while
// disabled) and a plain push button (framed, unlike any subclass). Each row checks what the
// widget shows in the real application sheet, beside a neighbour the rule must leave alone.

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/itemview/BorvListView.h"
#include "widget/keyboard/BorvKbdLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/panel/BorvPanel.h"
#include "widget/scroll/BorvFloatScrollBar.h"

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

// A button as its style draws it in the given interaction state (the offscreen platform sends no
// pointer events that would give it its hover state).
QImage SheetPickedDraw(QPushButton *button, QStyle::State extra)
{
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    option.state |= extra;
    option.text = button->text();
    QImage image(button->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
    return image;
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

    // The looks a title shares with plain push buttons in some states: the frame turns blue
    // under the pointer, the ground grey while pressed, the text grey while disabled.
    void panelTitleStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("same");
        QTest::newRow("frame") << 0 << QPoint(50, 0) << QColor(0xCC, 0xCC, 0xCC) << true;
        QTest::newRow("frame under the pointer")
            << int(QStyle::State_MouseOver) << QPoint(50, 0) << QColor(0x19, 0xA1, 0xFF) << true;
        QTest::newRow("ground") << 0 << QPoint(5, 14) << QColor(0xE3, 0xE6, 0xE8) << false;
        QTest::newRow("ground pressed")
            << int(QStyle::State_Sunken) << QPoint(5, 14) << QColor(0xE3, 0xE6, 0xE8) << true;
    }
    void panelTitleStates()
    {
        QFETCH(int, state);
        QFETCH(QPoint, where);
        QFETCH(QColor, colour);
        QFETCH(bool, same);
        QWidget window;
        auto *panel = new BorvPanel(&window);
        QPushButton *title = panel->GetHeaderBtn();
        const QImage image = SheetPickedDraw(title, QStyle::State(state));
        // where counts from the title's right and bottom edges.
        const QPoint pixel(image.width() - 1 - where.x(), image.height() - 1 - where.y());
        QCOMPARE(image.pixelColor(pixel) == colour, same);
    }
    void panelTitleDisabledText()
    {
        QWidget window;
        auto *panel = new BorvPanel(&window);
        auto *plain = new QPushButton(&window);
        plain->ensurePolished();
        QPushButton *title = panel->GetHeaderBtn();
        title->ensurePolished();
        QCOMPARE(title->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0x36, 0x43, 0x4D));
        QCOMPARE(title->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(0xA8, 0xAB, 0xAD));
        QCOMPARE(title->palette().color(QPalette::Disabled, QPalette::ButtonText),
                 plain->palette().color(QPalette::Disabled, QPalette::ButtonText));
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

    // Over the main menu's dark sheet a floating bar's handle is dim: the kit's grey one glared
    // there as a white bar across the icon grid. Elsewhere it keeps the kit's grey.
    void floatingHandleOverMainMenu_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("dim");
        QTest::newRow("main menu") << QStringLiteral("MainMenu") << true;
        QTest::newRow("another window") << QStringLiteral("LogWindow") << false;
    }
    void floatingHandleOverMainMenu()
    {
        QFETCH(QString, host);
        QFETCH(bool, dim);
        QWidget window;
        window.setObjectName(host);
        auto *list = new QListWidget(&window);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        new BorvFloatScrollBar(list->verticalScrollBar(), list, list->viewport(), QPoint());
        for (int row = 0; row < 40; ++row) {
            list->addItem(QStringLiteral("App %1").arg(row));
        }
        list->resize(200, 300);
        window.resize(200, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar *bar = list->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        // The handle at the bar's top, over the menu's nearly black ground.
        QImage image(bar->size(), QImage::Format_ARGB32);
        image.fill(QColor(12, 14, 18));
        {
            QPainter painter(&image);
            painter.drawImage(0, 0, SheetPickedGrab(bar));
        }
        const QColor handle = image.pixelColor(image.width() / 2, 20);
        QCOMPARE(handle.lightnessF() < 0.5, dim);
    }

    // A plain label greys while it is disabled, itself or with its page, as the kit's labels do.
    void disabledLabel_data()
    {
        QTest::addColumn<bool>("kit");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("grey");
        QTest::newRow("plain label") << false << 0 << false;
        QTest::newRow("plain label disabled") << false << 1 << true;
        QTest::newRow("plain label on a disabled page") << false << 2 << true;
        QTest::newRow("kit label disabled") << true << 1 << true;
    }
    void disabledLabel()
    {
        QFETCH(bool, kit);
        QFETCH(int, how);
        QFETCH(bool, grey);
        QWidget window;
        auto *page = new QWidget(&window);
        QLabel *label = kit ? new BorvElideLabel(page) : new QLabel(page);
        label->setText(QStringLiteral("Port"));
        label->resize(80, 24);
        label->setEnabled(how != 1);
        page->setEnabled(how != 2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        label->ensurePolished();
        const QColor text = label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                   QPalette::WindowText);
        QCOMPARE(text == QColor(0xA8, 0xAB, 0xAD), grey);
    }
};

QTEST_MAIN(tst_SheetPickedParts)
#include "tst_SheetPickedParts.moc"
