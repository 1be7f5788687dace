#pragma once
// Stand-in: the picture of an app icon. Replaced by the app-icon picture of the main-menu and
// shortcut layer; until then it shows the app image through its style sheet (border-image), or a
// custom image set by a shortcut, scaled into the widget (with a thin light frame when asked).
// GUI thread only.

#include <QImage>
#include <QWidget>

class AppIconImage : public QWidget
{
    Q_OBJECT
public:
    explicit AppIconImage(QWidget *parent = nullptr);

    // A null image returns to the style-sheet picture.
    void SetCustomImage(const QImage &image, bool border);
    bool HasCustomImage() const { return !m_custom.isNull(); }
    QImage GetCustomImage() const { return m_custom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_custom;
    bool m_border = false;
};
