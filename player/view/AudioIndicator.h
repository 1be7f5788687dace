#pragma once
// The info-bar mark that the cell's stream carries audio: a fixed-size picture from the
// application style sheet with the tool tip "Audio". GUI thread only.

#include <QWidget>

class AudioIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit AudioIndicator(QWidget *parent);
    void RetranslateUi();

protected:
    void paintEvent(QPaintEvent *event) override;
};
