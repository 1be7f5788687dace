#include "player/PlayerDewarpLink.h"

#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/osd/BorvOsdDewarpPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/processor/BorvOsdDewarpProcessor.h"

BorvPlayer *PlayerDewarpLink::Dewarped() const
{
    return m_dewarped.data();
}

void PlayerDewarpLink::LinkTo(BorvPlayer *dewarped)
{
    if (dewarped == m_dewarped.data()) {
        return;
    }
    BorvOsdDewarpPanel *panel = m_fisheye->GetOsdPanel()->GetDewarpPanel();
    if (BorvPlayer *old = m_dewarped.data()) {
        QObject::disconnect(old->GetVoWidget(), nullptr, m_fisheye, nullptr);
        QObject::disconnect(old->GetVoWidget(), &BorvVideoOutWidget::SigRegionInfoUpdated, panel,
                            &BorvOsdDewarpPanel::SlotUpdateRegionInfo);
        QObject::disconnect(panel, &BorvOsdDewarpPanel::SigRegionOsdDragged, old->GetVoWidget(),
                            &BorvVideoOutWidget::SlotUpdateRegionInfo);
        QObject::disconnect(old->GetOsdPanel()->GetDewarpProcessor(), nullptr, panel, nullptr);
    }
    if (dewarped) {
        QObject::connect(dewarped->GetVoWidget(), &BorvVideoOutWidget::SigRegionInfoUpdated, panel,
                         &BorvOsdDewarpPanel::SlotUpdateRegionInfo);
        QObject::connect(panel, &BorvOsdDewarpPanel::SigRegionOsdDragged, dewarped->GetVoWidget(),
                         &BorvVideoOutWidget::SlotUpdateRegionInfo);
        BorvOsdDewarpProcessor *processor = dewarped->GetOsdPanel()->GetDewarpProcessor();
        QObject::connect(processor, &BorvOsdDewarpProcessor::SigDragBegin, panel,
                         &BorvOsdDewarpPanel::SlotDewarpViewDragBegin);
        QObject::connect(processor, &BorvOsdDewarpProcessor::SigDragEnd, panel,
                         &BorvOsdDewarpPanel::SlotDewarpViewDragEnd);
        dewarped->GetVoWidget()->FireDewarpConfigUpdated();
    }
    m_dewarped = dewarped;
}
