/*
 * Keeps the record of the open panel in m_expanded, taken from a panel's state when it is added
 * and from its title clicks afterwards.
 */
#include "widget/panel/BorvPanelGroup.h"

#include "core/JournalSender.h"
#include "widget/panel/BorvPanel.h"

BorvPanelGroup::BorvPanelGroup(QObject *parent) : QObject(parent)
{
}

void BorvPanelGroup::AddPanel(BorvPanel *panel)
{
    m_panels.append(panel);
    if (!panel->IsCollapsed()) {
        if (m_expanded != nullptr) {
            panel->SetCollapse(true, false);
        } else {
            m_expanded = panel;
        }
    }
    connect(panel, &BorvPanel::SigCollapseClicked, this, &BorvPanelGroup::SlotPanelCollapsed);
}

BorvPanel *BorvPanelGroup::GetExpandedPanel() const
{
    return m_expanded;
}

void BorvPanelGroup::SlotPanelCollapsed()
{
    auto *panel = qobject_cast<BorvPanel *>(sender());
    if (panel == nullptr) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Sender of SlotPanelCollapsed is not BorvPanel");
        return;
    }
    if (panel->IsCollapsed()) {
        if (panel == m_expanded) {
            m_expanded = nullptr;
        }
        return;
    }
    // Recorded before the loop: if collapsing a panel re-entered this slot, that panel would not
    // match m_expanded and the new record would stand.
    m_expanded = panel;
    for (const QPointer<BorvPanel> &other : qAsConst(m_panels)) {
        // Panels deleted since they were added stay in the list as null entries.
        if (!other.isNull() && other != panel) {
            other->SetCollapse(true, true);
        }
    }
}
