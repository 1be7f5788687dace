#pragma once
// The on-screen display's sizes, images and tooltips: which size class a view of a given size
// gets, the sizes and paddings of buttons, separators, sliders and indicators per size class,
// the image prefix and the tooltip text of every button type, and the loading animation. All
// values come from the skin (module BORV_OSD_UTILS) and the string table; nothing is stored but
// the two folder names. GUI thread.

#include <QSize>
#include <QString>

#include "store/OsdButtonType.h"

class BorvOsdButton;
class QMovie;

class BorvOsdUtils
{
public:
    BorvOsdUtils() = delete;

    // B when both sides reach MIN_VIEW_SIZE_B, else A.
    static OSD_ITEM_SIZE DetermineItemSize(const QSize &viewSize);

    // Every value other than OSD_ITEM_SIZE_A answers with the B size.
    static QSize GetBtnSize(OSD_ITEM_SIZE size);
    static QSize GetSplitSize(OSD_ITEM_SIZE size);
    static QSize GetSliderSize(OSD_ITEM_SIZE size);
    static QSize GetIconLoadingSize(OSD_ITEM_SIZE size);
    static QSize GetResetZoomBtnSize(OSD_ITEM_SIZE size);
    static QSize GetZoomInRatioLabelSize(OSD_ITEM_SIZE size);
    static int GetBtnPadding(OSD_ITEM_SIZE size);
    static int GetSplitPadding(OSD_ITEM_SIZE size);
    static int GetResetZoomMargin(OSD_ITEM_SIZE size);

    // "A" or "B"; any other value is logged as a fault and answered with "A".
    static QString GetImgFolderName(OSD_ITEM_SIZE size);
    // A value outside the vocabulary has the prefix of the fixed-aspect-ratio button.
    static QString GetBtnImgPrefix(OSD_BUTTON_TYPE type);

    // The tooltip of a type in its checked or unchecked state; empty for a type without one
    // (only pause, volume and manual recording depend on the state).
    static QString GetBtnToolTip(OSD_BUTTON_TYPE type, bool checked);
    // Sets the tooltip for the button's type and checked state; a type without one leaves the
    // button's tooltip untouched.
    static void SetBtnToolTip(BorvOsdButton *button);

    // Stops a running movie, gives it the medium (A) or large (B) spinner, and starts it again
    // when it was running. Another size leaves the file as it is.
    static void SetLoadingStyle(QMovie *movie, OSD_ITEM_SIZE size);
};
