#pragma once
// The tab bar of BorvTabWidget: the pointing hand over enabled tabs other than the current
// one, scroll buttons 24 px high that report their clicks (SigScrollBtnClicked), and no tab
// switching by the mouse wheel.

#include <QTabBar>

class BorvTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit BorvTabBar(QWidget *parent = nullptr);

signals:
    void SigScrollBtnClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void UpdateCursor(const QPoint &pos);
};
