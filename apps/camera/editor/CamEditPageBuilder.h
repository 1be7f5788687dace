#pragma once
// The full camera editor's pages and tabs: where each page is made, which tab holds it and in
// which order the pages not built yet are built ahead of the user's clicks. Every page of the
// editor is made here and nowhere else, on its first request (Device(), Video(), ...), parented
// to the page holder of its tabs once they are made, hidden until a tab holds it, with its status
// requests going to the editor and its first build (SigUiInited) to the page fill
// (CamEditPageFill), which fills it. The "...IfMade" accessors answer null for a page not made.
//
// BuildTabs makes the left tabs: "Device Settings" (device, video and advanced device pages),
// "Live View Settings" (live view and its advanced page), Recording ("Recording", "Schedule",
// "Stream", "Advanced"), Intercom, Optimization (General, Advanced), "Event Detection", I/O Port
// (its pages follow the capability: UpdateIoPortTab) and, with the edge recording add-on on, Edge
// recording; Edge recording, Intercom, Optimization and I/O Port start hidden until the
// capability offers them (UpdateLeftTabPageVisible). The event detection, I/O port and edge
// recording tabs' save groups are made with the left tabs.
//
// Nothing is built ahead of the user: a page is built (and filled, CamEditPageFill) when its tab
// first shows it, when a page built before it needs its fields (the live view page asks for the
// video page), or when a save or a reload reads it. Showing the "Live View Settings" tab builds
// its advanced page too, whose tab stays only when the camera offers something for it.
// GUI thread only.

#include <QObject>

class BorvLeftTabWidget;
class BorvTabWidget;
class DIEdit;
class DOEdit;
class DevAdvEdit;
class DeviceEdit;
class EdgeRetrieveEdit;
class EdgeSettingsGroup;
class EdgeStorageEdit;
class EventDetectionGroup;
class EventDetectionMotion;
class EventDetectionTab;
class FullCameraEdit;
class IntercomEdit;
class IoPortExtDiEdit;
class IoPortGroup;
class LiveviewAdvanceEdit;
class LiveviewEdit;
class OptimizationAdvanced;
class OptimizationGeneral;
class QWidget;
class RecAdvEdit;
class RecordEdit;
class RecordProfileEdit;
class ScheduleEdit;
class VideoEdit;
struct CamEditState;

class CamEditPageBuilder : public QObject
{
    Q_OBJECT
public:
    CamEditPageBuilder(FullCameraEdit *editor, CamEditState &state);
    ~CamEditPageBuilder() override;

    // The left tabs and their pages (unbuilt) in content; once.
    void BuildTabs(QWidget *content);

    // ---- The pages, each made on first request ----
    DeviceEdit *Device();
    VideoEdit *Video();
    DevAdvEdit *DevAdv();
    LiveviewEdit *Liveview();
    LiveviewAdvanceEdit *LiveviewAdvance();
    RecordEdit *Record();
    ScheduleEdit *Schedule();
    RecordProfileEdit *RecordProfile();
    RecAdvEdit *RecAdv();
    IntercomEdit *Intercom();
    OptimizationGeneral *OptGeneral();
    OptimizationAdvanced *OptAdvanced();
    // The event detection tab with its save group.
    EventDetectionTab *EventTab();
    DIEdit *DI();
    DOEdit *DO();
    IoPortExtDiEdit *ExtDi();
    EdgeStorageEdit *EdgeStorage();
    EdgeRetrieveEdit *EdgeRetrieve();

    DeviceEdit *DeviceIfMade() const { return m_deviceEdit; }
    VideoEdit *VideoIfMade() const { return m_videoEdit; }
    DevAdvEdit *DevAdvIfMade() const { return m_devAdvEdit; }
    LiveviewEdit *LiveviewIfMade() const { return m_liveviewEdit; }
    LiveviewAdvanceEdit *LiveviewAdvanceIfMade() const { return m_liveviewAdvanceEdit; }
    RecordEdit *RecordIfMade() const { return m_recordEdit; }
    ScheduleEdit *ScheduleIfMade() const { return m_scheduleEdit; }
    RecordProfileEdit *RecordProfileIfMade() const { return m_recordProfileEdit; }
    RecAdvEdit *RecAdvIfMade() const { return m_recAdvEdit; }
    IntercomEdit *IntercomIfMade() const { return m_intercomEdit; }
    OptimizationGeneral *OptGeneralIfMade() const { return m_optGeneral; }
    OptimizationAdvanced *OptAdvancedIfMade() const { return m_optAdvanced; }
    EventDetectionTab *EventTabIfMade() const { return m_eventTab; }
    IoPortExtDiEdit *ExtDiIfMade() const { return m_extDiEdit; }
    EdgeStorageEdit *EdgeStorageIfMade() const { return m_edgeStorageEdit; }
    EdgeRetrieveEdit *EdgeRetrieveIfMade() const { return m_edgeRetrieveEdit; }

    // ---- The tabs (null before BuildTabs) and the groups made with them ----
    // The live view, recording, optimization, I/O port and edge left tabs hold an empty page
    // (named "CamEditSubTabs"): their sub-tabs are made in it with their pages when the tab first
    // shows, when one of its pages is built (for a save; not the I/O pages), or when the tabs are
    // asked for with their pages (Filled...). The I/O pages follow the capability
    // (UpdateIoPortTab) once the I/O tabs are made.
    BorvLeftTabWidget *LeftTabs() const { return m_leftTabs; }
    BorvTabWidget *DeviceTabs() const { return m_deviceTabs; }
    // The left tabs' pages of those three.
    QWidget *LiveviewTabs() const { return m_liveviewHolder; }
    QWidget *RecordTabs() const { return m_recordHolder; }
    QWidget *OptimizationTabs() const { return m_optimizationHolder; }
    QWidget *IoTabs() const { return m_ioHolder; }
    QWidget *EdgeTabs() const { return m_edgeHolder; }
    // The sub-tabs of those two, null until made.
    BorvTabWidget *IoTabsIfMade() const { return m_ioTabs; }
    BorvTabWidget *EdgeTabsIfMade() const { return m_edgeTabs; }
    BorvTabWidget *FilledLiveviewTabs();
    BorvTabWidget *FilledRecordTabs();
    BorvTabWidget *FilledOptimizationTabs();
    BorvTabWidget *FilledIoTabs();
    BorvTabWidget *FilledEdgeTabs();
    EventDetectionGroup *EventGroup() const { return m_eventGroup; }
    IoPortGroup *IoGroup() const { return m_ioGroup; }
    EdgeSettingsGroup *EdgeGroup() const { return m_edgeGroup; }

    // Whether the left tab of a page (a tab widget or a page of its own) is offered.
    bool IsLeftTabShown(QWidget *page) const;
    // The Edge recording tab for a camera with edge storage, Intercom for an intercom (device
    // type 128), Optimization for a camera with settable parameters.
    void UpdateLeftTabPageVisible();
    // The I/O Port tab rebuilt: digital inputs and outputs as the capability counts them, the
    // external inputs with the I/O module add-on on; the left tab hidden when none is there.
    void UpdateIoPortTab();
    // The live view advanced page's tab follows what the camera offers, both ways: back in its
    // place after "Streaming" when a reload offers a group again.
    void UpdateLiveviewAdvanceTab();
    // The next showing starts on the first page of every tab (without asking about changes).
    void ShowFirstPages();
    // Every page's current state becomes its baseline (the pages not made yet are made).
    void SaveAllOriginalState();

public slots:
    // Each builds its page when not yet built.
    void SlotEnsureVideoEditInited();
    void SlotEnsureRecordEditInited();
    void SlotEnsureExtDiEditInited();
    void SlotEnsureRecordProfileEditInited();
    void SlotEnsureScheduleEditInited();
    void SlotEnsureDevAdvEditInited();
    void SlotEnsureRecAdvEditInited();
    void SlotEnsureEdgeStorageEditInited();
    void SlotEnsureEdgeRetrieveEditInited();
    void SlotEnsureLiveviewEditInited();
    void SlotEnsureOptimizationEditInited();
    void SlotEnsureOptimizAdvEditInited();
    void SlotEnsureIntercomEditInited();
    // The event detection tab's pages, which then load the camera.
    void SlotEnsureEventDetectionTabInited();
    void SlotEnsureLiveviewAdvanceEditInited();

private slots:
    // A left tab holding sub-tabs opens on its first; the live view tabs build their advanced
    // page.
    void SlotTabChanged(int index);

private:
    // The parent a page of tabs is made with: their page holder once they are made, so that
    // adding the page does not move it (and style it again); else the window.
    QWidget *PageHolder(BorvTabWidget *tabs) const;
    // The parent of a left tab's own page: the left tabs' content once made, else the window.
    QWidget *LeftTabHolder() const;
    void BuildOtherTabs();
    // A tab's pages made and added in their order, once (nothing before BuildTabs).
    void FillLiveviewTabs();
    void FillRecordTabs();
    void FillOptimizationTabs();
    void FillIoTabs();
    void FillEdgeTabs();
    BorvTabWidget *NewTabs(QWidget *content);
    // A left tab's page that makes its sub-tabs when first needed (MadeTabs).
    QWidget *NewTabsHolder(QWidget *content);
    BorvTabWidget *MadeTabs(BorvTabWidget *&tabs, QWidget *holder);
    template <typename Page, typename Make>
    Page *MakePage(Page *&page, Make make);

    FullCameraEdit *m_editor;
    CamEditState &m_state;
    DeviceEdit *m_deviceEdit = nullptr;
    VideoEdit *m_videoEdit = nullptr;
    DevAdvEdit *m_devAdvEdit = nullptr;
    LiveviewEdit *m_liveviewEdit = nullptr;
    LiveviewAdvanceEdit *m_liveviewAdvanceEdit = nullptr;
    RecordEdit *m_recordEdit = nullptr;
    ScheduleEdit *m_scheduleEdit = nullptr;
    RecordProfileEdit *m_recordProfileEdit = nullptr;
    RecAdvEdit *m_recAdvEdit = nullptr;
    IntercomEdit *m_intercomEdit = nullptr;
    OptimizationGeneral *m_optGeneral = nullptr;
    OptimizationAdvanced *m_optAdvanced = nullptr;
    EventDetectionTab *m_eventTab = nullptr;
    EventDetectionGroup *m_eventGroup = nullptr;
    DIEdit *m_diEdit = nullptr;
    DOEdit *m_doEdit = nullptr;
    IoPortExtDiEdit *m_extDiEdit = nullptr;
    IoPortGroup *m_ioGroup = nullptr;
    EdgeStorageEdit *m_edgeStorageEdit = nullptr;
    EdgeRetrieveEdit *m_edgeRetrieveEdit = nullptr;
    EdgeSettingsGroup *m_edgeGroup = nullptr;
    BorvLeftTabWidget *m_leftTabs = nullptr;
    BorvTabWidget *m_deviceTabs = nullptr;
    BorvTabWidget *m_liveviewTabs = nullptr;
    BorvTabWidget *m_recordTabs = nullptr;
    BorvTabWidget *m_optimizationTabs = nullptr;
    BorvTabWidget *m_ioTabs = nullptr;
    BorvTabWidget *m_edgeTabs = nullptr;
    QWidget *m_liveviewHolder = nullptr;
    QWidget *m_recordHolder = nullptr;
    QWidget *m_optimizationHolder = nullptr;
    QWidget *m_ioHolder = nullptr;
    QWidget *m_edgeHolder = nullptr;
    bool m_liveviewTabsFilled = false;
    bool m_recordTabsFilled = false;
    bool m_optimizationTabsFilled = false;
    bool m_edgeTabsFilled = false;
};
