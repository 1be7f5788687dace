#pragma once
// The gallery's page of tables: a grouped grid table with a check-all header, a sorted table
// with an unsortable column, a hovered row, links, play and cancel cells, an editable table with
// invalid and conflicting cells, an empty table with its hint, and a category list with its
// highlighter.

class QWidget;

QWidget *TablesSection(QWidget *parent);
