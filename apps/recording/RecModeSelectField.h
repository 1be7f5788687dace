#pragma once
// The recording-mode condition of the recording filter: a multi-select field of recording modes
// that is never empty (a refresh with nothing ticked ticks the first mode again) and whose reset
// keeps only the first mode. Its chip lists the ticked modes' texts in menu order. GUI thread only.

#include "widget/input/BorvMultiSelectField.h"
#include "widget/menu/BorvMultiSelectMenu.h"

class RecModeSelectField : public BorvMultiSelectField
{
    Q_OBJECT
public:
    explicit RecModeSelectField(QWidget *parent = nullptr);

    void Reset() override;
    QStringList GetConditionValue() const override;

public slots:
    void SlotUpdateMultiSelectText() override;
};
