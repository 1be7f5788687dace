#pragma once
// Stand-in: the layer of a player's on-screen display on which the operator draws the detection
// area of a client-side analysis. The detection-zone editor of the on-screen display replaces
// it (drawing and editing the zone cells, the quadrangle and the object square); until then it
// only holds the zone and the quadrangle it is given and answers their texts, with the fixed
// detection line, and takes part in its on-screen display's switches (supported, focus,
// disabled) and showing and hiding. GUI thread.

#include <QString>
#include <QWidget>

#include "player/analysis/DetectionQuad.h"
#include "player/analysis/DetectionZone.h"
#include "player/osd/BorvOsdFeatureBase.h"

class BorvOsdAnlysPanel : public QWidget, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    explicit BorvOsdAnlysPanel(QWidget *parent = nullptr);

    // "2500,5000,7500,5000,": the panel keeps no line of its own.
    QString GetDetectionLine() const;
    // The corners in standard coordinates, each number followed by ",".
    QString GetDetectionQuad() const;
    // The 1200 zone cells as digits without separators, row by row.
    QString GetDetectionZone() const;
    void SetDetectionQuad(const DetectionQuad &quad);
    void SetDetectionZone(const DetectionZone &zone);

public slots:
    // Shows the panel over the video while it is enabled.
    void SlotShowPanel();
    void SlotHidePanel();

private:
    DetectionZone m_zone;
    DetectionQuad m_quad;
};
