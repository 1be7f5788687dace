// Base button (eliding, tooltips, size hint, cursor), shadow button, the plain button classes and
// the revertable button group.

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvRedButton.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/button/PlayListTitleBtn.h"
#include "widget/shadow/BorvButtonShadow.h"
#include <QButtonGroup>

namespace {

// Counts the layout requests its layout receives when a child's geometry hint changes.
class LayoutHost : public QWidget
{
public:
    // Tests compare this with an earlier reading rather than with a fixed number, since showing
    // the host causes requests too.
    int layoutRequests = 0;
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            ++layoutRequests;
        }
        // Passing the event on lets the layout do its work as usual; the count is only a side
        // effect.
        return QWidget::event(event);
    }
};

// Works out the room for text from the style itself, independently of the button's own eliding, so
// the expected text does not rest on the code under test.
int ContentsWidth(BorvBaseButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

// Two toggle buttons in one group, the first one checked.
struct TwoToggleGroup
{
    // The body runs once the members below exist, in their declared order. The parent has to stay
    // first, because the others are built with its address; it is also destroyed last and deletes
    // the two toggles.
    TwoToggleGroup()
    {
        group.addButton(a);
        group.addButton(b);
        a->setChecked(true);
    }
    QWidget parent;
    BorvButtonGroup group{&parent};
    BorvToggleButton *a = new BorvToggleButton(&parent);
    BorvToggleButton *b = new BorvToggleButton(&parent);
};

}  // namespace

class TestButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // Nothing is set or shown here, so these are the values the constructor alone leaves.
    void baseButtonSetUp()
    {
        BorvBaseButton button;
        QCOMPARE(button.height(), 28);
        QCOMPARE(button.minimumWidth(), 28);
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
        QCOMPARE(button.font().pixelSize(), 12);
        QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    }

    void elidingAndTooltip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("alwaysTooltip");
        QTest::newRow("fits") << "Apply" << 200 << false;
        QTest::newRow("fits, always tooltip") << "Apply" << 200 << true;
        QTest::newRow("cut") << "Export the selected recordings to the archive" << 120 << false;
        // The tags in this name must reach the user as characters, not as bold text; the tooltip
        // check depends on the escaping.
        QTest::newRow("cut markup-like name") << "<b>Lobby</b> camera with a long name" << 110 << false;
    }
    // The width is fixed before the text is set, so the very first eliding already works with the
    // final room.
    void elidingAndTooltip()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, alwaysTooltip);
        QWidget parent;
        auto *button = new BorvBaseButton(&parent, alwaysTooltip);
        parent.show();
        button->setFixedWidth(width);
        button->setText(text);
        QCOMPARE(button->GetCompleteText(), text);
        const QString shown = button->fontMetrics().elidedText(text, Qt::ElideRight, ContentsWidth(button));
        QCOMPARE(button->text(), shown);
        // The tooltip stays empty only when the whole text is visible and it was not asked for
        // permanently; "Apply" at 200 pixels covers both cases.
        if (shown == text && !alwaysTooltip) {
            QCOMPARE(button->toolTip(), QString());
        } else {
            // The surrounding tag makes Qt treat the tooltip as rich text, so the escaped
            // "&lt;b&gt;" is shown as "<b>".
            QCOMPARE(button->toolTip(), QStringLiteral("<a>%1</a>").arg(text.toHtmlEscaped()));
        }
    }

    void resizeReElidesTheFullText()
    {
        QWidget parent;
        auto *button = new BorvBaseButton(&parent);
        const QString text = QStringLiteral("Restore the default settings of this page");
        parent.show();
        button->setFixedWidth(90);
        button->setText(text);
        // Makes sure the text was really cut at 90 pixels; otherwise the check after widening
        // would prove nothing.
        QVERIFY(button->text() != text);
        button->setFixedWidth(600);
        // The full text can only come back if the button elides from the stored text and not from
        // the shortened one it displays.
        QCOMPARE(button->text(), text);
        QCOMPARE(button->toolTip(), QString());
        QCOMPARE(button->GetCompleteText(), text);
    }

    void emptyTextClearsTextAndTooltip()
    {
        QWidget parent;
        auto *button = new BorvBaseButton(&parent);
        parent.show();
        button->setFixedWidth(60);
        button->setText(QStringLiteral("A text much longer than sixty pixels"));
        // A tooltip has to exist first, so that its absence below is the work of the empty text.
        QVERIFY(!button->toolTip().isEmpty());
        button->setText(QString());
        QCOMPARE(button->text(), QString());
        QCOMPARE(button->toolTip(), QString());
        // A resize elides again; it must start from the empty text and not bring back the earlier
        // one.
        button->setFixedWidth(300);
        QCOMPARE(button->text(), QString());
    }

    void sameTextDoesNotAskForANewLayout()
    {
        LayoutHost host;
        auto *layout = new QHBoxLayout(&host);
        auto *button = new BorvBaseButton(&host);
        layout->addWidget(button);
        host.show();
        // Delivers the requests caused by adding the button and showing the host, so they are not
        // mistaken for the effect of setText.
        QCoreApplication::sendPostedEvents();
        button->setText(QStringLiteral("Save"));
        QCoreApplication::sendPostedEvents();
        const int afterFirst = host.layoutRequests;
        // Shows that a changed text does reach the counter, without which the equality below would
        // hold trivially.
        QVERIFY(afterFirst >= 1);
        button->setText(QStringLiteral("Save"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(host.layoutRequests, afterFirst);
        // A different text after the repeated one must still ask for a layout, so the check for
        // equal text may not block real changes.
        button->setText(QStringLiteral("Save as"));
        QCoreApplication::sendPostedEvents();
        QVERIFY(host.layoutRequests > afterFirst);
    }

    // If the hint followed the shortened text, a layout would keep a narrow button narrow, and the
    // text would never get its room back.
    void sizeHintMeasuresTheFullText()
    {
        QWidget parent;
        auto *narrow = new BorvBaseButton(&parent);
        auto *wide = new BorvBaseButton(&parent);
        parent.show();
        narrow->setFixedWidth(60);
        wide->setFixedWidth(800);
        const QString text = QStringLiteral("Synchronise the time with the server now");
        narrow->setText(text);
        wide->setText(text);
        // The two show different texts at 60 and 800 pixels, so equal hints can only come from the
        // full text.
        QVERIFY(narrow->text() != wide->text());
        QCOMPARE(narrow->sizeHint(), wide->sizeHint());
        // The hint must leave space around the text, not just match its advance.
        QVERIFY(narrow->sizeHint().width() > narrow->fontMetrics().horizontalAdvance(text));
    }

    void disablingSwitchesTheCursor()
    {
        BorvBaseButton button;
        button.setEnabled(false);
        QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
        button.setEnabled(true);
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    }

    void hoverSignals()
    {
        BorvBaseButton button;
        QSignalSpy enter(&button, &BorvBaseButton::SigMouseEnter);
        QSignalSpy leave(&button, &BorvBaseButton::SigMouseLeave);
        // The events are sent straight to the button and handled before sendEvent returns, so
        // neither a window nor a real pointer is needed.
        QHoverEvent in(QEvent::HoverEnter, QPointF(1, 1), QPointF(-1, -1));
        QCoreApplication::sendEvent(&button, &in);
        QHoverEvent out(QEvent::HoverLeave, QPointF(-1, -1), QPointF(1, 1));
        QCoreApplication::sendEvent(&button, &out);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(leave.count(), 1);
    }

    void shadowButtonCarriesARemovableShadow()
    {
        QWidget parent;
        auto *button = new BorvButton(QStringLiteral("OK"), &parent);
        // The guarded pointer turns null when the shadow is deleted, which lets the test follow
        // the object after the button has let go of it.
        QPointer<BorvButtonShadow> shadow = button->Shadow();
        QVERIFY(shadow);
        // The shadow is a sibling of the button, not its child, so the button's own rectangle does
        // not clip it.
        QCOMPARE(shadow->parentWidget(), &parent);
        button->RemoveButtonShadow();
        // The button forgets the shadow at once, although the object itself may live until its
        // deferred deletion is handled.
        QVERIFY(!button->Shadow());
        // A second removal finds no shadow and must do nothing.
        button->RemoveButtonShadow();
        // Shown before any event loop has run, the button shows no shadow.
        parent.show();
        QVERIFY(!shadow || !shadow->isVisible());
        // No event loop runs in this test, so deferred deletions have to be delivered by name
        // before the pointer can be expected null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shadow);
    }

    void plainButtonClasses()
    {
        BorvRedButton red;
        BorvBlueButton blue;
        BorvToggleButton toggle;
        QCOMPARE(red.minimumWidth(), 80);
        QCOMPARE(blue.minimumWidth(), 80);
        QVERIFY(toggle.isCheckable());
        // Without its own Q_OBJECT the class would report its base class's name, and a style sheet
        // selector with this name would not match it.
        QCOMPARE(QString::fromLatin1(red.metaObject()->className()), QStringLiteral("BorvRedButton"));
    }

    void groupDirtyRevertReset_data()
    {
        // Buttons are numbered 0..2; -1 means none.
        QTest::addColumn<int>("committed");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<bool>("dirtyAfterClick");
        QTest::addColumn<int>("afterRevert");
        QTest::addColumn<int>("afterReset");
        QTest::newRow("nothing committed, user checks") << -1 << -1 << 1 << true << -1 << -1;
        // Revert returns to button 0, but Reset leaves nothing checked: with no default set, the
        // committed button does not stand in for one.
        QTest::newRow("committed 0, user checks 2") << 0 << -1 << 2 << true << 0 << -1;
        // Clicking the button already checked in an exclusive group changes nothing, so the group
        // stays unmodified.
        QTest::newRow("committed 0, user checks 0") << 0 << -1 << 0 << false << 0 << -1;
        // Three different buttons keep the results apart: click 2, Revert goes to 0, Reset goes to
        // 1.
        QTest::newRow("default 1") << 0 << 1 << 2 << true << 0 << 1;
    }
    void groupDirtyRevertReset()
    {
        QFETCH(int, committed);
        QFETCH(int, defaultButton);
        QFETCH(int, clicked);
        QFETCH(bool, dirtyAfterClick);
        QFETCH(int, afterRevert);
        QFETCH(int, afterReset);
        QWidget parent;
        BorvButtonGroup group(&parent);
        QList<QAbstractButton *> buttons;
        for (int i = 0; i < 3; ++i) {
            auto *button = new BorvRadioButton(QStringLiteral("Option %1").arg(i), &parent);
            // The id equals the index in the list, so GetOriginalId can be compared with the
            // committed column directly.
            group.addButton(button, i);
            buttons.append(button);
        }
        // With nothing checked, the null button is not in the list and indexOf gives -1, the same
        // mark the columns use for none.
        auto checkedIndex = [&]() { return buttons.indexOf(group.checkedButton()); };
        QVERIFY(!group.IsDirty());
        if (committed >= 0) {
            buttons.at(committed)->setChecked(true);
        }
        // Also called when nothing is checked; the group then records none, and its id reads -1.
        group.CommitChange();
        QCOMPARE(group.GetOriginalId(), committed);
        if (defaultButton >= 0) {
            group.SetDefault(buttons.at(defaultButton));
        }
        buttons.at(clicked)->click();
        QCOMPARE(group.IsDirty(), dirtyAfterClick);
        group.Revert();
        QCOMPARE(checkedIndex(), afterRevert);
        QVERIFY(!group.IsDirty());
        // Moves away from the reverted state again, so Reset has a change to undo.
        buttons.at(clicked)->click();
        group.Reset();
        QCOMPARE(checkedIndex(), afterReset);
        // In the "default 1" row button 0 was committed and 1 is now checked, so the group is
        // unmodified only because Reset takes the new state as the committed one.
        QVERIFY(!group.IsDirty());
        QVERIFY(group.IsDefault());
        // Qt does not let an exclusive group lose its checked button, so exclusivity has to be
        // lifted to uncheck all; it must be back on afterwards.
        QVERIFY(group.exclusive());
    }

    void clearCheckedKeepsTheGroupExclusive()
    {
        TwoToggleGroup f;
        f.group.ClearChecked();
        QVERIFY(!f.group.checkedButton());
        QVERIFY(f.group.exclusive());
        // Exercises the exclusivity as well as reading the flag: checking one after the other must
        // leave only the last checked.
        f.b->setChecked(true);
        f.a->setChecked(true);
        QVERIFY(!f.b->isChecked());
        f.group.SetEnabled(false);
        QVERIFY(!f.a->isEnabled() && !f.b->isEnabled());
    }

    // The button removed is both the committed and the default one, so Revert and Reset each meet
    // a remembered button that no longer exists. They must neither use it nor check the remaining
    // one in its place.
    void deletedOriginalButtonReadsAsNone()
    {
        TwoToggleGroup f;
        f.group.CommitChange();
        f.group.SetDefault(f.a);
        delete f.a;
        QCOMPARE(f.group.GetOriginalId(), -1);
        QVERIFY(!f.group.IsDirty());
        f.group.Revert();
        f.group.Reset();
        QVERIFY(!f.b->isChecked());
    }

    // An ordinary checkable button changes its state at the release; this one does so at the
    // press, and the toggle count shows that the release does not switch it a second time.
    void playListTitlePairChecksOnPress()
    {
        QWidget parent;
        QButtonGroup group;
        group.setExclusive(true);
        auto *first = new PlayListTitleBtn(&parent);
        auto *second = new PlayListTitleBtn(&parent);
        group.addButton(first);
        group.addButton(second);
        first->setChecked(true);
        QCOMPARE(first->height(), 36);
        QVERIFY(first->isCheckable());
        // Watches only the second button, and its count runs through both clicks, so 1 at the end
        // means the later click added no toggle.
        QSignalSpy toggles(second, &QAbstractButton::toggled);
        // The unchecked one takes the check at the press, before the release.
        QTest::mousePress(second, Qt::LeftButton);
        QVERIFY(second->isChecked());
        QVERIFY(!first->isChecked());
        QCOMPARE(toggles.count(), 1);
        QTest::mouseRelease(second, Qt::LeftButton);
        QVERIFY(second->isChecked());
        // Pressing the checked one changes nothing.
        QTest::mouseClick(second, Qt::LeftButton);
        QVERIFY(second->isChecked());
        QVERIFY(!first->isChecked());
        QCOMPARE(toggles.count(), 1);
    }
};

QTEST_MAIN(TestButtons)
#include "tst_Buttons.moc"
