#pragma once
// The client's names of the journal's categories and levels, as the stored journal
// configuration ("LoggingConfig") writes them. The two enumerations are registered with the
// meta-object system so that their names can be looked up; the two maps take a journal
// category or level number to its client value. Built once, read-only afterwards; any thread.

#include <QMap>
#include <QObject>

#include "core/JournalDefs.h"

class DebugLogger : public QObject
{
    Q_OBJECT
public:
    enum VTRYC_LOG_CATEGORY
    {
        ACTRULE,
        ADDONS,
        ARCHIVING,
        AUDIOPATTERN,
        CAMERA,
        CAM_STATUS,
        CATEGORY,
        CLIENT,
        CMS,
        DEBUGTOOL,
        DECODER,
        DEMUXER,
        DEMUXPERF,
        DEWARP,
        DOOR,
        DOWNLOAD,
        DUALAUTH,
        EMAP,
        FILTER,
        GENERAL,
        GIB,
        HELP,
        HOME_MODE,
        IOMODULE,
        IPSPEAKER,
        IVA,
        JOURNAL,
        JOYSTICK,
        JSONVALIDATE,
        LAYOUT,
        UNNAMED,  // 30: the journal's category 16, which has no name of its own
        LIVEVIEW,
        LOG,
        LOGIN,
        MEDIA_VIEW,
        MF,
        MOUSEREC,
        NATIVE_CLIENT,
        NOTIFICATION,
        PERFORMANCE,
        PREVIEW,
        PTZ,
        QT,
        REC,
        SMART_SEARCH,
        SNAPSHOT,
        VTRYSOCKET,
        STREAMFIFO,
        BORVBASEVIEW,
        BORV_GPU,
        BORV_PLAYER,
        BORV_PLAYER_AUDIO,
        SYSTEM,
        TASKBAR,
        TASKQUEUE,
        THREAD,
        TIMELINE,
        TIME_LAPSE,
        TRANSACTION,
        UI,
        UPDATE,
        USB,
        USER,
        VIDEO_ANALYTICS,
        VIDEOOUT,
        LMX,
        LUMENBOX,
        WEBAPI,
        WEB_SOCKET,
        LC_TOTAL,
    };
    Q_ENUM(VTRYC_LOG_CATEGORY)

    enum VTRYC_LOG_LEVEL
    {
        LOG_DISABLE,
        LOG_ALARM,
        LOG_ERROR,
        LOG_WARN,
        LOG_NOTICE,
        LOG_INFO,
        LOG_DEBUG,
        LOG_DEBUG2,
        LOG_DEBUG3,
        LEVEL_COUNT,
    };
    Q_ENUM(VTRYC_LOG_LEVEL)

    // Journal category number to client category (journal numbers 40 and 55 have none).
    static const QMap<int, int> &LogCategEnumMap();
    // Journal level number (-1 to 7) to client level (the number plus one).
    static const QMap<int, int> &LogLevelEnumMap();
};
