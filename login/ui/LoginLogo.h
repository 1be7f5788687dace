#pragma once
// A logo of the login panel: one image of the skin drawn centred in the widget, at its own size
// or shrunk to fit, as a style sheet's "image" property draws it. The image is read on a pool
// thread from when the logo is made (LoginImageRead); the first paint takes it. GUI thread only.

#include <QIcon>
#include <QWidget>

#include <memory>

class LoginImageRead;

class LoginLogo : public QWidget
{
    Q_OBJECT
public:
    LoginLogo(const QString &imagePath, QWidget *parent = nullptr);
    ~LoginLogo() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<LoginImageRead> m_read;
    QIcon m_icon;
};
