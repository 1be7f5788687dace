#pragma once
// The category rules of the POS device list: the "pos_status" tree (all, normal, disconnected,
// disabled, deleted, others, in that order), the rule a "CountByCategory" reply must pass (the
// counts of "-1", "0", "1", "2" and "4" whole numbers; "3" may be missing), the empty counts
// used when it does not, and the list filter of a chosen entry ("filterStatus": the entry's
// status, the five transient ones for "others", none for "all"). No state; the list is filled
// through the store's SigLoad, so there is no load callback.

#include <string>

#include "widget/category/BorvCategoryDelegate.h"

class TransWebApiDelegate : public BorvCategoryDelegate
{
public:
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    CompareFn GetCompareFunc() override;

    // Entry keys in order of their numbers, smaller first.
    static bool StatusCategoryCompare(std::string a, std::string b);
};
