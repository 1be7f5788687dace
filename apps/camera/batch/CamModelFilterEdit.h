#pragma once
// The choice fields of the batch add wizard's model filter page: brand, model, firmware, video
// mode, TV standard, mount type and video channel. A small camera editor (AbstractCameraEdit):
// the edit commands fill, select, show and hide its fields by editor index (3 to 9) from the
// vendor list and the capability source; the editor owns no lists itself, it only decides which
// commands run on which change and reads the choices back.
//
// The cascade: a brand reloads the models and goes on as a model change; a model clears the
// firmware and fetches the capability; a firmware choice fetches it again but keeps the firmware
// list (the firmware-chosen flag, lowered by the next successful reply only); a successful reply
// rebuilds every field below the model; a video mode reloads the TV standards and channels, a
// mount type the channels. The commands change the fields with their signals blocked, so only
// the operator's choices start a cascade.
//
// The executor's parameters: kind CAM_EDITOR_MODEL_FILTER, both data sources the capability.
// The capability source is the editor's own model-database source (made on first use); the batch
// add wizard lends it to its full camera editor and the page binds it back (SetCapInfo). GUI
// thread only.

#include <QWidget>

#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/AbstractCameraEdit.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;
class BorvEditableComboBox;
class BorvInfoIcon;
class BorvLineEdit;
class BorvWrapLabel;
class QGridLayout;

class CamModelFilterEdit : public QWidget, public AbstractCameraEdit
{
    Q_OBJECT
public:
    explicit CamModelFilterEdit(QWidget *parent = nullptr);
    ~CamModelFilterEdit() override;

    // Indexes 3 to 9; null with "Unhandled editor index" for any other.
    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) override;
    // The label and field of the row (for 7 also the icon and its box).
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args) override;
    CamEditCmdExecutor *GetCmdExecutor() override;
    CameraVendorInfo *GetVendorInfo() override;
    // The editor's own model-database source, made on first use; or the one set.
    CameraCapInfo *GetCapInfo() override;
    // Stores the source and binds it to this editor (the capability request reads this editor's
    // fields again).
    void SetCapInfo(CameraCapInfo *info);

    // Both text fields validated (and marked); true when brand and model are both legal.
    bool IsLegal();
    bool UpdateValidate();
    CamEditCmdParams GetCmdParams();
    QString GetVendor() const;
    QString GetModel() const;
    QString GetFirmware() const;
    QString GetVideoMode() const;
    QString GetTvStandard() const;
    QString GetMountType() const;
    QString GetChannel() const;
    bool IsFirmwareChosen() const { return m_firmwareChosen; }
    // Loads the brand list.
    void Refresh();

public slots:
    void SlotCapRefreshed(CAMERA_CAP_REFETCH_STATE RefreshState);
    void SlotVendorChanged();
    void SlotModelChanged();
    void SlotFirmwareChanged();
    void SlotVideoModeChanged();
    void SlotMountTypeChanged();

private:
    struct Row
    {
        BorvWrapLabel *label = nullptr;
        QWidget *field = nullptr;
    };
    void InitUi();
    void ApplyVendorInfo();
    Row *RowOf(CAMERA_EDITOR_IDX index);

    CamEditCmdExecutor *m_executor = nullptr;
    CameraCapInfo *m_capInfo = nullptr;
    CameraVendorInfo *m_vendorInfo = nullptr;
    QGridLayout *m_grid = nullptr;
    BorvEditableComboBox *m_brand = nullptr;
    BorvLineEdit *m_brandText = nullptr;
    BorvEditableComboBox *m_model = nullptr;
    BorvLineEdit *m_modelText = nullptr;
    BorvComboBox *m_firmware = nullptr;
    BorvComboBox *m_videoMode = nullptr;
    BorvComboBox *m_tvStandard = nullptr;
    BorvInfoIcon *m_tvInfo = nullptr;
    QWidget *m_tvBox = nullptr;
    BorvComboBox *m_mountType = nullptr;
    BorvComboBox *m_channel = nullptr;
    // Rows by editor index 3 to 9.
    Row m_rows[7];
    bool m_firmwareChosen = false;
};
