#pragma once
// The picture of the snapshot editor: draws the editor's edited picture over its whole
// rectangle, unsmoothed (the editor sizes the widget to the picture's display size). It takes no
// input: mouse and wheel events go on to the editor window. GUI thread only.

#include <QWidget>

class QImage;

class SnapshotImgWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SnapshotImgWidget(QWidget *parent);

    // The picture to draw (not owned; null draws nothing).
    void SetImagePtr(QImage *image) { m_image = image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage *m_image = nullptr;
};
