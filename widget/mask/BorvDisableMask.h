#pragma once
// A translucent layer over another widget while that widget is disabled, so that a composite
// control looks uniformly greyed. It is a sibling of the masked widget (child of its parent, or of
// the widget itself when it has no parent), follows its position and size, and deletes itself,
// deferred, when the masked widget is destroyed. GUI thread only.

#include <QPointer>
#include <QWidget>

class QEvent;

class BorvDisableMask : public QWidget
{
    Q_OBJECT
public:
    explicit BorvDisableMask(QWidget *masked);

public slots:
    void SlotWidgetMoved(QWidget *pWidget);
    void SlotWidgetResized(QWidget *pWidget);
    void SlotEnableChanged(QWidget *pWidget, QEvent *pEvent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool IsMasked(QWidget *pWidget, const char *function) const;

    QPointer<QWidget> m_masked;
};
