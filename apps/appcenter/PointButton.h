#pragma once
// One point under the screenshot preview, standing for one screenshot: a checkable 9 x 9 button
// painted as an 8 px dot, blue while checked, grey otherwise. GUI thread.

#include <QImage>
#include <QPushButton>

class PointButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PointButton(QWidget *parent = nullptr);

    void SetImage(const QImage &image) { m_image = image; }
    QImage GetImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
