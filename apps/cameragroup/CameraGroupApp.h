#pragma once
// The camera group app (app 4, "CameraGroup"): creates, edits and deletes the camera groups of
// the signed-in host ("BORV.Vantory.Camera.Group" v1, server 0). On the left the group list; on
// the right either the hint inviting to create the first group or the editor of one group (name,
// description, the two-list camera picker) above Close and Save.
//
// Contract:
// - Every show loads the groups (masked); a load selects the group it was asked for, else the
//   first row. A load that fails keeps what the window showed. A load's rows go in sorted,
//   kFillStepRows a turn of the event loop, the first step in the reply's own turn; the group is
//   selected when the last are in, unless the user chose one (or began a new one) meanwhile. A
//   newer load stops the fill of an older one. Of a reply of more groups than a step, the first
//   kFillStepRows are read and go in (unmasked) before the parse thread reads the others, which
//   follow in steps when read; the rest of a load sent before a newer one is not waited for.
// - The shown group is an index into the records, -1 for none, -2 while a new group is edited.
// - Leaving unsaved changes (another group, add, close) asks first.
// - Save sends only legal, changed input; a success reloads and selects the saved group; a
//   failure shows the server's error text and keeps the input, so Save can be pressed again.
//   Deleting sends the selected ids joined by ","; a failure shows the server's error text.
// - The dirty check compares the picker's cameras with the group's by unique id, so an order
//   change alone is no change.
// - The right side (hint and editor) stays hidden until the first load answers, and is made
//   then (or when a getter or a command asks for it); a loading status shown before waits for
//   its bottom bar.
// GUI thread only; replies arrive there while the window exists.

#include <QColor>
#include <QList>
#include <QModelIndex>
#include <QSharedPointer>

#include <climits>
#include <memory>

#include "apps/cameragroup/CamGroupInfo.h"
#include "widget/window/BorvAppWindow.h"

class BorvAddDelGridPanel;
class BorvBottomBar;
class BorvHintPanel;
class BorvLineEdit;
class CamGroupCamSelectWidget;
class QKeyEvent;
class QLabel;
class QStackedWidget;
class QStandardItem;
class RowsByTurns;
namespace Json {
class Value;
}

class CameraGroupApp : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kFillStepRows = 500;

    CameraGroupApp(int serverId, ScreenBaseIf *screen);
    ~CameraGroupApp() override;

    static void JsonToCamInfoList(const Json::Value &camList, QList<BorvDevInfo> &out);
    // An "Enum" reply's groups, those from `first` to before `end` (any thread: the load reads
    // them where the reply was parsed).
    static CamGroupRead ReadGroups(const Json::Value &data, int first = 0, int end = INT_MAX);

    void LoadCamGroupBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    // `serial` the load's (LoadCamGroup's count), 0 for a read of no load of this window.
    void LoadGroups(bool success, const CamGroupRead &read, QSharedPointer<Destructible> owner, int serial = 0);
    // The first groups of the reply of load `serial`, read before its others: they go in when
    // no newer load has been sent, and the load's whole read continues their fill.
    void LoadGroupsPart(int serial, const CamGroupRead &part, QSharedPointer<Destructible> owner);
    void SaveCamGroupBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void DelCamGroupBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

    void RetranslateUi() override;
    bool IsDirty() override;
    void SetCamGrpEditEnabled(bool enabled);

    // For tests and galleries.
    BorvAddDelGridPanel *GetGroupList() const { return m_groupList; }
    // The editor's parts and the hint, made now when the right side is not made yet.
    BorvLineEdit *GetNameEdit();
    BorvLineEdit *GetDescEdit();
    CamGroupCamSelectWidget *GetPicker();
    BorvBottomBar *GetBottomBar();
    BorvHintPanel *GetHintPanel();
    bool HasEditor() const { return m_editor != nullptr; }
    QStackedWidget *GetStack() const { return m_stack; }
    const QList<CamGroupInfo> &GetGroups() const { return m_groups; }
    int GetShownGroup() const { return m_shownGroup; }
    int GetPendingRow() const { return m_pendingRow; }
    bool IsFilling() const { return m_filling; }
    // The rows in are those of the first groups of a reply whose others are still read.
    bool IsAwaitingRest() const { return m_partSerial != 0; }

public slots:
    void LoadCamGroup(bool blMask, int GroupId = -1);
    void SlotSwitchCamGrpItem(QModelIndex Index);
    void SlotAddGroup();
    void SlotConfirmAddGroup();
    void SlotDelGroup();
    void SlotConfirmDelGroup();
    void SlotSave();
    void SlotLostChange();
    void SlotKeepChange();
    void SlotCheckClose() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildUi();
    // Makes the hint and the editor in the stack, with the texts and the status set before.
    void EnsureEditor();
    void RetranslateEditor();
    void ResetEditor();
    void SetUniqueNames(int exceptId);
    // The group list's rows of m_groups, from the first; `wanted` is the group id to select.
    void StartFill(int wanted);
    // The list and the editor emptied for the read's rows, the first step of them put in.
    void BeginRows(const CamGroupRead &read, int wanted);
    // The status and mask of a load answered (`wanted` the group it was to select).
    void EndLoad(int wanted);
    void FillStep();
    void ShowError(const Json::Value &data);
    // Lets the group list handle a key; a move of its current row shows that group (or asks first
    // when the editor holds unsaved changes). Always consumes the key.
    bool ForwardListKey(QKeyEvent *event);

    QList<CamGroupInfo> m_groups;
    int m_shownGroup = -1;
    int m_pendingRow = -1;
    bool m_forwardingKey = false;
    BorvAddDelGridPanel *m_groupList = nullptr;
    QWidget *m_viewport = nullptr;
    QStackedWidget *m_stack = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QWidget *m_editor = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_descLabel = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvLineEdit *m_descEdit = nullptr;
    CamGroupCamSelectWidget *m_picker = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    // A load began before the bottom bar was made: the bar shows it loading when made.
    bool m_loadingPending = false;
    // The fill of the group list: the turns its rows go in by, and whether one is going in.
    std::unique_ptr<RowsByTurns> m_turns;
    bool m_filling = false;
    int m_fillWanted = -1;
    QStandardItem *m_fillWantedItem = nullptr;
    QColor m_fillColour;
    int m_fillHeight = 0;
    // Loads sent, and the load whose first groups are in while its others are read (0: none).
    int m_loadSerial = 0;
    int m_partSerial = 0;
};
