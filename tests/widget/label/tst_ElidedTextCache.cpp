// Elided text cache: its answers are QFontMetrics::elidedText's for the same font, resolution,
// text, mode and width, whatever was asked before, through a widget or a painter; it stays
// bounded.

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/label/ElidedTextCache.h"

namespace {

QFont ElideCaseFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

const QString kElideCaseLong = QStringLiteral("Parking lot, north gate and the long driveway");

}  // namespace

class tst_ElidedTextCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // Each row is asked twice (the second answer comes from the cache) after the same text at the
    // same width in another font and mode, which must not answer for it.
    void answersAsTheFontMetrics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("mode");
        QTest::newRow("fits") << QStringLiteral("Recording") << 200 << 12 << false << int(Qt::ElideRight);
        QTest::newRow("elided at the right") << kElideCaseLong << 120 << 12 << false << int(Qt::ElideRight);
        QTest::newRow("bold, elided") << kElideCaseLong << 120 << 12 << true << int(Qt::ElideRight);
        QTest::newRow("larger, elided") << kElideCaseLong << 120 << 16 << false << int(Qt::ElideRight);
        QTest::newRow("elided in the middle") << kElideCaseLong << 120 << 12 << false << int(Qt::ElideMiddle);
        QTest::newRow("elided at the left") << kElideCaseLong << 120 << 12 << false << int(Qt::ElideLeft);
        QTest::newRow("no room") << kElideCaseLong << 0 << 12 << false << int(Qt::ElideRight);
        QTest::newRow("empty text") << QString() << 50 << 12 << false << int(Qt::ElideRight);
        QTest::newRow("one pixel short")
            << QStringLiteral("Go To") << -1 << 12 << false << int(Qt::ElideRight);
    }
    void answersAsTheFontMetrics()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(int, mode);
        QLabel widget;
        widget.setFont(ElideCaseFont(pixelSize, bold));
        if (width < 0) {
            // Just below the text's own width: the answer is elided, one pixel more would not be.
            width = widget.fontMetrics().horizontalAdvance(text) - 1;
        }
        QLabel other;
        other.setFont(ElideCaseFont(pixelSize + 3, !bold));
        ElidedTextCache::Elide(&other, text, width, Qt::TextElideMode(mode));
        ElidedTextCache::Elide(&widget, text, width, mode == Qt::ElideRight ? Qt::ElideLeft : Qt::ElideRight);

        const QString expected = widget.fontMetrics().elidedText(text, Qt::TextElideMode(mode), width);
        QCOMPARE(ElidedTextCache::Elide(&widget, text, width, Qt::TextElideMode(mode)), expected);
        QCOMPARE(ElidedTextCache::Elide(&widget, text, width, Qt::TextElideMode(mode)), expected);

        QImage image(300, 40, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setFont(widget.font());
        QCOMPARE(ElidedTextCache::Elide(&painter, text, width, Qt::TextElideMode(mode)),
                 painter.fontMetrics().elidedText(text, Qt::TextElideMode(mode), width));
    }

    void staysBounded()
    {
        QLabel widget;
        widget.setFont(ElideCaseFont(12, false));
        for (int i = 0; i < 5000; ++i) {
            ElidedTextCache::Elide(&widget, QStringLiteral("Camera %1 of the east wing").arg(i), 80);
        }
        QVERIFY(ElidedTextCache::Size() <= 4096);
        const QString text = QStringLiteral("Camera 4999 of the east wing");
        QCOMPARE(ElidedTextCache::Elide(&widget, text, 80),
                 widget.fontMetrics().elidedText(text, Qt::ElideRight, 80));
    }
};

QTEST_MAIN(tst_ElidedTextCache)
#include "tst_ElidedTextCache.moc"
