#pragma once
// The overlay that draws, over a player's video, the areas and lines that the camera's own
// analytics applications watch: each application's points (normalised picture coordinates,
// AcapUtils) joined by straight 2-pixel lines in the normal colour, or in the trigger colour while
// the application is triggered, as its show-area flag asks (bit 0: always shown, bit 1: shown
// while triggered). The last point is not joined to the first.
//
// Every video-out widget owns one (made when first asked for), stacked over the whole video,
// transparent for the mouse and without background. Each map update replaces the map it holds
// (no merge); choosing another application (SetAppIdx, -1 for all) empties both maps. While
// drawing is off (SetVisible(false)) the widget stores the maps it receives and draws nothing.
// The widget is shown only while it is drawing and holds a position map, so that a cell without
// camera analytics does not paint it again with every picture of the video under it. GUI thread
// only: maps made on other threads arrive as copies through queued signals.

#include <QWidget>

#include "storeutil/AcapUtils.h"

class QPainter;

class AcapDetectionRegion : public QWidget
{
    Q_OBJECT
public:
    explicit AcapDetectionRegion(QWidget *parent);

    // The drawing flag; repaints only when it changes.
    void SetVisible(bool visible);
    bool IsDrawing() const { return m_drawing; }
    int GetAppIdx() const { return m_appIdx; }
    void SetAppIdx(int appIdx);
    // One entry of a map, inserted when missing; repaints when drawing.
    void SetPoints(int appIdx, const AcapPositionInfo &info);
    void SetTrigger(int appIdx, bool triggered);

    const AcapPositionMap &GetPositionMap() const { return m_positions; }
    const AcapTriggerMap &GetTriggerMap() const { return m_triggers; }

    // The pixel of a normalised point on a width × height area, truncated toward zero.
    static QPoint MapPoint(const QPointF &point, int width, int height);

public slots:
    void SlotSetTriggerMap(AcapTriggerMap triggers);
    void SlotSetPositionMap(AcapPositionMap positions);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PaintAcapDetectRegion(QPainter *painter, int appIdx);
    void RepaintIfDrawing();
    // Shown while drawing with positions to draw, hidden otherwise.
    void UpdateShown();

    bool m_drawing = true;
    int m_appIdx = -1;
    AcapPositionMap m_positions;
    AcapTriggerMap m_triggers;
};
