#pragma once
// The layouts the timeline offers and the one it shows: the layout store's timeline layouts
// (and its live-view layouts under their own header), or in archive mode the archiving task's
// own layouts (ArchLayoutInfo); the layout combo box of TlLayoutPanel, filled in the store's
// order with the default layout marked; the check of a layout a shortcut opens
// ("Layout" "CheckLayoutValid" v2); and the layout editor, made when first opened and shown
// modally over the window.
//
// It chooses and says what to show (SigLayoutChosen; in archive mode also the day to open on,
// SigArchDayChosen) and applies nothing itself: the window applies a layout to the cells. The
// window's mask follows the check (SigMask, SigUnmask). Layout records are read through the
// typed JSON helpers. GUI thread only.

#include <QDate>
#include <QMetaObject>
#include <QObject>
#include <QSharedPointer>

#include <functional>

#include <json/json.h>

#include "store/BorvSortInfo.h"

class ArchLayoutInfo;
class BorvBaseWindow;
struct LayoutConf;
class Destructible;
class TimelineLayoutEditor;
class TlLayoutPanel;

class TlLayoutController : public QObject
{
    Q_OBJECT
public:
    // window: the timeline window, over which the editor and the messages show.
    TlLayoutController(TlLayoutPanel *panel, BorvBaseWindow *window);

    const Json::Value &GetCurLayoutList() const { return m_CurLayoutList; }
    int GetDefaultLayoutId() const;
    bool IsLayoutExist(int id) const;
    int GetCurLayoutIdx() const;
    // The shown layout's record (the default one's before any is shown).
    Json::Value GetCurLayoutJsonData() const;
    // The combo box's choice.
    int GetCurLayoutId() const;
    // The layout shown (-1: none), or restored to be shown.
    int GetShownLayoutId() const { return m_CurLayoutId; }
    void SetShownLayoutId(int id) { m_CurLayoutId = id; }
    // Whether the shown layout has a channel that passes test.
    bool HasChannel(const std::function<bool(const Json::Value &)> &test) const;

    // The store's list again (nothing in archive mode); a restore pending always counts as a
    // change of the shown layout.
    void Refresh(bool restorePending);
    static void SortLayoutList(Json::Value &list);
    void UpdateLayoutCmb(bool changed);
    void InsertLayoutListToComboBox(const Json::Value &list, const QList<int> &indices);
    // The combo box's row was chosen.
    void OnComboActivated(int index);
    // Whether layout id may be shown; the default layout where not.
    void CheckLayoutValid(int id);
    void CheckLayoutValidCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible> owner);
    int GetCheckLayoutReqId() const { return m_CheckLayoutReqId; }
    // A layout's record as channel configurations by cell (every cell of its type has one); a
    // camera group that is gone leaves the layout a single empty cell.
    static void PrepareNewLayoutConf(Json::Value &layout, LayoutConf &conf);
    static void ResetInvalidCameraGroup(Json::Value &layout);
    // Until every source is in, a layout's channels lack their cameras: the list is read again
    // when they are (SigSourcesReady).
    void WaitForSources();

    void ShowEditor(bool fixedRatio);
    TimelineLayoutEditor *GetLayoutEditor() const { return m_LayoutEditor; }
    void RetranslateUi();

    // Archive mode: the task's layouts are fetched, and the first answer chooses.
    void SetArchMode(int archId);
    int GetArchId() const { return m_ArchId; }
    ArchLayoutInfo *GetArchLayoutInfo() const { return m_pArchLayoutInfo; }
    bool IsArchLayoutLoaded() const { return m_blArchLayoutLoaded; }
    void OnArchLayoutLoaded();

    // Clean-up: the check aborted; the wait for the sources cut and the combo box emptied; the
    // editor closed.
    void AbortCheck();
    void Clear();
    void CloseEditor();
    // No list, no layout shown, no archive mode.
    void Reset();

signals:
    void SigMask();
    void SigUnmask();
    void SigLayoutChosen(int id);
    void SigArchDayChosen(const QDate &date);
    void SigSourcesReady();

private:
    void OnEditorClosed();

    TlLayoutPanel *m_Panel;
    BorvBaseWindow *m_Window;
    Json::Value m_CurLayoutList;
    BorvSortInfo m_LayoutSortInfo;
    int m_CurLayoutId = -1;
    int m_CheckLayoutReqId = 0;
    QMetaObject::Connection m_SrcReadyConnection;
    TimelineLayoutEditor *m_LayoutEditor = nullptr;
    int m_ArchId = 0;
    ArchLayoutInfo *m_pArchLayoutInfo = nullptr;
    bool m_blArchLayoutLoaded = false;
};
