#include "apps/camera/detection/EventDetectionGroup.h"

#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/editor/FullCameraEdit.h"

EventDetectionGroup::EventDetectionGroup(FullCameraEdit *editor, EventDetectionTab *tab)
    : QObject(editor), m_editor(editor), m_tab(tab)
{
}

bool EventDetectionGroup::IsDirty()
{
    return m_tab && m_tab->IsDirty();
}

void EventDetectionGroup::Revert()
{
    if (m_tab)
        m_tab->Revert();
}

void EventDetectionGroup::Save()
{
    if (m_tab)
        m_tab->Save();
}
