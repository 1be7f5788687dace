#pragma once
// The modes of a player's analytics overlay: which task's shapes it shows and whether the
// operator edits them (0 to 3) or watches results over them (4 to 6); -1 shows nothing.

enum VA_PANEL_MODE : int
{
    VA_PANEL_MODE_NONE = -1,
    VA_PANEL_MODE_EDIT_MULTI_REGION = 0,
    VA_PANEL_MODE_EDIT_PEOPLE_COUNTING = 1,
    VA_PANEL_MODE_EDIT_INTRUSION = 2,
    VA_PANEL_MODE_EDIT_OBJECT_SIZE = 3,
    VA_PANEL_MODE_VIEW_MULTI_REGION = 4,
    VA_PANEL_MODE_VIEW_PEOPLE_COUNTING = 5,
    VA_PANEL_MODE_VIEW_INTRUSION = 6,
};
