// The title line of card rows: the status always stands whole after the title, which is cut
// with an ellipsis when both do not fit; the cut flag tells the caller; without a title nothing
// is painted.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvListTitleDelegateHelper.h"

namespace {

const QColor TITLE_COLOR(0x36, 0x43, 0x4D);
const QColor STATUS_COLOR(0xFA, 0x00, 0x00);

// The leftmost and rightmost columns holding a pixel close to the colour; (-1, -1) for none.
QPair<int, int> ColumnsOf(const QImage &image, const QColor &color)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - color.red()) < 40 && qAbs(pixel.green() - color.green()) < 40 &&
                qAbs(pixel.blue() - color.blue()) < 40) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

}  // namespace

class tst_ListTitle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void titleAndStatus_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("boldStatus");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits") << "Door 1"
                              << "Online" << false << false;
        QTest::newRow("long title") << "Door controller of the north entrance to the underground parking"
                                    << "Offline" << false << true;
        QTest::newRow("long title, bold status")
            << "Door controller of the north entrance to the underground parking"
            << "Offline" << true << true;
        QTest::newRow("title alone, long")
            << "Door controller of the north entrance to the underground parking" << QString() << false
            << true;
        QTest::newRow("title alone, fits") << "Door 1" << QString() << false << false;
    }
    void titleAndStatus()
    {
        QFETCH(QString, title);
        QFETCH(QString, status);
        QFETCH(bool, boldStatus);
        QFETCH(bool, cut);
        BorvListTitleDelegateHelper::TitleParts parts;
        parts.insert(BorvListTitleDelegateHelper::TITLE_MAIN, {title, TITLE_COLOR});
        if (!status.isEmpty()) {
            parts.insert(BorvListTitleDelegateHelper::TITLE_STATUS, {status, STATUS_COLOR});
        }
        QImage image(300, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        bool wasCut = !cut;  // the opposite of the answer, so that a missing answer shows
        {
            QPainter painter(&image);
            BorvListTitleDelegateHelper::PaintTitle(&painter, image.rect(), parts, boldStatus, &wasCut);
        }
        QCOMPARE(wasCut, cut);
        if (status.isEmpty()) {
            QCOMPARE(ColumnsOf(image, STATUS_COLOR).first, -1);
            return;
        }
        // The whole status is drawn: its width in the painted font fits after where it starts.
        QFont font = QApplication::font();
        font.setPixelSize(12);
        font.setWeight(boldStatus ? QFont::Bold : QFont::Normal);
        const int statusWidth = QFontMetrics(font).horizontalAdvance(status);
        const QPair<int, int> columns = ColumnsOf(image, STATUS_COLOR);
        QVERIFY(columns.first > 0);
        QVERIFY2(
            columns.second - columns.first + 3 >= statusWidth,
            qPrintable(
                QStringLiteral("%1..%2 for %3").arg(columns.first).arg(columns.second).arg(statusWidth)));
        QVERIFY(columns.second < image.width());
        // The title ends before the status begins.
        QVERIFY(ColumnsOf(image, TITLE_COLOR).first < columns.first);
    }

    void nothingWithoutTitle()
    {
        BorvListTitleDelegateHelper::TitleParts parts;
        parts.insert(BorvListTitleDelegateHelper::TITLE_STATUS, {QStringLiteral("Offline"), STATUS_COLOR});
        QImage image(200, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        bool cut = true;
        QPainter painter(&image);
        BorvListTitleDelegateHelper::PaintTitle(&painter, image.rect(), parts, false, &cut);
        QVERIFY(!cut);
        QCOMPARE(ColumnsOf(image, STATUS_COLOR).first, -1);
        BorvListTitleDelegateHelper::PaintTitle(nullptr, image.rect(), parts);
    }
};

QTEST_MAIN(tst_ListTitle)
#include "tst_ListTitle.moc"
