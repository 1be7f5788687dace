#pragma once
// The timeline window's collapsible "Search" panel: hour, minute and second fields of a time of
// the selected day, the go button that plays from there, and the smart-search button (hidden in
// archive mode). The fields follow the focused channel's position while the panel is collapsed
// (the user may be typing a time while it is open). GUI thread only.

#include <QtGlobal>

#include "widget/panel/BorvPanel.h"

class BorvButton;
class BorvTimeField;

class TlSeekPanel : public BorvPanel
{
    Q_OBJECT
public:
    explicit TlSeekPanel(QWidget *parent);

    void RetranslateUi();
    // The fields at time (UTC seconds; 0 or less is midnight) in the zone in use; with
    // onlyWhenCollapsed nothing while the panel is open.
    void ShowTime(qint64 time, bool onlyWhenCollapsed);
    void EnableButtons(bool go, bool smartSearch);
    // The fields' time: seconds since the day's midnight.
    qint64 GetSecondsOfDay() const;

    BorvTimeField *GetHourField() const { return m_HourField; }
    BorvTimeField *GetMinuteField() const { return m_MinuteField; }
    BorvTimeField *GetSecondField() const { return m_SecondField; }
    BorvButton *GetGotoBtn() const { return m_GotoBtn; }
    BorvButton *GetSmartSearchBtn() const { return m_SmartSearchBtn; }

private:
    QWidget *m_Body = nullptr;
    BorvTimeField *m_HourField = nullptr;
    BorvTimeField *m_MinuteField = nullptr;
    BorvTimeField *m_SecondField = nullptr;
    BorvButton *m_GotoBtn = nullptr;
    BorvButton *m_SmartSearchBtn = nullptr;
};
