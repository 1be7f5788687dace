/*
 * Builds the four sliders and the reset button and forwards each slider's valueChanged straight to
 * the panel's own signal. Setters and reset go through the same sliders, so a host that calls a
 * setter gets the signal back as if the user had dragged. The panel keeps no values of its own;
 * the sliders hold them.
 */
#include "player/ImageEnhancePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/slider/ImageEnhanceSlider.h"

ImageEnhancePanel::ImageEnhancePanel(QWidget *parent) : QWidget(parent)
{
    InitUi();
}

QHBoxLayout *ImageEnhancePanel::CreateLabelRow(const QString &text)
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(5);
    // The panel owns the label from the start; the row itself gets its owner when InitUi adds it
    // to the layout.
    auto *label = new QLabel(text, this);
    label->setFixedHeight(30);
    row->addWidget(label);
    return row;
}

void ImageEnhancePanel::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 8, 15, 14);
    layout->setSpacing(0);

    m_brightness = new ImageEnhanceSlider(this);
    m_contrast = new ImageEnhanceSlider(this);
    m_saturation = new ImageEnhanceSlider(this);
    m_sharpness = new ImageEnhanceSlider(this);
    m_reset = new BorvButton(this);
    m_reset->setText(StrTable::LoadStr(StrTable::vtry_common_common_reset));

    // The table copies the slider pointers, so the sliders have to exist before it; its order is
    // the order on screen.
    const struct
    {
        int text;
        ImageEnhanceSlider *slider;
    } rows[] = {{StrTable::enhancement_brightness, m_brightness},
                {StrTable::enhancement_contrast, m_contrast},
                {StrTable::enhancement_saturation, m_saturation},
                {StrTable::enhancement_sharpness, m_sharpness}};
    for (const auto &row : rows) {
        layout->addLayout(CreateLabelRow(StrTable::LoadStr(row.text)));
        layout->addWidget(row.slider);
    }
    layout->addSpacing(12);
    layout->addWidget(m_reset, 0, Qt::AlignRight);
    // Takes the size from the finished layout, so it comes after the last widget is added.
    adjustSize();

    // Connected signal to signal, with no slot between, so the value arrives unchanged.
    connect(m_brightness, &QSlider::valueChanged, this, &ImageEnhancePanel::SigBrightnessChanged);
    connect(m_contrast, &QSlider::valueChanged, this, &ImageEnhancePanel::SigContrastChanged);
    connect(m_saturation, &QSlider::valueChanged, this, &ImageEnhancePanel::SigSaturationChanged);
    connect(m_sharpness, &QSlider::valueChanged, this, &ImageEnhancePanel::SigSharpnessChanged);
    connect(m_reset, &QPushButton::clicked, this, &ImageEnhancePanel::SlotReset);
}

void ImageEnhancePanel::SetBrightnessSlider(int value)
{
    if (m_brightness) {
        // QSlider emits valueChanged only for a value that differs, which ends a loop in which the
        // host writes back the value it was just told.
        m_brightness->setValue(value);
    }
}

void ImageEnhancePanel::SetContrastSlider(int value)
{
    if (m_contrast) {
        m_contrast->setValue(value);
    }
}

void ImageEnhancePanel::SetSaturationSlider(int value)
{
    if (m_saturation) {
        m_saturation->setValue(value);
    }
}

void ImageEnhancePanel::SetSharpnessSlider(int value)
{
    if (m_sharpness) {
        m_sharpness->setValue(value);
    }
}

// A host sees up to four separate signals here, one for each slider that was not at 0.
void ImageEnhancePanel::SlotReset()
{
    SetBrightnessSlider(0);
    SetContrastSlider(0);
    SetSaturationSlider(0);
    SetSharpnessSlider(0);
}

// A plain QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget
// does that.
void ImageEnhancePanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
