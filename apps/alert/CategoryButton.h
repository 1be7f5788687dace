#pragma once
// One entry of the alert settings' category bar (LiveviewAlertSettingsCategory): a radio button
// that paints itself entirely (no indicator) as its name, bold when checked, with the number of
// devices it holds right-aligned; the checked entry is filled with the grid selection colour, an
// entry under the mouse with the hover colour. Its device type is -1 for "Enabled", 0 for "All
// Alerts", else a VTRY_DEVICE_TYPE. GUI thread only.

#include <QRadioButton>

class CategoryButton : public QRadioButton
{
    Q_OBJECT
public:
    CategoryButton(QWidget *parent, int stringId, int devType);

    void RetranslateUi();
    int GetDevType() const;
    void SetCount(int count);
    void IncCount();
    int GetCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_stringId;
    int m_devType;
    int m_count = 0;
};
