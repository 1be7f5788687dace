#pragma once
// A framed input field of the login panel (275 x 36 px): an icon chosen by the widget's object
// name ("HostEditWidget", "UsernameEditWidget", ...: LoginPanelStyle::FieldIconPath), then the
// line edit. The icon ("IconLabel") is a LoginImage, read on a pool thread while the window is
// built. The dynamic property "Hover" follows the mouse (only while enabled) and the widget
// re-polishes itself on each change, so the sheet can draw the hover border. GUI thread only.

#include <QWidget>

class CustomPlaceholderLineEdit;
class QHBoxLayout;

class LoginLineEditWidget : public QWidget
{
    Q_OBJECT
public:
    LoginLineEditWidget(const QString &objectName, QWidget *parent = nullptr);

    CustomPlaceholderLineEdit *LineEdit() const { return m_lineEdit; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void SetHover(bool hover);

    QHBoxLayout *m_layout;
    QWidget *m_icon;
    CustomPlaceholderLineEdit *m_lineEdit;
};
