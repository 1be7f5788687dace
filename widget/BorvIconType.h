#pragma once
// The icon of a message box or hint panel: the skin's question icon, its information icon, or
// none (any other value behaves like none).

enum BORV_ICON_TYPE : int
{
    ICON_TYPE_QUESTION = 0,
    ICON_TYPE_EXCLAMATION = 1,
    ICON_TYPE_NONE = 2,
};
