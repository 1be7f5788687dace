#pragma once
// The video information label over a player's video (codec, frame rate, bit rate, resolution).
// This is its frame: the switches of the display and showing on request; the texts come with the
// video information label. GUI thread.

#include <QLabel>

#include "player/osd/BorvOsdFeatureBase.h"

class PlayerOsdVideoLabel : public QLabel, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    explicit PlayerOsdVideoLabel(QWidget *parent);

public slots:
    void SlotSetVisible(bool visible);
};
