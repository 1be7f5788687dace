#pragma once
// Puts snapshots, and the snapshot list's current date entry, on the desktop as shortcuts. The
// base creator writes the members every shortcut has; a snapshot shortcut adds its title (camera
// name over the display time), its picture as the icon, "param" (the row's record id, the
// server, the display time in milliseconds, the date category to reopen at) and the desktop's
// editor entry "launchParams"/"snapshot:snapshot_editor" with the snapshot id. A category
// shortcut of the date category carries the chosen day and half day. GUI thread only.

#include <json/json.h>

#include "desktop/Shortcut/CustomShortcutCreator.h"

class SnapshotListWidget;

class SnapshotCustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    explicit SnapshotCustomShortcutCreator(SnapshotListWidget *list);

    void GetListItemShortcutParam(Json::Value &json, const QModelIndex &index) override;
    void GetCategItemShortcutParam(Json::Value &json) override;

private:
    SnapshotListWidget *m_list;
};
