#include "desktop/standin/ScreenBase.h"

#include "desktop/standin/StandInTrace.h"
#include "desktop/standin/TaskbarBase.h"

ScreenBase::ScreenBase(const ScreenInfo &info, QWidget *parent) : QWidget(parent), m_info(info)
{
    setObjectName(QStringLiteral("ScreenBase"));
}

void ScreenBase::Init()
{
    setGeometry(m_info.GetRect());
    m_desktop = new QWidget(this);
    m_desktop->setObjectName(QStringLiteral("Desktop"));
    m_desktop->setAttribute(Qt::WA_StyledBackground);
    m_desktop->setStyleSheet(
        QStringLiteral("QWidget#Desktop { background: #3A5A73; }"
                       "QWidget#Desktop[highlighted=\"true\"] { background: #4C7594; }"));
    m_taskbar = new TaskbarBase(this);
    m_taskbar->hide();
    m_desktop->hide();
    resizeEvent(nullptr);
}

void ScreenBase::UpdateGeometry(const QRect &rect)
{
    setGeometry(rect);
}

void ScreenBase::NotifySignInDone()
{
    StandInTrace::Add(QStringLiteral("ScreenBase::NotifySignInDone(%1)").arg(GetScreenId()));
    m_taskbar->show();
    m_desktop->show();
}

void ScreenBase::NotifySignOut()
{
    StandInTrace::Add(QStringLiteral("ScreenBase::NotifySignOut(%1)").arg(GetScreenId()));
}

void ScreenBase::HighlightDesktop(bool on)
{
    m_highlighted = on;
    if (m_desktop) {
        m_desktop->setProperty("highlighted", on);
        m_desktop->setStyleSheet(m_desktop->styleSheet());
    }
}

QRect ScreenBase::GetDesktopRect() const
{
    QRect area = geometry();
    if (m_taskbar && !m_taskbar->isHidden()) {
        area.setTop(area.top() + m_taskbar->height());
    }
    return area;
}

void ScreenBase::resizeEvent(QResizeEvent *event)
{
    if (event) {
        QWidget::resizeEvent(event);
    }
    if (m_taskbar) {
        m_taskbar->setGeometry(0, 0, width(), m_taskbar->height());
        m_desktop->setGeometry(rect());
        m_desktop->lower();
    }
}
