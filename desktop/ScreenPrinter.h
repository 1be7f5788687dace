#pragma once
// One screen snapshot: the whole primary screen is grabbed at once, a loading notice stands above
// the screen mask while the USB device manager is asked for its current drive, and then either
// the picture window offers to save the picture there as "screenshot-yy-MM-dd-hh-mm-ss.png",
// or, without a drive, the plug-in message is shown.
//
// Contract: at most one job exists; TakeSnapshot while one runs is ignored. The job ends (and
// the next snapshot becomes possible) when its picture window or its message is gone. A drive
// that does not answer within the USB time-out (10 s) counts as no drive: the loading notice goes
// and the plug-in message is shown; a late answer is ignored. GUI thread only.

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPointer>

class QTimer;

class ScreenPrinter : public QObject
{
    Q_OBJECT
public:
    static void TakeSnapshot();
    // The live jobs (zero or one).
    static const QList<ScreenPrinter *> &GetJobs() { return m_ScreenPrinterList; }
    // "screenshot-%1.png" with the local time as "yy-MM-dd-hh-mm-ss".
    static QString MakeFileName(const QDateTime &when);
    static void SetUsbTimeoutMs(int ms) { s_usbTimeoutMs = ms; }

    ~ScreenPrinter() override;

    QString GetFileName() const { return m_fileName; }
    QImage GetImage() const { return m_image; }
    void HideLoadingMask();

public slots:
    void SlotUpdateUsbCap(const QString &strPath, int FreeSpace);

private:
    ScreenPrinter();
    void PrintScreen();

    QString m_fileName;
    QImage m_image;
    QPointer<QWidget> m_loadingMask;
    QTimer *m_usbTimeout = nullptr;
    bool m_answered = false;

    static QList<ScreenPrinter *> m_ScreenPrinterList;
    static int s_usbTimeoutMs;
};
