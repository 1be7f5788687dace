#pragma once
// Puts e-maps of the e-map list on the desktop as shortcuts, one per selected row. The base
// creator writes the members every shortcut has; an e-map shortcut adds its title (the map's
// name), its icon (the map image, fetched through the server's "BORV.Vantory.Emap.Image" "Load"
// by the image's file name), the error icon, "param" (the map id, the server, and for the server
// signed in to the interaction data the desktop uses) and the viewer's entry
// "launchParams"/"emap:emap_viewer" with the map and its server, which the desktop opens in the
// e-map viewer. GUI thread only.

#include <json/json.h>

#include "desktop/Shortcut/CustomShortcutCreator.h"

class EmapListWidget;

class EmapCustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    explicit EmapCustomShortcutCreator(EmapListWidget *list);

    void GetListItemShortcutParam(Json::Value &json, const QModelIndex &index) override;
    // The members the row of a map adds, for a server id (what GetListItemShortcutParam writes).
    static void FillListItemShortcut(Json::Value &json, const QModelIndex &index, int crvId);

private:
    EmapListWidget *m_list;
};
