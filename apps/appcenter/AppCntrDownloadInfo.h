#pragma once
// What one download button of the application centre fetches: the entry (19, this client, and
// 24, the barcode-reader tools, change how the request is built), whether the 32/64-bit choice
// comes first, the portable edition, the platform text, the file the server is asked for, the
// web-API call that gives the address and its server, or a short link to resolve instead. A
// record made without arguments is not valid: its button does nothing and is hidden.

#include <QString>

#include "apps/appcenter/AppCntrTag.h"

class AppCntrDownloadInfo
{
public:
    AppCntrDownloadInfo() = default;
    AppCntrDownloadInfo(APPLICATION application, bool chooseBits, bool portable, QString os, QString identify,
                        QString api, QString method, int crvId, QString url)
        : m_application(application)
        , m_valid(true)
        , m_chooseBits(chooseBits)
        , m_portable(portable)
        , m_os(std::move(os))
        , m_identify(std::move(identify))
        , m_api(std::move(api))
        , m_method(std::move(method))
        , m_crvId(crvId)
        , m_url(std::move(url))
    {
    }

    APPLICATION m_application = APPLICATION_NONE;
    bool m_valid = false;
    bool m_chooseBits = false;
    bool m_portable = false;
    QString m_os;
    QString m_identify;
    QString m_api;
    QString m_method;
    int m_crvId = 0;
    QString m_url;
};
