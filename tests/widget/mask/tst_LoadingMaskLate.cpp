// Loading mask: a loading widget made late (when first shown or asked for) is, after the same
// steps, the one a mask that made it at once has: text, size, place, look, icon and state.

#include <QGraphicsEffect>
#include <QLabel>
#include <QMovie>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/mask/BorvLoadingMask.h"

namespace {

// Steps by letter: t custom text, T a second, longer text, s transparent style, b boxed style,
// i information icon, r retranslation, w page grown, n page narrowed below the widget,
// m mask shown without the spinner, l mask shown with it, h mask hidden.
void RunLateMaskSteps(QWidget &page, BorvLoadingMask &mask, const QString &steps)
{
    // There is no default branch, so a letter without a case does nothing and fails nothing. A new
    // letter needs its case here before a row uses it.
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
            case 't':
                mask.SetText(QStringLiteral("Saving..."));
                break;
            case 'T':
                mask.SetText(QStringLiteral("Loading the list of recording servers..."));
                break;
            case 's':
                mask.SetLoadingStyle(LOADING_WIDGET_STYLE_TRANSPARENT);
                break;
            case 'b':
                mask.SetLoadingStyle(LOADING_WIDGET_STYLE_BOXED);
                break;
            case 'i':
                mask.SetInfoIcon();
                break;
            case 'r':
                mask.RetranslateUi();
                break;
            case 'w':
                // The mask is resized by hand right after its page, so the two sizes agree here
                // whether or not the mask follows its page by itself.
                page.resize(520, 340);
                mask.resize(page.size());
                break;
            case 'n':
                page.resize(90, 60);
                mask.resize(page.size());
                break;
            case 'm':
                mask.Show(false);
                break;
            case 'l':
                mask.Show(true);
                break;
            case 'h':
                mask.Hide();
                break;
        }
    }
}

// Plain copies of everything compared, so two masks can be read first and judged afterwards.
// ReadLateMask fills the fields by position, so a field added or moved here must be added or moved
// there too.
struct LateMaskLook
{
    QString text;
    QRect geometry;
    QSize minimum;
    QByteArray style;
    bool shadow;
    bool hidden;
    // The movie is compared by file name, since the two widgets cannot be expected to share a
    // QMovie object. A widget with no movie gives "none".
    QString movieFile;
    QSize icon;
    bool infoIcon;
};

// Asking for the loading widget makes it when it does not exist yet. Whatever checks that the
// steps alone made it has to run before this function.
LateMaskLook ReadLateMask(BorvLoadingMask &mask)
{
    BorvLoadingWidget *widget = mask.LoadingWidget();
    // The label is looked up by object name. If it is not found, the size is a default QSize and
    // the information flag is false, so the read itself does not fail.
    auto *icon = widget->findChild<QLabel *>(QStringLiteral("LoadingIcon"));
    return {widget->Text(),
            widget->geometry(),
            widget->minimumSize(),
            widget->property("LoadingStyle").toByteArray(),
            widget->graphicsEffect() != nullptr,
            widget->isHidden(),
            widget->Movie() ? widget->Movie()->fileName() : QStringLiteral("none"),
            icon ? icon->size() : QSize(),
            icon && icon->property("InfoIcon").toBool()};
}

}  // namespace

class TestLoadingMaskLate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // The second column tells whether the steps alone must have made the widget. It is true just
    // for the rows with an "l", the one step that shows the spinner; "m", texts, styles, icon and
    // resizes must leave it unmade.
    void lateWidgetMatchesOneMadeAtOnce_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("madeBySteps");
        QTest::newRow("nothing, then asked for") << QString() << false;
        QTest::newRow("shown without spinner") << QStringLiteral("m") << false;
        QTest::newRow("text while hidden, then spinner") << QStringLiteral("Tl") << true;
        QTest::newRow("text, page grown, spinner") << QStringLiteral("twl") << true;
        // The page grows before the text and icon are set, and no show follows, so the row pins
        // where the widget stays when nothing places it again.
        QTest::newRow("info icon after text, not centred again") << QStringLiteral("mwti") << false;
        QTest::newRow("info icon after long text") << QStringLiteral("wTi") << false;
        QTest::newRow("info icon, then page resized") << QStringLiteral("iTn") << false;
        QTest::newRow("transparent, text, retranslated") << QStringLiteral("stwr") << false;
        QTest::newRow("styles back and forth with shows") << QStringLiteral("sbmhsTl") << true;
        // Here "l" makes the widget in the first step, so the later text and resize act on a real
        // widget in both masks, one that is hidden by then.
        QTest::newRow("spinner shown and hidden, then text") << QStringLiteral("lhTw") << true;
        QTest::newRow("narrow page, long text, spinner") << QStringLiteral("nTl") << true;
        QTest::newRow("texts and resizes past what is kept, then spinner")
            << QStringLiteral("twtwtwtwtwtwtwtwtwtwTl") << true;
    }
    void lateWidgetMatchesOneMadeAtOnce()
    {
        QFETCH(QString, steps);
        QFETCH(bool, madeBySteps);
        QWidget latePage;
        QWidget oncePage;
        // Both pages start at the same size and are shown, because a child's isVisible() is true
        // only while its ancestors are visible.
        for (QWidget *page : {&latePage, &oncePage}) {
            page->resize(400, 300);
            page->show();
        }
        BorvLoadingMask late(&latePage);
        BorvLoadingMask once(&oncePage);
        // This early request is the only difference between the two masks. It has to come before
        // the steps, or both would be made late and the comparison would show nothing.
        once.LoadingWidget();
        RunLateMaskSteps(latePage, late, steps);
        RunLateMaskSteps(oncePage, once, steps);
        // The search only looks for an existing child and makes none, so it must stay ahead of
        // ReadLateMask, which would turn every false row true.
        QCOMPARE(late.findChild<BorvLoadingWidget *>() != nullptr, madeBySteps);

        const LateMaskLook a = ReadLateMask(late);
        const LateMaskLook b = ReadLateMask(once);
        QCOMPARE(a.text, b.text);
        QCOMPARE(a.geometry, b.geometry);
        QCOMPARE(a.minimum, b.minimum);
        QCOMPARE(a.style, b.style);
        QCOMPARE(a.shadow, b.shadow);
        QCOMPARE(a.hidden, b.hidden);
        QCOMPARE(a.movieFile, b.movieFile);
        QCOMPARE(a.icon, b.icon);
        QCOMPARE(a.infoIcon, b.infoIcon);
        // Shown afterwards, both end alike too.
        late.Show(true);
        // A mask can look right when read and still place its widget differently on the next show,
        // so both are shown once more with the spinner and compared again.
        once.Show(true);
        QCOMPARE(late.LoadingWidget()->geometry(), once.LoadingWidget()->geometry());
        QCOMPARE(late.LoadingWidget()->isVisible(), once.LoadingWidget()->isVisible());
    }
};

QTEST_MAIN(TestLoadingMaskLate)
#include "tst_LoadingMaskLate.moc"
