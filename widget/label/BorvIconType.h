#pragma once
// Icons of the message box and of the hint panel.

enum BORV_ICON_TYPE : int
{
    ICON_TYPE_QUESTION = 0,     // skin ICON / QUESTION_ICON
    ICON_TYPE_EXCLAMATION = 1,  // skin ICON / EXCLAMATION_ICON
    ICON_TYPE_NONE = 2,         // no icon (any other value behaves alike)
};
