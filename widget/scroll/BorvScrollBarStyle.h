#pragma once
// A proxy over the application style that makes a left click on a scroll bar's track jump the
// handle to that point. SetStyle installs a new instance, parented to the bar, on the bar;
// SetStyleWhenShown does so when the bar first shows (at once when it is shown already).

#include <QProxyStyle>

class QScrollBar;

class BorvScrollBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit BorvScrollBarStyle(QObject *parent = nullptr);

    static void SetStyle(QScrollBar *bar);
    // For a bar already polished, which a new style polishes again: a hidden bar takes no
    // clicks, and most bars of a scroll area never show (they have nothing to scroll).
    static void SetStyleWhenShown(QScrollBar *bar);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
