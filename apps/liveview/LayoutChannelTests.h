#pragma once
// The tests by which the live view finds the channels of its displayed layout that a server
// change concerns. Each takes the changed ids and one channel object of a layout's "Channels"
// (its "itemType" defaults to -2) and says whether that channel shows a changed item. Camera
// groups are resolved through the source store at the time of the test, so they run on the GUI
// thread.

#include <QList>

#include <json/json.h>

// A camera, door, POS device or analytics task whose "idOnHost" is listed, or a camera group
// one of whose member cameras (by host id) is listed.
bool IsCamIdInChannel(QList<int> ids, Json::Value &channel);
// An analytics task whose "itemId" is listed.
bool IsIvaIdInChannel(QList<int> ids, Json::Value &channel);
// Any item whose recording server ("crvId") is listed.
bool IsCrvIdInChannel(QList<int> ids, Json::Value &channel);
