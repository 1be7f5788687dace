// USB storage devices: the current device kept by id across refreshes, ejecting, the capacity
// answers (at once with no device), the local worker over a node table in a test folder with
// helpers that record their calls, and the menu's states and heights.

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "desktop/usb/USBDevMgr.h"
#include "desktop/usb/USBItemWidget.h"
#include "desktop/usb/USBMenuWidget.h"
#include "desktop/usb/UsbLocalWorker.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/window/MainDialogBase.h"

namespace {
// With no path given, the mount path is made from the id: Device("a") sits at /mnt/a. A test that
// needs a directory which really exists passes its own path.
UsbDevInfo Device(const QString &id, int free = 100, const QString &path = QString())
{
    UsbDevInfo info;
    info.devId = id;
    info.freeSpace = free;
    info.mountPath = path.isEmpty() ? QStringLiteral("/mnt/") + id : path;
    info.product = QStringLiteral("Stick ") + id;
    return info;
}

// Keeps the order of the list, so comparing the result checks the order of the devices as well as
// which ones are there.
QStringList Ids(const QList<UsbDevInfo> &list)
{
    QStringList ids;
    for (const UsbDevInfo &info : list) {
        ids << info.devId;
    }
    return ids;
}

// A worker whose list is set by the test; a query reports it, an eject removes the device.
class ListWorker : public UsbBaseWorker
{
public:
    // Emits nothing: the new list reaches the manager only with the next SlotQueryUsbDevice.
    void Set(const QList<UsbDevInfo> &list) { m_list = list; }
    void SlotQueryUsbDevice() override { emit SigUpdateMgr(m_list); }
    // DevId is a position in the list here, not the devId string. Each call is recorded, also one
    // out of range, which removes nothing. No update is emitted, so the manager's list stays as it
    // was until the next query.
    void SlotEjectUsb(int DevId) override
    {
        ejected << DevId;
        if (DevId >= 0 && DevId < m_list.size()) {
            m_list.removeAt(DevId);
        }
    }
    QList<int> ejected;
};
}  // namespace

class CapReceiver : public QObject
{
    Q_OBJECT
public:
    QStringList answers;
public slots:
    // Joins both arguments into one string to compare: "/x" and 5 give "/x:5", and the answer with
    // no device is ":0".
    void SlotCap(const QString &path, int freeMb) { answers << QStringLiteral("%1:%2").arg(path).arg(freeMb); }
};

class TestUSBDevMgr : public QObject
{
    Q_OBJECT

private:
    MainDialogBase *m_dialog = nullptr;
    // One manager serves the whole run, so its worker, list and choice carry over from one test to
    // the next. Tests that depend on them set them first.
    USBDevMgr *Mgr() { return USBDevMgr::GetInstance(); }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // Must exist before menuStates, which looks for the eject question among this dialog's
        // children.
        m_dialog = new MainDialogBase();
        m_dialog->resize(1280, 720);
        m_dialog->show();
    }
    void cleanupTestCase() { delete m_dialog; }

    // Has to stay the first test: Qt Test runs the slots in the order they are declared, and the
    // later ones put devices into the shared manager.
    void clientAnswersNoDeviceAtOnce()
    {
        CapReceiver receiver;
        Mgr()->GetCap(&receiver, SLOT(SlotCap(QString, int)));
        QTRY_COMPARE(receiver.answers, QStringList{":0"});
        QCOMPARE(Mgr()->GetCurrentIndex(), -1);
        // Answered once: the connection is gone.
        emit Mgr()->SigGetCapDone(QStringLiteral("/x"), 5);
        // Gives a queued delivery the chance to run; a connection still in place would add "/x:5"
        // as a second answer.
        QCoreApplication::processEvents();
        QCOMPARE(receiver.answers.size(), 1);
    }

    void choiceAcrossRefreshes_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("index");
        // The choice is b, at 1 in the first list and at 0 in the second, so the index has to move
        // with the id.
        QTest::newRow("same device in the other order") << QStringList{"a", "b"} << 1 << QStringList{"b", "a"} << 0;
        // With b gone the choice falls back to the first entry, here c, although a was in both
        // lists.
        QTest::newRow("chosen device gone") << QStringList{"a", "b"} << 1 << QStringList{"c", "a"} << 0;
        // Setting -1 must really drop the choice. If a were still remembered from the first list,
        // the index after the refresh would be 1.
        QTest::newRow("no choice yet") << QStringList{"a", "b"} << -1 << QStringList{"b", "a"} << 0;
        QTest::newRow("list emptied") << QStringList{"a", "b"} << 0 << QStringList{} << -1;
    }
    void choiceAcrossRefreshes()
    {
        QFETCH(QStringList, before);
        QFETCH(int, chosen);
        QFETCH(QStringList, after);
        QFETCH(int, index);
        QList<UsbDevInfo> first, second;
        for (const QString &id : before) {
            first << Device(id);
        }
        for (const QString &id : after) {
            second << Device(id);
        }
        Mgr()->SlotUpdateUsbList(first);
        // Has to come after the first update, because the index refers to the list held at that
        // moment.
        Mgr()->SetCurrentIndex(chosen);
        Mgr()->SlotUpdateUsbList(second);
        QCOMPARE(Mgr()->GetCurrentIndex(), index);
    }

    void ejectClearsTheChoice()
    {
        auto *worker = new ListWorker;
        worker->Set({Device("a"), Device("b")});
        Mgr()->ReplaceWorker(worker);
        QSignalSpy lists(Mgr(), &USBDevMgr::SigGetListDone);
        Mgr()->GetList(nullptr, nullptr);
        // No event loop runs between the call and this check, so the list has to be reported
        // before GetList returns.
        QCOMPARE(lists.count(), 1);
        Mgr()->SetCurrentIndex(1);
        // With two devices the valid positions are 0 and 1. The values just outside must neither
        // reach the worker nor disturb the choice.
        Mgr()->SlotEjectUSB(-1);
        Mgr()->SlotEjectUSB(2);
        QVERIFY(worker->ejected.isEmpty());
        QCOMPARE(Mgr()->GetCurrentIndex(), 1);
        Mgr()->SlotEjectUSB(1);
        QCOMPARE(worker->ejected, QList<int>{1});
        // ListWorker reports nothing on an eject, so the manager itself has to clear the choice at
        // once.
        QCOMPARE(Mgr()->GetCurrentIndex(), -1);
        Mgr()->GetList(nullptr, nullptr);
        QCOMPARE(Mgr()->GetCurrentIndex(), 0);  // the next refresh chooses the first left
        QCOMPARE(Ids(Mgr()->GetDevList()), QStringList{"a"});
    }

    void capacityOfTheCurrentDevice()
    {
        QTemporaryDir mounted;
        auto *worker = new ListWorker;
        // An existing directory is enough to count as mounted. The two free values differ, so an
        // answer shows which device it came from and whether the listed value was used.
        worker->Set({Device("a", 700, mounted.path()), Device("b", 900, QStringLiteral("/nonexistent/usb"))});
        Mgr()->ReplaceWorker(worker);
        Mgr()->GetList(nullptr, nullptr);
        Mgr()->SetCurrentIndex(0);
        CapReceiver receiver;
        // Mounted: the path at once, without asking the worker.
        Mgr()->GetCap(&receiver, SLOT(SlotCap(QString, int)));
        // The free space in this immediate answer is 0; the 700 from the list is not passed on.
        QTRY_COMPARE(receiver.answers, QStringList{mounted.path() + ":0"});
        // Not mounted: the answer comes with the next list.
        Mgr()->SetCurrentIndex(1);
        receiver.answers.clear();
        Mgr()->GetCap(&receiver, SLOT(SlotCap(QString, int)));
        QTRY_COMPARE(receiver.answers, QStringList{"/nonexistent/usb:900"});
    }

    void localWorkerFollowsNodes()
    {
        QTemporaryDir dir;
        const QString node1 = dir.filePath("sdx1");
        const QString node2 = dir.filePath("sdy1");
        // The helpers capture this list and mountFails by reference. Both must outlive the worker,
        // and changing mountFails later changes what the helpers already handed over return.
        QStringList calls;
        bool mountFails = false;
        UsbLocalWorker::Helpers helpers;
        helpers.mount = [&](const QString &node, const QString &point) {
            // Only the file name is recorded, so the expected text does not depend on the name of
            // the temporary folder.
            calls << "mount " + QFileInfo(node).fileName() + " " + point;
            return mountFails ? -1 : 0;
        };
        helpers.unmount = [&](const QString &point) {
            calls << "unmount " + point;
            return 0;
        };
        helpers.freeSpaceKb = [](const QString &) { return qint64(2048); };
        UsbLocalWorker worker({{node1, "/m/usb1"}, {node2, "/m/usb2"}}, helpers);
        QSignalSpy updates(&worker, &UsbBaseWorker::SigUpdateMgr);

        // Neither node exists yet, so the query must not touch any mount point.
        worker.SlotQueryUsbDevice();
        QCOMPARE(worker.GetList().size(), 0);
        QVERIFY(calls.isEmpty());

        // A plain empty file stands for a plugged-in device; the temporary QFile closes again at
        // the end of the statement.
        QFile(node1).open(QIODevice::WriteOnly);
        worker.SlotQueryUsbDevice();
        // The order counts: the mount point is released before the node is mounted on it.
        QCOMPARE(calls, (QStringList{"unmount /m/usb1", "mount sdx1 /m/usb1"}));
        QCOMPARE(worker.GetList().size(), 1);
        QCOMPARE(worker.GetList().first().freeSpace, 2048);
        QCOMPARE(worker.GetList().first().fileSystem, QStringLiteral("lmxMount"));
        QVERIFY(worker.GetWatchedFiles().contains(node1));

        // Ejected by the user: stays out while the node exists.
        calls.clear();
        worker.SlotEjectUsb(0);
        QCOMPARE(calls, QStringList{"unmount /m/usb1"});
        worker.SlotQueryUsbDevice();
        QCOMPARE(worker.GetList().size(), 0);
        QCOMPARE(worker.GetEjectedList(), QStringList{node1});
        // Pulled out and plugged in again: mounted again.
        QFile::remove(node1);
        // Called by hand, since no event loop runs in this test to deliver a file notice. The node
        // is removed first because the eject mark lasts while it exists.
        worker.SlotDevPathChange(node1);
        QVERIFY(worker.GetEjectedList().isEmpty());
        QFile(node1).open(QIODevice::WriteOnly);
        worker.SlotQueryUsbDevice();
        QCOMPARE(worker.GetList().size(), 1);

        // A failed mount lists nothing.
        mountFails = true;
        QFile(node2).open(QIODevice::WriteOnly);
        worker.SlotQueryUsbDevice();
        QCOMPARE(worker.GetList().size(), 1);
        // One update for each of the five SlotQueryUsbDevice calls above; the eject and the path
        // change are expected to add none.
        QCOMPARE(updates.count(), 5);
    }
    void failedUnmountKeepsTheDevice()
    {
        QTemporaryDir dir;
        const QString node = dir.filePath("sdz1");
        QFile(node).open(QIODevice::WriteOnly);
        UsbLocalWorker::Helpers helpers;
        helpers.mount = [](const QString &, const QString &) { return 0; };
        // This also fails the unmount that comes before a mount, so the device being listed shows
        // that such a failure does not stop the mount.
        helpers.unmount = [](const QString &) { return -1; };
        helpers.freeSpaceKb = [](const QString &) { return qint64(1); };
        UsbLocalWorker worker({{node, "/m/usb3"}}, helpers);
        worker.SlotQueryUsbDevice();
        worker.SlotEjectUsb(0);
        QCOMPARE(worker.GetList().size(), 1);
        QVERIFY(worker.GetEjectedList().isEmpty());
    }
    void clientWorkerWatchesNothing()
    {
        UsbLocalWorker worker;
        QSignalSpy updates(&worker, &UsbBaseWorker::SigUpdateMgr);
        // With an empty node table a query still reports once, with an empty list, so a caller
        // waiting for the list gets its answer.
        worker.SlotQueryUsbDevice();
        QCOMPARE(updates.count(), 1);
        QVERIFY(updates.first().first().value<QList<UsbDevInfo>>().isEmpty());
        QVERIFY(worker.GetWatchedFiles().isEmpty());
    }

    void menuStates_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<int>("height");
        QTest::newRow("none") << QStringList{} << 171;
        QTest::newRow("two") << QStringList{"a", "b"} << 121;
    }
    void menuStates()
    {
        QFETCH(QStringList, devices);
        QFETCH(int, height);
        auto *worker = new ListWorker;
        QList<UsbDevInfo> list;
        for (const QString &id : devices) {
            list << Device(id);
        }
        worker->Set(list);
        // Must precede the menu, which is built from the devices the manager gets from this
        // worker.
        Mgr()->ReplaceWorker(worker);
        auto *button = new QPushButton(m_dialog);
        button->setCheckable(true);
        auto *menuPtr = new USBMenuWidget(button, nullptr);  // deleted with its button
        // Deletes the button, and the menu with it, also when a failed check leaves the function
        // early.
        QScopedPointer<QPushButton> owner(button);
        USBMenuWidget &menu = *menuPtr;
        menu.show();
        QCOMPARE(menu.height(), height);
        QCOMPARE(menu.IsEmptyShown(), devices.isEmpty());
        QCOMPARE(menu.GetItems().size(), devices.size());
        if (devices.size() == 2) {
            QCOMPARE(menu.GetItems().at(0)->GetTickButton()->text(), QStringLiteral("USB drive 1"));
            QVERIFY(menu.GetItems().at(0)->GetTickButton()->isChecked());
            menu.GetItems().at(1)->GetTickButton()->click();
            // A click on an item goes through to the manager, and the tick moves: only one device
            // can be current.
            QCOMPARE(Mgr()->GetCurrentIndex(), 1);
            QVERIFY(!menu.GetItems().at(0)->GetTickButton()->isChecked());
            // Eject asks first; the menu hides.
            menu.GetItems().at(1)->GetEjectButton()->click();
            QVERIFY(menu.isHidden());
            QVERIFY(worker->ejected.isEmpty());
            // The question is looked for under the main dialog, as the menu is hidden by now.
            const QList<BorvMsgWidget *> boxes = VisibleChildren<BorvMsgWidget>(m_dialog);
            QCOMPARE(boxes.size(), 1);
            boxes.first()->GetButton(MSG_BTN_YES)->click();
            // The eject reaches the worker only after the yes button, with the position of the
            // second item.
            QCOMPARE(worker->ejected, QList<int>{1});
        }
    }
};

QTEST_MAIN(TestUSBDevMgr)
#include "tst_USBDevMgr.moc"
