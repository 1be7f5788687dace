#include "player/osd/VAElementMuitiRegion.h"

#include "player/osd/VAGeometry.h"

VAElementMuitiRegion::VAElementMuitiRegion(QWidget *panel) : VAElementBase(panel)
{
    UpdateStdPoint();
}

void VAElementMuitiRegion::SetMode(VA_PANEL_MODE mode)
{
    VAElementBase::SetMode(mode);
    SetVisible(mode == VA_PANEL_MODE_EDIT_MULTI_REGION || mode == VA_PANEL_MODE_VIEW_MULTI_REGION);
}

void VAElementMuitiRegion::UpdateStdPoint()
{
    m_regions.clear();
    for (const QVector<QPointF> &ratios : DefaultRegions(m_motionDetection)) {
        QVector<QPointF> region;
        for (const QPointF &r : ratios) {
            region.append(GetStdPointFromRatio(qMakePair(r.x(), r.y())));
        }
        m_regions.append(region);
    }
}
