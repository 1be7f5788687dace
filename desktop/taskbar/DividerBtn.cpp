/*
 * Draws the skin's divider image once, centred and without a border, using a style sheet set in
 * the constructor.
 */
#include "desktop/taskbar/DividerBtn.h"

#include "skin/CursorMgr.h"
#include "skin/Skin.h"

DividerBtn::DividerBtn(QWidget *parent) : TaskbarBaseBtn(parent, 14, -1, QString(), BTN_TYPE_DIVIDER)
{
    setStyleSheet(QStringLiteral("QWidget{background: url(%1) no-repeat center; border: 0px;}")
                      .arg(GetSkinInstance()->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::SPLITER)));
    setCursor(GetCursor(CURSOR_ARROW));
}
