#pragma once
// Opens the decoder-device list at one of its desktop shortcuts: the filter text is emptied, the
// tree switches to the shortcut's type ("lmx_status" or "lmx_model") when it shows the other,
// and the base selects the entry and the device by its id (LMX_ROLE_ID). The window owns the
// launcher. GUI thread only.

#include "desktop/Shortcut/CustomShortcutLauncher.h"

class LumenboxListWidget;

class LumenboxCustomShortcutLauncher : public CustomShortcutLauncher
{
    Q_OBJECT
public:
    explicit LumenboxCustomShortcutLauncher(LumenboxListWidget *window);

    void CloseFilter() override;
    void ChangeCategoryType() override;

private:
    LumenboxListWidget *m_window = nullptr;
};
