// One e-map's loading reply as the map cell reads it: the attributes, the image (base64 of a
// file, refused when too large or not a picture) and the items, which count only with an image.

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include "core/VTRYJson.h"
#include "store/standin/EmapUtils.h"

namespace tst_EmapData_ {

std::string Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

}  // namespace tst_EmapData_

using namespace tst_EmapData_;

class TestEmapData : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void tooManyItems();
};

void TestEmapData::parse_data()
{
    QTest::addColumn<QString>("reply");  // "%1" stands for a 40 x 30 PNG image
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("hideItemName");
    QTest::addColumn<bool>("smallItemSize");
    QTest::newRow("map with items") << R"({"emap": [{"image": "%1", "hideItemName": true, "smallItemSize": true,
        "item": [{"type": 0, "id": 1}, {"type": 1, "id": 11}]}, {"image": "%1"}]})" << true << QSize(40, 30) << 2
                                    << true << true;
    QTest::newRow("items that are no objects are left out")
        << R"({"emap": [{"image": "%1", "item": [{"type": 0}, 5, "x", null, [1]]}]})" << true << QSize(40, 30) << 1
        << false << false;
    QTest::newRow("no image: no items") << R"({"emap": [{"item": [{"type": 0}], "hideItemName": true}]})" << true
                                        << QSize() << 0 << true << false;
    QTest::newRow("an image that is no picture")
        << R"({"emap": [{"image": "bm90IGFuIGltYWdl", "item": [{"type": 0}]}]})" << true << QSize() << 0 << false
        << false;
    // A PNG header claiming 100000 x 100000 pixels: refused before any pixel is decoded.
    QTest::newRow("a picture too large") << R"({"emap": [{"image": "iVBORw0KGgoAAAANSUhEUgABhqAAAYagCAIAAAAnMJyfAAAAC0lEQVR4nGNggAEAAAoAAX+AdF4=", "item": [{"type": 0}]}]})" << true
                                         << QSize() << 0 << false << false;
    QTest::newRow("members of other types")
        << R"({"emap": [{"image": 7, "hideItemName": "yes", "smallItemSize": [true], "item": {"type": 0}}]})" << true
        << QSize() << 0 << false << false;
    QTest::newRow("item list of another type") << R"({"emap": [{"image": "%1", "item": {"type": 0}}]})" << true
                                               << QSize(40, 30) << 0 << false << false;
    QTest::newRow("empty emap list") << R"({"emap": []})" << false << QSize() << 0 << false << false;
    QTest::newRow("emap of another type") << R"({"emap": {"image": "%1"}})" << false << QSize() << 0 << false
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
    Json::Value data;
    if (reply.contains(QLatin1String("%1"))) {
        reply = reply.arg(QString::fromStdString(Png(40, 30)));
    }
    QCOMPARE(VTRYJson::Parse(reply.toStdString(), data), 0);
    // The outputs come back reset whatever they held.
    QImage image(5, 5, QImage::Format_RGB32);
    QList<Json::Value> list{Json::Value(1)};
    bool hide = !hideItemName;
    bool small = !smallItemSize;
    QCOMPARE(EmapUtils::ParseEmapData(data, image, list, hide, small), ok);
    QCOMPARE(image.size(), size.isValid() ? size : QSize(0, 0));
    QCOMPARE(list.size(), items);
    QCOMPARE(hide, hideItemName);
    QCOMPARE(small, smallItemSize);
}

void TestEmapData::tooManyItems()
{
    Json::Value data;
    Json::Value element;
    element["image"] = Png(4, 4);
    for (int i = 0; i < EmapUtils::kMaxItems + 5; ++i) {
        Json::Value item;
        item["type"] = 0;
        item["id"] = i;
        element["item"].append(item);
    }
    data["emap"].append(element);
    QImage image;
    QList<Json::Value> items;
    bool hide = false;
    bool small = false;
    QVERIFY(EmapUtils::ParseEmapData(data, image, items, hide, small));
    QCOMPARE(items.size(), EmapUtils::kMaxItems);
    QCOMPARE(JsonIn(items.last(), "id", -1), EmapUtils::kMaxItems - 1);
}

QTEST_MAIN(TestEmapData)
#include "tst_EmapData.moc"
