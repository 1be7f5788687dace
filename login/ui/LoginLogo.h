#pragma once
// A logo of the login panel: one image of the skin drawn centred in the widget, at its own size
// or shrunk to fit, as a style sheet's "image" property draws it. The image is read on a pool
// thread from when the logo is made, while the rest of the window is built and polished. The
// first paint takes the image the pool thread has read (waiting for it if the read has begun),
// or reads it itself if the read is still queued behind busy pool threads. GUI thread only (but
// the read).

#include <QIcon>
#include <QWidget>

#include <memory>

class LoginLogo : public QWidget
{
    Q_OBJECT
public:
    LoginLogo(const QString &imagePath, QWidget *parent = nullptr);
    ~LoginLogo() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Read;
    std::shared_ptr<Read> m_read;
    QIcon m_icon;
};
