#pragma once
// The device page of the camera editors: the fields that identify a camera and tell the
// recording server how to reach it (name, address, port, brand, model, firmware, video mode, TV
// standard, mount type, channel, video and audio format, the source type with its stream path or
// file of a user-defined camera, the account, the cloud client identity), a snapshot frame with
// the connection test button, the "Load Capability" panel, and a footnote under the form.
//
// The page does not decide what its fields offer: the host editor fills, selects, enables and
// shows them through edit commands that reach each widget by index (GetEditor answers 0 to 20).
// The page owns its lazy construction (widgets only after InitUi, which showing and the state and
// lock calls run when needed), the validation and lock, two state snapshots (original and
// current) under the save-request keys, the connection test with its snapshot, the capability
// renewal, the camera search, the MP4 chooser of a file source, the footnote and the list of
// names the camera name must not take.
//
// Secrets: the password and the cloud client secret show as password echo, the stream path with
// its password part masked while unfocused; no journal line carries the password, the client
// secret or the stream path (state differences of those keys are logged without values). The
// footnote opens only http and https links (others are logged and refused) and shows a link's
// target as tooltip. GUI thread only; the probes answer on it.

#include <QHash>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "player/camera/CamSearchData.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

#include <json/forwards.h>

class BorvButton;
class BorvComboBox;
class BorvEditableComboBox;
class BorvElideLabel;
class BorvFootnoteLabel;
class BorvIconButton;
class BorvInfoIcon;
class BorvLineEdit;
class BorvSyncPanel;
class CamBaseEditWindow;
class CamStreamPathEdit;
class CameraCapInfo;
class CapRefreshParams;
class CapRenewer;
class ConnectionTester;
class QGridLayout;
class QLabel;
class SnapshotLoader;

class DeviceEdit : public QWidget, public BorvRevertable, public BorvLockable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    enum DEVICE_EDIT_ROW_INDEX : int
    {
        DEVICE_ROW_NAME = 0,
        DEVICE_ROW_IP = 1,
        DEVICE_ROW_PORT = 2,
        DEVICE_ROW_BRAND = 3,
        DEVICE_ROW_MODEL = 4,
        DEVICE_ROW_FIRMWARE = 5,
        DEVICE_ROW_VIDEO_MODE = 6,
        DEVICE_ROW_TV_STANDARD = 7,
        DEVICE_ROW_MOUNT_TYPE = 8,
        DEVICE_ROW_CHANNEL = 9,
        DEVICE_ROW_VIDEO_FORMAT = 10,
        DEVICE_ROW_AUDIO_FORMAT = 11,
        DEVICE_ROW_SOURCE_TYPE = 12,
        DEVICE_ROW_SOURCE_PATH = 13,
        DEVICE_ROW_SOURCE_FILE = 14,
        DEVICE_ROW_USER = 15,
        DEVICE_ROW_PASSWORD = 16,
        DEVICE_ROW_CLIENT_ID = 17,
        DEVICE_ROW_CLIENT_SECRET = 18,
        DEVICE_ROW_RENEW_CAP = 19,
    };

    // parent: the widget that holds the page (the editor when none is given).
    explicit DeviceEdit(CamBaseEditWindow *editor, QWidget *parent = nullptr);
    ~DeviceEdit() override;

    // Builds the page once, hides the optional rows and emits SigUiInited.
    void InitUi();
    bool IsUiInited() const { return m_uiInited; }
    QString GetHelpIndex() override;

    // The field of an index 0 to 20; null before InitUi or for any other index.
    QWidget *GetEditor(CAMERA_EDITOR_IDX index);
    // Label and field (the whole row of the address, TV standard, path and file) together;
    // 14 and 16 have no row of their own and are logged; indices above 20 are ignored.
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible);
    void ShowEditor(CAMERA_EDITOR_IDX index) { SetEditorVisible(index, true); }
    void HideEditor(CAMERA_EDITOR_IDX index) { SetEditorVisible(index, false); }
    void SetTestConnectEnabled(const bool &enabled);
    void SetRenewCapVisible(const bool &visible);
    // The host reports a failed capability refresh: the next IsLocked answers locked once.
    void SetCapRefreshSuccess(bool success) { m_capRefreshSuccess = success; }

    // Validation (false before InitUi); the fields show their status.
    bool IsLegal();
    bool ValidateCapRefreshParams();
    void UpdateValidate();
    void UpdateCamSearchValidate();
    void ResetLegal();
    bool IsLocked() override;

    // State under the save-request keys.
    void SaveState(QHash<QString, QVariant> &state);
    void SaveCurrentState();
    void SaveOriginalState();
    QHash<QString, QVariant> GetCurrentState() const { return m_currentState; }
    QHash<QString, QVariant> GetOriginalState() const { return m_originalState; }
    QHash<QString, QVariant> ExportState();
    bool IsDirty() override;
    bool CompareStateString(QString key);
    // Puts the firmware, video mode, TV standard, channel or mount type back to its value in
    // the current snapshot (the one accepted last).
    void Revert(CAMERA_EDITOR_IDX index);

    // Empties the page's fields through a command batch of the host, then hides the optional
    // rows and marks every field legal.
    void Reset() override;
    void Revert() override {}
    bool IsDefault() override { return true; }
    void CommitChange() override {}

    void ReloadModelList();
    // "file:" and the server path for a file source (type 3), else the stream path's text.
    QString GetUserDefinedPath();
    // The parameters of the test, renew, update and snapshot requests, from the fields.
    CapRefreshParams GetCapRefreshParams();
    // The names and folders the camera's name must not take (other and deleted cameras of the
    // host editor's server).
    void UpdateUniqueNameList();
    void UpdateUniqueFolderNameList(QString folder);
    // The connection test of the add wizard's pages: reports only through SigConnectionTested.
    void TestConn();

    // For tests, the gallery and screenshots (null before InitUi).
    BorvSyncPanel *GetTestPanel() const { return m_testPanel; }
    BorvSyncPanel *GetRenewPanel() const { return m_renewPanel; }
    BorvFootnoteLabel *GetFootnoteLabel() const { return m_footnote; }
    QWidget *GetSnapshotFrame() const { return m_snapshotFrame; }
    QLabel *GetSnapshotLabel() const { return m_snapshotLabel; }
    BorvIconButton *GetSearchButton() const { return m_searchBtn; }
    BorvButton *GetFileButton() const { return m_fileBtn; }
    QWidget *GetRowLabel(DEVICE_EDIT_ROW_INDEX row) const;
    ConnectionTester *GetConnectionTester() const { return m_tester; }
    CapRenewer *GetCapRenewer() const { return m_renewer; }

signals:
    void SigUiInited();
    void SigSetStatusWidget(int type, QString text, int mask, int interval);
    void SigCamSearchApplied(QString strIp, QString strPort, QString strVendor, QString strModel,
                             int NativeIntegrated);
    void SigCapRenewed(const bool &blNeedUpdate);
    void SigCapUpdated(const QString &strErrorMessage);
    void SigConnectionTested(const QString &strErrorMessage);
    void SigUserDefinedCapTested(const Json::Value &jsonParam);

public slots:
    void SlotOpenFileSelectWin();
    void SlotTestConnect();
    void SlotRenewCap();
    void SlotUpdateCap();
    void SlotShowCamSearch();
    void OnCameraSearchSelected(const CamSearchData &data);
    void SlotUpdateFootnote(CameraCapInfo *capInfo);
    void SlotUpdateUserDefineFootnote();
    void SlotUserDefineCapTested(Json::Value json);
    void SlotConnectionTested(const QString &error);
    void SlotSnapshotLoaded(const QString &error, const QImage &image);
    void SlotCapRenewed(const bool &needUpdate, const QString &error);
    void SlotCapUpdated(const QString &error);
    void SlotSetMp4Path(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void SlotFootnoteLinkActivated(const QString &link);
    void SlotFootnoteLinkHovered(const QString &link);

private:
    struct Row
    {
        QWidget *label = nullptr;
        QWidget *field = nullptr;  // the row container where there is one
        QWidget *editor = nullptr;
    };

    void InitForm(QWidget *grid);
    void InitRow(QWidget *label, QWidget *field, DEVICE_EDIT_ROW_INDEX row);
    QWidget *MakeLabel(const QString &text);
    void HideFields();
    void ApplyCamSearchData(const QString &ip, const QString &port, const QString &vendor,
                            const QString &model);
    void SetFootnote(const QString &text);
    void ShowPlaceholder();
    ConnectionTester *Tester();
    SnapshotLoader *Loader();
    CapRenewer *Renewer();
    int SourceType() const;
    QString BrandData() const;
    // The row of an index of the device page; -1 for 14, 16 and any other index.
    static int RowOf(CAMERA_EDITOR_IDX index);

    CamBaseEditWindow *m_editor;
    bool m_capRefreshSuccess = true;
    bool m_silentTest = false;
    QHash<QString, QVariant> m_currentState;
    QHash<QString, QVariant> m_originalState;
    ConnectionTester *m_tester = nullptr;
    SnapshotLoader *m_loader = nullptr;
    CapRenewer *m_renewer = nullptr;
    bool m_uiInited = false;

    QGridLayout *m_grid = nullptr;
    QWidget *m_gridWidget = nullptr;
    QWidget *m_form = nullptr;
    Row m_rows[20];
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvIconButton *m_searchBtn = nullptr;
    BorvLineEdit *m_port = nullptr;
    BorvEditableComboBox *m_brand = nullptr;
    BorvEditableComboBox *m_model = nullptr;
    BorvComboBox *m_firmware = nullptr;
    BorvComboBox *m_videoMode = nullptr;
    BorvComboBox *m_tvStandard = nullptr;
    BorvInfoIcon *m_tvInfo = nullptr;
    BorvComboBox *m_channel = nullptr;
    BorvComboBox *m_mountType = nullptr;
    BorvComboBox *m_videoFormat = nullptr;
    BorvComboBox *m_audioFormat = nullptr;
    BorvComboBox *m_sourceType = nullptr;
    CamStreamPathEdit *m_path = nullptr;
    BorvElideLabel *m_protocol = nullptr;
    BorvButton *m_fileBtn = nullptr;
    BorvElideLabel *m_file = nullptr;
    BorvLineEdit *m_clientId = nullptr;
    BorvLineEdit *m_clientSecret = nullptr;
    BorvLineEdit *m_user = nullptr;
    BorvLineEdit *m_password = nullptr;
    QWidget *m_snapshotFrame = nullptr;
    QLabel *m_snapshotLabel = nullptr;
    QLabel *m_placeholder = nullptr;
    BorvSyncPanel *m_testPanel = nullptr;
    BorvSyncPanel *m_renewPanel = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
