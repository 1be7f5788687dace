/*
 * Allows an empty choice and rebuilds the field's text from its menu on each update, choosing
 * between the none text and the chosen entries' texts.
 */
#include "apps/transactions/Wizard/ClearMethodMultiSelectField.h"

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvMultiSelectMenu.h"

ClearMethodMultiSelectField::ClearMethodMultiSelectField(QWidget *parent) : BorvMultiSelectField(parent, false)
{
    AllowNoSelect(true);
}

void ClearMethodMultiSelectField::SlotUpdateMultiSelectText()
{
    BorvMultiSelectMenu *menu = GetMenu();
    if (!menu) {
        return;
    }
    // The none text needs both an empty mode and a menu with a none entry; otherwise GetModeStr
    // supplies the text.
    const QString text = menu->GetMode(false).isEmpty() && menu->HasModeNone()
                             ? StrTable::LoadStr(StrTable::vtry_common_common_none)
                             : menu->GetModeStr(false);
    SetElidedText(
        text, this,
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING), false);
}
