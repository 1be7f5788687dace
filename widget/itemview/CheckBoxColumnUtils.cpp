#include "widget/itemview/CheckBoxColumnUtils.h"

#include <QAbstractItemModel>

#include "widget/itemview/BorvItemRoles.h"

void SetColumnHeaderCheckable(int column, QAbstractItemModel *model, bool plainHeader)
{
    if (!model) {
        return;
    }
    model->setHeaderData(column, Qt::Horizontal, int(BORV_MARKER_CHECKBOX_COLUMN), BORV_ROLE_CHECKBOX_COLUMN);
    model->setHeaderData(column, Qt::Horizontal, false, BORV_ROLE_CHECK_ALL);
    if (plainHeader) {
        model->setHeaderData(column, Qt::Horizontal, true, BORV_ROLE_CHECK_ALL_HIDDEN);
    } else {
        model->setHeaderData(column, Qt::Horizontal, int(BORV_MARKER_UNSORTABLE), BORV_ROLE_UNSORTABLE);
    }
}

bool IsColumnCheckable(int column, const QAbstractItemModel *model)
{
    return model && model->headerData(column, Qt::Horizontal, BORV_ROLE_CHECKBOX_COLUMN).toInt() ==
                        BORV_MARKER_CHECKBOX_COLUMN;
}

bool IsChecked(int row, int column, const QAbstractItemModel *model, int role)
{
    if (!IsColumnCheckable(column, model)) {
        return false;
    }
    return model->index(row, column).data(role).toBool();
}
