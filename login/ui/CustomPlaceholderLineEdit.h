#pragma once
// A line edit of the login forms that paints its own placeholder: grey, 13 px, left-aligned
// 4 px from the edge and elided at the right, shown whenever the text is empty, also while the
// field has the focus (the stock placeholder disappears on focus). GUI thread only.

#include <QLineEdit>

class CustomPlaceholderLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CustomPlaceholderLineEdit(QWidget *parent = nullptr);

    void SetPlaceholderText(const QString &text);
    QString GetPlaceholderText() const { return m_placeholder; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_placeholder;
};
