#include "widget/filter/BorvCheckBoxPreviewFilter.h"

#include <QModelIndex>

#include "widget/itemview/CheckBoxColumnUtils.h"

bool BorvCheckBoxPreviewFilter::Accept(const QModelIndex &index)
{
    for (QModelIndex cell = index; cell.isValid(); cell = cell.sibling(cell.row(), cell.column() + 1)) {
        if (IsColumnCheckable(cell.column(), cell.model()) && cell.data(Qt::DisplayRole) == QVariant(true)) {
            return true;
        }
    }
    return false;
}
