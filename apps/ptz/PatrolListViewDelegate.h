#pragma once
// The rows of the patrol list: the name and a play icon at the right edge, whose release emits
// SigPlay with the row.

#include "widget/itemview/BorvAddDelListViewDelegate.h"

class PatrolListViewDelegate : public BorvAddDelListViewDelegate
{
    Q_OBJECT
public:
    explicit PatrolListViewDelegate(QObject *parent = nullptr);

signals:
    void SigPlay(int Row);
};
