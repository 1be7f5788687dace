#pragma once
// The frame drawn around a screen's desktop area while an app window is dragged towards that
// screen: four bars along the inside of its edges. Mouse events pass through it. Setting the
// state it already has schedules no repaint. GUI thread only.

#include <QWidget>

class DesktopHighlighter : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopHighlighter(QWidget *parent);

    void SetHighlight(bool on);
    bool IsHighlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_highlighted = false;
};
