#include "widget/itemview/ListItemPlaySignal.h"

#include "widget/itemview/ItemViewElement.h"
#include "widget/itemview/ListItemPlayButton.h"

void ListItemPlaySignal::Setup(ItemViewElement *root)
{
    if (!root) {
        return;
    }
    for (ListItemPlayButton *button : root->findChildren<ListItemPlayButton *>()) {
        connect(button, &ListItemPlayButton::SigPlay, this, &ListItemPlaySignal::SigPlay);
    }
}
