// The alert event texts: single types (composites, the user-defined number, unknown ones), the
// list of set positions (13 and the application positions left out), analytics-server bits, the
// texts of a record by its kind, the default flag text, and the parameters of chosen I/O modules
// and ports.
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include "apps/alert/AlertThumbnailDelegate.h"
#include "apps/alert/AlertUtils.h"
#include "core/TextBitwiseUtil.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/TestSupport.h"

namespace {

// Builds a flag text of the given length with just the listed positions set. An empty list leaves
// it all zero, so a row can state its event types as numbers instead of spelling out a long text.
QString Flags(std::initializer_list<int> positions, int length = kAlertFlagLength)
{
    QString flags = TextBitwiseUtil::GetAllZeroText(length);
    for (int p : positions) {
        TextBitwiseUtil::SetFlag(flags, p);
    }
    return flags;
}

}  // namespace

class TestAlertUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failed check in this slot makes QtTest skip the test functions, so no text is compared
        // in a half-made environment.
        QVERIFY(InitKitTestEnv(false));
        GlobalStore::InitGlobalStore();
    }

    void singleTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        // A row pairs an event type and a number with the exact text expected. The number is 0
        // wherever the text doesn't use it; type 19 with 3 must read "User Define 3". Types 13, 24
        // and 65 pin the gaps between named types, which must read "Unknown" rather than borrow a
        // neighbour's name.
        QTest::newRow("motion") << 0 << 0 << "Motion Detection";
        QTest::newRow("analytics itself") << 4 << 0 << "Live View Analytics";
        QTest::newRow("analytics fence") << 12 << 0 << "Live View Analytics - Virtual Fence";
        QTest::newRow("13 has no event") << 13 << 0 << "Unknown";
        QTest::newRow("external input") << 15 << 0 << "External Digital Input";
        QTest::newRow("doorbell") << 16 << 0 << "Intercom - Doorbell Detection";
        QTest::newRow("user defined 3") << 19 << 3 << "User Define 3";
        QTest::newRow("door unlock") << 23 << 0 << "Intercom - Door Unlock Detection";
        QTest::newRow("24") << 24 << 0 << "Unknown";
        QTest::newRow("acap") << 64 << 0 << "ACAP";
        QTest::newRow("65") << 65 << 0 << "Unknown";
    }
    void singleTexts()
    {
        QFETCH(int, type);
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(GetAlertEvtStringSingle(static_cast<unsigned int>(type), number), text);
    }

    void analyticsKindIsShifted()
    {
        // The kind counts from one where the event type counts from zero: kind 1 yields the words
        // that type 0 has in singleTexts, behind the analytics prefix.
        QCOMPARE(GetAlertAnalyticsString(1, 0), QStringLiteral("Live View Analytics - Motion Detection"));
    }

    void lists_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("text");
        QTest::newRow("motion and PIR") << Flags({0, 14}) << "Motion Detection, PIR Motion Detection";
        // Sets position 13 on top of the row above and expects the same text, so the skipped
        // position leaves neither "Unknown" nor an extra separator.
        QTest::newRow("13 is skipped") << Flags({0, 13, 14}) << "Motion Detection, PIR Motion Detection";
        QTest::newRow("application positions are not listed") << Flags({3, 64, 70}) << "Digital Input";
        // A text of five characters must be read only as far as it goes; position 1 is still
        // found.
        QTest::newRow("a short text") << Flags({1}, 5) << "Audio Detection";
        QTest::newRow("none") << Flags({}) << "";
    }
    void lists()
    {
        QFETCH(QString, flags);
        QFETCH(QString, text);
        QCOMPARE(GetAlertEvtString(flags, 0), text);
    }

    void appEvents()
    {
        // Positions 64 and 79 are the two ends of the application range, 63 and 80 the first
        // values outside it. The flag text and the plain number are checked against the same
        // bounds, and an empty text holds no application event.
        QVERIFY(IsAppEvent(Flags({64})));
        QVERIFY(IsAppEvent(Flags({79})));
        QVERIFY(!IsAppEvent(Flags({63})));
        QVERIFY(!IsAppEvent(QString()));
        QVERIFY(IsAppEventId(64) && IsAppEventId(79) && !IsAppEventId(63) && !IsAppEventId(80));
    }

    void videoAnalytics_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("text");
        // The bits add up: 9 is 8 + 1, so two names are expected, joined by a comma without a
        // space. The test passes 999 as the task.
        QTest::newRow("objects and people") << 9 << "Object detection,People Counting";
        QTest::newRow("no bit") << 0 << "Unknown";
        QTest::newRow("512 is ignored") << 512 << "Unknown";
        // The text starts with a space because the group name before the dash is empty for task
        // 999.
        QTest::newRow("the group of an unknown task")
            << 256 << " - Number of staying people has reached the limit";
    }
    void videoAnalytics()
    {
        QFETCH(int, bits);
        QFETCH(QString, text);
        QCOMPARE(GetAlertVideoAnalyticsString(bits, 999), text);
    }

    void recordTexts_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("texts");
        const QString app = Flags({64});
        // The event names come from the record, and each gets the "ACAP - " prefix in a text of
        // its own.
        QTest::newRow("application events take the record's names")
            << QStringLiteral(R"({"event_type":"%1","event_name":["Loitering","Crowd"]})").arg(app)
            << QStringList{"ACAP - Loitering", "ACAP - Crowd"};
        // Position 0 is set beside 20, yet only the text for sub_type 2 is expected: the server's
        // bits replace the list of built-in types instead of adding to it.
        QTest::newRow("an analytics server's bits")
            << QStringLiteral(R"({"event_type":"%1","sub_type":2})").arg(Flags({0, 20}))
            << QStringList{"Deep Motion Detection"};
        QTest::newRow("an analytics alert without its type keeps the event's name")
            << QStringLiteral(R"({"event_type":"%1"})").arg(Flags({20})) << QStringList{"Neuravue"};
        // The index reaches the user-defined type only; the audio text beside it stays without a
        // number.
        QTest::newRow("built-in types with the user-defined number")
            << QStringLiteral(R"({"event_type":"%1","index":7})").arg(Flags({1, 19}))
            << QStringList{"Audio Detection", "User Define 7"};
        QTest::newRow("an index of another type counts as 0")
            << QStringLiteral(R"({"event_type":"%1","index":"7"})").arg(Flags({19}))
            << QStringList{"User Define 0"};
        // An event_type that is a number, not a text, must give an empty list rather than an
        // "Unknown" entry.
        QTest::newRow("no flag text") << QStringLiteral(R"({"event_type":5})") << QStringList();
    }
    void recordTexts()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, texts);
        Json::Value rec;
        // Checked on its own, so a badly written row fails here and not as a puzzling difference
        // in texts.
        QVERIFY(Json::Reader().parse(record.toStdString(), rec));
        QCOMPARE(GetAlertRecordTexts(rec, 0), texts);
    }

    // An alert without a snapshot shows its device's symbol at the symbol's size on the
    // thumbnail background: a camera's (or an analytics task's) too, not a plain box.
    void pictureWithoutSnapshot_data()
    {
        QTest::addColumn<int>("devType");
        QTest::newRow("camera") << 1;
        QTest::newRow("analytics task") << 1024;
        QTest::newRow("I/O module") << 16;
        QTest::newRow("POS device") << 256;
    }
    void pictureWithoutSnapshot()
    {
        QFETCH(int, devType);
        // The place leaves a margin of 4 pixels on each side: 4 + 160 + 4 = 168 wide and 4 + 90 +
        // 4 = 98 high.
        const QRect place(4, 4, 160, 90);
        QImage image(168, 98, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        {
            // The inner scope ends the painter before the pixels are read back.
            QPainter painter(&image);
            AlertThumbnailDelegate::DrawDevicePicture(&painter, place, devType);
        }
        // The corner of the place serves as the background sample, since a centred symbol doesn't
        // reach it. It must no longer be magenta, or nothing was painted there.
        const QRgb background = image.pixel(place.topLeft());
        QVERIFY(background != QColor(Qt::magenta).rgb());
        const QRect drawn = TestSupport::ChangedRect(image, place, background);
        QVERIFY(!drawn.isEmpty());
        // Whatever differs from the background is taken as the symbol. A picture stretched over
        // the place would measure up to 160 by 90 and fail the limit of 48.
        QVERIFY2(drawn.width() <= 48 && drawn.height() <= 48,
                 qPrintable(QStringLiteral("%1x%2").arg(drawn.width()).arg(drawn.height())));
        QVERIFY(qAbs(drawn.center().x() - place.center().x()) <= 24);
    }

    void defaultFlags()
    {
        QString empty;
        // An empty text becomes 80 zeros, while the ten-character text below must come back
        // unchanged: it is not padded to 80.
        FillDefaultAlertIfEmpty(empty);
        QCOMPARE(empty, TextBitwiseUtil::GetAllZeroText(80));
        QString ten = QStringLiteral("0100000000");
        FillDefaultAlertIfEmpty(ten);
        QCOMPARE(ten, QStringLiteral("0100000000"));
    }

    void ioPortParams()
    {
        QStandardItemModel model;
        // Adds a row with the module's id and port under the two roles that the parameters are
        // read from. The model owns the item, and later rows are appended behind it, so the
        // returned index stays valid.
        auto add = [&model](int id, int port) {
            auto *item = new QStandardItem;
            item->setData(id, Qt::UserRole + 1);
            item->setData(port, Qt::UserRole + 3);
            model.appendRow(item);
            return model.indexFromItem(item);
        };
        const QModelIndex port2 = add(7, 2);
        // Port -1 stands for the module as a whole, while port 0 below is a real port.
        const QModelIndex whole = add(7, -1);
        const QModelIndex port0 = add(8, 0);

        // Nothing chosen gives a null value, not an object with empty lists.
        QVERIFY(GetIoDevPortParam({}).isNull());
        const Json::Value portOnly = GetIoDevPortParam({port2});
        // The suffix in 1u matches the unsigned size type of JsonCpp, as QCOMPARE wants both sides
        // of one type.
        QCOMPARE(portOnly["deviceList"].size(), 1u);
        QCOMPARE(portOnly["deviceList"][0]["idOnHost"].asInt(), 7);
        QCOMPARE(portOnly["deviceList"][0]["deviceType"].asInt(), 16);
        QCOMPARE(portOnly["emapDIList"].size(), 1u);
        QCOMPARE(portOnly["emapDIList"][0]["portIdx"].asInt(), 2);
        QCOMPARE(portOnly["emapDIList"][0]["devType"].asInt(), 16);

        // Module 7 is chosen both by port 2 and as a whole, module 8 by port 0. The device list
        // names each module once, giving two entries, and the whole module absorbs its own port,
        // so only port 0 of module 8 is left in emapDIList.
        const Json::Value withWhole = GetIoDevPortParam({port2, whole, port0});
        QCOMPARE(withWhole["deviceList"].size(), 2u);
        QCOMPARE(withWhole["emapDIList"].size(), 1u);
        QCOMPARE(withWhole["emapDIList"][0]["idOnHost"].asInt(), 8);
        // Without single ports the member is left out altogether, not sent as an empty list.
        QVERIFY(!GetIoDevPortParam({whole}).isMember("emapDIList"));
    }
};

// The macro supplies main() with its application object. The .moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAlertUtils)
#include "tst_AlertUtils.moc"
