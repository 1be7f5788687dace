#pragma once
// Turns the events of a watched widget into signals, so that another object can follow the
// widget's geometry, visibility, focus, enable state and left-button clicks without subclassing
// it. A receiver connected directly may stop the event being reported with
// SetInterceptEvent(true) (it finds the listener as the signal's sender).

// The events its signals carry: a connection to them needs the whole types.
#include <QMouseEvent>
#include <QObject>

class QWidget;

class BorvListener : public QObject
{
    Q_OBJECT
public:
    // Becomes a child of the watched object and its event filter.
    explicit BorvListener(QObject *watched);

    void SetInterceptEvent(bool intercept);

    bool eventFilter(QObject *obj, QEvent *event) override;

signals:
    void SigResizeListened(QWidget *pWidget, QResizeEvent *pEvent);
    void SigShowListened(QWidget *pWidget, QShowEvent *pEvent);
    void SigMoveListened(QWidget *pWidget, QMoveEvent *pEvent);
    void SigHideListened(QWidget *pWidget, QHideEvent *pEvent);
    void SigHideToParentListened(QWidget *pWidget, QEvent *pEvent);
    void SigParentChangedListened(QWidget *pWidget, QEvent *pEvent);
    void SigFocusInListened(QWidget *pWidget, QFocusEvent *pEvent);
    void SigFocusOutListened(QWidget *pWidget, QFocusEvent *pEvent);
    void SigZOrderChangedListened(QWidget *pWidget, QEvent *pEvent);
    void SigEnableChangedListened(QWidget *pWidget, QEvent *pEvent);
    void SigLeaveListened(QWidget *pWidget, QEvent *pEvent);
    void SigMouseLeftPressed(QWidget *pWidget, QMouseEvent *pEvent);
    void SigMouseLeftReleased(QWidget *pWidget, QMouseEvent *pEvent);
    void SigMouseLeftDoubleClicked(QWidget *pWidget, QMouseEvent *pEvent);
    void SigLayoutRequest(QWidget *pWidget, QEvent *pEvent);

private:
    bool m_intercept = false;
};
