/*
 * Adds legality rules and a count text to a multi-select field. Its two menu connections drive the
 * rules: a click tests whether the menu offers anything, and the closing menu runs the full check.
 * Since the menu may be missing, the methods test it before using it.
 */
#include "apps/actionrule/ActRuleMultiSelectField.h"

#include <QHelpEvent>
#include <QToolTip>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvMultiSelectMenu.h"

ActRuleMultiSelectField::ActRuleMultiSelectField(QWidget *parent) : BorvMultiSelectField(parent, false)
{
    // The base constructor built the menu with its own InitModeMenu; add this field's handlers.
    ConnectMenu();
}

void ActRuleMultiSelectField::InitModeMenu()
{
    // The base builds the menu first, because ConnectMenu attaches to whatever GetMenu returns at
    // that moment.
    BorvMultiSelectField::InitModeMenu();
    ConnectMenu();
}

void ActRuleMultiSelectField::ConnectMenu()
{
    BorvMultiSelectMenu *menu = GetMenu();
    if (!menu) {
        return;
    }
    // A click leaves the none case alone, so unticking the last mode does not mark the field while
    // the menu is open; ValidateValue does that on closing.
    connect(menu, &BorvMultiSelectMenu::SigClick, this, [this] { SetLegal(!IsEmpty()); });
    connect(this, &BorvMultiSelectField::SigFloatMenuHide, this, &ActRuleMultiSelectField::ValidateValue);
}

void ActRuleMultiSelectField::Reset()
{
    BorvMultiSelectMenu *menu = GetMenu();
    if (!menu) {
        return;
    }
    if (menu->GetBtnNum() > 0) {
        menu->SelFirstMode();
    } else {
        menu->SelNoneMode();
    }
    CommitChange();
    SlotUpdateMultiSelectText();
}

bool ActRuleMultiSelectField::IsEmpty() const
{
    return !GetMenu() || GetMenu()->GetBtnNum() == 0;
}

bool ActRuleMultiSelectField::IsSelectNone() const
{
    // Without a none entry in the menu this is false even when nothing is chosen.
    return GetMenu() && GetMenu()->HasModeNone() && GetSelectedModes().isEmpty();
}

void ActRuleMultiSelectField::ValidateValue()
{
    SetLegal(!IsEmpty() && !IsSelectNone());
}

void ActRuleMultiSelectField::SlotUpdateMultiSelectText()
{
    BorvMultiSelectMenu *menu = GetMenu();
    if (!menu) {
        return;
    }
    const QList<int> selected = GetSelectedModes();
    // With 5 modes, 2 chosen keep the base text; all 5 keep it under an all entry, but read as a
    // count of 5 without one.
    if (selected.size() <= 2 || (menu->HasModeAll() && selected.size() == GetAllModeCnt())) {
        BorvMultiSelectField::SlotUpdateMultiSelectText();
        return;
    }
    QString text = StrTable::LoadStr(StrTable::action_rule_num_cameras);
    text.replace(QStringLiteral("{0}"), QString::number(selected.size()));
    SetElidedText(
        text, this,
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING),
        true);
}

bool ActRuleMultiSelectField::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !IsLegal() && !GetInvalidTip().isNull()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), GetInvalidTip(), this);
        return true;
    }
    return BorvMultiSelectField::event(event);
}
