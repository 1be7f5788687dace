/*
 * Turns one JSON server entry into a CrvRecord and registers the record types with Qt's meta-type
 * system.
 */
#include "apps/cms/CrvRecord.h"

#include "core/VTRYJson.h"

namespace CrvRecordFile {
QString Text(const Json::Value &server, const char *key)
{
    // left() counts UTF-16 units after decoding from UTF-8: 1500 units are cut to 1024, shorter
    // text stays whole.
    return QString::fromStdString(JsonIn(server, key, "")).left(CrvRecord::kMaxText);
}

// The lambda runs once during static initialisation for its side effect; the 0 only gives the
// constant a value.
const int s_registered = [] {
    qRegisterMetaType<CrvRecord>("CrvRecord");
    qRegisterMetaType<QList<CrvRecord>>("QList<CrvRecord>");
    return 0;
}();
}  // namespace CrvRecordFile

CrvRecord CrvRecord::FromSearch(const Json::Value &server)
{
    using CrvRecordFile::Text;
    // The account and password are not read from the entry, so they stay empty.
    CrvRecord record;
    record.checked = false;
    record.cmsLocked = true;
    record.cmsMasked = JsonIn(server, "cms_masked", false);
    record.sambaEnabled = JsonIn(server, "sambaEnabled", false);
    record.cmsSyncTime = JsonIn(server, "cms_sync_time", false);
    record.authState = 0;
    record.camCnt = JsonIn(server, "camCnt", -1);
    record.cmsMode = JsonIn(server, "cmsMode", -1);
    record.port = JsonIn(server, "port", -1);
    record.httpsPort = JsonIn(server, "httpsPort", -1);
    record.camMaxNum = JsonIn(server, "camMaxNum", -1);
    record.row = 0;
    record.ip = Text(server, "ip");
    record.mac = Text(server, "mac");
    record.crvModel = Text(server, "crvModel");
    record.name = Text(server, "name");
    record.hostName = record.name;
    record.version = Text(server, "version");
    return record;
}
