#pragma once
// A text with a soft shadow 2 px below it (a blurred copy), shown only when asked: the portal's
// link buttons show it while hovered.

#include <QWidget>

class QLabel;

class ShadowLabelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShadowLabelWidget(QWidget *parent);

    void SetText(const QString &text);
    void SetShadowVisible(bool visible);
    QLabel *GetTextLabel() const { return m_text; }
    QLabel *GetShadowLabel() const { return m_shadow; }

public slots:
    void SlotAdjustShadowRect();

private:
    QLabel *m_text = nullptr;
    QLabel *m_shadow = nullptr;
};
