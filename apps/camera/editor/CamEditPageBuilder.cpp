/*
 * Builds the tabs and pages of the full camera editor as late as possible. BuildTabs creates the
 * device group's pages, the intercom page and the event tab; the other left tabs start as empty
 * holders that SlotTabChanged fills when they are first shown. A page accessor creates its page on
 * the first call, under the tab widget meant to hold it, and connects its signals, so a save can
 * use a page whose tab was never opened; the page's inited signal then fills its tabs. The
 * capability afterwards decides which left tabs, I/O pages and advanced live view tab are offered.
 */
#include "apps/camera/editor/CamEditPageBuilder.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CamDigitalIOCap.h"
#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/detection/EventDetectionGroup.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/editor/CamEditCapFlow.h"
#include "apps/camera/editor/CamEditPageFill.h"
#include "apps/camera/editor/CamEditRules.h"
#include "apps/camera/editor/CamEditState.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeSettingsGroup.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/ioport/DIEdit.h"
#include "apps/camera/editor/ioport/DOEdit.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "apps/camera/editor/ioport/IoPortGroup.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvGroupedLeftTabWidget.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvPaintHold.h"

namespace CamEditPageBuilderFile {

// A missing status object counts as the service being off, so callers need no check of their own.
bool ServiceEnabled(ADDON_SERVICE service)
{
    BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    return status && status->IsServiceEnabled(service);
}

}  // namespace CamEditPageBuilderFile

// The editor is the QObject parent, so the builder is deleted with it at the latest.
CamEditPageBuilder::CamEditPageBuilder(FullCameraEdit *editor, CamEditState &state)
    : QObject(editor), m_editor(editor), m_state(state)
{
}

CamEditPageBuilder::~CamEditPageBuilder() = default;

// ---- The tabs ----------------------------------------------------------------------------------

BorvTabWidget *CamEditPageBuilder::NewTabs(QWidget *content)
{
    // These tabs switch without asking about changed pages. FillIoTabs does not use this helper
    // because the I/O tabs keep that check.
    auto *tabs = new BorvTabWidget(content);
    tabs->EnableDirtyCheck(false);
    return tabs;
}

QWidget *CamEditPageBuilder::NewTabsHolder(QWidget *content)
{
    // The holder stands in the left tabs in place of the real tab widget, and SlotTabChanged
    // compares the current page with the holder pointers. It must be given a layout here, since
    // MadeTabs and FillIoTabs add their tab widget to holder->layout() without a check.
    auto *holder = new QWidget(content);
    holder->setObjectName(QStringLiteral("CamEditSubTabs"));
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return holder;
}

// Takes the member pointer by reference and sets it on the first call; later calls return the same
// widget. Without a holder, that is before BuildTabs, it returns null, and PageHolder turns that
// into the editor as parent. A tab widget made here is still empty: the Fill methods put the pages
// in, which is why they keep a flag of their own and do not test the pointer.
BorvTabWidget *CamEditPageBuilder::MadeTabs(BorvTabWidget *&tabs, QWidget *holder)
{
    if (tabs || !holder)
        return tabs;
    tabs = NewTabs(holder);
    holder->layout()->addWidget(tabs);
    // Made in a page already shown, the tabs show at once (not on a later pass of the loop).
    if (holder->isVisible())
        tabs->show();
    return tabs;
}

void CamEditPageBuilder::BuildTabs(QWidget *content)
{
    // Built once; a second call leaves the existing tabs alone.
    if (m_leftTabs)
        return;
    m_leftTabs = new BorvGroupedLeftTabWidget(m_editor, content);
    // The window opens at a fixed size: the tabs not shown yet are not measured (nor styled) then.
    m_leftTabs->SetSizedByShownPage(true);
    // Must be set before Device(), Video() and DevAdv() are called below: they take their parent
    // from it through PageHolder and would otherwise be made as children of the editor.
    m_deviceTabs = NewTabs(m_leftTabs->GetTabWidgetContent());
    m_deviceTabs->AddTab(Device(), StrTable::LoadStr(StrTable::camera_camera_device));
    m_deviceTabs->AddTab(Video(), StrTable::LoadStr(StrTable::camera_camera_video));
    m_deviceTabs->AddTab(DevAdv(), StrTable::LoadStr(StrTable::camera_camera_advanced));
    // Leaving the device page with changed ONVIF parameters fetches their capability.
    connect(m_deviceTabs, &BorvTabWidget::SigBeforeTabChange, m_editor,
            &FullCameraEdit::SlotDeviceTabBeforeChange);
    // Its pages, as those of the later tabs, are made when it first shows or one is asked for.
    m_liveviewHolder = NewTabsHolder(m_leftTabs->GetTabWidgetContent());
    m_leftTabs->AddTab(QString(), StrTable::camera_device_setting, m_deviceTabs);
    m_leftTabs->AddTab(QString(), StrTable::camera_liveview_setting_header, m_liveviewHolder);
    BuildOtherTabs();
}

void CamEditPageBuilder::BuildOtherTabs()
{
    // Each holder, and the intercom page and event tab, is made under the left tabs' content
    // widget. The order of the AddTab calls is the order of the left tabs.
    QWidget *content = m_leftTabs->GetTabWidgetContent();
    m_recordHolder = NewTabsHolder(content);
    m_leftTabs->AddTab(QString(), StrTable::camera_recording_setting_header, m_recordHolder);

    // The intercom page is itself the left tab's page, with no sub-tabs and no holder. It is
    // therefore created here, even for a camera that turns out to have no intercom.
    m_leftTabs->AddTab(QString(), StrTable::camera_edit_intercom_settings, Intercom());

    m_optimizationHolder = NewTabsHolder(content);
    m_leftTabs->AddTab(QString(), StrTable::camera_edit_optimization, m_optimizationHolder);

    m_leftTabs->AddTab(QString(), StrTable::camera_edit_event_detection, EventTab());

    // Its pages follow the capability (UpdateIoPortTab).
    m_ioHolder = NewTabsHolder(content);
    m_leftTabs->AddTab(QString(), StrTable::camera_io_port, m_ioHolder);
    m_leftTabs->HideTab(m_ioHolder);
    // The group exists whether or not any I/O page is ever made; the pages come later through
    // DI(), DO() and ExtDi().
    m_ioGroup = new IoPortGroup(m_editor);

    m_edgeHolder = NewTabsHolder(content);
    // Without the edge recording service the holder is never added to the left tabs, and as a
    // plain child it would show over the window's content; hiding it here covers that case.
    m_edgeHolder->hide();
    m_edgeGroup = new EdgeSettingsGroup(m_editor);
    connect(m_edgeGroup, &EdgeSettingsGroup::SigSetStatusWidget, m_editor,
            &FullCameraEdit::SlotSetStatusWidget);
    if (CamEditPageBuilderFile::ServiceEnabled(ADDON_SERVICE_EDGE_RECORDING)) {
        m_leftTabs->AddTab(QString(), StrTable::edge_storage_edge_recording, m_edgeHolder);
        m_leftTabs->HideTab(m_edgeHolder);
    }
    // Until the capability says otherwise.
    m_leftTabs->HideTab(Intercom());
    m_leftTabs->HideTab(m_optimizationHolder);
    // Connected last, so that tab changes caused by adding and hiding the tabs above do not reach
    // SlotTabChanged and fill the holders too early.
    connect(m_leftTabs, &BorvLeftTabWidget::SigLeftTabChanged, this, &CamEditPageBuilder::SlotTabChanged);
}

// Runs when the tab is first shown and also when one of its two pages reports that it was built,
// whichever comes first. Before BuildTabs there is no holder and the call does nothing, leaving
// the flag unset so that a later call can still fill the tabs.
void CamEditPageBuilder::FillLiveviewTabs()
{
    if (!m_liveviewHolder || m_liveviewTabsFilled)
        return;
    // Set before any page is added: the pages' inited signals and UpdateLiveviewAdvanceTab lead
    // back to this method, and the flag makes such a nested call return at once instead of adding
    // the tabs twice.
    m_liveviewTabsFilled = true;
    // Liveview() goes through MadeTabs as well, so both get the same tab widget whichever is
    // evaluated first.
    MadeTabs(m_liveviewTabs, m_liveviewHolder)
        ->AddTab(Liveview(), StrTable::LoadStr(StrTable::camera_streaming));
    m_liveviewTabs->AddTab(LiveviewAdvance(), StrTable::LoadStr(StrTable::camera_camera_advanced));
    // Built before (for a save), the advanced page keeps its tab only when it offers something.
    if (m_liveviewAdvanceEdit->IsUiInited())
        UpdateLiveviewAdvanceTab();
}

// Each of the four recording pages calls this from its inited signal, so one page built for a save
// puts all four in the tabs. The other three are only created by their accessors.
void CamEditPageBuilder::FillRecordTabs()
{
    if (!m_recordHolder || m_recordTabsFilled)
        return;
    // Set first for the same reason as in FillLiveviewTabs: a page's inited signal can lead back
    // here.
    m_recordTabsFilled = true;
    MadeTabs(m_recordTabs, m_recordHolder)->AddTab(Record(), StrTable::LoadStr(StrTable::camera_recording));
    m_recordTabs->AddTab(Schedule(), StrTable::LoadStr(StrTable::camera_camera_schedule));
    m_recordTabs->AddTab(RecordProfile(), StrTable::LoadStr(StrTable::vtry_common_stream));
    m_recordTabs->AddTab(RecAdv(), StrTable::LoadStr(StrTable::camera_camera_advanced));
}

// Same scheme as the recording tabs: filled once, by the first show or by the first of its two
// pages to be built.
void CamEditPageBuilder::FillOptimizationTabs()
{
    if (!m_optimizationHolder || m_optimizationTabsFilled)
        return;
    m_optimizationTabsFilled = true;
    MadeTabs(m_optimizationTabs, m_optimizationHolder)
        ->AddTab(OptGeneral(), StrTable::LoadStr(StrTable::vtry_common_general));
    m_optimizationTabs->AddTab(OptAdvanced(), StrTable::LoadStr(StrTable::camera_camera_advanced));
}

// Here the tab widget pointer itself is the guard, since the I/O tabs are made only in this method
// and never by an accessor. The set of pages is left to UpdateIoPortTab because it can change with
// each capability.
void CamEditPageBuilder::FillIoTabs()
{
    if (!m_ioHolder || m_ioTabs)
        return;
    // With the dirty check of a tab widget: leaving a changed I/O page asks about its changes.
    m_ioTabs = new BorvTabWidget(m_ioHolder);
    m_ioHolder->layout()->addWidget(m_ioTabs);
    if (m_ioHolder->isVisible())
        m_ioTabs->show();
    // Must come after m_ioTabs is set. With the pointer null, UpdateIoPortTab only shows or hides
    // the left tab and would add no pages.
    UpdateIoPortTab();
}

// Fills the holder even if the edge recording service is off and the holder has no left tab, since
// a page's inited signal may ask for it.
void CamEditPageBuilder::FillEdgeTabs()
{
    if (!m_edgeHolder || m_edgeTabsFilled)
        return;
    m_edgeTabsFilled = true;
    MadeTabs(m_edgeTabs, m_edgeHolder)
        ->AddTab(EdgeStorage(), StrTable::LoadStr(StrTable::edge_storage_camera_storage_title));
    m_edgeTabs->AddTab(EdgeRetrieve(), StrTable::LoadStr(StrTable::edge_storage_retrieve_from_camera_title));
}

// The Filled accessors give callers a tab widget with its pages already in it, where the bare
// member might be null or still empty. Before BuildTabs they can return null.
BorvTabWidget *CamEditPageBuilder::FilledLiveviewTabs()
{
    FillLiveviewTabs();
    return m_liveviewTabs;
}

BorvTabWidget *CamEditPageBuilder::FilledRecordTabs()
{
    FillRecordTabs();
    return m_recordTabs;
}

BorvTabWidget *CamEditPageBuilder::FilledOptimizationTabs()
{
    FillOptimizationTabs();
    return m_optimizationTabs;
}

BorvTabWidget *CamEditPageBuilder::FilledIoTabs()
{
    FillIoTabs();
    return m_ioTabs;
}

BorvTabWidget *CamEditPageBuilder::FilledEdgeTabs()
{
    FillEdgeTabs();
    return m_edgeTabs;
}

// The index is ignored: the page now current decides, as the order and number of left tabs vary
// with the enabled services.
void CamEditPageBuilder::SlotTabChanged(int)
{
    QWidget *current = m_leftTabs->GetTabWidgetContent()->currentWidget();
    if (current == m_liveviewHolder) {
        FillLiveviewTabs();
        // Whether the advanced tab stays beside "Streaming" depends on what its page offers:
        // built as the tabs show, before they are painted.
        LiveviewAdvance()->InitUi();
    } else if (current == m_recordHolder) {
        FillRecordTabs();
    } else if (current == m_optimizationHolder) {
        FillOptimizationTabs();
    } else if (current == m_ioHolder) {
        FillIoTabs();
    } else if (current == m_edgeHolder) {
        FillEdgeTabs();
    }
    // Read after the filling above, because the members may have been null until then. For the
    // device group the cast finds its tab widget; for a page that is no tab widget, such as the
    // intercom page, it gives null and nothing is selected.
    BorvTabWidget *tabs = current == m_liveviewHolder       ? m_liveviewTabs
                          : current == m_recordHolder       ? m_recordTabs
                          : current == m_optimizationHolder ? m_optimizationTabs
                          : current == m_ioHolder           ? m_ioTabs
                          : current == m_edgeHolder         ? m_edgeTabs
                                                            : qobject_cast<BorvTabWidget *>(current);
    // Each change of left tab starts again at the first sub-tab. The count is checked because the
    // I/O tabs can be empty.
    if (tabs && tabs->count() > 0)
        tabs->setCurrentIndex(0);
}

// Gives the parent for a new page. With no tab widget yet the editor takes that role, so the page
// always has an owner; AddTab can place it later.
QWidget *CamEditPageBuilder::PageHolder(BorvTabWidget *tabs) const
{
    return tabs ? tabs->GetPageParent() : m_editor;
}

QWidget *CamEditPageBuilder::LeftTabHolder() const
{
    // The casts are needed because the two branches are unrelated pointer types and the
    // conditional operator requires a common one.
    return m_leftTabs ? static_cast<QWidget *>(m_leftTabs->GetTabWidgetContent())
                      : static_cast<QWidget *>(m_editor);
}

bool CamEditPageBuilder::IsLeftTabShown(QWidget *page) const
{
    BorvTabButton *button = m_leftTabs ? m_leftTabs->GetTabBtn(page) : nullptr;
    // Tests isHidden and not isVisible, so a tab that is offered counts as shown even while the
    // editor's window itself is not on screen. A page without a button, or a call before
    // BuildTabs, gives false.
    return button && !button->isHidden();
}

// Shows or hides the left tabs that depend on the capability. It does nothing until both the tabs
// and a capability object exist, so it has to be called again when the capability changes.
void CamEditPageBuilder::UpdateLeftTabPageVisible()
{
    CameraCapInfo *cap = m_editor->CapFlow()->Current();
    if (!m_leftTabs || !cap)
        return;
    const int status = m_state.camInfo ? m_state.camInfo->GetCamStatus() : 0;
    // Used only in the log line below; the tabs shown do not depend on the camera's status.
    const bool normal = status == 1 || status == 5 || status == 9;
    // While the capability is not ready the three parts stay null, and the rule gets false, false,
    // 0 and false for them, so data left in the capability object is not read.
    const CamRecCap *rec = m_state.capReady ? cap->GetCamRecCap() : nullptr;
    const CamDeviceCap *device = m_state.capReady ? cap->GetCamDeviceCap() : nullptr;
    const CamOptimizationCap *optimization = m_state.capReady ? cap->GetCamOptimizationCap() : nullptr;
    // The intercom bit of the device type, as the camera list reads it.
    const CamEditRules::OfferedTabs offered =
        CamEditRules::OfferedTabsOf(m_state.capReady, rec && rec->hasEdgeStg, device ? device->deviceType : 0,
                                    optimization && optimization->camParamCap);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cam status normal = [%d], optimization cap = [%d]",
             normal ? 1 : 0, offered.optimization ? 1 : 0);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge cap = [%d], intercom cap = [%d]", offered.edge ? 1 : 0,
             offered.intercom ? 1 : 0);
    // Hiding keeps the page and its position in the left tabs, so a later capability can bring the
    // tab back without building anything.
    auto show = [this](QWidget *page, bool visible) {
        if (visible)
            m_leftTabs->ShowTab(page);
        else
            m_leftTabs->HideTab(page);
    };
    show(m_edgeHolder, offered.edge);
    show(Intercom(), offered.intercom);
    show(m_optimizationHolder, offered.optimization);
}

// Rebuilds the I/O sub-tabs from the capability and shows the left tab only if at least one
// remains. Once the tabs exist it refreshes the data of the pages too, so calling it discards what
// the DI and DO pages held before InitData.
void CamEditPageBuilder::UpdateIoPortTab()
{
    CameraCapInfo *cap = m_editor->CapFlow()->Current();
    if (!m_ioHolder || !cap)
        return;
    // DI and DO need a ready capability, the external DI page only the I/O module service. With
    // DINum 0, DONum 0 and the service on, the left tab stays with the external page alone; with
    // the service off it is hidden.
    const CamDigitalIOCap *io = m_state.capReady ? cap->GetCamDigitalIOCap() : nullptr;
    const bool extDi = CamEditPageBuilderFile::ServiceEnabled(ADDON_SERVICE_IOMODULE);
    if (!m_ioTabs) {
        // The pages are made with the tabs, when the tab first shows: the left tab follows now.
        if ((io && (io->DINum > 0 || io->DONum > 0)) || extDi)
            m_leftTabs->ShowTab(m_ioHolder);
        else
            m_leftTabs->HideTab(m_ioHolder);
        return;
    }
    CamInfo *camera = m_state.camInfo;
    const int camId = m_state.camId;
    // The tabs are taken down and put back: the window paints the outcome once, where it changed.
    const BorvPaintHold hold(m_editor);
    // Remembered before the tabs are emptied, because removing them changes the current page.
    QWidget *current = m_ioTabs->currentWidget();
    // Index 0 is removed each time because the remaining tabs move down. The pages themselves have
    // to survive this: m_diEdit, m_doEdit and m_extDiEdit go on pointing to them, and the
    // accessors below hand out the same objects again.
    while (m_ioTabs->count() > 0)
        m_ioTabs->RemoveTab(0);
    if (io && io->DINum > 0) {
        // DI() sets m_diEdit if it was null, which the calls below rely on. The UI is built next,
        // then the ids, the number of inputs and the door button are set, and InitData comes last
        // so that it finds all of them in place.
        m_ioTabs->AddTab(DI(), StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input));
        m_diEdit->InitUI();
        m_diEdit->SetCamId(camId);
        m_diEdit->SetOwnerCrvId(camera ? camera->GetOwnerCrvId() : 0);
        // Without a camera record the owner is 0 and the editor's own camera id stands in for the
        // id on the recording server.
        m_diEdit->SetCamIdOnRecServer(camera ? camera->GetCamIdOnRecServer() : camId);
        m_diEdit->SetDINum(io->DINum, io->multiDI);
        // False without a record, so the setting capability is claimed only when the record
        // reports it.
        m_diEdit->SetSetDICap(camera && camera->GetSetDICap());
        m_diEdit->CheckDIFieldNum();
        m_diEdit->HideAllDIFieldSets();
        m_diEdit->SetDoorButtonId(camera ? camera->GetCamIntercomInfo().rexButton : 0);
        m_diEdit->InitData();
    }
    if (io && io->DONum > 0) {
        // Goes the same way as the DI page, with the door lock in place of the door button; keep
        // the two sequences alike, InitData last.
        m_ioTabs->AddTab(DO(), StrTable::LoadStr(StrTable::digital_output_digital_output));
        m_doEdit->InitUI();
        m_doEdit->SetCamId(camId);
        m_doEdit->SetOwnerCrvId(camera ? camera->GetOwnerCrvId() : 0);
        m_doEdit->SetCamIdOnRecServer(camera ? camera->GetCamIdOnRecServer() : camId);
        m_doEdit->SetDONum(io->DONum);
        m_doEdit->SetSetDOCap(camera && camera->GetSetDOCap());
        m_doEdit->CheckDOFieldNum();
        m_doEdit->HideAllDOFieldSets();
        m_doEdit->SetDoorLockId(camera ? camera->GetCamIntercomInfo().doorLock : 0);
        m_doEdit->InitData();
    }
    if (extDi) {
        // Only the camera id is handed over here; the page's contents come through its own
        // signals, connected in ExtDi().
        m_ioTabs->AddTab(ExtDi(), StrTable::LoadStr(StrTable::camera_iomodule_external_di_header));
        m_extDiEdit->SetCamId(camId);
    }
    // The user stays on the page in view if it is offered again. If the DO page was current and
    // the new capability has no outputs, indexOf gives -1 and the tab widget's own choice stands.
    if (current && m_ioTabs->indexOf(current) >= 0)
        m_ioTabs->setCurrentWidget(current);
    if (m_ioTabs->count() > 0)
        m_leftTabs->ShowTab(m_ioHolder);
    else
        m_leftTabs->HideTab(m_ioHolder);
}

// Brings the tab in line with what the advanced page offers. It returns when that page was never
// created, as there is nothing to judge yet, and it does not create the page for this purpose.
void CamEditPageBuilder::UpdateLiveviewAdvanceTab()
{
    if (!m_liveviewHolder || !m_liveviewAdvanceEdit)
        return;
    // The tabs not filled yet are filled with it (and come back here).
    if (!m_liveviewTabsFilled) {
        FillLiveviewTabs();
        return;
    }
    // The index is -1 when the tab was taken out earlier. Only a difference between that and the
    // page's own IsVisible changes anything, so repeated calls neither add the tab twice nor
    // remove another one.
    const int tab = m_liveviewTabs->indexOf(m_liveviewAdvanceEdit);
    if (!m_liveviewAdvanceEdit->IsVisible() && tab >= 0)
        m_liveviewTabs->RemoveTab(tab);
    else if (m_liveviewAdvanceEdit->IsVisible() && tab < 0)
        m_liveviewTabs->InsertTab(1, m_liveviewAdvanceEdit,
                                  StrTable::LoadStr(StrTable::camera_camera_advanced));
}

// Brings the editor back to the device page and the groups listed here to their first page.
void CamEditPageBuilder::ShowFirstPages()
{
    if (m_leftTabs && m_deviceTabs)
        m_leftTabs->SetTabChecked(m_leftTabs->GetPageList().indexOf(m_deviceTabs));
    // Uses the members and not the accessors, so that no page or tab widget is created just to be
    // selected. Pairs with a null entry, or whose page is not in its tabs yet, are skipped by the
    // loop.
    const std::pair<BorvTabWidget *, QWidget *> firstPages[] = {{m_deviceTabs, m_deviceEdit},
                                                                {m_recordTabs, m_recordEdit},
                                                                {m_edgeTabs, m_edgeStorageEdit},
                                                                {m_liveviewTabs, m_liveviewEdit}};
    for (const auto &entry : firstPages) {
        if (entry.first && entry.second && entry.first->indexOf(entry.second) >= 0)
            entry.first->setCurrentWidget(entry.second);
    }
}

// Goes through the accessors, so a page that does not exist yet is created here and takes part; it
// is not put in its tabs by that alone. The I/O pages and the event tab are not covered by this
// call.
void CamEditPageBuilder::SaveAllOriginalState()
{
    Device()->SaveOriginalState();
    Video()->SaveOriginalState();
    DevAdv()->SaveOriginalState();
    Record()->SaveOriginalState();
    RecordProfile()->SaveOriginalState();
    Schedule()->SaveOriginalState();
    RecAdv()->SaveOriginalState();
    EdgeStorage()->SaveOriginalState();
    EdgeRetrieve()->SaveOriginalState();
    Liveview()->SaveOriginalState();
    LiveviewAdvance()->SaveOriginalState();
    Intercom()->SaveOriginalState();
    OptGeneral()->SaveOriginalState();
    OptAdvanced()->SaveOriginalState();
}

// ---- The pages ---------------------------------------------------------------------------------

template <typename Page, typename Make>
Page *CamEditPageBuilder::MakePage(Page *&page, Make make)
{
    if (!page) {
        page = make();
        // Until a tab holds it: a page not in a tab (an I/O page the camera lacks) would show as
        // a loose child of the window.
        page->hide();
        connect(page, &Page::SigSetStatusWidget, m_editor, &FullCameraEdit::SlotSetStatusWidget);
    }
    return page;
}

DeviceEdit *CamEditPageBuilder::Device()
{
    // The guard encloses the connections as well: made on every call, they would deliver each
    // signal several times.
    if (!m_deviceEdit) {
        m_deviceEdit = new DeviceEdit(m_editor, PageHolder(m_deviceTabs));
        connect(m_deviceEdit, &DeviceEdit::SigUiInited, m_editor->Fill(),
                &CamEditPageFill::SlotDeviceEditInit);
        connect(m_deviceEdit, &DeviceEdit::SigSetStatusWidget, m_editor,
                &FullCameraEdit::SlotSetStatusWidget);
        connect(m_deviceEdit, &DeviceEdit::SigCamSearchApplied, m_editor,
                &FullCameraEdit::SlotCamSearchApplied);
        connect(m_deviceEdit, &DeviceEdit::SigCapRenewed, m_editor, &FullCameraEdit::SlotCapRenewed);
        connect(m_deviceEdit, &DeviceEdit::SigCapUpdated, m_editor, &FullCameraEdit::SlotCapUpdated);
        connect(m_deviceEdit, &DeviceEdit::SigConnectionTested, m_editor,
                &FullCameraEdit::SlotConnectionTested);
        connect(m_deviceEdit, &DeviceEdit::SigUserDefinedCapTested, m_editor,
                &FullCameraEdit::SlotUserDefinedCapTested);
        // The one connection that runs from the editor to the page: the footnote follows each
        // refreshed capability.
        connect(m_editor, &FullCameraEdit::SigCapRefreshed, m_deviceEdit, &DeviceEdit::SlotUpdateFootnote);
    }
    return m_deviceEdit;
}

VideoEdit *CamEditPageBuilder::Video()
{
    if (!m_videoEdit) {
        m_videoEdit = new VideoEdit(PageHolder(m_deviceTabs));
        // The page's constructor takes only its parent, so the editor is handed over separately,
        // before any of its signals are connected.
        m_videoEdit->SetCameraEdit(m_editor);
        connect(m_videoEdit, &VideoEdit::SigUIInited, m_editor, &FullCameraEdit::SlotVideoEditInit);
        connect(m_videoEdit, &VideoEdit::SigSetStatusWidget, m_editor, &FullCameraEdit::SlotSetStatusWidget);
    }
    return m_videoEdit;
}

DevAdvEdit *CamEditPageBuilder::DevAdv()
{
    if (!m_devAdvEdit) {
        m_devAdvEdit = new DevAdvEdit(PageHolder(m_deviceTabs));
        connect(m_devAdvEdit, &DevAdvEdit::SigUIInited, m_editor->Fill(),
                &CamEditPageFill::SlotDevAdvEditInit);
        connect(m_devAdvEdit, &DevAdvEdit::SigSetStatusWidget, m_editor,
                &FullCameraEdit::SlotSetStatusWidget);
    }
    return m_devAdvEdit;
}

// Asking for this page creates the live view's tab widget if needed, but leaves it empty. The tabs
// are filled when the left tab is shown or when the page is built.
LiveviewEdit *CamEditPageBuilder::Liveview()
{
    if (!m_liveviewEdit) {
        m_liveviewEdit = new LiveviewEdit(m_editor, PageHolder(MadeTabs(m_liveviewTabs, m_liveviewHolder)));
        // Qt calls slots in the order they were connected, so the page fill's slot runs before
        // FillLiveviewTabs, connected further down, puts the page in its tabs. Keep this order.
        connect(m_liveviewEdit, &LiveviewEdit::SigUIInited, m_editor->Fill(),
                &CamEditPageFill::SlotLiveviewEditInit);
        connect(m_liveviewEdit, &LiveviewEdit::SigSetStatusWidget, m_editor,
                &FullCameraEdit::SlotSetStatusWidget);
        // The page can ask for the video page to be built; SlotEnsureVideoEditInited then creates
        // and builds it even if it was never shown.
        connect(m_liveviewEdit, &LiveviewEdit::SigEnsureVideoEditInited, this,
                &CamEditPageBuilder::SlotEnsureVideoEditInited);
        // Until its tabs hold it.
        m_liveviewEdit->hide();
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_liveviewEdit, &LiveviewEdit::SigUIInited, this, &CamEditPageBuilder::FillLiveviewTabs);
    }
    return m_liveviewEdit;
}

LiveviewAdvanceEdit *CamEditPageBuilder::LiveviewAdvance()
{
    if (!m_liveviewAdvanceEdit) {
        m_liveviewAdvanceEdit =
            new LiveviewAdvanceEdit(PageHolder(MadeTabs(m_liveviewTabs, m_liveviewHolder)));
        // As with the streaming page, the fill slot is connected before FillLiveviewTabs and so
        // runs first.
        connect(m_liveviewAdvanceEdit, &LiveviewAdvanceEdit::SigUiInited, m_editor->Fill(),
                &CamEditPageFill::SlotLiveviewAdvanceEditInit);
        connect(m_liveviewAdvanceEdit, &LiveviewAdvanceEdit::SigSetStatusWidget, m_editor,
                &FullCameraEdit::SlotSetStatusWidget);
        connect(m_liveviewAdvanceEdit, &LiveviewAdvanceEdit::SigEnsureVideoEditInited, this,
                &CamEditPageBuilder::SlotEnsureVideoEditInited);
        // Until its tabs hold it.
        m_liveviewAdvanceEdit->hide();
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_liveviewAdvanceEdit, &LiveviewAdvanceEdit::SigUiInited, this,
                &CamEditPageBuilder::FillLiveviewTabs);
    }
    return m_liveviewAdvanceEdit;
}

ScheduleEdit *CamEditPageBuilder::Schedule()
{
    if (!m_scheduleEdit) {
        // The tab widget is made as part of the constructor's argument; if there is no holder yet,
        // the parent is the editor.
        m_scheduleEdit = new ScheduleEdit(PageHolder(MadeTabs(m_recordTabs, m_recordHolder)),
                                          SCHEDULE_EDIT_MODE_CAMERA, m_editor);
        connect(m_scheduleEdit, &ScheduleEdit::SigUIInited, m_editor->Fill(),
                &CamEditPageFill::SlotScheduleEditInit);
        connect(m_scheduleEdit, &ScheduleEdit::SigSetStatusWidget, m_editor,
                &FullCameraEdit::SlotSetStatusWidget);
        // Until its tabs hold it.
        m_scheduleEdit->hide();
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_scheduleEdit, &ScheduleEdit::SigUIInited, this, &CamEditPageBuilder::FillRecordTabs);
    }
    return m_scheduleEdit;
}

RecordEdit *CamEditPageBuilder::Record()
{
    // MakePage has a check of its own, but does not tell whether it made the page. This outer
    // check keeps the connections after it from being made again on each call. The other accessors
    // that connect after MakePage do the same.
    if (!m_recordEdit) {
        MakePage(m_recordEdit, [this] {
            return new RecordEdit(m_editor, PageHolder(MadeTabs(m_recordTabs, m_recordHolder)));
        });
        // Connected before FillRecordTabs, so the page has been through the fill slot when it is
        // put in the tabs.
        connect(m_recordEdit, &RecordEdit::SigUIInited, m_editor->Fill(),
                &CamEditPageFill::SlotRecordEditInit);
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_recordEdit, &RecordEdit::SigUIInited, this, &CamEditPageBuilder::FillRecordTabs);
    }
    return m_recordEdit;
}

RecordProfileEdit *CamEditPageBuilder::RecordProfile()
{
    if (!m_recordProfileEdit) {
        MakePage(m_recordProfileEdit, [this] {
            return new RecordProfileEdit(PageHolder(MadeTabs(m_recordTabs, m_recordHolder)), m_editor);
        });
        connect(m_recordProfileEdit, &RecordProfileEdit::SigUiInited, m_editor->Fill(),
                &CamEditPageFill::SlotRecordProfileEditInit);
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_recordProfileEdit, &RecordProfileEdit::SigUiInited, this,
                &CamEditPageBuilder::FillRecordTabs);
    }
    return m_recordProfileEdit;
}

RecAdvEdit *CamEditPageBuilder::RecAdv()
{
    if (!m_recAdvEdit) {
        MakePage(m_recAdvEdit,
                 [this] { return new RecAdvEdit(PageHolder(MadeTabs(m_recordTabs, m_recordHolder))); });
        connect(m_recAdvEdit, &RecAdvEdit::SigUiInited, m_editor->Fill(),
                &CamEditPageFill::SlotRecAdvEditInit);
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_recAdvEdit, &RecAdvEdit::SigUiInited, this, &CamEditPageBuilder::FillRecordTabs);
    }
    return m_recAdvEdit;
}

IntercomEdit *CamEditPageBuilder::Intercom()
{
    if (!m_intercomEdit) {
        // Its parent is the left tabs' content and not a sub-tab widget, as the page is a left tab
        // by itself. For the same reason its inited signal is not connected to any Fill method.
        MakePage(m_intercomEdit, [this] { return new IntercomEdit(m_editor, LeftTabHolder()); });
        connect(m_intercomEdit, &IntercomEdit::SigUiInited, m_editor->Fill(),
                &CamEditPageFill::SlotIntercomEditInit);
    }
    return m_intercomEdit;
}

OptimizationGeneral *CamEditPageBuilder::OptGeneral()
{
    if (!m_optGeneral) {
        MakePage(m_optGeneral, [this] {
            return new OptimizationGeneral(PageHolder(MadeTabs(m_optimizationTabs, m_optimizationHolder)));
        });
        // Set right after creation and before the inited signal is connected, so the editor is
        // known to the page when it is built.
        m_optGeneral->SetCameraEdit(m_editor);
        connect(m_optGeneral, &OptimizationGeneral::SigUIInited, m_editor->Fill(),
                &CamEditPageFill::SlotOptimizationEditInit);
        connect(m_optGeneral, &OptimizationGeneral::SigTimeStampChanged, m_editor->Fill(),
                &CamEditPageFill::SlotTimeStampChanged);
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_optGeneral, &OptimizationGeneral::SigUIInited, this,
                &CamEditPageBuilder::FillOptimizationTabs);
    }
    return m_optGeneral;
}

OptimizationAdvanced *CamEditPageBuilder::OptAdvanced()
{
    if (!m_optAdvanced) {
        MakePage(m_optAdvanced, [this] {
            return new OptimizationAdvanced(PageHolder(MadeTabs(m_optimizationTabs, m_optimizationHolder)));
        });
        m_optAdvanced->SetCameraEdit(m_editor);
        connect(m_optAdvanced, &OptimizationAdvanced::SigUIInited, m_editor->Fill(),
                &CamEditPageFill::SlotOptimizAdvEditInit);
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_optAdvanced, &OptimizationAdvanced::SigUIInited, this,
                &CamEditPageBuilder::FillOptimizationTabs);
    }
    return m_optAdvanced;
}

EventDetectionTab *CamEditPageBuilder::EventTab()
{
    if (!m_eventTab) {
        m_eventTab = new EventDetectionTab(LeftTabHolder(), m_editor);
        connect(m_eventTab, &EventDetectionTab::SigSetStatusWidget, m_editor,
                &FullCameraEdit::SlotSetStatusWidget);
        // Made together with the tab it works on, and only once; m_eventTab has to be set first
        // because it is passed to the constructor.
        m_eventGroup = new EventDetectionGroup(m_editor, m_eventTab);
    }
    return m_eventTab;
}

DIEdit *CamEditPageBuilder::DI()
{
    // No guard is needed around this call, since MakePage makes the only connection. While
    // m_ioTabs is null the page goes under the editor and stays hidden until UpdateIoPortTab adds
    // it.
    return MakePage(m_diEdit, [this] { return new DIEdit(PageHolder(m_ioTabs)); });
}

DOEdit *CamEditPageBuilder::DO()
{
    return MakePage(m_doEdit, [this] { return new DOEdit(PageHolder(m_ioTabs)); });
}

IoPortExtDiEdit *CamEditPageBuilder::ExtDi()
{
    if (!m_extDiEdit) {
        MakePage(m_extDiEdit, [this] { return new IoPortExtDiEdit(PageHolder(m_ioTabs)); });
        CamEditPageFill *fill = m_editor->Fill();
        // All three signals go to the page fill: the first when the page's UI is built, the others
        // when the selected module or the state of an external input changes.
        connect(m_extDiEdit, &IoPortExtDiEdit::SigUiInited, fill, &CamEditPageFill::SlotIoPortExtDiEditInit);
        connect(m_extDiEdit, &IoPortExtDiEdit::SigIOModualDevChanged, fill,
                &CamEditPageFill::SlotIOModuleSelect);
        connect(m_extDiEdit, &IoPortExtDiEdit::SigExtDIStsChanged, fill,
                &CamEditPageFill::SlotExtDIStsChanged);
    }
    return m_extDiEdit;
}

EdgeStorageEdit *CamEditPageBuilder::EdgeStorage()
{
    if (!m_edgeStorageEdit) {
        // Unlike the pages of the other holders it does not create its tab widget: before
        // FillEdgeTabs the parent is the editor, and AddTab places the page later.
        MakePage(m_edgeStorageEdit, [this] { return new EdgeStorageEdit(m_editor, PageHolder(m_edgeTabs)); });
        connect(m_edgeStorageEdit, &EdgeStorageEdit::SigUiInited, m_editor->Fill(),
                &CamEditPageFill::SlotEdgeStorageEditInit);
        // Formatting progress is shown and hidden by the editor, so both signals belong together;
        // with only one connected the progress display would not appear or would not go away.
        connect(m_edgeStorageEdit, &EdgeStorageEdit::SigShowFormatProcess, m_editor,
                &FullCameraEdit::SlotShowProgressWidget);
        connect(m_edgeStorageEdit, &EdgeStorageEdit::SigHideFormatProcess, m_editor,
                &FullCameraEdit::SlotHideProgressWidget);
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_edgeStorageEdit, &EdgeStorageEdit::SigUiInited, this, &CamEditPageBuilder::FillEdgeTabs);
    }
    return m_edgeStorageEdit;
}

EdgeRetrieveEdit *CamEditPageBuilder::EdgeRetrieve()
{
    if (!m_edgeRetrieveEdit) {
        MakePage(m_edgeRetrieveEdit,
                 [this] { return new EdgeRetrieveEdit(m_editor, PageHolder(m_edgeTabs)); });
        connect(m_edgeRetrieveEdit, &EdgeRetrieveEdit::SigUiInited, m_editor->Fill(),
                &CamEditPageFill::SlotEdgeRetrieveEditInit);
        // A page built (shown, or read by a save) is in its tabs.
        connect(m_edgeRetrieveEdit, &EdgeRetrieveEdit::SigUiInited, this, &CamEditPageBuilder::FillEdgeTabs);
    }
    return m_edgeRetrieveEdit;
}

// ---- Building a page now ------------------------------------------------------------------------

// clang-format off
void CamEditPageBuilder::SlotEnsureVideoEditInited() { Video()->InitUI(); }
// In these slots the accessor creates the page if needed and the init call builds its UI at once,
// without the page being shown. The inited signal then runs the page fill's slot and, for pages
// under a holder, the Fill method of their tabs.
void CamEditPageBuilder::SlotEnsureRecordEditInited() { Record()->InitUI(); }
// The external DI page has no Fill method on its inited signal: built this way, it gets its tab
// only when UpdateIoPortTab adds it.
void CamEditPageBuilder::SlotEnsureExtDiEditInited() { ExtDi()->InitUi(); }
void CamEditPageBuilder::SlotEnsureRecordProfileEditInited() { RecordProfile()->InitUi(); }
void CamEditPageBuilder::SlotEnsureScheduleEditInited() { Schedule()->InitUI(); }
void CamEditPageBuilder::SlotEnsureDevAdvEditInited() { DevAdv()->InitUI(); }
void CamEditPageBuilder::SlotEnsureRecAdvEditInited() { RecAdv()->InitUi(); }
void CamEditPageBuilder::SlotEnsureEdgeStorageEditInited() { EdgeStorage()->InitUi(); }
void CamEditPageBuilder::SlotEnsureEdgeRetrieveEditInited() { EdgeRetrieve()->InitUi(); }
void CamEditPageBuilder::SlotEnsureLiveviewEditInited() { Liveview()->InitUI(); }
void CamEditPageBuilder::SlotEnsureOptimizationEditInited() { OptGeneral()->InitUI(); }
void CamEditPageBuilder::SlotEnsureOptimizAdvEditInited() { OptAdvanced()->InitUI(); }
void CamEditPageBuilder::SlotEnsureIntercomEditInited() { Intercom()->InitUi(); }
// EventTab() also creates the event group on its first call, so the group exists before the tab's
// UI is built.
void CamEditPageBuilder::SlotEnsureEventDetectionTabInited() { EventTab()->InitUi(); }
// If the live view tabs are not filled yet, the inited signal fills them, and with the page
// already built FillLiveviewTabs decides at once whether its tab stays.
void CamEditPageBuilder::SlotEnsureLiveviewAdvanceEditInited() { LiveviewAdvance()->InitUi(); }
// clang-format on
