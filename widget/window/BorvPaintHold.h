#pragma once
// Holds the paints of a widget's window for the life of the object, without dropping a single
// update: the fields that change call update() as usual, the window gathers their dirty areas,
// and it paints them once, after the hold, in one pass. Nothing changed, nothing is painted.
//
// Switching a widget's updates off and back on does the same for the paints held, but drops
// every update() made meanwhile and so has to repaint the whole widget when switched back on;
// for a batch that changes a few fields (or none) of a large window that is a frame's work.
//
// Paints are only ever due while the event loop runs: a hold matters when the code it covers
// spins one (a message box, a wait on a reply). Holds nest: only the outermost one of a window
// holds and releases its paints. A paint held is asked again when the hold ends. Expose events
// (the window newly shown or uncovered) and explicit repaint() calls are not held. GUI thread
// only; the widget may be deleted during the hold.

#include <QObject>
#include <QPointer>

class QWidget;

class BorvPaintHold : public QObject
{
public:
    explicit BorvPaintHold(QWidget *widget);
    ~BorvPaintHold() override;
    BorvPaintHold(const BorvPaintHold &) = delete;
    BorvPaintHold &operator=(const BorvPaintHold &) = delete;

    // Whether a hold is on for the window of the widget.
    static bool IsHeld(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_held = false;
};
