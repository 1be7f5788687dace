/*
 * A table view set up to look like a grid of tiles: it replaces the default delegate, creates its
 * own empty model and switches off headers, editing, focus and the native scroll bars. Cell sizes
 * come from the skin through two static methods.
 */
#include "desktop/wallpaper/ImageGridView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>

#include "desktop/wallpaper/ImageGridViewDelegate.h"
#include "skin/Skin.h"
#include "widget/scroll/BorvFloatScrollBar.h"

int ImageGridView::ColumnWidth()
{
    // The gap is part of the column and the delegate's InnerRect takes it off again: an item width
    // of 150 and a gap of 10 give a column of 160, of which 150 are painted.
    Skin *skin = GetSkinInstance();
    return skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::IMAGE_ITEM_BASE_WIDTH) +
           skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::IMAGE_ITEM_BORDER_RIGHT);
}

int ImageGridView::RowHeight()
{
    Skin *skin = GetSkinInstance();
    return skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::IMAGE_ITEM_BASE_HEIGHT) +
           skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::IMAGE_ITEM_BORDER_BOTTOM);
}

ImageGridView::ImageGridView(QWidget *parent) : QTableView(parent)
{
    // setItemDelegate does not delete the delegate it replaces.
    if (QAbstractItemDelegate *old = itemDelegate()) {
        old->deleteLater();
    }
    m_delegate = new ImageGridViewDelegate(this);
    setItemDelegate(m_delegate);
    m_model = new QStandardItemModel(0, kColumns, this);
    setModel(m_model);

    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(ColumnWidth());
    horizontalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight());
    verticalHeader()->hide();

    setMouseTracking(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The native bar is hidden but still holds the scroll range and position, so the floating bar
    // is given it to work with.
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint());
    setFocusPolicy(Qt::NoFocus);

    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
}
