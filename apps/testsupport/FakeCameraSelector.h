#pragma once
// A rule engine for the edit command tests: the selection is whatever the test writes into the
// public members (ready or not, the video formats, the stream list and allocation, and per
// stream number its lists, current values and bit-rate capabilities; the field of view). Set it on the test
// editor, which then hands it to the commands in place of the script engine's selector.
//
//   FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
//   selector->streams = {1, 2, 3};
//   selector->stream[1].resolutions = {"1920x1080", "1280x720"};
//
// GUI thread only.

#include <QHash>
#include <QPair>

#include "apps/camera/capability/DpCameraSelector.h"

class FakeCameraEdit;

class FakeCameraSelector : public DpCameraSelector
{
    Q_OBJECT
public:
    struct Stream
    {
        QStringList resolutions, fps, bitrateCtrls, qualities, cbrs;
        QList<int> cbrRange;
        QString reso, curFps, bitrateCtrl, smartBitrateCtrl, quality, cbr, avgBitrate;
        bool cbrListCap = false;
        bool cbrRangeCap = false;
    };

    explicit FakeCameraSelector(QObject *parent) : DpCameraSelector(parent) {}
    // Made with the editor as its parent and set as the editor's rule engine.
    static FakeCameraSelector *Install(FakeCameraEdit &editor);

    bool IsCurSelectionReady() override { return ready; }
    QStringList GetVideoFormatList() override { return videoFormats; }
    bool GetFovCap() override { return fovCap; }
    QStringList GetFovList() override { return fovs; }
    QString GetCurrentFov() override { return currentFov; }
    QList<int> GetStmList() override { return streams; }
    int GetRecordStm() override { return recStm; }
    int GetLiveStm() override { return liveStm; }
    int GetMobileStm() override { return mobileStm; }

    QString GetCurrentReso(int n) override { return stream.value(n).reso; }
    QString GetCurrentFps(int n) override { return stream.value(n).curFps; }
    QString GetCurrentQuality(int n) override { return stream.value(n).quality; }
    QString GetCurrentBitRate(int n) override { return stream.value(n).bitrateCtrl; }
    QString GetCurrentSmartBitRate(int n) override { return stream.value(n).smartBitrateCtrl; }
    QString GetCurrentCbr(int n) override { return stream.value(n).cbr; }
    QString GetCurrentAvgBitrate(int n) override { return stream.value(n).avgBitrate; }
    bool GetCbrListCap(int n) override { return stream.value(n).cbrListCap; }
    bool GetCbrRangeCap(int n) override { return stream.value(n).cbrRangeCap; }
    QStringList GetResoList(int n) override { return stream.value(n).resolutions; }
    QStringList GetFpsList(int n) override { return stream.value(n).fps; }
    QStringList GetQualityList(int n) override { return stream.value(n).qualities; }
    QStringList GetCbrList(int n) override { return stream.value(n).cbrs; }
    QStringList GetBitRateList(int n) override { return stream.value(n).bitrateCtrls; }
    QList<int> GetCbrRange(int n) override { return stream.value(n).cbrRange; }
    using DpCameraSelector::GetRuledSelection;
    // Records the query and answers it as run.
    bool GetRuledSelection(int action, int stmNo) override
    {
        queries.append({action, stmNo});
        return true;
    }
    bool IsNeedShowAlertMsg() override { return alert; }
    bool IsForceApply() override { return forceApply; }
    QStringList GetAudioFormatList() override { return audioFormats; }
    QString GetCurrentAudioFormat() override { return currentAudio; }

    bool ready = true;
    QStringList videoFormats;
    bool fovCap = false;
    QStringList fovs;
    QString currentFov;
    QList<int> streams;
    int recStm = 1;
    int liveStm = 1;
    int mobileStm = 1;
    QHash<int, Stream> stream;
    QStringList audioFormats;
    QString currentAudio;
    // What the last query decided about telling the user, and every query (action, stream).
    bool alert = false;
    bool forceApply = false;
    QList<QPair<int, int>> queries;
};
