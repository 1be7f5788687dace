#pragma once
// The window in which the operator manages the layouts of one app (live view, timeline or
// decoder device): the layout list on the left, the layout form on the right and a bottom bar
// with Reset and Save and the status line. Abstract: a derived editor supplies the full load
// (LoadLayout) and may replace saving, deleting, parsing and the naming of channels.
//
// Contract.
// - A full load sets the three load bits (layout list, source list, cameras); the layout list,
//   the source tree and the camera enumeration ("CamEnumAll" v2) arrive in any order and each
//   clears its bit; the last one hides the mask, builds the list and selects a layout (the id
//   given by SetInitSelectLayoutId, else the default layout). While a bit is pending a further
//   full load does nothing. A failed enumeration is logged and counts as an empty camera list,
//   so that the load still ends.
// - A layout's channels are completed from the camera records when the layout is first
//   selected ("CamLoaded" in its record).
// - Save sends nothing for an illegal or unchanged form (status line says so); else
//   "LayoutSave" v1. Delete asks first and refuses to delete every layout; else "LayoutDelete"
//   v1. A success shows "Setting applied." once the store reports the new list (SetAutoUpdate)
//   and reselects the layout edited (the last one after a new layout was saved); a failure
//   shows the server's reason in a message box, and the form keeps its edits.
// - Before unsaved edits are dropped (another row, Add, Close) the editor asks.
// - It keeps a copy of the layout its owner was showing when it opened, so that the owner can
//   ask afterwards whether that layout changed or went (IsCurLayoutChanged).
// - Closing resets the form, clears the list, shrinks the window, hides it, emits SigClose,
//   aborts the camera enumeration and drops the store connections; the window stays for the
//   next opening.
// GUI thread only; replies arrive through callback adapters that skip a destroyed editor.

#include <QList>
#include <QMap>
#include <QSharedPointer>

#include <list>
#include <memory>

#include "store/sMediaInfo.h"
#include "storeutil/LayoutInfo.h"
#include "widget/window/BorvBaseWindow.h"

class ArchLayoutInfo;
class BorvBottomBar;
class BorvSortInfo;
class BorvWebApiCallback;
class Destructible;
class LayoutCustomShortcutCreator;
class LayoutEditorLayoutPanel;
class LayoutForm;
class QDropEvent;
class QModelIndex;
struct CamToken;

namespace Json {
class Value;
}

// How SetLoadingMask shows the editor's work.
enum LAYOUT_EDIT_MASK_STYLE : int
{
    LAYOUT_EDIT_MASK_LOADING = 0,    // mask without spinner, "Loading..." in the status line
    LAYOUT_EDIT_MASK_SAVING = 1,     // mask without spinner, "Saving..."
    LAYOUT_EDIT_MASK_APPLIED = 2,    // no mask, "Setting applied." for 5 s
    LAYOUT_EDIT_MASK_NO_CHANGE = 3,  // no mask, "No settings were changed." for 5 s
    LAYOUT_EDIT_MASK_INVALID = 4,    // no mask, the invalid-form warning for 5 s
    LAYOUT_EDIT_MASK_CLEAR = 5,      // no mask, status line cleared
};

class BaseLayoutEditor : public BorvBaseWindow
{
    Q_OBJECT
public:
    // Bits of the pending loads.
    enum LOAD_FLAG : int
    {
        LOAD_FLAG_LAYOUT_LIST = 1,
        LOAD_FLAG_SRC_LIST = 2,
        LOAD_FLAG_CAM_LIST = 4,
        LOAD_FLAG_ALL = 7,
    };

    BaseLayoutEditor(LAYOUT_APP_TYPE appType, QWidget *parent);
    ~BaseLayoutEditor() override;

    // Own virtual operations.
    virtual void LoadLayout(bool takeSnapshot) = 0;
    virtual void UpdateElementName();
    virtual void DoSaveLayout(QSharedPointer<BorvWebApiCallback> callback);
    virtual void DoDeleteLayout(const std::list<int> &ids, QSharedPointer<BorvWebApiCallback> callback);
    virtual void ParseLayoutList(const Json::Value &layouts);

    // Set-up by the owner, in this order at every opening.
    void SetInitSelectLayoutId(int id);
    void SetArchMode(int archId, ArchLayoutInfo *info);
    void SetAutoUpdate();
    void SetAppFixedRatio(bool fixed);

    void SetLoadingMask(LAYOUT_EDIT_MASK_STYLE style);
    void SendCamEnumAll();
    void LoadLayoutList(bool takeSnapshot);
    void LoadLayoutListByJson(const Json::Value &layouts);
    // The same with the list handed over (left null) instead of copied.
    void LoadLayoutListByJson(Json::Value &&layouts);
    bool IsCurLayoutChanged() const;
    LayoutInfo GetLayoutInfoByLayoutId(int id) const;
    void RetranslateUi();
    bool IsCurLayoutCameraLoaded() const;
    bool IsDirty() const;
    // The reply of "CamEnumAll" (public for tests).
    void SendCamEnumAllBack(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

    // What owners, derived editors and tests read.
    LAYOUT_APP_TYPE GetAppType() const;
    const QList<LayoutInfo> &GetLayoutList() const;
    const Json::Value &GetLayoutListJson() const;
    int GetCurLayoutIdx() const;
    int GetCurSelLayoutId() const;
    int GetPreSelectLayoutId() const;
    int GetLoadDataFlags() const;
    int GetCamEnumReqId() const;
    int GetCamInfoCount() const;
    int GetArchId() const;
    LayoutInfo GetLayoutSnapshot() const;
    LayoutEditorLayoutPanel *GetLayoutPanel() const;
    LayoutForm *GetLayoutForm() const;
    BorvBottomBar *GetBottomBar() const;
    LayoutCustomShortcutCreator *GetShortcutCreator() const;

signals:
    void SigClose();

public slots:
    void SlotClose();
    void SlotAddLayout();
    void SlotConfirmAddLayout();
    void SlotDeleteLayout();
    void SlotLayoutPressed(const QModelIndex &Index);
    void SlotConfirmLayoutSelection();
    void SlotCancelLayoutSelection();
    void SlotScreenMaskDropped(QDropEvent *pEvent);
    void SlotConfirmDeleteLayout();
    void SlotConfirmClose();
    void SlotDeleteLayoutDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                              QSharedPointer<Destructible>);
    void SlotSaveLayoutDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                            QSharedPointer<Destructible>);
    void SlotSrcTreeLoadDone();
    void SlotLoadSrcList();
    void SlotUpdateLayout();
    void SlotHideLoadingMask();
    void SlotSave();
    void SlotCheckReset();
    void SlotReset();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // For the derived editors.
    void SetLoadDataFlags(int flags);
    QList<LayoutInfo> &LayoutListRef();
    Json::Value &LayoutListJsonRef();
    void SetSortInfo(const BorvSortInfo &info);
    void CheckDataReady();
    void GenLayoutList();
    void SaveCurLayoutSnapshot();
    void SetActive(bool active);
    void UpdateUi(bool refreshName);

private:
    class Private;

    void InitUi();
    void LoadLayoutCamera();
    void FillCamInfo();
    void CorrectLayoutInfo();
    // Reads the record at idx of the held list again (after its channels were completed).
    void ReadLayoutAgain(int idx);
    // Reads the held list and, unless other loads are pending, builds the list and selects.
    void LoadHeldLayoutList();
    void SelectCurLayout();
    void SetCurLayoutIdx(int index);
    void SetLayoutCurRow(int index);
    void SelectLayoutById(int id);
    void SelectLayout();
    void SetDeleteLayoutBtnStatus();
    void ResizeToMinWinSize();
    void ShowFailure(const Json::Value &reply);
    void DisconnectAutoUpdate();

    std::unique_ptr<Private> d;
};
