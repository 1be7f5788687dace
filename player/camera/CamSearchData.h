#pragma once
// One camera found by a LAN or ONVIF search, as the search reports it; the argument of the
// "camera found" and "camera selected" signals. A plain value.

#include <QString>

#include <json/forwards.h>

class CamSearchData
{
public:
    virtual ~CamSearchData() = default;

    // One search result: each member of its own kind or the field's default; an empty model
    // is "N/A".
    static CamSearchData FromJson(const Json::Value &result);

    QString vendor;                        // "vendor"
    QString model = QStringLiteral("N/A");  // "model"
    QString ip;                            // "ip"
    int port = -1;                         // "port"
    QString mac = QStringLiteral("N/A");    // "mac"
    bool nativeIntegrated = true;          // "blNativeIntegrated"
};
