#pragma once
// PLACEHOLDER: the full camera settings window. Replaced by the camera editor window with its
// device, stream and live-view pages; until then an empty titled window that keeps the camera
// and server it was given and carries SigSave (after a successful save) and the inherited
// SigClose. GUI thread only.

#include "apps/camera/AbstractCameraEdit.h"
#include "apps/camera/standin/CamPlaceholderWindow.h"

class BorvBaseWindow;

class FullCameraEdit : public CamPlaceholderWindow, public AbstractCameraEdit
{
    Q_OBJECT
public:
    enum MODE : int
    {
        MODE_ADD = 1,
        MODE_EDIT = 2,
    };

    FullCameraEdit(BorvBaseWindow *parent, MODE mode);

    void InitUi() {}
    void SetCamId(int camId) { m_camId = camId; }
    void Refresh() {}
    MODE GetMode() const { return m_mode; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX, QList<QVariant>) override { return nullptr; }
    void SetEditorVisible(CAMERA_EDITOR_IDX, bool, QList<QVariant>) override {}
    CamEditCmdExecutor *GetCmdExecutor() override { return nullptr; }
    CameraVendorInfo *GetVendorInfo() override { return nullptr; }
    CameraCapInfo *GetCapInfo() override { return nullptr; }
    int GetCamId() override { return m_camId; }
    int GetCamIdOnRec() override { return m_camId; }

signals:
    void SigSave();

private:
    MODE m_mode;
    int m_camId = 0;
};
