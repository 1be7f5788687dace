#pragma once
// Plain grids: a BorvTable without grid lines of its own whose delegate (a BorvGridDelegate)
// draws one thin line under every row, a full-row hover colour and group header rows.
// InitGridTableView sets a table up that way (rows selected whole, one at a time or several
// with multiSelect; no editing, focus or context menu; per-pixel scrolling; fixed header
// sections, the last one stretched). GUI thread only.

class BorvTable;
class QWidget;

void InitGridTableView(BorvTable *table, bool multiSelect);
// A BorvMultiSelectTable when multiSelect, else a BorvTable, set up as a grid.
BorvTable *CreateGridBorvTable(QWidget *parent, bool multiSelect);
