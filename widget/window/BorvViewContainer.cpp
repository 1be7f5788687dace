/*
 * Stores a window's stacking value, then passes it to the subclass's override.
 */
#include "widget/window/BorvViewContainer.h"

// m_zorder is declared first, so it is already 0 when the handler receives it.
BorvViewContainer::BorvViewContainer(BorvBaseWindow *window) : m_maskChnHandler(m_zorder)
{
    m_maskChnHandler.RegListener(window);
}

BorvViewContainer::~BorvViewContainer() = default;

void BorvViewContainer::SetZorder(int zorder)
{
    m_zorder = zorder;
    UpdateViewZOrder(zorder);
}
