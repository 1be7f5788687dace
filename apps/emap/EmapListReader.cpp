/*
 * Turns the records of an e-map "List" reply into plain row entries, and later the bytes of one
 * entry into a small picture. ReadList bounds the count and calls ReadRecord per object; ReadThumb
 * is a separate, slower step that the list runs on pool threads.
 */
#include "apps/emap/EmapListReader.h"

#include <QHash>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "store/EmapUtils.h"

namespace EmapListReaderFile {

QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

}  // namespace EmapListReaderFile

QVector<EmapListEntry> EmapListReader::ReadList(const Json::Value &data)
{
    QVector<EmapListEntry> out;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "emap");
    if (!list.isArray()) {
        return out;
    }
    // The smallest of array size, kMaxMaps and "total" wins: 1200 records with a total of 5000
    // give 1000, while a missing or negative total gives none. The size is bounded while still
    // unsigned, so the cast to int cannot turn it negative.
    const int count = qMin(int(qMin<Json::ArrayIndex>(list.size(), kMaxMaps)), qMax(0, JsonIn(data, "total", 0)));
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Json::Value &record = list[Json::ArrayIndex(i)];
        if (record.isObject()) {
            out.append(ReadRecord(record));
        }
    }
    return out;
}

EmapListEntry EmapListReader::ReadRecord(const Json::Value &record)
{
    using EmapListReaderFile::Text;
    EmapListEntry entry;
    entry.id = JsonIn(record, "id", 0);
    entry.name = Text(record, "name");
    entry.fileName = Text(record, "filename");
    entry.format = ImageFormat(entry.fileName);
    entry.width = JsonIn(record, "imgWidth", 0);
    entry.height = JsonIn(record, "imgHeight", 0);
    entry.fileSize = JsonIn(record, "filesize", 0);
    entry.privilege = JsonIn(record, "privilege", 0);
    entry.imageBytes = EmapUtils::EmapImageBytes(record);
    entry.imageFailed = entry.imageBytes.isEmpty();
    // The list takes key 0 as "no picture to compare" when it looks for one it can reuse.
    entry.imageKey = entry.imageFailed ? 0 : qHashBits(entry.imageBytes.constData(), size_t(entry.imageBytes.size()));
    return entry;
}

QImage EmapListReader::ReadThumb(const QByteArray &imageBytes, const QSize &thumbSize)
{
    QImage image;
    const QSize side(kThumbSide, kThumbSide);
    // Each side is bounded by itself: 400x100 becomes 256x100.
    const QSize readAt = thumbSize.isEmpty() ? side : thumbSize.boundedTo(side);
    if (imageBytes.isEmpty() || !EmapUtils::DecodeEmapImage(image, imageBytes, readAt)) {
        return QImage();
    }
    return image;
}

QString EmapListReader::FileSuffix(const QString &fileName)
{
    // Both separators count, and -1 for neither makes mid start at 0. "plans.v2/floor" has no
    // suffix, since its dot is in the folder part; "C:\plans\floor.1.png" gives "png".
    const int slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const QString base = fileName.mid(slash + 1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : base.mid(dot + 1);
}

QString EmapListReader::ImageFormat(const QString &fileName)
{
    return FileSuffix(fileName).toUpper();
}
