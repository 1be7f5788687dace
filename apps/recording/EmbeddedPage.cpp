#include "apps/recording/EmbeddedPage.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"

EmbeddedPage::EmbeddedPage(QWidget *parent, const Json::Value &replyData) : ShareLinkPageBase(parent)
{
    const QString code = GetEmbeddedPath(replyData);
    SetDesc(StrTable::LoadStr(StrTable::event_share_embedded_tip));
    const QString title = QStringLiteral("* ") + StrTable::LoadStr(StrTable::event_share_embedded_code);
    if (!code.isEmpty()) {
        AddTextArea(title, code, true, true, replyData);
    } else {
        AddTextArea(title, StrTable::LoadStr(StrTable::event_share_embedded_unsupport_tip), false, false,
                    Json::Value());
    }
}

QString EmbeddedPage::GetEmbeddedPath(const Json::Value &replyData)
{
    QString code = QString::fromStdString(JsonIn(replyData, "evtEmbeddedCode", ""));
    if (code.isEmpty()) {
        return code;
    }
    const int at = code.indexOf(QLatin1String("/webapi/entry.cgi?"), 0, Qt::CaseSensitive);
    if (at >= 0) {
        code.insert(at, GetUrlRootPath(replyData));
    }
    return code;
}
