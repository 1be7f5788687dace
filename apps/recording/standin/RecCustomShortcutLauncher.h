#pragma once
// STAND-IN: the desktop-shortcut launcher of the recording list, least form. It applies the
// shortcut a camera puts on the desktop ("categInfo" type "evt_cam" with "entryVal"
// "<server>-<camera>", both eight digits): the list returns to its unfiltered view, switches to
// the camera category and selects that camera's entry. Other shortcuts select the entry they
// name as the base launcher does. Replaced by the recording shortcut launcher of the recording
// app and export (which also restores the filter source and patches entries from the server),
// keeping this name, constructor, SetFilter and Launch. GUI thread only.

#include <QPointer>

#include "desktop/Shortcut/CustomShortcutLauncher.h"

class RecFilter;
class RecListWidget;

class RecCustomShortcutLauncher : public CustomShortcutLauncher
{
    Q_OBJECT
public:
    explicit RecCustomShortcutLauncher(RecListWidget *list);

    void SetFilter(RecFilter *filter);
    // The shortcut with a camera entry's "entryVal" turned into the id of that camera's entry in
    // the category tree; anything else unchanged.
    static Json::Value NormalizeShortcut(const Json::Value &shortcut);

    void CloseFilter() override;
    void ChangeCategoryType() override;

private:
    RecListWidget *m_list;
    QPointer<RecFilter> m_filter;
};
