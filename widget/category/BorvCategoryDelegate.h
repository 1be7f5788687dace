#pragma once
// What a list app gives its category frame (BorvCategory): the request parameters of an entry's
// list, the rule and empty form of the count reply, the order of entry keys, optionally counts
// and records of its own instead of the server's, and what a pushed record means for the
// counts. The app inherits it beside its widget class; the frame does not own it. GUI thread.

#include <json/json.h>

#include <string>

class BorvWebApiStoreCallback;

class BorvCategoryDelegate
{
public:
    typedef bool (*CompareFn)(std::string, std::string);

    virtual ~BorvCategoryDelegate() = default;

    // The callback of one list-page load (may be null).
    virtual BorvWebApiStoreCallback *CreateLoadCallback() = 0;
    // Request parameters of an entry's list; a null entry for the count request and for a list
    // loaded beside it.
    virtual Json::Value GetFilterParams(const Json::Value &entry) = 0;
    virtual Json::Value GetJsonCategRule() = 0;
    // The category data used when the count reply does not pass the rule.
    virtual Json::Value CreateEmptyCateg() = 0;
    virtual bool IsFromLocalData() { return false; }
    virtual void LoadLocalDataCategory(const Json::Value &params) { (void)params; }
    virtual void LoadLocalDataRecord(const Json::Value &params) { (void)params; }
    // "Less" of the entry keys of every category but "date".
    virtual CompareFn GetCompareFunc() { return &DefaultCompareFn; }
    virtual bool CheckItemIsAdded(const Json::Value &item)
    {
        (void)item;
        return false;
    }
    virtual bool CheckItemIsDeleted(const Json::Value &item)
    {
        (void)item;
        return false;
    }
    // The fields of a pushed record that the count update reads: "time", "cameraId",
    // "cameraName", "key".
    virtual Json::Value ConvertToCategoryItem(const Json::Value &item)
    {
        (void)item;
        return Json::Value();
    }

    // Descending byte order (a longer text is greater when the other is its prefix).
    static bool DefaultCompareFn(std::string a, std::string b) { return a > b; }
};
