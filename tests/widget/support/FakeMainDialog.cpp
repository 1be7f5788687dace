/*
 * Builds a frameless dialog whose screens are plain child widgets at chosen rectangles, and counts
 * the mouse presses it sees. AddScreen fills a list that both lookups search before falling back
 * to the base class. Once InstallEventHook has run, application events enter through eventFilter,
 * pass HandleEvent and then go on to their receivers.
 */
#include "FakeMainDialog.h"

#include <QApplication>
#include <QEvent>

FakeScreen::FakeScreen(QWidget *dialog, int id, QRect area, QRect desktop)
    : m_widget(new QWidget(dialog)), m_id(id), m_area(area), m_desktop(desktop)
{
    m_widget->setGeometry(area);
    m_widget->lower();
}

QWidget *FakeScreen::AsWidget()
{
    return m_widget;
}

int FakeScreen::GetScreenId() const
{
    return m_id;
}

QRect FakeScreen::GetDesktopRect() const
{
    return m_desktop;
}

TaskbarBaseIf *FakeScreen::GetTaskBarIf()
{
    return nullptr;
}

FakeMainDialog::FakeMainDialog(QSize size) : MainDialogBase(nullptr, Qt::FramelessWindowHint)
{
    setGeometry(QRect(QPoint(0, 0), size));
}

FakeMainDialog::~FakeMainDialog()
{
    if (m_hooked) {
        qApp->removeEventFilter(this);
    }
}

FakeScreen *FakeMainDialog::AddScreen(QRect area, QRect desktop)
{
    // The id is the list size before the push, so the first screen gets 0 and ids stay equal to
    // the indexes GetScreen uses.
    m_screens.push_back(std::make_unique<FakeScreen>(this, int(m_screens.size()), area, desktop));
    return m_screens.back().get();
}

void FakeMainDialog::InstallEventHook()
{
    if (!m_hooked) {
        qApp->installEventFilter(this);
        m_hooked = true;
    }
}

ScreenBaseIf *FakeMainDialog::GetScreen(int id)
{
    if (id >= 0 && id < int(m_screens.size())) {
        return m_screens[size_t(id)].get();
    }
    return MainDialogBase::GetScreen(id);
}

ScreenBaseIf *FakeMainDialog::GetScreenByGlbPos(const QPoint &globalPos)
{
    const QPoint local = mapFromGlobal(globalPos);
    for (const auto &screen : m_screens) {
        if (screen->Area().contains(local)) {
            return screen.get();
        }
    }
    return MainDialogBase::GetScreenByGlbPos(globalPos);
}

void FakeMainDialog::HandleEvent(QObject *receiver, QEvent *event)
{
    // A press also reaches the non-widget window object, which this test leaves out. A press
    // passed up to a parent widget counts again.
    if (event->type() == QEvent::MouseButtonPress && receiver->isWidgetType()) {
        ++m_pressCount;
    }
    MainDialogBase::HandleEvent(receiver, event);
}

bool FakeMainDialog::eventFilter(QObject *watched, QEvent *event)
{
    HandleEvent(watched, event);
    return false;
}
