#include "desktop/ScreenPrinter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "core/JournalSender.h"
#include "desktop/ImageMsgWidget.h"
#include "desktop/usb/USBDevMgr.h"
#include "strings/StrTable.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/progress/BorvLoadingWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

QList<ScreenPrinter *> ScreenPrinter::m_ScreenPrinterList;
int ScreenPrinter::s_usbTimeoutMs = 10000;

void ScreenPrinter::TakeSnapshot()
{
    if (!m_ScreenPrinterList.isEmpty()) {
        return;
    }
    new ScreenPrinter();
}

QString ScreenPrinter::MakeFileName(const QDateTime &when)
{
    return QStringLiteral("screenshot-%1.png").arg(when.toString(QStringLiteral("yy-MM-dd-hh-mm-ss")));
}

ScreenPrinter::ScreenPrinter()
{
    m_ScreenPrinterList.append(this);
    m_usbTimeout = new QTimer(this);
    m_usbTimeout->setSingleShot(true);
    connect(m_usbTimeout, &QTimer::timeout, this, [this]() {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_NOTICE, "No answer about the USB drive, taken as none");
        SlotUpdateUsbCap(QString(), 0);
    });
    PrintScreen();
}

ScreenPrinter::~ScreenPrinter()
{
    m_ScreenPrinterList.removeAll(this);
    HideLoadingMask();
}

void ScreenPrinter::PrintScreen()
{
    m_fileName = MakeFileName(QDateTime::currentDateTime());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        m_image = screen->grabWindow(0, 0, 0, -1, -1).toImage();
    }
    HideLoadingMask();
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        m_loadingMask = masks->InsertLoadingMaskWidget(
            StrTable::LoadStr(StrTable::vtry_common_common_loading), SCREEN_MASK_PRIORITY_FEATURE);
    }
    USBDevMgr::GetInstance()->GetCap(this, SLOT(SlotUpdateUsbCap(QString, int)));
    m_usbTimeout->start(s_usbTimeoutMs);
}

void ScreenPrinter::HideLoadingMask()
{
    if (!m_loadingMask) {
        return;
    }
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        masks->RemoveMaskWidget(m_loadingMask);
    }
    m_loadingMask->hide();
    m_loadingMask->deleteLater();
    m_loadingMask.clear();
}

void ScreenPrinter::SlotUpdateUsbCap(const QString &strPath, int)
{
    // One answer per job: the time-out's or the drive's, whichever comes first.
    if (m_answered) {
        return;
    }
    m_answered = true;
    m_usbTimeout->stop();
    disconnect(USBDevMgr::GetInstance(), nullptr, this, nullptr);
    HideLoadingMask();
    QWidget *shown = nullptr;
    if (!strPath.isEmpty()) {
        auto *window = new ImageMsgWidget(m_image, QStringLiteral("%1/%2").arg(strPath, m_fileName));
        window->Show(nullptr);
        shown = window;
    } else {
        // The job also ends when the message goes without its OK (filtered at sign-out).
        shown = BorvMsgWidget::ShowMsgBox(GetMainDialog(), MSG_TYPE_PLUG_USB);
    }
    connect(shown, &QObject::destroyed, this, &QObject::deleteLater);
}
