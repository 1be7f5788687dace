#include "player/view/IndicatorStyle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace IndicatorStyleFile {

// Restyles a hidden indicator when it is shown.
class DueRepolish : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            watched->removeEventFilter(this);
            IndicatorStyle::Repolish(static_cast<QWidget *>(watched));
        }
        return false;
    }
};

QObject *DueRepolishFilter()
{
    static QPointer<DueRepolish> filter;
    if (!filter) {
        filter = new DueRepolish(QCoreApplication::instance());
    }
    return filter;
}

}  // namespace IndicatorStyleFile

void IndicatorStyle::PaintStyled(QWidget *widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

void IndicatorStyle::Repolish(QWidget *widget)
{
    // A widget not polished yet reads its properties at its first polish, which also drops the
    // rules the style looked up for it before.
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    // A hidden one draws nothing until it is shown, and most of a cell's marks are hidden when
    // a layout switch resizes its cells: matching the application sheet waits for the show.
    if (widget->isHidden()) {
        widget->installEventFilter(IndicatorStyleFile::DueRepolishFilter());
        return;
    }
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
