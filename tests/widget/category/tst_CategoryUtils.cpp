// Category keys: sortable entry ids (numbers, event cameras, dates and half days), display names
// per category type, counts, date intervals of entries, string references of entry names,
// interval overlaps, the time-only test; and the grouped-list roles of header and member rows.

#include <json/json.h>

#include <QStandardItemModel>
#include <QTreeWidgetItem>
#include <QtTest>

#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/category/GroupItemUtils.h"

namespace {

// The text has to be valid JSON, as the result of parse() is not looked at. A bare number or
// string is accepted at the top level too, which entryCounts relies on for 7 and "3".
Json::Value Parse(const char *text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// Reads date and time in the local time zone, so the expected seconds shift with the machine's
// zone and no fixed number can stand in their place.
qint64 LocalSec(const QDate &date, const QTime &time)
{
    return QDateTime(date, time).toSecsSinceEpoch();
}

}  // namespace

class tst_CategoryUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // The store has to exist before the tests run: dateIdsFollowTheDateFormat takes the
        // session from it.
        GlobalStore::InitGlobalStore();
    }

    // Ids are compared as text, so numbers are padded with zeros to 11 characters. Without that
    // "9" would sort after "12"; padded, 00000000009 comes before 00000000012.
    void sortableIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number") << "12"
                                << "00000000012";
        // The padding is put in front of the whole text, sign included: nine zeros and the two
        // characters of "-5" make 11.
        QTest::newRow("negative: zeros before the sign") << "-5"
                                                         << "000000000-5";
        // 11 is a minimum width, not a limit: these 12 digits are neither cut nor padded.
        QTest::newRow("longer than 11 stays") << "123456789012"
                                              << "123456789012";
        // Padding is for text that reads as a number as a whole; leading digits alone are not
        // enough.
        QTest::newRow("letters") << "12ab"
                                 << "12ab";
        QTest::newRow("empty") << ""
                               << "";
    }
    void sortableIds()
    {
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QCOMPARE(ConvToSortableId(id), expected);
    }

    // Shows how the category type decides what part of a key becomes the id. The id is then what
    // the rows are sorted by, and what GetEntryParams later reads back.
    void entryIds_data()
    {
        QTest::addColumn<QString>("categ");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The total row gets "!", which in ASCII comes before all digits and letters, so it sorts
        // to the top of the list.
        QTest::newRow("total") << "cam_status"
                               << "-1"
                               << "!";
        QTest::newRow("status code") << "cam_status"
                                     << "3"
                                     << "00000000003";
        // The key joins id and name with a dash. The split is at the first one, so the dash within
        // the name does no harm, and 17 is padded like any number.
        QTest::newRow("event camera: id before the dash") << "evt_cam"
                                                          << "17-Lobby-east"
                                                          << "00000000017";
        // Without a dash there is no id to read and the entry gets "-2". This is not padded:
        // ConvToSortableId would have made 000000000-2 of it.
        QTest::newRow("event camera without dash") << "evt_cam"
                                                   << "Lobby"
                                                   << "-2";
        QTest::newRow("brand name") << "cam_brand"
                                    << "Acme"
                                    << "Acme";
        QTest::newRow("server") << "server"
                                << "4"
                                << "00000000004";
    }
    void entryIds()
    {
        QFETCH(QString, categ);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The third argument is the top key, which dateIdsSortNewestFirst passes for the children
        // of a day; the types in this table get by with an empty one.
        QCOMPARE(GetEntryId(categ.toStdString(), key.toStdString(), std::string()), expected);
    }

    // An ascending text sort must list later times first, so an id counts down: the later the
    // moment, the smaller the number. In UTC, 2026/03/10 gives 7979011200 - 1773100800 =
    // 6205910400, padded to 06205910400, and the next day gives 06205824000.
    void dateIdsSortNewestFirst()
    {
        const QString day = QStringLiteral("2026/03/10");
        const QString pm = GetDateEntryId(day, QStringLiteral("pm"));
        const QString am = GetDateEntryId(day, QStringLiteral("am"));
        // The key "-1" stands for the day as a whole, whose id is counted from its midnight.
        const QString whole = GetDateEntryId(day, QStringLiteral("-1"));
        const QString nextDay = GetDateEntryId(QStringLiteral("2026/03/11"), QStringLiteral("-1"));
        // Afternoon, morning, whole day: within one date the whole day has the largest id and so
        // sorts behind both of its halves.
        QVERIFY(pm < am);
        QVERIFY(am < whole);
        // Even the whole-day id of the next date is below the smallest id of this one, so the
        // entries of two days never mix.
        QVERIFY(nextDay < pm);
        // Seconds counted back from the far date, padded like every id.
        QCOMPARE(whole,
                 ConvToSortableId(QString::number(7979011200LL - LocalSec(QDate(2026, 3, 10), QTime(0, 0)))));
        // Half-day keys are case-sensitive; the date of a child is its top key.
        QCOMPARE(GetDateEntryId(day, QStringLiteral("AM")), whole);
        // A half-day key carries no date of its own; the day comes from the top key in the third
        // argument.
        QCOMPARE(GetEntryId("date", "am", "2026/03/10"), am);
        // A top row passes its date as both keys. As the key is neither "am" nor "pm", the id is
        // that of the whole day.
        QCOMPARE(GetEntryId("date", "2026/03/10", "2026/03/10"), whole);
        // An unreadable date counts as now: it sorts before yesterday.
        QVERIFY(GetDateEntryId(QStringLiteral("not a date"), QString()) <
                GetDateEntryId(QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy/MM/dd")),
                               QString()));
    }

    // A day is read in the date format of the moment: the same text names another day once the
    // server's format changes (days read before are not taken for it).
    void dateIdsFollowTheDateFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("day");
        QTest::newRow("day first") << "d/m/Y" << QDate(2026, 2, 1);
        QTest::newRow("month first") << "m/d/Y" << QDate(2026, 1, 2);
        // Goes back to the first format after the change. Had the day read for the month-first row
        // been kept, this row would get 2 January instead of 1 February.
        QTest::newRow("day first again") << "d/m/Y" << QDate(2026, 2, 1);
    }
    void dateIdsFollowTheDateFormat()
    {
        QFETCH(QString, format);
        QFETCH(QDate, day);
        BorvSessionData *session = GlobalStore::GetSession();
        QVERIFY(session);
        session->SetVarData(QStringLiteral("DATE_FORMAT"), format);
        const QString id = GetDateEntryId(QStringLiteral("01/02/2026"), QString());
        // Reset before the comparison, not after it: a failing QCOMPARE returns from the function
        // at once, and the session is shared, so the row's format would otherwise be left to later
        // tests that read 2026/03/10.
        session->SetVarData(QStringLiteral("DATE_FORMAT"), QString());
        QCOMPARE(id, ConvToSortableId(QString::number(7979011200LL - LocalSec(day, QTime(0, 0)))));
    }

    // The same key has another meaning in each type: "2" is Warning for log_type, Completed for
    // archiving_status, Canceled for trans_status and Disconnected for ipspeaker_status. A name
    // therefore has to be looked up by type and key together.
    void entryNames_data()
    {
        QTest::addColumn<QString>("categ");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all dates") << "date"
                                   << "-1"
                                   << "All Dates";
        QTest::newRow("morning") << "date"
                                 << "am"
                                 << "00 - 12";
        QTest::newRow("afternoon") << "date"
                                   << "pm"
                                   << "12 - 24";
        QTest::newRow("date itself") << "date"
                                     << "2026/03/10"
                                     << "2026/03/10";
        // The counterpart of the id test: the name is all that follows the first dash, so
        // "17-Lobby-east" keeps its second dash and becomes "Lobby-east".
        QTest::newRow("event camera name") << "evt_cam"
                                           << "17-Lobby-east"
                                           << "Lobby-east";
        QTest::newRow("event camera total") << "evt_cam"
                                            << "-1"
                                            << "All Cameras";
        QTest::newRow("status normal") << "cam_status"
                                       << "1"
                                       << "Normal";
        // Several codes may share one name: 16 here and 3 in the next row both read as
        // Disconnected.
        QTest::newRow("status 16 is disconnected") << "cam_status"
                                                   << "16"
                                                   << "Disconnected";
        QTest::newRow("status 3 is disconnected") << "iomodule_status"
                                                  << "3"
                                                  << "Disconnected";
        // A status code without a name is shown as it came; the lmx and pos types below answer
        // with "Others" instead.
        QTest::newRow("status 19 unchanged") << "cam_status"
                                             << "19"
                                             << "19";
        QTest::newRow("device ptz") << "cam_device"
                                    << "4"
                                    << "PTZ Camera";
        QTest::newRow("unrecognized brand") << "cam_brand"
                                            << "unrecognized"
                                            << "Unrecognized";
        // The key arrives as UTF-8 bytes. Decoded as Latin-1, the two bytes of the last letter
        // would show up as two characters.
        QTest::newRow("brand in UTF-8") << "cam_brand"
                                        << "Caf\xc3\xa9" << QString::fromUtf8("Caf\xc3\xa9");
        QTest::newRow("log warning") << "log_type"
                                     << "2"
                                     << "Warning";
        // There is no text for a total in this type, so "-1" is returned like any key without a
        // name, while date or evt_cam turn it into an "All ..." text.
        QTest::newRow("notify total keeps -1") << "notify"
                                               << "-1"
                                               << "-1";
        QTest::newRow("notify 2") << "notify"
                                  << "2"
                                  << "CRVM";
        QTest::newRow("failover standby") << "failover"
                                          << "0"
                                          << "Standby";
        QTest::newRow("recording server 18") << "recServ"
                                             << "18"
                                             << "Failed Over";
        // Unlike cam_status 19 above, an unlisted code is not passed through here; it falls into
        // the "Others" group.
        QTest::newRow("lmx unlisted code is others") << "lmx_status"
                                                     << "9"
                                                     << "Others";
        QTest::newRow("lmx empty model is others") << "lmx_model"
                                                   << ""
                                                   << "Others";
        QTest::newRow("pos 4 is others") << "pos_status"
                                         << "4"
                                         << "Others";
        QTest::newRow("archiving completed") << "archiving_status"
                                             << "2"
                                             << "Completed";
        QTest::newRow("time-lapse type 0") << "timelapse_type"
                                           << "0"
                                           << "One Time Execution";
        QTest::newRow("I/O module total") << "iomodule_name"
                                          << "-1"
                                          << "All I/O Modules";
        // Split like an event camera key: the id in front of the dash is dropped and "5-Door"
        // gives "Door".
        QTest::newRow("I/O module name") << "iomodule_name"
                                         << "5-Door"
                                         << "Door";
        QTest::newRow("transactions canceled") << "trans_status"
                                               << "2"
                                               << "Canceled";
        QTest::newRow("speaker disconnected") << "ipspeaker_status"
                                              << "2"
                                              << "Disconnected";
        QTest::newRow("analytics total") << "iva_analyze_type"
                                         << "-1"
                                         << "All Types";
        // A type that has no rules at all returns its key unchanged, so a caller still has
        // something to display.
        QTest::newRow("unknown type") << "whatever"
                                      << "7"
                                      << "7";
    }
    void entryNames()
    {
        QFETCH(QString, categ);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(MapKeyToEntryName(categ.toStdString(), key.toUtf8().toStdString()), expected);
    }

    // A count comes either as a plain integer or as an object whose "-1" member holds the total.
    // Whatever fits neither form gives -1, which tells "no count" from a real 0.
    void entryCounts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("integer") << "7" << 7;
        // The total is taken from "-1" and not added up: 5, not 5 + 2 = 7.
        QTest::newRow("object with total") << R"({"-1":5,"am":2})" << 5;
        // The total has to be a JSON number. A text such as "5" is not converted, although it
        // would read as one; the same goes for the bare "3" below.
        QTest::newRow("object, total is text") << R"({"-1":"5"})" << -1;
        QTest::newRow("object without total") << R"({"am":2})" << -1;
        QTest::newRow("text") << R"("3")" << -1;
    }
    void entryCounts()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        QCOMPARE(GetEntryCount(Parse(value.toUtf8().constData())), expected);
    }

    // The hours are offsets from midnight of the entry's day, and the duration is the half-day
    // mark expected along with the interval. An hour of 24 is midnight of the following day.
    void dateIntervals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("startHour");
        QTest::addColumn<int>("endHour");
        QTest::addColumn<QString>("duration");
        QTest::newRow("whole day") << "2026/03/10" << 0 << 24 << "";
        QTest::newRow("morning") << "00 - 12" << 0 << 12 << "am";
        QTest::newRow("afternoon") << "12 - 24" << 12 << 24 << "pm";
        // A half day renamed by an app's text map is no longer recognised: the whole day.
        QTest::newRow("renamed half day") << "Morning" << 0 << 24 << "";
    }
    void dateIntervals()
    {
        QFETCH(QString, name);
        QFETCH(int, startHour);
        QFETCH(int, endHour);
        QFETCH(QString, duration);
        QTreeWidgetItem item;
        // The name decides between whole day and half day, while the day itself comes from the top
        // key: "00 - 12" contains no date, yet its interval lies on 2026/03/10.
        item.setData(CATEG_COL_NAME, Qt::UserRole, name);
        item.setData(CATEG_COL_TOP_KEY, Qt::UserRole, QStringLiteral("2026/03/10"));
        // Neither a number nor a date id, which shows that the interval does not hang on this
        // column.
        item.setData(CATEG_COL_ENTRY_ID, Qt::UserRole, QStringLiteral("x"));
        Json::Value out(Json::objectValue);
        GetEntryParams("date", &item, out);
        const QDateTime day(QDate(2026, 3, 10), QTime(0, 0));
        // For the afternoon this is midnight plus 12 * 3600 = 43200 seconds, and the end is
        // midnight plus 86400, the very second at which the next day's interval starts.
        QCOMPARE(out["from_start"].asInt64(), day.addSecs(startHour * 3600).toSecsSinceEpoch());
        QCOMPARE(out["from_end"].asInt64(), day.addSecs(endHour * 3600).toSecsSinceEpoch());
        // Read with a default, so a missing member counts as an empty duration and the whole-day
        // rows need no separate check.
        QCOMPARE(QString::fromStdString(out.get("time_duration", "").asString()), duration);
    }

    // The way back from a sortable id to a request parameter: the zeros are dropped and the rest
    // is read as decimal, so 00000000017 gives 17 and not the 15 of an octal reading.
    void itemIdParams_data()
    {
        QTest::addColumn<QString>("categ");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("event camera") << "evt_cam"
                                      << "00000000017"
                                      << R"({"item_id":17})";
        QTest::newRow("log level") << "log_type"
                                   << "00000000003"
                                   << R"({"item_id":3})";
        // An id that is no number still adds the member, with 0 as its value; it is not left out.
        QTest::newRow("id not a number") << "iomodule_name"
                                         << "-2x"
                                         << R"({"item_id":0})";
        // For a type without an id parameter the object must stay as it was handed in, here empty.
        QTest::newRow("other type adds nothing") << "cam_status"
                                                 << "00000000001"
                                                 << "{}";
    }
    void itemIdParams()
    {
        QFETCH(QString, categ);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QTreeWidgetItem item;
        item.setData(CATEG_COL_ENTRY_ID, Qt::UserRole, id);
        // Starts as an empty object rather than null, because jsoncpp treats null and {} as
        // different values and the last row expects {}.
        Json::Value out(Json::objectValue);
        GetEntryParams(categ.toStdString(), &item, out);
        // jsoncpp compares types as well as contents, so item_id has to be stored as a number; the
        // text "17" would not match.
        QCOMPARE(out, Parse(expected.toUtf8().constData()));
    }

    // References have the form section:key and name a text instead of containing it, unlike the
    // finished names of MapKeyToEntryName. A value without a rule comes back as its own text, with
    // no colon in it.
    void colonReferences_data()
    {
        QTest::addColumn<QString>("categ");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("status total") << "cam_status" << QVariant(-1) << "vtry_common:categ_all_status";
        QTest::newRow("status disconnected") << "cam_status" << QVariant(3) << "camera:conn_status_failed";
        // No rule for 99, so the integer is only turned into text.
        QTest::newRow("status without rule") << "cam_status" << QVariant(99) << "99";
        // The section here is camera_conn and the key status_failed, while code 3 of cam_status
        // and recServ gives camera and conn_status_failed. These are two different lookups, so the
        // failover row must not be brought into line with the others.
        QTest::newRow("failover keeps its split") << "failover" << QVariant(3) << "camera_conn:status_failed";
        QTest::newRow("recording server 3") << "recServ" << QVariant(3) << "camera:conn_status_failed";
        // Server 0 is the local machine and has a fixed text.
        QTest::newRow("local host") << "server" << QVariant(0) << "vtry_common:local_host";
        QTest::newRow("date text") << "date" << QVariant(QStringLiteral("2026/03/10")) << "2026/03/10";
        QTest::newRow("empty model") << "model" << QVariant(QString()) << "camera:conn_status_others";
        QTest::newRow("unrecognized brand")
            << "cam_brand" << QVariant(QStringLiteral("unrecognized")) << "camera:conn_status_unrecognized";
        QTest::newRow("log types total") << "log_type" << QVariant(-1) << "vtry_common:categ_all_types";
        // This type has display names in MapKeyToEntryName but no reference here, so the value 1
        // is returned as "1".
        QTest::newRow("other type") << "notify" << QVariant(1) << "1";
    }
    void colonReferences()
    {
        QFETCH(QString, categ);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(GetCategEntryNameStrIdWithColonFormat(categ, value), expected);
    }

    // The result runs from the later start to the earlier end, with a 0 in the filter meaning no
    // bound on that side. For filter 120 to 0 and entry 100 to 200, the start is 120 and the
    // missing end leaves 200.
    void timeOverlaps_data()
    {
        QTest::addColumn<QList<int>>("in");  // filter start, filter end, start, end
        QTest::addColumn<QList<int>>("out");
        QTest::newRow("open filter keeps the entry") << QList<int>{0, 0, 100, 200} << QList<int>{100, 200};
        QTest::newRow("filter inside the entry") << QList<int>{120, 150, 100, 200} << QList<int>{120, 150};
        QTest::newRow("open end") << QList<int>{120, 0, 100, 200} << QList<int>{120, 200};
        // The filter ends at 50, before the entry starts at 100. No overlap is reported as 1, 1
        // and not as 0, 0, since zeros in a filter stand for an open range.
        QTest::newRow("filter ends before") << QList<int>{10, 50, 100, 200} << QList<int>{1, 1};
        QTest::newRow("filter starts after") << QList<int>{300, 0, 100, 200} << QList<int>{1, 1};
    }
    void timeOverlaps()
    {
        QFETCH(QList<int>, in);
        QFETCH(QList<int>, out);
        // Both results come back through these variables. They start at 0, so the 1, 1 of the rows
        // without overlap must have been written by the call.
        int start = 0;
        int end = 0;
        GetTimeOverlap(in[0], in[1], in[2], in[3], start, end);
        QCOMPARE((QList<int>{start, end}), out);
    }

    // The answer is true for a single day of the date type, where the date is already known from
    // the entry. The "-1" total spans many days, and without an entry member no day is chosen, so
    // both give false.
    void descOnlyShowTime_data()
    {
        QTest::addColumn<QString>("categ");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("expected");
        QTest::newRow("a date") << "date"
                                << R"({"entry":"2026/03/10"})" << true;
        QTest::newRow("all dates") << "date"
                                   << R"({"entry":"-1"})" << false;
        QTest::newRow("no entry member") << "date"
                                         << "{}" << false;
        QTest::newRow("other category") << "cam_status"
                                        << R"({"entry":"1"})" << false;
    }
    void descOnlyShowTime()
    {
        QFETCH(QString, categ);
        QFETCH(QString, entry);
        QFETCH(bool, expected);
        QCOMPARE(IsDescOnlyShowTime(categ, Parse(entry.toUtf8().constData())), expected);
    }

    // The layer lies over its panel as a child and lets mouse events through; without that
    // attribute it would take the clicks meant for the panel's contents.
    void shadowLayerStripAtRightEdge()
    {
        QWidget panel;
        panel.resize(200, 100);
        QWidget *layer = GetCategShadowLayer(&panel);
        QCOMPARE(layer->parentWidget(), &panel);
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The panel is not shown and the test sizes the layer itself, to the full 200 by 100.
        layer->resize(panel.size());
        // Layouts normally wait for events that a hidden widget does not get; activating it by
        // hand puts the strip in place before its geometry is read.
        layer->layout()->activate();
        const QList<QWidget *> strips = layer->findChildren<QWidget *>();
        QCOMPARE(strips.size(), 1);
        QCOMPARE(strips[0]->width(), 4);
        // QRect::right() is x + width - 1, so a strip of 4 pixels ending at the edge of a 200
        // pixel panel covers 196 to 199.
        QCOMPARE(strips[0]->geometry().right(), 199);
        // The shadow image comes from the application style sheet (the sheet parts test compares
        // its drawing with the image's): the strip is not blank.
        QVERIFY(strips[0]->styleSheet().isEmpty());
        // grab() renders the strip without putting it on screen. One pixel with an alpha above 0
        // is enough to show that something was painted, and both loops end there.
        const QImage drawn = strips[0]->grab().toImage();
        bool shaded = false;
        for (int y = 0; y < drawn.height() && !shaded; ++y) {
            for (int x = 0; x < drawn.width() && !shaded; ++x) {
                shaded = qAlpha(drawn.pixel(x, y)) > 0;
            }
        }
        QVERIFY(shaded);
    }

    // Role 918 tells a header, kind 662, from any other row. A header is matched by role 920 and
    // every other row by role 923, so each row type must ignore the role of the other. Empty
    // variants stand for roles that are not set.
    void groupedRows_data()
    {
        QTest::addColumn<QVariant>("kind");      // role 918
        QTest::addColumn<QVariant>("headerOf");  // role 920
        QTest::addColumn<QVariant>("memberOf");  // role 923
        QTest::addColumn<bool>("isGroup");
        QTest::addColumn<bool>("inGroup3");
        QTest::newRow("header of 3") << QVariant(662) << QVariant(3) << QVariant() << true << true;
        // The 3 in the member role is a decoy: this row is the header of 4, so it must not be
        // found in group 3.
        QTest::newRow("header of 4") << QVariant(662) << QVariant(4) << QVariant(3) << true << false;
        QTest::newRow("member of 3") << QVariant() << QVariant() << QVariant(3) << false << true;
        QTest::newRow("other kind is a member")
            << QVariant(661) << QVariant(3) << QVariant(3) << false << true;
        // The reverse decoy: role 920 holds 3, but without kind 662 the row is no header, and its
        // own role 923 is empty.
        QTest::newRow("member without group") << QVariant() << QVariant(3) << QVariant() << false << false;
    }
    void groupedRows()
    {
        QFETCH(QVariant, kind);
        QFETCH(QVariant, headerOf);
        QFETCH(QVariant, memberOf);
        QFETCH(bool, isGroup);
        QFETCH(bool, inGroup3);
        QStandardItemModel model;
        auto *item = new QStandardItem;
        item->setData(kind, 918);
        item->setData(headerOf, 920);
        item->setData(memberOf, 923);
        // The model takes ownership of the item and deletes it, so the test does not; the pointer
        // stays usable as long as the model lives.
        model.appendRow(item);
        QCOMPARE(IsGroupItem(*item), isGroup);
        // Each question can be asked of the item or of its model index, and both overloads have to
        // give the same answer for the same row.
        QCOMPARE(IsGroupItem(model.index(0, 0)), isGroup);
        QCOMPARE(IsItemOfGroup(*item, 3), inGroup3);
        QCOMPARE(IsItemOfGroup(model.index(0, 0), 3), inGroup3);
        // An invalid index has no data and must simply count as no header.
        QVERIFY(!IsGroupItem(QModelIndex()));
    }

    void madeGroupItems()
    {
        // The header is not put into a model, so nothing else would delete it; the unique_ptr
        // does.
        std::unique_ptr<QStandardItem> header(MakeGroupItem(QStringLiteral("Doors"), false));
        QCOMPARE(header->data(918).toInt(), 662);
        QCOMPARE(header->data(919).toBool(), false);
        // A header cannot be selected like a member row, but it stays enabled so that it is still
        // an active row.
        QVERIFY(!(header->flags() & Qt::ItemIsSelectable));
        QVERIFY(header->flags() & Qt::ItemIsEnabled);
        // Groups can be identified by text as well as by number; the title passed to MakeGroupItem
        // serves as the identifier here.
        QVERIFY(IsItemOfGroup(*header, QStringLiteral("Doors")));
        QVERIFY(!IsItemOfGroup(*header, QStringLiteral("Lights")));
        // Lives on the stack and must therefore not be added to a model, which would try to delete
        // it.
        QStandardItem member;
        SetGroupInfo(&member, 5);
        SetItemInfo(&member, 42);
        // The group goes into role 923, the one that IsItemOfGroup reads for rows that are not
        // headers; the item's own value is kept apart in role 927.
        QCOMPARE(member.data(923).toInt(), 5);
        QCOMPARE(member.data(927).toInt(), 42);
        // The member was stored with a plain int 5. Asking with an enumerator of the same value
        // has to match too, so groups can be named by an enum without a cast.
        enum LOCAL_GROUP : int
        {
            GROUP_A = 5
        };
        QVERIFY(IsItemOfGroup(member, GROUP_A));
    }
};

// Besides main(), this sets up the application object that the QWidget in
// shadowLayerStripAtRightEdge needs before it can be created.
QTEST_MAIN(tst_CategoryUtils)
#include "tst_CategoryUtils.moc"
