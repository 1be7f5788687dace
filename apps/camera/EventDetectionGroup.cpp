/*
 * Passes the editor's dirty check, revert and save on to the event detection tab; without a tab
 * nothing is dirty and both actions do nothing.
 */
#include "apps/camera/EventDetectionGroup.h"

#include "apps/camera/EventDetectionTab.h"
#include "apps/camera/FullCameraEdit.h"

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
