#pragma once
// Puts a server of a central-management list, or a category entry of it, on the desktop. A
// server's shortcut is titled by the server's name and carries its id ("param"/"itemId"); a
// category shortcut stores the list's category under the name shortcuts use ("recServ" and
// "failover" as "crv_status", "model" as "crv_model") and the tab it belongs to
// ("param"/"tabInfo": 0 the recording-server list, 1 the failover-server list). GUI thread only.

#include <QString>

#include <json/json.h>

#include "desktop/Shortcut/CustomShortcutCreator.h"

class CMSCustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    CMSCustomShortcutCreator(QWidget *parent, bool recordingServerList);

    static QString StoredCategType(const QString &listCateg);

    void GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index) override;
    void GetCategItemShortcutParam(Json::Value &shortcut) override;
    void PatchCategoryTypeToWebJson(Json::Value &shortcut);

private:
    bool m_recList;
};
