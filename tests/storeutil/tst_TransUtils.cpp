// The POS device helpers: status texts and mapping, the control-character notation both ways,
// the relative date of a transaction across a year, the parsing rule's Match, SplitBegin and
// Replace, its round trip through the text-filter table, and the device's overlay style.
#include <QStandardItemModel>
#include <QtTest>

#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "core/DateTimeFormatter.h"
#include "storeutil/TransOsdMsgInfo.h"
#include "storeutil/TransParsingRule.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"

namespace {

const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0, 0));

qint64 FixedClock()
{
    return kNow.toMSecsSinceEpoch();
}

Json::Value ParseJson(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

const QString kStx(QChar(2));
const QString kEtx(QChar(3));

// begin "B", complete "E", cancel "C", all plain, plus the given text rules.
Json::Value RuleWith(const char *textRules)
{
    Json::Value rule = ParseJson(R"({"begin": {"pattern": "B", "match_type": 1},
                                     "complete": {"pattern": "E", "match_type": 1},
                                     "cancel": {"pattern": "C", "match_type": 1}})");
    rule["text_rule"] = ParseJson(textRules);
    return rule;
}

}  // namespace

class TestTransUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StrTable::InitStrTable();
        GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_image.json"));
        QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
        QCoreApplication::installTranslator(&m_english);
        TimeInfo::SetClock(&FixedClock);
    }
    void cleanupTestCase() { TimeInfo::SetClock(nullptr); }

    void posStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("deviceStatus");
        QTest::addColumn<bool>("red");
        QTest::newRow("0") << 0 << "Normal" << 1 << false;
        QTest::newRow("1") << 1 << "Disconnected" << 3 << true;
        QTest::newRow("3") << 3 << "Deleted" << 2 << false;
        QTest::newRow("4") << 4 << "Others" << 12 << false;
        QTest::newRow("6") << 6 << "Activating" << 8 << false;
        // The device status 7 maps to is the one of 6: its own text is not that one's.
        QTest::newRow("7") << 7 << "Stopping" << 8 << false;
        QTest::newRow("8") << 8 << "Migrating" << 11 << false;
        QTest::newRow("9") << 9 << "Unknown" << 10 << true;
        QTest::newRow("42") << 42 << "Unknown" << 8 << true;
        QTest::newRow("-1") << -1 << "Unknown" << 8 << true;
    }
    void posStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(int, deviceStatus);
        QFETCH(bool, red);
        QCOMPARE(TransUtils::GetPosStatusStr(status), text);
        QCOMPARE(TransUtils::PosStatus2DeviceStatus(status), deviceStatus);
        const Skin *skin = GetSkinInstance();
        const QColor expected = skin->GetColor(SKIN_MODULE::GENERAL, red ? SKIN_GENERAL::STATUS_TEXT_RED_COLOR
                                                                         : SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR);
        QVERIFY(expected.isValid());
        QCOMPARE(TransUtils::GetPosStatusColor(status), expected);
    }

    void statusAndSourceTexts()
    {
        QCOMPARE(TransUtils::GetTransStatusString(1), QStringLiteral("Completed"));
        QCOMPARE(TransUtils::GetTransStatusString(2), QStringLiteral("Canceled"));
        QCOMPARE(TransUtils::GetTransStatusString(0), QStringLiteral("Incomplete"));
        QCOMPARE(TransUtils::GetTransSourceString(0), QStringLiteral("POS"));
        QCOMPARE(TransUtils::GetTransSourceString(1), QStringLiteral("Third-party software"));
        QCOMPARE(TransUtils::GetTransSourceString(2), QStringLiteral("AXIS Barcode Reader"));
        QCOMPARE(TransUtils::GetTransSourceString(3), QString());
    }

    // Display form and back: the raw text, what it shows as, and what typing that form gives.
    void controlCharacters_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("typedBack");
        QTest::newRow("receipt") << kStx + "A" + kEtx + "\r\n"
                                 << "<STX>A<ETX><CR><LF>" << kStx + "A" + kEtx + "\r\n";
        QTest::newRow("del and us") << QString(QChar(127)) + QChar(31) << "<DEL><US>" << QString(QChar(127)) + QChar(31);
        QTest::newRow("plain") << "a<b>c" << "a<b>c" << "a<b>c";
        // <NUL> is never typed back into character 0.
        QTest::newRow("nul") << QString(QChar(0)) << "<NUL>" << "<NUL>";
    }
    void controlCharacters()
    {
        QFETCH(QString, raw);
        QFETCH(QString, display);
        QFETCH(QString, typedBack);
        QCOMPARE(TransUtils::GetDisplayPattern(raw), display);
        QCOMPARE(TransUtils::CtrlToRaw(display), typedBack);
    }

    void typedNamesThatStay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lower case") << "<stx>";
        QTest::newRow("no such name") << "<TAB>";
        QTest::newRow("two closing") << "<STX>>";
        QTest::newRow("unclosed") << "<STX";
    }
    void typedNamesThatStay()
    {
        QFETCH(QString, typed);
        QCOMPARE(TransUtils::CtrlToRaw(typed), typed);
    }

    void highlight()
    {
        QCOMPARE(TransUtils::ReplaceCtrlCharHighlight(QChar(27), "red"), QStringLiteral("<font color=red>&lt;ESC&gt;</font>"));
        QCOMPARE(TransUtils::ReplaceCtrlCharHighlight(QChar('x'), "red"), QStringLiteral("x"));
    }

    // Whole dates are compared: the same day of an earlier year is no "Today".
    void dateString_data()
    {
        QTest::addColumn<QDateTime>("begin");
        QTest::addColumn<QString>("word");
        QTest::newRow("today") << QDateTime(kNow.date(), QTime(0, 0, 1)) << "Today";
        QTest::newRow("yesterday late") << QDateTime(kNow.date().addDays(-1), QTime(23, 59, 59)) << "Yesterday";
        QTest::newRow("a year ago") << kNow.addYears(-1) << "";
        QTest::newRow("a year and a day ago") << kNow.addYears(-1).addDays(-1) << "";
        QTest::newRow("two days ago") << kNow.addDays(-2) << "";
    }
    void dateString()
    {
        QFETCH(QDateTime, begin);
        QFETCH(QString, word);
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), uint(begin.toSecsSinceEpoch()), TransUtils::kBeginTimeRole);
        const QString text = TransUtils::GetDateString(model.index(0, 0));
        // As the server stamped it: the clock difference is not added to a record.
        const QDateTime shown = GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(begin.toSecsSinceEpoch(), false);
        if (word.isEmpty())
            QCOMPARE(text, DateTimeFormatter::DateTime2DateTimeSecStr(shown, false));
        else
            QCOMPARE(text, word + " " + DateTimeFormatter::DateTime2TimeSecStr(shown, false));
    }

    void match_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("regExp");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("len");
        QTest::addColumn<int>("end");
        QTest::newRow("second") << "ABAB" << "AB" << false << 1 << 2 << 2 << 4;
        QTest::newRow("third, none") << "ABAB" << "AB" << false << 2 << -1 << -1 << -1;
        QTest::newRow("no overlap") << "AAA" << "AA" << false << 1 << -1 << -1 << -1;
        QTest::newRow("case") << "ab" << "AB" << false << 0 << -1 << -1 << -1;
        QTest::newRow("empty pattern") << "ABAB" << "" << false << 0 << -1 << -1 << 0;
        QTest::newRow("expression") << "x12y345" << "[0-9]+" << true << 1 << 4 << 3 << 7;
        QTest::newRow("caret at zero") << "ab ab" << "^ab" << true << 1 << -1 << -1 << -1;
        QTest::newRow("bad expression") << "a(b" << "(" << true << 0 << -1 << -1 << -1;
        QTest::newRow("brackets plain") << "a[0]" << "[0]" << false << 0 << 1 << 3 << 4;
    }
    void match()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, regExp);
        QFETCH(int, n);
        int pos = 99;
        int len = 99;
        TransParsingRule::SearchRule rule{pattern, regExp};
        QTEST(TransParsingRule::Match(text, rule, pos, len, n), "end");
        QTEST(pos, "pos");
        QTEST(len, "len");
    }

    void splitBegin_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        const QString valid = R"({"begin": {"pattern": "B"}, "complete": {"pattern": "E"}, "cancel": {"pattern": "C"}})";
        QTest::newRow("two") << valid << "xxB1yyB2zz" << QStringList{"B1yy", "B2zz"};
        QTest::newRow("one") << valid << "xB1" << QStringList{"B1"};
        QTest::newRow("none") << valid << "xyz" << QStringList{};
        // A device without a cancel marker still has its transactions split.
        QTest::newRow("no cancel") << R"({"begin": {"pattern": "B"}, "complete": {"pattern": "E"}})" << "xxB1yyB2zz"
                                   << QStringList{"B1yy", "B2zz"};
        QTest::newRow("no end") << R"({"begin": {"pattern": "B"}, "cancel": {"pattern": "C"}})" << "xxB1yyB2zz"
                                << QStringList{};
        QTest::newRow("expression")
            << R"({"begin": {"pattern": "#[0-9]", "match_type": 2}, "complete": {"pattern": "E"}, "cancel": {"pattern": "C"}})"
            << "a#1b#2c" << QStringList{"#1b", "#2c"};
        // The pattern of another kind reads as empty: the rule is not valid.
        QTest::newRow("pattern a number") << R"({"begin": {"pattern": 5}, "complete": {"pattern": "E"}, "cancel": {"pattern": "C"}})"
                                          << "5x5" << QStringList{};
    }
    void splitBegin()
    {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QTEST(TransParsingRule(rule).SplitBegin(text), "pieces");
    }

    void replace_data()
    {
        QTest::addColumn<QString>("textRules");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("ignore, break, replace")
            << R"([{"type": 0, "find": "\r"}, {"type": 2, "find": "\n"}, {"type": 1, "find": "A", "replacement": "<b>"}])"
            << "xA\r\nyA" << "x&lt;b&gt;<br>y&lt;b&gt;";
        // An ampersand of the text is escaped too, and before the brackets' entities are made.
        QTest::newRow("ampersand") << "[]" << "Fish & Chips <1>" << "Fish &amp; Chips &lt;1&gt;";
        QTest::newRow("ampersand replacement") << R"([{"type": 1, "find": "+", "replacement": "&"}])" << "a+b"
                                               << "a&amp;b";
        QTest::newRow("empty lines kept") << R"([{"type": 0, "find": "|"}])" << "a||b" << "a<br><br>b";
        QTest::newRow("two breaks") << R"([{"type": 0, "find": "|"}, {"type": 0, "find": ";"}])" << "a|b;c"
                                    << "a<br>b<br>c";
        QTest::newRow("untyped rule has no effect") << R"([{"find": "a", "replacement": "z"}])" << "abc" << "abc";
        QTest::newRow("type a string") << R"([{"type": "1", "find": "a", "replacement": "z"}])" << "abc" << "abc";
        QTest::newRow("rules not an array") << R"({"type": 1, "find": "a", "replacement": "z"})" << "abc" << "abc";
    }
    void replace()
    {
        QFETCH(QString, textRules);
        QFETCH(QString, text);
        TransParsingRule(RuleWith(textRules.toUtf8().constData())).Replace(text);
        QTEST(text, "html");
    }

    void emptyRule()
    {
        const TransParsingRule rule;
        QVERIFY(!rule.IsValid());
        QStandardItemModel model;
        for (const QList<QStandardItem *> &row : rule.GetRowItems())
            model.appendRow(row);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(TransParsingRule::GetJsonRule(&model), TransParsingRule::InitEmptyRule());
    }

    // Through the table and back: markers keep their pattern and type (0 becomes 1), text rules
    // their order, type and replacement; what a member of another kind held reads as its default.
    void tableRoundTrip_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("back");
        QTest::newRow("full")
            << R"({"begin": {"pattern": "\u0002", "match_type": 2}, "complete": {"pattern": "E", "match_type": 1},
                  "cancel": {"pattern": "C", "match_type": 0},
                  "text_rule": [{"type": 0, "find": "\r", "replacement": ""}, {"type": 1, "find": "A", "replacement": "b"}]})"
            << R"({"begin": {"pattern": "\u0002", "match_type": 2}, "complete": {"pattern": "E", "match_type": 1},
                  "cancel": {"pattern": "C", "match_type": 1},
                  "text_rule": [{"type": 0, "find": "\r", "replacement": ""}, {"type": 1, "find": "A", "replacement": "b"}]})";
        QTest::newRow("missing keys")
            << R"({"text_rule": [{"find": "x"}]})"
            << R"({"begin": {"pattern": "", "match_type": 1}, "complete": {"pattern": "", "match_type": 1},
                  "cancel": {"pattern": "", "match_type": 1}, "text_rule": [{"type": 1, "find": "x", "replacement": ""}]})";
        QTest::newRow("wrong types")
            << R"({"begin": {"pattern": 3, "match_type": "2"}, "complete": [], "cancel": "C", "text_rule": [7, {"type": [], "find": {}}]})"
            << R"({"begin": {"pattern": "", "match_type": 1}, "complete": {"pattern": "", "match_type": 1},
                  "cancel": {"pattern": "", "match_type": 1},
                  "text_rule": [{"type": 1, "find": "", "replacement": ""}, {"type": 1, "find": "", "replacement": ""}]})";
    }
    void tableRoundTrip()
    {
        QFETCH(QString, rule);
        QFETCH(QString, back);
        QStandardItemModel model;
        for (const QList<QStandardItem *> &row : TransParsingRule(rule).GetRowItems())
            model.appendRow(row);
        QCOMPARE(TransParsingRule(&model).GetJson(), TransParsingRule(back).GetJson());
    }

    void tableTexts()
    {
        const TransParsingRule rule(RuleWith(R"([{"type": 1, "find": "\u0003", "replacement": "\r"}, {"type": 2, "find": "x"}])"));
        const QList<QList<QStandardItem *>> rows = rule.GetRowItems();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(0).at(1)->text(), QStringLiteral("String used as <b>Start of transaction</b>"));
        QCOMPARE(rows.at(0).at(1)->data(TransParsingRule::kRichTextRole), QVariant(true));
        QCOMPARE(rows.at(0).at(2)->data(TransParsingRule::kDeleteButtonRole), QVariant(false));
        QCOMPARE(rows.at(3).at(0)->text(), QStringLiteral("<ETX>"));
        QCOMPARE(rows.at(3).at(1)->text(), QStringLiteral("Mark as text(\"<CR>\")"));
        QCOMPARE(rows.at(4).at(1)->text(), QStringLiteral("Mark as ignored"));
        QCOMPARE(rows.at(4).at(2)->data(TransParsingRule::kDeleteButtonRole), QVariant(true));
        for (const QList<QStandardItem *> &row : rows)
            qDeleteAll(row);
        const QList<QStandardItem *> fresh = TransParsingRule::GetNewItem();
        QCOMPARE(fresh.at(1)->text(), QStringLiteral("Mark as text(\"\")"));
        qDeleteAll(fresh);
        QCOMPARE(TransParsingRule::GetActionString("begin", 2, true),
                 QStringLiteral("Regular Expression used as Start of transaction"));
        QCOMPARE(TransParsingRule::GetActionString("cancel", 1, false),
                 QStringLiteral("String used as <b>Canceling of transaction</b>"));
        QCOMPARE(TransParsingRule::GetActionString("begin", 7, false), QString());
        QCOMPARE(TransParsingRule::GetActionString("text_rule", 0), QStringLiteral("Mark as line break"));
    }

    void brokenRuleText()
    {
        const TransParsingRule rule(QStringLiteral("{\"begin\": {\"pattern\": \"B\""));
        QVERIFY(!rule.IsValid());
        QCOMPARE(rule.GetBegin().pattern, QString());
    }

    void osdStyle_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("transparency");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QString>("fontColor");
        QTest::addColumn<int>("omit");
        QTest::addColumn<int>("keepMs");
        QTest::newRow("missing") << "{}" << 0 << 14 << "#FFFFFF" << 0 << 10000;
        QTest::newRow("set") << R"({"osd_bg_trans": 40, "osd_fontsize": 20, "osd_fontcolor": "#FF0000",
                                   "omit_segments": "6", "osd_keep_seconds": 3})"
                             << 40 << 20 << "#FF0000" << 6 << 3000;
        QTest::newRow("wrong kinds") << R"({"osd_bg_trans": "40", "osd_fontsize": 2.5, "osd_fontcolor": 1,
                                           "omit_segments": 6, "osd_keep_seconds": "3"})"
                                     << 0 << 14 << "#FFFFFF" << 0 << 10000;
        // A keep time whose milliseconds do not fit an int, and sizes no overlay can draw.
        QTest::newRow("out of range") << R"({"osd_bg_trans": 400, "osd_fontsize": 100000, "osd_keep_seconds": 2147483})"
                                      << 100 << 200 << "#FFFFFF" << 0 << 86400000;
    }
    void osdStyle()
    {
        QFETCH(QString, record);
        const TransOsdMsgInfo info(ParseJson(record.toUtf8().constData()));
        QTEST(info.bgTransparency, "transparency");
        QTEST(info.fontSize, "fontSize");
        QTEST(info.fontColor, "fontColor");
        QTEST(info.omitSegments, "omit");
        QTEST(info.keepMs, "keepMs");
        const TransOsdMsgInfo empty;
        QCOMPARE(empty.bgTransparency, 100);
        QCOMPARE(empty.fontColor, QStringLiteral("#00FF00"));
        QVERIFY(info != empty);
        QVERIFY(info == TransOsdMsgInfo(ParseJson(record.toUtf8().constData())));
    }

private:
    QTranslator m_english;
};

QTEST_GUILESS_MAIN(TestTransUtils)
#include "tst_TransUtils.moc"
