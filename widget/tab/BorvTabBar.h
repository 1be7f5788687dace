#pragma once
// The tab bar of BorvTabWidget: the pointing hand over enabled tabs other than the current
// one, scroll buttons 24 px high that report their clicks (SigScrollBtnClicked), and no tab
// switching by the mouse wheel. Asked for its size while it is about to be shown with the widgets
// above it, it takes its style first, so that its tabs are measured once, in the font they are
// drawn in (and the window is sized for that font).

#include <QTabBar>

class BorvTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit BorvTabBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void SigScrollBtnClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void UpdateCursor(const QPoint &pos);
    void PolishBeforeMeasuring() const;
};
