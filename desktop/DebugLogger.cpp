#include "desktop/DebugLogger.h"

const QMap<int, int> &DebugLogger::LogCategEnumMap()
{
    static const QMap<int, int> map{
        {0, GENERAL},       {1, GIB},
        {2, DEMUXER},       {3, DEMUXPERF},
        {4, STREAMFIFO},    {5, LAYOUT},
        {6, LIVEVIEW},      {7, TIMELINE},
        {8, DECODER},       {9, TASKQUEUE},
        {10, CAMERA},       {11, MEDIA_VIEW},
        {12, WEBAPI},       {13, PTZ},
        {14, CAM_STATUS},   {15, UI},
        {16, UNNAMED},      {17, NOTIFICATION},
        {18, BORV_PLAYER},  {19, THREAD},
        {20, LOG},          {21, TASKBAR},
        {22, JSONVALIDATE}, {23, PREVIEW},
        {24, FILTER},       {25, MF},
        {26, CATEGORY},     {27, REC},
        {28, SNAPSHOT},     {29, PERFORMANCE},
        {30, SYSTEM},       {31, CMS},
        {32, JOYSTICK},     {33, ACTRULE},
        {34, EMAP},         {35, AUDIOPATTERN},
        {36, USER},         {37, BORVBASEVIEW},
        {38, ADDONS},       {39, BORV_PLAYER_AUDIO},
        {41, MOUSEREC},     {42, DEBUGTOOL},
        {43, DOOR},         {44, VIDEOOUT},
        {45, IOMODULE},     {46, LUMENBOX},
        {47, LOGIN},        {48, USB},
        {49, CLIENT},       {50, LMX},
        {51, WEB_SOCKET},   {52, VTRYSOCKET},
        {53, DEWARP},       {54, SMART_SEARCH},
        {56, VIDEO_ANALYTICS}, {57, TRANSACTION},
        {58, ARCHIVING},    {59, HOME_MODE},
        {60, NATIVE_CLIENT}, {61, JOURNAL},
        {62, DOWNLOAD},     {63, HELP},
        {64, IPSPEAKER},    {65, BORV_GPU},
        {66, DUALAUTH},     {67, TIME_LAPSE},
        {68, UPDATE},       {69, QT},
    };
    return map;
}

const QMap<int, int> &DebugLogger::LogLevelEnumMap()
{
    static const QMap<int, int> map{
        {-1, LOG_DISABLE}, {0, LOG_ALARM}, {1, LOG_ERROR},  {2, LOG_WARN},   {3, LOG_NOTICE},
        {4, LOG_INFO},     {5, LOG_DEBUG}, {6, LOG_DEBUG2}, {7, LOG_DEBUG3},
    };
    return map;
}
