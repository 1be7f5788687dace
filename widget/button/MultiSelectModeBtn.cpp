/*
 * Sets up a fixed-size check entry that takes its size from the skin and never takes the keyboard
 * focus.
 */
#include "widget/button/MultiSelectModeBtn.h"

#include "skin/Skin.h"

MultiSelectModeBtn::MultiSelectModeBtn(QWidget *parent, int mode, StrTable::StringID id)
    : BorvAction(parent, id, true), m_mode(mode)
{
    const Skin *skin = GetSkinInstance();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(
        skin->GetInt(SKIN_MODULE::BORV_MULTI_SELECT_FIELD, SKIN_BORV_MULTI_SELECT_FIELD::EL_FILTER_MODE_W),
        skin->GetInt(SKIN_MODULE::BORV_MULTI_SELECT_FIELD, SKIN_BORV_MULTI_SELECT_FIELD::FILTER_MODECHK_H));
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
    // A negative id has no string to load, so the translation step is left out.
    if (int(id) >= 0) {
        RetranslateUi();
    }
}
