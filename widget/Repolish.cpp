#include "widget/Repolish.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace RepolishFile {

void Repolish(QWidget *widget)
{
    QStyle *style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
}

// Styles a hidden widget again when it is next shown or drawn (a grab of a hidden widget draws it
// without showing it), then lets go of it. One object serves every widget.
class RepolishWhenSeen : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            Repolish(static_cast<QWidget *>(watched));
        }
        return false;
    }
};

RepolishWhenSeen *WhenSeen()
{
    static QPointer<RepolishWhenSeen> filter;
    if (!filter) {
        filter = new RepolishWhenSeen(QCoreApplication::instance());
    }
    return filter;
}

}  // namespace RepolishFile

void RepolishIfPolished(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    if (!widget->isVisible() && widget->window()->isVisible()) {
        // A hidden page or row of a shown window. (A window not shown yet is styled at once: a
        // grab draws it, and a box's frame and view would be styled in the middle of that.)
        // Installing the filter again only moves it to the front: one styling however many
        // changes come before the widget is seen.
        widget->installEventFilter(RepolishFile::WhenSeen());
        return;
    }
    widget->removeEventFilter(RepolishFile::WhenSeen());
    RepolishFile::Repolish(widget);
    widget->update();
}
