#pragma once
// The value record of a recording server that a LAN search of the central-management host found,
// or that is about to be added: the searcher (CMSCrvSearcher) fills one per server the host
// reports, the settings pages (CMSPageMgr) turn it into page content. A registered meta-type, so
// that a QVariant and queued signals carry it. A default record has every flag false, every
// number 0 and every text empty; a record read from a search result starts from FromSearch's
// defaults instead (numbers -1, "cmsLocked" true). The password is kept in memory only and never
// logged.

#include <QList>
#include <QMetaType>
#include <QString>

#include <json/json.h>

struct CrvRecord
{
    bool checked = false;
    bool cmsLocked = false;
    bool cmsMasked = false;
    bool sambaEnabled = false;
    bool cmsSyncTime = false;
    int authState = 0;
    int camCnt = 0;
    int cmsMode = 0;
    int port = 0;
    int httpsPort = 0;
    int camMaxNum = 0;
    int row = 0;
    QString account;
    QString ip;
    QString mac;
    QString crvModel;
    QString name;
    QString hostName;
    QString password;
    QString version;

    // A found server as one element of a search batch's "crvList" describes it: every member
    // read with its default ("cmsMode" missing: -1, the unknown role), "name" into both names,
    // "cmsLocked" true, "authState" 0. A member of another type counts as missing; texts are
    // cut to kMaxText characters.
    static CrvRecord FromSearch(const Json::Value &server);

    static constexpr int kMaxText = 1024;
};

Q_DECLARE_METATYPE(CrvRecord)
Q_DECLARE_METATYPE(QList<CrvRecord>)
