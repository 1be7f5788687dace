#pragma once
// Asks what to do with manual recordings running on cameras: when a camera's preview window
// closes (type 0), when the live view closes or changes layout (type 1, the window keeps the
// layout the live view is about to switch to), and after sign-in when the server reports cameras
// recording manually (type 2). The user picks stopping or keeping the recordings with two radio
// buttons and answers with OK; the window reports the choice (SigStopManualRecording or
// SigKeepManualRecording; Cancel and the close button give SigCancel) and closes, deleting
// itself. For types 0 and 1 the owner stops the recordings on the signal; for type 2 the window
// sends the stop request itself ("BORV.Vantory.ExternalRecording" "Record" v3, "action" "stop",
// "cameraIds" the ids in list order joined by ","). The reply outlives the window: a failure is
// logged and its error text shown in a message box over the main dialog. In type 2 with more
// than one camera the count is a link that opens the list of the cameras (ManualRecDevicesWin),
// which closes with this window. GUI thread only.

#include <QList>

#include "store/BorvDevInfo.h"
#include "widget/window/BorvWindow.h"

class BorvRadioButton;
class BorvWrapLabel;

class ManualRecordConfirmWindow : public BorvWindow
{
    Q_OBJECT
public:
    enum TYPE
    {
        TYPE_PREVIEW = 0,
        TYPE_LIVEVIEW = 1,
        TYPE_SIGN_IN = 2,
    };

    ManualRecordConfirmWindow(const TYPE &type, const QList<BorvDevInfo> &cameras);

    void SetLayoutId(const int &layoutId) { m_layoutId = layoutId; }
    int GetLayoutId() const { return m_layoutId; }

    TYPE GetType() const { return m_type; }
    QList<BorvDevInfo> GetCameras() const { return m_cameras; }
    BorvWrapLabel *GetMessageLabel() const { return m_label; }
    // The buttons as they stand on screen, first above second.
    BorvRadioButton *GetFirstButton() const { return m_firstBtn; }
    BorvRadioButton *GetSecondButton() const { return m_secondBtn; }
    // The button whose check means "stop the recordings".
    BorvRadioButton *GetStopButton() const;

    // "cameraIds" of the stop request: the ids in list order joined by ",".
    static QString JoinCameraIds(const QList<BorvDevInfo> &cameras);

signals:
    void SigStopManualRecording();
    void SigKeepManualRecording();
    void SigCancel();

public slots:
    void SlotOk();
    void SlotOpenManualRecDevicesWin();
    void SlotNumLinkHovered(QString strLink);

private:
    void InitContent();
    QString MessageText() const;
    void SendStopManualRecWebApi();

    TYPE m_type;
    BorvWrapLabel *m_label = nullptr;
    BorvRadioButton *m_firstBtn = nullptr;
    BorvRadioButton *m_secondBtn = nullptr;
    int m_layoutId = -1;
    QList<BorvDevInfo> m_cameras;
};
