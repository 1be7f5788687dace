#include "player/osd/BorvOsdDewarpPanel.h"

BorvOsdDewarpPanel::BorvOsdDewarpPanel(QWidget *parent, FisheyeRegionInfo *region)
    : QWidget(parent), BorvOsdFeatureBase(QStringLiteral("DewarpPanel")), m_region(region)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    hide();
}

void BorvOsdDewarpPanel::SlotShowPanel()
{
    if (IsEnabled()) {
        show();
        raise();
    }
}

void BorvOsdDewarpPanel::SlotHidePanel()
{
    hide();
}

void BorvOsdDewarpPanel::SlotUpdateRegionInfo(const FisheyeRegionInfo &region)
{
    if (m_region) {
        *m_region = region;
    }
    update();
}

void BorvOsdDewarpPanel::SlotDewarpViewDragBegin() {}

void BorvOsdDewarpPanel::SlotDewarpViewDragEnd() {}
