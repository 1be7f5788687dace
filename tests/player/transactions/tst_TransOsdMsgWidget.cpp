// The transaction text overlay without a server: messages appended, broken, cleared; wrapping on
// a measured font; overflow in one and two columns; the content kept to what two columns show;
// the status text in place of the text; column positions; binding and rebinding; the keep timer;
// pushed style changes of the bound device only.
#include <QFontMetrics>
#include <QtTest>

#include "core/VTRYJson.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/transactions/TransWebSocketHandler.h"
#include "store/BorvPosInfo.h"
#include "strings/StrTable.h"

namespace {

// The parser's result is not checked here, so the literal passed in has to be valid JSON; a typo
// shows up only as a failing expectation later on.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Builds one message as the overlay receives it. The linebreak key is absent unless asked for, and
// is the string "1" rather than a JSON boolean.
Json::Value Message(const QString &content, bool linebreak = false)
{
    Json::Value message(Json::objectValue);
    message["content"] = content.toStdString();
    if (linebreak)
        message["linebreak"] = "1";
    return message;
}

BorvPosInfo Device(int crvId, int id, const char *style = "{}")
{
    // The style is parsed first and the ids are written over it, so a style can add osd_ keys but
    // cannot change which device the record names. Both id fields get the same number, so a test
    // that has to tell them apart must write its own JSON, as pushedStyle does.
    Json::Value record = Parse(style);
    record["crv_id"] = crvId;
    record["id"] = id;
    record["id_on_rec_server"] = id;
    return BorvPosInfo(record);
}

// The overlay's font, to size the widget in characters of it.
int Advance(const TransOsdMsgWidget &overlay, QChar c)
{
    // Size and weight come from the overlay's current style, so measure only after the font and
    // style are set. LineHeight builds the same font and has to be kept in step with this.
    QFont f = overlay.font();
    f.setPixelSize(overlay.GetOsdInfo().fontSize);
    f.setWeight(overlay.GetOsdInfo().IsBold() ? QFont::Bold : QFont::Normal);
    return QFontMetrics(f).horizontalAdvance(c);
}

int LineHeight(const TransOsdMsgWidget &overlay)
{
    QFont f = overlay.font();
    f.setPixelSize(overlay.GetOsdInfo().fontSize);
    f.setWeight(overlay.GetOsdInfo().IsBold() ? QFont::Bold : QFont::Normal);
    // The 4 pixels are line spacing on top of the font height. The overflow tests size the widget
    // in multiples of this value, so it must equal the overlay's own line pitch.
    return QFontMetrics(f).height() + 4;
}

}  // namespace

// QtTest runs the private slots, feeding each one from the _data slot of the same name where there
// is one. The overlay tests build a fresh widget each time, so only the installed translator
// carries over from one slot to the next.
class TestTransOsdMsgWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The string table and the English translation have to be in place before statusText,
        // which compares a translated sentence literally.
        StrTable::InitStrTable();
        QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
        QCoreApplication::installTranslator(&m_english);
    }

    void messages_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("breakFirst");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("content");
        // The break belongs to the message that carries it and goes after its content, so "cd"
        // starts a new line.
        QTest::newRow("line break") << "ab" << true << "cd" << "ab\ncd";
        QTest::newRow("no line break") << "ab" << false << "cd" << "abcd";
        QTest::newRow("cr lf") << "a\r\nb" << false << "\r\nc" << "a\nb\nc";
        QTest::newRow("lone cr stays") << "a\rb" << false << "" << "a\rb";
        QTest::newRow("empty lines kept") << "a\n\nb" << false << "" << "a\n\nb";
        QTest::newRow("stx etx esc left out")
            << QStringLiteral("\u0002Coffee\u001b") << true << QStringLiteral("2.50\u0003\u007f") << "Coffee\n2.50";
    }
    void messages()
    {
        QFETCH(QString, first);
        QFETCH(bool, breakFirst);
        QFETCH(QString, second);
        TransOsdMsgWidget overlay;
        // Wide enough that nothing wraps, so the newlines in the result come from the messages
        // alone.
        overlay.resize(800, 400);
        overlay.SlotWebSocketUpdate(Message(first, breakFirst));
        overlay.SlotWebSocketUpdate(Message(second));
        QTEST(overlay.GetContentString(), "content");
        QVERIFY(overlay.IsKeepTimerActive());
    }

    void clearTrigger()
    {
        TransOsdMsgWidget overlay;
        overlay.resize(800, 400);
        overlay.SlotWebSocketUpdate(Message("kept"));
        Json::Value clear = Message("not shown");
        // A JSON true clears the text and stops the keep timer, and the content sent along with it
        // is dropped.
        clear["clearTrigger"] = true;
        overlay.SlotWebSocketUpdate(clear);
        QCOMPARE(overlay.GetContentString(), QString());
        QVERIFY(!overlay.IsKeepTimerActive());
        // Of another kind it is no trigger.
        overlay.SlotWebSocketUpdate(Parse(R"({"clearTrigger": "yes", "content": "x"})"));
        QCOMPARE(overlay.GetContentString(), QStringLiteral("x"));
    }

    // A column ten characters wide takes 25 characters as 10, 10 and 5; a tab is a blank.
    void wrapping()
    {
        TransOsdMsgWidget overlay;
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        // If the named font is not installed, the hint asks for another fixed-width one. The
        // expected splits only hold when x, y, z and the blank are equally wide.
        mono.setStyleHint(QFont::Monospace);
        overlay.setFont(mono);
        const int advance = Advance(overlay, 'x');
        QVERIFY(advance > 0);
        // A column is (width - 12) / 2, so this width gives exactly 10 * advance.
        overlay.resize(12 + 2 * 10 * advance, 400);
        overlay.SlotWebSocketUpdate(Message(QString(12, 'x') + "\t" + QString(12, 'y')));
        QCOMPARE(overlay.GetContentString().split('\n'),
                 (QStringList{QString(10, 'x'), "xx " + QString(7, 'y'), QString(5, 'y')}));
        // More text joins the last segment and is wrapped with it; the others stay.
        overlay.SlotWebSocketUpdate(Message(QString(6, 'z')));
        // The five y left over plus six z make 11 characters, which wrap again as 10 and 1.
        QCOMPARE(overlay.GetContentString().split('\n').mid(2), (QStringList{"yyyyyzzzzz", "z"}));
    }

    void overflow_data()
    {
        QTest::addColumn<bool>("fromLast");
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("oldest go") << false << false << QStringList{"3", "4", "5"};
        QTest::newRow("newest go") << true << false << QStringList{"0", "1", "2"};
        QTest::newRow("two columns") << false << true << QStringList{"0", "1", "2", "3", "4", "5"};
    }
    void overflow()
    {
        QFETCH(bool, fromLast);
        QFETCH(bool, twoColumns);
        TransOsdMsgWidget overlay;
        overlay.SetPopOverflowLinesFromLast(fromLast);
        overlay.SetAutoChangeRow(twoColumns);
        // Of the height, 8 pixels are margin, so exactly three lines fit in a column.
        overlay.resize(600, 8 + 3 * LineHeight(overlay));
        overlay.SlotWebSocketUpdate(Message("0\n1\n2\n3\n4\n5"));
        // Nothing above what two full columns hold is kept.
        QCOMPARE(overlay.GetContentString().count('\n') + 1, 6);
        QTEST(overlay.GetDrawnLines(), "drawn");
        // With only the margin left no line fits, and the drawn list is empty rather than holding
        // a clipped line.
        overlay.resize(600, 8);
        QCOMPARE(overlay.GetDrawnLines(), QStringList());
    }

    // A device that never clears: the content stays at what two full columns show, the newest
    // lines (or the oldest when those are the ones drawn).
    void contentBounded_data()
    {
        QTest::addColumn<bool>("fromLast");
        QTest::addColumn<QString>("firstKept");
        QTest::newRow("newest kept") << false << "line 995";
        QTest::newRow("oldest kept") << true << "line 0";
    }
    void contentBounded()
    {
        QFETCH(bool, fromLast);
        TransOsdMsgWidget overlay;
        overlay.SetPopOverflowLinesFromLast(fromLast);
        overlay.resize(600, 8 + 3 * LineHeight(overlay));
        for (int i = 0; i < 1000; ++i)
            overlay.SlotWebSocketUpdate(Message(QStringLiteral("line %1").arg(i), true));
        const QStringList lines = overlay.GetContentString().split('\n');
        QCOMPARE(lines.size(), 6);
        QTEST(lines.first(), "firstKept");
    }

    void statusText()
    {
        TransOsdMsgWidget overlay;
        overlay.resize(600, 200);
        overlay.SlotWebSocketUpdate(Message("Coffee"));
        overlay.SetPosStatus(1);
        // The status replaces the text only while it is drawn; the content is kept and comes back
        // with status 0.
        QCOMPARE(overlay.GetDrawnLines(), QStringList{"Status : Disconnected"});
        overlay.SetPosStatus(0);
        QCOMPARE(overlay.GetDrawnLines(), QStringList{"Coffee"});
    }

    void columns_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("x");
        // Width 212: half 110, columns 100 wide; the text 40 wide.
        QTest::newRow("left first") << 0 << 0 << false << 4;
        // The second column starts at 212 / 2 + 4 = 110.
        QTest::newRow("left second") << 0 << 0 << true << 110;
        // Position 1 swaps the two columns, so the first is on the right and overflow goes to the
        // left.
        QTest::newRow("right first") << 1 << 0 << false << 110;
        QTest::newRow("right second") << 1 << 0 << true << 4;
        QTest::newRow("other position overlaps") << 2 << 0 << true << 4;
        // Centring puts the middle of the text on the middle of the column: 4 + 50 - 20 = 34.
        QTest::newRow("centre") << 0 << 1 << false << 4 + 50 - 20;
        QTest::newRow("right aligned") << 1 << 2 << false << 110 + 100 - 40;
    }
    void columns()
    {
        QFETCH(int, position);
        QFETCH(int, align);
        QFETCH(bool, second);
        TransOsdMsgWidget overlay;
        overlay.resize(212, 100);
        TransOsdMsgInfo style;
        style.position = position;
        style.textAlign = align;
        overlay.SlotSetOsdInfo(style);
        QTEST(overlay.GetXPosition(40, second), "x");
    }

    void binding()
    {
        TransOsdMsgWidget overlay;
        overlay.resize(600, 200);
        // The pair an unbound overlay reports; CloseTransMsg has to bring it back.
        QCOMPARE(overlay.GetIdPair(), qMakePair(-2, 0));
        overlay.SetBorvPosInfo(Device(3, 2, R"({"osd_keep_seconds": 4, "osd_fontsize": 20})"));
        QCOMPARE(overlay.GetIdPair(), qMakePair(3, 2));
        // The record holds seconds, the timer interval milliseconds.
        QCOMPARE(overlay.GetKeepIntervalMs(), 4000);
        QCOMPARE(overlay.GetOsdInfo().fontSize, 20);
        overlay.SlotWebSocketUpdate(Message("Tea"));
        overlay.SetPosStatus(5);
        // The same device again keeps its text and status; another device starts empty.
        overlay.SetBorvPosInfo(Device(3, 2));
        QCOMPARE(overlay.GetContentString(), QStringLiteral("Tea"));
        QCOMPARE(overlay.GetPosStatus(), 5);
        // A crv_id of 0 is an ordinary device here, not a sign of being unbound.
        overlay.SetBorvPosInfo(Device(0, 31));
        QCOMPARE(overlay.GetContentString(), QString());
        QCOMPARE(overlay.GetPosStatus(), 0);
        overlay.CloseTransMsg();
        QCOMPARE(overlay.GetIdPair(), qMakePair(-2, 0));
        QVERIFY(!overlay.IsBound());
    }

    void keepTimer()
    {
        TransOsdMsgWidget overlay;
        overlay.SlotWebSocketUpdate(Message("a"));
        QVERIFY(overlay.IsKeepTimerActive());
        // Turning permanent on stops the running timer, and a new style then changes only the
        // interval. It does not block later starts: the next message starts the timer again.
        overlay.SetPermanent(true);
        QVERIFY(!overlay.IsKeepTimerActive());
        TransOsdMsgInfo style;
        style.keepMs = 2000;
        overlay.SlotSetOsdInfo(style);
        QVERIFY(!overlay.IsKeepTimerActive());
        QCOMPARE(overlay.GetKeepIntervalMs(), 2000);
        overlay.SlotWebSocketUpdate(Message("b"));
        QVERIFY(overlay.IsKeepTimerActive());
    }

    void pushedStyle()
    {
        TransOsdMsgWidget overlay;
        overlay.SetBorvPosInfo(Device(3, 2));
        // Entries are matched on crv_id and id_on_rec_server, not on id. For the device bound as
        // (3, 2) the second entry applies and gives 22, the first is for another device, and the
        // last two carry no usable data and are passed over.
        const Json::Value push = Parse(R"({"POSStatus": [
            {"updateData": {"crv_id": 3, "id": 40, "id_on_rec_server": 9, "osd_fontsize": 30}},
            {"updateData": {"crv_id": 3, "id": 41, "id_on_rec_server": 2, "osd_fontsize": 22}},
            {"noUpdateData": true}, 5]})");
        overlay.SlotUpdateOsdInfo(WS_CMD_CAM_UPDATE, push);
        // The same payload under another command changes nothing, so the default size of 14 stays.
        QCOMPARE(overlay.GetOsdInfo().fontSize, 14);
        overlay.SlotUpdateOsdInfo(WS_CMD_POS_UPDATE, push);
        QCOMPARE(overlay.GetOsdInfo().fontSize, 22);
        // POSStatus is an object here instead of an array, and the style is left as it was.
        overlay.SlotUpdateOsdInfo(WS_CMD_POS_UPDATE, Parse(R"({"POSStatus": {"updateData": {}}})"));
        QCOMPARE(overlay.GetOsdInfo().fontSize, 22);
    }

    // What the device websocket hands on: JSON objects within the size and depth bounds.
    void channelMessages_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("taken");
        QTest::newRow("object") << R"({"content": "a", "linebreak": "1"})" << true;
        QTest::newRow("not json") << "not json {" << false;
        QTest::newRow("array") << R"([{"content": "a"}])" << false;
        QTest::newRow("string") << R"("content")" << false;
        QTest::newRow("deep") << QString(9, '[') + QString(9, ']') << false;
        QTest::newRow("deep object") << "{\"a\": " + QString(8, '[') + QString(8, ']') + "}" << false;
        // The object counts as one level, so with seven arrays it is eight deep and taken; the row
        // before, with eight arrays, is nine deep and refused.
        QTest::newRow("object at the depth") << "{\"a\": " + QString(7, '[') + QString(7, ']') + "}" << true;
        // The x's alone fill the limit, and the JSON around them takes the frame over it.
        QTest::newRow("too large") << "{\"content\": \"" + QString(int(TransWebSocketHandler::kMaxMessageBytes), 'x') + "\"}"
                                   << false;
    }
    void channelMessages()
    {
        QFETCH(QString, frame);
        QFETCH(bool, taken);
        Json::Value message;
        QCOMPARE(TransWebSocketHandler::ParseMessage(frame, message), taken);
        // A refused frame must not leave an object behind in the output value.
        QCOMPARE(message.isObject(), taken);
    }

    // Shown only while enabled with something to draw.
    void shown()
    {
        QWidget parent;
        // The parent owns the overlay and deletes it at the end of the test. The parent itself is
        // never shown, so isVisible would stay false throughout; isHidden tells the overlay's own
        // state.
        auto *overlay = new TransOsdMsgWidget(&parent);
        overlay->resize(400, 200);
        QVERIFY(overlay->isHidden());
        overlay->SlotSetEnabled(true);
        QVERIFY(overlay->isHidden());
        overlay->SlotWebSocketUpdate(Message("x"));
        QVERIFY(!overlay->isHidden());
        overlay->SlotClearText();
        QVERIFY(overlay->isHidden());
        // A status text counts as something to draw, even with the content empty.
        overlay->SetPosStatus(1);
        QVERIFY(!overlay->isHidden());
        overlay->SlotSetEnabled(false);
        QVERIFY(overlay->isHidden());
    }

private:
    // Installing a translator does not hand over ownership, so it is a member in order to outlive
    // all the tests.
    QTranslator m_english;
};

// Creates the application object that widgets and font metrics need, then runs the slots.
QTEST_MAIN(TestTransOsdMsgWidget)
#include "tst_TransOsdMsgWidget.moc"
