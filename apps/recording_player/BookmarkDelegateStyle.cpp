/*
 * Derives all offsets from the two icon sizes by plain arithmetic, so that text lines, insets and
 * row height fit together.
 */
#include "apps/recording_player/BookmarkDelegateStyle.h"

BookmarkDelegateStyle BookmarkDelegateStyle::Make(int style, int bkmIconSize, int iconSize)
{
    BookmarkDelegateStyle s;
    s.bkmIconSize = bkmIconSize;
    s.iconSize = iconSize;
    s.lineHeight = iconSize;
    s.lineGap = 4;
    if (style == 0) {
        s.topMargin = 6;
        s.textLeft = bkmIconSize + 8;
        s.textRight = 15;
        s.timeRight = iconSize + 20;
        // With an iconSize of 16 this gives 12 + 48 + 4 + 1 = 65; the comment line starts at 42.
        s.rowHeight = 2 * s.topMargin + 3 * iconSize + s.lineGap + 1;
    } else {
        s.topMargin = 8;
        s.textLeft = 10;
        s.textRight = 10;
        s.timeRight = 2 * iconSize + 24;
        s.rowHeight = 2 * s.topMargin + 3 * iconSize + s.lineGap + 1;
    }
    s.timeTop = s.topMargin;
    s.nameTop = s.topMargin + s.lineGap + iconSize;
    s.commentTop = s.topMargin + s.lineGap + 2 * iconSize;
    return s;
}
