#pragma once
// Stand-in: the multi-region element of the analytics overlay (up to three detection regions of
// the ordinary analyze types, inclusive or exclusive). Replaced by the full element (drawing,
// editing, import and export of the regions) of the other analytics overlays; until then it
// only shows itself in modes 0 and 4, keeps the region type and count, the motion-detection flag
// and the default regions in standard coordinates, and draws nothing. GUI thread.

#include "player/osd/VAElementBase.h"

enum VA_REGION_TYPE : int
{
    VA_REGION_INCLUSIVE = 0,
    VA_REGION_EXCLUSIVE = 1,
};

class VAElementMuitiRegion : public VAElementBase
{
    Q_OBJECT
public:
    explicit VAElementMuitiRegion(QWidget *panel);

    void SetMode(VA_PANEL_MODE mode) override;
    void MousePress(bool &, CURSOR_TYPE &, const QPointF &, bool) override {}
    void MouseMove(bool &, CURSOR_TYPE &, const QPointF &) override {}
    void MouseRelease() override {}
    void UpdateStdPoint() override;
    void UpdateUIComponent() override {}
    void DrawPreviewComponent(QPainter &) const override {}
    void DrawEditComponent(QPainter &) const override {}

    void SetMotionDetection(bool motion) { m_motionDetection = motion; }
    bool IsMotionDetection() const { return m_motionDetection; }
    VA_REGION_TYPE GetRegionType() const { return m_regionType; }
    void SetRegionType(VA_REGION_TYPE type) { m_regionType = type; }
    void SetRegionCount(int count) { m_regionCount = count; }
    int GetRegionCount() const { return m_regionCount; }
    const QVector<QVector<QPointF>> &GetRegions() const { return m_regions; }

private:
    QVector<QVector<QPointF>> m_regions;
    VA_REGION_TYPE m_regionType = VA_REGION_INCLUSIVE;
    int m_regionCount = 1;
    bool m_motionDetection = false;
};
