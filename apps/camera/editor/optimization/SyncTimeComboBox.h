#pragma once
// The period of the forced time synchronisation on the general optimization page (editor 156): a
// number box beside a unit box, read and written as a number of hours. Once SetDefault has run the
// unit box holds "hour(s)" (data 0) and "day(s)" (data 1); the number box then offers 1 to 23
// under hours and 1 to 30 under days, refilled whenever the unit changes. Both boxes start empty.
//
//   box->SetDefault();
//   box->SetHours(36);   // 1 day
//   box->GetHours();     // 24
//
// SigHourChange follows every change of either box (a unit change emits it several times: for the
// refilled number box and for the unit). GUI thread only.

#include <QStringList>
#include <QWidget>

#include "apps/camera/editor/optimization/SyncTimeComboBoxIf.h"

class BorvComboBox;

class SyncTimeComboBox : public QWidget, public SyncTimeComboBoxIf
{
    Q_OBJECT
    Q_INTERFACES(SyncTimeComboBoxIf)
public:
    static constexpr int kUnitHours = 0;
    static constexpr int kUnitDays = 1;

    explicit SyncTimeComboBox(QWidget *parent = nullptr);

    void SetDefault() override;
    // Up to 23: hours and that number; from 24: days and hours / 24 rounded down. A number the
    // unit lacks (0, negative, beyond 30 days) selects the unit's first number.
    void SetHours(int hours) override;
    // The shown number (0 when none), times 24 under days.
    int GetHours() const override;
    // The number box shows no item.
    void ShowDisabledText();

    BorvComboBox *GetNumberBox() const { return m_number; }
    BorvComboBox *GetUnitBox() const { return m_unit; }

signals:
    void SigHourChange();

public slots:
    void SlotUpdateTimeCmd();

private:
    BorvComboBox *m_number = nullptr;
    BorvComboBox *m_unit = nullptr;
    QStringList m_hours;
    QStringList m_days;
};
