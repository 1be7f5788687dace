#pragma once
// The play button laid over a list row: an image button as large as its area, whose click emits
// SigPlay with the row instead of SigClicked. GUI thread only.

#include "widget/itemview/ItemViewImageButton.h"

class ListItemPlayButton : public ItemViewImageButton
{
    Q_OBJECT
public:
    explicit ListItemPlayButton(ItemViewElement *parent);

    void ButtonClicked(const QModelIndex &index) override;

signals:
    void SigPlay(QModelIndex Index);
};
