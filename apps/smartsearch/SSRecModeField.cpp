/*
 * Fills a menu field with one entry per recording mode, taken from a fixed table whose order is
 * the menu's order. The constructor sets the field's rules first and then adds the entries through
 * InitAction.
 */
#include "apps/smartsearch/SSRecModeField.h"

#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"

SSRecModeField::SSRecModeField(QWidget *parent) : BorvMenuField(parent)
{
    SetNoEmpty(true);
    SetNoneActionVisible(false);
    InitAction();
}

const QList<QPair<int, StrTable::StringID>> &SSRecModeField::GetModeList()
{
    // The values are the entries' keys and need not ascend. Modes 3 and 4 share one text.
    static const QList<QPair<int, StrTable::StringID>> modes{
        {10, StrTable::camera_abbre_advanced_continuous_recording},
        {2, StrTable::recording_motion_detection_mode},
        {5, StrTable::recording_manual_mode},
        {8, StrTable::recording_edge_storage_mode},
        {9, StrTable::recording_action_rule_mode},
        {3, StrTable::vtry_common_common_customize},
        {4, StrTable::vtry_common_common_customize},
    };
    return modes;
}

void SSRecModeField::InitAction()
{
    for (const auto &mode : GetModeList()) {
        auto *action = new BorvAction(GetMenu(), mode.second);
        action->setFixedWidth(kEntryWidth);
        // Without the number, these two entries would read the same.
        if (mode.first == 3) {
            action->AddSuffix(QStringLiteral(" 1"));
        } else if (mode.first == 4) {
            action->AddSuffix(QStringLiteral(" 2"));
        }
        action->RetranslateUi();
        AddAction(mode.first, action);
    }
}
