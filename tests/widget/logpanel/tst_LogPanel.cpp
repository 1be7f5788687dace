// The side log panel and its breathing light: the light's look, tooltip and result from door
// status flags (errors before Disabled before alarms before Block), the panel's width folded and
// expanded, which tool buttons a folded panel shows, the checked operation making the group
// exclusive, the empty hint or the list, and the buttons reaching the derived panel's slots.

#include <QtTest>

#include <QButtonGroup>
#include <QStackedWidget>

#include <memory>

#include "strings/StrTable.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/itemview/BorvEmptyWidget.h"
#include "widget/itemview/BorvListView.h"
#include "widget/logpanel/BorvLogPanel.h"
#include "widget/logpanel/BreathingLight.h"
#include "widget/logpanel/LogPanelTitleBar.h"

namespace tst_LogPanel_ {

// The least derived panel: counts what the base hands it.
class CountingPanel : public BorvLogPanel
{
    Q_OBJECT
public:
    // Member initialisers run before this body, so the counters are already 0 when InitUi runs,
    // and with the base part complete any virtual call it makes lands on this class's overrides.
    CountingPanel() : BorvLogPanel(nullptr, 0) { InitUi(); }
    void ResetPanel() override { ++resets; }
    int resets = 0;
    int operations = 0;
    int logWindows = 0;

public slots:
    // Takes no argument, so it counts clicks without telling which operation button sent them.
    void SlotOperation() { ++operations; }
    void SlotOpenLogWindow() { ++logWindows; }
    void SlotPlayRec() {}
};

}  // namespace tst_LogPanel_

using namespace tst_LogPanel_;

class TestLogPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected tooltips are English texts, so the string table and the English catalogue
        // have to be in place before any light or panel is built. If the load fails, QtTest runs
        // none of the test functions.
        StrTable::InitStrTable();
        QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
        QCoreApplication::installTranslator(&m_english);
    }

    void lightFromFlags_data();
    void lightFromFlags();
    void lightStyleDirect();
    void widthFoldedAndExpanded();
    void foldedButtons_data();
    void foldedButtons();
    void noOperationUnchecksAndReleasesTheGroup();
    void emptyHintOrList();
    void buttonsReachTheDerivedPanel();

private:
    // A member, because installTranslator does not take ownership: the translator has to outlive
    // every test that reads a translated text.
    QTranslator m_english;
};

void TestLogPanel::lightFromFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("usable");
    // Zero is not the normal state: with no flag at all the door counts as unknown and unusable,
    // while 0x1 in the last row gives Normal.
    QTest::newRow("no flag") << 0 << "Error" << "Unknown" << false;
    // 0x10000 together with 0x1 gives Disabled further down; adding 0x4000 instead turns the look
    // to Error and drops the Disabled text. Error and alarm texts come wrapped in an anchor
    // element, one for each message, while the other texts are plain.
    QTest::newRow("fault wins over disabled") << (0x10000 | 0x4000) << "Error" << "<a>Fault</a>" << false;
    // 0x8000 is below 0x20000, so Disconnected is listed before Incompatible; the 0x1 that would
    // mean Normal adds nothing.
    QTest::newRow("two errors, lowest first") << (0x20000 | 0x8000 | 0x1) << "Error"
                                               << "<a>Disconnected</a><a>Incompatible</a>" << false;
    QTest::newRow("disabled") << (0x10000 | 0x1) << "Disabled" << "Disabled" << false;
    QTest::newRow("two alarms, lowest first") << (0x1000 | 0x400) << "Alarm"
                                               << "<a>Door Open Too Long Warning</a><a>Forced Open</a>" << true;
    // Only the winning level reaches the tooltip: 0x200 alone would say Blocked, but next to 0x400
    // it leaves no trace in the text.
    QTest::newRow("alarm wins over block") << (0x200 | 0x400) << "Alarm" << "<a>Door Open Too Long Warning</a>"
                                            << true;
    QTest::newRow("block") << (0x200 | 0x8) << "Block" << "Blocked" << true;
    QTest::newRow("normal and locked") << (0x1 | 0x8) << "Normal" << "Normal" << true;
}

void TestLogPanel::lightFromFlags()
{
    QFETCH(int, flags);
    QFETCH(QString, look);
    QFETCH(QString, tooltip);
    QFETCH(bool, usable);
    BreathingLight light;
    // The return value says whether the door can be operated: false for the Error and Disabled
    // looks, true for Alarm, Block and Normal.
    QCOMPARE(light.UpdateStatus(flags), usable);
    QCOMPARE(light.GetStatusText(), look);
    QCOMPARE(light.toolTip(), tooltip);
}

void TestLogPanel::lightStyleDirect()
{
    BreathingLight light;
    // A new light starts as Normal, unlike one given UpdateStatus(0), which turns to Error.
    QCOMPARE(light.GetStatusText(), QStringLiteral("Normal"));
    QCOMPARE(light.size(), QSize(16, 10));
    light.UpdateStyle(BREATHING_LIGHT_BLOCK);
    QCOMPARE(light.GetStatusText(), QStringLiteral("Block"));
    // The light is Block at this point, so reading Normal afterwards shows that 9 falls back to
    // the Normal look and is not just ignored.
    light.UpdateStyle(static_cast<BREATHING_LIGHT_STATUS>(9));
    QCOMPARE(light.GetStatusText(), QStringLiteral("Normal"));
}

void TestLogPanel::widthFoldedAndExpanded()
{
    CountingPanel panel;
    QCOMPARE(panel.GetPanelWidth(), 76);
    QCOMPARE(panel.width(), 76);
    QSignalSpy expanded(&panel, &BorvLogPanel::SigExpandPanel);
    // Set while the panel is folded: the title text is stored even though it is not on view, and
    // the last check finds it again after unfolding and folding.
    panel.GetTitleBar()->SetTitle(QStringLiteral("Front door"), QString());
    panel.ExpandPanel(true);
    QCOMPARE(panel.GetPanelWidth(), 250);
    // Minimum and maximum are both 250, which fixes the width so that a surrounding layout can't
    // stretch or squeeze the panel.
    QCOMPARE(panel.minimumWidth(), 250);
    QCOMPARE(panel.maximumWidth(), 250);
    QCOMPARE(expanded.size(), 1);
    QVERIFY(panel.GetTitleBar()->IsTitleVisible());
    panel.ExpandPanel(true);  // already expanded: no toggle
    QCOMPARE(expanded.size(), 1);
    panel.ExpandPanel(false);
    QCOMPARE(panel.GetPanelWidth(), 76);
    QCOMPARE(panel.maximumWidth(), 76);
    QVERIFY(!panel.GetTitleBar()->IsTitleVisible());
    QCOMPARE(panel.GetTitleBar()->GetTitle(), QStringLiteral("Front door"));
}

void TestLogPanel::foldedButtons_data()
{
    QTest::addColumn<bool>("expanded");
    // Enum values travel through the table as int and are cast back in the test, which spares
    // registering the enum as a meta type.
    QTest::addColumn<int>("operation");
    // lock, unlock, log, separators 1 to 3
    QTest::addColumn<QList<bool>>("visible");
    QTest::newRow("expanded") << true << int(OPERATION_LOCK) << QList<bool>{true, true, true, true, true, true};
    // A folded panel has room for one of lock and unlock, with its own separator: lock shows with
    // separator 1, unlock with separator 2. Log and separator 3 show only when expanded.
    QTest::newRow("folded, nothing checked") << false << int(OPERATION_NONE)
                                             << QList<bool>{true, false, false, true, false, false};
    QTest::newRow("folded, unlock checked") << false << int(OPERATION_UNLOCK)
                                            << QList<bool>{true, false, false, true, false, false};
    // With lock checked the other action is offered: lock and separator 1 (indexes 0 and 3) hide,
    // unlock and separator 2 (indexes 1 and 4) show.
    QTest::newRow("folded, lock checked") << false << int(OPERATION_LOCK)
                                          << QList<bool>{false, true, false, false, true, false};
}

void TestLogPanel::foldedButtons()
{
    QFETCH(bool, expanded);
    QFETCH(int, operation);
    QFETCH(QList<bool>, visible);
    CountingPanel panel;
    panel.ExpandPanel(expanded);
    // A new panel is already folded, so in the folded rows it is this call that has to rearrange
    // the buttons; a change of operation must refresh them without any folding.
    panel.SetBtnChecked(static_cast<OPERATION_TYPE>(operation));
    // The order must match the "visible" column, since the two lists are compared index by index.
    const QList<QWidget *> widgets{panel.GetToolButton(BUTTOM_BAR_BUTTON_LOCK),
                                   panel.GetToolButton(BUTTOM_BAR_BUTTON_UNLOCK),
                                   panel.GetToolButton(BUTTOM_BAR_BUTTON_LOG), panel.GetSeparators().at(0),
                                   panel.GetSeparators().at(1), panel.GetSeparators().at(2)};
    for (int i = 0; i < widgets.size(); ++i) {
        // The panel is never shown, so isVisible would be false for every child; isHidden tells
        // whether the child itself was hidden. The index in the message names the widget that
        // failed.
        QVERIFY2(widgets.at(i)->isHidden() == !visible.at(i), qPrintable(QString::number(i)));
    }
    // The access button is never hidden by folding.
    QVERIFY(!panel.GetToolButton(BUTTOM_BAR_BUTTON_ACCESS)->isHidden());
}

void TestLogPanel::noOperationUnchecksAndReleasesTheGroup()
{
    CountingPanel panel;
    panel.SetBtnChecked(OPERATION_ACCESS);
    QVERIFY(panel.GetButtonGroup()->exclusive());
    QVERIFY(panel.GetToolButton(BUTTOM_BAR_BUTTON_ACCESS)->isChecked());
    QCOMPARE(panel.GetButtonGroup()->id(panel.GetToolButton(BUTTOM_BAR_BUTTON_UNLOCK)), 1);
    panel.SetBtnChecked(OPERATION_NONE);
    // An exclusive QButtonGroup refuses to uncheck its checked button, so the group has to stop
    // being exclusive before all three can be unchecked.
    QVERIFY(!panel.GetButtonGroup()->exclusive());
    for (auto type : {BUTTOM_BAR_BUTTON_LOCK, BUTTOM_BAR_BUTTON_UNLOCK, BUTTOM_BAR_BUTTON_ACCESS}) {
        QVERIFY(!panel.GetToolButton(type)->isChecked());
    }
    QVERIFY(!panel.GetToolButton(BUTTOM_BAR_BUTTON_LOG)->isCheckable());
}

void TestLogPanel::emptyHintOrList()
{
    CountingPanel panel;
    panel.ShowEmptyStyle(true);
    // currentWidget returns a QWidget pointer, so the cast gives QCOMPARE two operands of one
    // type.
    QCOMPARE(panel.GetStack()->currentWidget(), static_cast<QWidget *>(panel.GetEmptyWidget()));
    panel.ShowEmptyStyle(false);
    QCOMPARE(panel.GetStack()->currentWidget(), static_cast<QWidget *>(panel.GetListView()));
}

void TestLogPanel::buttonsReachTheDerivedPanel()
{
    CountingPanel panel;
    panel.ExpandPanel(true);
    panel.show();
    for (auto type : {BUTTOM_BAR_BUTTON_LOCK, BUTTOM_BAR_BUTTON_UNLOCK, BUTTOM_BAR_BUTTON_ACCESS}) {
        panel.GetToolButton(type)->click();
    }
    panel.GetToolButton(BUTTOM_BAR_BUTTON_LOG)->click();
    QCOMPARE(panel.operations, 3);
    QCOMPARE(panel.logWindows, 1);
    // Created after the first expansion, so it records only the click on the expand button. The
    // signal's argument is the new state: false, as the panel was expanded.
    QSignalSpy expanded(&panel, &BorvLogPanel::SigExpandPanel);
    panel.GetExpandButton()->click();
    QCOMPARE(expanded.size(), 1);
    QCOMPARE(expanded.first().first().toBool(), false);
}

QTEST_MAIN(TestLogPanel)
#include "tst_LogPanel.moc"
