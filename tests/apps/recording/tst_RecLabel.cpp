// Recording labels: reading the server's label settings (typed defaults, the palette's text
// colours), writing them back, equality and order, the bit of a new custom label and the order
// of label entries in filter menus.

#include <QtTest>

#include <json/json.h>

#include "apps/recording/RecLabel.h"
#include "apps/recording/RecUtils.h"
#include "core/VTRYJson.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/MultiSelectModeBtn.h"

namespace {

// Takes any JSON text, so an array or an object with wrongly typed members reaches the RecLabel
// constructor by the same path as well-formed settings.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Sets only category, type and text; the other fields keep the constructor's defaults. Two labels
// made with the same arguments therefore differ only in what a test changes afterwards.
RecLabel Custom(int type, const QString &text = QString())
{
    RecLabel label(RecLabel::LABEL_CATEG_CUSTOM, type);
    label.text = text;
    return label;
}

}  // namespace

// QTest pairs slots by name: a slot ending in _data fills the table, and the slot without the
// suffix runs once for each row. Renaming one of a pair without the other leaves the QFETCH calls
// without data.
class tst_RecLabel : public QObject
{
    Q_OBJECT
private slots:
    // A failed check here makes QTest skip all the test slots.
    void initTestCase() { QVERIFY(InitKitTestEnv(false)); }

    void fromJson_data();
    void fromJson();
    void toJsonWritesLowerCaseName();
    void equality_data();
    void equality();
    void sortOrder();
    void newCustomType_data();
    void newCustomType();
    void menuOrder();
};

void tst_RecLabel::fromJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("categ");
    QTest::addColumn<int>("type");
    // Colours are compared as text because QColor::name() gives lower-case "#rrggbb"; the input
    // "#FFF7E8" is thus expected as "#fff7e8".
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("textColor");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty object: black with white text") << "{}" << true << 0 << 0 << "#000000" << "#ffffff" << "";
    // The JSON names no text colour: "#4a5965" is derived from the palette background "#dcf4ff". A
    // background off the palette falls back to white.
    QTest::newRow("palette colour in lower case")
        << R"({"enabled": false, "categ": 2, "type": 4, "background": "#dcf4ff", "text": "Reviewed"})" << false << 2
        << 4 << "#dcf4ff" << "#4a5965" << "Reviewed";
    QTest::newRow("palette colour in upper case")
        << R"({"categ": 1, "type": 1, "background": "#FFF7E8", "text": "Person"})" << true << 1 << 1 << "#fff7e8"
        << "#81714d" << "Person";
    QTest::newRow("colour off the palette: white text")
        << R"({"categ": 2, "type": 8, "background": "#123456"})" << true << 2 << 8 << "#123456" << "#ffffff" << "";
    // Nothing is converted: the string "2" is not read as 2, and 1.5 is not cut to 1. The result
    // equals that of the empty object.
    QTest::newRow("members of other types are missing")
        << R"({"enabled": "no", "categ": "2", "type": 1.5, "background": 7, "text": ["x"]})" << true << 0 << 0
        << "#000000" << "#ffffff" << "";
    // JsonCpp refuses a member lookup by name on an array, so the constructor has to check the
    // kind of value before it reads members.
    QTest::newRow("not an object") << "[1, 2]" << true << 0 << 0 << "#000000" << "#ffffff" << "";
}

void tst_RecLabel::fromJson()
{
    QFETCH(QString, json);
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid throughout the parse.
    const RecLabel label(Parse(json.toUtf8().constData()));
    QTEST(label.enabled, "enabled");
    QTEST(label.categ, "categ");
    QTEST(label.type, "type");
    QTEST(label.background.name(), "background");
    QTEST(label.textColor.name(), "textColor");
    QTEST(label.text, "text");
}

void tst_RecLabel::toJsonWritesLowerCaseName()
{
    RecLabel label(RecLabel::LABEL_CATEG_CUSTOM, 2);
    label.background = QColor(QStringLiteral("#FFF7E8"));
    // The accented letter shows that the text crosses std::string as UTF-8, which is what
    // fromStdString decodes.
    label.text = QStringLiteral("Zoné");
    label.createTime = 17;
    const Json::Value json = label.ToJson();
    QCOMPARE(QString::fromStdString(json["background"].asString()), QStringLiteral("#fff7e8"));
    QCOMPARE(QString::fromStdString(json["text"].asString()), QStringLiteral("Zoné"));
    QCOMPARE(json["createTime"].asInt(), 17);
    QCOMPARE(json["categ"].asInt(), 2);
    // The text colour follows from the background, so it is not written out; reading the JSON back
    // derives it again.
    QVERIFY(!json.isMember("textColor"));
    // What is written reads back as the same label.
    QVERIFY(RecLabel(json) == label);
}

void tst_RecLabel::equality_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("equal");
    // Creation time and text colour take no part in equality; the four fields below do.
    QTest::newRow("creation time") << "createTime" << true;
    QTest::newRow("text colour") << "textColor" << true;
    QTest::newRow("text") << "text" << false;
    QTest::newRow("background") << "background" << false;
    QTest::newRow("enabled") << "enabled" << false;
    QTest::newRow("type") << "type" << false;
}

void tst_RecLabel::equality()
{
    QFETCH(QString, change);
    const RecLabel a = Custom(2, QStringLiteral("Incident"));
    RecLabel b = a;
    if (change == QLatin1String("createTime")) {
        b.createTime = 99;
    } else if (change == QLatin1String("textColor")) {
        b.textColor = Qt::red;
    } else if (change == QLatin1String("text")) {
        // Only the case of the first letter differs, which is enough to make the labels unequal.
        b.text = QStringLiteral("incident");
    } else if (change == QLatin1String("background")) {
        b.background = QColor(QStringLiteral("#010101"));
    } else if (change == QLatin1String("enabled")) {
        b.enabled = false;
    } else {
        // Reached by the "type" row, and by any change name not handled above.
        b.type = 4;
    }
    QTEST(a == b, "equal");
}

void tst_RecLabel::sortOrder()
{
    // By text "zzz" or by type 8 this label would sort last; coming first proves that the category
    // is compared before both.
    RecLabel system(RecLabel::LABEL_CATEG_SYSTEM, 8);
    system.text = QStringLiteral("zzz");
    QList<RecLabel> labels{Custom(4, QStringLiteral("a")), Custom(1, QStringLiteral("B")),
                           Custom(2, QStringLiteral("B")), system};
    std::sort(labels.begin(), labels.end());
    QCOMPARE(labels.at(0).categ, int(RecLabel::LABEL_CATEG_SYSTEM));
    // Case-sensitive: "B" before "a"; the same text by type.
    QCOMPARE(labels.at(1).type, 1);
    QCOMPARE(labels.at(2).type, 2);
    QCOMPARE(labels.at(3).text, QStringLiteral("a"));
}

void tst_RecLabel::newCustomType_data()
{
    QTest::addColumn<QList<int>>("customTypes");
    QTest::addColumn<bool>("withSystem");
    QTest::addColumn<int>("expected");
    // Types are single bits. The expected value is the lowest bit from 1 to 512 that no custom
    // label holds, or 0 once all ten are taken.
    QTest::newRow("empty list") << QList<int>() << false << 1;
    QTest::newRow("only system labels") << QList<int>() << true << 1;
    QTest::newRow("1, 2 and 8 taken") << QList<int>{1, 2, 8} << true << 4;
    QTest::newRow("a gap at the start") << QList<int>{2, 4} << false << 1;
    QTest::newRow("ten custom labels") << QList<int>{1, 2, 4, 8, 16, 32, 64, 128, 256, 512} << false << 0;
    QTest::newRow("nine, the tenth bit is free") << QList<int>{1, 2, 4, 8, 16, 32, 64, 128, 256} << false << 512;
}

void tst_RecLabel::newCustomType()
{
    QFETCH(QList<int>, customTypes);
    QFETCH(bool, withSystem);
    QList<RecLabel> labels;
    if (withSystem) {
        // System labels own bits of their own set: bit 1 stays free for custom labels.
        labels.append(RecLabel(RecLabel::LABEL_CATEG_SYSTEM, 1));
    }
    for (int type : customTypes) {
        labels.append(Custom(type));
    }
    QCOMPARE(RecUtils::GetCustomLabelCnt(labels), customTypes.size());
    QTEST(RecUtils::GetAvailCustLabelType(labels), "expected");
}

void tst_RecLabel::menuOrder()
{
    QWidget owner;
    auto entry = [&](int mode, const QString &text) {
        auto *button = new MultiSelectModeBtn(&owner, mode, StrTable::StringID(-1));
        button->SetText(text);
        return button;
    };
    // As plain numbers -2 would come before -1; the two "Alpha" entries show that the mode is
    // compared without its sign.
    QList<MultiSelectModeBtn *> entries{entry(-8, QStringLiteral("Zone")), entry(4, QStringLiteral("Zone")),
                                        entry(-1, QStringLiteral("Alpha")), entry(2, QStringLiteral("Alarm")),
                                        entry(-2, QStringLiteral("Alpha"))};
    std::sort(entries.begin(), entries.end(), RecUtils::LabelModeBtnLessThan);
    QList<int> modes;
    for (MultiSelectModeBtn *button : entries) {
        modes.append(button->GetMode());
    }
    // Every system label (positive) before every custom one, then by text, then by |mode|.
    QCOMPARE(modes, (QList<int>{2, 4, -1, -2, -8}));
}

QTEST_MAIN(tst_RecLabel)
#include "tst_RecLabel.moc"
