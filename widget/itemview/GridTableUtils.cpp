#include "widget/itemview/GridTableUtils.h"

#include <QHeaderView>
#include <QScrollBar>

#include "skin/Skin.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTable.h"

void InitGridTableView(BorvTable *table, bool multiSelect)
{
    if (!table) {
        return;
    }
    table->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
    table->setMouseTracking(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setContextMenuPolicy(Qt::NoContextMenu);
    table->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    QHeaderView *header = table->horizontalHeader();
    header->setSectionsClickable(false);
    header->setStretchLastSection(true);
    header->setMinimumHeight(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_HEADER_HEIGHT));
    header->setSectionResizeMode(QHeaderView::Fixed);
}

BorvTable *CreateGridBorvTable(QWidget *parent, bool multiSelect)
{
    BorvTable *table = multiSelect ? new BorvMultiSelectTable(parent) : new BorvTable(parent);
    InitGridTableView(table, multiSelect);
    return table;
}
