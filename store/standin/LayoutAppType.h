#pragma once
// Stand-in for the live view's layout record format: only the two layout app types the layout
// store asks the server for. Replaced by the live view and layout utilities (layout and channel
// records, LAYOUT_TYPE), which take over this enumeration when they land.

enum LAYOUT_APP_TYPE : int
{
    LAYOUT_APP_LIVEVIEW = 0,
    LAYOUT_APP_TIMELINE = 1,
};
