#pragma once
// The large button of the login form (275 x 36 px): a text label laid over a text-less button
// and transparent for the mouse, so that the label can keep its own colours while the button
// below draws the gradient states; both carry a soft shadow. GUI thread only.

#include <QWidget>

class BorvBaseButton;
class QLabel;

class LoginButton : public QWidget
{
    Q_OBJECT
public:
    explicit LoginButton(QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString GetText() const;
    BorvBaseButton *Button() const { return m_button; }

signals:
    void SigClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_label;
    BorvBaseButton *m_button;
};
