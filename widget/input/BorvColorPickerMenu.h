#pragma once
// The pop-up panel of a colour field: a picker of the 40-colour palette (8 per row, 5 rows)
// below the field, left-aligned. The field's text drives the swatches (SigTextChanged to
// SlotSelectColor); a clicked swatch is announced as SigColorChanged and closes the menu.
// Created hidden with the field and deleted with it. GUI thread only.

#include "widget/menu/BorvFloatMenu.h"

class BorvColorField;
class BorvColorPicker;

class BorvColorPickerMenu : public BorvFloatMenu
{
    Q_OBJECT
public:
    explicit BorvColorPickerMenu(BorvColorField *field);

    BorvColorPicker *GetPicker() const;
    // The palette, row by row.
    static const QStringList &GetPalette();

    void AdjustPos() override;

signals:
    void SigColorChanged(const QString &strColorKey);

private:
    void InitUi();

    BorvColorPicker *m_picker = nullptr;
    QWidget *m_field = nullptr;
};
