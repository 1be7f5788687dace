/*
 * Makes a left click in a scroll bar's groove jump to that position instead of paging.
 */
#include "widget/BorvScrollBarStyle.h"

#include <QApplication>
#include <QScrollBar>

BorvScrollBarStyle::BorvScrollBarStyle(QObject *parent) : QProxyStyle()
{
    setParent(parent);
}

void BorvScrollBarStyle::SetStyle(QScrollBar *bar)
{
    // QWidget::setStyle() takes no ownership, so the bar is made the style's parent and deletes
    // it.
    bar->setStyle(new BorvScrollBarStyle(bar));
}

int BorvScrollBarStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                  QStyleHintReturn *returnData) const
{
    if (hint == QStyle::SH_ScrollBar_LeftClickAbsolutePosition) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
