#pragma once
// Recording defaults of a camera model and what its own (edge) storage can do. The record
// interval, pre- and post-recording times and the interval choices are the client's own
// constants, set again on every parse. Filled by CameraCapInfo::ParseRecCap.
// A plain value; the constructor sets the defaults of a model the server told nothing about.

#include <QList>
#include <QString>
#include <QStringList>

class CamRecCap
{
public:
    CamRecCap();

    // The constant part: interval "30" minutes, pre- and post-recording "5" seconds and the
    // twelve interval choices.
    void SetConstants();

    QString defRecordInterval;
    QString defPrerecordTime;
    QString defPostrecordTime;
    QStringList recordIntervalList;
    bool hasEdgeStg = false;
    bool hasEdgeStgPreRec = false;
    bool hasEdgeStgPostRec = false;
    bool edgeStgSetDay = true;
    bool edgeStgSetTime = true;
    bool edgeStgCheckSpace = true;
    bool edgeStgFormat = true;
    QList<int> defEdgeStgTrigModeList;
    QList<int> edgeStgTrigModeList;
    QStringList edgeStgClipLenList;
    QStringList edgeStgPreRecList;
    QStringList edgeStgPostRecList;
    QStringList edgeStgRetrieveList;  // display texts of the retrieval methods offered
    // The retrieval methods offered (the codes the edge retrieve commands put in the method list).
    bool edgeStgResumeRetrieve = false;
    bool edgeStgScheduleRetrieve = false;
};
