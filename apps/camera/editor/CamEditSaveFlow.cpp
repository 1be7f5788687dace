/*
 * Turns a click on Save into a store of the current left tab's group and, after a successful basic
 * save, into a reload of the camera. InitGroups fills the hash that maps each page to its group,
 * and the lookups rest on it, so the page builder must have made the tabs first. Control runs from
 * SlotSave through the locked page and change checks to SlotPerformSave, which saves at once or
 * parks the save until a capability arrives. The basic group's answer comes back through SlotSaved
 * to PostSave.
 */
#include "apps/camera/editor/CamEditSaveFlow.h"

#include <QPointer>

#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/detection/EventDetectionGroup.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/editor/BasicTabGroup.h"
#include "apps/camera/editor/CamEditCapFlow.h"
#include "apps/camera/editor/CamEditLeftTabGroup.h"
#include "apps/camera/editor/CamEditPageBuilder.h"
#include "apps/camera/editor/CamEditState.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/edge/EdgeSettingsGroup.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/ioport/IoPortGroup.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

CamEditSaveFlow::CamEditSaveFlow(FullCameraEdit *editor, CamEditState &state)
    : QObject(editor), m_editor(editor), m_state(state)
{
}

void CamEditSaveFlow::InitGroups()
{
    CamEditPageBuilder &pages = *m_editor->Pages();
    m_groupHash.clear();
    // Made once and kept over later calls. The guard also keeps the two plain connects from
    // doubling, which would make one save reload the camera twice.
    if (!m_basicGroup) {
        m_basicGroup = new BasicTabGroup(m_editor);
        connect(m_basicGroup, &BasicTabGroup::SigSetStatusWidget, m_editor,
                &FullCameraEdit::SlotSetStatusWidget);
        connect(m_basicGroup, &BasicTabGroup::SigSaved, this, &CamEditSaveFlow::SlotSaved);
    }
    for (QWidget *page :
         {static_cast<QWidget *>(pages.DeviceTabs()), static_cast<QWidget *>(pages.RecordTabs()),
          static_cast<QWidget *>(pages.LiveviewTabs()), static_cast<QWidget *>(pages.Intercom()),
          static_cast<QWidget *>(pages.OptimizationTabs())}) {
        // A tab that was not made is left out: a null key would let a lookup without a current
        // page find the basic group.
        if (page)
            m_groupHash.insert(page, m_basicGroup);
    }
    if (pages.EventTabIfMade() && pages.EventGroup()) {
        m_groupHash.insert(pages.EventTabIfMade(), pages.EventGroup());
        // The group comes from the page builder and this method may run again; a second connection
        // would show each status twice.
        connect(pages.EventGroup(), &EventDetectionGroup::SigSetStatusWidget, m_editor,
                &FullCameraEdit::SlotSetStatusWidget, Qt::UniqueConnection);
    }
    if (pages.IoTabs() && pages.IoGroup()) {
        m_groupHash.insert(pages.IoTabs(), pages.IoGroup());
        connect(pages.IoGroup(), &IoPortGroup::SigSetStatusWidget, m_editor,
                &FullCameraEdit::SlotSetStatusWidget, Qt::UniqueConnection);
    }
    if (pages.EdgeTabs() && pages.EdgeGroup())
        m_groupHash.insert(pages.EdgeTabs(), pages.EdgeGroup());
}

CamEditLeftTabGroup *CamEditSaveFlow::GetGroup(const QWidget *page) const
{
    // Climbs the parents until a registered page is met, so a field on an inner tab resolves to
    // the group of the left tab around it. A null page skips the loop and gives null.
    for (const QWidget *up = page; up; up = up->parentWidget()) {
        if (CamEditLeftTabGroup *group = m_groupHash.value(const_cast<QWidget *>(up)))
            return group;
    }
    return nullptr;
}

BorvRevertable *CamEditSaveFlow::GetGroupRevertable(QWidget *page)
{
    if (!page) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "widget for getting group revertable is null");
        return nullptr;
    }
    CamEditLeftTabGroup *group = GetGroup(page);
    if (!group)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "widget not found in group hash");
    return group;
}

// A null or unregistered widget answers true and so reads as no change of group; false needs two
// found groups that differ. Device and Recording share the basic group and give true, Device and
// I/O Port give false.
bool CamEditSaveFlow::IsSameGroup(QWidget *first, QWidget *second)
{
    if (!first) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "first widget for checking same group is null");
        return true;
    }
    if (!second) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "second widget for checking same group is null");
        return true;
    }
    CamEditLeftTabGroup *a = GetGroup(first);
    if (!a) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "first widget not found in group hash");
        return true;
    }
    CamEditLeftTabGroup *b = GetGroup(second);
    if (!b) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "second widget not found in group hash");
        return true;
    }
    return a == b;
}

bool CamEditSaveFlow::ShowLockedPage()
{
    BorvLeftTabWidget *leftTabs = m_editor->Pages()->LeftTabs();
    if (!leftTabs)
        return false;
    // The current left tab first, then every offered one in tab order; a tab the camera does not
    // offer cannot be reached, so it cannot hold the save back.
    QWidget *root = leftTabs->GetCurrentPage();
    if (!BorvInvalidField::FirstLockedPage(root))
        root = leftTabs;
    if (!BorvInvalidField::FirstLockedPage(root))
        return false;
    // GoTo runs as an argument, so the field is brought up even when the status request itself is
    // dropped. Mask 2 lifts a mask that would cover the field.
    m_editor->SlotSetStatusWidget(2, BorvInvalidField::GoTo(root), 2, 5000);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Current left tab is locked, saving abort");
    return true;
}

void CamEditSaveFlow::SlotSave()
{
    BorvLeftTabWidget *leftTabs = m_editor->Pages()->LeftTabs();
    if (!m_state.IsEdit() || !leftTabs)
        return;
    CamEditLeftTabGroup *group = m_groupHash.value(leftTabs->GetCurrentPage());
    if (!group) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Group hash does not contain the needed group instance");
        return;
    }
    // Ahead of the change test, so invalid input is reported even when the group has nothing to
    // store.
    if (ShowLockedPage())
        return;
    if (m_editor->CapFlow()->IsOnvifParamChanged() || group->IsDirty()) {
        SlotPerformSave();
        return;
    }
    m_editor->SlotSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_setting_nochange), 0, 5000);
}

void CamEditSaveFlow::SlotPerformSave()
{
    BorvLeftTabWidget *leftTabs = m_editor->Pages()->LeftTabs();
    CamEditLeftTabGroup *group = leftTabs ? m_groupHash.value(leftTabs->GetCurrentPage()) : nullptr;
    // Set before the capability is asked for: by CamEditRules the ONVIF and user-defined records
    // are due when the page is left, and a save counts as leaving it.
    m_state.leavingPage = true;
    if (!group)
        return;
    CamEditCapFlow *caps = m_editor->CapFlow();
    CameraCapInfo *cap = caps->CurrentOrDefault();
    if ((cap && !cap->IsJsonReady()) || caps->IsOnvifParamChanged()) {
        // The save goes on once the capability of the new parameters is there; a window closed
        // meanwhile drops the continuation.
        QPointer<FullCameraEdit> editor(m_editor);
        // The state is a member of the editor, so the QPointer test in the continuation covers
        // this plain pointer too.
        CamEditState *state = &m_state;
        caps->WaitForNewCap([editor, state, group](bool ready) {
            if (!editor)
                return;
            // Cleared after a failed wait as well; only the store needs the capability.
            state->leavingPage = false;
            if (ready)
                group->Save();
        });
        return;
    }
    // The page is not left after all: later capability answers are the page's own again.
    m_state.leavingPage = false;
    if (m_state.capReady)
        group->Save();
}

void CamEditSaveFlow::SlotSaved(bool blSaveSuccess, QString strErrorMsg)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "After save, Save success = '%d', Error msg = '%s'",
             blSaveSuccess ? 1 : 0, qUtf8Printable(strErrorMsg));
    if (blSaveSuccess) {
        PostSave();
        return;
    }
    // A failure starts no reload, so the pages keep what the user entered.
    BorvMsgWidget::ShowMsgBox(m_editor, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void CamEditSaveFlow::PostSave()
{
    // Sent ahead of the mode checks, so listeners hear of the save before the reload starts.
    emit m_editor->SigSave();
    if (m_state.IsAdd()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Post save should not be called in create mode");
        return;
    }
    if (!m_state.IsEdit()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mode '%d'", m_state.mode);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Handling post save");
    // From here IsSaved() is false although the old record is still loaded.
    m_state.refreshing = true;
    m_editor->ResetDataSource();
    if (!IsValidCamId(m_state.camId)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cam id in camera editor is not valid");
        return;
    }
    // Must precede the loading request below: with the flag set, type 0 becomes STATUS_KEEP, so
    // "Setting applied." stays and only mask 1 takes effect.
    m_state.postSaveRefresh = true;
    m_editor->SlotSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
    emit m_editor->SigBeforeRefresh();
    m_editor->GetCamInfo()->SetCamId(m_state.camId);
    // The saved record, not the cached one.
    m_state.camInfo->Refresh(true);
}
