#pragma once
// Puts decoder devices of the decoder-device list, or the entry chosen in its tree, on the
// desktop. A device's shortcut is titled by the device's name and carries its id
// ("param"/"itemId"); both kinds carry the server the window works on ("param"/"crvId", the
// app window's server) and "blCmsApp" true, so the desktop opens the list of that server. The
// category shortcut keeps the base's record: the tree's type ("lmx_status" or "lmx_model") and
// entry. GUI thread only.

#include "desktop/Shortcut/CustomShortcutCreator.h"

class LumenboxCustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    explicit LumenboxCustomShortcutCreator(QWidget *parent);

    void GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index) override;
    void GetCategItemShortcutParam(Json::Value &shortcut) override;
};
