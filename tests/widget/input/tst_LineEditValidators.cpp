// Ready-made line-edit validators: regular expressions search (anchors are the caller's), caller
// functions, and stream paths as a tolerant URL parse accepts them.

#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvLineEditLambdaValidator.h"
#include "widget/input/BorvRegularExpressionValidator.h"
#include "widget/input/BorvStreamPathValidator.h"

// Calls each ready-made validator directly with a text and a message, and checks both the verdict
// and what the message holds afterwards. The message starts out as a known marker or empty, so a
// row can tell a message left alone from one that was written. One test goes through a line edit
// instead, where the refusal comes back as a reason code and the message as the tooltip. The
// data-driven tests take their rows from the slot of the same name ending in _data.
class tst_LineEditValidators : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void regularExpression_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The pattern is searched for in the text, so the "12" inside "ab12cd" is enough to accept
        // it. The next row shows that refusing such text takes both anchors.
        QTest::newRow("no anchors, digits inside letters") << "[0-9]+" << "ab12cd" << true;
        QTest::newRow("anchored, digits inside letters") << "^[0-9]*$" << "ab12cd" << false;
        QTest::newRow("anchored, digits") << "^[0-9]*$" << "1234" << true;
        // The star also matches zero digits, so an empty field passes; a pattern that must refuse
        // it needs "+" instead.
        QTest::newRow("anchored, empty") << "^[0-9]*$" << "" << true;
    }
    void regularExpression()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        BorvRegularExpressionValidator validator(pattern, QStringLiteral("Card numbers are digits."));
        QString message = QStringLiteral("untouched");
        QCOMPARE(validator.Validate(text, message), accepted);
        QCOMPARE(message, accepted ? QStringLiteral("untouched") : QStringLiteral("Card numbers are digits."));
    }

    void regularExpressionInField()
    {
        BorvLineEdit edit(nullptr, VTYPE_NONE, true, -1);
        // Declared after the field, so it is destroyed first. A stack object must go before the
        // object it is attached to, or the field would be left with a validator that is gone.
        BorvRegularExpressionValidator digits(QStringLiteral("^[0-9]*$"), QStringLiteral("Card numbers are digits."),
                                              &edit);
        edit.AddValidator(&digits);
        edit.setText(QStringLiteral("12a"));
        QCOMPARE(int(edit.Validate()), int(REASON_VALIDATOR));
        QCOMPARE(edit.toolTip(), QStringLiteral("Card numbers are digits."));
    }

    void emptyLambdaAcceptsEverything()
    {
        // With no function to ask, Validate returns true and leaves the message as it was.
        BorvLineEditLambdaValidator validator(nullptr);
        QString message = QStringLiteral("untouched");
        QVERIFY(validator.Validate(QStringLiteral("anything at all"), message));
        QCOMPARE(message, QStringLiteral("untouched"));
    }

    void lambdaDecides()
    {
        const QStringList taken = {QStringLiteral("Lobby")};
        // The list is captured by reference, so it has to outlive the validator. The function
        // writes the message itself before returning false, and that text reaches the caller
        // unchanged.
        BorvLineEditLambdaValidator validator([&taken](const QString &text, QString &message) {
            if (taken.contains(text)) {
                message = QStringLiteral("Taken.");
                return false;
            }
            return true;
        });
        QString message;
        QVERIFY(validator.Validate(QStringLiteral("Gate"), message));
        QVERIFY(!validator.Validate(QStringLiteral("Lobby"), message));
        QCOMPARE(message, QStringLiteral("Taken."));
    }

    void streamPath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("path and query") << "cam/stream1?profile=2" << true;
        QTest::newRow("host and port") << "10.0.0.5:554/live" << true;
        QTest::newRow("empty") << "" << true;
        // What follows the colon is read as a port, and "port" is not a number.
        QTest::newRow("bad port") << "host:port/x" << false;
        QTest::newRow("blank host") << " /live" << false;
    }
    void streamPath()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        BorvStreamPathValidator validator;
        QString message;
        QCOMPARE(validator.Validate(text, message), accepted);
        // Exactly what a tolerant parse of "http://" + the text says.
        QCOMPARE(accepted, QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode).isValid());
        QCOMPARE(message, accepted ? QString() : QStringLiteral("Invalid format."));
        // The reused URL keeps no state from one check to the next.
        QVERIFY(validator.Validate(QStringLiteral("ok/path"), message));
    }
};

QTEST_MAIN(tst_LineEditValidators)
#include "tst_LineEditValidators.moc"
