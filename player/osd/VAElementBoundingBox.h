#pragma once
// The boxes round the objects an analytics task detected in the frame being shown. The overlay
// clears them before every result frame and adds one per detected object; a box stays drawn
// for 1000 ms (frame-id units) after the last frame that had objects. Shown while bit 0 (value
// 1) of the display-info bits is on, whatever the panel mode; it never takes input. Colour id
// 1 is drawn red; any other colour id is drawn fully transparent. GUI thread.

#include <QColor>
#include <QVector>

#include "player/osd/VAElementBase.h"
#include "player/osd/VATimeEventChecker.h"

class VAElementBoundingBox : public VAElementBase
{
    Q_OBJECT
public:
    struct BoundingBox
    {
        QVector<QPointF> points;  // standard corners: top-left, top-right, bottom-right, bottom-left
        int colorId = 0;
    };

    explicit VAElementBoundingBox(QWidget *panel);

    void SetDisplayInfo(int displayInfo) override;
    void Import(const Json::Value &task, int displayInfo) override;
    void Reset() override;
    void MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton) override;
    void MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos) override;
    void MouseRelease() override {}
    void UpdateStdPoint() override {}
    void UpdateUIComponent() override {}
    void DrawPreviewComponent(QPainter &painter) const override;
    void DrawEditComponent(QPainter &painter) const override { Q_UNUSED(painter) }

    // x, y, width and height of the item as ratios of the frame, "colorId".
    void AddBoundingBox(const Json::Value &item);
    void ClearBoundingBox();
    void SetActivate(int frameId, bool on);
    QColor GetBoundingBoxColor(int colorId) const;

    const QVector<BoundingBox> &GetBoxes() const { return m_boxes; }
    bool IsActive() const { return m_checker.IsActive(); }

private:
    QVector<BoundingBox> m_boxes;
    VATimeEventChecker m_checker{1000};
};
