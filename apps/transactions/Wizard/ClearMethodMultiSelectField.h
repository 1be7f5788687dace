#pragma once
// The omitted-marker field of a POS device's advanced page: a multi-select field whose text is
// "None" while nothing is chosen and otherwise the chosen markers' texts (never an "all" text),
// elided to its width with the whole text as plain tooltip. GUI thread only.

#include "widget/input/BorvMultiSelectField.h"

class ClearMethodMultiSelectField : public BorvMultiSelectField
{
    Q_OBJECT
public:
    explicit ClearMethodMultiSelectField(QWidget *parent = nullptr);

public slots:
    void SlotUpdateMultiSelectText() override;
};
