#pragma once
// A plain piece of the timeline window's look: a skin image stretched over the whole widget (as
// a style sheet's border-image without cuts draws it), or one colour filling it (a divider
// that is all border). It paints itself, in place of a style sheet of its own, which every
// window parsed and matched again for each such widget at every opening. The stretched image is
// drawn once per image, size and pixel ratio for the process (the skin image itself read through
// the kit's cached loader); style sheets give it no looks. GUI thread only.

#include <QColor>
#include <QString>
#include <QWidget>

class TlSkinImage : public QWidget
{
    Q_OBJECT
public:
    // imagePath: a skin image path already resolved to the 1x or 2x folder.
    TlSkinImage(QWidget *parent, const QString &imagePath);
    TlSkinImage(QWidget *parent, const QColor &fill);

    QString GetImagePath() const { return m_imagePath; }
    QColor GetFill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imagePath;
    QColor m_fill;
};
