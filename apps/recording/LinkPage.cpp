/*
 * Turns the reply to a share request into a page of two link rows, the second of which falls back
 * to a note when there is no view path.
 */
#include "apps/recording/LinkPage.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace LinkPageFile {

QString Address(const QString &root, const Json::Value &reply, const char *key)
{
    const QString path = QString::fromStdString(JsonIn(reply, key, ""));
    // An empty path must not become the bare root address, because the constructor takes an empty
    // view address to mean that there is no link.
    return path.isEmpty() ? QString() : root + path;
}

}  // namespace LinkPageFile

LinkPage::LinkPage(QWidget *parent, const Json::Value &replyData) : ShareLinkPageBase(parent)
{
    const QString root = GetUrlRootPath(replyData);
    const QString download = LinkPageFile::Address(root, replyData, "evtDownloadLink");
    const QString view = LinkPageFile::Address(root, replyData, "evtPlayLink");

    SetDesc(StrTable::LoadStr(StrTable::event_share_link_tip));
    AddTextArea(QStringLiteral("* ") + StrTable::LoadStr(StrTable::event_share_download_link), download, true, false,
                Json::Value());
    const QString viewTitle = QStringLiteral("* ") + StrTable::LoadStr(StrTable::event_share_viewing_link);
    if (!view.isEmpty()) {
        AddTextArea(viewTitle, view, true, true, Json::Value());
    } else {
        // The note stands in the place of the address, with both flags off, unlike the row for a
        // real link.
        AddTextArea(viewTitle, StrTable::LoadStr(StrTable::event_share_link_unsupport_tip), false, false,
                    Json::Value());
    }
}
