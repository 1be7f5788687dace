#pragma once
// Stand-in: the intrusion-fence element of the analytics overlay. Replaced by the full element
// (the fence drawn, edited and lit when triggered) of the other analytics overlays; until then
// it shows itself in modes 2 and 6, keeps the fence direction and its trigger state (held for
// 600 ms after the last frame with objects), and draws nothing. GUI thread.

#include "player/osd/VAElementBase.h"
#include "player/osd/VATimeEventChecker.h"

class VAElementIntrusionDetection : public VAElementBase
{
    Q_OBJECT
public:
    explicit VAElementIntrusionDetection(QWidget *panel) : VAElementBase(panel) {}

    void SetMode(VA_PANEL_MODE mode) override
    {
        VAElementBase::SetMode(mode);
        SetVisible(mode == VA_PANEL_MODE_EDIT_INTRUSION || mode == VA_PANEL_MODE_VIEW_INTRUSION);
    }
    void Reset() override { m_checker.Reset(); }
    void MousePress(bool &, CURSOR_TYPE &, const QPointF &, bool) override {}
    void MouseMove(bool &, CURSOR_TYPE &, const QPointF &) override {}
    void MouseRelease() override {}
    void UpdateStdPoint() override {}
    void UpdateUIComponent() override {}
    void DrawPreviewComponent(QPainter &) const override {}
    void DrawEditComponent(QPainter &) const override {}

    void SetFenceDirection(int direction) { m_direction = direction; }
    int GetFenceDirection() const { return m_direction; }
    void SetActivate(int frameId, bool on)
    {
        if (m_checker.SetActivate(frameId, on)) {
            DrawConditionModified();
        }
    }
    bool IsActive() const { return m_checker.IsActive(); }

private:
    VATimeEventChecker m_checker{600};
    int m_direction = 1;
};
