#pragma once
// The checkable button with a search icon that opens a list app's filter panel.

#include <QPushButton>

class BorvFilterButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BorvFilterButton(QWidget *parent = nullptr);

    // The skin's search icon with the pixel ratio of its image set (read from its file once).
    // Shared with the filter text bar.
    static QPixmap SearchIcon();

protected:
    void paintEvent(QPaintEvent *event) override;
};
