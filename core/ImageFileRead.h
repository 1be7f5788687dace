#pragma once
// Reads an image file the way QImageReader(path).read() does, giving the same image, without
// loading the image format plug-ins for a PNG file. The toolkit's reader, left to detect the
// format, first loads every image format plug-in (the SVG one with its library) to ask it about
// the file, under a lock that each load holds; a file named ".png" is read here by the toolkit's
// own PNG reader, asked for by name with detection off, which loads none and waits for no other
// thread's loading. A file that is not what its name says, or any other file, goes to the
// detecting reader. As with the toolkit's reader, a file name ending in "@2x" (up to "@9x")
// before the extension gives the image that pixel ratio. Any thread.

class QImage;
class QString;

class ImageFileRead
{
public:
    ImageFileRead() = delete;

    static QImage Read(const QString &path);
};
