#pragma once
// How the full camera editor's pages are filled: one command batch a page (or a group of pages)
// that clears, loads, selects and shows its fields from the saved camera or from the current
// capability record, run when the page is built (its SigUiInited, which CamEditPageBuilder
// connects here) and again when the data it needs arrive. A page built before its data keeps its
// empty fields until they come; what it holds after a fill from the saved camera becomes its
// baseline (SaveOriginalState).
//
// After a (re)load of the saved camera (FillAfterLoad) the device page takes its baseline and
// every page already built is filled: video (the saved camera over the model's options; built
// first when another page is, as their batches read it), advanced device, live view advanced,
// schedule, recording, edge and optimization pages; no other page is built for it. The add modes
// fill the video and recording pages from the chosen model's record once per record
// (FillModelPages); the batch add from the record the wizard handed (FillFromHandedCap). GUI
// thread only.

#include <QObject>

#include "player/camera/CamEditCmdParams.h"

class AbstractCamEditCmd;
class AbstractCameraEdit;
class CamEditCapFlow;
class CamEditPageBuilder;
class FullCameraEdit;
struct CamEditState;

class CamEditPageFill : public QObject
{
    Q_OBJECT
public:
    CamEditPageFill(FullCameraEdit *editor, CamEditState &state);

    // The device fields of the saved camera (brand, name, address, port, model, source, account).
    void RunSavedDeviceBatch();
    // The fields the capability just applied offers: firmware, video mode, TV standard, mount
    // type (field of view and RTSP settings with their pages), and for a model the user picked
    // its default port and account.
    void RunCapabilityBatch();
    // The saved camera is loaded and its capability is there (see the header paragraph).
    void FillAfterLoad();
    // Another record was fetched outside a reload: the built schedule page and the edge pages
    // follow its options (and defaults, for a model the user picked); the pages keep their
    // baseline, so the change shows as unsaved.
    void FillAfterRefetch();
    // MODE_ADD: the built video and recording pages that do not hold the current record's
    // values yet are filled from it (streams and selection; recording times, storage, folder),
    // each once per record applied: called when the record arrives, when a page is built and
    // when the wizard shows a page, so a page built before or after the record, or for a model
    // the preload already knew, is filled the same way, without a request of its own.
    void FillModelPages();
    // The batch-add mode: the pages that need the capability, from the handed record.
    void FillFromHandedCap();
    // The add modes: the chosen model's record is there (the handed one in a batch), so a page
    // built now is filled from it at once; in MODE_EDIT false.
    bool ModelCapReady() const;
    // The video page filled again from the current data (a wizard's new model selection).
    void VideoEditInit();

public slots:
    void SlotDeviceEditInit();
    void SlotDevAdvEditInit();
    void SlotLiveviewEditInit();
    void SlotLiveviewAdvanceEditInit();
    void SlotScheduleEditInit();
    // The Recording tab's recording, record profile and advanced pages: filled from the saved
    // camera when built (again once the camera or capability arrives), then their baseline taken.
    void SlotRecordEditInit();
    void SlotRecordProfileEditInit();
    void SlotRecAdvEditInit();
    void SlotIntercomEditInit();
    void SlotOptimizationEditInit();
    void SlotOptimizAdvEditInit();
    void SlotTimeStampChanged();
    // The edge pages' fill batches, once built (and again when the data came later).
    void SlotEdgeStorageEditInit();
    void SlotEdgeRetrieveEditInit();
    // The external digital input page: filled from the I/O module cache when built and when the
    // cache refreshes, its ports refilled for another module, the schedule's input menus
    // following its switch.
    void SlotIoPortExtDiEditInit();
    void SlotUpdateIOModule();
    void SlotIOModuleSelect();
    void SlotExtDIStsChanged();
    // The multicast switch changed: the entries follow it and are validated again.
    void SlotUpdateMulticastEnable();
    // The recording shares are listed: the archive rows follow, unless the user changed the page.
    void SlotShareFoldersListed();

private:
    CamEditPageBuilder &Pages() const;
    CamEditCapFlow &Caps() const;
    // The queued commands run with params.
    void Execute(const CamEditCmdParams &params);
    // The video page's fields from the saved camera, over the model's options.
    void RunSavedVideoBatch();
    // The video page's fields from the current record (the add modes): formats, field of view,
    // streams and profiles, then the rule engine's selection for the model; the result becomes
    // the page's baseline and the rule engine's data come from the capability from then on.
    void RunModelVideoBatch();
    // The model's options (resolutions, frame rates, bit-rate controls) for the stream commands'
    // lists; the saved camera's values are selected over them.
    void QueryModelOptions();
    // MODE_EDIT: the video page built (and filled) before another page's batch, which reads its
    // format and streams.
    void BuildVideoPageFirst();
    bool AnyPageBuiltBesideTheVideoPage() const;
    // The advanced device page's paired speaker and PTZ option.
    void RunDevAdvBatch();
    // The schedule page's grid and custom menus, from the saved camera once it and the
    // capability are loaded (the menus' commands need both); after the user picked another model
    // the menus alone, with that model's detections and inputs all chosen.
    void RunScheduleBatch();
    // The built recording pages' fields from the saved camera (MODE_EDIT once it is loaded).
    void RunRecordingBatch(bool record, bool profile, bool advanced);
    // The live view advanced page's sources, multicast and buffering; a page with nothing to show
    // loses its tab.
    void RunLiveviewAdvanceBatch();
    // baseline: the filled state becomes the page's original one.
    void RunEdgeStorageBatch(bool baseline);
    void RunEdgeRetrieveBatch(bool baseline);
    // An edge page's batch (queue appends its commands) once the page is built and its data ready.
    template <typename Page>
    void RunEdgeBatch(Page *page, void (*queue)(AbstractCameraEdit &, int), bool baseline);
    // The Optimization tab's fill commands, once the saved camera and its capability are there.
    void RunOptimizationBatch();
    void RunOptimizAdvBatch();
    // An Optimization page's batch (queue appends its commands) once the page is built.
    template <typename Page>
    void RunOptimizationPage(Page *page, void (*queue)(AbstractCameraEdit &, int));
    void RunIOModuleCommand(AbstractCamEditCmd *cmd);

    FullCameraEdit *m_editor;
    CamEditState &m_state;
};
