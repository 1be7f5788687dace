#pragma once
// Opens the e-map list at the map of one of its desktop shortcuts: the server is asked first
// whether the map still exists and may be opened ("BORV.Vantory.Emap" "CheckEmapValid" v1,
// "emapId"); the base launcher's check answer says why not in a message (an "itemStatus" of 1
// or none, or a failed request: gone; 2: no privilege) and otherwise selects the map's row,
// found by its id (role 263), once the list is in. GUI thread only.

#include <json/json.h>

#include "desktop/Shortcut/CustomShortcutLauncher.h"

class EmapListWidget;

class EmapCustomShortcutLauncher : public CustomShortcutLauncher
{
    Q_OBJECT
public:
    explicit EmapCustomShortcutLauncher(EmapListWidget *list);

    bool NeedItemValidation() override;
    void CheckShortcutValid() override;

private:
    EmapListWidget *m_list;
};
