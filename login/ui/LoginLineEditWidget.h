#pragma once
// A framed input field of the login panel (275 x 36 px): an icon chosen by the style sheet
// through the widget's object name ("HostEditWidget", "UsernameEditWidget", ...), then the line
// edit. The icon is a plain widget ("IconLabel") whose styled background draws the sheet's
// image: a QLabel would draw it the same, but matches the sheet's rules once more when made (its
// frame asks the style for its margins before the widget has its name or its polish). The dynamic property
// "Hover" follows the mouse (only while enabled) and the widget re-polishes itself on each change, so the
// sheet can draw the hover border. GUI thread only.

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
