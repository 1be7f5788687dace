#pragma once
// A rectangle over a picture that the user selects, moves with the mouse and resizes with eight
// handles, always kept inside its parent. Read-only at construction: a press then only emits
// SigSelected. While editable, a drag moves it (clamped to the parent) and emits SigResized on
// release when the cursor moved; a handle drag resizes it through SlotResize, which clips to the
// parent and emits SigResized only when the geometry really changed. GUI thread only.

#include <QPoint>
#include <QWidget>

class BorvResizeRegion;

class BorvDragRegion : public QWidget
{
    Q_OBJECT
public:
    // The handles are children of handleParent (usually the parent, so they may stick out).
    BorvDragRegion(QWidget *parent, QWidget *handleParent);

    void SetEditable(bool editable);
    bool IsEditable() const { return m_editable; }
    void UpdateResizeRegion();
    const QList<BorvResizeRegion *> &Handles() const { return m_handles; }

signals:
    void SigResized();
    void SigSelected();

public slots:
    void SlotResize(QRect Rect);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SetHandlesVisible(bool visible);

    QList<BorvResizeRegion *> m_handles;
    QPoint m_pressPos{-1, -1};
    QPoint m_startPos{-1, -1};
    bool m_editable = false;
};
