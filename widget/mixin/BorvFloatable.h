#pragma once
// A widget that floats over its parent and keeps its place: Reposition() runs on its own show
// and on every resize or move of the parent (not on its own resize).

#include <QWidget>

class BorvListener;
class QMoveEvent;
class QResizeEvent;

class BorvFloatable : public QWidget
{
    Q_OBJECT
public:
    explicit BorvFloatable(QWidget *parent);

    virtual void Reposition() = 0;

public slots:
    virtual void SlotResizeListened(QWidget *pWidget, QResizeEvent *pEvent);
    virtual void SlotMoveListened(QWidget *pMovedWidget, QMoveEvent *pEvent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    BorvListener *m_listener = nullptr;
};
