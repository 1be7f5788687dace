#pragma once
// Decodes a picture that comes from outside the program (a server's e-map, photo, snapshot,
// thumbnail or screenshot, an add-on's icon, a file a user picks for upload) only when the
// picture its decoder will allocate is known from the header and within bounds, before any of
// it is allocated.
//
// The size that counts is the one the decoder allocates, which is not always the one the
// toolkit's reader reports: for a GIF the reader gives the first frame, while the decoder
// allocates (and fills) the whole logical screen, so that a 47-byte file whose one 8x6 frame
// lies on a 16383x16383 screen costs a gigabyte. Here a GIF counts the larger of the two.
//
// Two bounds apply, in this order, and either refuses with TooLarge:
//   - the caller's pixel bound (maxPixels, width times height);
//   - what the bytes can hold: a header that declares more pixels than its format can encode in
//     the bytes given is refused (a PNG at most kPngPixelsPerByte pixels a byte, deflate's
//     best ratio at one bit a pixel; a GIF kGifPixelsPerByte, the longest string one 12-bit
//     code stands for; a JPEG kJpegPixelsPerByte, one bit for each 8x8 block of one channel;
//     a BMP kBmpPixelsPerByte, a run of 255 in two bytes). A truncated file whose header
//     declares a large picture otherwise has the decoder allocate it whole and fill the rest.
// Only PNG, JPEG, GIF, BMP and SVG drawings (drawn at the size they declare: the pixel bound
// alone applies) are read; any other format (found from the bytes, or named by the caller and
// not matching them) is NotImage. Nothing is logged here: the caller says what the
// picture was. Stateless; any thread.

#include <QtGlobal>

class QByteArray;
class QImage;
class QSize;
class QString;

class BoundedImage
{
public:
    BoundedImage() = delete;

    enum Result
    {
        Decoded = 0,   // the image was decoded into out
        NotImage = 1,  // no header of a format read here, or the bytes do not decode
        TooLarge = 2,  // the header declares more pixels than a bound allows (nothing allocated)
    };

    static constexpr qint64 kPngPixelsPerByte = 1032 * 8;
    static constexpr qint64 kGifPixelsPerByte = 4096 * 2 / 3 + 1;
    static constexpr qint64 kJpegPixelsPerByte = 64 * 8;
    static constexpr qint64 kBmpPixelsPerByte = 128;

    // The pixel size the decoder allocates for these bytes and the format found ("png",
    // "jpeg", "gif", "bmp" or "svg"); an invalid size when the header is unreadable or of another
    // format. format, when given, is the only format tried ("jpg" names "jpeg").
    static QSize AllocatedSize(const QByteArray &bytes, const char *format = nullptr,
                               QByteArray *foundFormat = nullptr);

    // Both bounds without decoding: Decoded when the bytes may be decoded (by a reader of the
    // caller's that scales or reads part, say), else TooLarge or NotImage as Decode would say.
    static Result Check(const QByteArray &bytes, qint64 maxPixels, const char *format = nullptr,
                        QSize *allocated = nullptr, QByteArray *foundFormat = nullptr);

    // Decodes the bytes into out when both bounds allow; out is left as it was otherwise.
    // allocated, when given, takes AllocatedSize (for the caller's journal line on TooLarge).
    static Result Decode(const QByteArray &bytes, qint64 maxPixels, QImage &out, const char *format = nullptr,
                         QSize *allocated = nullptr);

    // Decode at the given size (the picture's aspect not kept), for a thumbnail: a JPEG is read
    // at the nearest smaller scale its decoder offers before the last scaling, so that a
    // 640 x 360 snapshot shown as a row's thumbnail costs a fraction of its whole decode. The
    // bounds are those of the whole picture, as Decode's.
    static Result DecodeScaled(const QByteArray &bytes, qint64 maxPixels, const QSize &size, QImage &out,
                               const char *format = nullptr);

    // The same for a file of at most maxBytes bytes (a larger one is TooLarge, unreadable one
    // NotImage); bytes, when given, takes the file's bytes on Decoded.
    static Result DecodeFile(const QString &path, qint64 maxBytes, qint64 maxPixels, QImage &out,
                             QByteArray *bytes = nullptr);

    // The bound most pictures of the client are held to: a 4096 x 4096 picture (64 MB at four
    // bytes a pixel), larger than any snapshot, photo, thumbnail or icon a server sends.
    static constexpr qint64 kDefaultMaxPixels = qint64(4096) * 4096;

private:
    static Result DecodeAt(const QByteArray &bytes, qint64 maxPixels, const QSize &scaled, QImage &out,
                           const char *format, QSize *allocated);
};
