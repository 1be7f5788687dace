// Panels, panel groups and field sets: heights collapsed and expanded, immediate and animated
// collapsing, the accordion, title elision, and installing field-set content.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/panel/BorvPanel.h"
#include "widget/panel/BorvPanelGroup.h"

namespace {

// Builds panels and field sets around content of known size, drives them by direct calls or clicks
// on their header buttons, and compares geometry, title text and state afterwards. Panels get a
// host widget on the stack as parent, so they are deleted with it when the test function returns.
// Tests that depend on real layout or a running animation show the host and wait until it is
// exposed. Data-driven tests come in pairs: a function ending in _data fills the rows and its
// namesake runs once per row.
QWidget *FixedContent(int width, int height)
{
    auto *content = new QWidget;
    content->setFixedSize(width, height);
    return content;
}

// The content has a fixed size, so the expected heights follow from contentHeight alone and not
// from fonts or the style. The panel takes over the content; the caller keeps just the panel
// pointer.
BorvPanel *MakePanel(QWidget *parent, int contentHeight)
{
    auto *panel = new BorvPanel(parent);
    panel->SetContentWidget(FixedContent(300, contentHeight));
    return panel;
}

}  // namespace

class TestPanel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this first and skips the test functions if it fails, so they may count on the
    // environment being set up.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // contentY is the content's position inside the body. Collapsing takes the body to height 0
    // and also slides the content up by its full height, hence -120 for content 120 high.
    void heights_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("bodyHeight");
        QTest::addColumn<int>("contentY");
        QTest::newRow("expanded, hidden") << false << false << 120 << 0;
        QTest::newRow("collapsed, hidden") << true << false << 0 << -120;
        QTest::newRow("expanded, shown") << false << true << 120 << 0;
        QTest::newRow("collapsed, shown") << true << true << 0 << -120;
    }
    void heights()
    {
        QFETCH(bool, collapsed);
        QFETCH(bool, shown);
        QFETCH(int, bodyHeight);
        QFETCH(int, contentY);
        QWidget host;
        BorvPanel *panel = MakePanel(&host, 120);
        if (shown) {
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
        }
        // Attached before the call so that an emission during it would be counted. The signal
        // comes with the steps of an animation, so a count of 0 shows that none ran.
        QSignalSpy steps(panel, &BorvPanel::SigSizeChanged);
        panel->SetCollapse(collapsed, false);
        // Applied at once, without animation, and the panel keeps its visibility.
        QCOMPARE(panel->GetBodyWidget()->height(), bodyHeight);
        QCOMPARE(panel->GetContentWidget()->y(), contentY);
        QCOMPARE(panel->isVisible(), shown);
        QCOMPARE(steps.count(), 0);
        QCOMPARE(panel->IsCollapsed(), collapsed);
        // 28 is what remains of the panel with the body at 0: collapsed gives 28 + 0 = 28,
        // expanded 28 + 120 = 148.
        QCOMPARE(panel->GetPanelHeight(), 28 + (collapsed ? 0 : 120));
        // With an argument the height is that of the state asked for, not the current one: a
        // collapsed panel asked with false answers 148.
        QCOMPARE(panel->GetPanelHeight(!collapsed), 28 + (collapsed ? 120 : 0));
        // These two also answer for the state passed in, so the expected values are the same in
        // all four rows.
        QCOMPARE(panel->GetDefaultContentPos(true), QPoint(0, -120));
        QCOMPARE(panel->GetDefaultBodyMinHeight(false), 120);
    }

    void animatedCollapseShrinksStepByStep()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        BorvPanel *panel = MakePanel(&host, 120);
        layout->addWidget(panel);
        layout->addStretch();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy steps(panel, &BorvPanel::SigSizeChanged);
        QList<QPair<int, int>> minMax;
        // The limits are stored as they are at the moment of each signal and compared after the
        // animation, because a failing QCOMPARE in the lambda would leave the lambda and not the
        // test.
        connect(panel, &BorvPanel::SigSizeChanged, this, [&] {
            minMax.append({panel->GetBodyWidget()->minimumHeight(), panel->GetBodyWidget()->maximumHeight()});
        });
        // The click changes the logical state before it returns, while the body still has height.
        // The animation advances in the event loop, which the QTRY macros below keep running.
        panel->GetHeaderBtn()->click();
        QVERIFY(panel->IsCollapsed());
        // Started, not applied at once.
        QVERIFY(panel->GetBodyWidget()->minimumHeight() > 0);
        QTRY_COMPARE(panel->GetBodyWidget()->maximumHeight(), 0);
        QVERIFY(steps.count() > 1);
        // Equal minimum and maximum pin the body to one height at each step, so the layout cannot
        // stretch or squeeze it halfway through.
        for (const auto &step : qAsConst(minMax)) {
            QCOMPARE(step.second, step.first);
        }
        // Waited for separately from the height, so the test does not depend on which of the two
        // reaches its end first.
        QTRY_COMPARE(panel->GetContentWidget()->y(), -120);
        // The second click runs the same way back: body from 0 to 120, content from -120 to 0.
        panel->GetHeaderBtn()->click();
        QTRY_COMPARE(panel->GetBodyWidget()->maximumHeight(), 120);
        QTRY_COMPARE(panel->GetContentWidget()->y(), 0);
    }

    void accordion()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        BorvPanel *first = MakePanel(&host, 40);
        BorvPanel *second = MakePanel(&host, 40);
        BorvPanel *third = MakePanel(&host, 40);
        for (BorvPanel *panel : {first, second, third}) {
            layout->addWidget(panel);
        }
        // Declared after the host, so the group is destroyed before the panels that the host owns.
        BorvPanelGroup group;
        group.AddPanel(first);
        group.AddPanel(second);
        // Collapsed before it joins, so this panel enters the group without competing with the
        // first one for the expanded place.
        third->SetCollapse(true, false);
        group.AddPanel(third);
        // A second expanded panel is collapsed on joining.
        QVERIFY(!first->IsCollapsed());
        QVERIFY(second->IsCollapsed());
        QCOMPARE(group.GetExpandedPanel(), first);
        third->GetHeaderBtn()->click();
        QVERIFY(!third->IsCollapsed());
        QVERIFY(first->IsCollapsed());
        QVERIFY(second->IsCollapsed());
        QCOMPARE(group.GetExpandedPanel(), third);
        // Clicking the expanded panel closes it without opening another. A group with nothing
        // expanded is a valid state, reported as a null pointer.
        third->GetHeaderBtn()->click();
        QVERIFY(first->IsCollapsed() && second->IsCollapsed() && third->IsCollapsed());
        QVERIFY(group.GetExpandedPanel() == nullptr);
        // A panel deleted before the group drops out.
        delete second;
        // Makes the group handle an expansion with just the first and third panels left.
        first->GetHeaderBtn()->click();
        QCOMPARE(group.GetExpandedPanel(), first);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short") << "Recording" << false;
        QTest::newRow("long plain")
            << "Recording schedule of every camera on the north side of the building, weekdays and weekends"
            << true;
        // The same sentence as the plain row, set in tags, so the markup alone decides the
        // different outcome. Cutting such a string by characters could split a tag or lose the
        // closing one.
        QTest::newRow("rich text is never elided") << "<b>Recording schedule of every camera on the north "
                                                      "side of the building, weekdays and weekends</b>"
                                                   << false;
    }
    void titles()
    {
        QFETCH(QString, title);
        QFETCH(bool, elided);
        QWidget host;
        BorvPanel *panel = MakePanel(&host, 40);
        panel->SetTitle(title);
        // The panel keeps the full title; shortening affects the button's text alone, which is why
        // the two are compared separately.
        QCOMPARE(panel->GetTitle(), title);
        QCOMPARE(panel->GetHeaderBtn()->text() != title, elided);
        if (elided) {
            // 0x2026 is the single ellipsis character, not three dots.
            QVERIFY(panel->GetHeaderBtn()->text().endsWith(QChar(0x2026)));
        }
    }

    // A fontPx of 0 leaves the font alone, and 300 is the width MakePanel already gives, so each
    // row but the last changes one thing and the last changes none.
    void titleFollowsRoomAndFont_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("fontPx");
        QTest::addColumn<bool>("hintIcon");
        QTest::newRow("wider content") << 900 << 0 << false;
        QTest::newRow("narrower content") << 120 << 0 << false;
        QTest::newRow("larger font") << 300 << 30 << false;
        QTest::newRow("hint icon takes room") << 300 << 0 << true;
        QTest::newRow("nothing changed") << 300 << 0 << false;
    }
    // A title set once follows later changes of its room and font as a title set after them.
    void titleFollowsRoomAndFont()
    {
        QFETCH(int, width);
        QFETCH(int, fontPx);
        QFETCH(bool, hintIcon);
        const QString title = QStringLiteral("Recording schedule of every camera on the north side");
        QWidget host;
        // This panel has its title before anything changes; the other one gets its title after
        // everything is in place and serves as the reference.
        BorvPanel *before = MakePanel(&host, 40);
        before->SetTitle(title);
        auto *afterContent = new QWidget;
        afterContent->setFixedSize(width, 40);
        BorvPanel *after = new BorvPanel(&host);
        // Font and icon change on both panels here, after the first has been given its title and
        // before the second has one.
        for (BorvPanel *panel : {before, after}) {
            if (fontPx > 0) {
                QFont font = panel->GetHeaderBtn()->font();
                font.setPixelSize(fontPx);
                panel->GetHeaderBtn()->setFont(font);
            }
            if (hintIcon) {
                panel->EnableHintIcon(true);
            }
        }
        before->GetContentWidget()->setFixedSize(width, 40);
        // The same string again, now with the new width, font and icon. The text must be fitted to
        // the present room even though the title itself is unchanged.
        before->SetTitle(title);
        after->SetContentWidget(afterContent);
        after->SetTitle(title);
        QCOMPARE(before->GetHeaderBtn()->text(), after->GetHeaderBtn()->text());
    }

    void clearTitleStatus_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("after");
        // The title carries the separator that leads to a status. Clearing the status takes the
        // trailing " - " along, so "Storage - " ends as "Storage"; a title without it comes back
        // as it was.
        QTest::newRow("with separator") << "Storage - "
                                        << "Storage";
        QTest::newRow("without separator") << "Storage"
                                           << "Storage";
    }
    void clearTitleStatus()
    {
        QFETCH(QString, title);
        QFETCH(QString, after);
        QWidget host;
        BorvPanel *panel = MakePanel(&host, 40);
        panel->SetTitle(title);
        panel->SetTitleStatus(QStringLiteral("- <b>3 disks</b>"));
        panel->ClearTitleStatus();
        // Read from the button, since that is where title and status are shown together.
        QCOMPARE(panel->GetHeaderBtn()->text(), after);
    }

    void nullContentKeepsTheOld()
    {
        JournalCapture journal;
        QWidget host;
        BorvPanel *panel = MakePanel(&host, 40);
        QWidget *content = panel->GetContentWidget();
        // A null widget is refused with a journal line, and the panel goes on with the content it
        // had.
        panel->SetContentWidget(nullptr);
        QCOMPARE(panel->GetContentWidget(), content);
        QVERIFY(journal.Contains(QStringLiteral("Error: pWidget is NULL")));
    }

    void initFldsetRefusals_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("line");
        QTest::newRow("null field set") << 0 << "Field set for init is null.";
        QTest::newRow("null content") << 1 << "Content for field set is null.";
        // Compared letter for letter with the journal, so the spelling here has to stay the same
        // as in the logged message.
        QTest::newRow("body as content") << 2 << "Content shoud not be field set's body widget.";
    }
    void initFldsetRefusals()
    {
        QFETCH(int, which);
        QFETCH(QString, line);
        JournalCapture journal;
        BorvFieldSet fieldSet;
        // Taken before the call, so the last check can tell that a refused call left the content
        // in place.
        QWidget *before = fieldSet.GetContentWidget();
        switch (which) {
            case 0:
                InitFldset(nullptr, FixedContent(10, 10), true);
                break;
            case 1:
                InitFldset(&fieldSet, nullptr, true);
                break;
            // The body is the widget that holds the content, so accepting it as content would put
            // it inside itself.
            default:
                InitFldset(&fieldSet, fieldSet.GetBodyWidget(), true);
                break;
        }
        QVERIFY(journal.Contains(line));
        QCOMPARE(fieldSet.GetContentWidget(), before);
    }

    void initFldsetTwiceRefits()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *fieldSet = new BorvFieldSet(&host);
        layout->addWidget(fieldSet);
        // Content with a layout instead of a fixed size, so that its height grows when a row is
        // added.
        auto *content = new QWidget;
        auto *rows = new QVBoxLayout(content);
        auto *label = new QLabel(QStringLiteral("Keep recordings for 30 days"), content);
        rows->addWidget(label);
        InitFldset(fieldSet, content, true);
        QCOMPARE(fieldSet->GetContentWidget(), content);
        host.resize(400, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Auto width: the content is as wide as the field set.
        QTRY_COMPARE(content->width(), fieldSet->width());
        // Measured once the window is exposed and the width has settled, as the height to compare
        // the refit with.
        const int before = fieldSet->GetBodyWidget()->height();
        auto *added = new QLabel(QStringLiteral("Overwrite the oldest recordings"), content);
        rows->addWidget(added);
        // A child created under a visible parent starts hidden, and a layout leaves hidden widgets
        // out of its size. Without this call the refit would still measure one row.
        added->show();
        // Passing the content that is already installed keeps it and measures it again, which is
        // how a caller refits the field set after adding rows.
        InitFldset(fieldSet, content, true);
        QCOMPARE(fieldSet->GetContentWidget(), content);
        QVERIFY(fieldSet->GetBodyWidget()->height() > before);
    }

    void fieldSetTitleStyledAsFieldSets_data()
    {
        QTest::addColumn<bool>("hostShown");
        QTest::addColumn<bool>("polishAtOnce");
        QTest::newRow("made in a hidden window") << false << false;
        QTest::newRow("made in a shown window") << true << false;
        QTest::newRow("made in a shown window, polished at once") << true << true;
    }
    // However the field set is made, its title ends styled by the field-set rules: styling it
    // again as a field set's title changes nothing.
    void fieldSetTitleStyledAsFieldSets()
    {
        QFETCH(bool, hostShown);
        QFETCH(bool, polishAtOnce);
        QWidget host;
        host.resize(400, 200);
        auto *layout = new QVBoxLayout(&host);
        if (hostShown) {
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
        }
        auto *fieldSet = new BorvFieldSet(&host);
        if (polishAtOnce) {
            // Applies the style before the field set has a title or a place in the layout, instead
            // of leaving it to the first showing.
            fieldSet->ensurePolished();
        }
        fieldSet->SetTitle(QStringLiteral("Status"));
        layout->addWidget(fieldSet);
        // Needed when the host is already visible, because showing a parent again does not show a
        // child created since.
        fieldSet->show();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QPushButton *title = fieldSet->GetHeaderBtn();
        const QFont font = title->font();
        const QPalette palette = title->palette();
        const QImage shown = title->grab().toImage();
        // Unpolish and polish make the style work out its rules for the button afresh. If the
        // title was already styled correctly, font, text colour and picture come out equal to the
        // copies taken above.
        title->style()->unpolish(title);
        title->style()->polish(title);
        QCOMPARE(title->font(), font);
        QCOMPARE(title->palette().color(QPalette::ButtonText), palette.color(QPalette::ButtonText));
        QCOMPARE(title->grab().toImage(), shown);
    }

    void setWidgetsStacksWithStretch()
    {
        BorvFieldSet fieldSet;
        // Even an empty list installs the vertical layout. Its one item is the stretch, which the
        // layout reports as a spacer and which keeps widgets packed at the top.
        fieldSet.SetWidets({});
        auto *layout = qobject_cast<QVBoxLayout *>(fieldSet.GetContentWidget()->layout());
        QVERIFY(layout != nullptr);
        QCOMPARE(layout->count(), 1);
        QVERIFY(layout->itemAt(0)->spacerItem() != nullptr);
        QCOMPARE(layout->contentsMargins(), QMargins(4, 8, 4, 8));
        QCOMPARE(layout->spacing(), 4);
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPanel)
#include "tst_Panel.moc"
