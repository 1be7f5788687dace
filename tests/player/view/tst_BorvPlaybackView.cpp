// The playback cell and its time label: texts and fixed widths per play rate, the placeholder
// kept across rate changes, the time-only format of timeline cells, the widths measured on the
// widest texts of each rate class, and the image-enhancement window (one while open, read again
// after closing, sliders reaching the video-out widget at once).

#include <QtTest>

#include <memory>

#include "core/DateTimeFormatter.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/ImageEnhancePanel.h"
#include "player/TimelineImgEnhanceWidget.h"
#include "player/imgproc/BorvImgEnhParam.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/GpuIndicator.h"
#include "player/view/BorvPlaybackView.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "tests/common/KitTestEnv.h"
#include "widget/slider/ImageEnhanceSlider.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/MainDialogBase.h"

namespace tst_BorvPlaybackView_ {

// Builds the font from the application's current family at 12 pixels, so the expected widths
// follow the fonts of the machine instead of being fixed numbers. Weight and style set on the
// application font do not enter, because just the family name is taken over.
int Width(const QString &text)
{
    QFont font(QApplication::font().family());
    font.setPixelSize(12);
    return QFontMetrics(font).horizontalAdvance(text);
}

// The caller owns the parentless cell. The cast gives null when the factory returns another class,
// so a caller has to check the pointer before relying on it, as labelInInfoBar does.
std::unique_ptr<BorvPlaybackView> Cell(VIEW_TYPE type)
{
    return std::unique_ptr<BorvPlaybackView>(qobject_cast<BorvPlaybackView *>(BorvBaseView::CreateView(type, nullptr)));
}

}  // namespace tst_BorvPlaybackView_

using namespace tst_BorvPlaybackView_;

// Q_OBJECT in a source file needs the generated .moc included after the class, which is what the
// last line of the file is for. QtTest finds the private slots through that meta-object and pairs
// rateTextAndWidth with the rows of its _data slot.
class TestBorvPlaybackView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failed check here ends initTestCase early, and QtTest then runs none of the test
        // functions, so they can count on the singletons created below.
        QVERIFY(InitKitTestEnv());
        AppSignaler::CreateInstance();
        UserSettingMgr::CreateInstance();
        m_dialog.reset(new MainDialogBase());
    }
    void cleanupTestCase()
    {
        // The dialog goes before the settings it was created after, so it is still alive for no
        // longer than they are.
        m_dialog.reset();
        UserSettingMgr::FreeInstance();
    }

    void rateTextAndWidth_data();
    void rateTextAndWidth();
    void placeholderKept();
    void formatPerType();
    void widthsFollowFontFamily();
    void labelInInfoBar();
    void enhanceWindow();
    void enhanceWindowContent();

private:
    // Made last in initTestCase and released first in cleanupTestCase; it lives through all the
    // tests in between.
    std::unique_ptr<MainDialogBase> m_dialog;
};

// The column "widest" is the text the width is measured on, which is not the text shown. For type
// 26 at rate 0 the label reads "00:01:05 / 00:10:00 x1/8", while its width must be that of
// "9999/99/99 99:99:99 x1/2". Types 25 and 26 differ in the date part of that measuring text.
void TestBorvPlaybackView::rateTextAndWidth_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widest");
    QTest::newRow("timeline, normal") << 25 << 3 << QStringLiteral("00:01:05 / 00:10:00") << QStringLiteral("99:99:99");
    QTest::newRow("timeline, x100") << 25 << 10 << QStringLiteral("00:01:05 / 00:10:00 x100")
                                    << QStringLiteral("99:99:99 x100");
    // The suffix x1/8 is measured on x1/2, just as x2 in the next row is measured on x100: one
    // measuring text stands for a class of rates, so stepping within the class does not move the
    // neighbours of the label.
    QTest::newRow("recording, 1/8") << 26 << 0 << QStringLiteral("00:01:05 / 00:10:00 x1/8")
                                    << QStringLiteral("9999/99/99 99:99:99 x1/2");
    QTest::newRow("recording, x2") << 26 << 4 << QStringLiteral("00:01:05 / 00:10:00 x2")
                                   << QStringLiteral("9999/99/99 99:99:99 x100");
}

void TestBorvPlaybackView::rateTextAndWidth()
{
    QFETCH(int, type);
    QFETCH(int, rate);
    QFETCH(QString, text);
    QFETCH(QString, widest);
    BorvPlayerTimeLabel label(nullptr, static_cast<VIEW_TYPE>(type));
    // Two times give position and length, joined by a slash; the rate suffix is added behind them.
    label.SetTime(QTime(0, 1, 5), QTime(0, 10, 0));
    label.SetPlayRate(rate);
    QCOMPARE(label.text(), text);
    QCOMPARE(label.width(), Width(widest));
    // Equal minimum and maximum mean a fixed width, which a layout can neither stretch nor
    // squeeze.
    QCOMPARE(label.minimumWidth(), label.maximumWidth());
    // Back to normal: the suffix goes at once.
    label.SetPlayRate(BorvPlayerTimeLabel::kNormalRate);
    QCOMPARE(label.text(), QStringLiteral("00:01:05 / 00:10:00"));
}

// A rate change must not write over the placeholder or the empty text, yet the rate has to be
// remembered for the moment when the times are shown again.
void TestBorvPlaybackView::placeholderKept()
{
    BorvPlayerTimeLabel label(nullptr, VIEW_TYPE_RECORDING);
    label.SetTime(QTime(1, 2, 3), QTime(2, 0, 0));
    label.ShowDefaultText();
    label.SetPlayRate(5);
    QCOMPARE(label.text(), QStringLiteral("--:--:--"));
    label.ShowEmptyText();
    // Rate 1 leaves the label empty here, but replaces the 5 stored before; the last check sees it
    // as the suffix x1/4.
    label.SetPlayRate(1);
    QVERIFY(label.text().isEmpty());
    // Rebuilds the text from the stored times and the last rate, so nothing has to be set again
    // after a placeholder.
    label.UpdateText();
    QCOMPARE(label.text(), QStringLiteral("01:02:03 / 02:00:00 x1/4"));
}

void TestBorvPlaybackView::formatPerType()
{
    // Every field of the moment has a different value, so a swapped hour, minute or second would
    // show.
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6, 7));
    BorvPlayerTimeLabel timeline(nullptr, VIEW_TYPE_TIMELINE);
    timeline.SetTime(moment);
    QCOMPARE(timeline.text(), QStringLiteral("05:06:07"));
    BorvPlayerTimeLabel recording(nullptr, VIEW_TYPE_RECORDING);
    recording.SetTime(moment);
    // Compared with the formatter's own pattern, so a changed date layout does not break this
    // test. The next check is still needed: it proves that the pattern holds the year at all.
    QCOMPARE(recording.text(), moment.toString(DateTimeFormatter::GetQtDateTimeSecFotmat()));
    QVERIFY(recording.text().contains(QStringLiteral("2026")));
}

// Changes the application font for one reading and puts it back. The entry must differ under the
// other family and return to its first value afterwards, which a width remembered without regard
// to the family would fail.
void TestBorvPlaybackView::widthsFollowFontFamily()
{
    const QFont before = QApplication::font();
    const int dejaVu = BorvPlayerTimeLabel::GetTimeLabelWidthConfig(VIEW_TYPE_RECORDING)[0];
    QFont other(QStringLiteral("DejaVu Sans Mono"));
    other.setPixelSize(12);
    QApplication::setFont(other);
    const int mono = BorvPlayerTimeLabel::GetTimeLabelWidthConfig(VIEW_TYPE_RECORDING)[0];
    // Restored before the first check, because a failing QCOMPARE returns at once and would leave
    // the other font to the tests that follow.
    QApplication::setFont(before);
    QCOMPARE(BorvPlayerTimeLabel::GetTimeLabelWidthConfig(VIEW_TYPE_RECORDING)[0], dejaVu);
    // QFontInfo names the family really matched. Where that is the family already in use, both
    // widths may be equal and no difference is demanded.
    if (QFontInfo(other).family() != before.family()) {
        QVERIFY(mono != dejaVu);
    }
}

void TestBorvPlaybackView::labelInInfoBar()
{
    std::unique_ptr<BorvPlaybackView> cell = Cell(VIEW_TYPE_TIMELINE);
    QVERIFY(cell);
    QVERIFY(cell->GetInfoBar()->isAncestorOf(cell->GetTimeLabel()));
    QVERIFY(cell->GetGpuIndicator()->isHidden());
    // Emitted on the cell's own panel, so the check covers the connection from panel to indicator
    // and not just the indicator's setter.
    emit cell->GetOsdPanel()->SigOsdItemSizeChanged(OSD_ITEM_SIZE_A);
    QVERIFY(cell->GetGpuIndicator()->IsSmallSize());
    // The widget ends up below the info bar, which therefore deletes it; the test must not.
    QWidget *left = cell->CreateInfoBarLeftWidget();
    QVERIFY(cell->GetInfoBar()->isAncestorOf(left));
}

void TestBorvPlaybackView::enhanceWindow()
{
    // Declared before the cell, so it is destroyed after it and the pointer handed over stays
    // valid for the cell's whole life.
    QWidget timeline;
    std::unique_ptr<BorvPlaybackView> cell = Cell(VIEW_TYPE_RECORDING);
    cell->SetTimelineWidget(&timeline);
    cell->SetInfoBarTitle(QStringLiteral("Gate"), QString());
    TimelineImgEnhanceWidget *first = cell->GetTimelineImgEnhWidget();
    QCOMPARE(cell->GetTimelineImgEnhWidget(), first);
    QCOMPARE(first->GetCamName(), QStringLiteral("Gate"));
    // The two values differ in size and sign, so sliders wired to each other's level would be
    // noticed.
    first->SetBrightnessSlider(3);
    first->SetSharpnessSlider(-2);
    const BorvImgEnhParam &levels = cell->GetPlayer()->GetVoWidget()->GetImgEnhConfig();
    QCOMPARE(levels.GetBrightness(), 3);
    QCOMPARE(levels.GetSharpness(), -2);
    // Turns null when the window is destroyed, which makes the deletion visible without touching a
    // dangling pointer.
    QPointer<TimelineImgEnhanceWidget> closed(first);
    emit first->SigCloseClicked();
    // Deferred deletions wait for an event loop, and none runs inside a test function, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    // Comparing this pointer with the first one would prove nothing, as a new window may get the
    // old address; the null QPointer above is the proof that it is another window.
    TimelineImgEnhanceWidget *second = cell->GetTimelineImgEnhWidget();
    QVERIFY(second);
    // The new window reads the levels in force.
    QCOMPARE(second->GetPanel()->GetBrightnessSlider()->value(), 3);
    QCOMPARE(second->GetPanel()->GetSharpnessSlider()->value(), -2);
    // Contrast was left alone, so it must still be 0 while the other two come back as 3 and -2.
    QCOMPARE(second->GetPanel()->GetContrastSlider()->value(), 0);
}

void TestBorvPlaybackView::enhanceWindowContent()
{
    // On the heap and without a parent, because the window deletes itself on closing; on the stack
    // it would be destroyed twice.
    QPointer<TimelineImgEnhanceWidget> window(new TimelineImgEnhanceWidget(nullptr));
    QCOMPARE(window->size(), QSize(350, 408));
    QCOMPARE(window->GetTitleLabel()->objectName(), QStringLiteral("ImgEnhanceTitle"));
    QCOMPARE(window->GetTitleLabel()->text(), QStringLiteral("Image Enhancement"));
    QVERIFY(window->GetPanel()->isAncestorOf(window->GetPanel()->GetBrightnessSlider()));
    // The name is kept, and shown from the next retranslation on.
    window->SetCamName(QStringLiteral("Gate"));
    QCOMPARE(window->GetCamName(), QStringLiteral("Gate"));
    QVERIFY(window->GetHeader()->GetTitle().isEmpty());
    window->RetranslateUi();
    QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Gate"));
    // A slider set to the value it has reports nothing; another value is passed on.
    QSignalSpy contrast(window.data(), &TimelineImgEnhanceWidget::SigContrastChanged);
    window->SetContrastSlider(window->GetPanel()->GetContrastSlider()->value());
    QCOMPARE(contrast.count(), 0);
    window->SetContrastSlider(4);
    QCOMPARE(contrast.count(), 1);
    // The outer first() is the first emission, the inner one its first argument.
    QCOMPARE(contrast.first().first().toInt(), 4);
    // The header's close button closes it for good.
    window->show();
    emit window->SigCloseClicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

// Creates a QApplication, which the widgets and fonts used here require.
QTEST_MAIN(TestBorvPlaybackView)
#include "tst_BorvPlaybackView.moc"
