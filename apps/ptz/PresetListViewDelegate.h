#pragma once
// The rows of a patrol's included presets: the name and a delete icon at the right edge, whose
// release emits SigRemove with the row.

#include "widget/itemview/BorvAddDelListViewDelegate.h"

class PresetListViewDelegate : public BorvAddDelListViewDelegate
{
    Q_OBJECT
public:
    explicit PresetListViewDelegate(QObject *parent = nullptr);

signals:
    void SigRemove(int Row);
};
