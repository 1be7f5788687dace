#pragma once
// The state of one add-on of the application centre, filled from one element of the "appList"
// array of a "BORV.Vantory.AppCenter" "List" reply and refilled on every reload. The element is
// outside input: a missing member or one of another type gives the field's default (or, for the
// members of "service" and "update", keeps the value an earlier reload gave), arrays are read up
// to kMaxListItems elements, and nothing here throws. The download fields are the window's own
// and a reload never touches them, so a reload does not end a download in progress.
// The window keeps one record per add-on at a stable address for its whole life; pages, groups
// and item widgets hold references to it. Plain value, GUI thread (the string table).

#include <QList>
#include <QString>
#include <QStringList>

#include "apps/appcenter/AppCntrTag.h"

namespace Json {
class Value;
}
enum BORV_APP : int;

class AppCntrItemStatus
{
public:
    // Elements read from each array member of an element, at most.
    static constexpr int kMaxListItems = 256;

    void ApplyJson(const Json::Value &item);

    // "Running", "Stopped", the download progress, or empty for a tool offered for download.
    QString GetStatusStr() const;
    // The description; "{0}", "{1}" ... up to the argument count filled with the arguments
    // (withArgs) or removed.
    QString GetDesc(bool withArgs) const;
    QString GetLargeIconPath() const;
    QString GetSmallIconPath() const;
    QString GetVersion() const { return m_version; }
    QStringList GetScreenShot() const { return m_screenshots; }
    bool UpdateAvailable() const;
    // The service name text the client itself knows for an add-on; empty for the others.
    static QString GetServiceName(APPLICATION app);
    // The key of an add-on number; empty for 8 and numbers outside the table.
    static QString KeyOf(int app);

    int m_nameStrId = -1;
    APPLICATION m_application = APPLICATION_NONE;
    int m_serviceId = 0;
    bool m_isCmsSync = true;
    int m_class = APPLICATION_CLASS_NONE;
    int m_descStrId = -1;
    QStringList m_descArgs;
    QString m_key;
    QString m_className;
    BORV_APP m_appType;
    QList<APPLICATION_OPERATION> m_ops;
    QList<APPLICATION_TAG> m_tags;
    bool m_enabled = false;
    bool m_autoUpdate = false;
    bool m_downloading = false;
    int m_downloadPercent = 0;
    QList<int> m_enableCrvList;
    QString m_modelName;
    QString m_version;
    QString m_minVersion;
    QString m_maintainer;
    QString m_date;
    int m_updateStatus = 0;
    QString m_newVersion;
    QStringList m_screenshots;

    AppCntrItemStatus();

private:
    QString IconPath(int appIconSize, const char *suffix) const;
};
