// Loading widget and loading mask: showing, hiding, centring, texts and the spinner.

#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/progress/BorvLoadingWidget.h"
#include "widget/shadow/BorvWidgetShadow.h"

namespace {

// A page of one flat colour under the mask.
class LoadingMaskFlatPage : public QWidget
{
public:
    explicit LoadingMaskFlatPage(QColor colour) : m_colour(colour) {}

protected:
    // The temporary painter is destroyed at the end of the statement, which ends painting before
    // the event handler returns.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

// The colour the dimmed mask shows over `under`: one layer of the sheet's grey at one half
// (taken as 127 of 255).
QColor LoadingMaskKnownDim(QColor under)
{
    // QPainter does the blending here, so its rounding is part of the expected colour. Over black
    // a channel becomes about 238 * 127 / 255 = 119; a second layer would bring it to about 178,
    // far enough off for the comparison to catch it.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(under);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(238, 238, 238, 127));
    painter.end();
    return image.pixelColor(0, 0);
}

}  // namespace

class TestLoadingMask : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void showWithoutAndWithSpinner()
    {
        QWidget page;
        page.resize(400, 300);
        page.show();
        // The mask is declared after its page so that it is destroyed first; in the other order
        // the page's destructor would delete a child that lives on the stack.
        BorvLoadingMask mask(&page);
        QVERIFY(mask.isHidden());
        mask.Show(false);
        QVERIFY(mask.isVisible());
        QVERIFY(mask.LoadingWidget()->isHidden());
        QCOMPARE(mask.geometry(), QRect(0, 0, 400, 300));
        // The mask is already up here, so a further Show still has to apply its argument and bring
        // the spinner box out.
        mask.Show(true);
        QVERIFY(mask.LoadingWidget()->isVisible());
    }

    void showTwiceWarnsAndFollowsTheParentSize()
    {
        // Capturing starts before the mask exists, so that its warnings end up in this journal.
        JournalCapture journal;
        QWidget page;
        page.resize(400, 300);
        page.show();
        BorvLoadingMask mask(&page);
        mask.Show(true);
        page.resize(500, 320);
        // The warning does not mean that the call is dropped: after it the mask has the page's new
        // size, 500 by 320.
        mask.Show(true);
        QVERIFY(journal.Contains(QStringLiteral("WARNING: the mask is already shown")));
        QCOMPARE(mask.size(), QSize(500, 320));
    }

    void hideOfANeverShownMask()
    {
        JournalCapture journal;
        QWidget page;
        BorvLoadingMask mask(&page);
        // Hiding a mask that was never shown is allowed; it leaves a warning and changes nothing.
        mask.Hide();
        QVERIFY(journal.Contains(QStringLiteral("WARNING: the mask is already hidden")));
        QVERIFY(mask.isHidden());
        QVERIFY(mask.LoadingWidget()->isHidden());
    }

    void loadingWidgetIsCentred_data()
    {
        QTest::addColumn<QSize>("pageSize");
        QTest::newRow("wide page") << QSize(400, 300);
        // Meant to be narrower than the box with its long text, which gives a negative offset.
        QTest::newRow("narrow page") << QSize(150, 80);
    }
    void loadingWidgetIsCentred()
    {
        QFETCH(QSize, pageSize);
        QWidget page;
        page.resize(pageSize);
        page.show();
        BorvLoadingMask mask(&page);
        mask.SetText(QStringLiteral("Loading the list of recording servers..."));
        mask.Show(true);
        const QSize mine = mask.LoadingWidget()->size();
        const QSize masked = mask.size();
        // Rounds halves upwards, where integer division would cut towards zero: a difference of 51
        // gives 26 and not 25, and -51 gives -25.
        auto half = [](int v) { return int(std::floor(v * 0.5 + 0.5)); };
        QCOMPARE(mask.LoadingWidget()->pos(),
                 QPoint(half(masked.width() - mine.width()), half(masked.height() - mine.height())));
        // A box wider than the mask is not pushed back to 0; it stays centred and sticks out on
        // both sides.
        if (mine.width() > masked.width()) {
            QVERIFY(mask.LoadingWidget()->x() < 0);
        }
    }

    // The grey over what the mask covers is laid once (a second layer, from the widget's styled
    // background or a second paint, would dim the page to three quarters); a transparent mask
    // leaves the page as it is.
    void maskCoverColour_data()
    {
        QTest::addColumn<QColor>("under");
        QTest::addColumn<int>("style");
        QTest::newRow("dimmed over white") << QColor(Qt::white) << int(LOADING_MASK_STYLE_DIMMED);
        QTest::newRow("dimmed over black") << QColor(Qt::black) << int(LOADING_MASK_STYLE_DIMMED);
        QTest::newRow("dimmed over the text colour")
            << QColor(0x36, 0x43, 0x4D) << int(LOADING_MASK_STYLE_DIMMED);
        QTest::newRow("dimmed over the accent blue")
            << QColor(0x19, 0xA1, 0xFF) << int(LOADING_MASK_STYLE_DIMMED);
        // Grey over the same grey stays about 238 however many layers are laid, so this row can't
        // reveal a doubled layer; it checks that the sheet's grey is the expected one.
        QTest::newRow("dimmed over its own grey") << QColor(238, 238, 238) << int(LOADING_MASK_STYLE_DIMMED);
        QTest::newRow("transparent over the accent blue")
            << QColor(0x19, 0xA1, 0xFF) << int(LOADING_MASK_STYLE_TRANSPARENT);
    }
    void maskCoverColour()
    {
        QFETCH(QColor, under);
        QFETCH(int, style);
        LoadingMaskFlatPage page(under);
        page.resize(120, 80);
        page.show();
        BorvLoadingMask mask(&page, LOADING_MASK_STYLE(style));
        // Shown without the spinner, because the box would otherwise sit in the centre, where the
        // pixel is read.
        mask.Show(false);
        // grab renders the page together with its children, so the pixel is the page's colour seen
        // through the mask; (60, 40) is the middle of the 120 by 80 page.
        const QColor seen = page.grab().toImage().pixelColor(60, 40);
        const QColor expected = style == LOADING_MASK_STYLE_DIMMED ? LoadingMaskKnownDim(under) : under;
        QVERIFY2(seen == expected,
                 qPrintable(seen.name() + QStringLiteral(" instead of ") + expected.name()));
    }

    void maskSwallowsPresses()
    {
        QWidget page;
        page.resize(200, 100);
        page.show();
        BorvLoadingMask mask(&page);
        mask.Show(false);
        QSignalSpy clicked(&mask, &BorvLoadingMask::SigClicked);
        // A press and a release sent to the mask itself have to give exactly one SigClicked.
        QTest::mouseClick(&mask, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(clicked.count(), 1);
    }

    // The box's shadow is painted under it, never a graphics effect that would render the box
    // and its spinner again at every frame; the transparent style has none.
    void boxShadowIsPaintedUnderTheBox()
    {
        QWidget page;
        page.resize(300, 200);
        page.show();
        BorvLoadingMask mask(&page);
        mask.Show(true);
        BorvLoadingWidget *box = mask.LoadingWidget();
        QVERIFY(box->isVisible());
        QVERIFY(!box->graphicsEffect());
        QVERIFY(box->Shadow());
        QVERIFY(box->Shadow()->isVisible());
        // The shadow is a sibling of the box, not its child, so it can reach beyond the box's
        // edges. Sharing a parent also puts both geometries in the same coordinates, which the
        // next check relies on.
        QCOMPARE(box->Shadow()->parentWidget(), box->parentWidget());
        QVERIFY(box->Shadow()->geometry().contains(box->geometry()));
        box->SetStyle(LOADING_WIDGET_STYLE_TRANSPARENT);
        // Shadow() is null in the transparent style and set again once boxed, so a pointer to it
        // must not be kept across SetStyle.
        QVERIFY(!box->Shadow());
        box->SetStyle(LOADING_WIDGET_STYLE_BOXED);
        QVERIFY(box->Shadow());
    }

    void retranslateReplacesACustomText()
    {
        BorvLoadingWidget widget;
        QCOMPARE(widget.Text(), QStringLiteral("Loading..."));
        widget.SetText(QStringLiteral("Saving..."));
        QCOMPARE(widget.Text(), QStringLiteral("Saving..."));
        // Retranslating puts the default text back, so whoever set a custom text has to set it
        // again after a language change.
        widget.RetranslateUi();
        QCOMPARE(widget.Text(), QStringLiteral("Loading..."));
    }

    void spinnerRunsOnlyWhileShown()
    {
        QWidget page;
        page.resize(300, 200);
        page.show();
        BorvLoadingMask mask(&page);
        // The movie is fetched once and followed through show, hide and show: hiding stops it
        // without replacing the object.
        QMovie *movie = mask.LoadingWidget()->Movie();
        QVERIFY(movie && movie->isValid());
        QCOMPARE(movie->state(), QMovie::NotRunning);
        mask.Show(true);
        QCOMPARE(movie->state(), QMovie::Running);
        mask.Hide();
        QCOMPARE(movie->state(), QMovie::NotRunning);
        mask.Show(true);
        QCOMPARE(movie->state(), QMovie::Running);
    }

    void infoIconReplacesTheSpinner()
    {
        QWidget page;
        page.resize(300, 200);
        page.show();
        BorvLoadingMask mask(&page);
        mask.SetInfoIcon();
        mask.SetText(QStringLiteral("No data"));
        mask.Show(true);
        QCOMPARE(mask.LoadingWidget()->minimumSize(), QSize(80, 88));
        QMovie *movie = mask.LoadingWidget()->Movie();
        QVERIFY(movie);
        // The movie object stays but no longer has a file, so callers of Movie() get a non-null
        // pointer even when there is no spinner to play.
        QCOMPARE(movie->fileName(), QString());
        // Takes the first label found under the box, so the icon label has to come before the text
        // label among its children; value(0) gives null when there is none.
        auto *icon = mask.LoadingWidget()->findChildren<QLabel *>().value(0);
        QVERIFY(icon);
        QCOMPARE(icon->size(), QSize(48, 48));
        // The information picture is drawn: the label is not one plain colour.
        const QImage drawn = icon->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                colours.insert(drawn.pixel(x, y));
            }
        }
        // The set keeps distinct colours only, so an icon that failed to load would leave a single
        // entry.
        QVERIFY(colours.size() > 1);
    }

    void maskMovesToAnotherWidget()
    {
        JournalCapture journal;
        QWidget first;
        QWidget second;
        // Declared after both widgets: once moved, the mask is a child of the second one and has
        // to be destroyed before it.
        BorvLoadingMask mask(&first);
        mask.SetMaskingWidget(&second);
        QCOMPARE(mask.parentWidget(), &second);
        QVERIFY(journal.Contains(QStringLiteral("WARNING: assigning masking widget from one to another")));
    }
};

QTEST_MAIN(TestLoadingMask)
#include "tst_LoadingMask.moc"
