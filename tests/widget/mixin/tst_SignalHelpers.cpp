// Signal helpers: the listener's signals and interception, the signal blocker's restore of the
// previous blocked state, the signal disabler's reconnection, and the deferred page.

#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/mixin/BorvListener.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/mixin/BorvSignalDisabler.h"
#include "widget/tab/BorvDelayInitPage.h"

namespace {

// Counts the mouse presses and releases that reach it.
class PressCounter : public QWidget
{
public:
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void SigValue(int value);
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<int> values;

public slots:
    void SlotValue(int value) { values.append(value); }
};

void SendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(5, 5), widget->mapToGlobal(QPoint(5, 5)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

class TestSignalHelpers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void listenerReportsLeftButtonOnly_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("pressSignals");
        QTest::newRow("left") << int(Qt::LeftButton) << 1;
        QTest::newRow("right") << int(Qt::RightButton) << 0;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 0;
    }
    void listenerReportsLeftButtonOnly()
    {
        QFETCH(int, button);
        QFETCH(int, pressSignals);
        PressCounter watched;
        auto *listener = new BorvListener(&watched);
        QCOMPARE(listener->parent(), &watched);
        QSignalSpy pressed(listener, &BorvListener::SigMouseLeftPressed);
        SendMouse(&watched, QEvent::MouseButtonPress, Qt::MouseButton(button));
        QCOMPARE(pressed.count(), pressSignals);
        QCOMPARE(watched.presses, 1);
        if (pressSignals) {
            QCOMPARE(pressed.at(0).at(0).value<QWidget *>(), static_cast<QWidget *>(&watched));
        }
    }

    void interceptStopsOnlyTheReportedEvent()
    {
        PressCounter watched;
        auto *listener = new BorvListener(&watched);
        bool interceptNext = true;
        connect(listener, &BorvListener::SigMouseLeftPressed, this, [&](QWidget *, QMouseEvent *) {
            if (interceptNext) {
                qobject_cast<BorvListener *>(sender())->SetInterceptEvent(true);
                interceptNext = false;
            }
        });
        SendMouse(&watched, QEvent::MouseButtonPress, Qt::LeftButton);
        QCOMPARE(watched.presses, 0);
        // The flag is cleared at the start of every event.
        SendMouse(&watched, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(watched.releases, 1);
        SendMouse(&watched, QEvent::MouseButtonPress, Qt::LeftButton);
        QCOMPARE(watched.presses, 1);
    }

    void listenerFollowsGeometryAndVisibility()
    {
        QWidget parent;
        auto *watched = new QWidget(&parent);
        auto *listener = new BorvListener(watched);
        QSignalSpy resized(listener, &BorvListener::SigResizeListened);
        QSignalSpy moved(listener, &BorvListener::SigMoveListened);
        QSignalSpy shown(listener, &BorvListener::SigShowListened);
        QSignalSpy hidden(listener, &BorvListener::SigHideListened);
        parent.show();
        watched->resize(50, 40);
        watched->move(7, 9);
        watched->hide();
        QVERIFY(resized.count() >= 1);
        QVERIFY(moved.count() >= 1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(hidden.count(), 1);
    }

    void blockerRestoresPreviousState_data()
    {
        QTest::addColumn<bool>("blockedBefore");
        QTest::newRow("was blocked") << true;
        QTest::newRow("was not blocked") << false;
    }
    void blockerRestoresPreviousState()
    {
        QFETCH(bool, blockedBefore);
        Emitter emitter;
        emitter.blockSignals(blockedBefore);
        QSignalSpy spy(&emitter, &Emitter::SigValue);
        {
            BorvSignalBlocker blocker(&emitter);
            QVERIFY(emitter.signalsBlocked());
            emit emitter.SigValue(1);
            QCOMPARE(spy.count(), 0);
        }
        QCOMPARE(emitter.signalsBlocked(), blockedBefore);
    }

    void blockerOnListSkipsNullAndKeepsFirstState()
    {
        Emitter first;
        Emitter second;
        second.blockSignals(true);
        QList<QObject *> objects{&first, nullptr, &second, &first};
        {
            BorvSignalBlocker blocker(objects);
            QVERIFY(first.signalsBlocked());
            QVERIFY(second.signalsBlocked());
        }
        // Listed twice: still restored to the state before the guard, not to "blocked".
        QVERIFY(!first.signalsBlocked());
        QVERIFY(second.signalsBlocked());
        QCOMPARE(objects.size(), 4);
    }

    void disablerCutsAndRestoresAnExistingConnection()
    {
        Emitter emitter;
        Receiver receiver;
        connect(&emitter, SIGNAL(SigValue(int)), &receiver, SLOT(SlotValue(int)));
        {
            BorvSignalDisabler disabler(&emitter, SIGNAL(SigValue(int)), &receiver, SLOT(SlotValue(int)));
            QCOMPARE(disabler.CutCount(), 1);
            emit emitter.SigValue(1);
            QVERIFY(receiver.values.isEmpty());
        }
        emit emitter.SigValue(2);
        QCOMPARE(receiver.values, QList<int>{2});
    }

    void disablerDoesNotCreateAMissingConnection()
    {
        Emitter emitter;
        Receiver receiver;
        {
            BorvSignalDisabler disabler(&emitter, SIGNAL(SigValue(int)), &receiver, SLOT(SlotValue(int)));
            QCOMPARE(disabler.CutCount(), 0);
        }
        emit emitter.SigValue(3);
        QVERIFY(receiver.values.isEmpty());
    }

    // The receiver deleted inside the guard's scope: nothing is connected to it again (the
    // guard held it weakly), so the next emission reaches no deleted object.
    void disablerOutlivedByItsReceiver()
    {
        Emitter emitter;
        auto *receiver = new Receiver;
        connect(&emitter, SIGNAL(SigValue(int)), receiver, SLOT(SlotValue(int)));
        {
            BorvSignalDisabler disabler(&emitter, SIGNAL(SigValue(int)), receiver, SLOT(SlotValue(int)));
            QCOMPARE(disabler.CutCount(), 1);
            delete receiver;
        }
        emit emitter.SigValue(6);
        auto *sender = new Emitter;
        Receiver kept;
        connect(sender, SIGNAL(SigValue(int)), &kept, SLOT(SlotValue(int)));
        {
            BorvSignalDisabler disabler(sender, SIGNAL(SigValue(int)), &kept, SLOT(SlotValue(int)));
            delete sender;
        }
        QVERIFY(kept.values.isEmpty());
    }

    void disablerRestoresEveryDuplicateConnection()
    {
        Emitter emitter;
        Receiver receiver;
        connect(&emitter, SIGNAL(SigValue(int)), &receiver, SLOT(SlotValue(int)));
        connect(&emitter, SIGNAL(SigValue(int)), &receiver, SLOT(SlotValue(int)));
        {
            BorvSignalDisabler disabler(&emitter, SIGNAL(SigValue(int)), &receiver, SLOT(SlotValue(int)));
            QCOMPARE(disabler.CutCount(), 2);
        }
        emit emitter.SigValue(4);
        QCOMPARE(receiver.values, (QList<int>{4, 4}));
    }

    void disablerRestoresTheNamedConnectionType()
    {
        Emitter emitter;
        Receiver receiver;
        connect(&emitter, SIGNAL(SigValue(int)), &receiver, SLOT(SlotValue(int)), Qt::QueuedConnection);
        {
            BorvSignalDisabler disabler(&emitter, SIGNAL(SigValue(int)), &receiver, SLOT(SlotValue(int)),
                                        Qt::QueuedConnection);
        }
        emit emitter.SigValue(5);
        // Queued: nothing arrives before the event loop runs.
        QVERIFY(receiver.values.isEmpty());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(receiver.values, QList<int>{5});
    }

    void delayInitPageRunsOnceOnFirstShow()
    {
        BorvDelayInitPage page;
        int runs = 0;
        bool initedDuringRun = false;
        page.SetInitFunc([&]() {
            ++runs;
            initedDuringRun = page.IsInited();
            // A show during the initialisation must not start it again.
            page.hide();
            page.show();
        });
        QVERIFY(!page.IsInited());
        page.show();
        page.hide();
        page.show();
        QCOMPARE(runs, 1);
        QVERIFY(initedDuringRun);
        QVERIFY(page.IsInited());
    }

    void delayInitPageKeepsItsData()
    {
        BorvDelayInitPage page;
        Json::Value data;
        data["path"] = "/share/archive";
        page.SetInitData(data);
        data["path"] = "changed";
        QCOMPARE(QString::fromStdString(page.GetInitData()["path"].asString()),
                 QStringLiteral("/share/archive"));
        page.show();  // no function: the page stays empty and keeps its data
        QVERIFY(page.IsInited());
        QCOMPARE(QString::fromStdString(page.GetInitData()["path"].asString()),
                 QStringLiteral("/share/archive"));
    }
};

QTEST_MAIN(TestSignalHelpers)
#include "tst_SignalHelpers.moc"
