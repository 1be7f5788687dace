// A kit widget's look property set before the widget's first polish (as windows set them while
// building) is styled once, at that polish; set after it, the widget is styled again at once.
// Each row compares a widget given the property before its first polish, one given it after,
// and one never given it: the first two draw the same, the third differently.

#include <QtTest>

#include <functional>

#include "tests/common/KitTestEnv.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvTextEdit.h"
#include "widget/BorvTriggerButton.h"
#include "widget/itemview/BorvAddDelListView.h"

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
};

QTEST_MAIN(tst_LookBeforePolish)
#include "tst_LookBeforePolish.moc"
