#include "SliderColorKeyboardSection.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "GalleryBoxes.h"
#include "widget/input/BorvColorField.h"
#include "widget/input/BorvColorPicker.h"
#include "widget/input/BorvColorPickerMenu.h"
#include "widget/keyboard/WidgetKeyboard.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/slider/BorvSlider.h"

namespace SliderColorKeyboardSectionFile {

// A keyboard that keeps the layout and key set the gallery gives it.
class FixedKeyboard : public WidgetKeyboard
{
public:
    FixedKeyboard(QWidget *parent, KbdLayoutMode layout, KEYBOARD_ENABLE_TYPE type, bool shift)
        : WidgetKeyboard(parent), m_layout(layout)
    {
        QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
        SetBtnType(type);
        if (shift) {
            GetKey(Qt::Key_Shift)->setChecked(true);
        }
        ArrangeKbdLayout(layout);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        WidgetKeyboard::showEvent(event);
        ArrangeKbdLayout(m_layout);
    }

private:
    KbdLayoutMode m_layout;
};

BorvProgressSlider *PlaybackSlider(QWidget *parent, bool grown, bool enabled)
{
    auto *slider = new BorvProgressSlider(parent);
    slider->SetGrooveHandleHeight(grown ? 8 : 4, 8, 0, 14);
    slider->setRange(0, 1000);
    slider->setValue(420);
    slider->setFixedWidth(420);
    slider->setEnabled(enabled);
    for (BorvSliderDecoration *bands : {slider->GetPlayedDecoration(), slider->GetUnplayedDecoration()}) {
        bands->SetMinMaxRange(0, 1000);
        bands->SetRegionColor(120, 220, QColor(0xF5, 0xC2, 0x1B));
        bands->SetRegionColor(600, 760, QColor(0xF5, 0xC2, 0x1B));
    }
    BorvSliderRectDecoration *marks = slider->GetRectDecoration();
    marks->SetMinMaxRange(0, 1000);
    marks->SetRegionColor(300, 300, QColor(0xFF, 0x7F, 0x00));
    marks->SetRegionColor(850, 850, QColor(0xFF, 0x7F, 0x00));
    marks->SetEditingInfo(520, 520, QColor(0xFA, 0x4B, 0x4B));
    if (grown) {
        slider->SlotResizeSlider(1.0);
    }
    return slider;
}

}  // namespace SliderColorKeyboardSectionFile

QWidget *SliderColorKeyboardSection(QWidget *parent)
{
    using namespace SliderColorKeyboardSectionFile;
    QGroupBox *box = GalleryBox(QStringLiteral("Sliders, colours, on-screen keyboard"), parent);
    auto *column = new QVBoxLayout(box);

    auto *sliders = new QGridLayout;
    auto *plain = new BorvSlider(box, Qt::Horizontal);
    plain->setRange(0, 100);
    plain->setValue(30);
    plain->setFixedWidth(420);
    // The kit's slider brings no look of its own; its users style it.
    plain->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 4px; background: #C8CDD1; } "
                       "QSlider::handle:horizontal { width: 12px; margin: -4px 0; "
                       "background: #19A1FF; border-radius: 6px; }"));
    sliders->addWidget(GalleryCaption(QStringLiteral("slider (a click jumps to the value)"), box), 0, 0);
    sliders->addWidget(plain, 0, 1);
    sliders->addWidget(GalleryCaption(QStringLiteral("progress slider, bands and bookmarks"), box), 1, 0);
    sliders->addWidget(PlaybackSlider(box, false, true), 1, 1);
    sliders->addWidget(GalleryCaption(QStringLiteral("hovered: handle grown, groove 8 px"), box), 2, 0);
    sliders->addWidget(PlaybackSlider(box, true, true), 2, 1);
    sliders->addWidget(GalleryCaption(QStringLiteral("disabled"), box), 3, 0);
    sliders->addWidget(PlaybackSlider(box, false, false), 3, 1);
    sliders->setColumnStretch(2, 1);
    column->addLayout(sliders);

    auto *colours = new QHBoxLayout;
    QStringList labelColours = BorvColorPickerMenu::GetPalette().mid(0, 36);
    auto *labelPicker = new BorvColorPicker(box, 22, 6, 12, 3, true, labelColours);
    labelPicker->SlotSelectColor(QStringLiteral("#007E00"));
    auto *pickerColumn = new QVBoxLayout;
    pickerColumn->addWidget(GalleryCaption(QStringLiteral("picker, check-mark look (12 x 3)"), box));
    pickerColumn->addWidget(labelPicker);
    colours->addLayout(pickerColumn);
    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->addWidget(GalleryCaption(QStringLiteral("colour field / illegal text"), box));
    auto *field = new BorvColorField(box);
    field->setFixedWidth(140);
    field->SelectColor(QStringLiteral("#FF6300"));
    fieldColumn->addWidget(field);
    auto *bad = new BorvColorField(box);
    bad->setFixedWidth(140);
    bad->SelectColor(QStringLiteral("#FF63"));
    bad->SelectColor(QStringLiteral("#FF63G0"));
    fieldColumn->addWidget(bad);
    fieldColumn->addStretch();
    colours->addLayout(fieldColumn);
    // The field's pop-up lives in the top-level window; the same palette is shown here in place.
    auto *paletteColumn = new QVBoxLayout;
    paletteColumn->addWidget(
        GalleryCaption(QStringLiteral("the field's palette (8 x 5, #FF6300 chosen)"), box));
    auto *palette = new BorvColorPicker(box, 18, 0, 8, 5, false, BorvColorPickerMenu::GetPalette());
    palette->SlotSelectColor(QStringLiteral("#FF6300"));
    paletteColumn->addWidget(palette);
    colours->addLayout(paletteColumn);
    colours->addStretch();
    column->addLayout(colours);

    auto *keyboards = new QGridLayout;
    const struct
    {
        const char *caption;
        KbdLayoutMode layout;
        KEYBOARD_ENABLE_TYPE type;
        bool shift;
    } cases[] = {
        {"QWERTY, any text field", KBD_LAYOUT_QWERTY, KBD_TYPE_ALL, false},
        {"QWERTZ, name field, Shift on", KBD_LAYOUT_QWERTZ, KBD_TYPE_NAME, true},
        {"AZERTY, upper-case letters and digits", KBD_LAYOUT_AZERTY, KBD_TYPE_UPPER_ALNUM, false},
        {"QWERTY, IPv4 field", KBD_LAYOUT_QWERTY, KBD_TYPE_IPV4, false},
    };
    int index = 0;
    for (const auto &c : cases) {
        auto *cell = new QVBoxLayout;
        cell->addWidget(GalleryCaption(QLatin1String(c.caption), box));
        cell->addWidget(new FixedKeyboard(box, c.layout, c.type, c.shift));
        keyboards->addLayout(cell, index / 2, index % 2);
        ++index;
    }
    column->addLayout(keyboards);
    return box;
}
