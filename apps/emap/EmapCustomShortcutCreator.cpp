/*
 * Fills the JSON of a desktop shortcut for one row of the e-map list. The row gives the map's id,
 * name and image file name through its model roles, and the list's window gives the server id. The
 * static part needs just a row and a server id, so it works without a creator object.
 */
#include "apps/emap/EmapCustomShortcutCreator.h"

#include <QModelIndex>

#include "apps/emap/EmapListDefs.h"
#include "apps/emap/EmapListWidget.h"
#include "widget/window/WindowLookups.h"

namespace EmapCustomShortcutCreatorFile {

const char *const kErrorIcon = "emap/icon_shortcut_emap_error.png";

}  // namespace EmapCustomShortcutCreatorFile

EmapCustomShortcutCreator::EmapCustomShortcutCreator(EmapListWidget *list) : CustomShortcutCreator(list), m_list(list)
{
}

void EmapCustomShortcutCreator::GetListItemShortcutParam(Json::Value &json, const QModelIndex &index)
{
    FillListItemShortcut(json, index, GetAppCrvId(m_list));
}

void EmapCustomShortcutCreator::FillListItemShortcut(Json::Value &json, const QModelIndex &index, int crvId)
{
    using namespace EmapCustomShortcutCreatorFile;
    const int id = index.data(EMAP_ROLE_ID).toInt();
    json["icon"] = GetRedirectIconPath(QStringLiteral("BORV.Vantory.Emap.Image"), crvId,
                                       index.data(EMAP_ROLE_FILE_NAME).toString())
                       .toStdString();
    json["title"] = index.data(EMAP_ROLE_NAME).toString().toStdString();
    Json::Value &param = json["param"];
    param["blIconPathInModule"] = false;
    param["blCmsApp"] = true;
    param["itemId"] = id;
    param["crvId"] = crvId;
    param["iconError"]["SZ_1X"] = ImgToSize(QString::fromLatin1(kErrorIcon), 1).toStdString();
    param["iconError"]["SZ_2X"] = ImgToSize(QString::fromLatin1(kErrorIcon), 2).toStdString();
    // Interaction data goes only with server id 0: map 7 there gets type 1, id 7 and crvId 0.
    if (crvId == 0) {
        Json::Value interaction(Json::objectValue);
        interaction["type"] = 1;
        interaction["id"] = id;
        interaction["crvId"] = 0;
        param["interactionData"] = interaction;
    } else {
        // The explicit null keeps the member present for the other servers.
        param["interactionData"] = Json::Value();
    }
    // The key under launchParams is created here, since indexing a missing member adds it.
    Json::Value &viewer = json["launchParams"]["emap:emap_viewer"];
    viewer["className"] = "BORV.VTRY.App.EmapViewer.Instance";
    viewer["emapId"] = id;
    viewer["ownerCrvId"] = crvId;
}
