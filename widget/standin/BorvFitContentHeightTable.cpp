/*
 * A table that shows its rows without scrolling by fixing its own height to the sum of the row
 * heights. setModel wires the model's row changes to FitHeight, which takes the height from
 * sizeHint.
 */
#include "widget/standin/BorvFitContentHeightTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>

BorvFitContentHeightTable::BorvFitContentHeightTable(QWidget *parent) : QTableView(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(28);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BorvFitContentHeightTable::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    if (!model) {
        return;
    }
    connect(model, &QAbstractItemModel::rowsInserted, this, &BorvFitContentHeightTable::FitHeight);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &BorvFitContentHeightTable::FitHeight);
    connect(model, &QAbstractItemModel::modelReset, this, &BorvFitContentHeightTable::FitHeight);
    // Has to follow the base setModel, which creates a new selection model for the new model; a
    // connection made earlier would be to the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected) {
                // The argument holds only newly selected items, so merely clearing the selection
                // emits nothing.
                if (!selected.isEmpty()) {
                    emit SigSelected();
                }
            });
    FitHeight();
}

void BorvFitContentHeightTable::SetItemDelegate(QAbstractItemDelegate *delegate)
{
    setItemDelegate(delegate);
}

QSize BorvFitContentHeightTable::sizeHint() const
{
    // Three rows at the default 28 and no frame give 84; without a model or rows only the frame
    // remains.
    int height = 2 * frameWidth();
    for (int row = 0; model() && row < model()->rowCount(); ++row) {
        height += rowHeight(row);
    }
    return QSize(QTableView::sizeHint().width(), height);
}

QSize BorvFitContentHeightTable::minimumSizeHint() const
{
    // The minimum equals the full height because rows squeezed out of view could not be scrolled
    // to.
    return QSize(QTableView::minimumSizeHint().width(), sizeHint().height());
}

void BorvFitContentHeightTable::FitHeight()
{
    setFixedHeight(sizeHint().height());
    updateGeometry();
}
