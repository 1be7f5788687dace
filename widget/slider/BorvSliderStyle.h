#pragma once
// The style of the kit's sliders: the base style's answers, except that the left button sets the
// value at the clicked point instead of stepping by a page. Made by BorvSlider::InitStyle with a
// new QCommonStyle as its base style. GUI thread only.

#include <QProxyStyle>

class BorvSliderStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Takes ownership of the base style.
    BorvSliderStyle(QStyle *baseStyle, QObject *parent);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
