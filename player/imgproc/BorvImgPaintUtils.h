#pragma once
// Paints a finished opaque picture (32-bit RGB, its pixel ratio the cell's) at a widget's top
// left corner, the last step of every video frame on the CPU road. Where the painter draws into
// a 32-bit RGB or premultiplied ARGB image (the window's backing store, a grab's pixmap) at whole
// device pixels, one to one with the picture, with no clip of its own, the picture's rows are
// copied straight into that image within the region the paint may touch (the system clip of the
// paint event), with stores that bypass the caches (the picture is read once, from memory, and
// the screen's flush reads the store from memory next); that costs about a quarter less than the
// painter's own blit of the same rows. Any other painter (a transform, a clip of its own,
// opacity, another target format) gets QPainter::drawImage, which draws the same pixels.
//
// GUI thread (whichever thread owns the painter).

class QImage;
class QPainter;

class BorvImgPaintUtils
{
public:
    // Draws `image` at the painter's (0, 0); true when its rows were copied straight.
    static bool PaintOpaque(QPainter &painter, const QImage &image);
};
