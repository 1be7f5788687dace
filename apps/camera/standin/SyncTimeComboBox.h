#pragma once
// STAND-IN: the forced time synchronisation interval of the general optimization page (editor
// 156), a number box beside a unit box ("hour(s)", "day(s)"), with the members the time
// synchronisation commands use. The Optimization tab's SyncTimeComboBox replaces it with the
// same members. The number box offers 1 to 23 under hours and 1 to 30 under days. GUI thread
// only.

#include <QWidget>

class BorvComboBox;

class SyncTimeComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit SyncTimeComboBox(QWidget *parent = nullptr);

    // Unit "hour(s)" (data 0) and "day(s)" (data 1); the first unit and number current.
    void SetDefault();
    // Below 24: hours and that number; else days and hours / 24 rounded down. Index 0 of a box
    // that lacks the value.
    void SetHours(int hours);
    // The number, times 24 under days.
    int GetHours() const;

    BorvComboBox *GetNumberBox() const { return m_number; }
    BorvComboBox *GetUnitBox() const { return m_unit; }

private:
    void FillNumbers();

    BorvComboBox *m_number = nullptr;
    BorvComboBox *m_unit = nullptr;
};
