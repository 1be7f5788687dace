#pragma once
// Stand-in: the category frame of the category pages (its tree of categories, the current
// category and the selected entry). Replaced by the category frame capability. Until then a
// page has no category tree: the current category key is empty and the current entry is a null
// JSON value, which is what the list and thumbnail delegates read to choose their time format.

#include <QString>

#include <json/json.h>

class BorvCategory
{
public:
    // The key of the current category ("date", ...); empty without a tree.
    QString GetCurrentCateg() const;
    // The JSON data of the selected category entry; null without a tree.
    Json::Value GetCurrentEntry() const;
};
