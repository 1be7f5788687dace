/*
 * Overrides one style hint, the one that makes a left click on the track an absolute jump, and
 * passes the other hints to the base style. A bar gets its own instance at once, or through a
 * one-shot event filter that waits for the bar's first show event.
 */
#include "widget/scroll/BorvScrollBarStyle.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace BorvScrollBarStyleFile {

// Installs the style on its bar at the bar's first show event, then goes.
class StyleOnShow : public QObject
{
public:
    explicit StyleOnShow(QScrollBar *bar) : QObject(bar), m_bar(bar) { bar->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar && event->type() == QEvent::Show) {
            m_bar->removeEventFilter(this);
            BorvScrollBarStyle::SetStyle(m_bar);
            // Deferred, because this object is still running its own eventFilter.
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QScrollBar> m_bar;
};

}  // namespace BorvScrollBarStyleFile

BorvScrollBarStyle::BorvScrollBarStyle(QObject *parent) : QProxyStyle()
{
    // QWidget::setStyle takes no ownership, so the parent is what frees the style with its bar.
    setParent(parent);
}

void BorvScrollBarStyle::SetStyle(QScrollBar *bar)
{
    bar->setStyle(new BorvScrollBarStyle(bar));
}

void BorvScrollBarStyle::SetStyleWhenShown(QScrollBar *bar)
{
    if (bar->isVisible()) {
        SetStyle(bar);
        return;
    }
    new BorvScrollBarStyleFile::StyleOnShow(bar);
}

int BorvScrollBarStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                  QStyleHintReturn *returnData) const
{
    if (hint == QStyle::SH_ScrollBar_LeftClickAbsolutePosition) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
