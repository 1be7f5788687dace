#pragma once
// One clickable row of a player setting panel: a text at the left and a small button at the
// right (the image enhancement item has a forward arrow). A left release anywhere on the row
// clicks the button, which does nothing while the button is disabled; the text and the button
// are transparent for the mouse so that every click reaches the row. SigClicked forwards the
// button's clicked(bool). SetChecked changes a checkable button's state without its signals.
// The row's look comes from the application style sheet. GUI thread only.

#include <QWidget>

class QAbstractButton;
class QLabel;

class RecPlayerSettingItem : public QWidget
{
    Q_OBJECT
public:
    RecPlayerSettingItem(const QString &text, QAbstractButton *button, QWidget *parent);

    void Click();
    void SetChecked(bool checked);
    bool IsChecked() const;
    void SetText(const QString &text);
    QAbstractButton *GetButton() const { return m_button; }
    QLabel *GetLabel() const { return m_label; }

signals:
    void SigClicked(bool blChecked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QAbstractButton *m_button = nullptr;
    QLabel *m_label = nullptr;
};
