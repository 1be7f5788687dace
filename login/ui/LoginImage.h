#pragma once
// An image of the login panel (a logo, a field's icon): one image of the skin drawn centred in
// the widget, at its own size or shrunk to fit, as a style sheet's "image" property draws it.
// The image is read on a pool thread from when the widget is made (LoginImageRead); the first
// paint takes it. GUI thread only.

#include <QIcon>
#include <QWidget>

#include <memory>

class LoginImageRead;

class LoginImage : public QWidget
{
    Q_OBJECT
public:
    LoginImage(const QString &imagePath, QWidget *parent = nullptr);
    ~LoginImage() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<LoginImageRead> m_read;
    QIcon m_icon;
};
