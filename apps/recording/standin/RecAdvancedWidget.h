#pragma once
// STAND-IN: the recording app's advanced tab (advanced recording settings), an empty page until
// it is built; replaced by the advanced tab of the recording app and export, which keeps this
// name, constructor and the signals of RecTabStandIn.

#include "apps/recording/standin/RecTabStandIn.h"

class RecAdvancedWidget : public RecTabStandIn
{
    Q_OBJECT
public:
    explicit RecAdvancedWidget(QWidget *parent) : RecTabStandIn(parent) {}
};
