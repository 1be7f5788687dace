#pragma once
// Selects the task of an opened desktop shortcut in the task list: the row whose task id
// (VA_ROLE_TASK_ID) is the shortcut's "param"."itemId", at once when the list is loaded, else
// when it has loaded. GUI thread only.

#include "desktop/Shortcut/CustomShortcutLauncher.h"

class VACustomShortcutLauncher : public CustomShortcutLauncher
{
    Q_OBJECT
public:
    explicit VACustomShortcutLauncher(QWidget *parent);
    ~VACustomShortcutLauncher() override;
};
