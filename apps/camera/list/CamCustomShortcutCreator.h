#pragma once
// Puts cameras of the camera list on the desktop: for each selected row the shortcut record
// gets the camera's title, item id, interaction data and category (its recording server on a
// central-management host, else its brand, as decided when the shortcut is made), and the
// launch parameters of the recording app at this camera's events and of the camera's live
// preview. Category-entry shortcuts keep the base's record. GUI thread only.

#include "desktop/Shortcut/CustomShortcutCreator.h"

class CamCustomShortcutCreator : public CustomShortcutCreator
{
    Q_OBJECT
public:
    explicit CamCustomShortcutCreator(QWidget *parent);

    void GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index) override;

    // The members a camera row adds, given its roles and the host kind.
    static void FillCameraShortcut(Json::Value &shortcut, int camId, int camIdOnRec, const QString &name, int ownerCrvId,
                                   const QString &vendor, bool cmsHost);
};
