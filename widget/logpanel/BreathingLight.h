#pragma once
// The small coloured status light in the title bar of a door or intercom log panel. It shows one
// of five looks (Error, Disabled, Alarm, Block, Normal) through the dynamic property "Status" that
// its own style sheet selects on, with a tooltip. UpdateStyle sets a look directly (the intercom
// panel maps camera connection states to it); UpdateStatus derives look and tooltip from a set of
// door status flags, the error bits winning over Disabled, Disabled over the alarm bits, the
// alarm bits over Block. The light keeps its last look until told another. GUI thread only.

#include <QLabel>

enum BREATHING_LIGHT_STATUS : int
{
    BREATHING_LIGHT_ERROR = 0,
    BREATHING_LIGHT_DISABLED = 1,
    BREATHING_LIGHT_ALARM = 2,
    BREATHING_LIGHT_BLOCK = 3,
    BREATHING_LIGHT_NORMAL = 4,
};

class BreathingLight : public QLabel
{
    Q_OBJECT
public:
    explicit BreathingLight(QWidget *parent = nullptr);

    // Sets the look; a value outside the five gives Normal.
    void UpdateStyle(BREATHING_LIGHT_STATUS status);
    // Look and tooltip from door status flags; false for the Error and Disabled looks.
    bool UpdateStatus(int flags);
    void InitStatusMask();

    // The text of the current look ("Error" ... "Normal").
    QString GetStatusText() const;

private:
    int m_errorMask = 0;
    int m_alarmMask = 0;
};
