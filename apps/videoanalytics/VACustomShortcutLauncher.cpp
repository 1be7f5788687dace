/*
 * Tells the base class which role holds the id that identifies a row.
 */
#include "apps/videoanalytics/VACustomShortcutLauncher.h"

#include "apps/videoanalytics/VATaskRoles.h"

VACustomShortcutLauncher::VACustomShortcutLauncher(QWidget *parent) : CustomShortcutLauncher(parent)
{
    SetItemIdRole(VA_ROLE_TASK_ID);
}

VACustomShortcutLauncher::~VACustomShortcutLauncher() = default;
