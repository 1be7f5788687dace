#pragma once
// The metrics of a bookmark row (BookmarkDelegate) for one of its two styles, filled once from
// the skin's bookmark icon size B and button size I: style 0 (the panel's list, icon at the
// left, a more button) and style 1 (the hover list, edit and delete buttons). Insets and tops are
// measured from the row rectangle's left, right and top edges; every text line is I high.

struct BookmarkDelegateStyle
{
    int topMargin = 0;
    int lineGap = 0;
    int textLeft = 0;
    int textRight = 0;
    int timeRight = 0;
    int timeTop = 0;
    int nameTop = 0;
    int commentTop = 0;
    int rowHeight = 0;
    int lineHeight = 0;
    int bkmIconSize = 0;
    int iconSize = 0;

    static BookmarkDelegateStyle Make(int style, int bkmIconSize, int iconSize);
};
