#pragma once
// An entry of the timeline's event filter: a checkable menu entry whose checked state cannot be
// taken away by clicking it (a press on a checked entry is ignored), so that one of the exclusive
// choices stays chosen. GUI thread only.

#include "widget/menu/BorvAction.h"

class RecFilterAction : public BorvAction
{
    Q_OBJECT
public:
    RecFilterAction(QWidget *parent, StrTable::StringID id, bool alwaysTooltip = false, QWidget *reference = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
