// A POS device's data definition page against the simulator's encodings and anonymous device: the
// raw text split into transactions and shown with its markers highlighted and every other
// character escaped, the filtered transaction as plain text, the counter and previous/next; the
// encoding list in the server's order keeping the device's encoding; the record read back; the
// collect switch following the connection; the input errors by code, the suggested encoding taken
// on Yes and polled with again.
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// Both places are filled in one pass, so a "%1" inside html is not expanded a second time. The
// html goes in as it is: a caller passes text that is already escaped, or a nested piece such as
// Ctrl().
QString Font(const char *colour, const QString &html)
{
    return QStringLiteral("<font color=%1>%2</font>").arg(QLatin1String(colour), html);
}
// The pieces of the raw pane: outside the transaction, its body, a marker.
QString Grey(const QString &html)
{
    // An empty piece still yields a font element with one blank in it. A transaction that starts
    // at offset 0 or runs to the end of the text is therefore expected with Grey("") on that side,
    // not with nothing.
    return Font("#ABABAB", html.isEmpty() ? QStringLiteral(" ") : html);
}
QString Dark(const QString &html)
{
    // Unlike Grey, an empty piece stays empty here; stepsAndClamps expects just that of a page
    // without data.
    return Font("#505962", html);
}
QString Blue(const QString &html)
{
    return Font("#19A1FF", html);
}
QString Ctrl(const char *colour, const char *name)
{
    // The angle brackets are entities, so the pane shows the notation as text: Ctrl("#505962",
    // "CR") reads as <CR>. A caller inside a Blue or Dark piece nests this font element in the
    // outer one.
    return Font(colour, QStringLiteral("&lt;%1&gt;").arg(QLatin1String(name)));
}

// Builds the JSON text that SetParsingRule takes. Begin and cancel are fixed to match type 1, and
// complete has its own parameter. A non-empty find adds one text rule, so Rule("S", "E", "X", 1,
// "body", "<i>") replaces "body" in the filtered text, while Rule("S", "E", "X") leaves that text
// alone.
QString Rule(const char *begin, const char *complete, const char *cancel, int completeType = 1,
             const char *find = "", const char *replacement = "", int findType = 1)
{
    Json::Value rule(Json::objectValue);
    rule["begin"]["pattern"] = begin;
    rule["begin"]["match_type"] = 1;
    rule["complete"]["pattern"] = complete;
    rule["complete"]["match_type"] = completeType;
    rule["cancel"]["pattern"] = cancel;
    rule["cancel"]["match_type"] = 1;
    // Set even when no text rule follows, so that the member is an empty array and not absent.
    rule["text_rule"] = Json::Value(Json::arrayValue);
    // Tests the first character, so a control character such as "\x02" counts as a pattern and
    // only "" means no text rule.
    if (*find) {
        Json::Value textRule(Json::objectValue);
        textRule["find"] = find;
        textRule["type"] = findType;
        textRule["replacement"] = replacement;
        rule["text_rule"].append(textRule);
    }
    return QString::fromStdString(VTRYJson::Write(rule, true));
}

// The raw pane's HTML as a whole: the pieces inside a block that keeps runs of spaces.
QString Pre(const QString &html)
{
    // The wrapper has to match to the letter, because preview() compares the pane's HTML as one
    // string.
    return QStringLiteral("<div style=\"white-space: pre-wrap\">%1</div>").arg(html);
}

// Gives each entry as "text=data", so one comparison covers the order, the shown name and the name
// that goes to the server, as in "UTF-8=UTF-8".
QStringList Items(const BorvEditableComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
    return items;
}

QString Text(int id)
{
    return StrTable::LoadStr(id);
}

}  // namespace

// One simulator serves the whole run and each test builds its own page. The tests drive the page
// through its accessors and signals, then check the effect on the page, on the client and, through
// State(), on the server.
class tst_TransDefinitionPageSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void preview_data();
    void preview();
    void stepsAndClamps();
    void rawPaneWindow_data();
    void rawPaneWindow();
    void encodingList_data();
    void encodingList();
    void recordAndDirty();
    void inputErrors_data();
    void inputErrors();
    void collectAndSuggestion();
    void encodingChoice_data();
    void encodingChoice();

private:
    // Asks the simulator anew on each call, so a QTRY macro around it sees the connections change.
    Json::Value State() { return m_sim.Control("GET", QStringLiteral("/__sim/transactions_raw/state"))["data"]; }
    // Tells whether the simulator's log holds a call of this method; the method's name is the
    // second element of a logged call.
    bool Called(const char *method)
    {
        // Kept in a named value because the loop walks a reference into it; looping over
        // State()["calls"] directly would leave that reference pointing into a destroyed
        // temporary. Being const, the lookup adds no member when "calls" is absent, and the loop
        // then runs zero times.
        const Json::Value state = State();
        for (const Json::Value &call : state["calls"]) {
            if (call[1].asString() == method)
                return true;
        }
        return false;
    }
    // A request id of 0 means that no encoding request is pending. The wait runs the event loop,
    // which the reply needs in order to arrive.
    bool ListLoaded(TransWizardDefinitionPage &page)
    {
        return QTest::qWaitFor([&page] { return page.GetEncodingReqId() == 0; }, kWaitMs);
    }
    // The page wired to a client that connects when the switch asks, as the host does.
    void Wire(TransWizardDefinitionPage &page, TransInputStreamClient &client)
    {
        // The lambda below holds both objects by reference. The tests declare the client after the
        // page, so it is destroyed first, and as the connection's context object it takes the
        // connection with it.
        page.SetInputStream(&client);
        connect(&page, &TransWizardDefinitionPage::SigConnectBtnClicked, &client, [&page, &client] {
            Json::Value device(Json::objectValue);
            device["name"] = "Register 3";
            page.FillParams(device);
            client.Connect(device);
        });
    }

    SimServer m_sim;
};

// The order matters: the simulator runs before the web API manager and the store are created, and
// a failed QVERIFY leaves the function at once, so nothing is built on an environment that did not
// come up.
void tst_TransDefinitionPageSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

// The manager goes before the server it talks to is stopped.
void tst_TransDefinitionPageSim::cleanupTestCase()
{
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Runs before every data row. encodingChoice relies on it: its check that no connect call was
// logged would otherwise meet the calls of earlier tests.
void tst_TransDefinitionPageSim::init()
{
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

// Each row gives the text as received, the rule, the transaction to select counted from 0, and the
// three things the page must then show. Markers belong to the transaction, in both panes.
void tst_TransDefinitionPageSim::preview_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("rawHtml");
    QTest::addColumn<QString>("filtered");
    const QString ses = Rule("S", "E", "X");
    QTest::newRow("no begin marker: all dark, markup escaped")
        << QStringLiteral("a<b>&\r") << ses << 0 << QStringLiteral("--/--")
        << Dark(QStringLiteral("a&lt;b&gt;&amp;") + Ctrl("#505962", "CR") + QLatin1Char(' '))
        << QStringLiteral("a<b>&<CR>");
    // The complete pattern is empty, so the rule is not applied at all: the text holds an S, yet
    // no transaction is counted and nothing is blue or grey.
    QTest::newRow("an invalid rule splits nothing")
        << QStringLiteral("S a E") << Rule("S", "", "X") << 0 << QStringLiteral("--/--")
        << Dark(QStringLiteral("S a E")) << QStringLiteral("S a E");
    // Two begin markers and one complete marker: the first transaction is closed, the second is
    // still open when the text ends.
    const QString two = QStringLiteral("lead S body E trail S two");
    // The replacement looks like markup on purpose: the filtered pane has to show the characters
    // <i>. The raw pane keeps "body", since text rules do not touch it.
    const QString withRule = Rule("S", "E", "X", 1, "body", "<i>");
    QTest::newRow("first of two") << two << withRule << 0 << QStringLiteral("1/2")
                                  << Grey("lead ") + Blue("S") + Dark(" body ") + Blue("E") + Grey(" trail S two")
                                  << QStringLiteral("S <i> E");
    // A transaction without an end marker runs to the end of the text and still counts, hence 2/2.
    // Nothing follows it, so the closing grey piece is the single blank.
    QTest::newRow("second of two, up to the end")
        << two << withRule << 1 << QStringLiteral("2/2")
        << Grey("lead S body E trail ") + Blue("S") + Dark(" two") + Grey("") << QStringLiteral("S two");
    // The next begin marker bounds the first transaction: "S one " ends before the second S, with
    // its trailing blank, and has no blue end marker. The E belongs to the second transaction.
    QTest::newRow("a complete marker after the next begin is ignored")
        << QStringLiteral("S one S two E") << ses << 0 << QStringLiteral("1/2")
        << Grey("") + Blue("S") + Dark(" one ") + Grey("S two E") << QStringLiteral("S one ");
    // The X stands before the E, so the transaction ends with the X and " b E" lies outside it.
    QTest::newRow("a cancel before the complete wins")
        << QStringLiteral("S a X b E") << ses << 0 << QStringLiteral("1/1")
        << Grey("") + Blue("S") + Dark(" a ") + Blue("X") + Grey(" b E") << QStringLiteral("S a X");
    // In "S a EE b" both the complete pattern "EE" and the cancel pattern "E" match at offset 4.
    // Complete is taken, so both letters are blue; with cancel the transaction would stop after
    // the first E and the second would be grey.
    QTest::newRow("a tie goes to complete")
        << QStringLiteral("S a EE b") << Rule("S", "EE", "E") << 0 << QStringLiteral("1/1")
        << Grey("") + Blue("S") + Dark(" a ") + Blue("EE") + Grey(" b") << QStringLiteral("S a EE");
    // Control characters as markers: blue notations with a blank after each; the grey pieces'
    // markup is escaped, never markup of the pane.
    QTest::newRow("hostile text around control markers")
        << QStringLiteral("<b>\x02 x&y\x03<img src=x>") << Rule("\x02", "\x03", "\x18") << 0
        << QStringLiteral("1/1")
        << Grey("&lt;b&gt;") + Blue(Ctrl("#19A1FF", "STX") + QLatin1Char(' ')) + Dark(" x&amp;y") +
               Blue(Ctrl("#19A1FF", "ETX") + QLatin1Char(' ')) + Grey("&lt;img src=x&gt;")
        << QStringLiteral("<STX> x&y<ETX>");
    // An ignored control character goes from the body; the markers are shown as the device sent
    // them, whatever the text rules say.
    QTest::newRow("an ignored control character in the body")
        << QStringLiteral("S a\x02" "b E") << Rule("S", "E", "X", 1, "\x02", "", 2) << 0 << QStringLiteral("1/1")
        << Grey("") + Blue("S") + Dark(QStringLiteral(" a") + Ctrl("#ABABAB", "STX") + QStringLiteral("b ")) +
               Blue("E") + Grey("")
        << QStringLiteral("S ab E");
    // The literal is in two parts because a hex escape takes in every hex digit that follows:
    // "\x02a" would be the single character 0x2A. The rule drops STX from the body, yet the begin
    // marker stays in both panes, with a blank after it in the raw one and none in the filtered
    // one.
    QTest::newRow("an ignored begin marker still shown")
        << QStringLiteral("\x02" "a E") << Rule("\x02", "E", "X", 1, "\x02", "", 2) << 0 << QStringLiteral("1/1")
        << Grey("") + Blue(Ctrl("#19A1FF", "STX") + QLatin1Char(' ')) + Dark("a ") + Blue("E") + Grey("")
        << QStringLiteral("<STX>a E");
    // A receipt's columns are runs of spaces: neither pane folds them into one.
    QTest::newRow("runs of spaces kept")
        << QStringLiteral("S Tea    1.80  x2 E") << ses << 0 << QStringLiteral("1/1")
        << Grey("") + Blue("S") + Dark(" Tea    1.80  x2 ") + Blue("E") + Grey("")
        << QStringLiteral("S Tea    1.80  x2 E");
    // The same check on the path without transactions, where the whole text is one dark piece and
    // the filtered pane repeats it.
    QTest::newRow("runs of spaces kept without a begin marker")
        << QStringLiteral("Tea    1.80") << ses << 0 << QStringLiteral("--/--")
        << Dark(QStringLiteral("Tea    1.80")) << QStringLiteral("Tea    1.80");
}

// Feeds one row through the page in the order rule, text, selection, then checks the three
// outputs.
void tst_TransDefinitionPageSim::preview()
{
    QFETCH(QString, raw);
    QFETCH(QString, rule);
    QFETCH(int, index);
    QFETCH(QString, counter);
    QFETCH(QString, rawHtml);
    QFETCH(QString, filtered);
    TransWizardDefinitionPage page(nullptr);
    page.GetTextFilterTable()->SetParsingRule(rule);
    page.SlotUpdateRawData(raw);
    // Selected last, because the index counts the segments that the rule and the text have
    // produced by then; index 1 needs two of them.
    page.SelectFilteredTrans(index);
    QCOMPARE(page.GetCounterText(), counter);
    // Compared as a whole, so a character left unescaped, a wrong colour or a missing blank after
    // a marker fails the row.
    QCOMPARE(page.GetRawHtml(), Pre(rawHtml));
    QCOMPARE(page.GetFilteredPlainText(), filtered);
    // What the raw pane shows keeps the spaces too.
    QTextDocument shown;
    // Rendered as rich text, because the HTML string holds the spaces even where a renderer would
    // fold them; the plain text of the document tells what a reader sees.
    shown.setHtml(page.GetRawHtml());
    if (raw.contains(QLatin1String("Tea")))
        QVERIFY2(shown.toPlainText().contains(QLatin1String("Tea    1.80")), qPrintable(shown.toPlainText()));
    // The filtered pane shows the device's text as it is.
    QCOMPARE(page.findChildren<QLabel *>().last()->textFormat(), Qt::PlainText);
}

// The raw pane shows a window of the collected text: the highlighted transaction with a little
// before it, or the newest text without one; the note says when anything is left out.
void tst_TransDefinitionPageSim::rawPaneWindow_data()
{
    // The column shownStart is the offset in the raw text at which the pane has to begin; the
    // expected end follows from the window's size.
    QTest::addColumn<QString>("raw");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("shownStart");
    QTest::addColumn<QString>("counter");
    constexpr int window = TransWizardDefinitionPage::kRawPaneChars;
    constexpr int lead = TransWizardDefinitionPage::kRawPaneLead;
    // Shorter than the window, so it is shown from offset 0 and no note appears.
    QTest::newRow("short: all of it") << QStringLiteral("a S body E b") << 0 << 0 << QStringLiteral("1/1");
    // With w for the window, the first transaction begins at 3w and the second at 5w + 8, since "S
    // body E" is 8 characters long. The filler letters are lower case, so they match none of the
    // markers S, E and X.
    const QString far = QString(3 * window, QLatin1Char('a')) + QStringLiteral("S body E") +
                        QString(2 * window, QLatin1Char('b')) + QStringLiteral("S two E c");
    // The window opens a lead before the S, at 3w - lead, and closes at 4w - lead, well inside the
    // text.
    QTest::newRow("the first transaction, far in") << far << 0 << 3 * window - lead << QStringLiteral("1/2");
    QTest::newRow("the last, near the end: a full window up to the end")
        << far << 1 << far.size() - window << QStringLiteral("2/2");
    // The text is w + 104 characters long, so its newest part starts at offset 104: w - 4 letters
    // a, then TAIL. None of TAIL's letters is a marker.
    const QString none = QString(window + 100, QLatin1Char('a')) + QStringLiteral("TAIL");
    QTest::newRow("no transaction: the newest") << none << 0 << none.size() - window << QStringLiteral("--/--");
}

// Renders the pane's HTML back to plain text and compares it with the slice of the raw text that
// the row asks for.
void tst_TransDefinitionPageSim::rawPaneWindow()
{
    QFETCH(QString, raw);
    QFETCH(int, index);
    QFETCH(int, shownStart);
    QFETCH(QString, counter);
    TransWizardDefinitionPage page(nullptr);
    page.GetTextFilterTable()->SetParsingRule(Rule("S", "E", "X"));
    page.SlotUpdateRawData(raw);
    page.SelectFilteredTrans(index);
    QCOMPARE(page.GetCounterText(), counter);
    QTextDocument shown;
    shown.setHtml(page.GetRawHtml());
    // mid() returns fewer characters when the text ends early, so the short row expects its whole
    // text.
    const QString expected = raw.mid(shownStart, TransWizardDefinitionPage::kRawPaneChars);
    // Each text with a transaction has characters on both sides of it. An empty grey piece would
    // show as a blank and make the rendered text longer than the slice.
    QCOMPARE(shown.toPlainText().size(), expected.size());
    QVERIFY(shown.toPlainText() == expected);
    // The note is due exactly when the slice is shorter than the text; otherwise it has to be
    // empty, not merely hidden.
    const bool cut = expected.size() < raw.size();
    QCOMPARE(page.GetCutNote(), cut ? StrTable::LoadStr(StrTable::transactions_def_cut_note)
                                          .replace(QLatin1String("{0}"),
                                                   QString::number(TransWizardDefinitionPage::kRawPaneChars))
                                    : QString());
    // Without a transaction the filtered pane shows the same part, filtered.
    if (counter == QLatin1String("--/--"))
        QCOMPARE(page.GetFilteredPlainText(), expected);
}

// Follows one page through growing, changing and shrinking text, so each step starts from the
// position that the last one left.
void tst_TransDefinitionPageSim::stepsAndClamps()
{
    TransWizardDefinitionPage page(nullptr);
    QCOMPARE(page.GetCounterText(), QStringLiteral("--/--"));
    // Without a transaction there is nothing to step through, so both buttons are off.
    QVERIFY(!page.GetPreviousBtn()->isEnabled() && !page.GetNextBtn()->isEnabled());
    QVERIFY(page.GetRawHtml() == Pre(Dark(QString())) && page.GetFilteredPlainText().isEmpty());
    page.GetTextFilterTable()->SetParsingRule(Rule("S", "E", "X"));
    page.SlotUpdateRawData(QStringLiteral("S a E S b E S c E"));
    QCOMPARE(page.GetCounterText(), QStringLiteral("1/3"));
    // At the first transaction only the way forward is open.
    QVERIFY(!page.GetPreviousBtn()->isEnabled() && page.GetNextBtn()->isEnabled());
    page.GetNextBtn()->click();
    // Two clicks go from 1/3 to 3/3; there the next button switches off instead of starting over.
    page.GetNextBtn()->click();
    QCOMPARE(page.GetCounterText(), QStringLiteral("3/3"));
    QVERIFY(page.GetPreviousBtn()->isEnabled() && !page.GetNextBtn()->isEnabled());
    // More text keeps the position; the same text changes nothing.
    page.SlotUpdateRawData(QStringLiteral("S a E S b E S c E S d"));
    // The added "S d" is a fourth transaction, still open. The total grows and the page stays at
    // the third.
    QCOMPARE(page.GetCounterText(), QStringLiteral("3/4"));
    page.GetPreviousBtn()->click();
    // The segment counts from 0 and the counter from 1, so one step back from 3/4 is segment 1,
    // shown as 2/4.
    QCOMPARE(page.GetCurrentSegment(), 1);
    // A rule edit rebuilds at once and tells the rule; fewer segments clamp the position.
    QSignalSpy changed(&page, &TransWizardDefinitionPage::SigParsingRuleChanged);
    page.GetAddRuleBtn()->click();
    QCOMPARE(changed.count(), 1);
    // The signal carries the rule as it is after the edit: it already holds the added text rule.
    QCOMPARE(changed.last().at(0).value<TransParsingRule>().GetJson()["text_rule"].size(), 1u);
    page.SlotUpdateRawData(QStringLiteral("S a E"), true);
    // The position was segment 1 and only one segment is left, so it falls back to segment 0,
    // shown as 1/1.
    QCOMPARE(page.GetCounterText(), QStringLiteral("1/1"));
    page.SlotUpdateRawData(QString(), true);
    QCOMPARE(page.GetCounterText(), QStringLiteral("--/--"));
    // With no segments the position rests at 0, not at -1.
    QCOMPARE(page.GetCurrentSegment(), 0);
}

// Here current is the expected list index, with -1 for "not in the list, index not checked". The
// column written holds the bare name that has to reach the record, without the language suffix
// that the box shows.
void tst_TransDefinitionPageSim::encodingList_data()
{
    QTest::addColumn<QString>("deviceEncoding");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("written");
    // The suffix has to come out as a blank and the language in brackets; the test spells the same
    // entry out by hand when it compares the list.
    const QString big5 = QStringLiteral("BIG-5") + TransWizardDefinitionPage::GetEncodeSubDesc(QStringLiteral("LANG_CHT"));
    QTest::newRow("none: UTF-8") << QString() << QStringLiteral("UTF-8") << 0 << QStringLiteral("UTF-8");
    QTest::newRow("a listed one becomes current") << QStringLiteral("BIG-5") << big5 << 1 << QStringLiteral("BIG-5");
    // The server names Korean "LANG_KRN": the item shows its suffix.
    QTest::newRow("Korean, with its suffix") << QStringLiteral("EUC-KR")
                                             << QStringLiteral("EUC-KR") +
                                                    TransWizardDefinitionPage::GetEncodeSubDesc(QStringLiteral("LANG_KRN"))
                                             << 4 << QStringLiteral("EUC-KR");
    // The name is kept even though the list does not offer it: opening and saving an old device
    // must not change its encoding.
    QTest::newRow("an unlisted name stays as typed") << QStringLiteral("CP-4711") << QStringLiteral("CP-4711") << -1
                                                      << QStringLiteral("CP-4711");
}

void tst_TransDefinitionPageSim::encodingList()
{
    QFETCH(QString, deviceEncoding);
    QFETCH(QString, shown);
    QFETCH(int, current);
    QFETCH(QString, written);
    TransWizardDefinitionPage page(nullptr);
    const QString big5 = QStringLiteral("BIG-5 (") + Text(StrTable::vtry_common_language_cht) + QLatin1Char(')');
    // Checked before the event loop has run, so the reply cannot have come yet: these two entries
    // are the ones the page starts with.
    QCOMPARE(Items(page.GetEncodingBox()), QStringList({"UTF-8=UTF-8", big5 + "=BIG-5"}));
    // Filled before the list comes: the list keeps the device's encoding.
    QStandardItemModel model;
    // The model takes ownership of the item on appendRow. The rule's role holds the JSON text
    // null, as for a device without a rule.
    auto *item = new QStandardItem;
    item->setData(deviceEncoding, POS_IDX_ENCODING);
    item->setData(QStringLiteral("null"), POS_IDX_PARSING_RULE);
    model.appendRow(item);
    page.InitItem(model.index(0, 0));
    QVERIFY(ListLoaded(page));
    // The server's six entries replace the first two and do not add to them; ISO-8859-1 has no
    // suffix. The indexes in the data rows count in this order: BIG-5 is 1, EUC-KR is 4.
    QCOMPARE(Items(page.GetEncodingBox()),
             QStringList({"UTF-8=UTF-8", big5 + "=BIG-5",
                          "GB2312 (" + Text(StrTable::vtry_common_language_chs) + ")=GB2312",
                          "Shift_JIS (" + Text(StrTable::vtry_common_language_jpn) + ")=Shift_JIS", "EUC-KR (" + Text(StrTable::vtry_common_language_krn) + ")=EUC-KR",
                          "ISO-8859-1=ISO-8859-1"}));
    QCOMPARE(page.GetEncodingBox()->currentText(), shown);
    if (current >= 0)
        QCOMPARE(page.GetEncodingBox()->currentIndex(), current);
    // Filling the page and replacing the list are not the user's edits, so the page has to stay
    // unchanged; otherwise closing the editor would ask about nothing.
    QVERIFY(!page.IsDirty());
    Json::Value device(Json::objectValue);
    page.FillParams(device);
    QCOMPARE(QString::fromStdString(device["encoding"].asString()), written);
}

// Covers a new device, what counts as a change, and what a commit does to it.
void tst_TransDefinitionPageSim::recordAndDirty()
{
    TransWizardDefinitionPage page(nullptr);
    QVERIFY(ListLoaded(page));
    // An invalid index stands for a device without a record: the page then writes UTF-8 and the
    // empty rule.
    page.InitItem(QModelIndex());
    QVERIFY(!page.IsDirty());
    Json::Value device(Json::objectValue);
    page.FillParams(device);
    QCOMPARE(device["encoding"].asString(), std::string("UTF-8"));
    QCOMPARE(device["pos_parsing_rule"], TransParsingRule::InitEmptyRule());
    // Index 2 is GB2312 in the server's list, a change from the current UTF-8.
    page.GetEncodingBox()->setCurrentIndex(2);
    QVERIFY(page.IsDirty());
    // Takes the current values as the new baseline, so the page is clean without being filled
    // again.
    page.CommitChange();
    QVERIFY(!page.IsDirty());
    // The rule is part of the page's state too: adding a row to its table marks the page as
    // changed, just as the encoding does.
    page.GetAddRuleBtn()->click();
    QVERIFY(page.IsDirty());
    page.CommitChange();
    QVERIFY(!page.IsDirty());
    // A typed name is written as typed.
    page.GetEncodingBox()->setCurrentText(QStringLiteral("KOI8-R"));
    page.FillParams(device);
    QCOMPARE(device["encoding"].asString(), std::string("KOI8-R"));
    // The same object was filled earlier with the empty rule; the new call replaced it with the
    // rule that holds the one added row.
    QCOMPARE(device["pos_parsing_rule"]["text_rule"].size(), 1u);
    // Collapsing hides only the table.
    page.show();
    page.GetExpandBtn()->click();
    QVERIFY(page.GetTextFilterTable()->isHidden() && page.GetAddRuleBtn()->isVisible());
    QCOMPARE(page.GetExpandBtn()->text(), Text(StrTable::transactions_def_collapse));
}

// The column disconnected tells whether the connection has to end, illegal whether the encoding
// field is marked, and first which entry has to head the list afterwards.
void tst_TransDefinitionPageSim::inputErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("disconnected");
    QTest::addColumn<bool>("illegal");
    QTest::addColumn<QString>("first");
    const QString none = QStringLiteral("[]");
    // One listed already (moved up, not doubled), one not, and entries of other kinds skipped.
    const QString two = QStringLiteral(R"([["GB2312","LANG_CHS"],["BIG-5","LANG_CHT"],[7,"x"],"Latin-1",["",""]])");
    const QString possible = Text(StrTable::transactions_def_possible_encodings);
    const QString chs = QStringLiteral("GB2312 (") + Text(StrTable::vtry_common_language_chs) + QLatin1Char(')');
    const QString cht = QStringLiteral("BIG-5 (") + Text(StrTable::vtry_common_language_cht) + QLatin1Char(')');
    QTest::newRow("0") << 0 << none << Text(StrTable::vtry_common_error_system) << true << false << "UTF-8";
    // The two sentences apart; without a suggestion, no empty list.
    QTest::newRow("1 with suggestions")
        << 1 << two
        << Text(StrTable::transactions_def_encoding_unsupported) + QStringLiteral(" ") +
               QString(possible).replace(QLatin1String("{0}"), chs + QStringLiteral(", ") + cht)
        << true << false << chs;
    QTest::newRow("1 without: the first sentence alone")
        << 1 << none << Text(StrTable::transactions_def_encoding_unsupported) << true << false << "UTF-8";
    // Nothing can be offered, so the user has to choose: the field is marked and the collection
    // stops.
    QTest::newRow("2 without suggestions") << 2 << none << Text(StrTable::transactions_def_check_encoding) << true
                                           << true << "UTF-8";
    // The server has an encoding to offer, so the page asks and keeps the connection meanwhile;
    // the field is not marked.
    QTest::newRow("2 with: asked first") << 2 << two << Text(StrTable::transactions_def_auto_adjust) << false << false
                                         << chs;
    // The server's names are its text, never markup of the box.
    QTest::newRow("1 with a name holding markup")
        << 1 << QStringLiteral(R"([["<b>K</b>&","LANG_JPN"]])")
        << Text(StrTable::transactions_def_encoding_unsupported) + QStringLiteral(" ") +
               QString(possible).replace("{0}", "<b>K</b>& (" + Text(StrTable::vtry_common_language_jpn) + ")")
        << true << false << "<b>K</b>& (" + Text(StrTable::vtry_common_language_jpn) + ")";
    // An unknown code brings no message and leaves the connection alone, but its suggestions are
    // still moved to the head of the list.
    QTest::newRow("another code: no message") << 9 << two << QString() << false << false << chs;
}

// Connects for real, then hands the error to the page's slot directly, so each code can be tried
// without making the server produce it.
void tst_TransDefinitionPageSim::inputErrors()
{
    QFETCH(int, code);
    QFETCH(QString, suggested);
    QFETCH(QString, message);
    QFETCH(bool, disconnected);
    QFETCH(bool, illegal);
    QFETCH(QString, first);
    TransWizardDefinitionPage page(nullptr);
    QVERIFY(ListLoaded(page));
    TransInputStreamClient client(&page, 0);
    Wire(page, client);
    // Set up before the click, so that the signal cannot come unobserved.
    QSignalSpy connected(&client, &TransInputStreamClient::SigConnected);
    page.GetCollectSwitch()->click();
    QVERIFY(connected.wait(kWaitMs));
    const int items = page.GetEncodingBox()->count();
    Json::Value list;
    QCOMPARE(VTRYJson::Parse(suggested.toStdString(), list), 0);
    page.SlotHandleInputError(code, list);
    QTextDocument shown;
    // The label's text is rich text. Rendering it shows whether a server name with brackets comes
    // out as characters; without a message the document stays empty, which is what code 9 expects.
    if (page.GetLastMessage())
        shown.setHtml(page.GetLastMessage()->GetMsgLabel()->text());
    QCOMPARE(shown.toPlainText(), message);
    QCOMPARE(page.GetEncodingBox()->itemText(0), first);
    // GB2312 and BIG-5 are in the list already, so moving them up leaves six entries. The name
    // with markup is new and makes seven.
    QCOMPARE(page.GetEncodingBox()->count(), items + (first.startsWith("<b>") ? 1 : 0));
    QCOMPARE(page.GetEncodingBox()->IsLegal(), !illegal);
    if (illegal) {
        // A refused rule beside the marked encoding: the page tells the pattern it refused (the
        // encoding above it, the first marked field of the page, does not hold the page back).
        page.GetTextFilterTable()->SetParsingRule(QString());
        QVERIFY(!page.ValidateValue());
        // The first pattern's cell holds a persistent editor, and this is the widget that the page
        // has to report as the invalid field.
        QWidget *editor = page.GetTextFilterTable()->indexWidget(page.GetTextFilterTable()->GetModel()->index(0, 0));
        QVERIFY(qobject_cast<BorvLineEdit *>(editor));
        QCOMPARE(page.GetInvalidField(), editor);
        QVERIFY(NamedReason(editor).startsWith(Text(StrTable::transactions_rule_table_text) +
                                                             QStringLiteral(" (")));
    }
    if (disconnected)
        QTRY_COMPARE_WITH_TIMEOUT(page.GetCollectSwitch()->GetStatus(), PLAY_BTN_STOPPED, kWaitMs);
    // Looked up on the server as well: 0 connections after an error that ends the collection,
    // still 1 after the others.
    QTRY_COMPARE_WITH_TIMEOUT(int(State()["connections"].size()), disconnected ? 0 : 1, kWaitMs);
    if (page.GetLastMessage())
        page.GetLastMessage()->close();
}

// Takes one connection through its whole life: connect, suggestion, pause, resume, clear,
// disconnect.
void tst_TransDefinitionPageSim::collectAndSuggestion()
{
    // Sets the simulated device to send BIG-5 and the server to suggest an encoding, while the
    // page still stands at UTF-8.
    Json::Value device(Json::objectValue);
    device["encoding"] = "BIG-5";
    device["suggest"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions_raw/device"), device)["success"].asBool());
    TransWizardDefinitionPage page(nullptr);
    QVERIFY(ListLoaded(page));
    // Created before anything is chosen on the page, so the client starts with UTF-8 and the later
    // change to BIG-5 can be told apart.
    TransInputStreamClient client(&page, 0);
    Wire(page, client);
    QCOMPARE(client.GetEncode(), QStringLiteral("UTF-8"));
    QSignalSpy connected(&client, &TransInputStreamClient::SigConnected);
    page.GetCollectSwitch()->click();
    QVERIFY(connected.wait(kWaitMs));
    QCOMPARE(page.GetCollectSwitch()->GetStatus(), PLAY_BTN_PLAYING);
    QVERIFY(page.GetCollectSwitch()->IsOn());
    // The device speaks BIG-5: the server suggests it; Yes takes it and polls with it.
    QTRY_VERIFY_WITH_TIMEOUT(page.GetLastMessage(), kWaitMs);
    // Emitted in place of a click on Yes; the message stays open and is closed further down.
    emit page.GetLastMessage()->SigYesClicked();
    QCOMPARE(page.GetEncodingBox()->currentData().toString(), QStringLiteral("BIG-5"));
    // The client has changed over by the time the signal returns, on the same connection, so the
    // next poll asks with BIG-5.
    QCOMPARE(client.GetEncode(), QStringLiteral("BIG-5"));
    QTRY_VERIFY_WITH_TIMEOUT(!page.GetRawData().isEmpty(), kWaitMs);
    QVERIFY(page.GetRawHtml().contains(QStringLiteral("STORE 12")));
    page.GetLastMessage()->close();

    QSignalSpy paused(&client, &TransInputStreamClient::SigPaused);
    // While it is collecting, a click pauses and does not disconnect; the next click resumes the
    // same connection. The switch counts as off while paused.
    page.GetCollectSwitch()->click();
    QVERIFY(paused.wait(kWaitMs));
    QCOMPARE(page.GetCollectSwitch()->GetStatus(), PLAY_BTN_PAUSED);
    QVERIFY(!page.GetCollectSwitch()->IsOn());
    QSignalSpy resumed(&client, &TransInputStreamClient::SigResumed);
    page.GetCollectSwitch()->click();
    QVERIFY(resumed.wait(kWaitMs));
    QCOMPARE(page.GetCollectSwitch()->GetStatus(), PLAY_BTN_PLAYING);
    // Clear empties both panes at once, before the server answers.
    page.GetClearBtn()->click();
    // No event loop turn lies between the click and this check, so the page empties itself without
    // waiting for the server.
    QVERIFY(page.GetRawData().isEmpty());
    QCOMPARE(page.GetCounterText(), QStringLiteral("--/--"));
    // (Its length is not compared: a poll after the clear collects the next line again.)
    QTRY_VERIFY_WITH_TIMEOUT(Called("ClearAnonymousDeviceData"), kWaitMs);
    QSignalSpy disconnected(&client, &TransInputStreamClient::SigDisconnected);
    // Ends the connection itself, unlike the switch, and the server has none left once the client
    // has told so.
    page.StopConnection();
    QVERIFY(disconnected.wait(kWaitMs));
    QCOMPARE(page.GetCollectSwitch()->GetStatus(), PLAY_BTN_STOPPED);
    QCOMPARE(int(State()["connections"].size()), 0);
}

// Only an encoding the server offers is taken: an item's text or its bare name; anything else
// typed is refused on the field with its reason, and switching the collection on sends nothing
// (no "FOO-99" reaches the device). Before the list has come, the device's own encoding stands.
void tst_TransDefinitionPageSim::encodingChoice_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("written");
    const QString big5 = QStringLiteral("BIG-5 (") + Text(StrTable::vtry_common_language_cht) + QLatin1Char(')');
    QTest::newRow("a listed name") << "Shift_JIS" << true << "Shift_JIS";
    // The item's text carries the language, but BIG-5 alone must be written.
    QTest::newRow("an item's text") << big5 << true << "BIG-5";
    QTest::newRow("a name of its own") << "FOO-99" << false << "";
    // Names are compared with their case: utf-8 is not the listed UTF-8.
    QTest::newRow("another case") << "utf-8" << false << "";
    QTest::newRow("blank") << "" << false << "";
}

void tst_TransDefinitionPageSim::encodingChoice()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, written);
    TransWizardDefinitionPage page(nullptr);
    page.resize(900, 600);
    page.show();
    QVERIFY(ListLoaded(page));
    TransInputStreamClient client(&page, 0);
    Wire(page, client);
    // The cast gives access to the field's own state, IsLegal(), besides its text.
    auto *edit = qobject_cast<BorvLineEdit *>(page.GetEncodingBox()->lineEdit());
    QVERIFY(edit);
    edit->clear();
    // Keyed in where the test's keyboard has the characters.
    bool ascii = true;
    for (const QChar c : typed)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, typed);
    else
        edit->setText(typed);
    // ValidateValue() judges the box and marks the field, while IsEncodingAccepted() judges a bare
    // string; both have to agree on the same text.
    QCOMPARE(page.ValidateValue(), accepted);
    QCOMPARE(page.IsEncodingAccepted(typed), accepted);
    if (accepted) {
        Json::Value device(Json::objectValue);
        page.FillParams(device);
        QCOMPARE(QString::fromStdString(device["encoding"].asString()), written);
        // An accepted entry leaves no field marked. The rest of the test is about refusals, hence
        // the return.
        QVERIFY(!page.GetInvalidField());
        return;
    }
    QCOMPARE(page.GetInvalidField(), static_cast<QWidget *>(edit));
    QVERIFY(!edit->IsLegal());
    // An empty field has its own reason; any other refused text gets the advice to choose from the
    // list.
    const QString reason = typed.isEmpty() ? Text(StrTable::extlang_fieldblank)
                                           : Text(StrTable::transactions_def_choose_encoding);
    QCOMPARE(NamedReason(edit), Text(StrTable::transactions_def_encoding) + QStringLiteral(": ") + reason);
    // The collection is not opened with it.
    QSignalSpy asked(&page, &TransWizardDefinitionPage::SigConnectBtnClicked);
    page.GetCollectSwitch()->click();
    // The refusal comes before the page even asks to connect. The client is wired, so a signal
    // here would have opened the connection, and the log checked below would show it.
    QCOMPARE(asked.count(), 0);
    QCOMPARE(page.GetCollectSwitch()->GetStatus(), PLAY_BTN_STOPPED);
    QVERIFY(!Called("ConnectAnonymousDevice"));
}

// Widgets need the QApplication that this macro sets up. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_TransDefinitionPageSim)
#include "tst_TransDefinitionPageSim.moc"
