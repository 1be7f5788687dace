// Control panel: fitting a stack of collapsible panels into the column's height on resize,
// on opening a panel (and saying so when it cannot open), and on revert; keep-collapsed panels;
// the minimum height.

#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/panel/BorvPanel.h"

namespace {

constexpr int kContent = 100;

struct Column
{
    BorvControlPanel column;
    QList<BorvPanel *> panels;
    int title = 0;

    explicit Column(const QList<bool> &keepCollapsed)
    {
        for (bool keep : keepCollapsed) {
            auto *panel = new BorvPanel();
            panel->SetAnimationEnabled(false);
            auto *content = new QWidget();
            content->setFixedHeight(kContent);
            panel->SetContentWidget(content);
            panel->SetTitle(QStringLiteral("Panel %1").arg(panels.size()));
            column.AddPanel(panel, keep);
            panels << panel;
        }
        column.AddStretch();
        title = panels.first()->GetPanelHeight(true);
    }
    // "x" open, "-" collapsed, top first.
    QString States() const
    {
        QString states;
        for (BorvPanel *panel : panels) {
            states += panel->IsCollapsed() ? QLatin1Char('-') : QLatin1Char('x');
        }
        return states;
    }
    // Room for the titles plus n bodies, and a few pixels spare.
    int HeightFor(int openBodies) const { return panels.size() * title + openBodies * kContent + 5; }
};

}  // namespace

class TestControlPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void minimumIsAllCollapsed()
    {
        Column c({false, false, false});
        QCOMPARE(c.column.minimumHeight(), 3 * c.title);
        QCOMPARE(c.column.GetPredictHeight(false), 3 * (c.title + kContent));
    }

    void revert_data()
    {
        QTest::addColumn<QList<bool>>("keep");
        QTest::addColumn<int>("bodies");
        QTest::addColumn<QString>("states");
        QTest::newRow("tall column opens all") << QList<bool>{false, false, false} << 3 << "xxx";
        QTest::newRow("keep-collapsed stays closed") << QList<bool>{false, true, false} << 3 << "x-x";
        QTest::newRow("opens from the top while they fit") << QList<bool>{false, false, false} << 2 << "xx-";
        QTest::newRow("no room") << QList<bool>{false, false, false} << 0 << "---";
    }
    void revert()
    {
        QFETCH(QList<bool>, keep);
        QFETCH(int, bodies);
        Column c(keep);
        c.column.resize(200, c.HeightFor(bodies));
        c.column.show();
        c.column.Revert();
        QTEST(c.States(), "states");
    }

    void shrinkCollapsesFromBottomGrowExpandsFromTop()
    {
        Column c({false, true, false, false});
        c.column.resize(200, c.HeightFor(4));
        c.column.show();
        c.column.Revert();
        QCOMPARE(c.States(), QStringLiteral("x-xx"));
        c.column.resize(200, c.HeightFor(2));
        QCOMPARE(c.States(), QStringLiteral("x-x-"));
        c.column.resize(200, c.HeightFor(1));
        QCOMPARE(c.States(), QStringLiteral("x---"));
        // Growing by exactly one body is not strictly inside: nothing opens.
        c.column.resize(200, 4 * c.title + 2 * kContent);
        QCOMPARE(c.States(), QStringLiteral("x---"));
        c.column.resize(200, c.HeightFor(3));
        QCOMPARE(c.States(), QStringLiteral("x-xx"));
    }

    void openingMakesRoomFromBottom()
    {
        Column c({false, false, false});
        c.column.resize(200, c.HeightFor(2));
        c.column.show();
        c.column.Revert();
        QCOMPARE(c.States(), QStringLiteral("xx-"));
        // The user opens the third panel: the second (the lowest other open one) closes.
        c.panels[2]->GetHeaderBtn()->click();
        QCOMPARE(c.States(), QStringLiteral("x-x"));
    }

    void panelThatCannotFitClosesAgain()
    {
        Column c({false, false});
        c.column.resize(200, c.HeightFor(0) + kContent / 2);
        c.column.show();
        c.column.Revert();
        QCOMPARE(c.States(), QStringLiteral("--"));
        c.panels[0]->GetHeaderBtn()->click();
        QCOMPARE(c.States(), QStringLiteral("--"));
        // Not without a word: the tooltip under its title names the panel and what to do.
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), BorvControlPanel::NoRoomText(QStringLiteral("Panel 0")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("\"Panel 0\"")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("make the window taller")));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        // Once the column has the room for one (the first opens by itself), a click on the
        // second opens it in the first one's place and says nothing.
        c.column.resize(200, c.HeightFor(1));
        QCOMPARE(c.States(), QStringLiteral("x-"));
        c.panels[1]->GetHeaderBtn()->click();
        QCOMPARE(c.States(), QStringLiteral("-x"));
        QVERIFY(!QToolTip::isVisible());
    }

    void ownerOpenedPanelIsKept()
    {
        Column c({false, false, false});
        c.column.resize(200, c.HeightFor(1));
        c.column.show();
        c.column.Revert();
        QCOMPARE(c.States(), QStringLiteral("x--"));
        // The owner opens the last panel: the others give way, it stays open.
        c.column.SetCollapse(c.panels[2], false);
        QCOMPARE(c.States(), QStringLiteral("--x"));
        // Shrinking below one body finally closes it too.
        c.column.resize(200, c.HeightFor(0));
        QCOMPARE(c.States(), QStringLiteral("---"));
    }
};

QTEST_MAIN(TestControlPanel)
#include "tst_ControlPanel.moc"
