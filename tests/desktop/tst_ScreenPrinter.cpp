// Screen snapshots: one job at a time, the file name, the loading notice while the USB drive is
// asked, the picture window when a drive answers (save, failed save, rescaling from the
// original), and the no-drive message when none answers in time.

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "desktop/ImageMsgWidget.h"
#include "desktop/ScreenPrinter.h"
#include "desktop/ScreenBase.h"
#include "desktop/usb/USBDevMgr.h"
#include "desktop/usb/UsbBaseWorker.h"
#include "tests/common/KitTestEnv.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/mask/BorvScreenMask.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/MainDialogBase.h"

namespace {
// A drive that answers only when the test says so (the test emits SigGetCapDone itself).
class SilentUsbWorker : public UsbBaseWorker
{
public:
    void SlotQueryUsbDevice() override {}
    void SlotEjectUsb(int) override {}
};


class OneScreenDialog : public MainDialogBase
{
public:
    OneScreenDialog()
    {
        resize(1280, 660);
        screen = new ScreenBase(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660)), this);
        screen->Init();
    }
    ScreenBaseIf *GetScreen(int id) override { return id == 0 ? screen : nullptr; }

    ScreenBase *screen;
};

}  // namespace

class TestScreenPrinter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY(m_dir.isValid());
        m_dialog = new OneScreenDialog();
        m_dialog->show();
        USBDevMgr::GetInstance()->ReplaceWorker(new SilentUsbWorker);
        BorvScreenMaskMgr::CreateInstance();
        BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
    }
    void cleanupTestCase()
    {
        BorvScreenMaskMgr::FreeInstance();
        delete m_dialog;
    }
    void cleanup()
    {
        // A job left running ends with its window or message: answer it and close them.
        ScreenPrinter::SetUsbTimeoutMs(10000);
        if (!ScreenPrinter::GetJobs().isEmpty()) {
            emit USBDevMgr::GetInstance()->SigGetCapDone(QString(), 0);
        }
        QTRY_VERIFY(CloseAllAndCheckDone());
    }

    void fileName()
    {
        QCOMPARE(ScreenPrinter::MakeFileName(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
                 QStringLiteral("screenshot-24-03-05-14-07-09.png"));
    }

    void oneJobAtATime()
    {
        ScreenPrinter::TakeSnapshot();
        ScreenPrinter::TakeSnapshot();
        QCOMPARE(ScreenPrinter::GetJobs().size(), 1);
        // The loading notice stands above the mask while the drive is asked.
        QCOMPARE(BorvScreenMaskMgr::GetInstance()->GetMaskWidgetInfoMap().size(), 1);
        QVERIFY(BorvScreenMaskMgr::GetInstance()->GetScreenMask()->isVisible());
        emit USBDevMgr::GetInstance()->SigGetCapDone(m_dir.path(), 4096);
        QTRY_COMPARE(VisibleChildren<ImageMsgWidget>(m_dialog).size(), 1);
        ScreenPrinter::TakeSnapshot();
        QCOMPARE(ScreenPrinter::GetJobs().size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(VisibleChildren<ImageMsgWidget>(m_dialog).size(), 1);
    }

    void noDriveAnswerTimesOut()
    {
        ScreenPrinter::SetUsbTimeoutMs(50);
        ScreenPrinter::TakeSnapshot();
        QTRY_COMPARE(VisibleChildren<BorvMsgWidget>(m_dialog).size(), 1);
        BorvMsgWidget *box = VisibleChildren<BorvMsgWidget>(m_dialog).first();
        QVERIFY(ShownRichText(box->GetMsgLabel()->text()).startsWith(QStringLiteral("Please plug the USB drive into")));
        // The loading notice is gone; only the message stands above the mask.
        const BorvScreenMaskMgr::MaskWidgetList masked = BorvScreenMaskMgr::GetInstance()->GetMaskWidgetInfoMap();
        QCOMPARE(masked.size(), 1);
        QCOMPARE(masked.first().second.widget, static_cast<QWidget *>(box));
        // A drive answering late changes nothing.
        emit USBDevMgr::GetInstance()->SigGetCapDone(m_dir.path(), 4096);
        QCoreApplication::processEvents();
        QVERIFY(VisibleChildren<ImageMsgWidget>(m_dialog).isEmpty());
        QCOMPARE(ScreenPrinter::GetJobs().size(), 1);
        BoxButtons(box).first()->click();
        QTRY_VERIFY(ScreenPrinter::GetJobs().isEmpty());
        ScreenPrinter::TakeSnapshot();  // the next one starts
        QCOMPARE(ScreenPrinter::GetJobs().size(), 1);
    }

    void emptyPathGivesTheMessage()
    {
        ScreenPrinter::TakeSnapshot();
        emit USBDevMgr::GetInstance()->SigGetCapDone(QString(), 0);
        QTRY_COMPARE(VisibleChildren<BorvMsgWidget>(m_dialog).size(), 1);
        // A message filtered away (a sign-out) ends the job as its OK would.
        BorvScreenMaskMgr::GetInstance()->FilterMaskWidget(SCREEN_MASK_PRIORITY_SESSION);
        QTRY_VERIFY(ScreenPrinter::GetJobs().isEmpty());
    }

    void saveAndFailedSave()
    {
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString target = m_dir.filePath(QStringLiteral("shot.png"));
        auto *window = new ImageMsgWidget(picture, target);
        window->Show(nullptr);
        QVERIFY(window->isVisible());
        QPointer<ImageMsgWidget> guard(window);
        window->SlotSave();
        QTRY_VERIFY(guard.isNull());  // closed and deleted once saved
        QCOMPARE(QImage(target).size(), picture.size());

        auto *failing = new ImageMsgWidget(picture, m_dir.filePath(QStringLiteral("no/such/folder/shot.png")));
        failing->Show(nullptr);
        failing->SlotSave();
        QVERIFY(failing->isVisible());
        QCOMPARE(failing->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), QStringLiteral("Failed to save file(s)."));
        failing->close();
    }

    void rescalesFromTheOriginal()
    {
        QImage picture(800, 400, QImage::Format_RGB32);
        picture.fill(Qt::white);
        auto *window = new ImageMsgWidget(picture, m_dir.filePath(QStringLiteral("x.png")));
        window->Show(nullptr);
        QLabel *label = window->GetPictureLabel();
        label->resize(100, 100);
        QTRY_COMPARE(label->pixmap()->size(), QSize(100, 50));
        label->resize(400, 400);
        QTRY_COMPARE(label->pixmap()->size(), QSize(400, 200));
        QCOMPARE(label->pixmap()->toImage().pixelColor(399, 199), QColor(Qt::white));
        window->close();
    }

private:
    bool CloseAllAndCheckDone()
    {
        for (QWidget *widget : m_dialog->findChildren<QWidget *>()) {
            if (qobject_cast<BorvMsgWidget *>(widget) || qobject_cast<ImageMsgWidget *>(widget)) {
                widget->close();
            }
        }
        return ScreenPrinter::GetJobs().isEmpty();
    }

    QTemporaryDir m_dir;
    OneScreenDialog *m_dialog = nullptr;
};

QTEST_MAIN(TestScreenPrinter)
#include "tst_ScreenPrinter.moc"
