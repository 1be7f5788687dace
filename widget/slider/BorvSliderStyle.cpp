/*
 * Answers one style hint itself and passes the others on to QProxyStyle.
 */
#include "widget/slider/BorvSliderStyle.h"

BorvSliderStyle::BorvSliderStyle(QStyle *baseStyle, QObject *parent) : QProxyStyle(baseStyle)
{
    // QProxyStyle's constructor takes no parent, so it is set here; the parent then deletes the
    // style.
    setParent(parent);
}

int BorvSliderStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons) {
        return Qt::LeftButton;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
