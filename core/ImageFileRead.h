#pragma once
// Reads an image file the way QImageReader(path).read() does, giving the same image, and reads
// the skin's plain PNG files (8-bit RGB or RGBA, not interlaced, with no colour, transparency,
// density or text chunk) with libpng itself. The toolkit's reader, asked for any format, first
// loads every image format plug-in (the SVG one with its library) to ask it about the format,
// under a lock that each load holds; a read of such a file here loads none and waits for no
// other thread's loading. Any other file, or one that libpng cannot read, goes to the toolkit's
// reader. As with the toolkit's reader, a file name ending in "@2x" (up to "@9x") before the
// extension gives the image that pixel ratio. Any thread.

class QImage;
class QString;

class ImageFileRead
{
public:
    ImageFileRead() = delete;

    static QImage Read(const QString &path);
};
