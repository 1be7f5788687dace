#pragma once
// A word-wrapping label whose minimum width is its one-line text width, up to a cap.

#include <QLabel>

class PlainWrapLabel : public QLabel
{
    Q_OBJECT
public:
    PlainWrapLabel(QWidget *parent, int maxMinWidth);

    void SetText(const QString &text);

private:
    int m_maxMinWidth;
};
