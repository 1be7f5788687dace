#pragma once
// The style of eliding labels: disabled text is drawn once, neither etched nor dithered.

#include <QProxyStyle>

class BorvLabelStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit BorvLabelStyle(QObject *parent = nullptr);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
