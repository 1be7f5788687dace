#pragma once
// The gallery's page of card lists and thumbnails: a list of card rows (icon with status, title
// with status, description, right-hand texts, an expanded row with its paged table, play and
// delete buttons, a loading row, a hovered row), a thumbnail grid with one expanded strip and a
// selected cell, and the two empty-state placeholders.

class QWidget;

QWidget *ItemViewsSection(QWidget *parent);
