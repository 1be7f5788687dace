#pragma once
// A point-of-sale device of the source list.

#include <QList>
#include <QString>

#include <json/json.h>

// One point-of-sale device. The parsing rule and the text-overlay settings are kept as the
// server sent them ("pos_parsing_rule" and the whole element) for the transactions code.
class BorvPosInfo
{
public:
    BorvPosInfo() = default;
    explicit BorvPosInfo(const Json::Value &item);

    bool operator==(const BorvPosInfo &o) const { return id == o.id; }
    bool operator!=(const BorvPosInfo &o) const { return id != o.id; }
    bool operator<(const BorvPosInfo &o) const { return id < o.id; }

    bool pairedCamEnabled = false;
    int pairedCamId = 0;
    int crvId = 0;
    int ownerCrvId = 0;
    int id = 0;
    int idOnRec = 0;
    int pairedCamStream = 1;
    QString name;
    QString notifySchedule;
    QString encoding = QStringLiteral("UTF-8");
    int status = 3;
    int transSource = 0;
    bool enabled = false;
    int alertEvent = 0;
    int connector = 0;
    int baudrate = 9600;
    int databits = 8;
    int flowcontrol = 0;
    int paritycheck = 0;
    int stopbits = 1;
    int port = 0;
    QString host;
    QString extraText;
    Json::Value parsingRule;
    Json::Value osdMsgInfo;
};
