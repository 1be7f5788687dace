#pragma once
// The window that adds a speaker group ("Add Speaker Group Wizard") or edits one ("Edit Speaker
// Group - <name>"): its name (1 to 32 characters, no other group's, same case), description (at
// most 60), paired camera ("None" or a host camera) and member speakers, chosen with the
// two-list picker (IpSpeakerSelectWidget), which offers only speakers of no other group.
//
// OK with nothing changed in edit mode says so; with a field refused it goes to the first
// invalid field and names it; else the window masks and sends "BORV.Vantory.IPSpeaker.Group"
// "Save" (IpSpeakerGrpRules::SaveParams). A success emits SigSaveSuccess and closes the window;
// a failure says why (the server's error, "The operation failed." without one) and keeps the
// input for another try. Cancel and the header's close ask first whenever anything changed.
// Deletes itself when closed. GUI thread only.

#include <QList>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "store/BorvIpSpeakerGrpInfo.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"

class BorvComboBox;
class BorvLineEdit;
class Destructible;
class IpSpeakerSelectWidget;
class QLabel;

class IpSpeakerGrpEditor : public BorvWindow
{
    Q_OBJECT
public:
    IpSpeakerGrpEditor(BorvIpSpeakerGrpInfo group, bool editMode);
    ~IpSpeakerGrpEditor() override;

    bool IsLegal() const;
    void Validate();
    bool IsDirty();
    bool IsListDirty() const;
    void CommitChange();
    QStringList GetExistGrpNameList() const;
    // The request's parameters as OK would send them now.
    Json::Value GetSaveParams() const;

    // The parts, for tests and the gallery.
    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetDescEdit() const { return m_desc; }
    BorvComboBox *GetCamCombo() const { return m_camera; }
    IpSpeakerSelectWidget *GetPicker() const { return m_picker; }
    QLabel *GetNote() const { return m_note; }
    BorvMsgWidget *GetLastMessage() const { return m_lastMsg.data(); }
    bool IsEditMode() const { return m_editMode; }

signals:
    // Emitted as "Save" is sent, and on its successful reply.
    void SigSaveSent();
    void SigSaveSuccess();

public slots:
    void SlotCheckClose();
    void SlotSave();

private:
    void UpdateCamCmbContent();
    void UpdateUIContent();
    void SaveBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

    BorvIpSpeakerGrpInfo m_group;
    bool m_editMode = false;
    QList<BorvIpSpeakerInfo> m_baseline;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_desc = nullptr;
    BorvComboBox *m_camera = nullptr;
    IpSpeakerSelectWidget *m_picker = nullptr;
    QLabel *m_note = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
};
