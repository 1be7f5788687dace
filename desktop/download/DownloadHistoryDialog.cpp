#include "desktop/download/DownloadHistoryDialog.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>

#include "desktop/download/DownloadHistoryWidget.h"
#include "strings/StrTable.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

DownloadHistoryDialog::DownloadHistoryDialog() : QWidget(GetMainDialog())
{
    setWindowTitle(StrTable::LoadStr(StrTable::edge_storage_download_list));
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own that belongs to the main window: it stays in front of it (a click on
    // the desktop does not bury it) and goes with it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    InitUi();
}

void DownloadHistoryDialog::PlaceOnDesktop()
{
    // Centred on the desktop area (below the taskbar) of the screen the main window's pointer
    // is on, and inside what the system screen offers.
    QRect area;
    if (MainDialogBase *main = GetMainDialog()) {
        if (ScreenBaseIf *screen = main->GetScreenByGlbPos(QCursor::pos())) {
            const QRect desktop = screen->GetDesktopRect();
            area = QRect(main->mapToGlobal(desktop.topLeft()), desktop.size());
        }
    }
    QScreen *system = QGuiApplication::screenAt(area.isValid() ? area.center() : QCursor::pos());
    if (!system) {
        system = QGuiApplication::primaryScreen();
    }
    const QRect available = system ? system->availableGeometry() : QRect();
    area = area.isValid() && available.isValid() ? area.intersected(available)
                                                 : (area.isValid() ? area : available);
    if (!area.isValid()) {
        return;
    }
    // The list's least size, as far as the desktop allows: at scale 2 on a full-HD screen the
    // desktop is smaller than it, and the window ran past the screen's right and bottom edges.
    const QSize least = m_pWidget->minimumSize();
    if (least.width() > area.width() || least.height() > area.height()) {
        m_pWidget->setMinimumSize(least.boundedTo(area.size()));
        setMinimumSize(minimumSize().boundedTo(area.size()));
    }
    QRect frame(QPoint(0, 0), size().boundedTo(area.size()));
    frame.moveCenter(area.center());
    if (frame.size() != size()) {
        resize(frame.size());
    }
    move(frame.topLeft());
}

void DownloadHistoryDialog::InitUi()
{
    m_pWidget = new DownloadHistoryWidget(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pWidget);
    m_pWidget->adjustSize();
    adjustSize();
}
