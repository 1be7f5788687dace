#pragma once
// The web addresses of the camera help topics: the knowledge base and one article per question,
// thirteen client settings under "CameraHelp/" in the client settings store, each with a
// default. OpenHelpUrl opens an address with the system's URL handler, but only an http or https
// one (a setting could name a local program or file otherwise). Any thread may read; opening
// is GUI thread.

#include <QString>

class CamFaqSettings
{
public:
    CamFaqSettings() = delete;

    enum FAQ_URL : int
    {
        FAQ_KNOWLEDGE_BASE = 0,
        FAQ_CAM_FEATURE_SUGGEST,
        FAQ_IS_CAM_SUPPORTED,
        FAQ_ADD_UNSUPPORTED_CAM,
        FAQ_CAM_NOT_FOUND,
        FAQ_ADD_CAM_ON_DIFF_NET,
        FAQ_CAM_LOST_CONN,
        FAQ_CAM_TEST_FAIL,
        FAQ_CAM_DISCONN_EVEN_PASS_TEST,
        FAQ_CHOOSE_RTSP_PROTOCOL,
        FAQ_CHOOSE_FPS_BITRATE,
        FAQ_NO_RECORDING,
        FAQ_NO_COMPLETE_EVENT,
        FAQ_URL_COUNT,
    };

    // The setting's name below "CameraHelp/" and its default.
    static QString SettingName(FAQ_URL which);
    static QString DefaultUrl(FAQ_URL which);
    static QString GetUrl(FAQ_URL which);
    // Parses the text as a URL in tolerant mode and opens it when its scheme is http or https;
    // true when it was handed to the system.
    static bool OpenHelpUrl(const QString &text);
};
