// The About window: its texts (maker, product, version with its bold label, copyright year),
// its fixed geometry and icon, and the look its labels take from the style sheet.
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include "desktop/AboutWindow.h"
#include "storeutil/VersionUtils.h"
#include "tests/common/KitTestEnv.h"

// Builds a real About window in each test and compares what it shows with fixed texts and pixel
// numbers. The texts test runs once per data row and finds its label by object name; the frame
// test checks size, flags, icon and colours on one window in a single pass. InitKitTestEnv has to
// succeed first, as a failing initTestCase makes Qt Test skip the rest. The window deletes itself
// when closed, so a test must not hold a plain pointer to it past close().
class TestAboutWindow : public QObject
{
    Q_OBJECT

    static QLabel *Label(AboutWindow *window, const char *name)
    {
        // Gives null when the window has no label of that name, so a renamed label fails the
        // QVERIFY in texts.
        return window->findChild<QLabel *>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void texts_data()
    {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("height");
        QTest::newRow("maker") << QByteArray("LabelBorv") << "Borvath" << int(Qt::PlainText) << 18;
        QTest::newRow("product") << QByteArray("LabelVtryc") << "Vantory Client" << int(Qt::PlainText) << 28;
        QTest::newRow("version") << QByteArray("LabelVersion")
                                 << QStringLiteral("<b>Version:</b> ") + VersionUtils::GetClientFullVersion()
                                 << int(Qt::RichText) << 24;
        QTest::newRow("copyright") << QByteArray("LabelCopyright")
                                   << QStringLiteral("Copyright © %1 Borvath. All rights reserved.")
                                          .arg(AboutWindow::CopyrightYear())
                                   << int(Qt::PlainText) << 28;
    }
    void texts()
    {
        QFETCH(QByteArray, label);
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(int, height);
        // A guarded pointer, because the window is expected to delete itself and the last check
        // watches for that.
        QPointer<AboutWindow> window = new AboutWindow(nullptr);
        QVERIFY(window->isVisible());
        QLabel *shown = Label(window, label.constData());
        QVERIFY(shown);
        QCOMPARE(shown->text(), text);
        QCOMPARE(int(shown->textFormat()), format);
        QCOMPARE(shown->height(), height);
        window->close();
        // Delete-on-close goes through the event loop, so the pointer clears a moment after
        // close() and has to be waited for.
        QTRY_VERIFY(window.isNull());
    }

    void frame()
    {
        AboutWindow *window = new AboutWindow(nullptr);
        QCOMPARE(window->size(), QSize(450, 182));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->windowTitle(), QStringLiteral("About"));
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The build year, four digits.
        QVERIFY(AboutWindow::CopyrightYear() >= 2020);
        QLabel *icon = nullptr;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // The icon is recognised by having no object name; giving it one, or adding a second
            // unnamed label, would mislead this loop.
            if (label->objectName().isEmpty()) {
                icon = label;
            }
        }
        QVERIFY(icon);
        QCOMPARE(icon->size(), QSize(96, 96));
        QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
        // The pixmap's size is in device pixels: at a ratio of 2 it is 192 by 192, which divides
        // back to 96.
        QCOMPARE(icon->pixmap(Qt::ReturnByValue).size() / icon->pixmap(Qt::ReturnByValue).devicePixelRatio(),
                 QSize(96, 96));
        // Left margin 24, icon 96 and gap 24 put the texts at x = 144.
        QCOMPARE(Label(window, "LabelVersion")->geometry().left(), 24 + 96 + 24);
        // The product name in the brand colour, 20 px; the copyright strip below the top area.
        QLabel *product = Label(window, "LabelVtryc");
        QCOMPARE(product->palette().color(QPalette::WindowText), QColor(0x00, 0x79, 0xBC));
        QCOMPARE(product->font().pixelSize(), 20);
        // 154 plus the strip's height of 28 gives 182, the window's full height, so the strip ends
        // at the bottom edge.
        QCOMPARE(Label(window, "LabelCopyright")->mapTo(window, QPoint(0, 0)).y(), 154);
        delete window;
    }
};

QTEST_MAIN(TestAboutWindow)
#include "tst_AboutWindow.moc"
