#pragma once
// A sensitivity slider under the captions Low, Medium and High (each centred over the tick of 2, 5
// and 8), revertable for the video-analytics settings forms: Import sets the committed value
// silently, edits make it dirty, Revert and CommitChange work on the slider's value. GUI thread
// only.

#include <QWidget>

#include "widget/mixin/BorvRevertable.h"

class BorvElideLabel;
class SensitiveSlider;

class SensitiveSliderWidget : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    explicit SensitiveSliderWidget(QWidget *parent = nullptr);

    void Import(int value);
    int Export() const;
    SensitiveSlider *Slider() const { return m_slider; }
    BorvElideLabel *Caption(int index) const;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();

    int m_committed = 0;
    BorvElideLabel *m_low = nullptr;
    BorvElideLabel *m_medium = nullptr;
    BorvElideLabel *m_high = nullptr;
    SensitiveSlider *m_slider = nullptr;
};
