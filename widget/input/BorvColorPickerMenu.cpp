/*
 * Joins the picker to its field and to the floating panel. Text changes of the field go straight
 * to the picker, while a pick leaves as this menu's own SigColorChanged, which the field connects
 * to its line edit. The picker's SigHideMenu closes the panel, even when the click changed no
 * colour.
 */
#include "widget/input/BorvColorPickerMenu.h"

#include <QGridLayout>

#include "skin/Skin.h"
#include "widget/input/BorvColorField.h"
#include "widget/input/BorvColorPicker.h"
#include "widget/shadow/BorvWindowShadow.h"

namespace BorvColorPickerMenuFile {
constexpr int kColumns = 8;
constexpr int kRows = 5;
}  // namespace BorvColorPickerMenuFile

BorvColorPickerMenu::BorvColorPickerMenu(BorvColorField *field) : BorvFloatMenu(field), m_field(field)
{
    // InitUi has to run first, as the connections below need m_picker.
    InitUi();
    connect(field, &BorvColorField::SigTextChanged, m_picker, &BorvColorPicker::SlotSelectColor);
    connect(m_picker, &BorvColorPicker::SigHideMenu, this, [this] { SetVisible(false); });
    connect(m_picker, &BorvColorPicker::SigColorChanged, this, &BorvColorPickerMenu::SigColorChanged);
}

const QStringList &BorvColorPickerMenu::GetPalette()
{
    // Built on the first call and shared by all menus. It must hold kColumns * kRows = 40 entries
    // or the picker stays empty, and they are in upper case because SlotSelectColor compares
    // swatches with upper-cased text.
    static const QStringList palette{
        "#000000", "#993300", "#333300", "#003300", "#003366", "#000080", "#333399", "#333333",
        "#800000", "#FF6300", "#808000", "#007E00", "#008080", "#0000FF", "#666699", "#808080",
        "#FF0000", "#FF9900", "#99CC00", "#2B9963", "#33CCCC", "#3366FF", "#800080", "#969696",
        "#FF00FF", "#FFCC00", "#FFFF00", "#00FF00", "#00FFFF", "#00CCFF", "#993366", "#C0C0C0",
        "#FF99CC", "#FFD19A", "#FFFF99", "#CDFFCE", "#CDFFFF", "#99CCFF", "#CC99FF", "#FFFFFF"};
    return palette;
}

void BorvColorPickerMenu::InitUi()
{
    using namespace BorvColorPickerMenuFile;
    const Skin *skin = GetSkinInstance();
    auto *grid = new QGridLayout(this);
    m_picker = new BorvColorPicker(
        this, skin->GetInt(SKIN_MODULE::BORV_COLOR_PICKER, SKIN_BORV_COLOR_PICKER::COLOR_PICKER_ITEM_SIZE), 0,
        kColumns, kRows, false, GetPalette());
    grid->addWidget(m_picker);
    grid->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::BORV_COLOR_PICKER, SKIN_BORV_COLOR_PICKER::COLOR_PICKER_MARGIN));
    grid->setSpacing(0);
    adjustSize();
    new BorvWindowShadow(this);
}

BorvColorPicker *BorvColorPickerMenu::GetPicker() const
{
    return m_picker;
}

void BorvColorPickerMenu::AdjustPos()
{
    MoveToBottomLeft(m_field);
}
