#pragma once
// Opens the camera list at a camera's desktop shortcut: the server is asked first whether the
// camera still exists and may be seen ("CheckCamValid" v7); then the list returns to its default
// view, switches to the shortcut's category (brand or recording server) when it differs, and
// selects the camera's row (item id role 257). The window owns the launcher. GUI thread only.

#include "desktop/Shortcut/CustomShortcutLauncher.h"

class CamListWidget;

class CamCustomShortcutLauncher : public CustomShortcutLauncher
{
    Q_OBJECT
public:
    explicit CamCustomShortcutLauncher(CamListWidget *window);

    bool NeedItemValidation() override { return true; }
    void CheckShortcutValid() override;
    void CloseFilter() override;
    void ChangeCategoryType() override;

private:
    CamListWidget *m_window = nullptr;
};
