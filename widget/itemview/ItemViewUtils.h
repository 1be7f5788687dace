#pragma once
// Helpers shared by the kit's item views and delegates.
//
// Delegates write roles into the model while they paint (the full text of an elided cell, the
// link rectangle); a model announces every setData, and an announced change repaints the cell,
// so such writes go through SetDataIfChanged: a value equal to the stored one is not written.
// GUI thread only.

#include <QItemSelection>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVariant>

#include <functional>

class QAbstractItemModel;
class QObject;
class QModelIndex;
class QString;

// Writes value at role of index through model unless the stored value equals it; true when
// written. Nothing happens without a model or for an invalid index.
bool SetDataIfChanged(QAbstractItemModel *model, const QModelIndex &index, const QVariant &value, int role);
// The same for horizontal header data.
bool SetHeaderDataIfChanged(QAbstractItemModel *model, int section, const QVariant &value, int role);

// Calls onChange on every change of the model's rows that makes stored indexes stale: reset,
// layout change, rows inserted, removed or moved. The connections end with context.
void ConnectRowsChanged(QAbstractItemModel *model, QObject *context, const std::function<void()> &onChange);
// Moves context's watch from the model in watched to model (nothing when it is the same): the
// connections of context to the old model end, onChange runs at once and then as above.
void RewatchRowsChanged(QPointer<QAbstractItemModel> &watched, QAbstractItemModel *model, QObject *context,
                        const std::function<void()> &onChange);

// The rows of model whose value at role in column equals one of keys (as QVariant's == finds
// it), in one pass over the rows with a hashed look-up of each row's value, as ranges of
// neighbouring rows in column: one select of them replaces a select per row.
QItemSelection RowsWithKeys(const QAbstractItemModel *model, int column, int role, const QList<QVariant> &keys);

// A size centred in a cell, halves rounded upward: where cells paint their icons and check boxes
// and where a press on them is tested, so painting and hit tests agree.
QRect CentredRect(const QRect &cell, const QSize &size);
// Integer values of the table's skin module, and image paths of the check-box module.
int TableSkinInt(int key);
QString CheckBoxSkinPath(int key);
