#pragma once
// STAND-IN: the recording app's export tab (archiving export tasks), an empty page until the
// export tasks are built; replaced by the export tab of the recording app and export, which keeps
// this name, constructor and the signals of RecTabStandIn.

#include "apps/recording/standin/RecTabStandIn.h"

class RecExportWidget : public RecTabStandIn
{
    Q_OBJECT
public:
    explicit RecExportWidget(QWidget *parent) : RecTabStandIn(parent) {}
};
