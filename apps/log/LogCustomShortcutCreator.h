#pragma once
// Puts a category of the system log (a day, a level, or on a central-management host one
// recording server's day or level) on the desktop as a shortcut. Beside the base members a date
// entry carries its day; a shortcut made inside one server's categories on a central-management
// host carries "desc" (the server's name) and "param"/"filterInfo" ("crvId", "srcType"), which
// the launcher checks first. GUI thread only.

#include <json/json.h>

#include "desktop/Shortcut/CustomShortcutCreator.h"

class LogListWidget;

class LogCustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    explicit LogCustomShortcutCreator(LogListWidget *list);

    void GetCategItemShortcutParam(Json::Value &shortcut) override;

private:
    LogListWidget *m_list;
};
