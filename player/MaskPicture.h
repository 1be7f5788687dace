#pragma once
// The picture a player's mask shows for a state of its cell: the state's placeholder image (when
// it has one) centred above its word, or the word alone below a gap (where the loading icon of
// the on-screen display turns). Drawn at the cell's device pixel ratio, so that it is sharp at
// every scale; the word wraps to the cell's width, and a cell too low for both keeps the word.
// The last few pictures are kept and given again for the same image, word, cell, look and gap
// (the cells of a layout show one state at once). GUI thread only.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

class MaskPicture
{
public:
    struct Look
    {
        QFont font;
        QColor color;
        qreal dpr = 1.0;
        // The device pixel ratio the image files are drawn for (their folder's scale).
        int imageDpr = 1;
    };

    // The picture for a cell of `cell` logical pixels; `gapTop` keeps that many logical pixels
    // free above the centre of the word (the loading icon's half height and a margin), used only
    // without an image. A null pixmap when there is neither image nor word.
    static QPixmap Compose(const QString &imagePath, const QString &caption, const QSize &cell,
                           const Look &look, int gapTop = 0);
    // The text of a tool tip without its mark-up ("<a>%1</a>" gives %1).
    static QString PlainCaption(const QString &tip);
};
