#pragma once
// The push button of a player's on-screen display: it paints one image chosen by its item size,
// its image type and its paint state (normal, hover, pressed, checked, checked and hover, checked
// and pressed), and fixes its own size from the item size. All buttons of the process share one
// image table, loaded when the first button is built and kept until the process ends, so
// resizing many players never loads images. GUI thread.

#include <QImage>
#include <QPushButton>

#include "store/OsdButtonType.h"

class BorvOsdButton : public QPushButton
{
    Q_OBJECT
public:
    enum PAINT_STATE : int
    {
        PAINT_NORMAL = 0,
        PAINT_HOVER = 1,
        PAINT_PRESSED = 2,
        PAINT_CHECKED = 3,
        PAINT_CHECKED_HOVER = 4,
        PAINT_CHECKED_PRESSED = 5,
        PAINT_STATE_TOTAL = 6,
    };

    BorvOsdButton(OSD_BUTTON_TYPE type, QWidget *parent);

    OSD_BUTTON_TYPE GetBtnType() const { return m_type; }
    OSD_ITEM_SIZE GetItemSize() const { return m_itemSize; }
    // Nothing when the size is unchanged; else fixes the button's size for its image type.
    void SetItemSize(OSD_ITEM_SIZE size);
    OSD_BUTTON_TYPE GetBtnImgType() const { return m_imgType; }
    // Paints with another type's images; tooltips and signals keep the button's own type.
    void SetBtnImgType(OSD_BUTTON_TYPE type);

    // The state paintEvent picks for these conditions.
    static PAINT_STATE GetPaintState(bool checked, bool pressed, bool hover);
    // The shared image of (item size, image type, state); a null image for anything unknown.
    static QImage GetImage(OSD_ITEM_SIZE size, OSD_BUTTON_TYPE type, PAINT_STATE state);
    // The file-name suffix of a state for a type ("" for the separators).
    static QString GetImgSuffix(OSD_BUTTON_TYPE type, PAINT_STATE state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Loads the images of one (valid) size and type unless they are loaded already.
    static void LoadImages(OSD_ITEM_SIZE size, OSD_BUTTON_TYPE type);

    OSD_BUTTON_TYPE m_type;
    OSD_ITEM_SIZE m_itemSize = OSD_ITEM_SIZE_NONE;
    OSD_BUTTON_TYPE m_imgType;
};
