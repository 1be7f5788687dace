/*
 * Answers two style hints itself and passes all others on to QProxyStyle.
 */
#include "widget/label/BorvLabelStyle.h"

BorvLabelStyle::BorvLabelStyle(QObject *parent) : QProxyStyle()
{
    // Set here because QProxyStyle's constructors take a base style, not a parent.
    setParent(parent);
}

int BorvLabelStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    if (hint == QStyle::SH_EtchDisabledText || hint == QStyle::SH_DitherDisabledText) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
