#pragma once
// The rule engine's own selector (DpCameraSelector), in the engine's module: a script engine
// (BorvFakeExtEngine, its child) with the rule scripts ":/js/define.js", ":/js/utils.js",
// ":/js/rule.js" and ":/js/cameraSelector.js" loaded in that order, the capability value
// ({data: the model's capability data}), and the selection of the last query.
//
// One query (GetRuledSelection): the capability value is completed with the capability template,
// the query parameters are read from the editor's fields (GetStmParams), and
// BORV.VTRY.DP.CameraSelector.GetRuledSelections runs with them, the action and (from 1 to 6)
// the stream number; its result becomes the current selection, also when the script threw (the
// getters then find nothing and give their defaults). For a user-defined stream whose video
// format is not MJPEG, a video-format query leaves the audio type "same as the camera".
//
// The query builders are public for the tests; the editors use DpCameraSelector's interface.
// Failures are logged under the camera category: a missing widget, a value of the wrong type or
// a missing path never stops a getter or a builder, which take their defaults. The not-ready and
// not-found notices of FindSelectionIdx and GetCbrListCap are not written before the first
// query. GUI thread only.

#include <QJSValue>

#include "apps/camera/capability/DpCameraSelector.h"
#include "player/camera/CamEditCmdParams.h"

class BorvFakeExtEngine;

class DpCameraSelectorJs : public DpCameraSelector
{
    Q_OBJECT
public:
    explicit DpCameraSelectorJs(QObject *parent = nullptr);
    ~DpCameraSelectorJs() override;

    void SetCameraEdit(AbstractCameraEdit *edit) override;
    void SetCapType(const CAM_CAP_TYPE &type) override;
    void SetCamEditCmdParams(const CamEditCmdParams &params) override;
    void SetCamCapScript(QString capJson) override;

    using DpCameraSelector::GetRuledSelection;
    bool GetRuledSelection(int action, int stmNo) override;

    bool IsCurSelectionReady() override;
    bool IsNeedShowAlertMsg() override;
    bool IsForceApply() override;

    QString GetCurrentVideoFormat() override;
    QString GetCurrentAudioFormat() override;
    QString GetCurrentFov() override;
    bool GetFovCap() override;
    int GetRecordStm() override;
    int GetLiveStm() override;
    int GetMobileStm() override;
    QStringList GetVideoFormatList() override;
    QStringList GetAudioFormatList() override;
    QStringList GetFovList() override;
    QList<int> GetStmList() override;

    QString GetCurrentReso(int stmNo) override;
    QString GetCurrentFps(int stmNo) override;
    QString GetCurrentQuality(int stmNo) override;
    QString GetCurrentBitRate(int stmNo) override;
    QString GetCurrentSmartBitRate(int stmNo) override;
    QString GetCurrentCbr(int stmNo) override;
    QString GetCurrentAvgBitrate(int stmNo) override;
    bool GetCbrListCap(int stmNo) override;
    bool GetCbrRangeCap(int stmNo) override;
    QStringList GetResoList(int stmNo) override;
    QStringList GetFpsList(int stmNo) override;
    QStringList GetQualityList(int stmNo) override;
    QStringList GetCbrList(int stmNo) override;
    QStringList GetBitRateList(int stmNo) override;
    QList<int> GetCbrRange(int stmNo) override;
    int FindSelectionIdx(int stmNo) override;

    // ---- Query building --------------------------------------------------------------------
    // The query parameters: camVideoType, camAudioType, camFirmware, camVideoMode, camChannel,
    // camTvStandard, camMountType, camFov from the camera-level fields (or the batch wizard's
    // model filter), stmAlloc and stmConfigList.
    QJSValue GetStmParams();
    // {recStmNo, liveStmNo, mobileStmNo} from the fields of the three stream profiles.
    QJSValue GetStmAlloc();
    // One configuration per distinct stream number of the allocation (1 to 6), ascending.
    QJSValue GetStmConfigList(const QJSValue &stmAlloc, const QJSValue &params);
    // {stmNo, reso, fps, bitrateCtrl, smartBitrateCtrl, vbr, cbr[, avgBitrate]} from the
    // stream's fields as they stand.
    QJSValue GetSingleStmConfig(int stmNo, const QJSValue &params);
    void FillCameraCapFields(QJSValue capValue);
    void PostQuery(int action, const QJSValue &params);

    BorvFakeExtEngine *GetEngine() const { return m_engine; }
    // The capability value and the current selection (undefined until set), for the tests.
    QJSValue GetCapValue() const { return m_capValue; }
    QJSValue GetCurSelection() const { return m_curSelection; }

private:
    void FixUserDefinedAudioFormat(int action, const QJSValue &params);
    // The value at a path of the current selection; undefined (and the not-ready notice with the
    // given text) before a query.
    bool CheckReady(const char *notReady);
    QJSValue SelectionValue(const QString &path);
    // The member of the stream configuration or option at position index.
    QJSValue StreamValue(const char *list, int index, const QString &member);
    QStringList StreamList(int stmNo, const QString &member, const QString &key);
    QString StreamNotFound(int stmNo, const char *format);

    BorvFakeExtEngine *m_engine;
    AbstractCameraEdit *m_cameraEdit = nullptr;
    QJSValue m_capValue;
    CAM_CAP_TYPE m_capType = CAM_CAP_TYPE_UPNP;
    CamEditCmdParams m_cmdParams;
    bool m_noQueryYet = false;
    QJSValue m_curSelection;
};
