/*
 * Turns parsed replies into plain QVariant maps and lists, checking the kind of each value, so
 * that missing or malformed input gives a smaller result and not an error. ReadIndex passes its
 * tree to ReadTree, which hands each top-level node to the recursive ReadNode; one node budget
 * runs through the whole recursion. ReadHits does the same for the flat list of a search, and
 * OnlineAddress builds page addresses on a base such as ReadIndex keeps.
 */
#include "apps/help/HelpReplies.h"

#include <QUrl>

#include "core/VTRYJson.h"

namespace HelpRepliesFile {

const char *const kNodeTexts[] = {"id", "text", "topic", "link", "desc"};

QVariantMap ReadNode(const Json::Value &node, int depth, int *budget)
{
    QVariantMap out;
    for (const char *key : kNodeTexts) {
        if (HasJsonMember(node, key) && node[key].isString()) {
            out.insert(QLatin1String(key), QString::fromStdString(JsonIn(node, key, "")));
        }
    }
    const Json::Value &children = VTRYJson::MemberOrNull(node, "children");
    // A node at depth 15 still gets its children, at depth 16; those keep their texts but get no
    // "children" entry. A list that is present but empty does give an entry, an empty one.
    if (children.isArray() && depth < HelpReplies::kMaxDepth) {
        QVariantList list;
        for (const Json::Value &child : children) {
            if (*budget <= 0) {
                break;
            }
            if (!child.isObject()) {
                continue;
            }
            // Paid before the recursion, so a parent counts before its children. With 3 left, a
            // node with children B, C and D takes one, B and C the others, and D and all that
            // follows are dropped. Elements that are no object cost nothing.
            --*budget;
            list.append(ReadNode(child, depth + 1, budget));
        }
        out.insert(QStringLiteral("children"), list);
    }
    return out;
}

}  // namespace HelpRepliesFile

QVariantList HelpReplies::ReadTree(const Json::Value &nodes)
{
    QVariantList list;
    if (!nodes.isArray()) {
        return list;
    }
    int budget = kMaxNodes;
    for (const Json::Value &node : nodes) {
        if (budget <= 0) {
            break;
        }
        if (!node.isObject()) {
            continue;
        }
        --budget;
        list.append(HelpRepliesFile::ReadNode(node, 0, &budget));
    }
    return list;
}

QVariantMap HelpReplies::ReadIndex(const Json::Value &data)
{
    QVariantMap out;
    out.insert(QStringLiteral("online"), JsonIn(data, "online", false));
    const QString base = QString::fromStdString(JsonIn(data, "onlineURL", ""));
    const QUrl url(base, QUrl::StrictMode);
    // The host test drops texts such as "https:page", which have a valid scheme but name no
    // server.
    const bool web = url.isValid() && !url.host().isEmpty() &&
                     (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    out.insert(QStringLiteral("onlineURL"), web ? base : QString());
    out.insert(QStringLiteral("tree"), ReadTree(VTRYJson::MemberOrNull(data, "tree")));
    return out;
}

QUrl HelpReplies::OnlineAddress(const QString &base, const QString &relative)
{
    QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        return QUrl();
    }
    // Joined as text, "https://kb.exa" and "cgi/..." would make the host "kb.exacgi".
    if (!url.path().endsWith(QLatin1Char('/'))) {
        url.setPath(url.path() + QLatin1Char('/'));
    }
    url.setQuery(QString());
    url.setFragment(QString());
    const QUrl joined = url.resolved(QUrl(relative, QUrl::TolerantMode));
    // A relative part can carry its own host or scheme, as "//other.example/x" does, and resolving
    // would follow it; such a result becomes an empty URL.
    return joined.host() == url.host() && joined.scheme() == url.scheme() ? joined : QUrl();
}

QVariantList HelpReplies::ReadHits(const Json::Value &data)
{
    QVariantList hits;
    const Json::Value &items = VTRYJson::MemberOrNull(data, "items");
    if (!items.isArray()) {
        return hits;
    }
    for (const Json::Value &item : items) {
        if (hits.size() >= kMaxHits) {
            break;
        }
        if (!item.isObject()) {
            continue;
        }
        QVariantMap hit;
        for (const std::string &name : item.getMemberNames()) {
            // Counts the members kept, so nulls, lists and objects, which are skipped below, use
            // up no place.
            if (hit.size() >= kMaxHitMembers) {
                break;
            }
            const Json::Value &member = item[name];
            const QString key =
                QString::fromStdString(VTRYJson::Utf8Prefix(name.data(), name.data() + name.size(), 64));
            // The order matters: jsoncpp's isDouble also holds for integers, so they are tested
            // first. 3 and 3.0 are kept as the integer 3, 3.5 as a double.
            if (member.isString()) {
                hit.insert(key, QString::fromStdString(JsonIn(item, name.c_str(), "")));
            } else if (member.isBool()) {
                hit.insert(key, member.asBool());
            } else if (member.isInt64()) {
                hit.insert(key, qlonglong(member.asInt64()));
            } else if (member.isDouble()) {
                hit.insert(key, member.asDouble());
            }
        }
        hits.append(hit);
    }
    return hits;
}
