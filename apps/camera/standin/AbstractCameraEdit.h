#pragma once
// STAND-IN: the least of the camera editor interface that the capability records read (the
// edited camera's ids and its editor fields). The camera editor window's own issue replaces this
// file with the editor interface of the device, stream and live-view pages.

#include <QList>
#include <QVariant>

class QWidget;

// Editor fields by index: 1 address, 2 port (BorvLineEdit); 3 vendor, 4 model, 8 channel
// (BorvComboBox; vendor and model carry the raw names as item data); 19 user name, 20 password
// (BorvLineEdit).
enum CAMERA_EDITOR_IDX : int
{
    CAMERA_EDITOR_IP = 1,
    CAMERA_EDITOR_PORT = 2,
    CAMERA_EDITOR_VENDOR = 3,
    CAMERA_EDITOR_MODEL = 4,
    CAMERA_EDITOR_CHANNEL = 8,
    CAMERA_EDITOR_USER = 19,
    CAMERA_EDITOR_PASSWORD = 20,
};

class AbstractCameraEdit
{
public:
    virtual ~AbstractCameraEdit() = default;

    // The recording server the edited camera belongs to (0 for the host and until set).
    virtual int GetCrvId() const { return m_crvId; }
    void SetCrvId(int crvId) { m_crvId = crvId; }
    // The editor widget of an index, or null when the editor has none.
    virtual QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) = 0;
    virtual int GetCamId() = 0;
    virtual int GetCamIdOnRec() = 0;

protected:
    int m_crvId = 0;
};
