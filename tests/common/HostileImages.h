#pragma once
// Pictures whose headers declare more than their bytes hold, as a hostile server or file sends
// them, and honest ones of the same formats, for the tests of every reader of outside pictures.
//   Gif(screen, frame): one frame of colour 0 on a logical screen that may be far larger;
//   PngHeaderOnly(w, h): a PNG of a header, a few bytes of data and an end;
//   JpegRaised(w, h): a 16x16 JPEG whose frame header says w x h;
//   Written(image, format): the bytes the toolkit writes; Solid and Pattern make the images.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace HostileImages {

inline QByteArray Gif(int screenW, int screenH, int frameW, int frameH)
{
    QByteArray out("GIF89a");
    const auto word = [&out](int v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    word(screenW);
    word(screenH);
    out.append(char(0x80));  // a global table of two colours
    out.append(char(0));
    out.append(char(0));
    out.append(QByteArray::fromHex("000000ffffff"));
    out.append(char(0x2c));
    word(0);
    word(0);
    word(frameW);
    word(frameH);
    out.append(char(0));
    const int minCode = 2;
    out.append(char(minCode));
    // LZW of a run of zeros: the k-th code after the clear stands for k zeros (code 0, then
    // 6, 7, ...), each read at the width the decoder has reached by then.
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code, int width) {
        bits |= quint32(code) << count;
        count += width;
        while (count >= 8) {
            data.append(char(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    const int clear = 1 << minCode;
    const auto widthAt = [clear, minCode](int index) {
        const int tableEnd = clear + 2 + qMax(0, index - 2);
        int width = 0;
        while ((1 << width) <= tableEnd) {
            ++width;
        }
        return qBound(minCode + 1, width, 12);
    };
    put(clear, minCode + 1);
    int left = frameW * frameH;
    int index = 1;
    while (left > 0) {
        const int take = qMin(index, left);
        put(take == 1 ? 0 : clear + take, widthAt(index));
        left -= take;
        ++index;
    }
    put(clear + 1, widthAt(index));
    if (count > 0) {
        data.append(char(bits & 0xff));
    }
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(char(0x3b));
    return out;
}

inline QByteArray Written(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

inline QImage Solid(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

inline QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x * 7, y * 5, (x ^ y) * 3));
        }
    }
    return image;
}

inline quint32 Crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A PNG that says it is width x height but holds only its header, the first row's worth of data
// and an end.
inline QByteArray PngHeaderOnly(int width, int height)
{
    const auto be32 = [](quint32 v) {
        QByteArray b(4, 0);
        b[0] = char(v >> 24);
        b[1] = char(v >> 16);
        b[2] = char(v >> 8);
        b[3] = char(v);
        return b;
    };
    const auto chunk = [&be32](const QByteArray &type, const QByteArray &data) {
        return be32(quint32(data.size())) + type + data + be32(Crc32(type + data));
    };
    const QByteArray ihdr = be32(quint32(width)) + be32(quint32(height)) + QByteArray::fromHex("0806000000");
    // qCompress gives the zlib stream after a length of four bytes.
    const QByteArray row = qCompress(QByteArray(1 + 4 * qMin(width, 64), '\0')).mid(4);
    return QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", ihdr) + chunk("IDAT", row) +
           chunk("IEND", QByteArray());
}

// A small JPEG whose frame header was made to say width x height.
inline QByteArray JpegRaised(int width, int height)
{
    QByteArray bytes = Written(Pattern(16, 16), "jpeg", 50);
    for (int i = 2; i + 9 < bytes.size(); ++i) {
        const auto marker = static_cast<unsigned char>(bytes.at(i + 1));
        if (static_cast<unsigned char>(bytes.at(i)) == 0xff && (marker == 0xc0 || marker == 0xc2)) {
            bytes[i + 5] = char(height >> 8);
            bytes[i + 6] = char(height & 0xff);
            bytes[i + 7] = char(width >> 8);
            bytes[i + 8] = char(width & 0xff);
            break;
        }
    }
    return bytes;
}

}  // namespace HostileImages
