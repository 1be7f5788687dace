#pragma once
// The detection-zone editor: the layer of a player's on-screen display on which the operator
// draws the detection area of a client-side analysis (per-camera analytics, smart search).
// Every OSD panel creates one, hidden; the OSD panel shows it and the owner picks the shapes by
// detection type (1 and 2 the zone grid, 3 the grid and the object square, 6 the quadrangle,
// others none), fills them from stored text and reads the texts back.
//
// Input: positions are rounded and clamped into the panel; the visible elements get a press in
// the order object square, zone grid, quadrangle until one takes it, and that one alone gets
// the moves and the release; without a press every visible element in turn may take the hover.
// While the panel has no area (zero width or height) mouse input is ignored. Painting follows
// the same order (the grid over the square, the quadrangle over both).
//
// Text forms: the zone as 1200 digits row by row, the quadrangle as "x,y," per corner, the line
// always "2500,5000,7500,5000,". GUI thread.

#include <QString>
#include <QVector>
#include <QWidget>

#include "player/analysis/Detection.h"
#include "player/osd/AnlysElementObj.h"
#include "player/osd/AnlysElementQuad.h"
#include "player/osd/AnlysElementZone.h"
#include "player/osd/BorvOsdFeatureBase.h"

class BorvOsdAnlysPanel : public QWidget, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    explicit BorvOsdAnlysPanel(QWidget *parent = nullptr);

    void UpdateElementVisibility(EDetectType type);
    void SetObjectSize(int size);
    void SetDetectionZone(const DetectionZone &zone);
    void SetDetectionQuad(const DetectionQuad &quad);
    void SetDetectionZoneValue(AnlysZoneValue value);
    void FillAllDetectionZone(AnlysZoneValue value);
    QString GetDetectionZone() const;
    QString GetDetectionQuad() const;
    QString GetDetectionLine() const;

    AnlysElementObj &GetObjectElement() { return m_obj; }
    AnlysElementZone &GetZoneElement() { return m_zone; }
    AnlysElementQuad &GetQuadElement() { return m_quad; }
    CURSOR_TYPE GetCursorType() const { return static_cast<CURSOR_TYPE>(m_cursorType); }

public slots:
    // Shows the panel over the video while it is enabled.
    void SlotShowPanel();
    void SlotHidePanel();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool HasArea() const { return width() > 0 && height() > 0; }
    QPoint ClampedPos(const QPointF &pos) const;
    void ApplyCursor(CURSOR_TYPE type);
    void SyntheticMove();

    AnlysElementObj m_obj;
    AnlysElementZone m_zone;
    AnlysElementQuad m_quad;
    AnlysElementBase *m_dragged = nullptr;
    int m_cursorType = CURSOR_ARROW;
    QVector<AnlysElementBase *> m_elements;
};
