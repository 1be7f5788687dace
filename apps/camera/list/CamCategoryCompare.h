#pragma once
// The orders of the camera list's category entries: one comparator per category key, each a
// strict weak order over two entry keys (true when the first sorts before the second).
// - StatusCategoryCompare: normal, then the disconnected statuses (3, 15 to 18), then disabled
//   (7), then deleted (2), then every other status (and "-1").
// - DeviceCategoryCompare: fixed, PTZ, panoramic, intercom, phone camera, multiple-lens, video
//   server, then any other device type.
// - CategoryCompareById: by number. CategoryCompareByName: byte order, "unrecognized" last.
// - CategoryCompareByServerName: "-1", then the signed-in server (0), then the recording
//   servers by their names in the server list.
// - CamCategoryCampare: byte order (any other category).
// Keys are read as numbers the way atoi reads them. GUI thread (the server names come from the
// server list).

#include <QString>

#include <string>

typedef bool (*CamCategoryCompareFunc)(std::string, std::string);

bool StatusCategoryCompare(std::string a, std::string b);
bool DeviceCategoryCompare(std::string a, std::string b);
bool CategoryCompareById(std::string a, std::string b);
bool CategoryCompareByName(std::string a, std::string b);
bool CategoryCompareByServerName(std::string a, std::string b);
bool CamCategoryCampare(std::string a, std::string b);

// The comparator of a category key ("cam_status", "cam_group", "cam_device", "cam_brand",
// "server"; CamCategoryCampare for any other).
CamCategoryCompareFunc CamCategoryCompareOf(const QString &categoryKey);
