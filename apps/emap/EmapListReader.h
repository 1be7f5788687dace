#pragma once
// Reads a "BORV.Vantory.Emap" "List" reply ("includeImage" true, "includeItems" false) into the
// rows of the e-map list: each record's name, image file name, image size, file size, id and the
// user's privilege, its format from the file name's extension, and its image file's bytes. The
// picture is read apart (ReadThumb), at the size the list draws it (stretched into the row's
// icon, so nothing more is kept; a smaller picture whole), never more than kThumbSide pixels a
// side: the rows show before their pictures.
//
// Everything is hostile: members of another type read as their defaults (typed JsonIn), texts
// are bounded by JsonIn's text bound, at most kMaxMaps records are read and never more than the
// array holds, whatever "total" says; images go through EmapUtils (EmapImageBytes, then
// DecodeEmapImage), which bound bytes and pixels. A record that is no object gives no row. Stateless; any thread (the list
// reads the reply where it was parsed, off the GUI thread).

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

namespace Json {
class Value;
}

struct EmapListEntry
{
    int id = 0;
    QString name;
    QString fileName;
    QString format;
    int width = 0;
    int height = 0;
    int fileSize = 0;
    int privilege = 0;
    QByteArray imageBytes;     // the image file, bounded by "filesize"; empty when refused
    size_t imageKey = 0;       // a hash of imageBytes (0 without), to know a file read before
    QImage thumb;              // the picture, once read (ReadThumb); null until then
    bool imageFailed = false;  // the record's image was absent or refused
};

class EmapListReader
{
public:
    EmapListReader() = delete;

    static constexpr int kMaxMaps = 1000;
    static constexpr int kThumbSide = 256;

    static QVector<EmapListEntry> ReadList(const Json::Value &data);
    static EmapListEntry ReadRecord(const Json::Value &record);
    // The picture of a record's image bytes, null when they are no image or pass the bounds.
    // thumbSize: the device pixels of the row's icon (EmapListDelegate::ThumbSize), bounded by
    // kThumbSide on each side; empty reads kThumbSide square.
    static QImage ReadThumb(const QByteArray &imageBytes, const QSize &thumbSize = QSize());
    // The extension of a file name in upper case: the part after the last dot of its base name
    // ("" without one).
    static QString ImageFormat(const QString &fileName);
    // The part after the last dot of the base name of a file name (path parts from a server
    // dropped), as it stands.
    static QString FileSuffix(const QString &fileName);
};
