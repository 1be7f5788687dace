// A kit widget's look property set before the widget's first polish (as windows set them while
// building) is styled once, at that polish; set after it, the widget is styled again at once.
// Each row compares a widget given the property before its first polish, one given it after,
// and one never given it: the first two draw the same, the third differently. A hidden widget of
// a shown window is styled again once, when it is next shown or drawn, however many changes came
// meanwhile; a multi-select field set to the state it has is not styled again.

#include <QProxyStyle>
#include <QtTest>

#include <functional>

#include "tests/common/KitTestEnv.h"
#include "widget/Repolish.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/label/BorvElideLabel.h"

namespace {

struct LookBeforePolishCase
{
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *widget)> set;
};

// Polished, then laid out, as a window's widgets are when it shows.
QImage LookBeforePolishDrawn(QWidget *widget)
{
    widget->ensurePolished();
    widget->resize(160, 60);
    return widget->grab().toImage();
}

// The application's style, counting the widgets it styles.
class LookBeforePolishCountingStyle : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    void polish(QWidget *widget) override
    {
        polished += widget == counted ? 1 : 0;
        QProxyStyle::polish(widget);
    }
    QWidget *counted = nullptr;
    int polished = 0;
};

}  // namespace

Q_DECLARE_METATYPE(LookBeforePolishCase)

class tst_LookBeforePolish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void setBeforeOrAfterPolish_data()
    {
        QTest::addColumn<LookBeforePolishCase>("look");
        QTest::newRow("line edit, not legal") << LookBeforePolishCase{
            [](QWidget *parent) { return new BorvLineEdit(parent); },
            [](QWidget *widget) { static_cast<BorvLineEdit *>(widget)->SetLegal(false); }};
        QTest::newRow("combo box, not legal") << LookBeforePolishCase{
            [](QWidget *parent) { return new BorvComboBox(parent); },
            [](QWidget *widget) { static_cast<BorvComboBox *>(widget)->SetLegal(false); }};
        QTest::newRow("text edit, not legal") << LookBeforePolishCase{
            [](QWidget *parent) { return new BorvTextEdit(parent); },
            [](QWidget *widget) { static_cast<BorvTextEdit *>(widget)->SetLegal(false); }};
        QTest::newRow("label, highlighted") << LookBeforePolishCase{
            [](QWidget *parent) { return new BorvElideLabel(QStringLiteral("Front door"), parent); },
            [](QWidget *widget) { static_cast<BorvElideLabel *>(widget)->SetHighlight(true); }};
        QTest::newRow("add-delete list, no top border") << LookBeforePolishCase{
            [](QWidget *parent) { return new BorvAddDelListView(parent, false); },
            [](QWidget *widget) { static_cast<BorvAddDelListView *>(widget)->SetShowTopBorder(false); }};
        QTest::newRow("trigger button, not legal") << LookBeforePolishCase{
            [](QWidget *parent) { return new BorvTriggerButton(parent); },
            [](QWidget *widget) { static_cast<BorvTriggerButton *>(widget)->SetLegal(false); }};
    }
    void setBeforeOrAfterPolish()
    {
        QFETCH(LookBeforePolishCase, look);
        QWidget window;
        QWidget *before = look.make(&window);
        look.set(before);
        QVERIFY(!before->testAttribute(Qt::WA_WState_Polished));
        QWidget *after = look.make(&window);
        after->ensurePolished();
        look.set(after);
        QWidget *unset = look.make(&window);
        const QImage drawnBefore = LookBeforePolishDrawn(before);
        QCOMPARE(drawnBefore, LookBeforePolishDrawn(after));
        QVERIFY(drawnBefore != LookBeforePolishDrawn(unset));
    }

    void hiddenWidgetStyledWhenSeen_data()
    {
        QTest::addColumn<bool>("grab");
        QTest::newRow("shown") << false;
        QTest::newRow("drawn while hidden") << true;
    }
    void hiddenWidgetStyledWhenSeen()
    {
        QFETCH(bool, grab);
        // A hidden row of a shown window.
        LookBeforePolishCountingStyle style;
        QWidget window;
        auto *field = new BorvComboBox(&window);
        style.counted = field;
        field->setStyle(&style);
        field->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->ensurePolished();
        const int first = style.polished;
        for (bool legal : {false, true, false}) {
            field->SetLegal(legal);
        }
        QCOMPARE(style.polished, first);
        if (grab) {
            field->resize(160, 30);
            const QImage drawn = field->grab().toImage();
            QVERIFY(!drawn.isNull());
        } else {
            field->show();
        }
        QCOMPARE(style.polished, first + 1);
        field->SetLegal(true);
        if (grab) {
            field->grab();
        }
        QCOMPARE(style.polished, first + 2);
        // Nothing is left waiting: seen again, it is not styled again.
        if (grab) {
            field->grab();
        } else {
            field->hide();
            field->show();
        }
        QCOMPARE(style.polished, first + 2);
    }

    void multiSelectSameStateNotStyledAgain()
    {
        LookBeforePolishCountingStyle style;
        QWidget window;
        auto *field = new BorvMultiSelectField(&window, false);
        style.counted = field;
        field->setStyle(&style);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int first = style.polished;
        field->SetLegal(true);
        QCOMPARE(style.polished, first);
        field->SetLegal(false);
        field->SetLegal(false);
        QCOMPARE(style.polished, first + 1);
        QVERIFY(!field->IsLegal());
    }
};

QTEST_MAIN(tst_LookBeforePolish)
#include "tst_LookBeforePolish.moc"
