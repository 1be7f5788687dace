#pragma once
// Keeps a widget (the detection player) at a fixed height-to-width ratio inside the free area of
// its container (the container less the margins): as wide as that area unless the height limits,
// then as high. Follows the container's resizes and shows; does nothing while either is hidden.
// GUI thread.

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

class FixedRatioResizer : public QObject
{
    Q_OBJECT
public:
    // Becomes a child of the container.
    FixedRatioResizer(QWidget *container, QWidget *target, float ratio, QMargins margins);

    // The target size for a container size.
    static QSize TargetSize(const QSize &container, float ratio, const QMargins &margins);

public slots:
    void SlotResizeTraget();

private:
    QPointer<QWidget> m_container;
    QPointer<QWidget> m_target;
    float m_ratio;
    QMargins m_margins;
};
