#pragma once
// The description of the one item a preview window shows (PreviewPlayerWidget), filled by the
// caller of PreviewPlayerWidget::OpenPreviewerWin and copied by the window. The kind decides the
// window's app, the registry it is kept in, its cell's view type and the word of its title:
//
//   kind  item                           app  registry      cell view type
//   0     camera                          19  plain         11 camera preview
//   1     camera on a PTZ patrol tour     19  plain         17 patrol preview
//   2     camera alert                    34  alert         11
//   3     door                            19  plain         13 door preview
//   4     POS device                      19  plain         15 transaction preview
//   5     POS alert                       34  alert         15
//   6     intercom camera                 19  plain         14 intercom preview
//   7     I/O module                      19  plain         11
//   8     I/O module alert                34  alert         11
//   9     IP speaker                      19  plain         20 speaker preview
//   10    IP speaker group                19  plain         21 speaker-group preview
//   11    action-rule camera              12  action rule   11
//   12    video-analytics task            19  plain         22 analytics preview
//   13    video-analytics alert           34  alert         22
//
// Other values behave like 0. Plain values, GUI thread.

#include <QPointer>
#include <QSet>
#include <QString>

#include "store/OsdButtonType.h"
#include "store/PtzPatrolInfo.h"

enum PREVIEW_PLAYER_TYPE : unsigned
{
    PREVIEW_PLAYER_DEFAULT = 0,
    PREVIEW_PLAYER_PATROL = 1,
    PREVIEW_PLAYER_ALERT = 2,
    PREVIEW_PLAYER_DOOR = 3,
    PREVIEW_PLAYER_POS = 4,
    PREVIEW_PLAYER_POS_ALERT = 5,
    PREVIEW_PLAYER_INTERCOM = 6,
    PREVIEW_PLAYER_IOMODULE = 7,
    PREVIEW_PLAYER_IOMODULE_ALERT = 8,
    PREVIEW_PLAYER_IPSPEAKER = 9,
    PREVIEW_PLAYER_IPSPEAKER_GRP = 10,
    PREVIEW_PLAYER_ACT_RULE = 11,
    PREVIEW_PLAYER_VA_TASK = 12,
    PREVIEW_PLAYER_VA_ALERT = 13,
};

struct PreviewPlayerParam
{
    PREVIEW_PLAYER_TYPE type = PREVIEW_PLAYER_DEFAULT;
    PtzPatrolInfo patrol;       // the tour of a patrol preview
    bool isPatrol = false;      // the preview runs a patrol tour
    bool pairedCamEnabled = false;  // speaker or group: the paired camera plays with the audio
    unsigned liveviewAudioSource = 0;  // speaker: the record's "liveviewAudioSource"
    unsigned camServerId = 0;   // server of the camera shown
    int camIdOnHost = 0;        // the camera played, by its id on the signed-in host
    int camIdOnRec = 0;         // the same camera on its own server
    int doorId = 0;
    unsigned posServerId = 0;
    int posIdOnHost = 0;
    unsigned posIdOnRec = 0;
    unsigned speakerServerId = 0;
    int speakerIdOnHost = 0;    // a group's primary speaker for a group
    unsigned speakerIdOnRec = 0;
    int speakerGrpId = 0;
    unsigned ioModuleId = 0;    // on the host
    unsigned diPortIdx = 0;
    int vaTaskId = 0;
    unsigned streamProfile = 1;  // analytics: the task's stream profile
    QPointer<QObject> vaTaskData;  // analytics opened from the analytics app: its task store
    QString name;               // shown after the kind word
    QSet<OSD_BUTTON_TYPE> preClickBtns;  // turned on once the display's buttons are enabled
    unsigned appServerId = 0;   // server of the window
};
