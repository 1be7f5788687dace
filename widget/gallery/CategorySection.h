#pragma once
// The gallery's page of category lists: app windows with a category frame (a date tree of two
// levels with its selection and hover strips, a server tree with an underlined count) beside a
// page with its list or its empty hint, the page bar in its states, and the tab panel open and
// collapsed.

class QWidget;

QWidget *CategorySection(QWidget *parent);
