// Combo box: the tooltip every item gets shows the item's text exactly as written, also when
// the text (a name from the server) looks like markup.
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/BorvComboBox.h"

class tst_ComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void itemToolTipShowsTextAsWritten_data();
    void itemToolTipShowsTextAsWritten();
};

void tst_ComboBox::itemToolTipShowsTextAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain name") << QStringLiteral("North entrance");
    QTest::newRow("bold markup") << QStringLiteral("<b>Lobby</b>");
    QTest::newRow("image tag") << QStringLiteral("<img src=\"x.png\">Door");
    QTest::newRow("entity") << QStringLiteral("Gate &amp; yard");
}

void tst_ComboBox::itemToolTipShowsTextAsWritten()
{
    QFETCH(QString, text);
    BorvComboBox combo;
    combo.addItem(QStringLiteral("first"), 1);
    combo.addItem(text, 2);
    QCOMPARE(combo.itemText(1), text);
    QCOMPARE(ShownToolTip(combo.itemData(1, Qt::ToolTipRole).toString()), text);
}

QTEST_MAIN(tst_ComboBox)
#include "tst_ComboBox.moc"
