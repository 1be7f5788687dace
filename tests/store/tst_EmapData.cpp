// One e-map's loading reply as the map cell reads it: the attributes, the image (Base64 of a
// file, used up to its "filesize", refused when too large or not a picture) and the item
// records, which count only with an image; and the e-map's fixed mappings of kinds and states,
// with the journal lines that values outside their tables leave.

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include "core/VTRYJson.h"
#include "store/EmapUtils.h"
#include "tests/common/HostileImages.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/PeakMemory.h"

namespace tst_EmapData_ {

// Encodes a plain filled picture in memory, so the tests work on real files whose pixel size they
// know. The byte size depends on the encoder, which is why callers take it from the result instead
// of writing a number down.
QByteArray File(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A record carrying the file as a server sends it: Base64 and its size.
Json::Value Record(const QByteArray &file)
{
    Json::Value record(Json::objectValue);
    record["imageData"] = file.toBase64().toStdString();
    // The declared size matches the file here. Tests that need the two to differ overwrite
    // "filesize" afterwards.
    record["filesize"] = static_cast<int>(file.size());
    return record;
}

// The journal lines written since the last call that hold the text.
int LinesWith(JournalCapture &journal, const QString &text)
{
    // Taking the lines uses them up, including those that do not hold the text. A second call for
    // another text sees only what was written in between, so a test that needs two checks on one
    // batch has to keep the list from TakeNewLines.
    return static_cast<int>(journal.TakeNewLines().filter(text).size());
}

}  // namespace tst_EmapData_

using namespace tst_EmapData_;

class TestEmapData : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void imageBytes_data();
    void imageBytes();
    void hugeImageRefused();
    void tooManyItems();
    void itemPlaces();
    void layoutTypes_data();
    void layoutTypes();
    void deviceTypes_data();
    void deviceTypes();
    void statuses_data();
    void statuses();

private:
    // One capture serves all the tests, and lines nobody took stay pending. A test that counts
    // lines therefore empties it first with TakeNewLines, or it would count those of earlier
    // calls.
    JournalCapture m_journal;
};

void TestEmapData::parse_data()
{
    // "%1" stands for the Base64 of a 40 x 30 PNG file and "%2" for its size in bytes.
    QTest::addColumn<QString>("reply");
    // What ParseEmapData returns: true as soon as "emap" is a list with an element in it, even
    // when the image is missing or unusable.
    QTest::addColumn<bool>("ok");
    // A default QSize is invalid and stands for "no image".
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("hideItemName");
    QTest::addColumn<bool>("smallItemSize");
    // The second element has an image too, but only the first one is read.
    QTest::newRow("map with items, the second map left alone")
        << R"({"emap": [{"imageData": "%1", "filesize": %2, "hideItemName": true, "smallItemSize": true,
        "itemTotal": 2, "item": [{"type": 0, "id": 1}, {"type": 1, "id": 11}]}, {"imageData": "%1"}]})" << true
        << QSize(40, 30) << 2 << true << true;
    // The array holds two records and itemTotal says 1, so one comes back.
    QTest::newRow("item count from itemTotal, not the array")
        << R"({"emap": [{"imageData": "%1", "filesize": %2, "itemTotal": 1, "item": [{"type": 0}, {"type": 2}]}]})"
        << true << QSize(40, 30) << 1 << false << false;
    QTest::newRow("no itemTotal: no items")
        << R"({"emap": [{"imageData": "%1", "filesize": %2, "item": [{"type": 0}]}]})" << true << QSize(40, 30) << 0
        << false << false;
    // Four places are asked for and the array has two. The first gives its record; the number 5 is
    // no record and comes back as null, as do the two places past the end.
    QTest::newRow("itemTotal past the array: null records")
        << R"({"emap": [{"imageData": "%1", "filesize": %2, "itemTotal": 4, "item": [{"type": 0}, 5]}]})" << true
        << QSize(40, 30) << 4 << false << false;
    // The display flags do not depend on the image: hideItemName is still read as true while the
    // items are dropped.
    QTest::newRow("filesize 0: no image, no items")
        << R"({"emap": [{"imageData": "%1", "filesize": 0, "itemTotal": 1, "item": [{"type": 0}],
        "hideItemName": true}]})" << true << QSize() << 0 << true << false;
    QTest::newRow("no imageData") << R"({"emap": [{"filesize": %2, "itemTotal": 1, "item": [{"type": 0}]}]})"
                                  << true << QSize() << 0 << false << false;
    // Undecodable bytes do not fail the reply; it counts as one without an image, so its item goes
    // too.
    QTest::newRow("an image that is no picture")
        << R"({"emap": [{"imageData": "bm90IGFuIGltYWdl", "filesize": 12, "itemTotal": 1, "item": [{"type": 0}]}]})"
        << true << QSize() << 0 << false << false;
    // A member of the wrong type reads as if it were absent: the text "yes" does not switch
    // hideItemName on, and the text "1" is no item count.
    QTest::newRow("members of other types")
        << R"({"emap": [{"imageData": 7, "filesize": "%2", "hideItemName": "yes", "smallItemSize": [true],
        "itemTotal": "1", "item": {"type": 0}}]})" << true << QSize() << 0 << false << false;
    QTest::newRow("filesize of another type") << R"({"emap": [{"imageData": "%1", "filesize": "%2"}]})" << true
                                              << QSize() << 0 << false << false;
    // Only the items suffer from the wrong type; the image is kept.
    QTest::newRow("item list of another type")
        << R"({"emap": [{"imageData": "%1", "filesize": %2, "itemTotal": 1, "item": {"type": 0}}]})" << true
        << QSize(40, 30) << 0 << false << false;
    // In this row and the two after it there is no first e-map to read, which is the one case
    // where the call returns false.
    QTest::newRow("empty emap list") << R"({"emap": []})" << false << QSize() << 0 << false << false;
    QTest::newRow("emap of another type") << R"({"emap": {"imageData": "%1"}})" << false << QSize() << 0 << false
                                          << false;
    QTest::newRow("no object") << R"([{"emap": []}])" << false << QSize() << 0 << false << false;
}

void TestEmapData::parse()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(QSize, size);
    QFETCH(int, items);
    QFETCH(bool, hideItemName);
    QFETCH(bool, smallItemSize);
    // The file exists only at run time, so the rows carry placeholders that are filled in here.
    // The replacement is by text, so a row with "%1" twice gets the image in both places.
    const QByteArray file = File(40, 30);
    reply.replace(QLatin1String("%1"), QString::fromLatin1(file.toBase64()));
    reply.replace(QLatin1String("%2"), QString::number(file.size()));
    Json::Value data;
    QCOMPARE(VTRYJson::Parse(reply.toStdString(), data), 0);
    // The outputs come back reset whatever they held.
    QImage image(5, 5, QImage::Format_RGB32);
    QList<Json::Value> list{Json::Value(1)};
    // Each flag starts as the opposite of what the row expects, so it can match only if the call
    // wrote it. The 5 x 5 image and the one old record do the same for the other two outputs.
    bool hide = !hideItemName;
    bool small = !smallItemSize;
    QCOMPARE(EmapUtils::ParseEmapData(data, image, list, hide, small), ok);
    // An invalid QSize is -1 x -1 while a null image reports 0 x 0, hence the conversion.
    QCOMPARE(image.size(), size.isValid() ? size : QSize(0, 0));
    QCOMPARE(list.size(), items);
    for (const Json::Value &record : list) {
        // Guards the row whose array holds the number 5: it must not come through as a number.
        QVERIFY(record.isObject() || record.isNull());
    }
    QCOMPARE(hide, hideItemName);
    QCOMPARE(small, smallItemSize);
}

void TestEmapData::imageBytes_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("trailer");  // bytes sent after the file, beyond "filesize"
    QTest::addColumn<int>("sizeDelta");       // "filesize" minus the file's own size
    QTest::addColumn<bool>("loads");
    QTest::newRow("png") << QByteArray("PNG") << QByteArray() << 0 << true;
    QTest::newRow("jpeg") << QByteArray("JPG") << QByteArray() << 0 << true;
    QTest::newRow("bmp") << QByteArray("BMP") << QByteArray() << 0 << true;
    // The Base64 yields 4000 bytes more than "filesize" says; the surplus is ignored and the
    // picture loads.
    QTest::newRow("Base64 outrunning filesize") << QByteArray("PNG") << QByteArray(4000, 'x') << 0 << true;
    // Only the declared size is used, so the last 40 bytes are cut off and the PNG is incomplete.
    QTest::newRow("filesize short of the file") << QByteArray("PNG") << QByteArray() << -40 << false;
    // "filesize" is an upper limit, not a required length: with 100 bytes fewer than declared, the
    // bytes that did arrive are used.
    QTest::newRow("filesize past the file") << QByteArray("BMP") << QByteArray() << 100 << true;
}

void TestEmapData::imageBytes()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, trailer);
    QFETCH(int, sizeDelta);
    QFETCH(bool, loads);
    const QByteArray file = File(64, 48, format.constData());
    // Record declares the size of everything it is given, trailer included. The next line sets it
    // back to the file's own size plus the row's delta, for instance from size + 4000 to size in
    // the trailer row.
    Json::Value record = Record(file + trailer);
    record["filesize"] = static_cast<int>(file.size()) + sizeDelta;
    QImage image;
    QCOMPARE(EmapUtils::LoadEmapImage(image, record), loads);
    QCOMPARE(image.size(), loads ? QSize(64, 48) : QSize(0, 0));
}

void TestEmapData::hugeImageRefused()
{
    // A PNG header declaring 100000 x 100000 pixels: refused before any pixel is decoded, with
    // a journal line, and the image given is left as it was.
    const QByteArray file = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgABhqAAAYagCAIAAAAnMJyfAAAAC0lEQVR4nGNggAEAAAoAAX+AdF4=");
    // The 3 x 3 image is a marker: it still has that size after every refusal below, which shows
    // that a refused load does not touch its target.
    QImage image(3, 3, QImage::Format_RGB32);
    m_journal.TakeNewLines();
    QVERIFY(!EmapUtils::LoadEmapImage(image, Record(file)));
    QCOMPARE(image.size(), QSize(3, 3));
    QCOMPARE(LinesWith(m_journal, QStringLiteral("Emap image of 100000 x 100000 pixels refused")), 1);

    // A 47-byte GIF whose 8x6 frame lies on a 16383x16383 screen: the decoder would fill the
    // whole screen (a gigabyte), so the screen is what counts; a PNG and a JPEG whose headers
    // declare a picture their bytes cannot hold are refused too, and none of them costs memory.
    QVERIFY(PeakMemory::Reset());
    // The peak is measured, not the current use, so a buffer that is allocated and freed again
    // within a call still shows.
    const qint64 before = PeakMemory::PeakKiB();
    const QByteArray gif = HostileImages::Gif(16383, 16383, 8, 6);
    // Makes sure the input itself is tiny, so that any large allocation could come only from the
    // declared screen size.
    QVERIFY(gif.size() < 64);
    QVERIFY(!EmapUtils::LoadEmapImage(image, Record(gif)));
    QCOMPARE(LinesWith(m_journal, QStringLiteral("Emap image of 16383 x 16383 pixels refused")), 1);
    QVERIFY(!EmapUtils::LoadEmapImage(image, Record(HostileImages::PngHeaderOnly(8000, 8000))));
    QVERIFY(!EmapUtils::LoadEmapImage(image, Record(HostileImages::JpegRaised(8000, 8000))));
    // Counts both refusals above, the PNG's and the JPEG's, as neither took the lines in between.
    QCOMPARE(LinesWith(m_journal, QStringLiteral("Emap image of 8000 x 8000 pixels refused")), 2);
    QCOMPARE(image.size(), QSize(3, 3));
    // The bound is 100 MiB in KiB. At four bytes a pixel, 8000 x 8000 needs 256,000,000 bytes,
    // about 244 MiB, and the GIF's screen about 1 GiB, so decoding even one of them would exceed
    // it.
    QVERIFY(PeakMemory::PeakKiB() - before < 100 * 1024);

    // A size above the byte bound is refused without decoding anything.
    Json::Value record = Record(File(4, 4));
    // The file is a valid 4 x 4 picture; only the declared number is one past the limit, so the
    // refusal rests on that number alone.
    record["filesize"] = EmapUtils::kMaxImageBytes + 1;
    QVERIFY(!EmapUtils::LoadEmapImage(image, record));
    QCOMPARE(LinesWith(m_journal, QStringLiteral("bytes refused")), 1);
}

void TestEmapData::tooManyItems()
{
    Json::Value data;
    // The element needs a picture that loads, since without an image there would be no items to
    // count.
    Json::Value element = Record(File(4, 4));
    // Five records more than the limit, so the limit decides the result and not the length of the
    // array.
    for (int i = 0; i < EmapUtils::kMaxItems + 5; ++i) {
        Json::Value item;
        item["type"] = 0;
        item["id"] = i;
        element["item"].append(item);
    }
    // Still fits a 32-bit int, so it is read as a proper count and has to be capped. Taken at its
    // word, it would ask for two billion records.
    element["itemTotal"] = 2000000000;
    data["emap"].append(element);
    QImage image;
    QList<Json::Value> items;
    bool hide = false;
    bool small = false;
    QVERIFY(EmapUtils::ParseEmapData(data, image, items, hide, small));
    QCOMPARE(items.size(), EmapUtils::kMaxItems);
    // The ids count up from 0, so the last one being kMaxItems - 1 shows that the first records
    // are kept and the five surplus ones at the end are dropped.
    QCOMPARE(JsonIn(items.last(), "id", -1), EmapUtils::kMaxItems - 1);
}

void TestEmapData::itemPlaces()
{
    // Records keep their order and every member, whatever their kind; a place past the end of
    // the array is a null record, which reads as an unsupported item.
    Json::Value record(Json::objectValue);
    // Three places for an array of two: one real record, one text, and one place past the end.
    record["itemTotal"] = 3;
    Json::Value first;
    first["type"] = 3;
    first["portIdx"] = 1;
    first["iconCenterX"] = 502;
    record["item"].append(first);
    record["item"].append("no record");
    // JsonToEmapItemList appends and does not clear, unlike ParseEmapData. The 7 has to stay in
    // front, which makes 1 + 3 = 4 entries.
    QList<Json::Value> items{Json::Value(7)};
    EmapUtils::JsonToEmapItemList(record, items);
    QCOMPARE(items.size(), 4);
    QCOMPARE(items[0], Json::Value(7));  // appended to what the list held
    QCOMPARE(items[1], first);
    QVERIFY(items[2].isNull());
    QVERIFY(items[3].isNull());
    // JsonIn gives its default, -1, for a null record, and that is the value of the unsupported
    // kind. Code that reads the type this way needs no separate null check.
    QCOMPARE(JsonIn(items[3], "type", -1), static_cast<int>(EMAP_ITEM_UNSUPPORTED));

    m_journal.TakeNewLines();
    // With a text in place of the array nothing is appended, not even null records for the three
    // places, and one line is written.
    record["item"] = "none";
    EmapUtils::JsonToEmapItemList(record, items);
    QCOMPARE(items.size(), 4);
    QCOMPARE(LinesWith(m_journal, QStringLiteral("Invalid emap data format")), 1);
}

void TestEmapData::layoutTypes_data()
{
    QTest::addColumn<int>("emap");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("line");  // the journal line of EmapType2LayoutType, or empty
    QTest::addColumn<int>("back");      // LayoutType2EmapType(layout)
    QTest::addColumn<QString>("backLine");
    // In this column -1 means the kind has no device type; in the next one, 0 means it has no
    // add-on service.
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("service");
    QTest::newRow("camera") << 0 << 0 << "" << 0 << "" << 1 << 0;
    QTest::newRow("e-map") << 1 << 1 << "" << 1 << "" << -1 << 0;
    QTest::newRow("door") << 2 << 2 << "" << 2 << "" << 32 << 5;
    // From here on the two numberings part: e-map kind 3 is layout type 4, kind 4 is 5, and kinds
    // 5 and 6 are 8 and 9. A plain cast between the enums would give wrong items.
    QTest::newRow("I/O module") << 3 << 4 << "" << 3 << "" << 16 << 16;
    QTest::newRow("point of sale") << 4 << 5 << "" << 4 << "" << 256 << 7;
    QTest::newRow("speaker") << 5 << 8 << "" << 5 << "" << 512 << 9;
    // A group is no device of its own, but it belongs to the same service as a single speaker.
    QTest::newRow("speaker group") << 6 << 9 << "" << 6 << "" << -1 << 9;
    // An unknown kind becomes layout type -2, not -1. Going back, -2 leaves a line, whereas -1,
    // the "none" of deviceTypes_data, is silent.
    QTest::newRow("unknown kind") << 7 << -2 << "Unhandled emap type '7'" << -1
                                  << "Converting not support layout type to emap item type" << -1 << 0;
    QTest::newRow("unsupported") << -1 << -2 << "Unhandled emap type '-1'" << -1
                                 << "Converting not support layout type to emap item type" << -1 << 0;
}

void TestEmapData::layoutTypes()
{
    QFETCH(int, emap);
    QFETCH(int, layout);
    QFETCH(QString, line);
    QFETCH(int, back);
    QFETCH(QString, backLine);
    QFETCH(int, device);
    QFETCH(int, service);
    const auto type = static_cast<EMAP_ITEM_TYPE>(emap);
    m_journal.TakeNewLines();
    QCOMPARE(static_cast<int>(EmapUtils::EmapType2LayoutType(type)), layout);
    QCOMPARE(LinesWith(m_journal, QStringLiteral("Unhandled emap type")), line.isEmpty() ? 0 : 1);
    // LinesWith has already taken the new lines, so this check relies on Contains also looking at
    // lines that were taken.
    QVERIFY(line.isEmpty() || m_journal.Contains(line));
    QCOMPARE(static_cast<int>(EmapUtils::LayoutType2EmapType(static_cast<LAYOUT_ITEM_TYPE>(layout))), back);
    // Kept in a variable because two checks need the same batch, and a second take would come back
    // empty.
    const QStringList lines = m_journal.TakeNewLines();
    QCOMPARE(lines.filter(QStringLiteral("layout type")).size(), backLine.isEmpty() ? 0 : 1);
    QVERIFY(backLine.isEmpty() || !lines.filter(backLine).isEmpty());
    QCOMPARE(EmapUtils::EmapType2DeviceType(type), device);
    // Every kind without an add-on service (cameras and links too) leaves a line.
    QCOMPARE(static_cast<int>(EmapUtils::EmapType2ServiceType(type)), service);
    // The lines counted here also include any from EmapType2DeviceType above, so that call must
    // not write this text.
    QCOMPARE(LinesWith(m_journal, QStringLiteral("Unhandled item type '%1'").arg(emap)), service == 0 ? 1 : 0);
}

// Device types are many to one: 1, 8 and 128 all become a camera. The mapping is no inverse of
// EmapType2DeviceType either: a door gives 32 in layoutTypes_data, but 32 gives no kind here.
void TestEmapData::deviceTypes_data()
{
    QTest::addColumn<int>("value");  // a device type, or a layout type for the rows "layout ..."
    QTest::addColumn<bool>("layout");
    QTest::addColumn<int>("emap");
    QTest::addColumn<QString>("line");
    QTest::newRow("camera") << 1 << false << 0 << "";
    QTest::newRow("fisheye") << 8 << false << 0 << "";
    QTest::newRow("intercom") << 128 << false << 0 << "";
    QTest::newRow("I/O module") << 16 << false << 3 << "";
    QTest::newRow("point of sale") << 256 << false << 4 << "";
    QTest::newRow("speaker") << 512 << false << 5 << "";
    QTest::newRow("door has no kind by device type") << 32 << false << -1 << "Unhandled device type '32'";
    QTest::newRow("unknown device") << 2 << false << -1 << "Unhandled device type '2'";
    QTest::newRow("layout camera group") << 3 << true << -1 << "Converting camera group layout type to emap item type";
    // Both this row and the next give -1, but "none" is an expected value and leaves no line.
    QTest::newRow("layout none, silent") << -1 << true << -1 << "";
    QTest::newRow("layout unknown") << 6 << true << -1 << "Unhandled layout item type '6'";
}

void TestEmapData::deviceTypes()
{
    QFETCH(int, value);
    QFETCH(bool, layout);
    QFETCH(int, emap);
    QFETCH(QString, line);
    m_journal.TakeNewLines();
    const EMAP_ITEM_TYPE type = layout ? EmapUtils::LayoutType2EmapType(static_cast<LAYOUT_ITEM_TYPE>(value))
                                       : EmapUtils::DeviceType2EmapType(value);
    QCOMPARE(static_cast<int>(type), emap);
    const QStringList lines = m_journal.TakeNewLines();
    // The filter is just "type", a word in all the lines these rows expect, so a silent row also
    // fails on a line with other wording about a type.
    QCOMPARE(lines.filter(QStringLiteral("type")).size(), line.isEmpty() ? 0 : 1);
    QVERIFY(line.isEmpty() || !lines.filter(line).isEmpty());
}

void TestEmapData::statuses_data()
{
    // The kind: "conn" a camera's connection status, else an EMAP_ITEM_TYPE through
    // DeviceStatus2EmapStatus. "logged": a journal line names the value.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("logged");
    const QList<int> none;
    // Negative codes are told apart one by one: -2 is normal, -1 and -100 are disconnected, and -3
    // is unknown.
    QTest::newRow("conn normal") << "conn" << QList<int>{1, 2, 3, 4, 7, 8, -2} << 0 << false;
    QTest::newRow("conn disabled") << "conn" << QList<int>{5} << 1 << false;
    QTest::newRow("conn disconnected") << "conn" << QList<int>{0, 6, -1, -100} << 2 << false;
    // An unknown value still gives status 0, normal, in this and the other tables; only the
    // journal line tells it from a known normal one.
    QTest::newRow("conn unknown") << "conn" << QList<int>{9, -3} << 0 << true;
    QTest::newRow("camera normal") << "0" << QList<int>{-1, 1, 5, 9, 11, 12, 13, 14} << 0 << false;
    QTest::newRow("camera disabled") << "0" << QList<int>{7} << 1 << false;
    QTest::newRow("camera disconnected") << "0" << QList<int>{0, 2, 3, 4, 6, 8, 15, 16, 17, 18} << 2 << false;
    QTest::newRow("camera server offline") << "0" << QList<int>{10} << 3 << false;
    QTest::newRow("camera unknown") << "0" << QList<int>{19, -2} << 0 << true;
    // Door states are bit flags, not a running number; one ordinary flag by itself is normal.
    QTest::newRow("door single flags") << "2" << QList<int>{0x1, 0x2, 0x40, 0x4000} << 0 << false;
    // The disabled flag wins over the others: 0x10000 | 0x8000 holds a disconnected flag too and
    // still gives 1.
    QTest::newRow("door disabled") << "2" << QList<int>{0x10000, 0x10000 | 0x8000, 0x10000 | 0x4} << 1 << false;
    // Either disconnected flag wins over ordinary ones: 0x8000 | 0x2 gives 2, although 0x2 alone
    // is normal.
    QTest::newRow("door disconnected")
        << "2" << QList<int>{0x8000, 0x20000, 0x8000 | 0x2, 0x20000 | 0x8000 | 0x40} << 2 << false;
    // 0x3 is two ordinary flags at once and matches neither, so it counts as unknown. -1 has every
    // bit set, the disabled one included, and must still come out as normal with a line, so
    // testing that bit alone is not enough.
    QTest::newRow("door flags at once, none, unknown")
        << "2" << QList<int>{0x3, 0x0, -1, 0x40000} << 0 << true;
    // The same number means different things by kind: 13 and 14 are normal for a camera, but
    // disconnected and disabled for an I/O module.
    QTest::newRow("I/O module normal") << "3" << QList<int>{0, 1, 5, 9, 11, 12} << 0 << false;
    QTest::newRow("I/O module disabled") << "3" << QList<int>{7, 14} << 1 << false;
    QTest::newRow("I/O module disconnected") << "3" << QList<int>{2, 3, 4, 6, 8, 13} << 2 << false;
    QTest::newRow("I/O module server offline") << "3" << QList<int>{10} << 3 << false;
    QTest::newRow("I/O module unknown") << "3" << QList<int>{15, -1} << 0 << true;
    QTest::newRow("pos normal") << "4" << QList<int>{0, 4, 5, 6, 8} << 0 << false;
    QTest::newRow("pos disabled") << "4" << QList<int>{2, 7} << 1 << false;
    QTest::newRow("pos disconnected") << "4" << QList<int>{1, 3} << 2 << false;
    // Server offline is 9 here and 10 for the other kinds that have it.
    QTest::newRow("pos server offline") << "4" << QList<int>{9} << 3 << false;
    QTest::newRow("pos unknown") << "4" << QList<int>{10, -1} << 0 << true;
    QTest::newRow("speaker normal") << "5" << QList<int>{0, 5, 6} << 0 << false;
    QTest::newRow("speaker disabled") << "5" << QList<int>{1, 7, 8} << 1 << false;
    QTest::newRow("speaker disconnected") << "5" << QList<int>{2, 3, 4, 9, 11} << 2 << false;
    QTest::newRow("speaker server offline") << "5" << QList<int>{10} << 3 << false;
    QTest::newRow("speaker unknown") << "5" << QList<int>{12, -1} << 0 << true;
    // The kinds are a comma-separated list, and each is run with each value: 4 x 4 = 16 checks in
    // one row. These kinds have no device status, so any number is normal and leaves no line.
    QTest::newRow("e-map, group, unsupported: normal, silent") << "1,6,-1,9" << QList<int>{0, 3, 7, -5} << 0
                                                               << false;
}

void TestEmapData::statuses()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, values);
    QFETCH(int, status);
    QFETCH(bool, logged);
    for (const QString &part : kind.split(QLatin1Char(','))) {
        for (int value : values) {
            // Emptied for each value, so the count below belongs to a single call.
            m_journal.TakeNewLines();
            // "conn" has to be told apart before toInt, which gives 0 for a text that is no
            // number, and 0 is the camera kind.
            const EMAP_ITEM_STATUS got =
                part == QLatin1String("conn")
                    ? EmapUtils::CamStatus2EmapStatus(static_cast<CAM_CONN_STATUS>(value))
                    : EmapUtils::DeviceStatus2EmapStatus(static_cast<EMAP_ITEM_TYPE>(part.toInt()), value);
            // One row covers many values, so the message names the value and kind that failed; the
            // row's name alone would not tell.
            QVERIFY2(static_cast<int>(got) == status, qPrintable(QStringLiteral("%1 of %2").arg(value).arg(part)));
            const QStringList lines = m_journal.TakeNewLines().filter(QStringLiteral("Unhandled"));
            QVERIFY2(lines.size() == (logged ? 1 : 0), qPrintable(QStringLiteral("%1 of %2").arg(value).arg(part)));
            // The test of "logged" comes first because first() must not be called on the empty
            // list of a silent row.
            QVERIFY(!logged || lines.first().contains(QStringLiteral("status '%1'").arg(value)));
        }
    }
}

QTEST_MAIN(TestEmapData)
#include "tst_EmapData.moc"
