// A text's bound holds for its UTF-8 as kept and sent: bytes that are no UTF-8 (each 0xFF
// becomes U+FFFD, three bytes) are bounded after decoding, and no cut ends inside a character.
#include <QtTest>

#include <string>

#include "core/TextBound.h"

class tst_TextBound : public QObject
{
    Q_OBJECT

private slots:
    void fromUtf8_data();
    void fromUtf8();
};

void tst_TextBound::fromUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("bound");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short ASCII") << QByteArray("IO-8") << 256 << QStringLiteral("IO-8");
    QTest::newRow("ASCII cut") << QByteArray(300, 'a') << 256 << QString(256, QLatin1Char('a'));
    QTest::newRow("0xFF bytes: three each once decoded")
        << QByteArray(240, '\xff') << 256 << QString(85, QChar(0xFFFD));
    QTest::newRow("three-byte characters not split")
        << QString(100, QChar(0x4E2D)).toUtf8() << 256 << QString(85, QChar(0x4E2D));
    QTest::newRow("a pair kept whole or left out")
        << (QByteArray("ab") + QString::fromUcs4(U"\U0001F600").toUtf8()) << 5 << QStringLiteral("ab");
    QTest::newRow("a pair that fits") << (QByteArray("a") + QString::fromUcs4(U"\U0001F600").toUtf8()) << 5
                                      << (QStringLiteral("a") + QString::fromUcs4(U"\U0001F600"));
    QTest::newRow("empty") << QByteArray() << 256 << QString();
    QTest::newRow("no room") << QByteArray("abc") << 0 << QString();
}

void tst_TextBound::fromUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, bound);
    QFETCH(QString, expected);
    const QString text = TextBound::FromUtf8(bytes.toStdString(), bound);
    QCOMPARE(text, expected);
    QVERIFY(text.toUtf8().size() <= bound);
    QCOMPARE(TextBound::Utf8Bytes(text), text.toUtf8().size());
}

QTEST_GUILESS_MAIN(tst_TextBound)
#include "tst_TextBound.moc"
