#pragma once
// The on-screen mark that the cell's live video is paused. GUI thread only.

#include "player/view/SmallOsdIndicator.h"

class PauseIndicator : public SmallOsdIndicator
{
    Q_OBJECT
public:
    explicit PauseIndicator(QWidget *parent) : SmallOsdIndicator(parent) {}
};
