#pragma once
// STAND-IN: the recording app's mount tab (mounted recording sets), an empty page until the
// mounted recordings are built; replaced by the mount tab of recording storage and mounted
// recordings, which keeps this name, constructor and the signals of RecTabStandIn.

#include "apps/recording/standin/RecTabStandIn.h"

class RecMountController;

class RecMountWidget : public RecTabStandIn
{
    Q_OBJECT
public:
    RecMountWidget(QWidget *parent, RecMountController *controller) : RecTabStandIn(parent), m_controller(controller)
    {
    }

    RecMountController *GetController() const { return m_controller; }

private:
    RecMountController *m_controller;
};
