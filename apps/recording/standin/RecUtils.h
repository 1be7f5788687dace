#pragma once
// Stand-in: the recording utilities of the recording app, as far as the label button and the
// clip download window use them. Replaced by the recording app's RecUtils with the same
// members.

#include <QList>
#include <QString>

#include "apps/recording/standin/RecLabel.h"

// The event type of a recording list: 0 the recording list, 4 the analytics history.
enum REC_EVENT_TYPE : int
{
    REC_EVENT_TYPE_RECORDING = 0,
    REC_EVENT_TYPE_IVA = 4,
};

class RecUtils
{
public:
    static int GetCustomLabelCnt(const QList<RecLabel> &labels);
    // 0 with 10 or more custom labels; else the lowest bit set in the type of no custom label.
    static int GetAvailCustLabelType(const QList<RecLabel> &labels);
    static QString GetRecDownloadFormat(REC_EVENT_TYPE type);
    // "name - yyyyMMdd - hhmmss<extension>" with the time in server-local time.
    static QString GetDownloadName(QString name, unsigned time, REC_EVENT_TYPE type);
};
