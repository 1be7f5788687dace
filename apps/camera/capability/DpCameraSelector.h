#pragma once
// The camera rule engine's face: what a camera editor asks after each change of a video field.
// The editor loads its model's capability JSON, runs one query per user action (an action code
// of the rule scripts, and for a per-stream field its stream number) and then reads the current
// value and the choices of each field from the selection that query made; IsNeedShowAlertMsg
// and IsForceApply tell it whether to tell the user about changes it did not ask for.
//
// Every getter gives a fixed default instead of failing (before any query, after a failed one,
// for a stream not in the selection): the empty text or list, stream 1, false.
//
// Made by Create, which loads the engine's module (Qt Qml and the rule scripts) on the first
// selector of the process, so that start-up maps none of it. The selector it gives is the
// module's, with its own script engine; a module that cannot be loaded gives this class itself,
// whose queries fail and whose getters give the defaults. Each editor owns one selector (its Qt
// child) and never shares it. GUI thread only.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AbstractCameraEdit;
class CamEditCmdParams;

// Where the capability data comes from.
enum CAM_CAP_TYPE : int
{
    CAM_CAP_TYPE_UPNP = 0,          // a model of the preloaded model list (UpnpCapInfo)
    CAM_CAP_TYPE_ONVIF = 1,         // an ONVIF or generic camera (OnvifCapInfo)
    CAM_CAP_TYPE_USER_DEFINED = 2,  // a user-defined stream (UserDefinedCapInfo)
};

class DpCameraSelector : public QObject
{
    Q_OBJECT
public:
    // The selector of an editor, with the editor (or another owner) as its Qt parent.
    static DpCameraSelector *Create(QObject *parent);
    ~DpCameraSelector() override;

    // ---- Set-up ----------------------------------------------------------------------------
    virtual void SetCameraEdit(AbstractCameraEdit *edit);
    virtual void SetCapType(const CAM_CAP_TYPE &type);
    virtual void SetCamEditCmdParams(const CamEditCmdParams &params);
    // The model's capability JSON; the empty text gives an empty capability, text that is not
    // JSON none (the next query fails).
    virtual void SetCamCapScript(QString capJson);

    // ---- Queries ---------------------------------------------------------------------------
    // Loads capJson first unless it is a null string (an empty one loads an empty capability).
    bool GetRuledSelection(QString capJson, int action, int stmNo);
    // One query with the action code and, from 1 to 6, the stream it concerns; true when the
    // scripts ran without an error.
    virtual bool GetRuledSelection(int action, int stmNo);

    virtual bool IsCurSelectionReady();
    virtual bool IsNeedShowAlertMsg();
    virtual bool IsForceApply();

    // ---- The camera ------------------------------------------------------------------------
    virtual QString GetCurrentVideoFormat();
    virtual QString GetCurrentAudioFormat();
    virtual QString GetCurrentFov();
    virtual bool GetFovCap();
    virtual int GetRecordStm();
    virtual int GetLiveStm();
    virtual int GetMobileStm();
    virtual QStringList GetVideoFormatList();
    virtual QStringList GetAudioFormatList();
    virtual QStringList GetFovList();
    virtual QList<int> GetStmList();

    // ---- One stream (by stream number) -----------------------------------------------------
    virtual QString GetCurrentReso(int stmNo);
    virtual QString GetCurrentFps(int stmNo);
    virtual QString GetCurrentQuality(int stmNo);
    virtual QString GetCurrentBitRate(int stmNo);
    virtual QString GetCurrentSmartBitRate(int stmNo);
    virtual QString GetCurrentCbr(int stmNo);
    virtual QString GetCurrentAvgBitrate(int stmNo);
    virtual bool GetCbrListCap(int stmNo);
    virtual bool GetCbrRangeCap(int stmNo);
    virtual QStringList GetResoList(int stmNo);
    virtual QStringList GetFpsList(int stmNo);
    virtual QStringList GetQualityList(int stmNo);
    virtual QStringList GetCbrList(int stmNo);
    virtual QStringList GetBitRateList(int stmNo);
    virtual QList<int> GetCbrRange(int stmNo);
    // The stream's position among the selection's stream configurations; -1 when it has none.
    virtual int FindSelectionIdx(int stmNo);

protected:
    explicit DpCameraSelector(QObject *parent);
};
