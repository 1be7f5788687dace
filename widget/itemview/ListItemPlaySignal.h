#pragma once
// Collects the clicks of every play button of a row tree as one SigPlay for the owner of the
// view. GUI thread only.

#include <QModelIndex>

#include "widget/itemview/ItemViewDelegateSignal.h"

class ListItemPlaySignal : public ItemViewDelegateSignal
{
    Q_OBJECT
public:
    using ItemViewDelegateSignal::ItemViewDelegateSignal;

    void Setup(ItemViewElement *root) override;

signals:
    void SigPlay(QModelIndex Index);
};
