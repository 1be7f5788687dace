#pragma once
// Opens a central-management list at one of its desktop shortcuts: turns the stored category
// ("crv_status", "crv_model") back into the list's own ("recServ" or "failover" by the list,
// "model"), switches the list to it and lets the base select the entry and the server by its id
// (CMS_ROLE_ID). The owning list is told through the category switcher it installs. GUI thread
// only.

#include <functional>

#include <QString>

#include "desktop/Shortcut/CustomShortcutLauncher.h"

class CMSCustomShortcutLauncher : public CustomShortcutLauncher
{
    Q_OBJECT
public:
    using CategSwitcher = std::function<void(const QString &)>;

    CMSCustomShortcutLauncher(QWidget *parent, bool recordingServerList);

    static QString ListCategType(const QString &storedType, bool recordingServerList);
    void SetCategSwitcher(CategSwitcher switcher) { m_switcher = std::move(switcher); }

    void PatchCategoryInfoFromWebJson() override;
    void ChangeCategoryType() override;

private:
    bool m_recList;
    CategSwitcher m_switcher;
};
