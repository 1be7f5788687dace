// The POS device rows: record members to list roles (defaults for missing members and members of
// another kind, the id on the recording server), and what a row draws from its roles: title with
// source and status, connection text, icon choice, open-row details, play button and height.
#include <QStandardItemModel>
#include <QtTest>

#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/TransWebApiDelegate.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Runs table-driven checks on static helpers and small delegate objects, without opening a window
// or asking a server. Device cases start as JSON text: Parse turns it into a value,
// TransListPage::CreateStandItem turns that into an item with roles, and TransListDelegate's
// functions read the roles back as texts, icon kind or height. Button, filter and category cases
// skip the item and pass rows or JSON straight to TransListPage or TransWebApiDelegate. Each test
// builds its own objects, so no test depends on another's order. Expected texts are the English
// strings.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot with a partner ending in _data runs once per
// newRow, and its QFETCH names and types must match the columns added there.
class TestTransListRows : public QObject
{
    Q_OBJECT
private slots:
    // A failure here makes Qt Test skip the remaining tests, so none of them runs without the skin
    // and strings it reads.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // Most cases reuse two records. The first has neither crv_id nor id_on_rec_server, so its
    // server is 0 and its id on the recording server is its own id, 7. The second names server 3
    // and keeps both ids apart: 12 in the list, 5 on the server.
    void recordToRoles_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        const QString host = R"({"id": 7, "name": "Till"})";
        const QString rec = R"({"crv_id": 3, "id": 12, "id_on_rec_server": 5})";
        QTest::newRow("host device id on rec") << host << int(POS_IDX_ID_ON_REC) << QVariant(7);
        QTest::newRow("host crv 0") << host << int(POS_IDX_CRV_ID) << QVariant(0);
        QTest::newRow("rec id") << rec << int(POS_IDX_ID) << QVariant(12);
        QTest::newRow("rec id on rec") << rec << int(POS_IDX_ID_ON_REC) << QVariant(5);
        QTest::newRow("baudrate default") << host << int(POS_IDX_BAUDRATE) << QVariant(9600);
        QTest::newRow("keep default") << host << int(POS_IDX_OSD_KEEP_SECONDS) << QVariant(10);
        QTest::newRow("omit default") << host << int(POS_IDX_OMIT_SEGMENTS) << QVariant(QStringLiteral("0"));
        QTest::newRow("font size default") << host << int(POS_IDX_OSD_FONTSIZE) << QVariant(12);
        QTest::newRow("enable default") << host << int(POS_IDX_ENABLE) << QVariant(true);
        QTest::newRow("osd enable default") << host << int(POS_IDX_OSD_ENABLE) << QVariant(true);
        // The rule role holds JSON as text, so a missing rule reads as the four letters null and
        // not as an empty string. A rule that is present comes back without blanks, as the next
        // case shows.
        QTest::newRow("rule missing") << host << int(POS_IDX_PARSING_RULE) << QVariant(QStringLiteral("null"));
        QTest::newRow("rule compact") << R"({"pos_parsing_rule": {"begin": {"pattern": "B"}}})"
                                      << int(POS_IDX_PARSING_RULE)
                                      << QVariant(QStringLiteral(R"({"begin":{"pattern":"B"}})"));
        // A member of the wrong kind is not converted: the text "80" gives port 0, not 80.
        // Likewise "no" for enable leaves the default true, so such a row counts as enabled.
        QTest::newRow("port a string") << R"({"port": "80"})" << int(POS_IDX_PORT) << QVariant(0);
        QTest::newRow("name a number") << R"({"name": 5})" << int(POS_IDX_NAME) << QVariant(QString());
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
        // No model takes this item, so the test owns it and must free it. In the other tests
        // appendRow hands the item to the model.
        std::unique_ptr<QStandardItem> item(TransListPage::CreateStandItem(Parse(record)));
        QCOMPARE(item->data(role), value);
        // A fresh row carries no expanded value at all, which reads as closed. It is set only
        // later, when the row is opened.
        QVERIFY(!item->data(POS_IDX_EXPANDED).isValid());
    }

    // Each row gives one record and the five things drawn from it. A record without a status is
    // drawn like status 0: no status text and the normal icon, as in the web api case.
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
        // Source 7 has no name, so the title gets no suffix in brackets, while a record without
        // trans_source gets "(POS)". Host and port each fall back to "--".
        QTest::newRow("tcp without address") << R"({"name": "Till", "trans_source": 7, "status": 1})"
                                             << "Till" << "Disconnected" << "TCP (--:--)" << false
                                             << int(TransListDelegate::ICON_THUMB_DISCONNECT);
        // Connector 1 is a serial port, so the host "x" is ignored in the connection text. Status
        // 9 reads "Unknown" but shares the disconnected icon.
        QTest::newRow("serial") << R"({"name": "Scan", "trans_source": 2, "connector": 1, "host": "x", "status": 9})"
                                << "Scan (AXIS Barcode Reader)" << "Unknown" << "Serial Port" << false
                                << int(TransListDelegate::ICON_THUMB_DISCONNECT);
        QTest::newRow("web api") << R"({"name": "App", "trans_source": 1, "connector": 2, "host": "h", "port": 5})"
                                 << "App (Third-party software)" << "" << "Vantory WebAPI (h:5)" << true
                                 << int(TransListDelegate::ICON_THUMB_NORMAL);
        // An empty name is replaced by "Unknown", and no source suffix follows it.
        QTest::newRow("no name") << R"({"name": "", "trans_source": 0})" << "Unknown" << "" << "TCP (--:--)" << true
                                 << int(TransListDelegate::ICON_THUMB_NORMAL);
        // Being disabled wins over the pairing: the icon is the disabled one although
        // pairedcam_enable is set, and there is no play button.
        QTest::newRow("disabled") << R"({"name": "T", "enable": false, "status": 2, "pairedcam_enable": true})"
                                  << "T (POS)" << "Disabled" << "TCP (--:--)" << false
                                  << int(TransListDelegate::ICON_THUMB_DISABLE);
        // The pairing changes only the icon kind here; title, connection text and play button stay
        // those of a normal row.
        QTest::newRow("paired") << R"({"name": "T", "pairedcam_enable": true, "pairedcam_id": 1})" << "T (POS)" << ""
                                << "TCP (--:--)" << true << int(TransListDelegate::ICON_CAMERA_DISABLE);
        // Server -1 takes away the play button alone. The icon and the empty status text still
        // look normal, so neither can be used to tell whether a row is playable.
        QTest::newRow("unknown server") << R"({"name": "T", "crv_id": -1})" << "T (POS)" << "" << "TCP (--:--)"
                                        << false << int(TransListDelegate::ICON_THUMB_NORMAL);
    }
    void rowTexts()
    {
        QFETCH(QString, record);
        QStandardItemModel model;
        model.appendRow(TransListPage::CreateStandItem(Parse(record)));
        const QModelIndex index = model.index(0, 0);
        QTEST(TransListDelegate::TitleOf(index).first, "title");
        QTEST(TransListDelegate::TitleStatusOf(index).first, "status");
        QTEST(TransListDelegate::DescOf(index), "desc");
        TransListDelegate delegate(nullptr);
        QTEST(delegate.IsShowPlayBtn(index), "play");
        // QTEST needs the exact type of the column, and the column is int, so the enum is cast.
        QTEST(int(TransListDelegate::IconKindOf(index)), "icon");
        const QColor red = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        // The title is red exactly when the stored name is empty, that is, when "Unknown" stands
        // in for it. The test reads the role and not the drawn title, which is never empty.
        QCOMPARE(TransListDelegate::TitleOf(index).second == red, index.data(POS_IDX_NAME).toString().isEmpty());
    }

    // Values map to names one by one: position 1 is Right, alignment 1 Center, size 16 Large,
    // style 1 Bold. Values without a name, such as size 13 or style 2, give an empty text but keep
    // their row. Missing colors are empty too, while a missing transparency reads "0 %".
    void details_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("named") << R"({"osd_position": 1, "osd_textalign": 1, "osd_fontcolor": "#FF0000",
                                     "osd_fontsize": 16, "osd_fontstyle": 1, "osd_bg_color": "#000000", "osd_bg_trans": 40})"
                               << QStringList{"Right", "Center", "#FF0000", "Large", "Bold", "#000000", "40 %"};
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
        for (const auto &row : rows) {
            labels << row.first;
            got << row.second;
        }
        // Labels are compared apart from the values, so the seven rows and their order are fixed
        // even where values are empty. The extra brackets keep the commas of the list from
        // splitting the macro's arguments.
        QCOMPARE(labels, (QStringList{"Position", "Alignment", "Font color", "Font size", "Font style",
                                      "Background color", "Transparency"}));
        QCOMPARE(got, values);
    }

    // Measures the same row closed and then open, so the check holds for whatever closed height
    // the skin gives. Only the expanded role changes in between.
    void expandedHeight()
    {
        QStandardItemModel model;
        model.appendRow(TransListPage::CreateStandItem(Parse(R"({"name": "T"})")));
        const QModelIndex index = model.index(0, 0);
        TransListDelegate delegate(nullptr);
        const int closed = delegate.sizeHint(QStyleOptionViewItem(), index).height();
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
        QTest::newRow("one enabled") << "1:0:1" << "ean" << "-DXEM";
        QTest::newRow("one disabled") << "1:2:0" << "ean" << "N-XEM";
        // Enable and Disable are both on when the choice holds a disabled and an enabled row. Edit
        // needs exactly one row.
        QTest::newRow("two mixed: no edit") << "1:0:1 2:2:0" << "ean" << "NDX-M";
        // One row with status 9 or higher turns off everything, even for the normal row chosen
        // with it. Status 8 is still below that limit.
        QTest::newRow("status 9 blocks all") << "1:0:1 2:9:0" << "ean" << "-----";
        QTest::newRow("status above 9 blocks all") << "1:12:1" << "ean" << "-----";
        QTest::newRow("transient status 8 does not") << "1:8:1" << "ean" << "-DXEM";
        // Without the enable privilege the menu button goes off along with both its entries. Edit
        // is off here because two rows are chosen, not because of a privilege.
        QTest::newRow("no enable privilege") << "1:0:1 2:2:0" << "ea" << "--X--";
        QTest::newRow("no add or delete privilege") << "1:0:1" << "en" << "-D-EM";
        // Status 0 with enabled 0 gives Enable, so the enabled flag decides between Enable and
        // Disable, not the status.
        QTest::newRow("no edit privilege") << "1:0:0" << "an" << "N-X-M";
    }

    void buttonStates()
    {
        QFETCH(QString, rows);
        QFETCH(QString, privileges);
        QList<TransListPage::Row> chosen;
        // Skipping empty parts turns the empty text into no rows. Otherwise it would give one
        // empty part, and parts.at(1) would be out of range.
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
        // The first letter is made a QString so that the plus signs join text. The order is fixed:
        // for "1:0:1" with all privileges it yields "-DXEM".
        const QString got = QString(states.enable ? QLatin1Char('N') : QLatin1Char('-')) +
                            (states.disable ? QLatin1Char('D') : QLatin1Char('-')) +
                            (states.del ? QLatin1Char('X') : QLatin1Char('-')) +
                            (states.edit ? QLatin1Char('E') : QLatin1Char('-')) +
                            (states.enableMenu ? QLatin1Char('M') : QLatin1Char('-'));
        QTEST(got, "states");
    }

    // Ids keep the order given and are not sorted. The text has no blanks and ends with a line
    // break, also for an empty list.
    void idsText()
    {
        QCOMPARE(TransListPage::IdsText({31, 2, 64}), QStringLiteral("[31,2,64]\n"));
        QCOMPARE(TransListPage::IdsText({}), QStringLiteral("[]\n"));
    }

    // The chosen entry's list filter: none for all, the status, the transient ones for others.
    void categoryFilter_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("params");
        QTest::newRow("no entry") << "null" << "null";
        QTest::newRow("all") << R"({"entry": "-1"})" << "null";
        QTest::newRow("normal") << R"({"entry": "0"})" << R"({"filterStatus":0})";
        QTest::newRow("deleted") << R"({"entry": "3"})" << R"({"filterStatus":3})";
        QTest::newRow("others") << R"({"entry": "4"})" << R"({"filterStatus":[5,6,7,8,9]})";
        // An entry that exists but has no usable key falls back to 0, the normal devices, and not
        // to all. Only a null entry or the key "-1" gives no filter. The number 2 is not read as
        // "2", since the key must be text.
        QTest::newRow("not a number") << R"({"entry": "x"})" << R"({"filterStatus":0})";
        QTest::newRow("missing key") << R"({})" << R"({"filterStatus":0})";
        QTest::newRow("key of another type") << R"({"entry": 2})" << R"({"filterStatus":0})";
    }

    void categoryFilter()
    {
        QFETCH(QString, entry);
        QFETCH(QString, params);
        TransWebApiDelegate delegate;
        QCOMPARE(QString::fromStdString(VTRYJson::Write(delegate.GetFilterParams(Parse(entry)), true)), params);
    }

    // The counts reply's rule: "3" may be missing, the others are whole numbers; the empty counts
    // pass it. The entries sort by number.
    void categoryRule_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("valid");
        QTest::newRow("full") << R"({"pos_status": {"-1": 5, "0": 1, "1": 1, "2": 1, "3": 1, "4": 1}, "total": 5})" << true;
        // Leaving out "total" is allowed as well, but when it is present it must be a number, as
        // the "total as text" case shows.
        QTest::newRow("without deleted") << R"({"pos_status": {"-1": 4, "0": 1, "1": 1, "2": 1, "4": 1}})" << true;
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
        // Validate returns 0 when the reply fits the rule, so the result is turned into a bool
        // before it is compared.
        QCOMPARE(validator.Validate(delegate.GetJsonCategRule(), Parse(reply)) == 0, valid);
        QCOMPARE(validator.Validate(delegate.GetJsonCategRule(), delegate.CreateEmptyCateg()), 0);
        QVERIFY(TransWebApiDelegate::StatusCategoryCompare("-1", "0"));
        QVERIFY(TransWebApiDelegate::StatusCategoryCompare("3", "4"));
        QVERIFY(TransWebApiDelegate::StatusCategoryCompare("4", "10"));  // by number, not by text
        // Equal keys must compare false: a sort needs a strict order.
        QVERIFY(!TransWebApiDelegate::StatusCategoryCompare("2", "2"));
    }

    // The flag chooses between a hint with a link, whose target is "#TRANS_ADD", and a plain
    // sentence without one. The delete question puts in the count and keeps the same wording for
    // any number.
    void hintAndQuestion()
    {
        QVERIFY(TransListPage::HintTextFor(true).contains(QStringLiteral("href=\"#TRANS_ADD\"")));
        QVERIFY(TransListPage::HintTextFor(true).startsWith(QStringLiteral("Please ")));
        QCOMPARE(TransListPage::HintTextFor(false), QStringLiteral("No device available"));
        QCOMPARE(TransListPage::DeleteQuestion(3),
                 QStringLiteral("Delete the 3 selected transaction device(s) and their transaction logs?"));
    }
};

// Supplies main with an application object, which the delegates' fonts and pictures need. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTransListRows)
#include "tst_TransListRows.moc"
