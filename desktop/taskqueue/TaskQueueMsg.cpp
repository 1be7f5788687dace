/*
 * Reads one notification message from JSON and composes the text shown for it. FromJson accepts
 * missing or mistyped members, and ContentText then picks the template for the log key and fills
 * in the parameters, or falls back to UnknownText.
 */
#include "desktop/taskqueue/TaskQueueMsg.h"

#include <json/json.h>

#include "desktop/CmsUtil.h"
#include "desktop/taskqueue/TaskBaseInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"

namespace TaskQueueMsgFile {
QString Text(const Json::Value &value)
{
    return value.isString() ? QString::fromStdString(value.asString()) : QString();
}

qint64 Int(const Json::Value &value, qint64 def)
{
    // A number with a fraction, such as 1.5, is not integral and gives the default, as a text or a
    // missing member does.
    return value.isIntegral() ? qint64(value.asInt64()) : def;
}
}  // namespace TaskQueueMsgFile

QString TaskQueueMsg::UnknownText(const QString &logKey, const QStringList &params)
{
    QStringList named;
    for (const QString &part : QStringList{logKey} + params) {
        // Blank parts are left out, so key "abc" with parameters "x", " " and "3" gives "abc, x,
        // 3".
        if (!part.trimmed().isEmpty()) {
            named << part.trimmed();
        }
    }
    if (named.isEmpty()) {
        return StrTable::LoadStr(StrTable::taskqueue_unknown_message);
    }
    // A line's worth of what the server sent.
    constexpr int kMostChars = 200;
    QString details = named.join(QStringLiteral(", "));
    if (details.size() > kMostChars) {
        // 199 characters and the ellipsis make exactly 200.
        details = details.left(kMostChars - 1) + QChar(0x2026);
    }
    return StrTable::LoadStr(StrTable::taskqueue_unknown_message_detail).replace(QStringLiteral("{0}"), details);
}

TaskQueueMsg TaskQueueMsg::FromJson(const Json::Value &message)
{
    using namespace TaskQueueMsgFile;
    TaskQueueMsg msg;
    // Looking up a member by name is valid only on an object or null, so anything else returns the
    // defaults first.
    if (!message.isObject()) {
        return msg;
    }
    msg.id = Int(message["id"], 0);
    msg.time = Int(message["time"], 0);
    msg.crvId = int(Int(message["crvId"], 0));
    msg.logKey = Text(message["logKey"]);
    msg.hasRead = message["hasRead"].isBool() && message["hasRead"].asBool();
    msg.grpType = int(Int(message["grpType"], -1));
    msg.params[0] = Text(message["param1"]);
    msg.params[1] = Text(message["param2"]);
    msg.params[2] = Text(message["param3"]);
    return msg;
}

QString TaskQueueMsg::ContentText() const
{
    QString prefix;
    if (CmsUtil::IsCmsHost()) {
        prefix = QStringLiteral("[%1] ").arg(GlobalStore::GetServerList()->GetServerInfo(crvId).GetName());
    }
    const int id = StrTable::LookupStrID(QStringLiteral("vtry_log_") + logKey);
    if (id < 0) {
        return prefix + UnknownText(logKey, {params[0], params[1], params[2]});
    }
    // One pass over the template, so that a parameter holding "{1}" is not expanded again.
    const QString pattern = StrTable::LoadStr(id);
    QString text;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar digit = i + 2 < pattern.size() ? pattern[i + 1] : QChar();
        // Only a complete "{0}", "{1}" or "{2}" matches; "{3}" or a brace near the end is copied
        // as it stands. With template "{0} {1}" and parameters "{1}" and "b" the result is "{1}
        // b".
        if (pattern[i] == QLatin1Char('{') && digit >= QLatin1Char('0') && digit <= QLatin1Char('2') &&
            pattern[i + 2] == QLatin1Char('}')) {
            text += LoadStrFromParam(params[digit.unicode() - '0']);
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return prefix + text;
}
