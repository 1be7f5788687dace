#pragma once
// A text label of the digital clock in one of two styles: the date line ("Roboto Light", bold,
// wide letter spacing) or the large digits ("Roboto"). The style sheet selects on the read-only
// property "blDate". The two fonts are loaded from the kit's resources the first time a label
// needs one that the application lacks. GUI thread only.

#include <QLabel>

class BorvDateTimeLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool blDate READ IsDate)
public:
    BorvDateTimeLabel(QWidget *parent, bool isDate);

    bool IsDate() const { return m_isDate; }

private:
    bool m_isDate = false;
};
