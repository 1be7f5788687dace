#pragma once
// STAND-IN: the recording app's storage tab, an empty page until the recording storage is
// built; replaced by the storage tab of recording storage and mounted recordings, which keeps
// this name, constructor and signals.

#include "apps/recording/standin/RecTabStandIn.h"

class RecStorageWidget : public RecTabStandIn
{
    Q_OBJECT
public:
    explicit RecStorageWidget(QWidget *parent) : RecTabStandIn(parent) {}

signals:
    void SigBlockAll();
};
