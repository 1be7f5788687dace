#pragma once
// A translucent layer over a whole area with a centred rounded panel showing a short hint, possibly
// of several lines separated by "<br>". The panel is as wide as its widest line up to the available
// width (the mask's width, at most the skin's hint maximum, less the paddings); longer lines wrap.
// GUI thread only.

#include <QWidget>

class QLabel;

class BorvGridPanelMask : public QWidget
{
    Q_OBJECT
public:
    explicit BorvGridPanelMask(QWidget *parent = nullptr);

    void SetText(const QString &text);
    void AdjustTextLabel();
    QLabel *TextLabel() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QWidget *m_panel = nullptr;
};
