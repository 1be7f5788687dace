#pragma once
// Layout channels from their JSON items, the channel cells of a layout as text and
// comma-separated id lists.

#include <json/json.h>
#include <QList>
#include <QString>
#include <string>

#include "storeutil/LayoutChnConf.h"

// Fills a channel from its layout item; a camera group's members become sub-channels (one
// level: a member's own member list is not followed). False when the item is no object.
bool FillChannelInfoByJson(int serverId, LayoutChnConf &conf, const Json::Value &item);
std::string GetChnPosListStr(int layoutType, const Json::Value &chnPosList);
QList<int> ToDevIdList(QString text);
QList<int> ToCrvIdList(QString text);
