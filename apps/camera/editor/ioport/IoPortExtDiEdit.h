#pragma once
// The I/O tab's "External Digital Input" page (editors 186 to 188): whether digital inputs of an
// I/O module on the camera's own recording server act as the camera's external input (check box
// 186), which module (box 187, the module id as item data) and which of its ports (menu 188,
// ExtDIPortMenu). The I/O module commands fill it from the editor's I/O module cache and commit
// its values; it is dirty while a widget differs from its committed value.
//
// Built on first show (or InitUi), then SigUiInited. The check box enables the module box and the
// ports button together (SigExtDIStsChanged); a module change emits SigIOModualDevChanged. State
// keys "enableExtDI" (bool), "extDIDev" (int, 0 without a module) and "extDIPorts" (int mask).
// Save sends "BORV.Vantory.Camera" "Save" v9 with "id" and the three keys to the server of the app
// window holding the page, masking the window; on success the page commits (clean), on failure
// it keeps its values and stays dirty. GUI thread only.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

#include <json/forwards.h>

class BorvCheckBox;
class BorvComboBox;
class BorvInfoIcon;
class BorvTriggerButton;
class BorvWrapLabel;
class Destructible;
class ExtDIPortMenu;

class IoPortExtDiEdit : public BorvScrollArea, public BorvRevertable, public BorvStateSaver, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit IoPortExtDiEdit(QWidget *parent = nullptr);
    ~IoPortExtDiEdit() override;

    void InitUi();
    bool IsUiInited() const { return m_uiInited; }
    void InitUI() { InitUi(); }
    bool IsUIInited() const { return m_uiInited; }
    void SetCamId(int camId) { m_camId = camId; }
    int GetCamId() const { return m_camId; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args = {});
    // Rolls one field back to the last current snapshot.
    void Revert(const CAMERA_EDITOR_IDX &index);
    void Save();
    void SaveBack(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;
    QString GetHelpIndex() override;
    // Accepted by the window's lock test: this page has nothing to lock.
    bool IsLocked() { return false; }
    void UpdateValidate() {}

    BorvCheckBox *GetEnableCheckBox() const { return m_enable; }
    BorvComboBox *GetModuleBox() const { return m_module; }
    BorvTriggerButton *GetPortsButton() const { return m_portsButton; }
    ExtDIPortMenu *GetPortMenu() const { return m_portMenu; }
    bool IsSaving() const { return m_saveReq > 0; }

signals:
    void SigUiInited();
    void SigSetStatusWidget(int type, QString text, int mask, int interval);
    void SigExtDIStsChanged();
    void SigIOModualDevChanged();

public slots:
    void SlotEnableExtDI(bool blEnable);
    void SlotIOModuleChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_camId = 0;
    int m_saveReq = 0;
    bool m_uiInited = false;
    QWidget *m_content = nullptr;
    BorvCheckBox *m_enable = nullptr;
    BorvWrapLabel *m_moduleLabel = nullptr;
    BorvComboBox *m_module = nullptr;
    BorvInfoIcon *m_moduleInfo = nullptr;
    BorvWrapLabel *m_portsLabel = nullptr;
    BorvTriggerButton *m_portsButton = nullptr;
    ExtDIPortMenu *m_portMenu = nullptr;
};
