#pragma once
// Filter of the camera search: cameras the server supports natively, cameras through the
// general ONVIF interface, or one vendor and model. Travels in the wizard field
// "filter_params" (meta type "CamSearchFilterParams"). A plain value.

#include <QMetaType>
#include <QString>

class CamSearchFilterParams
{
public:
    enum TYPE
    {
        TYPE_NATIVE = 0,
        TYPE_ONVIF = 1,
        TYPE_MODEL = 2,
    };

    virtual ~CamSearchFilterParams() = default;

    // Types 0 and 1 compare by type only, type 2 also by vendor and model; a filter of any
    // other type is logged and unequal even to itself.
    bool operator==(const CamSearchFilterParams &other) const;
    bool operator!=(const CamSearchFilterParams &other) const { return !(*this == other); }

    int type = TYPE_NATIVE;
    QString vendor;  // of type 2
    QString model;   // of type 2
};

Q_DECLARE_METATYPE(CamSearchFilterParams)
