#include "widget/itemview/ListItemPlayButton.h"

#include "skin/Skin.h"

ListItemPlayButton::ListItemPlayButton(ItemViewElement *parent)
    : ItemViewImageButton(
          parent, QSize(-1, -1),
          GetSkinInstance()->GetPath(SKIN_MODULE::ITEM_DELEGATE, SKIN_ITEM_DELEGATE::PLAY_BTN))
{
}

void ListItemPlayButton::ButtonClicked(const QModelIndex &index)
{
    emit SigPlay(index);
}
