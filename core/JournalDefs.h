#pragma once
// Vocabulary of the journal: categories, levels and time units, and the logging macro
// every module uses.

#include <cstdint>

enum LOG_LEVEL : int32_t
{
    LOG_LEVEL_INVALID = -1,
    LOG_LEVEL_ALARM = 0,
    LOG_LEVEL_ERROR = 1,
    LOG_LEVEL_WARNING = 2,
    LOG_LEVEL_NOTICE = 3,
    LOG_LEVEL_INFO = 4,
    LOG_LEVEL_DEBUG = 5,
    LOG_LEVEL_DEBUG2 = 6,
    LOG_LEVEL_DEBUG3 = 7,
    LOG_LEVEL_TOTAL = 8,
};

enum JOURNAL_TIME_UNIT : int32_t
{
    JOURNAL_TIME_UNIT_NONE = 0,
    JOURNAL_TIME_UNIT_SECOND = 1,
    JOURNAL_TIME_UNIT_MILLISECOND = 2,
};

enum LOG_CATEG : int32_t
{
    LOG_CATEG_INVALID = -2,
    LOG_CATEG_ALL = -1,
    LOG_CATEG_GENERAL = 0,
    LOG_CATEG_GIB,
    LOG_CATEG_DEMUXER,
    LOG_CATEG_DEMUXPERF,
    LOG_CATEG_STREAMFIFO,
    LOG_CATEG_LAYOUT,
    LOG_CATEG_LIVEVIEW,
    LOG_CATEG_TIMELINE,
    LOG_CATEG_DECODER,
    LOG_CATEG_TASKQUEUE,
    LOG_CATEG_CAMERA,  // 10
    LOG_CATEG_MEDIA_VIEW,
    LOG_CATEG_WEBAPI,
    LOG_CATEG_PTZ,
    LOG_CATEG_CAM_STATUS,
    LOG_CATEG_UI,
    LOG_CATEG_UNNAMED_16,  // no name
    LOG_CATEG_NOTIFICATION,
    LOG_CATEG_BORV_PLAYER,
    LOG_CATEG_THREAD,
    LOG_CATEG_LOG,  // 20
    LOG_CATEG_TASKBAR,
    LOG_CATEG_JSONVALIDATE,
    LOG_CATEG_PREVIEW,
    LOG_CATEG_FILTER,
    LOG_CATEG_MF,
    LOG_CATEG_CATEGORY,
    LOG_CATEG_REC,
    LOG_CATEG_SNAPSHOT,
    LOG_CATEG_PERFORMANCE,
    LOG_CATEG_SYSTEM,  // 30
    LOG_CATEG_CMS,
    LOG_CATEG_JOYSTICK,
    LOG_CATEG_ACTRULE,
    LOG_CATEG_EMAP,
    LOG_CATEG_AUDIOPATTERN,
    LOG_CATEG_USER,
    LOG_CATEG_BORVBASEVIEW,
    LOG_CATEG_ADDONS,
    LOG_CATEG_AUDIOOUT,
    LOG_CATEG_AUDIOMIXER,  // 40
    LOG_CATEG_MOUSEREC,
    LOG_CATEG_DEBUGTOOL,
    LOG_CATEG_DOOR,
    LOG_CATEG_VIDEOOUT,
    LOG_CATEG_IOMODULE,
    LOG_CATEG_LUMENBOX,
    LOG_CATEG_LOGIN,
    LOG_CATEG_USB,
    LOG_CATEG_CLIENT,
    LOG_CATEG_LMX_APP,  // 50
    LOG_CATEG_WEBSOCKET,
    LOG_CATEG_VTRYSOCKET,
    LOG_CATEG_DEWARP,
    LOG_CATEG_SMARTSEARCH,
    LOG_CATEG_SKIN,
    LOG_CATEG_VIDEO_ANALYTICS,
    LOG_CATEG_TRANSACTIONS,
    LOG_CATEG_ARCHIVING,
    LOG_CATEG_HOME_MODE,
    LOG_CATEG_VTRYC_FEATURES,  // 60
    LOG_CATEG_JOURNAL,
    LOG_CATEG_DOWNLOAD,
    LOG_CATEG_HELP,
    LOG_CATEG_IPSPEAKER,
    LOG_CATEG_GPU,
    LOG_CATEG_DUALAUTH,
    LOG_CATEG_TIMELAPSE,
    LOG_CATEG_CLIENT_UPDATE,
    LOG_CATEG_QT,  // 69
    LOG_CATEG_TOTAL = 70,
};

static_assert(LOG_CATEG_JOURNAL == 61, "journal category id");
static_assert(LOG_CATEG_WEBAPI == 12, "webapi category id");
static_assert(LOG_CATEG_QT == 69, "QT category id");

// The logging call of the whole program. Nothing is formatted when the journal does not
// exist or the line is more verbose than its category's configured level.
//   VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_ERROR, "Request [%s] failed", name);
#define VTRY_LOG(categ, level, ...)                                                                    \
    do {                                                                                               \
        if (const JournalSender::Hold vtry_journal_{})                                                 \
            vtry_journal_->JournalPrintf((categ), (level), __FILE__, __LINE__, __func__, __VA_ARGS__); \
    } while (0)

// True when a line of this category and level would be written; use it to skip work that
// only serves a log line (dumping a whole reply, for instance).
#define VTRY_LOG_ENABLED(categ, level) (JournalSender::LogEnabled((categ), (level)))
