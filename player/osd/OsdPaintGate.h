#pragma once
// Leaves a transparent overlay out of painting while nothing in it draws. An overlay over the
// video (the OSD panel) is painted again with every picture under it, though most of the time it
// shows nothing: its own background is transparent and its children are hidden. While no child
// draws, the gate turns the overlay's updates off (setUpdatesEnabled), so that a picture's update
// paints the video alone; the screen is the same, since the overlay drew nothing there.
//
// A child draws unless it is hidden, a window of its own, or left itself out of painting
// (setUpdatesEnabled(false) on itself); a container (a child that draws nothing by itself) draws
// when one of its own children does. The gate watches the overlay's and the containers' children,
// also those made later: a child shown turns the overlay's updates on at once (which repaints
// the overlay whole), a child hidden turns them off from the next turn of the event loop, once
// nothing else shows. No event tells of a child leaving itself out of painting or coming back:
// such a child calls Check. GUI thread; the gate is a child of the overlay.

#include <QList>
#include <QObject>

class QWidget;

class OsdPaintGate : public QObject
{
    Q_OBJECT
public:
    OsdPaintGate(QWidget *overlay, const QList<QWidget *> &containers);

    // Takes a child made later that draws nothing by itself for a container.
    void AddContainer(QWidget *container);
    // Looks at the children again now: the overlay's updates on when one draws, off otherwise.
    void Check();
    // Whether the overlay is left out of painting.
    bool IsClosed() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Draws(const QWidget *parent) const;
    // The overlay or a container: a parent whose children are watched.
    bool HoldsWatched(const QObject *object) const;
    void Watch(QObject *child);
    void CheckLater();

    QWidget *m_overlay;
    QList<QWidget *> m_containers;
    bool m_checkPending = false;
};
