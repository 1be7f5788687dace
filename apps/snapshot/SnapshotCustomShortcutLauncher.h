#pragma once
// Opens the snapshot list at the target of one of its desktop shortcuts: a snapshot (the server
// is asked first whether it still exists and may be seen, "ChkSnapshotValid"), or a date entry.
// The base launcher holds the sequence; this one supplies the snapshot list's steps: the record
// id "<server>_<snapshot>" names the snapshot to check (any other form is neither checked nor
// selected), the filter is cleared only once the check has passed, and a snapshot's day and half
// day come back from its display time. Rows are found by record id (role 268). GUI thread only.

#include <json/json.h>

#include "desktop/Shortcut/CustomShortcutLauncher.h"

class SnapshotListWidget;

class SnapshotCustomShortcutLauncher : public CustomShortcutLauncher
{
    Q_OBJECT
public:
    explicit SnapshotCustomShortcutLauncher(SnapshotListWidget *list);

    // The check's parameters {"snapId"} of an item id "<a>_<b>"; null for any other form.
    static Json::Value MakeCheckParams(const QVariant &itemId);

    bool NeedItemValidation() override;
    void CheckShortcutValid() override;
    void CloseFilter() override;
    void PatchCategoryInfoFromWebJson() override;

private:
    SnapshotListWidget *m_list;
};
