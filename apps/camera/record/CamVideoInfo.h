#pragma once
// Codec, stream numbers and the per-stream settings of a camera, filled by CamInfo from a camera
// detail reply (see CamInfo.h). The first three active stream numbers stand for the recording,
// live and mobile streams, in that order. A plain value.
//
// The free helpers read the active stream numbers of a camera object, name them, and fill a
// stream's seven settings from seven member names.

#include <QHash>
#include <QList>
#include <QString>

#include "apps/camera/record/CamStreamInfo.h"

#include <json/forwards.h>
#include <string>

class CamVideoInfo
{
public:
    CamVideoInfo();

    // The stream info of the first of the three active stream numbers equal to `stmNo`; the
    // fallback when none is (or fewer than three are listed and none matches).
    const CamStreamInfo &GetStmInfo(int stmNo) const;

    QHash<QString, QString> videoCaps;  // codec name -> its first stream type
    QString videoType;
    QString audioType;  // display text
    QString fov;
    QList<QString> stmNoTexts;
    QList<int> activeStmNo;
    CamStreamInfo recStream;
    CamStreamInfo liveStream;
    CamStreamInfo mobileStream;
    CamStreamInfo fallbackStream;
};

// "uiStmNoList" split at its commas when it has one, else the detail members "recStreamNo",
// "liveStreamNo" and "mobileStreamNo".
QList<int> GetActiveStmNo(const Json::Value &camera);
// The display text of each stream number, same order.
QList<QString> GetStmStrList(QList<int> numbers);
// Reads the seven keys into the seven fields of `info` (resolution, frame rate, bit-rate control,
// smart bit-rate control, quality, constant and average bit rate), each with its missing value.
void FillStreamInfo(const Json::Value &obj, const std::string *keys, CamStreamInfo &info);
