#pragma once
// Keeps a widget (the detection player) at a fixed height-to-width ratio inside the free area of
// its container (the container less the margins): as wide as that area unless the height limits,
// then as high. Follows the container's resizes and shows and the target's shows; does nothing
// while the container is not visible, the target is hidden or the container does not hold it
// (a target lent among several containers, each with its resizer, is sized by the one showing
// it). GUI thread.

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
