#pragma once
// Filter bar of the batch camera picker: by vendor and model, by a word of the camera name, or
// both. A plain value.

#include <QString>

class CamBatchFilterParams
{
public:
    virtual ~CamBatchFilterParams() = default;

    // The use flags are equal and the texts of each filter in use are equal; the texts of an
    // unused filter do not count.
    bool operator==(const CamBatchFilterParams &other) const;
    bool operator!=(const CamBatchFilterParams &other) const { return !(*this == other); }
    bool IsNoFilter() const { return !useModelFilter && !useNameFilter; }
    // Clears both use flags; the texts stay.
    void ResetUseFlags();

    bool useModelFilter = false;
    QString vendor;
    QString model;  // empty matches every model of the vendor
    bool useNameFilter = false;
    QString keyword;  // the camera name contains it (case-insensitive)
};
