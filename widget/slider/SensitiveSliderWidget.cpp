/*
 * Places three captions over a slider and keeps a committed value beside the slider's own. The
 * slider holds the edited value, and being dirty simply means that the two differ. The layout
 * manages only the slider; resizeEvent moves the captions.
 */
#include "widget/slider/SensitiveSliderWidget.h"

#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/slider/SensitiveSlider.h"

SensitiveSliderWidget::SensitiveSliderWidget(QWidget *parent) : QWidget(parent)
{
    InitUi();
}

void SensitiveSliderWidget::InitUi()
{
    const auto caption = [this](int id) {
        auto *label = new BorvElideLabel(StrTable::LoadStr(id), this);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(80);
        return label;
    };
    m_low = caption(StrTable::liveview_analytics_sensitivity_low);
    m_medium = caption(StrTable::liveview_analytics_sensitivity_medium);
    m_high = caption(StrTable::liveview_analytics_sensitivity_high);
    m_slider = new SensitiveSlider(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The captions are not in the layout, so this keeps at least 28 pixels free above the slider.
    column->addSpacing(28);
    column->addStretch(1);
    column->addWidget(m_slider);
}

BorvElideLabel *SensitiveSliderWidget::Caption(int index) const
{
    // Any index other than 0 and 1 gives the High caption.
    return index == 0 ? m_low : index == 1 ? m_medium : m_high;
}

void SensitiveSliderWidget::Import(int value)
{
    // Receivers of the slider's signals hear nothing of an import; the earlier blocking state is
    // put back afterwards.
    const bool blocked = m_slider->blockSignals(true);
    m_committed = value;
    m_slider->setValue(value);
    m_slider->blockSignals(blocked);
}

int SensitiveSliderWidget::Export() const
{
    return m_slider->value();
}

void SensitiveSliderWidget::Reset()
{
}

void SensitiveSliderWidget::Revert()
{
    // Unlike Import, this leaves signals on, so receivers learn of the restored value.
    m_slider->setValue(m_committed);
}

bool SensitiveSliderWidget::IsDirty()
{
    return m_slider->value() != m_committed;
}

bool SensitiveSliderWidget::IsDefault()
{
    return true;
}

void SensitiveSliderWidget::CommitChange()
{
    m_committed = m_slider->value();
}

void SensitiveSliderWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At a width of 212 a step is 20 pixels. The Low caption then starts at 40 - 34 = 6 and, being
    // 80 wide, is centred at 46, which is two steps plus half of the 12 pixels taken off. Only x
    // changes; each caption keeps its y.
    const double step = (width() - 12) / 10.0;
    m_low->move(int(step * 2) - 34, m_low->y());
    m_medium->move(int(step * 5) - 34, m_medium->y());
    m_high->move(int(step * 8) - 34, m_high->y());
}
