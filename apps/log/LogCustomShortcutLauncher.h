#pragma once
// Opens the system log at the category of one of its desktop shortcuts: a shortcut that names a
// recording server ("param"/"filterInfo") is checked first ("BORV.Vantory.Log" "CheckLogValid"
// v3 with its "crvId"); the list drops its filter, switches to the shortcut's category type
// ("date" or "log_type", on a central-management host inside that server's categories) and
// selects the entry (a day's entry rebuilt from the stored date). GUI thread only.

#include <json/json.h>

#include "desktop/Shortcut/CustomShortcutLauncher.h"

class LogListWidget;

class LogCustomShortcutLauncher : public CustomShortcutLauncher
{
    Q_OBJECT
public:
    explicit LogCustomShortcutLauncher(LogListWidget *list);

    // "param"/"filterInfo"/"crvId" of a stored shortcut, 0 when missing.
    static int ShortcutCrvId(const Json::Value &shortcut);

    bool NeedItemValidation() override;
    void CheckShortcutValid() override;
    void CloseFilter() override;
    void ChangeCategoryType() override;
    void PatchCategoryInfoFromWebJson() override;

private:
    LogListWidget *m_list;
};
