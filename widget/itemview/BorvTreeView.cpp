/*
 * Hides both built-in scroll bars and lays a floating bar over the viewport, tied to the vertical
 * one, which still holds the scroll position.
 */
#include "widget/itemview/BorvTreeView.h"

#include <QScrollBar>

#include "skin/Skin.h"
#include "widget/scroll/BorvFloatScrollBar.h"

BorvTreeView::BorvTreeView(QWidget *parent, bool withHeader) : QTreeView(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    // Without a header the offset is 0.
    const int header =
        withHeader ? GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::TREEVIEW_HEADER_HEIGHT)
                   : 0;
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint(0, header));
}
