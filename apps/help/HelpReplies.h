#pragma once
// What the help reads of the server's replies, as hostile input: the help index and the
// tutorial tree ("GetTreeList", "GetTutorTreeList") and the hits of a search ("items"). Nodes
// and hits become QVariantMaps of texts only (a member of another kind is a missing one); trees
// are bounded in depth and in nodes, hits in count, every text in bytes. The knowledge base's
// address ("onlineURL") is kept only when it is an http or https address. Stateless.

#include <QUrl>
#include <QVariant>

#include <json/json.h>

namespace HelpReplies {

// The deepest node kept (a top-level node is at depth 0); deeper children are dropped.
constexpr int kMaxDepth = 16;
// The most nodes one tree keeps, in reading order; the rest are dropped.
constexpr int kMaxNodes = 20000;
// The most hits one search shows.
constexpr int kMaxHits = 500;
// The most members one hit keeps.
constexpr int kMaxHitMembers = 32;

// The node members read ("id", "text", "topic", "link", a tutorial category's "desc";
// "children" a list of nodes).
QVariantList ReadTree(const Json::Value &nodes);

// An index reply's data: "online" (bool, false when missing), "onlineURL" (text, empty unless an
// http or https address) and "tree" (ReadTree).
QVariantMap ReadIndex(const Json::Value &data);

// The knowledge base's page `relative` (a path with its query, "cgi/knowledgebase?...") below
// the address `base` (ReadIndex's "onlineURL"): always on base's host, whether or not base ends
// with "/" ("https://kb.example" and "https://kb.example/" give the same page). An empty URL
// when base is no http or https address with a host.
QUrl OnlineAddress(const QString &base, const QString &relative);

// A search reply's data: the hits of "items" in order, each with its text members ("id",
// "owner", "title", "link", "topic" and any other of text, number or boolean kind, numbers and
// booleans kept as such); elements that are no object are skipped.
QVariantList ReadHits(const Json::Value &data);

}  // namespace HelpReplies
