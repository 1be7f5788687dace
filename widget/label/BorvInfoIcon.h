#pragma once
// A small information (Type 0) or warning (Type 1) icon from the style sheet; any other type
// draws nothing. Callers give it a tooltip.

#include <QWidget>

class BorvInfoIcon : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Type READ GetType WRITE SetType)
public:
    explicit BorvInfoIcon(QWidget *parent = nullptr);

    // Re-polishes at once when the type changes.
    void SetType(int type);
    int GetType() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_type = 0;
};
