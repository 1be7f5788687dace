/*
 * Holds one screen's rectangle and its taskbar and highlight flags, from which both the desktop
 * rectangle and the painting are derived. The desktop rectangle is in dialog coordinates, while
 * painting uses the widget's own.
 */
#include "widget/testsupport/FakeScreen.h"

#include <QPainter>

#include "widget/interface/TaskbarStandIn.h"

FakeScreen::FakeScreen(QWidget *dialog, int id, const QRect &rect, int taskbarHeight)
    : QWidget(dialog), m_id(id), m_taskbarHeight(taskbarHeight), m_taskbar(new TaskbarStandIn(this))
{
    setGeometry(rect);
}

FakeScreen::~FakeScreen() = default;

QWidget *FakeScreen::AsWidget()
{
    return this;
}

int FakeScreen::GetScreenId() const
{
    return m_id;
}

QRect FakeScreen::GetDesktopRect() const
{
    const int top = m_taskbarHidden ? 0 : m_taskbarHeight;
    // Only the top edge moves: a screen at (1000, 0) of 1000 x 700 with a 30 pixel strip gives
    // (1000, 30) and 1000 x 670.
    return geometry().adjusted(0, top, 0, 0);
}

TaskbarBaseIf *FakeScreen::GetTaskBarIf()
{
    return m_installedTaskbar ? m_installedTaskbar : m_taskbar;
}

void FakeScreen::SetTaskBarIf(TaskbarBaseIf *taskbar)
{
    // The pointer is only stored, so the taskbar must outlive its use here or be replaced with
    // null first.
    m_installedTaskbar = taskbar;
}

TaskbarStandIn *FakeScreen::GetTaskbar() const
{
    return m_taskbar;
}

void FakeScreen::HighlightDesktop(bool highlight)
{
    // The dialog calls this on every screen at each highlight request, so only a real change
    // repaints.
    if (highlight != m_highlighted) {
        m_highlighted = highlight;
        update();
    }
}

bool FakeScreen::IsHighlighted() const
{
    return m_highlighted;
}

void FakeScreen::SetTaskbarHidden(bool hidden)
{
    m_taskbarHidden = hidden;
    update();
}

void FakeScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#5B7083")));
    const int strip = m_taskbarHidden ? 0 : m_taskbarHeight;
    if (strip > 0) {
        painter.fillRect(QRect(0, 0, width(), strip), QColor(QStringLiteral("#2B3640")));
        painter.setPen(QColor(QStringLiteral("#C8CDD1")));
        painter.drawText(QRect(10, 0, width() - 20, strip), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("Screen %1").arg(m_id));
    }
    if (m_highlighted) {
        painter.setPen(QPen(QColor(QStringLiteral("#2DA3FF")), 4));
        // The 4 pixel pen is centred on the line, so the inset of 2 keeps the frame inside the
        // widget.
        painter.drawRect(rect().adjusted(2, 2, -2, -2));
    }
}
