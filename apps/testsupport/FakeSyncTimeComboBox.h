#pragma once
// FAKE until the Optimization tab's SyncTimeComboBox lands (it then takes editor 156 and this
// goes): the forced synchronisation interval as the time synchronisation commands see it, through
// SyncTimeComboBoxIf, a number box beside a unit box whose state tests read. The number box
// offers 1 to 23 under hours and 1 to 30 under days. GUI thread only.

#include <QWidget>

#include "apps/camera/SyncTimeComboBoxIf.h"

class BorvComboBox;

class FakeSyncTimeComboBox : public QWidget, public SyncTimeComboBoxIf
{
    Q_OBJECT
    Q_INTERFACES(SyncTimeComboBoxIf)
public:
    explicit FakeSyncTimeComboBox(QWidget *parent = nullptr);

    void SetDefault() override;
    void SetHours(int hours) override;
    int GetHours() const override;

    BorvComboBox *GetNumberBox() const { return m_number; }
    BorvComboBox *GetUnitBox() const { return m_unit; }

private:
    void FillNumbers();

    BorvComboBox *m_number = nullptr;
    BorvComboBox *m_unit = nullptr;
};
