#pragma once
// Error codes of the server's web API and the texts shown for failure replies: from the
// client's own table of codes, or from a string-table section and key that the server
// names in the reply, with up to three parameters filled in. Pure functions of their
// arguments and the error map; usable on any thread once the map is filled.

#include <QMap>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "strings/StrTable.h"

// The server's web-API error code (any int the server sends).
enum VTRY_WEBAPI_ERR_CODE : int
{
    WEBAPI_ERR_NONE = 0,
    WEBAPI_ERR_UNKNOWN_FORMAT = 100,
    WEBAPI_ERR_SERVICE_DISABLED = 102,
    WEBAPI_ERR_PRIVILEGE = 105,
    WEBAPI_ERR_SESSION_TIMEOUT = 106,
    WEBAPI_ERR_SESSION_INTERRUPTED = 107,
    WEBAPI_ERR_SESSION_PRIVILEGE = 160,
};

class WebApiErrorUtils
{
public:
    // The error map as the table of codes and string keys gives it.
    static QMap<VTRY_WEBAPI_ERR_CODE, StrTable::StringID> BuildErrorMap();
    // String id of the generic failure text "vtry_common_error_system".
    static StrTable::StringID GenericStrId();
};

StrTable::StringID GetErrorStrId(VTRY_WEBAPI_ERR_CODE code);
int GetErrorCodeInt(const Json::Value &reply);
VTRY_WEBAPI_ERR_CODE GetErrorCode(const Json::Value &reply);
QString GetErrorMsg(const Json::Value &reply);
QString GetErrorMsgFromCode(const Json::Value &reply);
QString GetErrorMsgFromKey(const Json::Value &object);
void GetErrorMsgWithParam(QString &text, const Json::Value &reply);
void GetErrorMsgWithList(QString &text, const Json::Value &reply);
QStringList GetTrovedockErrorMsg(const Json::Value &reply);
bool IsUserSessionError(VTRY_WEBAPI_ERR_CODE code);
bool IsLogoutRequiredError(VTRY_WEBAPI_ERR_CODE code);
bool IsVNTNotReady(VTRY_WEBAPI_ERR_CODE code);
