#pragma once
// Opens the recording list at the target of one of its desktop shortcuts: a recording (asks the
// server first whether it still exists and may be seen, "BORV.Vantory.Recording"
// "CheckEventValid" v4), or a category entry (a camera, a day, a server's or a mounted set's
// entry). The base launcher holds the sequence (validate, reset the filter, switch the category,
// select the entry, select the row); this one supplies the recording list's steps: the list
// returns to its unfiltered view, a mounted set becomes the filter's source, the category type
// follows the shortcut (on a central-management host on the recording server's layer), and the
// stored entries are turned back into the category tree's (a recording's day and half-day from
// its start time; a camera entry "<server>-<camera>" into the camera's id, anything without a
// dash into all cameras). Rows are found by record id (role 266). GUI thread only.

#include <QPointer>

#include <json/json.h>

#include "desktop/Shortcut/CustomShortcutLauncher.h"

class RecFilter;
class RecListWidget;

class RecCustomShortcutLauncher : public CustomShortcutLauncher
{
    Q_OBJECT
public:
    explicit RecCustomShortcutLauncher(RecListWidget *list);

    void SetFilter(RecFilter *filter);
    // The parameters of the validity check of a stored shortcut.
    static Json::Value MakeCheckParams(const Json::Value &shortcut);
    // The camera entry of a stored camera category ("00000000-00000012" gives "12"; no dash
    // gives "-1", all cameras).
    static QString EvtCamEntryFromWeb(const QString &entry);

    bool NeedItemValidation() override;
    void CheckShortcutValid() override;
    void CloseFilter() override;
    void ChangeCategoryType() override;
    void PatchCategoryInfoFromWebJson() override;

private:
    RecListWidget *m_list;
    QPointer<RecFilter> m_filter;
};
