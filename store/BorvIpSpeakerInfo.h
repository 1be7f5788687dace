/*
 * Carries one speaker as plain values, filled from a full JSON record by the constructor or field
 * by field by the group class, with comparisons that look at the id alone.
 */
#pragma once
// An IP speaker of the source list.

#include <QList>
#include <QString>

#include <json/json.h>

// One IP speaker. The password lives only in memory.
class BorvIpSpeakerInfo
{
public:
    BorvIpSpeakerInfo() = default;
    explicit BorvIpSpeakerInfo(const Json::Value &item);

    // Two copies with the same id are equal even if their names or states differ, so this cannot
    // detect a changed record.
    bool operator==(const BorvIpSpeakerInfo &o) const { return id == o.id; }
    bool operator!=(const BorvIpSpeakerInfo &o) const { return id != o.id; }
    bool operator<(const BorvIpSpeakerInfo &o) const { return id < o.id; }

    QString audioOutGain;
    int audioType = 0;
    bool deleted = false;
    bool enableNtp = false;
    bool grouped = false;
    bool enabled = false;
    bool g726Le = false;
    QString hostname;
    int id = 0;
    int idOnRec = 0;
    bool keepOutputSetting = false;
    int liveviewAudioSource = 0;
    int liveviewMode = 0;
    QString model;
    QString name;
    int ownerCrvId = 0;
    QString ownerCrvIp;
    int ownerCrvPort = 0;
    bool pairedCamEnabled = false;
    int pairedCamId = 0;
    QString password;
    int port = 0;
    // Group members keep -1, since the group constructor does not set it.
    int status = -1;
    int statusFlags = 0;
    QString timeServer;
    int updateTime = 0;
    QString username;
    QString vendor;
    int role = 0;
};
