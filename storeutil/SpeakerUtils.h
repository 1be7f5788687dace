#pragma once
// Questions about IP speakers that the media engine and the audio controllers ask of a media
// description, answered from the source records (cameras and their paired speakers). The
// speaker and group preview windows belong to the IP speaker app above: it installs the closer
// that CheckCloseSpeakerPreviewPlayer calls.
//
// Threads: GUI thread (the source records are read at the moment of the call, nothing cached).

#include <functional>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "store/OsdButtonType.h"

class BorvIpSpeakerInfo;
struct sMediaInfo;

// IP speaker status as the server and the status stream send it.
typedef int IPSPEAKER_STATUS;

class SpeakerUtils
{
public:
    SpeakerUtils() = delete;

    // Whether sound sent to the source (talk, a played file) goes out through an IP speaker
    // instead of the camera: always for a speaker or speaker-group item; for a camera paired
    // with a speaker, unless the camera has an audio output of its own and the speaker is not
    // in its normal state (the sound then falls back to the camera).
    static bool IsPlayAudioOutFromSpeaker(const sMediaInfo &info);
    // Whether a speaker item plays only the speaker's sound: it has no paired camera, or the
    // paired camera is unknown or in no state to stream (IsValidPairedCamStatus).
    static bool IsOnlyPlayAdoFromSpeaker(const sMediaInfo &info);
    // A paired camera's status that lets it stream: 1 (normal) and 13.
    static bool IsValidPairedCamStatus(int camStatus);
    // Whether a layout item is an IP speaker (8) or a speaker group (9).
    static bool IsSpeakerAndSpeakerGrpLayoutItem(int itemType);
    // Whether a speaker status keeps it from playing sound: 1, 2, 9, 10 and 11.
    static bool IsSpeakerStatusAbnormal(IPSPEAKER_STATUS status);

    // ---- Speaker status (status stream and lists) ----
    // The connection status of a speaker status: 0 gives 1, 1 gives 5, 2 gives 0, 3 gives -1,
    // 4 gives 0, 5 gives 8; any other status 0.
    static int SpeakerStatus2ConnectionStatus(IPSPEAKER_STATUS status);
    // The display text of a speaker status: 0 "Normal", 1 "Disabled", 2 and 11 "Disconnected",
    // 3 "Others", 5 "Activating", 8 "Stopping", 9 "Unrecognized", 10 "Unknown - server
    // disconnected"; any other status "Unknown".
    static QString GetSpeakerStatusStr(IPSPEAKER_STATUS status);
    // The entry of the speaker list's status category: 3, 4, 9, 10 and 11 give 3, 2 gives 2, 1
    // gives 1, any other 0.
    static int MapStatusToSpeakerListEntry(IPSPEAKER_STATUS status);
    // The status of the speaker with this id on the host, looked up among all servers' speakers
    // of the global source list; -1 (the status of an empty record) when there is none.
    static IPSPEAKER_STATUS GetSpeakerStatus(int speakerId);

    // ---- Talk-back messages ----
    // The message of a failed audio output: the paired speaker's (item type 8) or the speaker
    // group's (9), each with "{0}" and "{1}" around the link text; for any other item type the
    // text of web-API error 402.
    static QString GetAudioOutErrorMsg(int itemType);

    // The device status of a speaker status: 0:1, 1:7, 2:3, 3:12, 4:8, 5:9, 6..9:8, 10:10;
    // any other value 8.
    static int SpeakerStatus2DeviceStatus(IPSPEAKER_STATUS status);
    // The tree image of a speaker: enabled for 0, disconnected for 2 and 10, else disabled.
    static QString GetSpeakerTreeIconPath(IPSPEAKER_STATUS status);

    // ---- On-screen buttons of speaker items ----
    // The buttons a view of an IP speaker alone offers: speaker edit, separator, pause, volume
    // and microphone (built once).
    static QSet<OSD_BUTTON_TYPE> GetSpeakerAloneViewOsdBtnSupportTypes();
    // The buttons a view of a speaker group offers: the microphone (built once).
    static QSet<OSD_BUTTON_TYPE> GetSpeakerGrpAloneViewOsdBtnSupportTypes();

    // ---- Lists of the source store ----
    // The names of every IP speaker of the source list, in its order, without those in `leaveOut`
    // (exact comparison); a name two speakers share comes twice.
    static QStringList GetSpeakerNameList(const QStringList &leaveOut);
    // The speakers of the source list that belong to a group, in its order: once the source list
    // has read the groups, those their members name (pushes keep the groups current, not the
    // speakers' "grouped" flag); before, those flagged "grouped".
    static QList<BorvIpSpeakerInfo> GetGroupedInfoList();

    // ---- Media descriptions ----
    // Fills the camera part of a media description from the source list's record of the camera
    // with this id on the host (any server): ids, server address (127.0.0.1 when none is known),
    // port and scheme, video, audio, PTZ and live-view flags, and the stream profiles of its
    // "stm_info" (types 0 and 1, type 2 only with a third stream; a later element of a type wins).
    // The speaker fields are left alone. An unknown camera gives an empty record's values.
    static void BuildMediaInfoFromSrcList(int camIdOnHost, sMediaInfo &info);

    // ---- Previews ----
    // The IP speaker app's way to close every open speaker preview and then every group
    // preview; an empty function removes it.
    static void InstallPreviewCloser(std::function<void()> closer);
    // With the IP speaker add-on switched off (app 55 not enabled), calls the installed closer;
    // otherwise, or with none installed, does nothing.
    static void CheckCloseSpeakerPreviewPlayer();
};
