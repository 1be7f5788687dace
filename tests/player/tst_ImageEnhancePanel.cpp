// The image enhancement panel: every slider change leaves as its signal (setter or user alike),
// values clamp to -5 .. 5, an unchanged value emits nothing, reset emits only for sliders that
// were not at 0 and in the order brightness, contrast, saturation, sharpness.

#include <QtTest>

#include <QLabel>

#include "player/ImageEnhancePanel.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvButton.h"
#include "widget/slider/ImageEnhanceSlider.h"

namespace tst_ImageEnhancePanel_ {

// Records every signal of the panel as "<name> <value>", in order.
class Recorder : public QObject
{
public:
    // Signals sent before this constructor runs are not recorded, so a test brings the panel to
    // its starting state first. Panel and recorder share a thread, so a signal is listed by the
    // time the setter returns.
    explicit Recorder(ImageEnhancePanel *panel)
    {
        connect(panel, &ImageEnhancePanel::SigBrightnessChanged, this, [this](int v) { Add("brightness", v); });
        connect(panel, &ImageEnhancePanel::SigContrastChanged, this, [this](int v) { Add("contrast", v); });
        connect(panel, &ImageEnhancePanel::SigSaturationChanged, this, [this](int v) { Add("saturation", v); });
        connect(panel, &ImageEnhancePanel::SigSharpnessChanged, this, [this](int v) { Add("sharpness", v); });
    }
    void Add(const char *name, int value) { calls << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(value); }
    QStringList calls;
};

// Any name other than the first three drives the sharpness slider, so the names in the data rows
// must match exactly.
void Set(ImageEnhancePanel &panel, const QString &which, int value)
{
    if (which == QLatin1String("brightness"))
        panel.SetBrightnessSlider(value);
    else if (which == QLatin1String("contrast"))
        panel.SetContrastSlider(value);
    else if (which == QLatin1String("saturation"))
        panel.SetSaturationSlider(value);
    else
        panel.SetSharpnessSlider(value);
}

}  // namespace tst_ImageEnhancePanel_

using namespace tst_ImageEnhancePanel_;

class TestImageEnhancePanel : public QObject
{
    Q_OBJECT
private slots:
    // If this fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void setters_data();
    void setters();
    void resetEmitsOnlyChanged_data();
    void resetEmitsOnlyChanged();
    void userChangeAndButton();
    void layout();
};

void TestImageEnhancePanel::setters_data()
{
    // Qt Test turns a plain string literal in a row into a QString, which matches this column's
    // type.
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("brightness") << "brightness" << 0 << 2 << QStringList{"brightness 2"};
    QTest::newRow("contrast down") << "contrast" << 0 << -4 << QStringList{"contrast -4"};
    QTest::newRow("sharpness clamped") << "sharpness" << 0 << 9 << QStringList{"sharpness 5"};
    // 9 clamps to 5, which the slider already holds, so no signal is expected.
    QTest::newRow("sharpness clamped, already 5") << "sharpness" << 5 << 9 << QStringList{};
    QTest::newRow("saturation clamped low") << "saturation" << 0 << -12 << QStringList{"saturation -5"};
    QTest::newRow("unchanged") << "contrast" << 3 << 3 << QStringList{};
}

void TestImageEnhancePanel::setters()
{
    QFETCH(QString, which);
    QFETCH(int, start);
    QFETCH(int, value);
    QFETCH(QStringList, expected);
    ImageEnhancePanel panel;
    // The start value goes in before the recorder exists, so its own signal stays out of the
    // compared list.
    Set(panel, which, start);
    Recorder recorder(&panel);
    Set(panel, which, value);
    QCOMPARE(recorder.calls, expected);
}

void TestImageEnhancePanel::resetEmitsOnlyChanged_data()
{
    QTest::addColumn<QList<int>>("values");  // brightness, contrast, saturation, sharpness
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all at 0") << QList<int>{0, 0, 0, 0} << QStringList{};
    QTest::newRow("only contrast") << QList<int>{0, 3, 0, 0} << QStringList{"contrast 0"};
    QTest::newRow("all moved")
        << QList<int>{1, -2, 5, -5} << QStringList{"brightness 0", "contrast 0", "saturation 0", "sharpness 0"};
    QTest::newRow("brightness and sharpness") << QList<int>{-1, 0, 0, 4} << QStringList{"brightness 0", "sharpness 0"};
}

void TestImageEnhancePanel::resetEmitsOnlyChanged()
{
    QFETCH(QList<int>, values);
    QFETCH(QStringList, expected);
    ImageEnhancePanel panel;
    panel.SetBrightnessSlider(values[0]);
    panel.SetContrastSlider(values[1]);
    panel.SetSaturationSlider(values[2]);
    panel.SetSharpnessSlider(values[3]);
    // Attached after the four setters so that only the signals of the reset count.
    Recorder recorder(&panel);
    panel.SlotReset();
    QCOMPARE(recorder.calls, expected);
    // A slider already at 0 sends nothing, so the signals alone do not show where all four ended;
    // the values are read as well.
    for (ImageEnhanceSlider *slider : {panel.GetBrightnessSlider(), panel.GetContrastSlider(),
                                       panel.GetSaturationSlider(), panel.GetSharpnessSlider()})
        QCOMPARE(slider->value(), 0);
}

void TestImageEnhancePanel::userChangeAndButton()
{
    ImageEnhancePanel panel;
    panel.show();
    Recorder recorder(&panel);
    panel.GetSaturationSlider()->setFocus();
    // Each key press moves the slider one step up from 0, so two presses send 1 and then 2.
    QTest::keyClick(panel.GetSaturationSlider(), Qt::Key_Right);
    QTest::keyClick(panel.GetSaturationSlider(), Qt::Key_Right);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(recorder.calls, (QStringList{"saturation 1", "saturation 2"}));
    QTest::mouseClick(panel.GetResetButton(), Qt::LeftButton);
    QCOMPARE(recorder.calls.last(), QStringLiteral("saturation 0"));
    // Two key presses and one reset signal make three: the sliders still at 0 added none.
    QCOMPARE(recorder.calls.size(), 3);
}

void TestImageEnhancePanel::layout()
{
    ImageEnhancePanel panel;
    // Showing the panel activates its layout, which the positions compared below depend on.
    panel.show();
    QCOMPARE(panel.GetResetButton()->GetCompleteText(), QStringLiteral("Reset"));
    QStringList labels;
    for (QLabel *label : panel.findChildren<QLabel *>()) {
        // A label whose parent is a button is part of that button, so its text is not counted as a
        // slider's caption.
        if (!qobject_cast<QAbstractButton *>(label->parentWidget()))
            labels << label->text();
    }
    // findChildren follows the object tree, not the screen, so this checks the order of the child
    // objects; positions are compared separately below.
    QCOMPARE(labels, (QStringList{"Brightness", "Contrast", "Saturation", "Sharpness"}));
    // Labels above their sliders, the reset button last and at the right.
    QVERIFY(panel.GetBrightnessSlider()->y() < panel.GetContrastSlider()->y());
    QVERIFY(panel.GetSharpnessSlider()->y() < panel.GetResetButton()->y());
    const QMargins margins = panel.layout()->contentsMargins();
    QCOMPARE(margins, QMargins(15, 8, 15, 14));
    // QRect::right() is the last column inside the rectangle, hence the extra 1: in a panel 300
    // wide with a right margin of 15, the button ends at column 284.
    QCOMPARE(panel.GetResetButton()->geometry().right(), panel.width() - 15 - 1);
}

QTEST_MAIN(TestImageEnhancePanel)
#include "tst_ImageEnhancePanel.moc"
