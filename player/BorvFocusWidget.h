#pragma once
// A transparent frame laid over a tracked widget (usually a view cell) and drawn WRAP_OFFSET
// pixels wider than it on every side: one outer line and a band of WRAP_OFFSET inner lines, the
// innermost on the tracked widget's outermost pixels. The layout panel keeps one around its
// focused cell; live-view cells use one as alert frame and in analytics simulation mode.
//
// The frame follows the tracked widget's resize and move events (through its listener), so the
// two must share a parent. Its visibility has two inputs: the owner's wish (SetVisible with
// remember) and, for the alert type only, the tracked widget's own show and hide, which the
// frame follows by itself. Mouse events pass through it; it never takes the keyboard focus.
// Its mask is its band of lines, so that the video repainting under its inside (25 times a second
// in a live cell) does not repaint the frame. GUI thread only.

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

class BorvListener;
class QHideEvent;
class QMoveEvent;
class QPainter;
class QResizeEvent;
class QShowEvent;

enum FOCUS_TYPE : int
{
    FOCUS_TYPE_NORMAL = 0,         // the focused cell of a layout panel
    FOCUS_TYPE_ALERT = 1,          // the alert frame of a live-view cell
    FOCUS_TYPE_JOYSTICK = 2,       // the focused cell under joystick control
    FOCUS_TYPE_VA_SIMULATION = 3,  // a live-view cell in analytics simulation mode
};

class BorvFocusWidget : public QWidget
{
    Q_OBJECT
public:
    // Tracks parent until SetSizeTrackingWidget names another widget; starts hidden.
    BorvFocusWidget(QWidget *parent, FOCUS_TYPE type);

    // Loads the type's two colours from the skin and repaints; the same type again does
    // nothing unless forced; a value outside the four types keeps the previous colours.
    void SetFocusType(FOCUS_TYPE type, bool force = false);
    FOCUS_TYPE GetFocusType() const { return m_type; }
    // Nothing without a tracked widget. With remember the wish becomes visible; the frame shows
    // when visible is true and the tracked widget is not hidden.
    void SetVisible(bool visible, bool remember);
    bool GetVisibleWish() const { return m_visibleWish; }
    // Stops following the old widget and follows widget (null: none), wrapping it at once.
    void SetSizeTrackingWidget(QWidget *widget);
    QWidget *GetSizeTrackingWidget() const { return m_tracked; }
    void SetFocusRect(const QRect &rect);
    QRect GetFocusRect() const { return m_rect; }
    QColor GetInnerColor() const { return m_innerColor; }
    QColor GetOuterColor() const { return m_outerColor; }
    static int GetWrapOffset();

public slots:
    void SlotWrapWidget();
    void SlotResizeListened(QWidget *pListeneWidget, QResizeEvent *pEvent);
    void SlotMoveListened(QWidget *pListeneWidget, QMoveEvent *pEvent);
    void SlotHideListened(QWidget *pListeneWidget, QHideEvent *pEvent);
    void SlotShowListened(QWidget *pListeneWidget, QShowEvent *pEvent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The ring of the rectangle's outermost `thickness` pixels, one fill per side.
    static void FillRing(QPainter *painter, const QRect &rect, int thickness, const QColor &color);

    QRect m_rect;
    FOCUS_TYPE m_type = FOCUS_TYPE_NORMAL;
    BorvListener *m_listener = nullptr;
    bool m_visibleWish = false;
    // Guarded: a tracked cell deleted by its owner leaves the frame tracking nothing.
    QPointer<QWidget> m_tracked;
    QColor m_innerColor;
    QColor m_outerColor;
};
