// The manual recording confirmation: each type's message (one camera named in brackets, several
// as a count linked to their list), the radio buttons in their order with the right one checked,
// the choice reported by OK, Cancel and the close button, the ids of the stop request, and the
// camera list that the link opens and that closes with the window. The stop request itself and
// its failure run against the simulator in the main dialog's test.

#include <QtTest>

#include <QHeaderView>
#include <QPointer>
#include <QStandardItemModel>

#include "player/ManualRecDevicesWin.h"
#include "player/ManualRecordConfirmWindow.h"
#include "skin/CursorMgr.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvWindowHeader.h"

namespace tst_ManualRecordConfirm_ {

// Makes up to three cameras with the falling ids 12, 7 and 2, so list order and sorted order
// differ and a test can tell them apart; a fourth would get the id -3. The first name holds angle
// brackets to try the escaping, and the last part of each host counts up from 1.
QList<BorvDevInfo> Cameras(int count)
{
    QList<BorvDevInfo> cameras;
    for (int i = 0; i < count; ++i) {
        BorvDevInfo camera;
        camera.id = 12 - 5 * i;
        camera.name = i == 0 ? QStringLiteral("Gate <1>") : QStringLiteral("Camera %1").arg(i);
        camera.host = QStringLiteral("10.0.0.%1").arg(i + 1);
        cameras.append(camera);
    }
    return cameras;
}

}  // namespace tst_ManualRecordConfirm_

using namespace tst_ManualRecordConfirm_;

// Each test that opens a window first sets up a FrameFixture, which provides the main dialog the
// windows belong to. A window that is shown and then closed deletes itself through the event loop,
// so those tests hold it in a QPointer and wait for it to become null; the others delete it or
// keep it on the stack. Clicks and emitted signals stand in for the user.
class TestManualRecordConfirm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void messages_data();
    void messages();
    void buttons_data();
    void buttons();
    void choices_data();
    void choices();
    void cancelAndClose_data();
    void cancelAndClose();
    void layoutId();
    void cameraIdsInListOrder();
    void linkOpensListThatClosesWithWindow();
    void linkCursor();
};

void TestManualRecordConfirm::messages_data()
{
    // The type is the number that gets cast to the window's TYPE: 0 for preview, 1 for live view
    // and 2 for sign-in. "contains" is a fragment of the message, not all of it.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("contains");
    QTest::addColumn<bool>("link");
    QTest::newRow("preview") << 0 << 1 << "on this camera. Do you want to stop" << false;
    QTest::newRow("live view") << 1 << 3 << "for all cameras?" << false;
    // The label shows rich text, so the brackets in the name must arrive as entities or they would
    // be read as a tag. A single camera is named and gets no link.
    QTest::newRow("sign-in, one camera, name escaped") << 2 << 1 << "from camera [Gate &lt;1&gt;] has been" << false;
    QTest::newRow("sign-in, three cameras") << 2 << 3 << ">3</a> cameras has been enabled" << true;
}

void TestManualRecordConfirm::messages()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(QString, contains);
    QFETCH(bool, link);
    FrameFixture frame;
    QPointer<ManualRecordConfirmWindow> window(
        new ManualRecordConfirmWindow(static_cast<ManualRecordConfirmWindow::TYPE>(type), Cameras(count)));
    const QString text = window->GetMessageLabel()->text();
    QVERIFY2(text.contains(contains), qPrintable(text));
    // Compared with the expected flag, so rows without a link fail if one appears. The link target
    // carries the number of cameras, three in the row that has it.
    QCOMPARE(text.contains(QStringLiteral("<a href=\"#3\" style=\"color: ")), link);
    // The link has to keep its underline.
    QVERIFY(!text.contains(QStringLiteral("text-decoration: none")));
    QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Manual Recording Running"));
    // The window was never shown or closed, so nothing else deletes it.
    delete window;
}

void TestManualRecordConfirm::buttons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("stopIsFirst");
    // The first button is the default in every type, so its meaning matters: for preview and live
    // view it stops the recording, while at sign-in the order is turned round and the default
    // keeps it running.
    QTest::newRow("preview") << 0 << "Yes, I want to stop manual recording"
                             << "No, please continue to run manual recording" << true;
    QTest::newRow("live view") << 1 << "Yes, I want to stop manual recording"
                               << "No, please continue to run manual recording" << true;
    QTest::newRow("sign-in") << 2 << "Yes, please continue to run manual recording"
                             << "No, I want to stop manual recording" << false;
}

void TestManualRecordConfirm::buttons()
{
    QFETCH(int, type);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, stopIsFirst);
    FrameFixture frame;
    auto *window = new ManualRecordConfirmWindow(static_cast<ManualRecordConfirmWindow::TYPE>(type), Cameras(2));
    window->Show(nullptr);
    QCOMPARE(window->GetFirstButton()->text(), first);
    QCOMPARE(window->GetSecondButton()->text(), second);
    QVERIFY(window->GetFirstButton()->isChecked());
    QBoxLayout *content = window->GetContentLayout();
    // Positions in the layout are compared, because the getters alone would not notice buttons
    // placed in the wrong order.
    QVERIFY(content->indexOf(window->GetFirstButton()) < content->indexOf(window->GetSecondButton()));
    QCOMPARE(content->indexOf(window->GetMessageLabel()), 0);
    // The choice is tied to the stop button and not to a position, as the position depends on the
    // type.
    QCOMPARE(window->GetStopButton(), stopIsFirst ? window->GetFirstButton() : window->GetSecondButton());
    delete window;
}

void TestManualRecordConfirm::choices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("clickSecond");
    QTest::addColumn<bool>("stop");
    QTest::newRow("preview, default") << 0 << false << true;
    QTest::newRow("preview, keep") << 0 << true << false;
    QTest::newRow("live view, default") << 1 << false << true;
    QTest::newRow("live view, keep") << 1 << true << false;
    // With nothing clicked, OK reports the default. At sign-in that is to keep recording, so
    // stopped is 0 and kept is 1.
    QTest::newRow("sign-in, default") << 2 << false << false;
}

void TestManualRecordConfirm::choices()
{
    QFETCH(int, type);
    QFETCH(bool, clickSecond);
    QFETCH(bool, stop);
    FrameFixture frame;
    QPointer<ManualRecordConfirmWindow> window(
        new ManualRecordConfirmWindow(static_cast<ManualRecordConfirmWindow::TYPE>(type), Cameras(2)));
    window->Show(nullptr);
    // The spies have to be connected before the click on OK, which reports the choice and closes
    // the window.
    QSignalSpy stopped(window.data(), &ManualRecordConfirmWindow::SigStopManualRecording);
    QSignalSpy kept(window.data(), &ManualRecordConfirmWindow::SigKeepManualRecording);
    QSignalSpy cancelled(window.data(), &ManualRecordConfirmWindow::SigCancel);
    if (clickSecond) {
        window->GetSecondButton()->click();
    }
    window->GetButton(BOTTOM_BTN_OK)->click();
    // Exactly one of the two signals is sent, and once only. Closing through OK must not report a
    // cancel on top of it.
    QCOMPARE(stopped.size(), stop ? 1 : 0);
    QCOMPARE(kept.size(), stop ? 0 : 1);
    QCOMPARE(cancelled.size(), 0);
    // The deletion happens later in the event loop, so it is waited for.
    QTRY_VERIFY(!window);  // closed and deleted
}

void TestManualRecordConfirm::cancelAndClose_data()
{
    QTest::addColumn<bool>("headerClose");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close button") << true;
}

void TestManualRecordConfirm::cancelAndClose()
{
    QFETCH(bool, headerClose);
    FrameFixture frame;
    QPointer<ManualRecordConfirmWindow> window(new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_LIVEVIEW, Cameras(1)));
    window->Show(nullptr);
    QSignalSpy cancelled(window.data(), &ManualRecordConfirmWindow::SigCancel);
    QSignalSpy stopped(window.data(), &ManualRecordConfirmWindow::SigStopManualRecording);
    if (headerClose) {
        // Emits the signal of the header's close button directly, without a mouse click on it.
        emit window->SigCloseClicked();
    } else {
        window->GetButton(BOTTOM_BTN_CANCEL)->click();
    }
    // Both ways out count as one cancel and must never ask for a stop, although stop is the
    // default choice of this type.
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(stopped.size(), 0);
    QTRY_VERIFY(!window);
}

void TestManualRecordConfirm::layoutId()
{
    FrameFixture frame;
    ManualRecordConfirmWindow window(ManualRecordConfirmWindow::TYPE_LIVEVIEW, Cameras(1));
    // -1 means that no layout has been set.
    QCOMPARE(window.GetLayoutId(), -1);
    window.SetLayoutId(7);
    QCOMPARE(window.GetLayoutId(), 7);
}

void TestManualRecordConfirm::cameraIdsInListOrder()
{
    // The ids are joined in list order, with commas and no spaces; sorting them would give 2,7,12.
    // A single id has no comma.
    QCOMPARE(ManualRecordConfirmWindow::JoinCameraIds(Cameras(3)), QStringLiteral("12,7,2"));
    QCOMPARE(ManualRecordConfirmWindow::JoinCameraIds(Cameras(1)), QStringLiteral("12"));
}

void TestManualRecordConfirm::linkOpensListThatClosesWithWindow()
{
    FrameFixture frame;
    auto *window = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_SIGN_IN, Cameras(3));
    window->Show(nullptr);
    // Stands in for a click on the number in the message.
    emit window->GetMessageLabel()->linkActivated(QStringLiteral("#3"));
    // The list is looked for below the main dialog and must exist exactly once.
    const QList<ManualRecDevicesWin *> lists = frame.Dialog()->findChildren<ManualRecDevicesWin *>();
    QCOMPARE(lists.size(), 1);
    // A QPointer, because the end of the test checks that the list has been deleted.
    QPointer<ManualRecDevicesWin> list = lists.first();
    QVERIFY(list->isVisible());
    QCOMPARE(list->GetHeader()->GetTitle(), QStringLiteral("Corresponding Cameras"));
    QStandardItemModel *model = list->GetModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cameras"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("IP address"));
    // Table cells are plain text, so here the name appears with its real brackets, unlike in the
    // message.
    QCOMPARE(model->item(0, 0)->text(), QStringLiteral("Gate <1>"));
    // The rows follow the order of the cameras: row 2 is the third one, and column 1 holds its
    // host.
    QCOMPARE(model->item(2, 1)->text(), QStringLiteral("10.0.0.3"));
    QCOMPARE(int(model->item(1, 0)->textAlignment()), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(list->GetTable()->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(list->GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK);
    // Only the confirmation is cancelled here; the list has to go with it, as it would otherwise
    // stay open without its owner.
    window->GetButton(BOTTOM_BTN_CANCEL)->click();
    QTRY_VERIFY(!list);
}

void TestManualRecordConfirm::linkCursor()
{
    FrameFixture frame;
    ManualRecordConfirmWindow window(ManualRecordConfirmWindow::TYPE_SIGN_IN, Cameras(3));
    window.SlotNumLinkHovered(QStringLiteral("#3"));
    QCOMPARE(window.GetMessageLabel()->cursor().shape(), GetCursor(CURSOR_POINTING_HAND).shape());
    // A QLabel reports an empty link when the pointer leaves it, and the arrow must then come
    // back.
    window.SlotNumLinkHovered(QString());
    QCOMPARE(window.GetMessageLabel()->cursor().shape(), GetCursor(CURSOR_ARROW).shape());
}

QTEST_MAIN(TestManualRecordConfirm)
#include "tst_ManualRecordConfirm.moc"
