/*
 * Keeps a processor's held and blocked flags in step with the panel that hands out mouse input.
 * Taking the right asks the panel first and changes the flags only once it agrees; giving it up
 * changes the flags first and tells the panel last. Without a panel, requests fail and cursor
 * changes do nothing.
 */
#include "player/osd/BorvOsdProcessorBase.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"

BorvOsdProcessorBase::BorvOsdProcessorBase(BorvOsdPanel *panel, const QString &featureName)
    : QObject(panel), BorvOsdFeatureBase(featureName), m_panel(panel)
{
    if (panel) {
        connect(this, &BorvOsdProcessorBase::SigShowOsdBtnPanel, panel, &BorvOsdPanel::SigShowOsdBtnPanel);
        connect(this, &BorvOsdProcessorBase::SigHideOsdBtnPanel, panel, &BorvOsdPanel::SigHideOsdBtnPanel);
    }
}

void BorvOsdProcessorBase::SetHasControlRight(bool has)
{
    // Stored before the hook runs, so code in Activate or Deactivate that asks HasControlRight
    // sees the new state.
    m_controlRight = has;
    if (has) {
        Activate();
    } else {
        Deactivate();
    }
}

bool BorvOsdProcessorBase::TakeControlRight(bool blocked)
{
    if (!IsEnabled()) {
        VTRY_LOG(LOG_CATEG_MEDIA_VIEW, LOG_LEVEL_INFO, "Controller %s is not enabled", qUtf8Printable(GetFeatureName()));
        return false;
    }
    if (!m_panel || !m_panel->TakeControlRight(this)) {
        return false;
    }
    m_controlRight = true;
    m_blocked = blocked;
    Activate();
    return true;
}

void BorvOsdProcessorBase::LoseControlRight()
{
    // Runs while the flags still stand, so unlike in SetHasControlRight the hook can see the right
    // as held.
    Deactivate();
    // The state goes before the panel is told: the panel may hand the right straight back
    // (the default processor at the head of the list), and then this processor holds it.
    m_blocked = false;
    m_controlRight = false;
    if (m_panel) {
        m_panel->LoseControlRight(this);
    }
}

void BorvOsdProcessorBase::UpdateCursor(CURSOR_TYPE type)
{
    if (m_panel) {
        m_panel->SetControlPanelCursor(type);
    }
}

QWidget *BorvOsdProcessorBase::GetVoWidget() const
{
    BorvPlayer *player = m_panel ? m_panel->GetPlayer() : nullptr;
    return player ? player->GetVoWidget() : nullptr;
}
