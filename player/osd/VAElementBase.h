#pragma once
// One kind of shape of the analytics overlay (people-counting zone, regions, fence, object
// sizes, bounding boxes). The overlay panel keeps its elements in a fixed list: it paints the
// visible ones in that order, hands mouse input to them (the first that takes a press gets the
// moves and the release alone), and has them import and export the task's JSON.
//
// Contract of a subclass: SetMode stores the mode and decides visibility; MousePress sets
// handled when it takes the press and may set the cursor; positions handed in are panel pixels
// already clamped to the panel; Import reads the element's own keys and the display-info bits;
// Export returns an object with its own keys. The revertable operations keep the committed
// shape. DrawConditionModified() repaints the panel when the element is visible; every change
// that alters the drawing goes through it; an element coming to show says so (SigShown), so that
// a panel left out of painting while nothing shows takes part again. GUI thread.

#include <QColor>
#include <QLineF>
#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QVector>

#include <json/json.h>

#include "skin/CursorMgr.h"
#include "widget/category/VAPanelMode.h"
#include "widget/mixin/BorvRevertable.h"

class QPainter;
class QWidget;

class VAElementBase : public QObject, public BorvRevertable
{
    Q_OBJECT
public:
    explicit VAElementBase(QWidget *panel);

    // The default shapes, in ratio form.
    static const QVector<QPointF> &DefaultFence();
    static const QVector<QPointF> &DefaultCountingRegion();
    // Three regions of four points each; the motion-detection form for analyze type 1.
    static const QVector<QVector<QPointF>> &DefaultRegions(bool motionDetection);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    virtual bool IsVisible() const { return m_visible; }
    virtual VA_PANEL_MODE GetMode() const { return m_mode; }
    virtual void SetMode(VA_PANEL_MODE mode) { m_mode = mode; }
    virtual void SetDisplayInfo(int displayInfo) { Q_UNUSED(displayInfo) }
    virtual void MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton) = 0;
    virtual void MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos) = 0;
    virtual void MouseRelease() = 0;
    virtual void KeyPress(bool &handled, Qt::Key key)
    {
        Q_UNUSED(handled)
        Q_UNUSED(key)
    }
    virtual void Import(const Json::Value &task, int displayInfo)
    {
        Q_UNUSED(task)
        Q_UNUSED(displayInfo)
    }
    virtual Json::Value Export() { return Json::Value(); }
    // Rebuilds the standard shape from the default shapes.
    virtual void UpdateStdPoint() = 0;
    // Recomputes the pixel shape for the panel's current size.
    virtual void UpdateUIComponent() = 0;
    // Edit drawing in an editing mode, preview drawing in a viewing mode, nothing in mode -1.
    virtual void Paint(QPainter &painter) const;
    virtual void DrawPreviewComponent(QPainter &painter) const = 0;
    virtual void DrawEditComponent(QPainter &painter) const = 0;
    // Emits SigShown when the element comes to show.
    virtual void SetVisible(bool visible);

    // Skin values of the overlay (module VIDEO_ANLYSIS).
    static QColor VaColor(int key);
    static int VaInt(int key);

    void DrawConditionModified() const;
    int GetPressedTarget() const { return m_pressedTarget; }
    int GetHoverTarget() const { return m_hoverTarget; }

    // Drawing helpers: each saves the painter and restores it; solid pens with square caps and
    // bevel joins, solid brushes.
    void DrawPoints(QPainter &painter, const QVector<QPointF> &points, const QColor &fill, const QColor &pen,
                    double radius) const;
    void DrawPolygon(QPainter &painter, const QVector<QPointF> &points, const QColor &fill, const QColor &pen,
                     double penWidth) const;
    // A filled triangle at from pointing away from to; nothing when the two points meet.
    void DrawArrow(QPainter &painter, const QPointF &from, const QPointF &to, int size, const QColor &fill,
                   const QColor &pen) const;
    void DrawLabel(QPainter &painter, const QRectF &rect, QString text, QColor background) const;
    void DrawLines(QPainter &painter, const QVector<QLineF> &lines, const QColor &colour, double width) const;

signals:
    void SigShown();

protected:
    QSize PanelSize() const;

    QWidget *m_panel;
    QPointF m_grabOffset;
    QPointF m_pressPoint;
    QMarginsF m_dragMargins;
    VA_PANEL_MODE m_mode = VA_PANEL_MODE_NONE;
    int m_pressedTarget = -1;
    int m_hoverTarget = -1;
    bool m_visible = false;
};
