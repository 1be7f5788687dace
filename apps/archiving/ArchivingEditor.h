#pragma once
// "Edit Archiving Task": the six pages of one stored task in tabs over one page manager. Opening
// lists the source's cameras through a sign-in sent from the constructor, so that the source
// answers while the window is laid out and painted, or, for a one-time or abnormal task, shows
// the stored cameras. A task whose source server was replaced (status 7) opens on the Source
// tab and asks, once the host has checked the source's recordings, whether the new server takes
// over (SerialChangedConfirmWin).
//
// Contract:
// - Save refuses with no camera ticked, an illegal page (or opens the replacement question when
//   only the replaced-serial mark is illegal) and no change; a changed source page signs in
//   first (489 leads to the replacement question, a code request to the code window); success
//   commits every page and shows "Setting applied.", failure the host's message. Every failure
//   ends unmasked.
// - Closing with unsaved changes asks first. Deletes itself when closed. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class ArchivingPageMgr;
class BorvTabWidget;
class SerialChangedConfirmWin;

class ArchivingEditor : public BorvWindow
{
    Q_OBJECT
public:
    explicit ArchivingEditor(int taskId);

    void ShowStoragePage();
    int GetTaskId() const { return m_taskId; }
    ArchivingPageMgr *GetPageMgr() const { return m_mgr; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    bool GetRangeFlag() const { return m_rangeValid; }

public slots:
    void SlotSave();
    void SlotClose();
    void SlotSaveBack(bool blSuccess, const QString &strMsg);
    void SlotCheckToShowSerialWin(bool blRangeValid);
    void SlotSerialChangeOk(bool blRangeValid);
    void SlotSerialChangeCancel();

signals:
    // The confirmation was opened (tests and the gallery follow it).
    void SigSerialWinOpened(SerialChangedConfirmWin *win);

private:
    void Init();
    void InitSignal();
    void CheckSerialChange();
    void LoadCamList();
    void OpenSerialChangedConfirmWin();
    void ShowEditorBack(bool ok, const Json::Value &reply);
    void EditorSaveSourceDirtyBack(bool ok, const Json::Value &reply);
    void MaskWithStatus(WIDGET_STATUS_ID id);
    void UnmaskWithClear();

    int m_taskId = -1;
    BorvTabWidget *m_tabs = nullptr;
    ArchivingPageMgr *m_mgr = nullptr;
    bool m_rangeValid = false;
};
