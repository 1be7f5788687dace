#pragma once
// A camera editor for tests: every field of CAMERA_EDITOR_IDX as the kit widget the editor pages
// hold (BorvLineEdit, BorvComboBox, BorvEditableComboBox, BorvElideLabel, BorvButton,
// BorvCheckBox, BorvRadioButton, BorvFieldSet, BorvSchedulePicker, LiveviewEventMenu, the schedule
// page's DetectionModeMenu, over the saved camera's applications when first asked for, and
// DigitalInputMenu, each on a trigger button of its own; the recording profile page's event menu
// as a LiveviewEventMenu, its two switching options excluding only each other), the profile,
// duration and buffering boxes with the items their pages give them, made
// with the editor and owned by it, the per-stream fields once per stream number (1 to 6) on
// first use. A field can be taken away (the page that holds it not built): GetEditor then gives
// null for it, as a real editor does. The ids, the capability source, the vendor list and the
// saved camera are set by the test. SetEditorVisible shows or hides the field (each stream's for
// a per-stream index without a stream number) and is recorded in order; the command executor is
// made with the editor on first use.
//
//   FakeCameraEdit editor;
//   editor.Combo(EDITOR_IDX_BRAND)->addItem("Korvix", "Korvix");
//   UpnpCapInfo info(&editor);
//
// GUI thread only.

#include <QHash>
#include <QPair>
#include <QWidget>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "store/BorvDevInfo.h"

class BorvComboBox;
class CamEditCmdParams;
class BorvElideLabel;
class BorvLineEdit;

class FakeCameraEdit : public QWidget, public AbstractCameraEdit
{
    Q_OBJECT
public:
    explicit FakeCameraEdit(QWidget *parent = nullptr);
    ~FakeCameraEdit() override;

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) override;
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args) override;
    CamEditCmdExecutor *GetCmdExecutor() override;
    CameraVendorInfo *GetVendorInfo() override { return m_vendorInfo; }
    CameraCapInfo *GetCapInfo() override { return m_capInfo; }
    CamInfo *GetCamInfo() override { return m_camInfo; }
    ShareFolderInfo *GetShareFolderInfo() override { return m_shares; }
    int GetCamId() override { return m_camId; }
    int GetCamIdOnRec() override { return m_camIdOnRec; }
    // Made on the first call, as the editors make theirs.
    DpCameraSelector *GetDpCameraSelector() override;

    void SetCamIds(int camId, int camIdOnRec);
    void SetCapInfo(CameraCapInfo *info) { m_capInfo = info; }
    void SetVendorInfo(CameraVendorInfo *info) { m_vendorInfo = info; }
    void SetCamInfo(CamInfo *info) { m_camInfo = info; }
    void SetShareFolderInfo(ShareFolderInfo *info) { m_shares = info; }
    // Builds the live view event menu (122) anew with these applications.
    void SetEventMenuApps(const QList<AcapAppInfo> &apps, const QString &vendor = QString());
    // Replaces the rule engine GetDpCameraSelector makes (FakeCameraSelector::Install).
    void SetDpCameraSelector(DpCameraSelector *selector) { m_selector = selector; }
    // The I/O module cache of the external digital input page (none until set).
    IOModuleCap *GetIOModuleCap() override { return m_ioModuleCap; }
    void SetIOModuleCap(IOModuleCap *cap) { m_ioModuleCap = cap; }

    // One batch: the queue cleared, the commands queued (the executor owns them), the run's
    // parameters set and ExecuteAll run.
    void RunCommands(const QList<AbstractCamEditCmd *> &cmds, const CamEditCmdParams &params);

    // Every SetEditorVisible call so far: (index, visible), in order.
    const QList<QPair<int, bool>> &VisibilityRequests() const { return m_visibility; }

    // The field of an index (stream 0 for the camera-level fields), made when first asked for
    // even if it was taken away; null for an index of another class or none at all.
    BorvComboBox *Combo(CAMERA_EDITOR_IDX index, int stream = 0);
    BorvLineEdit *Line(CAMERA_EDITOR_IDX index, int stream = 0);
    BorvElideLabel *Label(CAMERA_EDITOR_IDX index);
    QWidget *Field(CAMERA_EDITOR_IDX index, int stream = 0);
    // The camera-level field as the class T (null for another class).
    template <typename T>
    T *As(CAMERA_EDITOR_IDX index)
    {
        return qobject_cast<T *>(Field(index));
    }

    // GetEditor gives null for the index from now on (every stream of a per-stream index).
    void RemoveEditor(CAMERA_EDITOR_IDX index);

    // Whether the index is one of the per-stream fields (28 to 36).
    static bool IsStreamField(CAMERA_EDITOR_IDX index);

private:
    using Key = QPair<int, int>;  // index, stream

    QWidget *Make(CAMERA_EDITOR_IDX index);

    QHash<Key, QWidget *> m_fields;
    QList<int> m_removed;
    QList<QPair<int, bool>> m_visibility;
    CamEditCmdExecutor *m_executor = nullptr;
    CameraCapInfo *m_capInfo = nullptr;
    CameraVendorInfo *m_vendorInfo = nullptr;
    CamInfo *m_camInfo = nullptr;
    ShareFolderInfo *m_shares = nullptr;
    QList<AcapAppInfo> m_eventApps;
    QString m_eventVendor;
    DpCameraSelector *m_selector = nullptr;
    IOModuleCap *m_ioModuleCap = nullptr;
    int m_camId = 0;
    int m_camIdOnRec = 0;
};
