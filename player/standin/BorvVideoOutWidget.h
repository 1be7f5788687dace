#pragma once
// Stand-in: the video-out widget of a player, reduced to a still picture scaled into the widget
// and the dewarp region slot the on-screen display connects. Replaced by the player's video-out
// widget when the player's base view lands.

#include <QImage>
#include <QWidget>

#include "store/FisheyeRegionInfo.h"

class BorvVideoOutWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BorvVideoOutWidget(QWidget *parent);

    void SetStillImage(const QImage &image);
    FisheyeRegionInfo GetRegionInfo() const { return m_region; }

public slots:
    void SlotUpdateRegionInfo(const FisheyeRegionInfo &region);

signals:
    void SigRegionInfoUpdated(const FisheyeRegionInfo &region);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    FisheyeRegionInfo m_region;
};
