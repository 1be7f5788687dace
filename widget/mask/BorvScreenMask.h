#pragma once
// The translucent full-screen mask of the screen-mask manager: a child of the main dialog that
// dims every screen, swallows presses (reporting them) and accepts drops (handed on, so that
// items dragged onto the dimmed desktop still reach an editor shown above it). Its colour comes
// from the application style sheet. It re-stacks the manager's widgets on every update.
// GUI thread only.

#include <QPoint>
#include <QWidget>

class QDropEvent;

class BorvScreenMask : public QWidget
{
    Q_OBJECT
public:
    explicit BorvScreenMask(QWidget *parent);

    // Follows the main dialog's size while shown.
    void UpdateSize();

signals:
    void SigScreenMaskClicked();
    void SigScreenMaskDropped(QDropEvent *pEvent);

public slots:
    // Raises, in this order: lower-priority widgets, the mask, the top-priority widgets in
    // insertion order, the over-mask apps; the last one raised gets the focus.
    void SlotUpdateMaskWidget();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The centre of the main dialog's first screen, in its coordinates.
    static QPoint FirstScreenCentre();
};
