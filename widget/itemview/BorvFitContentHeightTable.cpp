#include "widget/itemview/BorvFitContentHeightTable.h"

#include <QHeaderView>

BorvFitContentHeightTable::BorvFitContentHeightTable(QWidget *parent) : BorvTable(parent)
{
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

QSize BorvFitContentHeightTable::sizeHint() const
{
    int height = 0;
    if (model()) {
        if (!horizontalHeader()->isHidden()) {
            height += horizontalHeader()->height();
        }
        const int rows = model()->rowCount();
        for (int row = 0; row < rows; ++row) {
            height += rowHeight(row);
        }
    }
    return QSize(maximumWidth(), height);
}

int BorvFitContentHeightTable::GetTableHeight() const
{
    return sizeHint().height();
}
