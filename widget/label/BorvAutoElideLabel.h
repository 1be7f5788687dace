#pragma once
// A label that paints its text elided to its full width; optionally the complete text becomes
// the tooltip while it is cut.

#include <QLabel>

class BorvAutoElideLabel : public QLabel
{
    Q_OBJECT
public:
    BorvAutoElideLabel(QWidget *parent, const bool &autoTooltip);

    QString GetPaintText() const;
    void UpdateTooltip();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_autoTooltip = false;
};
