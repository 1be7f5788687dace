#pragma once
// Turns a scroll area's own scroll bar into a thin overlay floating at the right edge of a host
// widget, above the content: as high as an anchor widget (typically the viewport), shifted by an
// offset, and shown only while there is something to scroll. A bar its scroll area never shows
// moves to the host the first time there is something to scroll. Created with new; the bar is its
// Qt parent, so it lives as long as the bar. Its slots do nothing once bar or anchor are gone.
// GUI thread only.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QScrollBar;
class QWidget;

class BorvFloatScrollBar : public QObject
{
    Q_OBJECT
public:
    BorvFloatScrollBar(QScrollBar *bar, QWidget *host, QWidget *anchor, QPoint offset);

public slots:
    void SlotResize();
    void SlotHide();
    void SlotCheckShow();

private:
    QPointer<QScrollBar> m_bar;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_anchor;
    QPoint m_offset;
};
