// The POS device rows: record members to list roles (defaults for missing members and members of
// another kind, the id on the recording server), and what a row draws from its roles: title with
// source and status, connection text, icon choice, open-row details, play button and height.
#include <QStandardItemModel>
#include <QtTest>

#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransPosDefs.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"

namespace {

Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

}  // namespace

class TestTransListRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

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
        QTest::newRow("rule missing") << host << int(POS_IDX_PARSING_RULE) << QVariant(QStringLiteral("null"));
        QTest::newRow("rule compact") << R"({"pos_parsing_rule": {"begin": {"pattern": "B"}}})"
                                      << int(POS_IDX_PARSING_RULE)
                                      << QVariant(QStringLiteral(R"({"begin":{"pattern":"B"}})"));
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
        std::unique_ptr<QStandardItem> item(TransListPage::CreateStandItem(Parse(record)));
        QCOMPARE(item->data(role), value);
        QVERIFY(!item->data(POS_IDX_EXPANDED).isValid());
    }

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
        QTest::newRow("tcp without address") << R"({"name": "Till", "trans_source": 7, "status": 1})"
                                             << "Till" << "Disconnected" << "TCP (--:--)" << false
                                             << int(TransListDelegate::ICON_THUMB_DISCONNECT);
        QTest::newRow("serial") << R"({"name": "Scan", "trans_source": 2, "connector": 1, "host": "x", "status": 9})"
                                << "Scan (AXIS Barcode Reader)" << "Unknown" << "Serial Port" << false
                                << int(TransListDelegate::ICON_THUMB_DISCONNECT);
        QTest::newRow("web api") << R"({"name": "App", "trans_source": 1, "connector": 2, "host": "h", "port": 5})"
                                 << "App (Third-party software)" << "" << "Vantory WebAPI (h:5)" << true
                                 << int(TransListDelegate::ICON_THUMB_NORMAL);
        QTest::newRow("no name") << R"({"name": "", "trans_source": 0})" << "Unknown" << "" << "TCP (--:--)" << true
                                 << int(TransListDelegate::ICON_THUMB_NORMAL);
        QTest::newRow("disabled") << R"({"name": "T", "enable": false, "status": 2, "pairedcam_enable": true})"
                                  << "T (POS)" << "Disabled" << "TCP (--:--)" << false
                                  << int(TransListDelegate::ICON_THUMB_DISABLE);
        QTest::newRow("paired") << R"({"name": "T", "pairedcam_enable": true, "pairedcam_id": 1})" << "T (POS)" << ""
                                << "TCP (--:--)" << true << int(TransListDelegate::ICON_CAMERA_DISABLE);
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
        QTEST(int(TransListDelegate::IconKindOf(index)), "icon");
        const QColor red = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        QCOMPARE(TransListDelegate::TitleOf(index).second == red, index.data(POS_IDX_NAME).toString().isEmpty());
    }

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
        const int closed = delegate.sizeHint(QStyleOptionViewItem(), index).height();
        model.setData(index, true, POS_IDX_EXPANDED);
        QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), index).height(), closed + TransListDelegate::ExpandedExtra());
        QVERIFY(delegate.IsShowExpListBtn(index));
    }
};

QTEST_MAIN(TestTransListRows)
#include "tst_TransListRows.moc"
