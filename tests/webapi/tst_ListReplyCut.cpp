// What a list says of its load (ListReplyCut), from what the parse noted of the reply and what the
// list kept: a list the parse cut says how many the server listed, though the note may be of
// another list of the reply; a list cut by its own bound says so; a refused load stays refused;
// the note's words and counts.
#include <QtTest>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebApiInfo.h"

class tst_ListReplyCut : public QObject
{
    Q_OBJECT
private slots:
    void keptOf_data();
    void keptOf();
    void ofTheReply_data();
    void ofTheReply();
};

void tst_ListReplyCut::keptOf_data()
{
    QTest::addColumn<int>("parseState");  // ListReplyCut::State the parse noted
    QTest::addColumn<qulonglong>("parseListed");
    QTest::addColumn<qulonglong>("listed");
    QTest::addColumn<qulonglong>("kept");
    QTest::addColumn<int>("state");
    QTest::addColumn<qulonglong>("said");

    const qulonglong bound = VTRYJson::kMaxListElements;
    QTest::newRow("whole") << int(ListReplyCut::Whole) << 0ULL << 300ULL << 300ULL << int(ListReplyCut::Whole) << 0ULL;
    QTest::newRow("cut by the parse") << int(ListReplyCut::Cut) << 25000ULL << bound << bound
                                      << int(ListReplyCut::Cut) << 25000ULL;
    QTest::newRow("another list cut by the parse")
        << int(ListReplyCut::Cut) << 25000ULL << 40ULL << 40ULL << int(ListReplyCut::Whole) << 0ULL;
    QTest::newRow("cut by the parse, then by the list's bound")
        << int(ListReplyCut::Cut) << 25000ULL << bound << 4096ULL << int(ListReplyCut::Cut) << 25000ULL;
    QTest::newRow("cut by the list's bound") << int(ListReplyCut::Whole) << 0ULL << 3000ULL << 2000ULL
                                             << int(ListReplyCut::Cut) << 3000ULL;
    QTest::newRow("refused") << int(ListReplyCut::Refused) << 0ULL << 0ULL << 0ULL << int(ListReplyCut::Refused)
                             << 0ULL;
}

void tst_ListReplyCut::keptOf()
{
    QFETCH(int, parseState);
    QFETCH(qulonglong, parseListed);
    QFETCH(qulonglong, listed);
    QFETCH(qulonglong, kept);
    QFETCH(int, state);
    QFETCH(qulonglong, said);

    const ListReplyCut parsed = parseState == ListReplyCut::Cut       ? ListReplyCut::CutList(parseListed)
                                : parseState == ListReplyCut::Refused ? ListReplyCut::RefusedList()
                                                                      : ListReplyCut();
    const ListReplyCut cut = parsed.KeptOf(listed, kept);
    QCOMPARE(int(cut.GetState()), state);
    QCOMPARE(qulonglong(cut.GetListed()), said);
    const QString note = cut.Note(int(kept));
    switch (cut.GetState()) {
    case ListReplyCut::Whole:
        QVERIFY(note.isEmpty());
        break;
    case ListReplyCut::Cut:
        QCOMPARE(note, StrTable::LoadStr(StrTable::list_cut_note)
                           .arg(QLocale().toString(said))
                           .arg(QLocale().toString(int(kept))));
        break;
    case ListReplyCut::Refused:
        QCOMPARE(note, StrTable::LoadStr(StrTable::list_refused_note));
        break;
    }
}

void tst_ListReplyCut::ofTheReply_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<qulonglong>("cutLength");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<int>("state");

    QTest::newRow("whole") << true << 0ULL << false << int(ListReplyCut::Whole);
    QTest::newRow("a list cut") << true << 30000ULL << false << int(ListReplyCut::Cut);
    QTest::newRow("refused as too large") << false << 0ULL << true << int(ListReplyCut::Refused);
    // A failure for another cause (the server's error, the network) is no refusal of the list.
    QTest::newRow("failed") << false << 0ULL << false << int(ListReplyCut::Whole);
}

void tst_ListReplyCut::ofTheReply()
{
    QFETCH(bool, success);
    QFETCH(qulonglong, cutLength);
    QFETCH(bool, tooLarge);
    QFETCH(int, state);

    WebApiInfo info(QStringLiteral("BORV.Vantory.TimeLapse"), QStringLiteral("ListTask"), 1, 0,
                    Json::Value(Json::objectValue), {}, {}, {}, nullptr, BorvWebApi::REDIRECT_NONE);
    info.SetCutListLength(cutLength);
    info.SetRefusedAsLarge(tooLarge);
    const ListReplyCut cut = ListReplyCut::Of(&info, success);
    QCOMPARE(int(cut.GetState()), state);
    QCOMPARE(qulonglong(cut.GetListed()), state == ListReplyCut::Cut ? cutLength : 0ULL);
    QVERIFY(ListReplyCut::Of(nullptr, success).IsWhole());
}

QTEST_MAIN(tst_ListReplyCut)
#include "tst_ListReplyCut.moc"
