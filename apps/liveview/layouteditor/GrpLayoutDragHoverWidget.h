#pragma once
// The transparent overlay over the camera-group display: it takes the display's mouse input and
// shows a blue frame while an accepted drag hovers over it (the dynamic property "DragHover",
// read by the application style sheet). GUI thread only.

#include <QWidget>

class GrpLayoutDragHoverWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool DragHover READ IsDragHover WRITE SetDragHover)
public:
    explicit GrpLayoutDragHoverWidget(QWidget *parent);

    // Stores the flag and re-polishes the widget so that the style sheet applies again.
    void SetDragHover(bool hover);
    bool IsDragHover() const { return m_DragHover; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_DragHover = false;
};
