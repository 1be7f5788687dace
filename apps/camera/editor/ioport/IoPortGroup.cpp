/*
 * Forwards the tab group's calls to the three I/O pages, fetching each page from the window at
 * every call and keeping no page pointer of its own.
 */
#include "apps/camera/editor/ioport/IoPortGroup.h"

#include "apps/camera/editor/CamEditPageBuilder.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/ioport/DIEdit.h"
#include "apps/camera/editor/ioport/DOEdit.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "core/JournalSender.h"
#include "widget/tab/BorvTabWidget.h"

IoPortGroup::IoPortGroup(FullCameraEdit *window)
    : QObject(window), m_window(window)
{
}

void IoPortGroup::Revert()
{
    m_window->GetDIEdit()->Revert();
    m_window->GetDOEdit()->Revert();
    m_window->GetIoPortExtDiEdit()->Revert();
}

bool IoPortGroup::IsDirty()
{
    return m_window->GetDIEdit()->IsDirty() || m_window->GetDOEdit()->IsDirty() ||
           m_window->GetIoPortExtDiEdit()->IsDirty();
}

// Compares the current tab with each page by pointer; a current widget that is none of the three
// is left alone without a log entry.
void IoPortGroup::Save()
{
    // Null until the tab widget has been made; together with an empty tab widget this ends in the
    // logged return below, with nothing saved.
    BorvTabWidget *tabs = m_window->Pages()->IoTabsIfMade();
    QWidget *current = tabs ? tabs->currentWidget() : nullptr;
    if (!current) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No I/O page on display");
        return;
    }
    if (current == m_window->GetDIEdit())
        m_window->GetDIEdit()->Save();
    else if (current == m_window->GetDOEdit())
        m_window->GetDOEdit()->Save();
    else if (current == m_window->GetIoPortExtDiEdit())
        m_window->GetIoPortExtDiEdit()->Save();
}
