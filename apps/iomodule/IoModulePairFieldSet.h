#pragma once
// One port's camera pairing on the pairing page: a field set titled "Port n" with the check box
// "Set a paired camera as a video source", the server and the camera choices. The servers are
// the signed-in one, then the enabled recording servers not in slave mode, then the disabled
// ones; the cameras those of the chosen server's source set. A module of the signed-in server on
// a central host chooses the server (IOModuleEditorRules::PairingServer); any other module pairs
// with its own server's cameras and the server row is hidden. A server or camera that is not
// listed shows "Unknown", a server without cameras "No cameras were found"; with pairing on
// either is not legal. Pairing off clears both choices ("--") and keeps the committed camera,
// which GetParam sends and which switching pairing on again brings back. GUI thread only.

#include <json/json.h>

#include "widget/input/BorvFieldSet.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;

class IoModulePairFieldSet : public BorvFieldSet, public BorvRevertable
{
    Q_OBJECT
public:
    explicit IoModulePairFieldSet(QWidget *parent);

    // Shows one record of a "GetCamPairing" answer, the port at portIdx of a module of crvId.
    void SetData(int portIdx, int crvId, const Json::Value &record);
    Json::Value GetParam() const;
    bool IsLegal() const;
    void SetServerOptionVisible(bool visible);
    void SetCrvId(int crvId);
    void SetDevId(int devId);
    void SetPairVideoSrc(bool on);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    BorvCheckBox *GetPairCheck() const { return m_pairChk; }
    BorvComboBox *GetServerCombo() const { return m_serverCmb; }
    BorvComboBox *GetCameraCombo() const { return m_cameraCmb; }
    bool IsServerOptionVisible() const { return m_serverShown; }

public slots:
    void SlotPairCamChkChanged();
    void SlotServerCmbChanged();

private:
    void FillData();

    int m_moduleId = 0;
    int m_portIdx = 0;
    int m_storedCrvId = 0;
    int m_storedCamId = 0;
    bool m_serverShown = false;
    BorvCheckBox *m_pairChk = nullptr;
    BorvElideLabel *m_serverLabel = nullptr;
    BorvComboBox *m_serverCmb = nullptr;
    BorvElideLabel *m_cameraLabel = nullptr;
    BorvComboBox *m_cameraCmb = nullptr;
    BorvRevertableGroup m_comboGroup;
};
