// The style sheet and its sign-in rules handed over from the thread that read them: the same
// sheets as reading them on the caller, whether the thread was started, for which file, and how
// often they are taken.
#include <QtTest>

#include "shell/SignInSheet.h"

class tst_SignInSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void takesTheSheetsOfThePathAsked_data();
    void takesTheSheetsOfThePathAsked();

private:
    QString Write(const QString &name, const QByteArray &text);
    QTemporaryDir m_dir;
};

namespace {

// One rule the sign-in window's widgets can match and one they cannot.
const char kFirst[] = "QLineEdit { color: red; }\nQComboBox { color: blue; }\n";
const char kSecond[] = "LoginWindow { border: none; }\nQTreeView { color: green; }\n";

}  // namespace

void tst_SignInSheet::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString tst_SignInSheet::Write(const QString &name, const QByteArray &text)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
    }
    return path;
}

void tst_SignInSheet::takesTheSheetsOfThePathAsked_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("startOther");
    QTest::addColumn<int>("takes");
    QTest::addColumn<QString>("signIn");

    const QString first = QStringLiteral("QLineEdit { color: red; }");
    QTest::newRow("started") << true << false << 1 << first;
    QTest::newRow("not started") << false << false << 1 << first;
    QTest::newRow("started, taken twice") << true << false << 2 << first;
    QTest::newRow("started for another file") << false << true << 1 << first;
    QTest::newRow("both started") << true << true << 1 << first;
}

void tst_SignInSheet::takesTheSheetsOfThePathAsked()
{
    QFETCH(bool, start);
    QFETCH(bool, startOther);
    QFETCH(int, takes);
    QFETCH(QString, signIn);

    const QString path = Write(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".qss"), kFirst);
    const QString other =
        Write(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-other.qss"), kSecond);
    if (startOther) {
        SignInSheet::Start(other);
    }
    if (start) {
        SignInSheet::Start(path);
    }
    for (int i = 0; i < takes; ++i) {
        const SignInSheet::Sheets sheets = SignInSheet::Take(path);
        QCOMPARE(sheets.whole, QString::fromLatin1(kFirst));
        QCOMPARE(sheets.signIn, signIn);
    }
    // The other file's sheets, when read on the thread, are still the other file's.
    const SignInSheet::Sheets rest = SignInSheet::Take(other);
    QCOMPARE(rest.whole, QString::fromLatin1(kSecond));
    QCOMPARE(rest.signIn, QStringLiteral("LoginWindow { border: none; }"));
}

QTEST_GUILESS_MAIN(tst_SignInSheet)
#include "tst_SignInSheet.moc"
