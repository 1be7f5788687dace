#pragma once
// Check-box columns of a model: a column is one when its horizontal header data at
// BORV_ROLE_CHECKBOX_COLUMN holds 2882. The check state of a cell lives at a role the table
// chooses (the operate role, Qt::DisplayRole unless set), not in Qt's check-state machinery.
// GUI thread only.

class QAbstractItemModel;

// Marks column of model as a check-box column with its check-all box unchecked. plainHeader
// keeps the header section a plain, sortable one without a check-all box; otherwise presses on
// the section never sort.
void SetColumnHeaderCheckable(int column, QAbstractItemModel *model, bool plainHeader = false);
bool IsColumnCheckable(int column, const QAbstractItemModel *model);
// Whether the top-level cell (row, column) of a check-box column holds true at role.
bool IsChecked(int row, int column, const QAbstractItemModel *model, int role);
