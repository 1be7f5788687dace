#include "widget/Repolish.h"

#include <QStyle>
#include <QWidget>

void RepolishIfPolished(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    QStyle *style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}
