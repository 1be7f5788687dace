#pragma once
// Stand-in: the object-size element of the analytics overlay (the smallest and largest object
// a task detects). Replaced by the full element (the two squares drawn and dragged) of the other
// analytics overlays; until then it shows itself in mode 3, keeps the size it is given and
// announces it, and draws nothing. GUI thread.

#include "player/osd/VAElementBase.h"

class VAElementObjSize : public VAElementBase
{
    Q_OBJECT
public:
    explicit VAElementObjSize(QWidget *panel) : VAElementBase(panel) {}

    void SetMode(VA_PANEL_MODE mode) override
    {
        VAElementBase::SetMode(mode);
        SetVisible(mode == VA_PANEL_MODE_EDIT_OBJECT_SIZE);
    }
    void MousePress(bool &, CURSOR_TYPE &, const QPointF &, bool) override {}
    void MouseMove(bool &, CURSOR_TYPE &, const QPointF &) override {}
    void MouseRelease() override {}
    void UpdateStdPoint() override {}
    void UpdateUIComponent() override {}
    void DrawPreviewComponent(QPainter &) const override {}
    void DrawEditComponent(QPainter &) const override {}

    double GetObjectSize() const { return m_size; }

signals:
    void SigObjectSizeChanged(double percent);

public slots:
    void SlotSetObjectSize(double percent)
    {
        if (m_size != percent) {
            m_size = percent;
            emit SigObjectSizeChanged(percent);
        }
    }

private:
    double m_size = 0.0;
};
