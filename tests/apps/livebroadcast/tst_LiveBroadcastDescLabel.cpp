// The live broadcast window's description label keeps its measures for the process: after the
// same steps it measures, places and draws as a plain label of the kit, whatever was measured
// before it (a text, font, frame or size limit changed since is measured anew), and a second
// label with the same text and look takes the kept figures.

#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

#include "apps/livebroadcast/LiveBroadcastDescLabel.h"
#include "tests/common/KitTestEnv.h"
#include "widget/label/BorvElideLabel.h"

namespace {

const QString &DescLongText()
{
    static const QString text = QStringLiteral(
        "Sign in to the <a href=\"https://example.org/studio\" style=\"color:#1e88e5\"><b>live "
        "dashboard</b></a> to find the stream path and the stream key of your channel, then copy both "
        "into the fields below. The stream starts when the switch is on and the camera sends H.264.");
    return text;
}

const QString &DescOtherText()
{
    static const QString text = QStringLiteral(
        "Open the <a href=\"https://example.org/other\"><b>page</b></a> of the channel first.");
    return text;
}

// The steps a row applies, in this order, to both labels.
enum DescStep
{
    kDescRich = 1 << 0,
    kDescOtherText = 1 << 1,
    kDescBigFont = 1 << 2,
    kDescSheet = 1 << 3,
    kDescFrame = 1 << 4,
    kDescFloor = 1 << 5,
    kDescCap = 1 << 6,
    kDescRight = 1 << 7,
    kDescPlainLine = 1 << 8,
};

void ApplyDescSteps(BorvElideLabel *label, int steps)
{
    if (steps & kDescPlainLine) {
        label->setText(QStringLiteral("One plain line of a label that does not wrap at all"));
    } else {
        label->setWordWrap(true);
        label->setTextFormat(Qt::RichText);
        label->setText(DescLongText());
    }
    if (steps & kDescOtherText) {
        label->setText(DescOtherText());
    }
    if (steps & kDescBigFont) {
        QFont font = label->font();
        font.setPixelSize(17);
        label->setFont(font);
    }
    if (steps & kDescSheet) {
        label->setStyleSheet(QStringLiteral("BorvElideLabel{font-size: 15px; color: #333333}"));
    }
    if (steps & kDescFrame) {
        label->setContentsMargins(3, 2, 5, 4);
        label->setMargin(2);
        label->setIndent(6);
    }
    if (steps & kDescFloor) {
        label->setMinimumWidth(502);
    }
    if (steps & kDescCap) {
        label->setMaximumWidth(300);
    }
    if (steps & kDescRight) {
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

struct DescMeasures
{
    QSize hint;
    QSize least;
    QList<int> heights;
    bool operator==(const DescMeasures &other) const
    {
        return hint == other.hint && least == other.least && heights == other.heights;
    }
};

DescMeasures MeasureDesc(const BorvElideLabel *label)
{
    DescMeasures measures;
    measures.hint = label->sizeHint();
    measures.least = label->minimumSizeHint();
    for (int width : {0, 60, 180, 301, 502, 733, 2000}) {
        measures.heights << label->heightForWidth(width);
    }
    return measures;
}

char *DescText(const DescMeasures &measures)
{
    QString text = QStringLiteral("hint %1x%2 least %3x%4 heights")
                       .arg(measures.hint.width())
                       .arg(measures.hint.height())
                       .arg(measures.least.width())
                       .arg(measures.least.height());
    for (int height : measures.heights) {
        text += QLatin1Char(' ') + QString::number(height);
    }
    return qstrdup(text.toUtf8().constData());
}

// The label in a column of the given width, as a window's grid holds it, and its picture.
struct DescPlaced
{
    QRect place;
    QImage picture;
};

DescPlaced PlaceDesc(BorvElideLabel *label, int width)
{
    QWidget holder;
    auto *column = new QVBoxLayout(&holder);
    column->setContentsMargins(0, 0, 0, 0);
    label->setParent(&holder);
    column->addWidget(label);
    column->addStretch(1);
    holder.resize(width, 400);
    holder.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    DescPlaced placed;
    placed.place = label->geometry();
    placed.picture = label->grab().toImage();
    label->setParent(nullptr);
    return placed;
}

}  // namespace

namespace QTest {
template <>
inline char *toString(const DescMeasures &measures)
{
    return DescText(measures);
}
}  // namespace QTest

class tst_LiveBroadcastDescLabel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void measuresAsThePlainLabel_data();
    void measuresAsThePlainLabel();
    void aSecondLabelTakesTheKeptMeasures();
};

void tst_LiveBroadcastDescLabel::initTestCase()
{
    QVERIFY(InitKitTestEnv());
}

void tst_LiveBroadcastDescLabel::measuresAsThePlainLabel_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("width");
    // The rows run one after the other in one process: each one finds what the rows before it
    // kept, so a figure kept for another text, font or frame would show here.
    QTest::newRow("wrapped rich text") << int(kDescRich) << 600;
    QTest::newRow("the same again, narrower") << int(kDescRich) << 320;
    QTest::newRow("another text") << int(kDescRich | kDescOtherText) << 600;
    QTest::newRow("a bigger font") << int(kDescRich | kDescBigFont) << 600;
    QTest::newRow("a style sheet's font") << int(kDescRich | kDescSheet) << 600;
    QTest::newRow("margins and indent") << int(kDescRich | kDescFrame) << 600;
    QTest::newRow("the window's floor") << int(kDescRich | kDescFloor) << 870;
    QTest::newRow("a capped width") << int(kDescRich | kDescCap) << 600;
    QTest::newRow("aligned right") << int(kDescRich | kDescRight) << 600;
    QTest::newRow("everything") << int(kDescRich | kDescOtherText | kDescBigFont | kDescFrame | kDescFloor |
                                       kDescRight)
                                << 870;
    QTest::newRow("one plain line") << int(kDescPlainLine) << 240;
}

void tst_LiveBroadcastDescLabel::measuresAsThePlainLabel()
{
    QFETCH(int, steps);
    QFETCH(int, width);
    LiveBroadcastDescLabel kept;
    BorvElideLabel plain;
    ApplyDescSteps(&kept, steps);
    ApplyDescSteps(&plain, steps);
    const DescMeasures expected = MeasureDesc(&plain);
    QCOMPARE(MeasureDesc(&kept), expected);
    // Asked again, from the kept figures.
    QCOMPARE(MeasureDesc(&kept), expected);

    const DescPlaced plainPlaced = PlaceDesc(&plain, width);
    const DescPlaced keptPlaced = PlaceDesc(&kept, width);
    QCOMPARE(keptPlaced.place, plainPlaced.place);
    QVERIFY(!keptPlaced.picture.isNull());
    QCOMPARE(keptPlaced.picture, plainPlaced.picture);
}

void tst_LiveBroadcastDescLabel::aSecondLabelTakesTheKeptMeasures()
{
    LiveBroadcastDescLabel first;
    ApplyDescSteps(&first, kDescRich | kDescFloor | kDescFrame);
    const DescMeasures measured = MeasureDesc(&first);
    const int made = LiveBroadcastDescLabel::MadeMeasures();
    LiveBroadcastDescLabel second;
    ApplyDescSteps(&second, kDescRich | kDescFloor | kDescFrame);
    QCOMPARE(MeasureDesc(&second), measured);
    QCOMPARE(LiveBroadcastDescLabel::MadeMeasures(), made);
    // One length of its frame changed: measured anew, and as a plain label measures it.
    second.setIndent(9);
    BorvElideLabel plain;
    ApplyDescSteps(&plain, kDescRich | kDescFloor | kDescFrame);
    plain.setIndent(9);
    QCOMPARE(MeasureDesc(&second), MeasureDesc(&plain));
    QVERIFY(LiveBroadcastDescLabel::MadeMeasures() > made);
}

QTEST_MAIN(tst_LiveBroadcastDescLabel)
#include "tst_LiveBroadcastDescLabel.moc"
