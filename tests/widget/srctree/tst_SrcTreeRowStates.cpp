// The source tree's record of its rows: names folded once must match and order exactly as
// QString's case-insensitive search and comparison do on the names themselves (letters whose
// folding is special, other scripts, characters beyond the basic plane); the record of a tree
// (parents, children, which rows the lookups list) and its hidden states, which reach Qt only
// on a change.

#include <QtTest>
#include <QTreeWidget>

#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/SrcTreeItem.h"
#include "widget/srctree/SrcTreeRowStates.h"

namespace {

// Comparisons of strings promise the sign of their result and not its size, so results are reduced
// to -1, 0 or 1 before they are compared. For example -7 and -1 both become -1.
int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

// The first two pairs of slots check the folding of names against QString, and the rest check the
// record built from a tree: its links and states, a run of searches on one record, and names
// changed between two reads.
class tst_SrcTreeRowStates : public QObject
{
    Q_OBJECT
private slots:
    void foldedMatching_data();
    void foldedMatching();
    void foldedOrder_data();
    void foldedOrder();
    void readsTree();
    void matchesAcrossTexts_data();
    void matchesAcrossTexts();
    void renamedRowsMatchTheirName_data();
    void renamedRowsMatchTheirName();
};

// No expected outcome is listed here, because the test takes it from QString. The names describe
// what makes a pair hard and not what the answer is.
void tst_SrcTreeRowStates::foldedMatching_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << "Camera 77" << "ERA 7";
    QTest::newRow("ascii, no match") << "Camera 77" << "era 8";
    // An empty text is contained in every name, so the search has to report a match without having
    // a first letter to look for.
    QTest::newRow("empty text") << "Gate" << "";
    // A fold that turned one letter into two would make these texts match. Whether they do is
    // decided by QString, and the fold has to agree.
    QTest::newRow("sharp s and ss") << QString::fromUtf8("Straße") << "SS";
    QTest::newRow("sharp s and capital sharp s") << QString::fromUtf8("Straße") << QString::fromUtf8("ẞ");
    QTest::newRow("final sigma") << QString::fromUtf8("ΟΔΟΣ") << QString::fromUtf8("οδος");
    QTest::newRow("dotted capital i") << QString::fromUtf8("İzmir") << "izmir";
    QTest::newRow("dotless i") << QString::fromUtf8("Kapı") << "KAPI";
    QTest::newRow("cyrillic") << QString::fromUtf8("Склад 3") << QString::fromUtf8("СКЛАД");
    QTest::newRow("full width") << QString::fromUtf8("ＧＡＴＥ") << QString::fromUtf8("ｇａｔｅ");
    // These letters take two UTF-16 units each, so they can only be folded as pairs. Folding unit
    // by unit would leave them unchanged and lose the match.
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("Door 𐐀𐐁") << QString::fromUtf8("𐐨𐐩");
    QTest::newRow("single letter") << QString::fromUtf8("Ärzte") << QString::fromUtf8("ä");
    QTest::newRow("longer than the name") << "Gate" << "Gate 2";
    QTest::newRow("the whole name") << "Gate"
                                    << "gATE";
    QTest::newRow("at the end") << "Camera 77"
                                << "77";
    QTest::newRow("at the start") << "Camera 77"
                                  << "c";
    // The letters "a 7" match at the end of the name and then the name is over while the text
    // still has a 7. The search must stop at the end and report no match.
    QTest::newRow("running past the end") << "Camera 7"
                                          << "a 77";
    // At the first a of "aaab" the third letter fails (a against b). The search has to try again
    // one letter further on, where "aab" fits. Skipping the letters already looked at would miss
    // it.
    QTest::newRow("first letter repeated") << "Camera aaab"
                                           << "aab";
    QTest::newRow("first letter only before") << "Camera 8"
                                              << "c8";
}

// The expected answer is asked of QString twice: once against a plain search on folded strings,
// and once against the record's own search on a tree with a single row.
void tst_SrcTreeRowStates::foldedMatching()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QString folded = SrcTreeRowStates::Fold(text);
    QCOMPARE(folded.isEmpty() || SrcTreeRowStates::Fold(name).contains(folded),
             name.contains(text, Qt::CaseInsensitive));
    // The record's own search, on a row of that name.
    QTreeWidget tree;
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    SrcTreeRowStates states;
    states.Read(&tree);
    // Matches takes a text that is already folded, so the caller folds a search text once and not
    // again for each row. Index 0 is the only row of this tree.
    QCOMPARE(states.Matches(0, folded), name.contains(text, Qt::CaseInsensitive));
}

void tst_SrcTreeRowStates::foldedOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("case only") << "lobby_0" << "Lobby_0";
    // After the common "gate" the underscore (95) meets a space (32), so the longer name comes
    // first. A prefix does not simply sort ahead here.
    QTest::newRow("prefix") << "Gate_0" << "gate 2_0";
    // The underscore (95) lies between the capital A (65) and the small a (97). A fold to small
    // letters puts "Gate_0" first, while a fold to capitals would put it last.
    QTest::newRow("underscore against letters") << "Gate_0" << "GateA_0";
    // Digits compare as characters and not as numbers: 1 is less than 9, so "camera 10_3" comes
    // before "camera 9_3".
    QTest::newRow("digits") << "Camera 10_3" << "camera 9_3";
    QTest::newRow("sharp s") << QString::fromUtf8("Straße_0") << "STRASSE_0";
    QTest::newRow("greek") << QString::fromUtf8("ΟΔΟΣ_0") << QString::fromUtf8("οδοσ_0");
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("𐐀_0") << QString::fromUtf8("𐐩_0");
}

// The folded strings are compared with an ordinary, case-sensitive comparison. Its sign has to
// equal QString's case-insensitive one, and the opposite one when the two sides are swapped.
void tst_SrcTreeRowStates::foldedOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    const int folded = Sign(SrcTreeRowStates::Fold(a).compare(SrcTreeRowStates::Fold(b)));
    QCOMPARE(folded, Sign(QString::compare(a, b, Qt::CaseInsensitive)));
    QCOMPARE(-folded, Sign(QString::compare(b, a, Qt::CaseInsensitive)));
}

// The tree has two top rows. The category holds the fisheye and the gate, the fisheye holds the
// region, and the region holds one row more, which makes six rows on up to four levels.
void tst_SrcTreeRowStates::readsTree()
{
    QTreeWidget tree;
    tree.setColumnCount(4);
    auto *category = new QTreeWidgetItem(QStringList{"Cameras"});
    category->setData(COL_TYPE, Qt::EditRole, -1);
    auto *fisheye = new QTreeWidgetItem(category, QStringList{"Fish EYE"});
    auto *region = new QTreeWidgetItem(fisheye, QStringList{"Panorama"});
    new QTreeWidgetItem(region, QStringList{"Deeper"});
    auto *gate = new QTreeWidgetItem(category, QStringList{"Gate"});
    gate->setData(COL_ITEM_ID, Qt::EditRole, 12);
    gate->setData(COL_CRV_ID, Qt::EditRole, 3);
    auto *flat = new QTreeWidgetItem(QStringList{"Layout"});
    flat->setData(COL_TYPE, Qt::EditRole, 11);
    tree.addTopLevelItems({category, flat});
    // The row is hidden after the tree took it over, because setHidden has no effect on an item
    // that is in no tree.
    gate->setHidden(true);

    SrcTreeRowStates states;
    QVERIFY(!states.IsValid());
    states.Read(&tree);
    QVERIFY(states.IsValid());
    QCOMPARE(states.Count(), 6);
    const int c = states.IndexOf(category);
    const int f = states.IndexOf(fisheye);
    const int g = states.IndexOf(gate);
    // The links between rows are indexes into the record, not pointers: the category's first child
    // is the fisheye, the next sibling of the fisheye is the gate, and the gate's parent is the
    // category again.
    QCOMPARE(states.At(c).firstChild, f);
    QCOMPARE(states.At(f).nextSibling, g);
    QCOMPARE(states.At(g).parent, c);
    QCOMPARE(states.At(f).folded, QStringLiteral("fish eye"));
    // Listed as the lookups list rows: not the category row, not a row three levels down.
    QVERIFY(!states.At(c).listed);
    QVERIFY(states.At(states.IndexOf(flat)).listed);
    QVERIFY(states.At(states.IndexOf(region)).listed);
    QVERIFY(!states.At(states.IndexOf(region->child(0))).listed);
    QVERIFY(states.At(g).hidden);
    QVERIFY(!states.AllChildrenHidden(c));
    QVERIFY(states.Matches(g, SrcTreeRowStates::Fold(QStringLiteral("GA"))));
    // The key joins the item id 12 and the server id 3, set above in COL_ITEM_ID and COL_CRV_ID,
    // with an underscore.
    QCOMPARE(states.Key(g), QStringLiteral("12_3"));

    // SetHidden changes the record and the widget's row together. The gate was hidden from the
    // start, so hiding the fisheye is what makes all children of the category hidden.
    states.SetHidden(f, true);
    QVERIFY(fisheye->isHidden());
    QVERIFY(states.AllChildrenHidden(c));
    // A row hidden behind the record's back is read again on request.
    gate->setHidden(false);
    QVERIFY(states.At(g).hidden);
    states.ReadHidden(g);
    QVERIFY(!states.At(g).hidden);
    states.Invalidate();
    QVERIFY(!states.IsValid());
    QCOMPARE(states.Count(), 0);
}

// A run of texts matched one after the other (each keystroke's pass): every row's outcome is
// QString's case-insensitive containment of that text, whether the text grows, shrinks, changes
// otherwise or stays, and after the rows are read again with a row renamed.
void tst_SrcTreeRowStates::matchesAcrossTexts_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("renamed");
    QTest::newRow("narrowed at the end") << QStringList{"c", "ca", "cam"} << false;
    QTest::newRow("narrowed at the front") << QStringList{"a", "ga", "gat"} << false;
    // Each step drops rows: 7 is in both cameras, 77 only in "Camera 77", and 777 in neither.
    QTest::newRow("narrowed by repeating") << QStringList{"7", "77", "777"} << false;
    QTest::newRow("widened at the front") << QStringList{"gate", "ate", "e"} << false;
    QTest::newRow("widened to nothing") << QStringList{"att", ""} << false;
    QTest::newRow("from nothing") << QStringList{"", "te", ""} << false;
    QTest::newRow("neither narrower nor wider") << QStringList{"ga", "lo", "ob", "ga"} << false;
    QTest::newRow("the same text again") << QStringList{"ic", "ic"} << false;
    QTest::newRow("folded letters") << QStringList{QString::fromUtf8("ß"), "SS", QString::fromUtf8("ẞ")}
                                    << false;
    // After "zzz" no row matches. The shorter "z" has to bring "zz top" back, so the empty outcome
    // must not be carried over.
    QTest::newRow("nothing matching, narrowed, widened") << QStringList{"zz", "zzz", "z", "a"} << false;
    // Lobby does not match "ga", but as Gallery it matches "gal". Looking only at the rows that
    // matched the text before would miss it, so outcomes from before the second read must not
    // count.
    QTest::newRow("read again, then narrowed") << QStringList{"ga", "gal"} << true;
    QTest::newRow("read again, then widened") << QStringList{"lob", "l"} << true;
}

// One record goes through all texts in turn and is not made anew for each, so whatever it keeps
// from one text is there when the next one is matched.
void tst_SrcTreeRowStates::matchesAcrossTexts()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, renamed);
    QTreeWidget tree;
    QStringList names{"Gate",  "Lobby", "Attic", "Camera 77", "Camera 7", QString::fromUtf8("Straße"),
                      "zz top"};
    auto *top = new QTreeWidgetItem(QStringList{"Cameras"});
    for (const QString &name : names)
        new QTreeWidgetItem(top, QStringList{name});
    tree.addTopLevelItem(top);
    // The record lists the parent ahead of its children, so with the top row's name in front,
    // names.at(i) is the name of row i. That is also why child(1), the Lobby row, is names[2]
    // below.
    names.prepend(top->text(0));
    SrcTreeRowStates states;
    states.Read(&tree);
    for (int t = 0; t < texts.size(); ++t) {
        const QString &text = texts.at(t);
        if (renamed && t == 1) {
            // A row renamed between two keystrokes: the owner has the rows read again.
            top->child(1)->setText(0, QStringLiteral("Gallery"));
            names[2] = QStringLiteral("Gallery");
            states.Invalidate();
            states.Read(&tree);
        }
        states.MatchAll(SrcTreeRowStates::Fold(text));
        for (int i = 0; i < states.Count(); ++i) {
            QVERIFY2(states.Matched(i) == names.at(i).contains(text, Qt::CaseInsensitive),
                     qPrintable(text + QLatin1String(" in ") + names.at(i)));
        }
    }
}

// A row's fold is kept with its values, which its copies share: a row renamed after a read, or
// a renamed copy, matches its new name at the next read and the others keep theirs.
void tst_SrcTreeRowStates::renamedRowsMatchTheirName_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("renameCopy");
    QTest::newRow("set in the tree") << "set" << false;
    QTest::newRow("stored out of the tree") << "store" << false;
    QTest::newRow("copy set in its tree") << "set" << true;
    QTest::newRow("copy stored out of its tree") << "store" << true;
}

// Two trees hold a row and its copy, each with a record of its own. One of the two is renamed, and
// after both trees are read again only its record may know the new name.
void tst_SrcTreeRowStates::renamedRowsMatchTheirName()
{
    QFETCH(QString, how);
    QFETCH(bool, renameCopy);
    QTreeWidget tree;
    QTreeWidget other;
    auto *row = new SrcTreeItem();
    row->setData(COL_NAME, Qt::EditRole, QStringLiteral("Gate"));
    tree.addTopLevelItem(row);
    SrcTreeRowStates states;
    states.Read(&tree);
    QVERIFY(states.Matches(0, SrcTreeRowStates::Fold(QStringLiteral("GATE"))));
    // The copy is made after the first read, when the fold of "Gate" has already been worked out,
    // so the copy starts with whatever the row kept of it.
    auto *copy = static_cast<SrcTreeItem *>(row->clone());
    other.addTopLevelItem(copy);
    SrcTreeRowStates copyStates;
    copyStates.Read(&other);
    QVERIFY(copyStates.Matches(0, QStringLiteral("gate")));

    SrcTreeItem *renamed = renameCopy ? copy : row;
    QTreeWidget &renamedTree = renameCopy ? other : tree;
    if (how == QLatin1String("store")) {
        // The row leaves the tree for the direct store and belongs to nobody until it is added
        // back. It was the only top row, so it returns at index 0, which the checks below use.
        renamedTree.takeTopLevelItem(0);
        QVERIFY(renamed->StoreText(COL_NAME, QStringLiteral("Porch")));
        renamedTree.addTopLevelItem(renamed);
    } else {
        renamed->setData(COL_NAME, Qt::EditRole, QStringLiteral("Porch"));
    }
    states.Invalidate();
    states.Read(&tree);
    copyStates.Invalidate();
    copyStates.Read(&other);
    // From here on the checks speak of the renamed and the kept side, whichever tree that is, so
    // the same four lines serve all data rows.
    SrcTreeRowStates &renamedStates = renameCopy ? copyStates : states;
    SrcTreeRowStates &keptStates = renameCopy ? states : copyStates;
    QVERIFY(renamedStates.Matches(0, QStringLiteral("porch")));
    QVERIFY(!renamedStates.Matches(0, QStringLiteral("gate")));
    QVERIFY(keptStates.Matches(0, QStringLiteral("gate")));
    QVERIFY(!keptStates.Matches(0, QStringLiteral("porch")));
}

// The macro supplies main(). The moc file is included below because the test class is declared in
// a source file, and its meta-object code needs the class definition.
QTEST_MAIN(tst_SrcTreeRowStates)
#include "tst_SrcTreeRowStates.moc"
