#pragma once
// Puts recordings and the recording list's current category entry (a camera, a day, a server, a
// mounted set) on the desktop as custom shortcuts. The base creator writes the members every
// shortcut has and hands the shortcut to the desktop; this one adds the recording's own: title
// (camera name over the start time), icon (the thumbnail as a JPEG data URL), "param" (record id,
// server, start time, the filter source and the recording's ids for the desktop) and
// "launchParams" (the recording player's list parameters). A category shortcut carries the entry
// in the form the launcher reads back, and the mounted set or recording server it belongs to.
// GUI thread only.

#include <json/json.h>

#include "desktop/Shortcut/CustomShortcutCreator.h"

class RecListWidget;

class RecCustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    explicit RecCustomShortcutCreator(RecListWidget *list);

    void GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index) override;
    void GetCategItemShortcutParam(Json::Value &shortcut) override;

    // The camera entry ("<camera id>-<name>", or the all entry) as the launcher reads it back.
    void PatchCategoryEvtCamInfoToWebJson(Json::Value &categInfo) const;
    static void PatchEvtCamEntry(const QString &entry, bool all, Json::Value &categInfo);
    static Json::Value GetShortcutLaunchBaseParams();

private:
    RecListWidget *m_list;
};
