#pragma once
// The gallery's page of composed list rows and the add-and-delete panel: standard rows in each
// state (title with status, icon box, expand button collapsed and expanded, play button, hover,
// selection and a pressed button), a row whose expand area wraps its text, a live list of
// standard rows, and an add-and-delete panel with its count, sort menu and a pinned entry beside
// a list whose selected rows can be dragged onto a drop area.

class QWidget;

QWidget *RowsSection(QWidget *parent);
