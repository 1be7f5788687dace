#pragma once
// What the full camera editor does when the user changes a device or video field that the
// capability or the rule engine depends on.
//
// Device page: another brand refills the model list; a change of model, firmware, video mode,
// TV standard, mount type or channel of the saved camera is asked about first (MODE_EDIT outside
// a reload): Yes resets the data sources to the capability and fetches or applies it (a model or
// firmware: SlotCapChanged) or asks the rule engine (the others), No restores the field to its
// last accepted value with its signals blocked. In the add modes the change applies at once.
// Another source type or a camera search only refreshes the rows shown.
//
// Video page: another format or field of view is asked about while a saved camera is edited (No
// restores the last committed choice); audio format, stream allocation and a stream's profile
// field go to the rule engine. The questions are the capability flow's pending box (one at a
// time). GUI thread only.

#include <QObject>

#include "apps/camera/editor/AbstractCameraEdit.h"

class CamEditCapFlow;
class CamEditPageBuilder;
class FullCameraEdit;
struct CamEditState;

class CamEditFieldChanges : public QObject
{
    Q_OBJECT
public:
    CamEditFieldChanges(FullCameraEdit *editor, CamEditState &state);

    // The video page's fields to their change slots (once; fields not built are skipped).
    void ConnectVideoPage();

public slots:
    // ---- Device page ----
    void SlotVendorChanged();
    void SlotModelChanged();
    void SlotConfirmModelChange();
    void SlotDenyModelChange();
    void SlotFirmwareChanged();
    void SlotConfirmFirmwareChange();
    void SlotDenyFirmwareChange();
    void SlotVideoModeChanged();
    void SlotConfirmVideoModeChange();
    void SlotDenyVideoModeChange();
    void SlotTvStandardChanged();
    void SlotConfirmTvStandardChange();
    void SlotDenyTvStandardChange();
    void SlotMntTypeChanged();
    void SlotConfirmMntTypeChange();
    void SlotDenyMntTypeChange();
    void SlotChannelChanged();
    void SlotConfirmChannelChange();
    void SlotDenyChannelChange();
    // After an accepted model or firmware change: the record that suits the camera, fetched or
    // applied by mode.
    void SlotCapChanged();
    void SlotSourceTypeChanged();
    // The search filled brand, model, address and port: only the rows and the capability follow.
    void SlotCamSearchApplied();

    // ---- Video page ----
    void SlotVideoFormatChanged();
    void SlotApplyVideoChange();
    void SlotRevertVideoChange();
    void SlotAudioFormatChanged();
    void SlotFovChanged();
    void SlotApplyFovChange();
    void SlotRevertFovChange();
    void SlotStmAllocChanged(const QString &strStreamNo);
    void SlotStmProfileChanged(int Action, int StmNo);

private:
    CamEditPageBuilder &Pages() const;
    CamEditCapFlow &Caps() const;
    // Asks text (Yes runs confirm, No deny) in MODE_EDIT outside a reload, else runs confirm.
    void ConfirmDeviceChange(const QString &text, void (CamEditFieldChanges::*confirm)(),
                             void (CamEditFieldChanges::*deny)());
    // Asks text about a change of the video page's field (Yes applies, No reverts).
    void ConfirmVideoChange(const QString &text, void (CamEditFieldChanges::*apply)(),
                            void (CamEditFieldChanges::*revert)());
    // ConfirmDeviceChange once a fetched capability lists the field's choices.
    void AskIfFetched(const QString &text, void (CamEditFieldChanges::*confirm)(),
                      void (CamEditFieldChanges::*deny)());
    // These fields offer what a fetched capability lists; before one arrived their changes come
    // from filling them, not from the user.
    bool HasFetchedCap() const;
    // The device page's Revert of index with the field's signals blocked.
    void RevertDeviceField(CAMERA_EDITOR_IDX index);
    // The video page's field back to its committed choice, with its signals blocked.
    void RevertVideoField(CAMERA_EDITOR_IDX index);
    // The device page's state becomes the accepted one, then the rule engine is asked about action.
    void AcceptAndQuery(int action);

    FullCameraEdit *m_editor;
    CamEditState &m_state;
};
