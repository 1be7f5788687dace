/*
 * Fills a menu field with the recording modes and keeps its entries equally wide. Modes() is the
 * single table behind both the entries and the width pass. The widths are fitted once the menu is
 * made and again through the event filter whenever it is shown.
 */
#include "apps/timeline/FilterRecModeField.h"

#include <QEvent>

#include "skin/Skin.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"

FilterRecModeField::FilterRecModeField(QWidget *parent) : BorvMenuField(parent)
{
    SetNoEmpty(true);
    SetNoneActionVisible(false);
    InitAction();
}

// The entries are added in this order, which is not that of the ids; reordering the table reorders
// them.
const QList<QPair<int, StrTable::StringID>> &FilterRecModeField::Modes()
{
    static const QList<QPair<int, StrTable::StringID>> modes{
        {1, StrTable::camera_camera_continuous_recording},
        {10, StrTable::camera_abbre_advanced_continuous_recording},
        {2, StrTable::recording_motion_detection_mode},
        {5, StrTable::recording_manual_mode},
        {8, StrTable::recording_edge_storage_mode},
        {9, StrTable::recording_action_rule_mode},
        {3, StrTable::vtry_common_common_customize},
        {4, StrTable::vtry_common_common_customize}};
    return modes;
}

void FilterRecModeField::InitAction()
{
    // The entries are made with the menu, when it first opens.
    for (const auto &mode : Modes()) {
        // Modes 3 and 4 share one text, so the suffix tells them apart.
        QString suffix;
        if (mode.first == 3) {
            suffix = QStringLiteral(" 1");
        } else if (mode.first == 4) {
            suffix = QStringLiteral(" 2");
        }
        AddEntry(mode.first, mode.second, suffix);
    }
}

void FilterRecModeField::OnMenuMade()
{
    FitEntryWidths();
    GetMenu()->installEventFilter(this);
}

void FilterRecModeField::FitEntryWidths()
{
    QList<BorvAction *> entries;
    for (const auto &mode : Modes()) {
        if (BorvAction *action = GetAction(mode.first)) {
            entries << action;
        }
    }
    if (GetAllAction()) {
        entries << GetAllAction();
    }
    // The skin's width is the floor. If it were 120 and the entries asked for 90 and 150, all
    // would get 150.
    int width = GetSkinInstance()->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SK_BTN_W);
    for (BorvAction *action : qAsConst(entries)) {
        // The width the entry's own style (check box room, padding) asks for its text.
        action->setMinimumWidth(0);
        // Lifts the fixed width set by an earlier pass.
        action->setMaximumWidth(QWIDGETSIZE_MAX);
        width = qMax(width, action->sizeHint().width());
    }
    for (BorvAction *action : qAsConst(entries)) {
        action->setFixedWidth(width);
    }
}

bool FilterRecModeField::eventFilter(QObject *watched, QEvent *event)
{
    if (IsMenuMade() && watched == GetMenu() && event->type() == QEvent::Show) {
        FitEntryWidths();
    }
    // The event is passed on, so the menu still handles its own Show.
    return BorvMenuField::eventFilter(watched, event);
}
