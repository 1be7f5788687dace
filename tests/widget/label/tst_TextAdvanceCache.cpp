// Text advance cache: its answers are QFontMetricsF::horizontalAdvance's for the same font and
// text, whatever was asked before in another font; it stays bounded.

#include <QFontMetricsF>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/label/TextAdvanceCache.h"

namespace {

QFont AdvanceCaseFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

class tst_TextAdvanceCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // Each row is asked twice (the second answer comes from the cache) after the same text in
    // other fonts, which must not answer for it.
    void answersAsTheFontMetrics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("a camera name") << QStringLiteral("Parking lot, north gate") << "DejaVu Sans" << 12 << false;
        QTest::newRow("bold") << QStringLiteral("Parking lot, north gate") << "DejaVu Sans" << 12 << true;
        QTest::newRow("larger") << QStringLiteral("Parking lot, north gate") << "DejaVu Sans" << 16 << false;
        QTest::newRow("another family") << QStringLiteral("Parking lot, north gate") << "DejaVu Serif" << 12
                                        << false;
        QTest::newRow("kerned pair") << QStringLiteral("AVATAR Wa") << "DejaVu Sans" << 14 << false;
        QTest::newRow("not Latin") << QStringLiteral("\u5165\u53e3\u30ab\u30e1\u30e9") << "DejaVu Sans" << 12
                                   << false;
        QTest::newRow("empty text") << QString() << "DejaVu Sans" << 12 << false;
    }
    void answersAsTheFontMetrics()
    {
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        const QFont font = AdvanceCaseFont(family, pixelSize, bold);
        TextAdvanceCache::Advance(AdvanceCaseFont(family, pixelSize + 3, !bold), text);
        TextAdvanceCache::Advance(AdvanceCaseFont(QStringLiteral("DejaVu Sans Mono"), pixelSize, bold), text);

        const qreal expected = QFontMetricsF(font).horizontalAdvance(text);
        QCOMPARE(TextAdvanceCache::Advance(font, text), expected);
        QCOMPARE(TextAdvanceCache::Advance(font, text), expected);
    }

    void staysBounded()
    {
        const QFont font = AdvanceCaseFont(QStringLiteral("DejaVu Sans"), 12, false);
        for (int i = 0; i < TextAdvanceCache::kMostKept + 10; ++i) {
            TextAdvanceCache::Advance(font, QString::number(i));
        }
        QVERIFY(TextAdvanceCache::Size() <= TextAdvanceCache::kMostKept);
        // Started again, it still answers as the metrics.
        QCOMPARE(TextAdvanceCache::Advance(font, QStringLiteral("12")), QFontMetricsF(font).horizontalAdvance("12"));
    }
};

QTEST_MAIN(tst_TextAdvanceCache)
#include "tst_TextAdvanceCache.moc"
