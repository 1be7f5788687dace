// The POS device rows: record members to list roles (defaults for missing members and members of
// another kind, the id on the recording server), and what a row draws from its roles: title with
// source and status, connection text, icon choice, open-row details, play button and height;
// a transaction record to its row roles (the recording rows' numbering, defaults, sums of times),
// and what a transaction's playlist row shows (text on one line, duration, title, picture, the
// More link).
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimeZone>
#include <QtTest>

#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/Player/TransDetailWin.h"
#include "apps/transactions/Player/TransPlayListDelegate.h"
#include "apps/transactions/Player/TransTextStepper.h"
#include "apps/transactions/Player/TransactionsPlayerWidget.h"
#include "apps/transactions/TransHistoryFilter.h"
#include "apps/transactions/TransHistoryPage.h"
#include "apps/transactions/TransItemRoles.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/TransRecord.h"
#include "apps/transactions/TransWebApiDelegate.h"
#include "core/JsonMetaType.h"
#include "desktop/download/DownloadInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/TransUtils.h"
#include "skin/Skin.h"
#include "widget/datetime/ServerClock.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"

namespace {

// A transaction row item from a record's text.
QStandardItem *TransItem(const QString &record)
{
    // The item comes back unowned. Callers hand it to a model with appendRow, which takes
    // ownership, so each result must be appended exactly once and not deleted by the test.
    auto *item = new QStandardItem;
    Json::Value value;
    VTRYJson::Parse(record.toStdString(), value);
    TransRecord::CvtJsonValToStdItem(item, value);
    return item;
}

// The row painted by the delegate into an image of the given size.
QImage PaintRow(TransPlayListDelegate &delegate, const QModelIndex &index, QSize size)
{
    // The white fill gives every picture the same ground, so two rows can be compared with == on
    // whole images. Painting also has a side effect that playlistMoreLink relies on: it is what
    // makes MoreRectOf return a rectangle for the row.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // Only the rectangle is set. The option keeps its default state, so no selection, hover or
    // focus flag can make two pictures differ.
    option.rect = QRect(QPoint(0, 0), size);
    delegate.paint(&painter, option, index);
    return image;
}

// Used for records, requests and expected values alike. The text "null" gives a null value, which
// the category tests pass as "no entry chosen".
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

}  // namespace

// Qt Test runs each private slot as a test and calls it once per row of the slot that has the same
// name plus "_data". A column is fetched by its name and exact type, so a renamed or retyped
// column has to change in both slots. Most checks call static functions of the pages and
// delegates, which keeps them free of a window, a server and a view.
class TestTransListRows : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot before all the others and runs none of them when it fails, so a
    // broken environment shows up once instead of as a failure in every test.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void recordToRoles_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        // This record has no crv_id and no id_on_rec_server, and leaves out nearly every other
        // member too, so it also serves for the rows that check defaults.
        const QString host = R"({"id": 7, "name": "Till"})";
        const QString rec = R"({"crv_id": 3, "id": 12, "id_on_rec_server": 5})";
        // Without a crv_id the device belongs to server 0, and its id there is its own id. So
        // "id": 7 alone gives 7 for the id on the recording server.
        QTest::newRow("host device id on rec") << host << int(POS_IDX_ID_ON_REC) << QVariant(7);
        QTest::newRow("host crv 0") << host << int(POS_IDX_CRV_ID) << QVariant(0);
        QTest::newRow("rec id") << rec << int(POS_IDX_ID) << QVariant(12);
        // With crv_id 3 the two ids differ: id_on_rec_server 5 is the id on the recording server,
        // while the row above still finds 12 under the plain id.
        QTest::newRow("rec id on rec") << rec << int(POS_IDX_ID_ON_REC) << QVariant(5);
        QTest::newRow("baudrate default") << host << int(POS_IDX_BAUDRATE) << QVariant(9600);
        QTest::newRow("keep default") << host << int(POS_IDX_OSD_KEEP_SECONDS) << QVariant(10);
        QTest::newRow("omit default") << host << int(POS_IDX_OMIT_SEGMENTS) << QVariant(QStringLiteral("0"));
        QTest::newRow("font size default") << host << int(POS_IDX_OSD_FONTSIZE) << QVariant(12);
        QTest::newRow("enable default") << host << int(POS_IDX_ENABLE) << QVariant(true);
        QTest::newRow("osd enable default") << host << int(POS_IDX_OSD_ENABLE) << QVariant(true);
        // The rule is kept as JSON text. A missing rule is therefore the four letters "null", not
        // an empty string, and the next row shows a present rule written without blanks.
        QTest::newRow("rule missing") << host << int(POS_IDX_PARSING_RULE) << QVariant(QStringLiteral("null"));
        QTest::newRow("rule compact") << R"({"pos_parsing_rule": {"begin": {"pattern": "B"}}})"
                                      << int(POS_IDX_PARSING_RULE)
                                      << QVariant(QStringLiteral(R"({"begin":{"pattern":"B"}})"));
        // A member of another kind is not converted: the text "80" gives port 0, not 80.
        QTest::newRow("port a string") << R"({"port": "80"})" << int(POS_IDX_PORT) << QVariant(0);
        QTest::newRow("name a number") << R"({"name": 5})" << int(POS_IDX_NAME) << QVariant(QString());
        // The fallback is the role's own default, which is true here. Text in "enable" therefore
        // leaves the device enabled, whatever the text says.
        QTest::newRow("enable a string") << R"({"enable": "no"})" << int(POS_IDX_ENABLE) << QVariant(true);
        QTest::newRow("status") << R"({"status": 9})" << int(POS_IDX_STATUS) << QVariant(9);
        QTest::newRow("clear text") << R"({"osd_clear_trigger_text": "CLR"})" << int(POS_IDX_OSD_CLEAR_TRIGGER_TEXT)
                                    << QVariant(QStringLiteral("CLR"));
    }
    void recordToRoles()
    {
        QFETCH(QString, record);
        QFETCH(int, role);
        QFETCH(QVariant, value);
        // The item never joins a model, so the test has to own it. The smart pointer also frees it
        // when a failed check returns early from the slot.
        std::unique_ptr<QStandardItem> item(TransListPage::CreateStandItem(Parse(record)));
        QCOMPARE(item->data(role), value);
        // Whether a row is open is state of the list, not of the device. It stays unset until
        // something writes the role, as expandedHeight does.
        QVERIFY(!item->data(POS_IDX_EXPANDED).isValid());
    }

    // Each row gives one record and all five things drawn from it, because the same members feed
    // several of them: status, for instance, decides the status text, the play button and the icon
    // together.
    void rowTexts_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<bool>("play");
        QTest::addColumn<int>("icon");
        QTest::newRow("normal tcp") << R"({"name": "Till", "host": "10.0.0.5", "port": 9000, "status": 0})"
                                    << "Till (POS)" << "" << "TCP (10.0.0.5:9000)" << true
                                    << int(TransListDelegate::ICON_THUMB_NORMAL);
        // Source 7 has no text, so the title is the bare name without brackets. A missing host and
        // port show as dashes, and status 1 takes away the play button.
        QTest::newRow("tcp without address") << R"({"name": "Till", "trans_source": 7, "status": 1})"
                                             << "Till" << "Disconnected" << "TCP (--:--)" << false
                                             << int(TransListDelegate::ICON_THUMB_DISCONNECT);
        // A serial device has no network address to show, so its host "x" is ignored. Status 9
        // reads as "Unknown" and uses the same icon as a disconnected device.
        QTest::newRow("serial") << R"({"name": "Scan", "trans_source": 2, "connector": 1, "host": "x", "status": 9})"
                                << "Scan (AXIS Barcode Reader)" << "Unknown" << "Serial Port" << false
                                << int(TransListDelegate::ICON_THUMB_DISCONNECT);
        QTest::newRow("web api") << R"({"name": "App", "trans_source": 1, "connector": 2, "host": "h", "port": 5})"
                                 << "App (Third-party software)" << "" << "Vantory WebAPI (h:5)" << true
                                 << int(TransListDelegate::ICON_THUMB_NORMAL);
        // An empty name is replaced by "Unknown", and the source in brackets is dropped with it. A
        // missing status counts as normal, so the row can still be played.
        QTest::newRow("no name") << R"({"name": "", "trans_source": 0})" << "Unknown" << "" << "TCP (--:--)" << true
                                 << int(TransListDelegate::ICON_THUMB_NORMAL);
        // Being disabled comes first: neither status 2 nor the paired camera shows through in the
        // status text or the icon.
        QTest::newRow("disabled") << R"({"name": "T", "enable": false, "status": 2, "pairedcam_enable": true})"
                                  << "T (POS)" << "Disabled" << "TCP (--:--)" << false
                                  << int(TransListDelegate::ICON_THUMB_DISABLE);
        // Pairing changes only the icon. Title, connection text and play button are those of an
        // unpaired device in the normal state.
        QTest::newRow("paired") << R"({"name": "T", "pairedcam_enable": true, "pairedcam_id": 1})" << "T (POS)" << ""
                                << "TCP (--:--)" << true << int(TransListDelegate::ICON_CAMERA_DISABLE);
        // The play button depends on the server as well as on the device. With server -1 it is
        // gone, although the status text is empty and the icon is still the normal one.
        QTest::newRow("unknown server") << R"({"name": "T", "crv_id": -1})" << "T (POS)" << "" << "TCP (--:--)"
                                        << false << int(TransListDelegate::ICON_THUMB_NORMAL);
    }
    void rowTexts()
    {
        QFETCH(QString, record);
        QStandardItemModel model;
        model.appendRow(TransListPage::CreateStandItem(Parse(record)));
        const QModelIndex index = model.index(0, 0);
        // QTEST compares with the named column of the current row directly, so these columns need
        // no QFETCH of their own.
        QTEST(TransListDelegate::TitleOf(index).first, "title");
        QTEST(TransListDelegate::TitleStatusOf(index).first, "status");
        QTEST(TransListDelegate::DescOf(index), "desc");
        TransListDelegate delegate(nullptr);
        QTEST(delegate.IsShowPlayBtn(index), "play");
        QTEST(int(TransListDelegate::IconKindOf(index)), "icon");
        const QColor red = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        // Compares two truth values, so it checks both directions: an empty stored name must be
        // drawn red, and a name that is present must not be.
        QCOMPARE(TransListDelegate::TitleOf(index).second == red, index.data(POS_IDX_NAME).toString().isEmpty());
    }

    void details_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("values");
        // Numbers with a name are shown by that name, such as 16 as "Large", while colors are
        // shown as the text in the record. The transparency has a blank before its percent sign.
        QTest::newRow("named") << R"({"osd_position": 1, "osd_textalign": 1, "osd_fontcolor": "#FF0000",
                                     "osd_fontsize": 16, "osd_fontstyle": 1, "osd_bg_color": "#000000", "osd_bg_trans": 40})"
                               << QStringList{"Right", "Center", "#FF0000", "Large", "Bold", "#000000", "40 %"};
        // A value without a name gives an empty text, not the raw number: position 2 and font size
        // 13 both come out blank. The row itself stays, so the list keeps its seven entries, and
        // the missing transparency counts as 0.
        QTest::newRow("unnamed values") << R"({"osd_position": 2, "osd_textalign": 3, "osd_fontsize": 13, "osd_fontstyle": 2})"
                                        << QStringList{"", "", "", "", "", "", "0 %"};
    }
    void details()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, values);
        QStandardItemModel model;
        model.appendRow(TransListPage::CreateStandItem(Parse(record)));
        const QList<QPair<QString, QString>> rows = TransListDelegate::DetailRowsOf(model.index(0, 0));
        QStringList labels;
        QStringList got;
        // Labels and values are split so the labels can be checked against one fixed list. Their
        // number and order must not depend on what the record holds.
        for (const auto &row : rows) {
            labels << row.first;
            got << row.second;
        }
        QCOMPARE(labels, (QStringList{"Position", "Alignment", "Font color", "Font size", "Font style",
                                      "Background color", "Transparency"}));
        QCOMPARE(got, values);
    }

    void expandedHeight()
    {
        QStandardItemModel model;
        model.appendRow(TransListPage::CreateStandItem(Parse(R"({"name": "T"})")));
        const QModelIndex index = model.index(0, 0);
        TransListDelegate delegate(nullptr);
        // Measured before the row is opened, because the same index gives the greater height
        // afterwards. The check below then needs only the difference, not a fixed height that
        // would change with fonts.
        const int closed = delegate.sizeHint(QStyleOptionViewItem(), index).height();
        // Opening a row is nothing more than setting this role. The delegate reads it back through
        // the index on the next sizeHint, so no other call is needed in between.
        model.setData(index, true, POS_IDX_EXPANDED);
        QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), index).height(), closed + TransListDelegate::ExpandedExtra());
        QVERIFY(delegate.IsShowExpListBtn(index));
    }

    // Rows "id:status:enabled" separated by blanks; privileges "e" edit, "a" add/delete, "n"
    // enable; the states of Enable, Disable, Delete, Edit and the menu button as five letters.
    void buttonStates_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("privileges");
        QTest::addColumn<QString>("states");
        QTest::newRow("nothing chosen") << "" << "ean" << "-----";
        // Enable is off because the only chosen row is enabled already. The menu button is on
        // since at least one of its two actions, here Disable, can be used.
        QTest::newRow("one enabled") << "1:0:1" << "ean" << "-DXEM";
        QTest::newRow("one disabled") << "1:2:0" << "ean" << "N-XEM";
        // Enable and Disable are both on, as each finds a row it can act on. Edit needs exactly
        // one chosen row, so it goes off with the second.
        QTest::newRow("two mixed: no edit") << "1:0:1 2:2:0" << "ean" << "NDX-M";
        // One row with status 9 is enough to switch everything off, even for the other row, which
        // could be changed on its own.
        QTest::newRow("status 9 blocks all") << "1:0:1 2:9:0" << "ean" << "-----";
        QTest::newRow("status above 9 blocks all") << "1:12:1" << "ean" << "-----";
        // The limit lies between 8 and 9: a row at 8 has the same buttons as one at 0, while 9 and
        // 12 have none.
        QTest::newRow("transient status 8 does not") << "1:8:1" << "ean" << "-DXEM";
        // Losing the enable privilege takes Enable, Disable and their menu button together. Edit
        // is off here for the other reason, the two chosen rows.
        QTest::newRow("no enable privilege") << "1:0:1 2:2:0" << "ea" << "--X--";
        QTest::newRow("no add or delete privilege") << "1:0:1" << "en" << "-D-EM";
        // Enable follows the row's enabled flag and not its status: status 0 with the flag at 0
        // still offers Enable.
        QTest::newRow("no edit privilege") << "1:0:0" << "an" << "N-X-M";
    }

    void buttonStates()
    {
        QFETCH(QString, rows);
        QFETCH(QString, privileges);
        QList<TransListPage::Row> chosen;
        // Empty parts are skipped so that "" gives no rows at all. Otherwise it would give one
        // empty part, and reading its second field would go past the end of the list.
        for (const QString &text : rows.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = text.split(QLatin1Char(':'));
            TransListPage::Row row;
            row.id = parts.at(0).toInt();
            row.status = parts.at(1).toInt();
            row.enabled = parts.at(2) == QLatin1String("1");
            chosen.append(row);
        }
        TransListPage::Privileges allowed;
        allowed.edit = privileges.contains(QLatin1Char('e'));
        allowed.addDelete = privileges.contains(QLatin1Char('a'));
        allowed.enable = privileges.contains(QLatin1Char('n'));
        const TransListPage::ButtonStates states = TransListPage::ButtonStatesOf(chosen, allowed);
        // Each state has a fixed place in the text, in the order N, D, X, E, M. A failure then
        // shows at a glance which button differs.
        const QString got = QString(states.enable ? QLatin1Char('N') : QLatin1Char('-')) +
                            (states.disable ? QLatin1Char('D') : QLatin1Char('-')) +
                            (states.del ? QLatin1Char('X') : QLatin1Char('-')) +
                            (states.edit ? QLatin1Char('E') : QLatin1Char('-')) +
                            (states.enableMenu ? QLatin1Char('M') : QLatin1Char('-'));
        QTEST(got, "states");
    }

    void idsText()
    {
        // The newline at the end and the missing blanks are part of the expected text. The ids
        // keep the order they are given in, and are not sorted.
        QCOMPARE(TransListPage::IdsText({31, 2, 64}), QStringLiteral("[31,2,64]\n"));
        QCOMPARE(TransListPage::IdsText({}), QStringLiteral("[]\n"));
    }

    // The chosen entry's list filter: none for all, the status, the transient ones for others.
    void categoryFilter_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("params");
        QTest::newRow("no entry") << "null" << "null";
        // The entry for all devices, "-1", sends no filter at all. It must not be passed on as
        // status -1.
        QTest::newRow("all") << R"({"entry": "-1"})" << "null";
        QTest::newRow("normal") << R"({"entry": "0"})" << R"({"filterStatus":0})";
        QTest::newRow("deleted") << R"({"entry": "3"})" << R"({"filterStatus":3})";
        // Entry "4" is not a status of its own but a group, so it turns into a list of the
        // statuses 5 to 9. The other entries send a single number.
        QTest::newRow("others") << R"({"entry": "4"})" << R"({"filterStatus":[5,6,7,8,9]})";
        QTest::newRow("not a number") << R"({"entry": "x"})" << R"({"filterStatus":0})";
        QTest::newRow("missing key") << R"({})" << R"({"filterStatus":0})";
        // The entry is read as text only. The number 2 counts as a missing key and gives status 0,
        // not status 2.
        QTest::newRow("key of another type") << R"({"entry": 2})" << R"({"filterStatus":0})";
    }

    void categoryFilter()
    {
        QFETCH(QString, entry);
        QFETCH(QString, params);
        TransWebApiDelegate delegate;
        // Both sides are compared as JSON text on one line, so the test also tells a number from a
        // text and a null value from an empty object.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(delegate.GetFilterParams(Parse(entry)), true)), params);
    }

    // The counts reply's rule: "3" may be missing, the others are whole numbers; the empty counts
    // pass it. The entries sort by number.
    void categoryRule_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("valid");
        QTest::newRow("full") << R"({"pos_status": {"-1": 5, "0": 1, "1": 1, "2": 1, "3": 1, "4": 1}, "total": 5})" << true;
        // Two members may be left out here: the count for "3" and the total. When a total is
        // present it must still be a number, as a later row checks.
        QTest::newRow("without deleted") << R"({"pos_status": {"-1": 4, "0": 1, "1": 1, "2": 1, "4": 1}})" << true;
        // Unlike "3", the count for "4" is required, so a reply without it is refused as a whole.
        QTest::newRow("others missing") << R"({"pos_status": {"-1": 4, "0": 1, "1": 1, "2": 1}})" << false;
        QTest::newRow("count as text") << R"({"pos_status": {"-1": "4", "0": 1, "1": 1, "2": 1, "4": 1}})" << false;
        QTest::newRow("total as text") << R"({"pos_status": {"-1": 4, "0": 1, "1": 1, "2": 1, "4": 1}, "total": "4"})"
                                       << false;
        QTest::newRow("no categories") << R"({"total": 4})" << false;
    }

    void categoryRule()
    {
        QFETCH(QString, reply);
        QFETCH(bool, valid);
        TransWebApiDelegate delegate;
        VTRYJson::Validator validator;
        // Validate returns 0 for a value that fits the rule, hence the comparison with 0 before
        // the result is matched against the expected truth value.
        QCOMPARE(validator.Validate(delegate.GetJsonCategRule(), Parse(reply)) == 0, valid);
        QCOMPARE(validator.Validate(delegate.GetJsonCategRule(), delegate.CreateEmptyCateg()), 0);
        QVERIFY(TransWebApiDelegate::StatusCategoryCompare("-1", "0"));
        QVERIFY(TransWebApiDelegate::StatusCategoryCompare("3", "4"));
        QVERIFY(TransWebApiDelegate::StatusCategoryCompare("4", "10"));  // by number, not by text
        // Equal keys must not come before each other. Sorting needs such a strict order, and a
        // comparison that returned true here would break it.
        QVERIFY(!TransWebApiDelegate::StatusCategoryCompare("2", "2"));
    }

    void hintAndQuestion()
    {
        // The flag decides between a hint with a link and a plain sentence. The link's target is
        // checked as exact text, since whatever handles the click can tell links apart only by it.
        QVERIFY(TransListPage::HintTextFor(true).contains(QStringLiteral("href=\"#TRANS_ADD\"")));
        QVERIFY(TransListPage::HintTextFor(true).startsWith(QStringLiteral("Please ")));
        QCOMPARE(TransListPage::HintTextFor(false), QStringLiteral("No device available"));
        QCOMPARE(TransListPage::DeleteQuestion(3),
                 QStringLiteral("Delete the 3 selected transaction device(s) and their transaction logs?"));
    }

    void transactionRoles_data()
    {
        // Roles are written as plain numbers on purpose of the check: these rows share the
        // numbering of the recording rows, so a shifted enumeration fails here even when the code
        // using the names still compiles.
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        // One record with all the times and ids set to different values, so a role filled from the
        // wrong member cannot pass by chance. It has an id of 41, an event id of 77 and a
        // transaction id of 9.
        const QString clip = R"({"id": 41, "crvId": 3, "pos_id": 5, "camera_id": 1001, "eventId": 77,
            "startTime": 1000, "startOffset": 5, "customEndTime": 3728, "transaction_id": 9, "status": 2})";
        QTest::newRow("event id") << clip << 256 << QVariant(77);
        // The kind is the same constant for a transaction whatever the record holds. No member of
        // the record above has the value 256.
        QTest::newRow("kind") << clip << 257 << QVariant(256);
        QTest::newRow("server") << clip << 258 << QVariant(3);
        QTest::newRow("device") << clip << 260 << QVariant(5);
        QTest::newRow("recording server") << clip << 261 << QVariant(3);
        QTest::newRow("camera") << clip << 263 << QVariant(1001);
        // The clip's start is startTime plus startOffset, 1000 + 5 = 1005.
        QTest::newRow("clip start") << clip << 273 << QVariant(1005);
        // customEndTime counts from startTime and not from the clip's start, so the end is 1000 +
        // 3728 = 4728.
        QTest::newRow("clip end") << clip << 274 << QVariant(4728);
        QTest::newRow("offset") << clip << 276 << QVariant(5);
        // The duration is the difference of the two offsets: 3728 - 5 = 3723 seconds, which is 1
        // hour, 2 minutes and 3 seconds.
        QTest::newRow("duration") << clip << 290 << QVariant(QStringLiteral("01:02:03"));
        QTest::newRow("clip kind") << clip << 302 << QVariant(2);
        QTest::newRow("id") << clip << 311 << QVariant(41);
        QTest::newRow("status") << clip << 312 << QVariant(2);
        // A row is selected by its transaction_id, 9, and not by its id, 41.
        QTest::newRow("selection key") << clip << 313 << QVariant(9);
        QTest::newRow("end offset") << clip << 316 << QVariant(3728);
        // The id is also accepted as text, unlike begin_tmstmp, volume-like numbers or the file
        // size, where text does not count as a number.
        QTest::newRow("id as text") << R"({"id": "52"})" << 311 << QVariant(52);
        // The size is kept in whole millions of bytes, rounded to the nearest. 1499999 is still 1,
        // one byte more makes it 2, and a real number such as 2.6e6 gives 3.
        QTest::newRow("size below half") << R"({"filesize": 1499999})" << 279 << QVariant(1);
        QTest::newRow("size at half") << R"({"filesize": 1500000})" << 279 << QVariant(2);
        QTest::newRow("size real") << R"({"filesize": 2.6e6})" << 279 << QVariant(3);
        QTest::newRow("size a text") << R"({"filesize": "9000000"})" << 279 << QVariant(0);
        // A missing display mode is 1, not 0, and so is one given as text. Only a number changes
        // it.
        QTest::newRow("display mode missing") << "{}" << 317 << QVariant(1);
        QTest::newRow("display mode") << R"({"displayMode": 2})" << 317 << QVariant(2);
        QTest::newRow("display mode a text") << R"({"displayMode": "2"})" << 317 << QVariant(1);
        QTest::newRow("audio") << R"({"audio_format": "AAC"})" << 282 << QVariant(true);
        // The role only tells whether there is sound: any format name gives true, and an empty one
        // counts as no sound.
        QTest::newRow("no audio") << R"({"audio_format": ""})" << 282 << QVariant(false);
        QTest::newRow("lock") << R"({"lock": true})" << 283 << QVariant(true);
        QTest::newRow("lock a text") << R"({"lock": "yes"})" << 283 << QVariant(false);
        QTest::newRow("recording") << R"({"recording": true})" << 284 << QVariant(true);
        QTest::newRow("closing") << R"({"closing": true})" << 308 << QVariant(true);
        QTest::newRow("g726") << R"({"blG726LE": true})" << 321 << QVariant(true);
        QTest::newRow("folder") << R"({"folder": "/rec/a"})" << 271 << QVariant(QStringLiteral("/rec/a"));
        QTest::newRow("file") << R"({"name": "a.mp4"})" << 272 << QVariant(QStringLiteral("a.mp4"));
        QTest::newRow("posevents") << R"({"posevent_ids": "3,4"})" << 314 << QVariant(QStringLiteral("3,4"));
        QTest::newRow("posevents a list") << R"({"posevent_ids": [3]})" << 314 << QVariant(QString());
        QTest::newRow("begin") << R"({"begin_tmstmp": 1700000000})" << 307 << QVariant(1700000000);
        QTest::newRow("end") << R"({"end_tmstmp": 1700000060})" << 310 << QVariant(1700000060);
        QTest::newRow("begin a text") << R"({"begin_tmstmp": "1700000000"})" << 307 << QVariant(0);
        QTest::newRow("volume") << R"({"volume": 80})" << 315 << QVariant(80);
        QTest::newRow("frames") << R"({"framecount": 300})" << 277 << QVariant(300);
        QTest::newRow("codec") << R"({"video_type": 4})" << 278 << QVariant(4);
        QTest::newRow("width") << R"({"video_width": 1920})" << 280 << QVariant(1920);
        QTest::newRow("height") << R"({"video_height": 1080})" << 281 << QVariant(1080);
        QTest::newRow("no mount") << clip << 264 << QVariant(0);
        QTest::newRow("no archive") << clip << 265 << QVariant(0);
        QTest::newRow("unknown device") << clip << 259 << QVariant(0);
        QTest::newRow("unknown device name") << clip << 269 << QVariant(QString());
        QTest::newRow("unknown camera name") << clip << 270 << QVariant(QString());
        QTest::newRow("unknown download name") << clip << 303 << QVariant(QString());
        // The difference would be 10 - 50 = -40 seconds. It stops at zero, so no negative time
        // reaches the row.
        QTest::newRow("ends before start") << R"({"startOffset": 50, "customEndTime": 10})" << 290
                                           << QVariant(QStringLiteral("00:00:00"));
        // 2147483000 + 1000 is 2147484000, which is past the largest int. The sum stops at
        // 2147483647 instead of wrapping to a negative time.
        QTest::newRow("start sum past int") << R"({"startTime": 2147483000, "startOffset": 1000})" << 273
                                            << QVariant(2147483647);
        QTest::newRow("huge offset") << R"({"startOffset": 99999999999})" << 276 << QVariant(2147483647);
    }
    void transactionRoles()
    {
        QFETCH(QString, record);
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QStandardItem item;
        TransRecord::CvtJsonValToStdItem(&item, Parse(record));
        QCOMPARE(item.data(role), value);
        // The player's own flags are not the record's.
        QVERIFY(!item.data(TRANS_ROLE_PLAYING).isValid());
        QVERIFY(!item.data(TRANS_ROLE_LOADING).isValid());
        QVERIFY(!item.data(TRANS_ROLE_DELETED).isValid());
        // Every row passes the recording rows' playability test, with or without video.
        QVERIFY(RecUtils::IsItemPlayable(&item));
    }

    void transactionContentAndThumbnail()
    {
        // The picture is made and encoded at run time, so the test needs no image file beside it.
        // Its unequal sides would show swapped width and height.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "JPG"));
        Json::Value record = Parse(R"({"content": [{"content": "A\r\n", "tmstmp": 1}, {"content": "B\tC"}]})");
        // A snapshot arrives as base64 text inside the record, so the encoded bytes are put in the
        // same form before the conversion.
        record["snapshot_medium"] = jpeg.toBase64().toStdString();

        QStandardItem item;
        TransRecord::CvtJsonValToStdItem(&item, record);
        const Json::Value content = item.data(TRANS_ROLE_CONTENT).value<Json::Value>();
        QVERIFY(content.isArray());
        QCOMPARE(content.size(), 2u);
        // The role keeps the lines as the record has them, with tabs and line breaks. Joining them
        // into one line is left to the playlist delegate's OneLineText.
        QCOMPARE(QString::fromStdString(content[1]["content"].asString()), QStringLiteral("B\tC"));
        const QPixmap thumbnail = item.data(Qt::DecorationRole).value<QPixmap>();
        // Only the size is compared. JPEG loses detail, so the color that comes back need not be
        // exactly the one that was filled in.
        QCOMPARE(thumbnail.size(), QSize(8, 6));

        QStandardItem none;
        // An empty snapshot leaves the decoration unset, which is what makes the delegate draw its
        // status picture instead of a thumbnail.
        TransRecord::CvtJsonValToStdItem(&none, Parse(R"({"snapshot_medium": ""})"));
        QVERIFY(!none.data(Qt::DecorationRole).isValid());
        QStandardItem broken;
        // Snapshot data that cannot be loaded as a picture must not give one. The check accepts a
        // null pixmap and an unset role alike, since both read back as a null pixmap.
        TransRecord::CvtJsonValToStdItem(&broken, Parse(R"({"snapshot_medium": "bm90IGEganBlZw=="})"));
        QVERIFY(broken.data(Qt::DecorationRole).value<QPixmap>().isNull());
        // The exact number makes adding or removing a field a deliberate step: whoever changes the
        // list has to change this number too.
        QCOMPARE(TransRecord::Fields().size(), 31);
        // removeDuplicates works in place and returns how many entries it took out, so it runs on
        // a copy, and 0 means that no field is listed twice.
        QStringList fields = TransRecord::Fields();
        QCOMPARE(fields.removeDuplicates(), 0);
    }

    void playlistText_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("text");
        // The pair of carriage return and line feed becomes one blank, not two, and so does the
        // tab: "A\r\n" and "B\tC" join to "A B C".
        QTest::newRow("lines joined") << R"({"content": [{"content": "A\r\n"}, {"content": "B\tC"}]})"
                                      << QStringLiteral("A B C");
        QTest::newRow("lone breaks") << R"({"content": [{"content": "x\ny\rz"}]})" << QStringLiteral("x y z");
        // The line is drawn as plain text, so tags and ampersands stay as they are. They are
        // neither interpreted nor escaped.
        QTest::newRow("markup as text") << R"({"content": [{"content": "<b>1</b> & 2"}]})"
                                        << QStringLiteral("<b>1</b> & 2");
        // Control characters other than breaks and tabs vanish without leaving a blank. The line
        // break after "Tax" still turns into one, which is why the expected text ends with a
        // blank.
        QTest::newRow("till framing left out") << R"({"content": [{"content": "\u0002Coffee 2.50\r\n"}, {"content": "Tax\u001b\u007f\r\n\u0003"}]})"
                                               << QStringLiteral("Coffee 2.50 Tax ");
        // The dashes depend on what is left after the cleaning, not on whether the record had
        // content. Three control characters leave nothing, so the row shows "--".
        QTest::newRow("only control characters") << R"({"content": [{"content": "\u0002\u0000\u0003"}]})"
                                                 << QStringLiteral("--");
        QTest::newRow("empty") << R"({"content": []})" << QStringLiteral("--");
        QTest::newRow("no content") << "{}" << QStringLiteral("--");
        QTest::newRow("content a text") << R"({"content": "A"})" << QStringLiteral("--");
        // Lines without a usable text are passed over one by one: one has no "content", one is not
        // an object and one holds a number.
        QTest::newRow("line without text") << R"({"content": [{"tmstmp": 1}, 5, {"content": 7}]})"
                                           << QStringLiteral("--");
    }
    void playlistText()
    {
        QFETCH(QString, record);
        QFETCH(QString, text);
        QStandardItemModel model;
        model.appendRow(TransItem(record));
        QCOMPARE(TransPlayListDelegate::OneLineText(model.index(0, 0)), text);
    }

    void playlistDuration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("minutes") << 307 << QStringLiteral("05:07");
        // The label leaves out the hours below one hour and writes them without a leading zero.
        // Role 290 differs here, giving the same 3723 seconds as "01:02:03".
        QTest::newRow("one hour") << 3723 << QStringLiteral("1:02:03");
        QTest::newRow("twelve hours") << 43200 << QStringLiteral("12:00:00");
        QTest::newRow("nothing") << 0 << QStringLiteral("00:00");
    }
    void playlistDuration()
    {
        QFETCH(int, seconds);
        QFETCH(QString, label);
        QStandardItemModel model;
        // The clip starts 10 seconds in and its end is moved by the same 10, so a label that used
        // the end alone would be wrong. For 307 the record ends at 317, and 317 - 10 gives 05:07.
        model.appendRow(TransItem(QStringLiteral(R"({"startOffset": 10, "customEndTime": %1})").arg(10 + seconds)));
        QCOMPARE(TransPlayListDelegate::DurationLabel(model.index(0, 0)), label);
    }

    void playlistTitle_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("withStatus");
        QTest::addColumn<QString>("statusText");
        // Only a row asked for with its status names it. The playlist leaves it out even for a
        // canceled transaction.
        QTest::newRow("playlist canceled") << 2 << false << QString();
        QTest::newRow("history canceled") << 2 << true << QStringLiteral("Canceled");
        QTest::newRow("history incomplete") << 3 << true << QStringLiteral("Incomplete");
        // Status 0 is not known here and reads as "Incomplete". Only 1 shows nothing, so a new
        // status is never taken for a completed one.
        QTest::newRow("history other") << 0 << true << QStringLiteral("Incomplete");
        QTest::newRow("history completed") << 1 << true << QString();
    }
    void playlistTitle()
    {
        QFETCH(int, status);
        QFETCH(bool, withStatus);
        QFETCH(QString, statusText);
        QStandardItemModel model;
        auto *item = TransItem(QStringLiteral(R"({"status": %1, "begin_tmstmp": 1767258000})").arg(status));
        // The name is set by hand because the record holds only ids, and a device that cannot be
        // looked up gets an empty name.
        item->setData(QStringLiteral("Till 1"), TRANS_ROLE_POS_NAME);
        model.appendRow(item);
        const QModelIndex index = model.index(0, 0);
        QCOMPARE(TransPlayListDelegate::TitleStatusText(index, withStatus), statusText);
        QVERIFY(TransPlayListDelegate::TitleText(index).endsWith(QStringLiteral(" (Till 1)")));
        // The date is not written out here but taken from the same function the title uses, so the
        // check does not depend on the computer's time zone or on today's date.
        QVERIFY(TransPlayListDelegate::TitleText(index).startsWith(TransUtils::GetDateString(1767258000)));
    }

    // The server's name right of a history row's title: its column widens to the name when the
    // row's share would cut it, up to half the row.
    void historyServerColumn_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("needed");
        QTest::addColumn<int>("width");
        QTest::newRow("fits its share") << 400 << 70 << 60 << 70;
        QTest::newRow("wider than its share") << 400 << 70 << 82 << 82;
        // Half the row is the limit: (200 + 40) / 2 = 120, although the name needs 300.
        QTest::newRow("at most half the row") << 200 << 40 << 300 << 120;
        // Half of 20 + 60 is 40, which is less than the column already has. The limit only bounds
        // the widening and never makes the column smaller, so it stays at 60.
        QTest::newRow("a narrow row keeps its share") << 20 << 60 << 300 << 60;
    }
    void historyServerColumn()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, needed);
        QFETCH(int, width);
        QCOMPARE(TransHistoryDelegate::FitRightColumn(left, right, needed), width);
    }

    // Without a thumbnail a completed transaction gets the completed picture and every other
    // status the other one; a thumbnail is drawn over the icon area.
    void playlistPicture()
    {
        QStandardItemModel model;
        // The rows differ in nothing but their status, so any difference between the pictures
        // comes from it.
        for (const char *status : {"1", "2", "3"})
            model.appendRow(TransItem(QStringLiteral(R"({"status": %1, "begin_tmstmp": 1767258000})").arg(status)));
        TransPlayListDelegate delegate(nullptr);
        const QSize size(480, 64);
        const QImage completed = PaintRow(delegate, model.index(0, 0), size);
        const QImage canceled = PaintRow(delegate, model.index(1, 0), size);
        const QImage incomplete = PaintRow(delegate, model.index(2, 0), size);
        QVERIFY(completed != canceled);
        // These two are equal only because the playlist does not write the status into the title.
        // A delegate that does would draw "Canceled" and "Incomplete".
        QCOMPARE(canceled, incomplete);
        QPixmap red(40, 30);
        red.fill(QColor(255, 0, 0));
        model.item(1)->setData(red, Qt::DecorationRole);
        const QImage thumbnail = PaintRow(delegate, model.index(1, 0), size);
        QVERIFY(thumbnail != canceled);
        int redPixels = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                redPixels += thumbnail.pixel(x, y) == qRgb(255, 0, 0);
        // The pixmap has 40 x 30 = 1200 red pixels. Asking for more than 400 leaves room for
        // scaling it to the icon area, yet is far more than stray red pixels could reach.
        QVERIFY(redPixels > 400);
    }

    void playlistMoreLink()
    {
        QStandardItemModel model;
        // The first row has a line of text and the second has none. The second is never painted in
        // this test, so it stands for a row whose link is not known yet.
        model.appendRow(TransItem(QStringLiteral(R"({"status": 1, "content": [{"content": "Tea"}]})")));
        model.appendRow(TransItem(QStringLiteral(R"({"status": 1})")));
        TransPlayListDelegate delegate(nullptr);
        QSignalSpy more(&delegate, &TransPlayListDelegate::SigMoreClicked);
        const QModelIndex first = model.index(0, 0);
        const QModelIndex second = model.index(1, 0);
        // Not painted yet: no link to press.
        QVERIFY(TransPlayListDelegate::MoreRectOf(second).isNull());
        delegate.HandleCustomBtn(QEvent::MouseButtonPress, second, QPoint(470, 40));
        QCOMPARE(more.count(), 0);

        // Painting is what records where the link lies, so it has to come before MoreRectOf and
        // before any mouse event that should hit the link.
        PaintRow(delegate, first, QSize(480, 64));
        const QRect link = TransPlayListDelegate::MoreRectOf(first);
        QVERIFY(link.isValid());
        // The link must lie inside the row and in its right half, 480 / 2 = 240. The exact place
        // depends on the font and is not checked.
        QVERIFY(link.right() < 480 && link.left() > 240);
        // Moving over the link only changes the cursor. The signal comes with the press, as the
        // next step shows, and not with the release.
        delegate.HandleCustomBtn(QEvent::MouseMove, first, link.center());
        QVERIFY(delegate.IsShowHandCursor());
        QCOMPARE(more.count(), 0);
        delegate.HandleCustomBtn(QEvent::MouseButtonPress, first, link.center());
        QCOMPARE(more.count(), 1);
        QCOMPARE(more.at(0).at(0).value<QModelIndex>(), first);
        // Elsewhere on the row: no click, no hand.
        delegate.HandleCustomBtn(QEvent::MouseButtonPress, first, QPoint(link.left() - 20, link.center().y()));
        QCOMPARE(more.count(), 1);
        // The press beside the link also takes the hand away that the earlier move had set, so the
        // cursor does not keep its shape once the mouse is off the link.
        QVERIFY(!delegate.IsShowHandCursor());
        // The link's rectangle is another row's only once that row is painted.
        QVERIFY(TransPlayListDelegate::MoreRectOf(second).isNull());
        delegate.HandleCustomBtn(QEvent::MouseButtonRelease, first, link.center());
        QVERIFY(!delegate.IsShowHandCursor());
        // A row put above moves the painted one: its link is gone until it is painted again.
        model.insertRow(0, TransItem(QStringLiteral("{}")));
        QVERIFY(TransPlayListDelegate::MoreRectOf(model.index(1, 0)).isNull());
        // Fresh indexes are taken here because a QModelIndex is not updated when rows are
        // inserted: the old "first" would now name the new row. The press hits the place of the
        // old link, but the row now there has not been painted, so nothing is sent.
        delegate.HandleCustomBtn(QEvent::MouseButtonPress, model.index(0, 0), link.center());
        QCOMPARE(more.count(), 1);
    }

    // The end of the range: a To at midnight (where the times start, and stay by default) is the
    // end of that day; any other time is itself.
    void historyFilterTo_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QTime>("sent");
        QTest::newRow("midnight") << QTime(0, 0) << QTime(23, 59, 59);
        QTest::newRow("quarter past") << QTime(0, 15) << QTime(0, 15);
        QTest::newRow("noon") << QTime(12, 0) << QTime(12, 0);
        QTest::newRow("last step") << QTime(23, 45) << QTime(23, 45);
    }
    void historyFilterTo()
    {
        QFETCH(QTime, time);
        QFETCH(QTime, sent);
        const QDate day(2026, 3, 14);
        // Noon serves as the base because the midnight rule does not touch it. Checking that it is
        // above zero rules out the -1 that stands for an invalid time, which would spoil every
        // comparison below.
        const qint64 noon = TransHistoryFilter::ToTimestamp(ServerClock::MakeDateTime(day, QTime(12, 0)));
        QVERIFY(noon > 0);
        // The expected value is counted from noon of the same day. Midnight must give noon +
        // 43199, which is 23:59:59, while a quarter past midnight gives noon - 42300 and so stays
        // at the start of the day.
        QCOMPARE(TransHistoryFilter::ToTimestamp(ServerClock::MakeDateTime(day, time)),
                 noon + QTime(12, 0).secsTo(sent));
        // A date that is not valid gives -1, so it cannot be mistaken for a real time at or after
        // 1970.
        QCOMPARE(TransHistoryFilter::ToTimestamp(QDateTime()), qint64(-1));
    }

    void historyFilterIds()
    {
        // The devices are sent as a JSON list of objects, each with a pos_id, and not as bare
        // numbers. An empty choice is an empty list.
        QCOMPARE(QString::fromStdString(TransHistoryFilter::IdsText({3, 7})),
                 QStringLiteral(R"([{"pos_id":3},{"pos_id":7}])"));
        QCOMPARE(QString::fromStdString(TransHistoryFilter::IdsText({})), QStringLiteral("[]"));
    }

    // The detail window's header is rich text: a device name from the server shows as typed.
    void detailHeader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("markup");
        QTest::newRow("completed") << QStringLiteral("Till 1") << 1 << QStringLiteral("Till 1");
        QTest::newRow("markup completed") << QStringLiteral("<b>Till</b> & 1") << 1
                                          << QStringLiteral("&lt;b&gt;Till&lt;/b&gt; &amp; 1");
        // Only the device name is escaped. The font tag around the status is the window's own
        // markup and must stay a tag, so the name has to be escaped before the two are joined.
        QTest::newRow("markup canceled") << QStringLiteral("<b>&") << 2
                                         << QStringLiteral("&lt;b&gt;&amp; - <font color=\"#D94141\">Canceled</font>");
        QTest::newRow("incomplete") << QStringLiteral("Till") << 3
                                    << QStringLiteral("Till - <font color=\"#D94141\">Incomplete</font>");
        // Control characters are shown by their names in angle brackets, and those brackets are
        // escaped like the rest. The text is written in two parts because the B would otherwise be
        // read as another digit of the hex escape.
        QTest::newRow("control characters") << QStringLiteral("A\x02" "B\r") << 1
                                            << QStringLiteral("A&lt;STX&gt;B&lt;CR&gt;");
        QTest::newRow("quotes") << QStringLiteral("\"x\"") << 1 << QStringLiteral("&quot;x&quot;");
    }
    void detailHeader()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, markup);
        QCOMPARE(TransDetailWin::HeaderText(name, status), markup);
    }

    // A history page's request: the committed conditions narrowed by the chosen entry, a
    // condition the panel sets winning; "start" by page, "all" false. Only the listed members are
    // compared; "absent" names members the request must not hold.
    void historyEntryParams_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("absent");
        // The smallest set of conditions: one server and no device filter. A time, status or
        // device in the result must therefore come from the entry.
        const QString none = QStringLiteral(R"({"crvId": 0, "filterDev": false})");
        // "filterIds" texts as they sit inside a JSON text.
        const QString ids5 = QStringLiteral("[{\\\"pos_id\\\":5}]");
        const QString ids7 = QStringLiteral("[{\\\"pos_id\\\":7}]");
        // The entry brings its own range, with both ends included: 1767225600 to 1767268799 are
        // 43200 seconds, which is twelve hours.
        const QString halfDay = QStringLiteral(R"({"id": "d1", "entry": "2026/01/01", "from_start": 1767225600,
            "from_end": 1767268799})");
        QTest::newRow("all dates: the conditions as they are")
            << "date" << none << "null" << 0 << R"({"crvId": 0, "start": 0, "all": false})"
            << QStringList{"filterTimeFrom", "filterTimeTo"};
        QTest::newRow("a half day without a range: its range")
            << "date" << none << halfDay << 0 << R"({"filterTimeFrom": 1767225600, "filterTimeTo": 1767268799})"
            << QStringList();
        // The two ranges are cut to their common part, taking the later start and the earlier end.
        // Here that is the half day, and in the next row the panel's range, which lies inside it.
        QTest::newRow("a half day inside a longer range: the half day")
            << "date" << R"({"filterTimeFrom": 1767000000, "filterTimeTo": 1767999999})" << halfDay << 0
            << R"({"filterTimeFrom": 1767225600, "filterTimeTo": 1767268799})" << QStringList();
        QTest::newRow("a range within the half day: the range")
            << "date" << R"({"filterTimeFrom": 1767230000, "filterTimeTo": 1767240000})" << halfDay << 0
            << R"({"filterTimeFrom": 1767230000, "filterTimeTo": 1767240000})" << QStringList();
        QTest::newRow("a status entry") << "trans_status" << none << R"({"id": "s", "entry": "2"})" << 0
                                        << R"({"filterStatus": 2})" << QStringList();
        QTest::newRow("the panel's status wins")
            << "trans_status" << R"({"filterStatus": 3})" << R"({"id": "s", "entry": "2"})" << 0
            << R"({"filterStatus": 3})" << QStringList();
        QTest::newRow("all statuses") << "trans_status" << none << R"({"id": "s", "entry": "-1"})" << 0 << "{}"
                                      << QStringList{"filterStatus"};
        // The device's id is the number before the first dash. The name may hold dashes and digits
        // itself, so "5-Till-5 front" still gives 5.
        QTest::newRow("a device entry: its id as a number")
            << "pos_device" << none << R"({"id": "p", "entry": "5-Till-5 front"})" << 0
            << QStringLiteral(R"({"filterIds": "%1"})").arg(ids5) << QStringList();
        QTest::newRow("the panel's devices win")
            << "pos_device" << QStringLiteral(R"({"filterDev": true, "filterIds": "%1"})").arg(ids7)
            << R"({"id": "p", "entry": "5-Till"})" << 0 << QStringLiteral(R"({"filterIds": "%1"})").arg(ids7)
            << QStringList();
        // A key that does not start with a number adds no filter at all, rather than asking for a
        // device 0.
        QTest::newRow("a device key that is no number") << "pos_device" << none << R"({"id": "p", "entry": "x5-Till"})"
                                                        << 0 << "{}" << QStringList{"filterIds"};
        // On this layer the entry replaces the server of the conditions, 0 becoming 3, and only
        // counts are asked for, since the layer shows no rows.
        QTest::newRow("the server layer: counts of that server")
            << "server" << none << R"({"id": "3", "entry": "3"})" << 0 << R"({"crvId": 3, "blTotalCntOnly": true})"
            << QStringList();
        QTest::newRow("the server layer, all servers") << "server" << none << "null" << 0 << R"({"crvId": -1})"
                                                       << QStringList();
        // "start" counts rows and not pages. Page numbers begin at 0, so page 2 with start 100
        // means 50 rows a page.
        QTest::newRow("the third page") << "date" << none << "null" << 2 << R"({"start": 100, "all": false})"
                                        << QStringList();
        QTest::newRow("all is false whatever the panel says") << "date" << R"({"all": true})" << "null" << 0
                                                              << R"({"all": false})" << QStringList();
    }
    void historyEntryParams()
    {
        QFETCH(QString, category);
        QFETCH(QString, committed);
        QFETCH(QString, entry);
        QFETCH(int, page);
        QFETCH(QString, expected);
        QFETCH(QStringList, absent);
        const Json::Value params = TransHistoryPage::EntryParams(category, Parse(committed), Parse(entry), page);
        const Json::Value want = Parse(expected);
        // The value is const, so reading a missing member gives null and adds nothing to it. A
        // member the request lacks then fails against the wanted one, and the message shows the
        // whole request.
        for (const std::string &key : want.getMemberNames())
            QVERIFY2(params[key] == want[key], (key + ": " + VTRYJson::Write(params, true)).c_str());
        for (const QString &key : absent)
            QVERIFY2(!params.isMember(key.toStdString()), qPrintable(key));
    }

    // The tree's order: numbers ascending for servers and statuses, descending bytes otherwise.
    void historyCategoryOrder()
    {
        using Fn = BorvCategoryDelegate::CompareFn;
        const Fn server = TransHistoryPage::CompareFor(QStringLiteral("server"));
        // Checked in both directions, since "10" comes before "9" when compared as text.
        QVERIFY(server("9", "10") && !server("10", "9"));
        const Fn status = TransHistoryPage::CompareFor(QStringLiteral("trans_status"));
        QVERIFY(status("1", "2") && status("2", "3"));
        for (const char *category : {"date", "pos_device"}) {
            const Fn bytes = TransHistoryPage::CompareFor(QLatin1String(category));
            // In descending order a longer text comes before its own beginning, so "abc" stands
            // before "ab". For dates written year first this puts the latest day on top.
            QVERIFY(bytes("abd", "abc") && bytes("abc", "ab") && !bytes("ab", "abc"));
            QVERIFY(bytes("2026/01/02", "2026/01/01"));
        }
    }

    // The count rules: the empty counts pass every category's (the tree falls back on them), a
    // server's reply of every category passes each, a category of another form does not.
    void historyCountRules_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("valid");
        // One reply can carry all four categories at once. A day is an object of its own, with the
        // sum under "-1" and its halves under "am" and "pm", while the others hold plain counts.
        const QString full = QStringLiteral(R"({"server": {"-1": 5, "0": 3, "3": 2},
            "date": {"-1": 3, "2026/01/01": {"-1": 3, "am": 2, "pm": 1}}, "pos_device": {"-1": 3, "31-Till 1": 3},
            "trans_status": {"-1": 3, "1": 2, "2": 1, "3": 0}, "total": 3})");
        for (const char *category : {"server", "date", "pos_device", "trans_status"}) {
            // An empty reply text is a mark for the test slot, which then uses EmptyCateg in its
            // place.
            QTest::addRow("%s: the empty counts", category) << category << "" << true;
            QTest::addRow("%s: every category", category) << category << full << true;
            QTest::addRow("%s: missing", category) << category << R"({"total": 3})" << false;
        }
        // A day needs both its halves. The sum under "-1" alone does not make it valid, because
        // the tree has an entry for each half.
        QTest::newRow("date: a day without its halves")
            << "date" << R"({"date": {"-1": 3, "2026/01/01": {"-1": 3}}})" << false;
        QTest::newRow("trans_status: a count as text") << "trans_status" << R"({"trans_status": {"-1": "3"}})" << false;
        QTest::newRow("total as text") << "server" << R"({"server": {"0": 1}, "total": "1"})" << false;
    }
    void historyCountRules()
    {
        QFETCH(QString, category);
        QFETCH(QString, reply);
        QFETCH(bool, valid);
        // One validator serves all rows, since validating does not change it.
        static const VTRYJson::Validator validator;
        const Json::Value value = reply.isEmpty() ? TransHistoryPage::EmptyCateg() : Parse(reply);
        QCOMPARE(validator.Validate(TransHistoryPage::CategRule(category), value) == 0, valid);
    }

    // A load under a category: on the server layer (counts only, no rows) the list area asks for
    // a server; under a server's dates it says the category is empty only when it is.
    void historyListArea_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("hint");
        QTest::newRow("server layer") << "server" << 0 << QStringLiteral("Please select a server.");
        QTest::newRow("empty date") << "date" << 0 << QStringLiteral("No items in this category.");
        QTest::newRow("dates with rows") << "date" << 2 << QString();
    }
    void historyListArea()
    {
        QFETCH(QString, category);
        QFETCH(int, rows);
        QFETCH(QString, hint);
        TransHistoryPage page(nullptr);
        page.resize(900, 600);
        page.show();
        // The category is chosen before the rows arrive, because the text of the empty list
        // depends on the layer that is current at that moment.
        page.GetCategory()->SetCurrentCateg(category);
        RecordPtrList records;
        for (int i = 0; i < rows; ++i) {
            QSharedPointer<Record> record(new Record);
            record->data = Parse(QStringLiteral(R"({"id": %1, "status": 1})").arg(i + 1));
            records.append(record);
        }
        // The total and the records are fed in by hand, in the way a finished load would, so the
        // page can be checked without a server.
        page.GetStore()->SetTotalCount(rows);
        page.SlotUpdateEnumData(nullptr, records);
        BorvHintPanel *empty = page.GetCategoryPage()->GetEmptyHint();
        // The panel may not exist when no hint was needed, so the pointer is tested first. If a
        // hint is expected and there is no panel, this check fails and leaves the slot before the
        // pointer is used below.
        QCOMPARE(empty && empty->isVisibleTo(page.GetCategoryPage()), !hint.isEmpty());
        if (!hint.isEmpty())
            QCOMPARE(empty->GetText(), hint);
    }

    // The actions' enabling: n selected rows, l of them locked, by operation and tree layer.
    void historyActionStates_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("locked");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("serverLayer");
        // lock menu, report menu, delete menu, lock/delete selected, unlock selected, download, all entries
        QTest::addColumn<QString>("states");
        // The last digit is written apart but joins the others to one text. It stands for the
        // actions on all entries, which do not need a selected row.
        QTest::newRow("nothing selected") << 0 << 0 << true << false << "000000" "1";
        // Unlock is the only action switched off, because no selected row is locked. With one
        // locked row, as in the next case, it is the other way round and locking goes off.
        QTest::newRow("one unlocked") << 1 << 0 << true << false << "111101" "1";
        QTest::newRow("one locked") << 1 << 1 << true << false << "111011" "1";
        // With one locked row and one unlocked, locking and unlocking are both possible. The
        // download works on a single row and goes off with the second.
        QTest::newRow("two, one locked") << 2 << 1 << true << false << "111110" "1";
        // Without the operations the three menus go off, while the states for the selected rows
        // still follow the selection alone. Code that shows the actions has to look at both.
        QTest::newRow("no operations") << 2 << 1 << false << false << "000110" "1";
        // The servers' layer changes nothing but the last digit: there is no single category whose
        // entries could all be acted on.
        QTest::newRow("the servers' layer") << 1 << 0 << true << true << "111101" "0";
    }
    void historyActionStates()
    {
        QFETCH(int, selected);
        QFETCH(int, locked);
        QFETCH(bool, allowed);
        QFETCH(bool, serverLayer);
        QFETCH(QString, states);
        const TransHistoryPage::ActionStates got =
            TransHistoryPage::StatesFor(selected, locked, allowed, allowed, allowed, serverLayer);
        QString text;
        for (bool on : {got.lockMenu, got.reportMenu, got.deleteMenu, got.lockSelected, got.unlockSelected,
                        got.download, got.allEntries})
            text += on ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(text, states);
    }

    void historyActionParams()
    {
        QStandardItemModel model;
        for (int transaction : {17, 18}) {
            model.appendRow(TransItem(QStringLiteral(R"({"id": %1, "crvId": 2, "pos_id": 3, "transaction_id": %1})")
                                          .arg(transaction)));
        }
        // The selected rows are named by device and transaction id together, as JSON text inside
        // the request. The server is sent once and comes from the rows.
        const Json::Value params = TransHistoryPage::SelectedParams({model.index(0, 0), model.index(1, 0)});
        QCOMPARE(QString::fromStdString(params["filterIds"].asString()),
                 QStringLiteral(R"([{"pos_id":3,"transaction_id":17},{"pos_id":3,"transaction_id":18}])"));
        QCOMPARE(params["crvId"].asInt(), 2);
        // No selected rows give a null value and not an empty list, so a caller can tell that
        // there is nothing to do.
        QVERIFY(TransHistoryPage::SelectedParams({}).isNull());
        // Reports are announced at 4 KB a row, in 64 bits.
        QCOMPARE(TransHistoryPage::ReportDownload(params, 3).m_FileSizeByte, qint64(12288));
        // 600000 rows at 4096 bytes are 2457600000, more than an int can hold, so the product has
        // to be formed in 64 bits.
        QCOMPARE(TransHistoryPage::ReportDownload(params, 600000).m_FileSizeByte, qint64(2457600000));
        const DownloadInfo report = TransHistoryPage::ReportDownload(params, 3);
        QCOMPARE(report.m_FileName, QStringLiteral("vtry_transactionlog.html"));
        QCOMPARE(report.m_FileType, int(DOWNLOAD_FILE_TRANSACTION_LOG));
        QCOMPARE(report.m_CrvId, 2);
        QVERIFY(report.m_JsonParams.isMember("timezoneOffset"));
        // The clip: the row's offsets and display mode with the selected rows' scope.
        const DownloadInfo clip = TransHistoryPage::ClipDownload(model.index(0, 0), params);
        QCOMPARE(clip.m_FileType, int(DOWNLOAD_FILE_TRANSACTION_RECORDING));
        QCOMPARE(clip.m_CrvId, 2);
        // These records have no eventId and so no recording, which gives the clip the ending of a
        // text file. The name sent to the server leaves the ending out, as the next check shows.
        QVERIFY(clip.m_FileName.endsWith(QStringLiteral(".ass")));
        QCOMPARE(QString::fromStdString(clip.m_JsonParams["fileName"].asString()) + QStringLiteral(".ass"),
                 clip.m_FileName);
        QCOMPARE(clip.m_JsonParams["displayMode"].asInt(), 1);
        // The record has neither offset, yet both must be sent as whole numbers and not be left
        // out.
        QVERIFY(clip.m_JsonParams["startOffset"].isInt() && clip.m_JsonParams["endOffset"].isInt());
    }

    // The delete question names its scope and how many go.
    void historyDeleteQuestion_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QString>("text");
        QTest::newRow("selected") << int(TransHistoryPage::SCOPE_SELECTED) << false
                                  << "Delete the 2 selected transaction(s)?";
        // A filter makes no difference for selected rows: they are named one by one, so the
        // question stays the same.
        QTest::newRow("selected, filtered") << int(TransHistoryPage::SCOPE_SELECTED) << true
                                            << "Delete the 2 selected transaction(s)?";
        QTest::newRow("category") << int(TransHistoryPage::SCOPE_CATEGORY) << false
                                  << "Delete the 2 transaction(s) in this category?";
        QTest::newRow("category, filtered") << int(TransHistoryPage::SCOPE_CATEGORY) << true
                                            << "Delete the 2 filtered transaction(s) in this category?";
        // Only an unfiltered delete of everything says "all". With a filter the question must not
        // promise more than the rows that match.
        QTest::newRow("all") << int(TransHistoryPage::SCOPE_ALL) << false << "Delete all 2 transaction(s)?";
        QTest::newRow("all, filtered") << int(TransHistoryPage::SCOPE_ALL) << true
                                       << "Delete the 2 filtered transaction(s)?";
    }
    void historyDeleteQuestion()
    {
        QFETCH(int, scope);
        QFETCH(bool, filtered);
        QFETCH(QString, text);
        QCOMPARE(TransHistoryPage::DeleteQuestion(TransHistoryPage::Scope(scope), 2, filtered), text);
    }

    // A clip's file name: the device and the clip's times, nothing that changes a path.
    void historyClipName_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("eventId");
        QTest::addColumn<QString>("name");
        const QString times = QStringLiteral("-20260101-101500-101730");
        // The event id tells whether there is a recording: any id but 0 gives a .zip, and 0 gives
        // an .ass.
        QTest::newRow("ordinary, with a recording") << "Till 1" << 7 << "Till 1" + times + ".zip";
        QTest::newRow("without a recording") << "Till 1" << 0 << "Till 1" + times + ".ass";
        // Forbidden characters are taken out and not replaced, so "a/b\c:d" becomes "abcd".
        QTest::newRow("separators and a colon") << "a/b\\c:d" << 7 << "abcd" + times + ".zip";
        // Taking out the slashes alone would leave dots in front of the name. They go as well, so
        // nothing is left that could lead to a folder above.
        QTest::newRow("climbing up") << "../../etc/passwd" << 7 << "etcpasswd" + times + ".zip";
        // When the device name is used up entirely, the name is made of the times alone and begins
        // with their dash. It is never empty.
        QTest::newRow("dots only") << ".." << 0 << times + ".ass";
        QTest::newRow("reserved characters") << "<a>|\"b\"?*" << 7 << "ab" + times + ".zip";
        QTest::newRow("control characters") << QString("a\x01\nb\x7f") << 7 << "ab" + times + ".zip";
        QTest::newRow("no name") << "" << 7 << times + ".zip";
        // "CON" on its own is a reserved name on Windows. The times that follow make it an
        // ordinary one, so the device name can stay as it is.
        QTest::newRow("a device name a system keeps") << "CON" << 0 << "CON" + times + ".ass";
        QTest::newRow("unicode kept") << QString::fromUtf8("Caf\xc3\xa9 2") << 7
                                      << QString::fromUtf8("Caf\xc3\xa9 2") + times + ".zip";
    }
    void historyClipName()
    {
        QFETCH(QString, device);
        QFETCH(int, eventId);
        QFETCH(QString, name);
        const QString got = TransHistoryPage::ClipFileName(device, QStringLiteral("2026/01/01 10:15:00"),
                                                           QStringLiteral("2026/01/01 10:17:30"), eventId);
        QCOMPARE(got, name);
        QVERIFY(DownloadInfo::IsPlainFileName(got));
        // The downloader's own cleaning must leave the name as it is. If the two rules differed,
        // the file on disk would have another name than the one shown.
        QCOMPARE(DownloadInfo::CleanFileName(got), got);
    }
    // A transaction's times are the server's record: with the server's clock 90 s behind this
    // computer's, or ahead of it, a receipt stamped 10:00:00 shows 10:00:00 and its clip is named
    // by 10:00:00 and its end; the report and the counts by day send the zone's own offset, the
    // clock difference left out.
    void recordTimesAsStamped_data()
    {
        QTest::addColumn<int>("serverBehind");  // seconds the server's clock is behind this computer's
        QTest::newRow("server 90 s behind") << 90;
        QTest::newRow("server 90 s ahead") << -90;
        QTest::newRow("same clock") << 0;
        QTest::newRow("server a day behind") << 86400;
    }
    void recordTimesAsStamped()
    {
        QFETCH(int, serverBehind);
        TimeInfo *time = GlobalStore::GetTimeInfo();
        QVERIFY(time);
        struct Restore
        {
            // The clock and the time settings are shared by the whole program. A failed check
            // returns from the slot at once, so they are put back by a destructor and not by lines
            // at the end, which would then be skipped.
            TimeInfo *time;
            ~Restore()
            {
                TimeInfo::SetClock(nullptr);
                time->ResetToDefault();
            }
        } restore{time};
        // Static, so that the lambda below can use it without capturing it. The fixed moment also
        // keeps the test from depending on when it runs.
        static const QDateTime now(QDate(2026, 3, 10), QTime(12, 0, 0), Qt::LocalTime);
        TimeInfo::SetClock([] { return now.toMSecsSinceEpoch(); });
        time->SetTimeSource(true);
        time->ParseTimeDiff(now.addSecs(-serverBehind).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
        // The difference is positive when the server is behind: with a server 90 seconds late it
        // is 90, and with one ahead it is -90.
        QCOMPARE(time->GetTimeDiff(), serverBehind);
        // Stamped by the server at 10:00:00 of its day, its clip to 10:01:02.
        const QDateTime stamped(now.addSecs(-serverBehind).date(), QTime(10, 0, 0), Qt::LocalTime);
        const qint64 begin = stamped.toSecsSinceEpoch();
        QStandardItemModel model;
        model.appendRow(TransItem(QStringLiteral(R"({"id": 1, "crvId": 0, "pos_id": 31, "transaction_id": 5,
            "begin_tmstmp": %1, "end_tmstmp": %2, "eventId": 9, "startTime": %1, "startOffset": 0,
            "customEndTime": 62})").arg(begin).arg(begin + 62)));
        const QModelIndex row = model.index(0, 0);
        model.setData(row, QStringLiteral("Till 1"), TRANS_ROLE_POS_NAME);
        QCOMPARE(TransUtils::GetDateString(row), QStringLiteral("Today 10:00:00"));
        const QString day = stamped.date().toString(QStringLiteral("yyyyMMdd"));
        const DownloadInfo clip = TransHistoryPage::ClipDownload(row, TransHistoryPage::SelectedParams({row}));
        // The times in the name come straight from the record: 10:00:00 plus 62 seconds is
        // 10:01:02. Adding the clock difference would move them, by 90 seconds in the first row.
        QCOMPARE(clip.m_FileName, QStringLiteral("Till 1-%1-100000-100102.zip").arg(day));
        // The offset is taken at the fixed moment and not at the real present, as it may change
        // over the year with summer time. It is in minutes.
        const int zone = QTimeZone::systemTimeZone().offsetFromUtc(now) / 60;
        const DownloadInfo report = TransHistoryPage::ReportDownload(TransHistoryPage::SelectedParams({row}), 1);
        QCOMPARE(report.m_JsonParams["timezoneOffset"].asInt(), zone);
    }

    // The player's text at each second played: "content" lines by their times in display mode 2,
    // all at once otherwise; going back clears and starts again. Steps are "+n" (n lines added)
    // and "c" (cleared), one per elapsed second asked, joined by blanks.
    void playerTextSteps_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("elapsed");
        QTest::addColumn<QString>("steps");
        // With the start at 100 these lines are due after 0, 5 and 30 seconds. The elapsed times
        // in the rows lie just before, on and after those points.
        const QString lines = QStringLiteral(
            R"([{"content": "a", "tmstmp": 100}, {"content": "b", "tmstmp": 105}, {"content": "c", "tmstmp": 130}])");
        QTest::newRow("in sync: line by line") << lines << 2 << QList<int>{0, 4, 5, 6, 30} << "+1 +0 +1 +0 +1";
        // Each step gives only the lines added since the last one. Going back from 5 to 2 clears
        // the text and gives the first line again, since it alone is due by then.
        QTest::newRow("in sync: back clears") << lines << 2 << QList<int>{5, 2} << "+2 c+1";
        QTest::newRow("in sync: past the last line") << lines << 2 << QList<int>{29, 40} << "+2 +1";
        // Outside display mode 2 the times are ignored. All three lines come with the first step,
        // and later steps add nothing.
        QTest::newRow("all at once") << lines << 1 << QList<int>{0, 1} << "+3 +0";
        QTest::newRow("any other mode: all at once") << lines << 0 << QList<int>{0} << "+3";
        // A line without a usable time is due from the start, so its text is not lost. The same
        // holds below for a time given as text and for one too large for an int.
        QTest::newRow("no times: at the first update") << R"([{"content": "a"}, {"content": "b"}])" << 2
                                                       << QList<int>{0} << "+2";
        QTest::newRow("times of another type") << R"([{"content": "a", "tmstmp": "100"}])" << 2 << QList<int>{0}
                                               << "+1";
        QTest::newRow("content no array") << R"({"content": "a"})" << 2 << QList<int>{0, 10} << "+0 +0";
        QTest::newRow("a time beyond int") << R"([{"content": "a", "tmstmp": 99999999999}])" << 2 << QList<int>{0}
                                           << "+1";
    }
    void playerTextSteps()
    {
        QFETCH(QString, content);
        QFETCH(int, mode);
        QFETCH(QList<int>, elapsed);
        QFETCH(QString, steps);
        TransTextStepper stepper;
        // Reset takes the lines, the mode and the start time that the lines' times are measured
        // from. It comes before the first Advance, whose steps depend on all three.
        stepper.Reset(Parse(content), mode, 100);
        QStringList got;
        for (int seconds : elapsed) {
            const TransTextStepper::Step step = stepper.Advance(seconds);
            got << (step.clear ? QStringLiteral("c+%1") : QStringLiteral("+%1")).arg(step.lines.size());
        }
        QCOMPARE(got.join(QLatin1Char(' ')), steps);
    }

    // The rows a push's "delData" names for the player.
    void playerDeletedKeys_data()
    {
        QTest::addColumn<QString>("push");
        QTest::addColumn<QString>("keys");
        // A row is named by device and transaction together. A missing transaction_id reads as 0,
        // so the second element gives 3/0 and is not dropped.
        QTest::newRow("two rows") << R"({"delData": [{"pos_id": 2, "transaction_id": 103}, {"pos_id": 3}]})"
                                  << "2/103 3/0";
        // An element that is no object is skipped, while an object with a member of another type
        // is kept with 0 in that place. So 5 gives nothing and the text "2" gives device 0.
        QTest::newRow("elements of another type skipped") << R"({"delData": [5, {"pos_id": "2", "transaction_id": 7}]})"
                                                           << "0/7";
        QTest::newRow("delData an object") << R"({"delData": {"pos_id": 2, "transaction_id": 103}})" << "";
        QTest::newRow("no delData") << R"({"transactionslog": [{"refresh": true}]})" << "";
        QTest::newRow("no object") << "[1]" << "";
    }
    void playerDeletedKeys()
    {
        QFETCH(QString, push);
        QFETCH(QString, keys);
        QStringList got;
        for (const QPair<int, int> &key : TransactionsPlayerWidget::DeletedKeys(Parse(push)))
            got << QStringLiteral("%1/%2").arg(key.first).arg(key.second);
        QCOMPARE(got.join(QLatin1Char(' ')), keys);
    }

    // How long a transaction without a recording runs on the fake clock.
    void playerNoVideoDuration_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("duration");
        // The length is the last line's time less the start, plus 6 seconds: 120 - 100 + 6 = 26.
        // The extra seconds keep the last line on show for a while.
        QTest::newRow("last line 20 s after the start") << R"([{"tmstmp": 110}, {"tmstmp": 120}])" << 26;
        // With no lines the last time is 0, so the result is 0 - 100 + 6 = -94. It is not raised
        // to zero, and a caller must treat zero and below as already over.
        QTest::newRow("no lines: over at once") << "[]" << -94;
        QTest::newRow("last line 6 s before the start") << R"([{"tmstmp": 94}])" << 0;
    }
    void playerNoVideoDuration()
    {
        QFETCH(QString, content);
        QFETCH(int, duration);
        TransTextStepper stepper;
        stepper.Reset(Parse(content), 2, 100);
        QCOMPARE(stepper.NoVideoDuration(), duration);
    }

    // Whether a pushed record would show under a request's conditions.
    void historyPushedRecordShown_data()
    {
        QTest::addColumn<QString>("params");
        QTest::addColumn<bool>("serverLayer");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("shown");
        // filterTimeTo names the start of the last day, and that whole day belongs to the range: a
        // record 86399 seconds later still shows, and one at 86400 does not.
        const qint64 to = 1767225600;
        const QString toParams = QStringLiteral(R"({"crvId": 0, "filterTimeTo": %1})").arg(to);
        const QString devices5 = QStringLiteral(R"({"crvId": 0, "filterDev": true, "filterIds": "%1"})")
                                     .arg(QStringLiteral("[{\\\"pos_id\\\":5}]"));
        const auto begin = [](qint64 seconds) { return QStringLiteral(R"({"crvId": 0, "begin_tmstmp": %1})").arg(seconds); };
        QTest::newRow("the same server") << R"({"crvId": 0})" << false << R"({"crvId": 0})" << true;
        QTest::newRow("another server") << R"({"crvId": 0})" << false << R"({"crvId": 3})" << false;
        // On the server layer the server is not compared, because the counts of every server are
        // on show there.
        QTest::newRow("another server on the server layer") << R"({"crvId": 0})" << true << R"({"crvId": 3})" << true;
        // A record without a server does not match server 0, although 0 is what a missing number
        // often reads as.
        QTest::newRow("no server: not this one") << R"({"crvId": 0})" << false << "{}" << false;
        QTest::newRow("status kept") << R"({"crvId": 0, "filterStatus": 2})" << false << R"({"crvId": 0, "status": 2})"
                                     << true;
        QTest::newRow("status other") << R"({"crvId": 0, "filterStatus": 2})" << false
                                      << R"({"crvId": 0, "status": 1})" << false;
        QTest::newRow("status missing") << R"({"crvId": 0, "filterStatus": 2})" << false << R"({"crvId": 0})" << false;
        QTest::newRow("before the start") << R"({"crvId": 0, "filterTimeFrom": 100})" << false << begin(99) << false;
        QTest::newRow("at the start") << R"({"crvId": 0, "filterTimeFrom": 100})" << false << begin(100) << true;
        QTest::newRow("the last second of the last day") << toParams << false << begin(to + 86399) << true;
        QTest::newRow("the next day") << toParams << false << begin(to + 86400) << false;
        QTest::newRow("a device asked for") << devices5 << false << R"({"crvId": 0, "pos_id": 5})" << true;
        QTest::newRow("another device") << devices5 << false << R"({"crvId": 0, "pos_id": 6})" << false;
        // With the device filter on, a missing list of ids lets nothing through. It does not mean
        // every device, and a text that is no list is treated the same way.
        QTest::newRow("devices on, no ids") << R"({"crvId": 0, "filterDev": true})" << false
                                            << R"({"crvId": 0, "pos_id": 6})" << false;
        QTest::newRow("ids that are no list") << R"({"crvId": 0, "filterDev": true, "filterIds": "junk"})" << false
                                              << R"({"crvId": 0, "pos_id": 6})" << false;
        QTest::newRow("keyword in a line") << R"({"crvId": 0, "filterKeyword": "ABC"})" << false
                                           << R"({"crvId": 0, "content": [{"content": "x"}, {"content": "1 ABC 2"}]})"
                                           << true;
        // The keyword is compared with regard to case and may stand anywhere in a line.
        QTest::newRow("keyword in another case") << R"({"crvId": 0, "filterKeyword": "ABC"})" << false
                                                 << R"({"crvId": 0, "content": [{"content": "abc"}]})" << false;
        QTest::newRow("keyword, lines of another type") << R"({"crvId": 0, "filterKeyword": "ABC"})" << false
                                                        << R"({"crvId": 0, "content": "ABC"})" << false;
    }
    void historyPushedRecordShown()
    {
        QFETCH(QString, params);
        QFETCH(bool, serverLayer);
        QFETCH(QString, record);
        QFETCH(bool, shown);
        QCOMPARE(TransHistoryPage::IsItemOnDisplay(Parse(params), serverLayer, Parse(record)), shown);
        // A push reloads for a record that shows, or for one asking for a refresh.
        Json::Value push(Json::objectValue);
        // Appending to a member that does not exist yet creates it as an array, so the push has
        // the same shape as one that carries a single record.
        push["transactionslog"].append(Parse(record));
        QCOMPARE(TransHistoryPage::PushTouches(Parse(params), serverLayer, push), shown);
        push["transactionslog"].append(Parse(QStringLiteral(R"({"refresh": true})")));
        // One element that asks for a refresh is enough, even when the record beside it does not
        // show. The same push is therefore tested with and without it.
        QVERIFY(TransHistoryPage::PushTouches(Parse(params), serverLayer, push));
        QVERIFY(!TransHistoryPage::PushTouches(Parse(params), serverLayer, Parse(QStringLiteral(R"({"transactionslog": 5})"))));
    }
};

// The macro supplies main with the application object that the pixmaps and widgets above need. The
// include that follows is required because a class with Q_OBJECT is declared in a source file, so
// its generated code has to be compiled together with it.
QTEST_MAIN(TestTransListRows)
#include "tst_TransListRows.moc"
