/*
 * Places client screens as lowered child widgets in a frameless dialog and resolves them by index
 * or by global position. The screen list is filled by AddScreen and owned by the dialog, while the
 * base class answers lookups that miss. Hooking the application makes eventFilter feed
 * HandleEvent, which counts presses before passing events to the base.
 */
#include "HookedMainDialog.h"

#include <QApplication>
#include <QEvent>

HookedScreen::HookedScreen(QWidget *dialog, int id, QRect area, QRect desktop)
    : m_widget(new QWidget(dialog)), m_id(id), m_area(area), m_desktop(desktop)
{
    m_widget->setGeometry(area);
    m_widget->lower();
}

QWidget *HookedScreen::AsWidget()
{
    return m_widget;
}

int HookedScreen::GetScreenId() const
{
    return m_id;
}

QRect HookedScreen::GetDesktopRect() const
{
    return m_desktop;
}

TaskbarBaseIf *HookedScreen::GetTaskBarIf()
{
    return nullptr;
}

HookedMainDialog::HookedMainDialog(QSize size) : MainDialogBase(nullptr, Qt::FramelessWindowHint)
{
    setGeometry(QRect(QPoint(0, 0), size));
}

HookedMainDialog::~HookedMainDialog()
{
    if (m_hooked) {
        qApp->removeEventFilter(this);
    }
}

HookedScreen *HookedMainDialog::AddScreen(QRect area, QRect desktop)
{
    m_screens.push_back(std::make_unique<HookedScreen>(this, int(m_screens.size()), area, desktop));
    return m_screens.back().get();
}

void HookedMainDialog::InstallEventHook()
{
    // The flag keeps repeated calls from installing the filter again and tells the destructor
    // whether there is one to remove.
    if (!m_hooked) {
        qApp->installEventFilter(this);
        m_hooked = true;
    }
}

ScreenBaseIf *HookedMainDialog::GetScreen(int id)
{
    if (id >= 0 && id < int(m_screens.size())) {
        return m_screens[size_t(id)].get();
    }
    return MainDialogBase::GetScreen(id);
}

ScreenBaseIf *HookedMainDialog::GetScreenByGlbPos(const QPoint &globalPos)
{
    const QPoint local = mapFromGlobal(globalPos);
    for (const auto &screen : m_screens) {
        // Rectangles are compared in dialog coordinates. Where screens overlap, the one added
        // first wins.
        if (screen->Area().contains(local)) {
            return screen.get();
        }
    }
    return MainDialogBase::GetScreenByGlbPos(globalPos);
}

void HookedMainDialog::HandleEvent(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && receiver->isWidgetType()) {
        ++m_pressCount;
    }
    MainDialogBase::HandleEvent(receiver, event);
}

bool HookedMainDialog::eventFilter(QObject *watched, QEvent *event)
{
    HandleEvent(watched, event);
    // Returning false lets the event travel on to its receiver.
    return false;
}
