// Choosing the style sheet rules that can select some widgets: which selectors keep a rule, that
// rules keep their order and text, and that a sheet the reading cannot follow comes back whole.
#include <QtTest>

#include "core/StyleSheetRules.h"

// Tests of StyleSheetRules::Pick in two groups: sheets it can read, where only some rules come
// back, and sheets it cannot, where the text comes back as it was.
class tst_StyleSheetRules : public QObject
{
    Q_OBJECT
private slots:
    void picks_data();
    void picks();
    void unreadableSheetComesBackWhole_data();
    void unreadableSheetComesBackWhole();
};

namespace {

// Empty parts are skipped, so an empty text gives an empty set and not a set holding one empty
// string.
QSet<QString> Set(const QString &words)
{
    const QStringList list = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

}  // namespace

// The classes column lists a widget's class along with its bases, and names lists object names.
// Each sheet mixes rules that must stay with rules that must go, except where the row is about
// keeping all or having none.
void tst_StyleSheetRules::picks_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("classes");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QStringList>("expected");

    const QString label = QStringLiteral("QLabel QFrame QWidget");
    QTest::newRow("type of the widget or a base")
        << "QFrame { a: 1; }\nQComboBox { a: 2; }" << label << "" << QStringList{"QFrame { a: 1; }"};
    // None of these selectors names a class or an object, so nothing rules them out for any
    // widget.
    QTest::newRow("no type, universal")
        << "* { a: 1; }\n:hover { a: 2; }\n[flat=\"true\"] { a: 3; }" << label << ""
        << QStringList{"* { a: 1; }", ":hover { a: 2; }", "[flat=\"true\"] { a: 3; }"};
    // An id has to be among the names even when the type fits: QLabel#Other goes although QLabel
    // is a listed class.
    QTest::newRow("id") << "#Logo { a: 1; }\nQLabel#Other { a: 2; }\nQLabel#Logo:hover { a: 3; }" << label
                        << "Logo" << QStringList{"#Logo { a: 1; }", "QLabel#Logo:hover { a: 3; }"};
    QTest::newRow("class selector") << "QPushButton.QPushButton { a: 1; }\n.BorvButton { a: 2; }"
                                    << "QPushButton QAbstractButton QWidget"
                                    << "" << QStringList{"QPushButton.QPushButton { a: 1; }"};
    // The ancestors and siblings a selector names are widgets of the window too.
    QTest::newRow("every compound")
        << "BorvLineEdit QLabel { a: 1; }\nQLabel BorvLineEdit { a: 2; }\n"
           "QWidget > BorvMenu { a: 3; }\nBorvMenu>QLabel { a: 4; }\nQFrame > * QLabel { a: 5; }\n"
           "#Logo>QLabel { a: 6; }\n#Other QLabel { a: 7; }\nBorvMenu + QLabel { a: 8; }\n"
           "QWidget ~ QLabel:hover { a: 9; }\nBorvMenu QLabel, QFrame QFrame { a: 10; }"
        << label << "Logo"
        << QStringList{"QFrame > * QLabel { a: 5; }", "#Logo>QLabel { a: 6; }",
                       "QWidget ~ QLabel:hover { a: 9; }", "BorvMenu QLabel, QFrame QFrame { a: 10; }"};
    // One selector that can match keeps the rule, and the rule keeps its full text, the BorvMenu
    // part included.
    QTest::newRow("one selector of a list")
        << "BorvMenu, QLabel:disabled { a: 1; }\nBorvMenu, BorvTabBar { a: 2; }" << label << ""
        << QStringList{"BorvMenu, QLabel:disabled { a: 1; }"};
    // Each selector of a list is read on its own, the comma ending one and starting the next.
    QTest::newRow("list without spaces")
        << "BorvMenu,QLabel { a: 1; }\nBorvMenu,BorvTabBar { a: 2; }\nQLabel ,BorvMenu { a: 3; }\n"
           "QLabel BorvMenu ,BorvTabBar { a: 4; }"
        << label << "" << QStringList{"BorvMenu,QLabel { a: 1; }", "QLabel ,BorvMenu { a: 3; }"};
    // A comma or a name inside an attribute's value neither splits the list nor names a class.
    QTest::newRow("attribute value")
        << "BorvMenu[tag=\"x, QLabel\"] { a: 1; }\nQLabel[tag='a b.c #d'] { a: 2; }" << label << ""
        << QStringList{"QLabel[tag='a b.c #d'] { a: 2; }"};
    // Pseudo-states and sub-controls are not class names.
    QTest::newRow("pseudo and sub-control")
        << "QCheckBox::indicator:!checked { a: 1; }\nQCheckBox:hover.Other { a: 2; }"
        << "QCheckBox QAbstractButton QWidget"
        << "" << QStringList{"QCheckBox::indicator:!checked { a: 1; }"};
    // A style sheet writes the :: of a C++ namespace as --, so Ns--Panel has to be matched with
    // the class name Ns::Panel.
    QTest::newRow("namespaced class") << "Ns--Panel { a: 1; }\nNs--Other { a: 2; }"
                                      << "Ns::Panel QWidget"
                                      << "" << QStringList{"Ns--Panel { a: 1; }"};
    // An escaped name is not looked at: the rule stays.
    QTest::newRow("escaped name kept")
        << "Q\\:Label { a: 1; }" << label << "" << QStringList{"Q\\:Label { a: 1; }"};
    // The commented-out BorvMenu rule must not be read as a rule. A comment between a selector and
    // its block belongs to the rule's text and stays.
    QTest::newRow("comments between rules go, inside stay")
        << "/* head */\nQLabel /* x */ { a: 1; /* why */ }\n/* BorvMenu { } */\nQFrame { a: 2; }" << label
        << "" << QStringList{"QLabel /* x */ { a: 1; /* why */ }", "QFrame { a: 2; }"};
    // A brace inside a string neither opens nor closes a block. If the one in the BorvMenu rule
    // did, the rest of that rule would be read as the start of the next selector and QFrame would
    // be lost.
    QTest::newRow("braces in strings")
        << "QLabel { qproperty-text: \"}{\"; }\nBorvMenu { a: '}'; }\nQFrame { a: 2; }" << label << ""
        << QStringList{"QLabel { qproperty-text: \"}{\"; }", "QFrame { a: 2; }"};
    // Order matters because, of rules with equal weight, the later one wins in a style sheet.
    QTest::newRow("order kept")
        << "QWidget { a: 1; }\nBorvMenu { a: 2; }\nQLabel { a: 3; }\nQWidget:hover { a: 4; }" << label << ""
        << QStringList{"QWidget { a: 1; }", "QLabel { a: 3; }", "QWidget:hover { a: 4; }"};
    // No rules give an empty list, unlike an unreadable sheet, which gives a list with one item.
    QTest::newRow("empty sheet") << "" << label << "" << QStringList{};
    QTest::newRow("comments only") << "/* a */ /* b */\n" << label << "" << QStringList{};
}

void tst_StyleSheetRules::picks()
{
    QFETCH(QString, sheet);
    QFETCH(QString, classes);
    QFETCH(QString, names);
    QFETCH(QStringList, expected);
    // Lists are compared item by item, so both the order and the exact text of the rules are
    // checked.
    QCOMPARE(StyleSheetRules::Pick(sheet, Set(classes), Set(names)), expected);
}

// Most rows also hold a BorvMenu rule or part of one, which the classes used below would drop if
// the sheet were readable.
void tst_StyleSheetRules::unreadableSheetComesBackWhole_data()
{
    QTest::addColumn<QString>("sheet");
    // The first rule is complete, but one broken rule is enough to give up choosing for the entire
    // sheet.
    QTest::newRow("block not closed") << "QLabel { a: 1; }\nBorvMenu { a: 2;";
    QTest::newRow("comment not closed") << "BorvMenu { a: 1; }\n/* QLabel { a: 2; }";
    // The open comment swallows the closing brace, so the block has no end either.
    QTest::newRow("comment not closed in a block") << "BorvMenu { a: 1; /* }";
    QTest::newRow("string not closed") << "BorvMenu { a: \"1; }\nQLabel { a: 2; }";
    QTest::newRow("at-rule") << "@media screen { BorvMenu { a: 1; } }";
    QTest::newRow("block in a block") << "BorvMenu { QLabel { a: 1; } }";
    // The second closing brace matches no opening one, so what follows it can no longer be divided
    // into rules with certainty.
    QTest::newRow("brace outside a rule") << "BorvMenu { a: 1; } }\nQLabel { a: 2; }";
    QTest::newRow("selector without a block") << "QLabel { a: 1; }\nBorvMenu";
    QTest::newRow("declaration outside a rule") << "color: red;\nBorvMenu { a: 1; }";
}

void tst_StyleSheetRules::unreadableSheetComesBackWhole()
{
    QFETCH(QString, sheet);
    // The result is one item equal to the input, so a caller that applies what it gets still
    // applies each rule.
    QCOMPARE(StyleSheetRules::Pick(sheet, Set(QStringLiteral("QLabel QWidget")), {}), QStringList{sheet});
}

// Runs without an application object, which is enough for work on strings and sets.
QTEST_APPLESS_MAIN(tst_StyleSheetRules)
#include "tst_StyleSheetRules.moc"
