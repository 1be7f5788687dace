// Radio option window: one radio per choice with its hint behind an info icon (as text), the
// first choice checked, OK closing and then answering the checked index, Cancel and the header's
// close button answering nothing, and an empty list answering -1.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvRadioOptionWindow.h"

// Checks how a BorvRadioOptionWindow is answered, by clicking its buttons and recording what
// SigOptionChosen delivers. closing() runs once for each row of closing_data(), which Qt Test
// pairs with it by the _data suffix. A row picks a radio, then leaves the window in one of three
// ways. The two remaining tests work on a window of their own without a frame or an app: one
// compares button positions, the other answers from an empty list.
class tst_RadioOptionWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        // A value of -1 means that no radio is clicked, so that row answers with the choice
        // checked from the start.
        QTest::addColumn<int>("choose");
        // A list, not a single int: an empty list stands for no signal at all, and a second
        // emission fails the comparison as well.
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("ok with the first") << QStringLiteral("ok") << -1 << QList<int>{0};
        QTest::newRow("ok with the second") << QStringLiteral("ok") << 1 << QList<int>{1};
        QTest::newRow("cancel") << QStringLiteral("cancel") << 1 << QList<int>();
        QTest::newRow("header close") << QStringLiteral("header") << 1 << QList<int>();
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(int, choose);
        QFETCH(QList<int>, answers);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvRadioOptionWindow window(
            QStringLiteral("Import conflict"), QStringLiteral("A card number exists already."),
            {{QStringLiteral("Keep the existing cardholder"), QString()},
             {QStringLiteral("Replace it"), QStringLiteral("<b>Overwrites</b> the record")}});
        window.Show(app);
        QVERIFY(window.isVisible());
        QButtonGroup *group = window.GetButtonGroup();
        QCOMPARE(group->buttons().size(), 2);
        QCOMPARE(group->checkedId(), 0);
        // Two choices but one icon: the first choice has an empty hint and so gets none. The
        // shared parent widget checked below ties the icon to the second radio.
        const QList<BorvInfoIcon *> icons = window.GetContainer()->findChildren<BorvInfoIcon *>();
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons[0]->parentWidget(), group->button(1)->parentWidget());
        // The hint's markup has to arrive escaped, "<b>" as "&lt;b&gt;". Otherwise a tool tip
        // would render it as bold instead of showing it as written.
        QVERIFY(icons[0]->toolTip().contains(QStringLiteral("&lt;b&gt;Overwrites")));
        if (choose >= 0) {
            QTest::mouseClick(group->button(choose), Qt::LeftButton);
        }
        QList<int> got;
        bool hiddenWhenAnswered = false;
        connect(&window, &BorvRadioOptionWindow::SigOptionChosen, this, [&](int index) {
            got.append(index);
            // Hiding and answering have both happened by the time the click returns, so their
            // order can be seen only from inside the slot.
            hiddenWhenAnswered = window.isHidden();
        });
        if (how == QLatin1String("ok")) {
            QTest::mouseClick(window.GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
        } else if (how == QLatin1String("cancel")) {
            QTest::mouseClick(window.GetButton(BOTTOM_BTN_CANCEL), Qt::LeftButton);
        } else {
            // The signal is emitted directly, which checks the window's reaction to it and not the
            // header's button.
            emit window.SigCloseClicked();
        }
        QVERIFY(window.isHidden());
        // The cancel and header rows have checked the second radio first, so a changed choice must
        // still answer nothing.
        QCOMPARE(got, answers);
        if (!answers.isEmpty()) {
            QVERIFY(hiddenWhenAnswered);
        }
    }

    void okStandsLeftOfCancel()
    {
        BorvRadioOptionWindow window(QStringLiteral("Choose"), QString(),
                                     {{QStringLiteral("Only"), QString()}});
        window.resize(500, 300);
        // Showing the window activates its layout. Before that the buttons have no laid-out
        // positions to compare.
        window.QWidget::show();
        // mapTo() brings both origins into window coordinates, so the comparison holds whatever
        // parents the buttons have.
        QVERIFY(window.GetButton(BOTTOM_BTN_OK)->mapTo(&window, QPoint()).x() <
                window.GetButton(BOTTOM_BTN_CANCEL)->mapTo(&window, QPoint()).x());
    }

    void noOptionsAnswersMinusOne()
    {
        BorvRadioOptionWindow window(QStringLiteral("Choose"), QString(), {});
        QSignalSpy chosen(&window, &BorvRadioOptionWindow::SigOptionChosen);
        // click() works on a button that is not shown, so the window stays hidden here.
        window.GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), -1);
    }
};

QTEST_MAIN(tst_RadioOptionWindow)
#include "tst_RadioOptionWindow.moc"
