#include "apps/recording/RecModeSelectField.h"

#include "skin/Skin.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvMultiSelectMenu.h"

RecModeSelectField::RecModeSelectField(QWidget *parent) : BorvMultiSelectField(parent, false) {}

void RecModeSelectField::Reset()
{
    GetMenu()->SelFirstMode();
    CommitChange();
    SlotUpdateMultiSelectText();
}

QStringList RecModeSelectField::GetConditionValue() const
{
    return GetSelectedModesStrList();
}

void RecModeSelectField::SlotUpdateMultiSelectText()
{
    BorvMultiSelectMenu *menu = GetMenu();
    if (!menu) {
        return;
    }
    if (menu->GetMode(false).isEmpty()) {
        menu->SelFirstMode();
    }
    SetElidedText(menu->GetModeStr(false), this,
                  GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING),
                  true);
}
