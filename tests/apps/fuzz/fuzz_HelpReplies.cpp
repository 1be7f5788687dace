// The help's replies on arbitrary input: the text as the data of an index or tutorial-tree reply
// ("online", "onlineURL", "tree") and of a search reply ("items"), and the tutorial list's links
// of each category of the first tree node. A tree keeps at most its
// bound of nodes and depth, every node only texts within their bound and a list of children; the
// knowledge base's address is empty or an http or https address; the hits are bounded in count
// and members, each member a text within its bound, a number or a boolean. The same text through
// the controller's index reply: online, the page addresses of its top-level nodes are on the
// host the reply named, never elsewhere.
#include <QCoreApplication>
#include <QUrl>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/help/HelpAppController.h"
#include "apps/help/HelpReplies.h"
#include "apps/help/HelpTutorialWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

void RequireText(const QVariant &value)
{
    Require(value.type() == QVariant::String && value.toString().toUtf8().size() <= int(VTRYJson::kMaxTextBytes));
}

// The nodes below (depth of the list's nodes); returns how many there are.
int RequireNodes(const QVariantList &nodes, int depth)
{
    Require(depth <= HelpReplies::kMaxDepth);
    int count = 0;
    for (const QVariant &value : nodes) {
        Require(value.type() == QVariant::Map);
        const QVariantMap node = value.toMap();
        ++count;
        for (auto it = node.constBegin(); it != node.constEnd(); ++it) {
            if (it.key() == QLatin1String("children")) {
                Require(it.value().type() == QVariant::List);
                count += RequireNodes(it.value().toList(), depth + 1);
            } else {
                Require(it.key() == QLatin1String("id") || it.key() == QLatin1String("text") ||
                        it.key() == QLatin1String("topic") || it.key() == QLatin1String("link") ||
                        it.key() == QLatin1String("desc"));
                RequireText(it.value());
            }
        }
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::AppOf<QCoreApplication>();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    const QVariantMap index = HelpReplies::ReadIndex(value);
    Require(index.value(QStringLiteral("online")).type() == QVariant::Bool);
    const QString base = index.value(QStringLiteral("onlineURL")).toString();
    const QUrl baseUrl(base);
    Require(base.isEmpty() || baseUrl.scheme() == QLatin1String("https") || baseUrl.scheme() == QLatin1String("http"));
    // The knowledge base's pages stay on its host, whatever the address ends with.
    const QUrl page = HelpReplies::OnlineAddress(base, QStringLiteral("cgi/knowledgebase?action=findHelpFile"));
    Require(base.isEmpty() ||
            (page.host() == baseUrl.host() && page.path().endsWith(QStringLiteral("/cgi/knowledgebase"))));
    Require(RequireNodes(index.value(QStringLiteral("tree")).toList(), 0) <= HelpReplies::kMaxNodes);
    // As a tutorial tree: every category's links are its entries, in order, with their ids.
    const QVariantList tree = index.value(QStringLiteral("tree")).toList();
    if (!tree.isEmpty()) {
        for (const QVariant &category : tree.first().toMap().value(QStringLiteral("children")).toList()) {
            const QVariantList entries = category.toMap().value(QStringLiteral("children")).toList();
            const HelpTutorialEntries links = HelpTutorialWidget::GetSubList(category.toMap());
            Require(links.size() == entries.size());
            for (int i = 0; i < links.size(); ++i) {
                Require(links[i].first == entries[i].toMap().value(QStringLiteral("id")).toString());
            }
        }
    }

    const QVariantList hits = HelpReplies::ReadHits(value);
    Require(hits.size() <= HelpReplies::kMaxHits);
    for (const QVariant &hit : hits) {
        const QVariantMap members = hit.toMap();
        Require(members.size() <= HelpReplies::kMaxHitMembers);
        for (const QVariant &member : members) {
            const int type = member.type();
            Require(type == QVariant::String || type == QVariant::Bool || type == QVariant::LongLong ||
                    type == QVariant::Double);
            if (type == QVariant::String) {
                RequireText(member);
            }
        }
    }

    HelpAppController controller;
    controller.LoadOnlineCallback(true, value, Json::Value(), {});
    controller.SlotLoadOnlineIndexDone();
    if (controller.IsOnline() && !base.isEmpty()) {
        for (const QVariant &node : controller.GetTreeQVariantList()) {
            const QUrl url = controller.CreateUrl(node.toMap());
            Require(url.scheme() == baseUrl.scheme() && url.host() == baseUrl.host());
        }
    }
    return 0;
}
