#pragma once
// What every window of the IP speaker app shares about a speaker: the item roles that carry one
// speaker record in a row of the speaker list's item model (the delegate, the commands and the
// editor read a speaker from such a row), and the bits of its "statusFlags". The roles are
// written from a record by IpSpeakerRules::FillItem; IPSPK_ROLE_EXPANDED and IPSPK_ROLE_SNAPSHOT
// alone are view state. IPSPK_ROLE_PASSWORD holds the speaker's login password for the editor:
// only the editor data object reads it; no painter, tooltip, drag payload or journal line.

#include <Qt>

enum IPSPEAKER_ITEM_ROLE : int
{
    IPSPK_ROLE_AUDIO_OUT_GAIN = Qt::UserRole,  // 256
    IPSPK_ROLE_AUDIO_TYPE = 257,
    IPSPK_ROLE_ENABLED = 260,
    IPSPK_ROLE_HOSTNAME = 261,
    IPSPK_ROLE_ID = 262,
    IPSPK_ROLE_KEEP_OUTPUT_SETTING = 264,
    IPSPK_ROLE_LIVEVIEW_AUDIO_SOURCE = 265,
    IPSPK_ROLE_MODEL = 267,
    IPSPK_ROLE_NAME = 268,
    IPSPK_ROLE_OWNER_CRV_ID = 269,
    IPSPK_ROLE_PAIRED_CAM_ENABLED = 272,
    IPSPK_ROLE_PAIRED_CAM_ID = 273,
    IPSPK_ROLE_PASSWORD = 274,
    IPSPK_ROLE_PORT = 275,
    IPSPK_ROLE_STATUS = 276,
    IPSPK_ROLE_STATUS_FLAGS = 277,
    IPSPK_ROLE_TIME_SERVER = 278,
    IPSPK_ROLE_USERNAME = 280,
    IPSPK_ROLE_VENDOR = 281,
    IPSPK_ROLE_EXPANDED = 282,
    IPSPK_ROLE_SNAPSHOT = 284,
};

// Operations under way on the server ("statusFlags").
enum IPSPEAKER_STATUS_FLAG : int
{
    IPSPK_FLAG_DISABLING = 0x02,
    IPSPK_FLAG_ACTIVATING = 0x04,
    IPSPK_FLAG_STARTING = 0x08,
    IPSPK_FLAG_DELETING = 0x10,
    IPSPK_FLAG_CONFIGURING = 0x20,
};

// Speaker statuses the list treats apart.
enum IPSPEAKER_STATUS_VALUE : int
{
    IPSPK_STATUS_NORMAL = 0,
    IPSPK_STATUS_DISABLED = 1,
    IPSPK_STATUS_DISCONNECTED = 2,
    IPSPK_STATUS_ACTIVATING = 5,
    IPSPK_STATUS_STOPPING = 8,
    IPSPK_STATUS_SERVER_DISCONNECTED = 10,
};

// The roles of a row of the speaker group list, written from a group record by
// IpSpeakerGrpRules::FillItem; IPSPK_GRP_ROLE_SNAPSHOT alone is filled later, from the paired
// camera's snapshot.
enum IPSPEAKER_GRP_ITEM_ROLE : int
{
    IPSPK_GRP_ROLE_ID = Qt::UserRole,  // 256
    IPSPK_GRP_ROLE_PAIRED_CAM_ID = 257,
    IPSPK_GRP_ROLE_NAME = 258,
    IPSPK_GRP_ROLE_DESCRIPTION = 259,
    IPSPK_GRP_ROLE_PAIRED = 260,
    IPSPK_GRP_ROLE_SNAPSHOT = 261,
};
