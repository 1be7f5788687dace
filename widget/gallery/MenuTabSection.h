#pragma once
// The gallery's page of menu buttons, tabs and text fields: a text menu button with tick rows,
// a separator and an open sub-menu; the view-mode toggle and a split button; tabs with a dirty
// and a locked page; play list title button pairs; text edits plain, marked illegal and disabled; a multi-select field with
// its menu open, cascading combos and a widget combo with its pop-up; a three-page branching
// wizard on its middle page and the radio option window.

class QWidget;

QWidget *MenuTabSection(QWidget *parent);
