#pragma once
// A plain image surface: after the base widget's own paint it draws its public picture unscaled
// with the top-left corner at (0, 0) (a larger picture is cut at the edges). The owner sets and
// replaces the picture directly and asks for a repaint. The rectangle motion-area window of the
// event detection settings lays its drawn areas over one to show the camera's snapshot or its
// background picture. GUI thread only.

#include <QImage>
#include <QWidget>

class SnapshotWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SnapshotWidget(QWidget *parent = nullptr);

    QImage m_Image;

protected:
    void paintEvent(QPaintEvent *event) override;
};
