#pragma once
// The help window's shared vocabulary: which tree a help page belongs to.

enum HELP_VIEW_MODE
{
    HELP_VIEW_MODE_NONE = 0,      // no web page (the portal or the tutorial list)
    HELP_VIEW_MODE_HOWTO = 1,     // the help index (how-to articles)
    HELP_VIEW_MODE_TUTORIAL = 2,  // the tutorial tree
};
