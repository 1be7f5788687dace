#pragma once
// The signed-in user's display settings of the live view and the timeline (fixed aspect ratio,
// info bars, video labels), kept on the host by "BORV.Vantory.PersonalSettings.Layout" v1.
// LoadSetting hands the reply to the caller's callback; each save sends one "SaveSetting" with
// one setting and does not look at the reply. GUI thread only.

#include <QSharedPointer>

#include "store/sMediaInfo.h"

class BorvWebApiCallback;

class PersonalLayoutUtils
{
public:
    // Returns the request id (0 when nothing was sent).
    static int LoadSetting(QSharedPointer<BorvWebApiCallback> callback);
    static int SaveFixedRatio(LAYOUT_APP_TYPE app, bool on);
    static int SaveShowInfo(LAYOUT_APP_TYPE app, bool on);
    static int SaveShowVideoLabel(LAYOUT_APP_TYPE app, bool on);
};
