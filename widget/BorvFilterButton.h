#pragma once
// The checkable button with a search icon that opens a list app's filter panel.

#include <QPushButton>

class BorvFilterButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BorvFilterButton(QWidget *parent = nullptr);

    // The skin's search icon with the pixel ratio of its image set; its logical size is its pixel
    // size divided by that ratio. Shared with the filter text bar.
    static QPixmap SearchIcon();
    static QSize LogicalSize(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;
};
