/*
 * Asks for a panel repaint only when visibility really changes, and reports an invalid size when
 * there is no panel.
 */
#include "player/osd/AnlysElementBase.h"

#include <QWidget>

void AnlysElementBase::SetVisible(bool visible)
{
    if (visible != m_visible) {
        m_visible = visible;
        Repaint();
    }
}

QSize AnlysElementBase::PanelSize() const
{
    return m_panel ? m_panel->size() : QSize();
}

void AnlysElementBase::Repaint() const
{
    if (m_panel) {
        m_panel->update();
    }
}
