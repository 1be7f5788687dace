// Hint panel: the box is as narrow as its longest line up to the skin's limit (600 pixels of
// text beside an icon, 660 without), links are reported and change the pointer, and a name the
// owner escapes shows as written without adding a link.

#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/panel/BorvHintPanel.h"

namespace {

// How many colours a picture has: one for a widget that draws nothing of its own.
int ColoursIn(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours.size();
}

// The width the panel gives one line: its laid-out width, margins left out.
int LineWidth(const QLabel *label, const QString &line)
{
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    if (Qt::mightBeRichText(line)) {
        document.setHtml(line);
    } else {
        document.setPlainText(line);
    }
    return qCeil(document.size().width());
}

}  // namespace

class tst_HintPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void widthFollowsLongestLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("expected");  // -1: the longest line's own width
        QTest::newRow("one short line") << "No cameras yet." << 1 << -1;
        QTest::newRow("several lines")
            << "No cameras yet.<br>Add one with the button above, then refresh.<br>OK" << 1 << -1;
        const QString longLine =
            QString(40, QLatin1Char('w')) + QStringLiteral(" ") + QString(80, QLatin1Char('w'));
        QTest::newRow("long line beside an icon") << longLine << 0 << 600;
        QTest::newRow("long line without icon") << longLine << 2 << 660;
    }
    void widthFollowsLongestLine()
    {
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(int, expected);
        BorvHintPanel panel;
        panel.resize(1000, 400);
        panel.SetIcon(BORV_ICON_TYPE(icon));
        panel.SetText(text);
        QLabel *label = panel.GetTextLabel();
        if (expected < 0) {
            for (const QString &line : text.split(QStringLiteral("<br>"))) {
                expected = qMax(expected, LineWidth(label, line));
            }
        }
        QCOMPARE(label->minimumWidth(), expected);
        QCOMPARE(panel.GetIconLabel()->isHidden(), icon == 2);
        QVERIFY(label->wordWrap());
    }

    // Widths are kept per line, font and alignment: a line met before in another font, or with
    // the icon shown or hidden after the text, still gets its own width and limit.
    void widthAfterFontOrIconChange_data()
    {
        QTest::addColumn<int>("iconAfter");  // 2: none
        QTest::addColumn<int>("pixelSize");  // 0: the panel's own font
        QTest::addColumn<int>("expected");   // -1: the line's own width
        QTest::newRow("icon shown after a long text") << 0 << 0 << 600;
        QTest::newRow("icon hidden after a long text") << 2 << 0 << 660;
        QTest::newRow("short text, larger font") << 1 << 30 << -1;
        QTest::newRow("short text, smaller font") << 1 << 9 << -1;
    }
    void widthAfterFontOrIconChange()
    {
        QFETCH(int, iconAfter);
        QFETCH(int, pixelSize);
        QFETCH(int, expected);
        const QString text = pixelSize == 0 ? QString(40, QLatin1Char('w')) + QStringLiteral(" ") +
                                                  QString(80, QLatin1Char('w'))
                                            : QStringLiteral("No recordings in this range.");
        // The same text measured first as another panel shows it.
        BorvHintPanel before;
        before.SetIcon(ICON_TYPE_EXCLAMATION);
        before.SetText(text);
        BorvHintPanel panel;
        // The icon the panel has when it gets the text: the other one from what it ends with.
        panel.SetIcon(iconAfter == 2 ? ICON_TYPE_EXCLAMATION : ICON_TYPE_NONE);
        QLabel *label = panel.GetTextLabel();
        if (pixelSize > 0) {
            QFont font = label->font();
            font.setPixelSize(pixelSize);
            label->setFont(font);
        }
        panel.SetText(text);
        panel.SetIcon(BORV_ICON_TYPE(iconAfter));
        if (expected < 0) {
            expected = LineWidth(label, text);
            QVERIFY(expected != before.GetTextLabel()->minimumWidth());
        }
        QCOMPARE(label->minimumWidth(), expected);
    }

    void boxFloatsInTheMiddle()
    {
        BorvHintPanel panel;
        panel.SetIcon(ICON_TYPE_QUESTION);
        panel.SetText(QStringLiteral("Nothing to show."));
        panel.resize(900, 500);
        panel.show();
        QWidget *box = panel.GetBox();
        QCOMPARE(box->objectName(), QStringLiteral("HintPanel"));
        QVERIFY(box->width() < 300);
        // A short line stays on one line.
        QLabel *label = panel.GetTextLabel();
        QCOMPARE(label->heightForWidth(label->width()), label->fontMetrics().height());
        QVERIFY(qAbs(box->geometry().center().x() - panel.rect().center().x()) <= 1);
        QVERIFY(qAbs(box->geometry().center().y() - panel.rect().center().y()) <= 1);
        QCOMPARE(panel.GetIconLabel()->size(), QSize(48, 48));
        QVERIFY(ColoursIn(panel.GetIconLabel()->grab().toImage()) > 1);
    }

    // A panel narrower than the box would be (a small player cell) wraps its lines within its
    // own width: the box stays whole inside it, and widens again with the panel.
    void narrowPanelWrapsWithinItsWidth_data()
    {
        QTest::addColumn<int>("icon");  // 2: none
        QTest::addColumn<int>("width");
        QTest::newRow("beside an icon") << 0 << 260;
        QTest::newRow("without icon") << 2 << 200;
    }
    void narrowPanelWrapsWithinItsWidth()
    {
        QFETCH(int, icon);
        QFETCH(int, width);
        QWidget cell;
        cell.resize(width, 300);
        BorvHintPanel panel(&cell);
        panel.SetIcon(BORV_ICON_TYPE(icon));
        panel.SetText(QStringLiteral("This e-map has been deleted or you have no privilege to view it."));
        panel.setGeometry(cell.rect());
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        QWidget *box = panel.GetBox();
        QTRY_VERIFY(panel.rect().contains(box->geometry()));
        QLabel *label = panel.GetTextLabel();
        QVERIFY(label->minimumWidth() < width);
        QVERIFY(label->heightForWidth(label->width()) > label->fontMetrics().height());
        const int full = LineWidth(label, label->text());
        cell.resize(1000, 300);
        panel.setGeometry(cell.rect());
        QTRY_COMPARE(label->minimumWidth(), qMin(full, icon == 2 ? 660 : 600));
    }

    void linksAreReportedAndChangeThePointer()
    {
        BorvHintPanel panel;
        panel.SetText(QStringLiteral("No rules. <a href=\"add\">Add a rule</a>"));
        QSignalSpy activated(&panel, &BorvHintPanel::SigLinkActivated);
        QLabel *label = panel.GetTextLabel();
        emit label->linkHovered(QStringLiteral("add"));
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        emit label->linkHovered(QString());
        QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
        emit label->linkActivated(QStringLiteral("add"));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("add"));
    }

    void escapedNameShowsAsWrittenWithoutLink()
    {
        BorvHintPanel panel;
        const QString name = QStringLiteral("<a href=\"evil\">Lobby</a>");
        panel.SetText(
            QStringLiteral("Camera %1 is offline.<br><a href=\"retry\">Retry</a>").arg(name.toHtmlEscaped()));
        QTextDocument shown;
        shown.setHtml(panel.GetText());
        QVERIFY(
            shown.toPlainText().contains(QStringLiteral("Camera <a href=\"evil\">Lobby</a> is offline.")));
        QCOMPARE(panel.GetText().count(QStringLiteral("<a href")), 1);
    }

    // Set before the panel is first shown and after it: both draw the grey block around the box.
    void darkBackground_data()
    {
        QTest::addColumn<bool>("afterShow");
        QTest::newRow("before showing") << false;
        QTest::newRow("while shown") << true;
    }
    void darkBackground()
    {
        QFETCH(bool, afterShow);
        BorvHintPanel panel;
        panel.SetText(QStringLiteral("Nothing to show."));
        panel.resize(400, 300);
        if (!afterShow) {
            panel.SetBackgroundStyleSheet();
        }
        panel.show();
        if (afterShow) {
            QVERIFY(panel.grab().toImage().pixelColor(200, 10) != QColor(0x2F, 0x32, 0x35));
            panel.SetBackgroundStyleSheet();
        }
        const QImage shown = panel.grab().toImage();
        QCOMPARE(shown.pixelColor(200, 10), QColor(0x2F, 0x32, 0x35));
        QCOMPARE(shown.pixelColor(200, 150), QColor(0xFA, 0xFA, 0xFA));
    }
};

QTEST_MAIN(tst_HintPanel)
#include "tst_HintPanel.moc"
