#pragma once
// The item data roles of the kit's tables, delegates and cell helpers. Every custom role is
// Qt::UserRole plus a number, and where a role holds a marker the marker is that same number
// (the check-box column marker 2882 sits at Qt::UserRole + 2882). Apps and other subsystems
// write these numbers: keep them. Header data is always read and written for Qt::Horizontal.
// The grouped-list roles (918 to 927) are in widget/category/GroupItemUtils.h.

#include <Qt>

enum BORV_ITEM_ROLE : int
{
    // Cell: the value a line-edit cell shows and edits (string).
    BORV_ROLE_EDIT_VALUE = Qt::UserRole + 10,
    // Group row cell: the group's category (int); any cell: the item's category (int).
    BORV_ROLE_GROUP_CATEGORY = Qt::UserRole + 666,
    BORV_ROLE_ITEM_CATEGORY = Qt::UserRole + 669,
    // Cell: the row counts as checked for the checked-rows filter (bool).
    BORV_ROLE_CHECKED_FILTER = Qt::UserRole + 670,
    // Header: BORV_MARKER_UNSORTABLE, presses on the section never sort.
    BORV_ROLE_UNSORTABLE = Qt::UserRole + 2000,
    // Header: a click on the centred icon of a cell of the column toggles its check state (bool).
    BORV_ROLE_ICON_CHECKABLE = Qt::UserRole + 2001,
    // Cell: the text is a hyperlink (bool).
    BORV_ROLE_HYPERLINK = Qt::UserRole + 2006,
    // Cell, written while painting: the full text when the painted text was elided, else "".
    BORV_ROLE_ELIDED_TEXT = Qt::UserRole + 2007,
    // Cell, written while painting: the link or button rectangle (QRect), relative to the cell's
    // top-left corner.
    BORV_ROLE_HYPERLINK_RECT = Qt::UserRole + 2008,
    // Cell: repaint trigger, inverted whenever the cell must be redrawn (bool).
    BORV_ROLE_REPAINT = Qt::UserRole + 2009,
    // Cell: an animated icon (QMovie *).
    BORV_ROLE_MOVIE = Qt::UserRole + 2010,
    // Cell: the two texts of a two-part tooltip, icon part then text part (QStringList).
    BORV_ROLE_MULTI_TOOLTIP = Qt::UserRole + 2011,
    // Cell: the text is rich text (bool).
    BORV_ROLE_RICH_TEXT = Qt::UserRole + 2012,
    // Cell: the value is invalid / conflicts with another row (bool).
    BORV_ROLE_INVALID = Qt::UserRole + 2013,
    BORV_ROLE_CONFLICT = Qt::UserRole + 2014,
    // Cell: the part of the cell where its Qt::ToolTipRole text applies (QRect, cell-relative).
    BORV_ROLE_TOOLTIP_RECT = Qt::UserRole + 2015,
    // Header: BORV_MARKER_PLAY_COLUMN, the column holds play buttons.
    BORV_ROLE_PLAY_COLUMN = Qt::UserRole + 2627,
    // Cell: the row plays, its button shows stop (bool).
    BORV_ROLE_PLAYING = Qt::UserRole + 2628,
    // Header: BORV_MARKER_CHECKBOX_COLUMN, the column is a check-box column.
    BORV_ROLE_CHECKBOX_COLUMN = Qt::UserRole + 2882,
    // Header: the check-all box is checked (bool). Cell: the cell shows a cancel button (bool).
    BORV_ROLE_CHECK_ALL = Qt::UserRole + 2883,
    BORV_ROLE_CANCEL_CELL = Qt::UserRole + 2883,
    // Header: the check-all box is enabled (bool); the column shows no check-all box (bool).
    BORV_ROLE_CHECK_ALL_ENABLED = Qt::UserRole + 2884,
    BORV_ROLE_CHECK_ALL_HIDDEN = Qt::UserRole + 2886,
    // Cell: a checked cell is drawn with the tick images (bool); the cell is disabled (bool).
    BORV_ROLE_TICK_STYLE = Qt::UserRole + 2887,
    BORV_ROLE_CELL_DISABLED = Qt::UserRole + 2888,
};

enum BORV_ITEM_MARKER : int
{
    BORV_MARKER_UNSORTABLE = 2000,
    BORV_MARKER_CHECKBOX_COLUMN = 2882,
    BORV_MARKER_PLAY_COLUMN = 2882,
};
