#pragma once
// A found camera in the batch-add wizard while it is named, given an account and verified.
// Meta types "CamVerifyData" and "CamVerifyDataList". The camera account travels here: the
// record is sent as request parameters only and is never written to the journal or printed.
// A plain value.

#include <QList>
#include <QMetaType>
#include <QString>

class CamSearchData;

class CamVerifyData
{
public:
    // authState before the verification; it stores 0 for a server result of 0, 1 otherwise.
    static constexpr int kAuthNotVerified = 2;

    CamVerifyData() = default;
    // Unchecked, named after its model, without an account, not yet verified, keyed by its
    // address and port.
    explicit CamVerifyData(const CamSearchData &found);
    virtual ~CamVerifyData() = default;

    // "<address>_<port>", the key of the camera during verification.
    QString GenIdHash() const;
    // Vendor, model, address and name are not empty and the port lies in 1 to 65535.
    bool IsValid() const;

    bool checked = false;
    QString model;
    QString vendor;
    QString ip;
    int port = 0;
    QString name;
    QString username;
    QString password;
    QString tmpId;  // "tmpId"
    int authState = kAuthNotVerified;
    bool nativeIntegrated = false;
};

typedef QList<CamVerifyData> CamVerifyDataList;

Q_DECLARE_METATYPE(CamVerifyData)
Q_DECLARE_METATYPE(CamVerifyDataList)
