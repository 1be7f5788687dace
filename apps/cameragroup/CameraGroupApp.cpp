/*
 * Shows the camera groups in a sorted list beside an editor for a group's name, description and
 * cameras, and loads, saves and deletes them through one web API. A load runs from LoadCamGroup
 * through EnumCallback, which reads the reply off the GUI thread, to LoadGroups, BeginRows and
 * FillStep, which adds the rows in steps. m_groups holds the stored groups, and the rows refer to
 * it by index. m_shownGroup is the index being edited, -1 for none or -2 for a new group, and
 * IsDirty compares the editor with it. A successful save or delete changes nothing locally but
 * starts a new load.
 */
#include "apps/cameragroup/CameraGroupApp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QHash>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <json/json.h>

#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/camera/picker/SelectedCamListWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/BorvSortInfo.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/RowsByTurns.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace CameraGroupAppFile {

const char kApi[] = "BORV.Vantory.Camera.Group";
const int kVersion = 1;
// The group list's width; its buttons are fitted into it.
const int kGroupListWidth = 218;
// The row's index into m_groups. The list shows its rows sorted, so a row number can't stand in
// for it.
const int kRoleIndex = Qt::UserRole;
const int kRoleGroupId = Qt::UserRole + 1;
const int kRoleSortId = 1466;
const int kRoleSortName = 1467;
const int kStatusMs = 5000;

// The member's text decoded as UTF-8, or an empty string when JsonIn falls back to its default.
QString Utf8(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// The named member when it is an array, otherwise a shared empty one, so callers can loop over the
// result without a check. The fallback is static because a reference to it is returned.
const Json::Value &Array(const Json::Value &object, const char *key)
{
    static const Json::Value kEmpty(Json::arrayValue);
    const Json::Value &member = VTRYJson::MemberOrNull(object, key);
    return member.isArray() ? member : kEmpty;
}

// A camera's (server id, id) pair, which its unique id is written from, as one key.
quint64 CameraKey(const BorvDevInfo &camera)
{
    // Both halves go through quint32 first: an id of -1 would otherwise be sign-extended and
    // overwrite the server's half. Server 1 and camera 5 give 0x0000000100000005.
    return quint64(quint32(camera.crvId)) << 32 | quint32(camera.id);
}

// Whether two lists of one size hold other cameras: both in the order of their unique ids (each
// id made once), then compared pair by pair, so an order change is no change.
bool SortedListsDiffer(const QList<BorvDevInfo> &chosen, const QList<BorvDevInfo> &stored)
{
    // Pairs each unique id with its position, so that the sort moves small keys instead of whole
    // cameras and the position leads back to the camera. Equal ids fall in order of position.
    auto byUniqueId = [](const QList<BorvDevInfo> &cameras) {
        std::vector<std::pair<QString, int>> keys;
        keys.reserve(size_t(cameras.size()));
        for (int i = 0; i < cameras.size(); ++i)
            keys.emplace_back(cameras.at(i).GetUniqueId(), i);
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    const auto chosenKeys = byUniqueId(chosen);
    const auto storedKeys = byUniqueId(stored);
    // One index walks both key lists, so the caller must have compared the sizes already, as
    // IsDirty does.
    for (size_t i = 0; i < chosenKeys.size(); ++i) {
        if (chosenKeys[i].first != storedKeys[i].first ||
            !(chosen.at(chosenKeys[i].second) == stored.at(storedKeys[i].second)))
            return true;
    }
    return false;
}

// Lets go of groups a load replaced or the window held: thousands of them (and their cameras) go
// on a pool thread, not in the turn that shows the new rows or closes the window. The pool starts
// on them after that turn: freed while the GUI thread frees the rows that shared their names,
// both threads would wait on the heap's locks.
void LetGo(QList<CamGroupInfo> &groups)
{
    // A list of at most one fill step is cheap enough to free right here.
    if (groups.size() <= CameraGroupApp::kFillStepRows) {
        groups.clear();
        return;
    }
    // The swap empties the caller's list at once without copying a group, so BeginRows can assign
    // the new groups straight after.
    QList<CamGroupInfo> spent;
    spent.swap(groups);
    // The application object is the timer's context, not the window: the destructor calls this
    // too, and a timer bound to the window would be dropped with it.
    QTimer::singleShot(0, QCoreApplication::instance(), [spent = std::move(spent)]() mutable {
        QThreadPool::globalInstance()->start([spent = std::move(spent)]() mutable { spent.clear(); });
    });
}

// What the parse thread read of an "Enum" reply.
class GroupsPrepared : public WebApiPrepared
{
public:
    // Takes the list over by move. It is const from then on, because it is filled on one thread
    // and read on another.
    explicit GroupsPrepared(CamGroupRead groups) : read(std::move(groups)) {}
    const CamGroupRead read;
};

// The "Enum" callback: the groups and their cameras are read where the reply was parsed, and the
// reply's tree let go there; the app gets them on the GUI thread. Of a reply of more groups than
// a fill step, the first step's groups go to the app as soon as they are read.
class EnumCallback : public BorvWebApiCallback
{
public:
    // The serial ties this reply to the load that asked for it, so that LoadGroupsPart can tell an
    // outdated first part from the current one.
    EnumCallback(CameraGroupApp *app, int serial) : m_app(app), m_serial(serial) {}
    bool IsJsonParseRequired() override { return true; }
    void Prepare(WebApiInfo &info) override
    {
        // Without a parsed reply nothing is prepared, and Execute takes its fallback path.
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        if (!data)
            return;
        const int step = CameraGroupApp::kFillStepRows;
        CamGroupRead read;
        // The reply is split only when it holds more groups than one step. Were the step 100, a
        // reply of 250 groups would send groups 0 to 99 ahead and then add 100 to 249 for Execute.
        if (Array(*data, "data").size() > Json::ArrayIndex(step)) {
            read = CameraGroupApp::ReadGroups(*data, 0, step);
            const QPointer<CameraGroupApp> app = m_app;
            // The posted lambda gets copies instead of this, since the callback object may be gone
            // by the time it runs.
            const int serial = m_serial;
            const QSharedPointer<Destructible> owner = info.GetOwner();
            // Posted to the application object, so the lambda runs on the GUI thread. Whether the
            // window still exists is checked there, through the QPointer.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [app, serial, read, owner] {
                    if (app)
                        app->LoadGroupsPart(serial, read, owner);
                },
                Qt::QueuedConnection);
            // The list is completed rather than replaced: LoadGroups takes it over whole, and the
            // first groups must keep the indexes that their rows already carry.
            read.groups.append(CameraGroupApp::ReadGroups(*data, step).groups);
        } else {
            read = CameraGroupApp::ReadGroups(*data);
        }
        // The finished list goes with the request to Execute. Dropping the reply afterwards
        // releases this holder's share of the JSON tree on this thread.
        info.SetPrepared(std::make_shared<const GroupsPrepared>(std::move(read)));
        info.SetReplyJson(QSharedPointer<Json::Value>());
    }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        CameraGroupApp *app = m_app.data();
        // The window may have been closed while the request was out. A call on a thread other than
        // the window's is ignored as well, because LoadGroups works on widgets.
        if (!app || !info || app->thread() != QThread::currentThread())
            return;
        // The cast gives null when Prepare stored nothing. The reply is then read here, and a
        // missing one counts as JSON null.
        const auto prepared = std::dynamic_pointer_cast<const GroupsPrepared>(info->GetPrepared());
        if (prepared) {
            app->LoadGroups(ok, prepared->read, info->GetOwner(), m_serial);
            return;
        }
        static const Json::Value kNull;
        const QSharedPointer<Json::Value> data = info->GetReplyJson();
        app->LoadGroups(ok, ok ? CameraGroupApp::ReadGroups(data ? *data : kNull) : CamGroupRead(), info->GetOwner(),
                        m_serial);
    }

private:
    QPointer<CameraGroupApp> m_app;
    const int m_serial;
};

}  // namespace CameraGroupAppFile

// No request is sent here; the first load waits for showEvent. The turns object comes before the
// widgets, and BuildUi before RetranslateUi, which uses the group list.
CameraGroupApp::CameraGroupApp(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_CAMERA_GROUP, serverId, screen, WINDOW_MARGIN_NARROW)
{
    FitOpeningToRows();
    setAcceptDrops(true);
    m_turns = std::make_unique<RowsByTurns>(this, kFillStepRows, [this] { FillStep(); });
    setMinimumSize(944, 526);
    BuildUi();
    RetranslateUi();
}

CameraGroupApp::~CameraGroupApp()
{
    // The window's close lets go of its groups as a reload does: not on the GUI thread.
    CameraGroupAppFile::LetGo(m_groups);
}

// Builds the list and an empty, hidden stack. The editor's widgets are left to EnsureEditor, so
// code that may run earlier has to test m_editor or call that method.
void CameraGroupApp::BuildUi()
{
    const Skin *skin = GetSkinInstance();
    QWidget *content = GetContent();
    auto *contentLayout = new QHBoxLayout;
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    m_groupList = new BorvAddDelGridPanel(content, false, QStringLiteral("cam_group"));
    m_groupList->setFixedWidth(CameraGroupAppFile::kGroupListWidth);
    m_groupList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The add and delete buttons share what the list's width leaves beside the sort button, so
    // that the last button stands the bar's spacing away from the shadow instead of against it.
    if (QLayout *bar = m_groupList->GetSortBtn()->parentWidget()->layout()) {
        // Three spacings are taken off: two between the three buttons and one as the right margin
        // set below. With a sort button of 28 and a spacing of 4, each of the other two gets (218
        // - 28 - 12) / 2 = 89.
        const int spacing = bar->spacing();
        const int buttonWidth = (CameraGroupAppFile::kGroupListWidth - m_groupList->GetSortBtn()->width() - 3 * spacing) / 2;
        m_groupList->GetAddBtn()->setFixedWidth(buttonWidth);
        m_groupList->GetDelBtn()->setFixedWidth(buttonWidth);
        bar->setContentsMargins(0, 0, spacing, 0);
    }
    m_groupList->GetListView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_groupList->SetBtnEnabled(true, false, false);
    // Mouse events reach an item view through its viewport and key events through the view itself,
    // so the filter goes on both. The viewport is kept for eventFilter to recognise.
    m_viewport = m_groupList->GetListView()->viewport();
    m_viewport->installEventFilter(this);
    // Keys that move the list's current row choose a group as a click does.
    m_groupList->GetListView()->installEventFilter(this);

    auto *shadow = new QWidget(content);
    shadow->setFixedWidth(4);
    shadow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    shadow->setStyleSheet(QStringLiteral("QWidget{background-color: transparent; border-image: url(") +
                          skin->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_RIGHT) + QStringLiteral(");}"));

    m_stack = new QStackedWidget(content);
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Stays hidden until LoadGroups or LoadGroupsPart has an answer to show.
    m_stack->hide();

    contentLayout->addWidget(m_groupList);
    contentLayout->addWidget(shadow);
    // The editor takes the room the window gives; the trailing stretch only keeps it left-aligned
    // when the stack is hidden before the first load.
    contentLayout->addWidget(m_stack, 1);
    contentLayout->addStretch();
    GetContentLayout(QBoxLayout::LeftToRight)->addLayout(contentLayout);

    // The title bar's close button takes the same way as the one in the bottom bar, through the
    // question about unsaved changes.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &CameraGroupApp::SlotCheckClose);
    connect(m_groupList, &BorvAddDelGridPanel::SigAddBtnClicked, this, &CameraGroupApp::SlotAddGroup);
    connect(m_groupList, &BorvAddDelGridPanel::SigPressed, this, &CameraGroupApp::SlotSwitchCamGrpItem);
    connect(m_groupList, &BorvAddDelGridPanel::SigDelBtnClicked, this, &CameraGroupApp::SlotDelGroup);
}

// Makes the hint page and the editor page on first use and returns at once afterwards. The getters
// and the slots that touch these widgets call it first, so their order doesn't matter.
void CameraGroupApp::EnsureEditor()
{
    if (m_editor)
        return;
    const Skin *skin = GetSkinInstance();
    m_hint = new BorvHintPanel(m_stack);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_editor = new QWidget(m_stack);
    m_stack->addWidget(m_hint);
    m_stack->addWidget(m_editor);
    // A stacked widget shows the first page added to it, which is the hint, so the editor has to
    // be chosen explicitly.
    m_stack->setCurrentWidget(m_editor);

    auto *grid = new QGridLayout(m_editor);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QString labelStyle = QStringLiteral("QLabel{color: %1; font-size: %2px;}")
                                   .arg(skin->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::PATROL_LIST_TEXT_COLOR).name())
                                   .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_nameLabel = new QLabel(m_editor);
    m_descLabel = new QLabel(m_editor);
    m_nameLabel->setStyleSheet(labelStyle);
    m_descLabel->setStyleSheet(labelStyle);
    m_nameEdit = new BorvLineEdit(m_editor, VTYPE_NAME, false);
    m_descEdit = new BorvLineEdit(m_editor, VTYPE_NAME, true, 60);
    for (BorvLineEdit *edit : {m_nameEdit, m_descEdit}) {
        edit->setMinimumWidth(320);
        // Text dropped on a field is not inserted into it; the drop is left to a parent that
        // accepts drops.
        edit->setAcceptDrops(false);
    }
    m_picker = new CamGroupCamSelectWidget(m_editor, SRC_LIST_MODE_CAM_GROUP);
    m_picker->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_picker->SetTransparentBg(false);
    m_bottomBar = new BorvBottomBar(m_editor);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);

    // The editors' inset: the labels keep off the list's edge, the fields off the title bar.
    constexpr int kInset = 8;
    auto *form = new QGridLayout;
    form->setContentsMargins(kInset, kInset, 0, 0);
    form->setSpacing(0);
    const Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    form->addWidget(m_nameLabel, 0, 0, align);
    form->addWidget(m_nameEdit, 0, 1, align);
    form->addWidget(m_descLabel, 2, 0, align);
    form->addWidget(m_descEdit, 2, 1, align);
    form->setRowMinimumHeight(1, 4);
    // The inset is taken off the label column so that the fields still start 185 from the left: 8
    // + 177.
    form->setColumnMinimumWidth(0, 185 - kInset);
    form->setColumnMinimumWidth(1, 320);
    form->setColumnStretch(2, 1);
    grid->addLayout(form, 0, 0);
    grid->addWidget(m_picker, 2, 0);
    grid->addWidget(m_bottomBar, 4, 0);
    grid->setRowMinimumHeight(1, 8);
    grid->setRowMinimumHeight(3, 3);
    // Extra height goes to the camera picker; the form and the bottom bar keep theirs.
    grid->setRowStretch(2, 1);

    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &CameraGroupApp::SlotCheckClose);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &CameraGroupApp::SlotSave);
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, &CameraGroupApp::SlotAddGroup);
    RetranslateEditor();
    // A load may have started before the bottom bar existed. Its loading status was only noted
    // then and is shown now.
    if (m_loadingPending) {
        m_loadingPending = false;
        m_bottomBar->SlotShowStatus(STATUS_LOADING);
    }
}

BorvLineEdit *CameraGroupApp::GetNameEdit()
{
    EnsureEditor();
    return m_nameEdit;
}

BorvLineEdit *CameraGroupApp::GetDescEdit()
{
    EnsureEditor();
    return m_descEdit;
}

CamGroupCamSelectWidget *CameraGroupApp::GetPicker()
{
    EnsureEditor();
    return m_picker;
}

BorvBottomBar *CameraGroupApp::GetBottomBar()
{
    EnsureEditor();
    return m_bottomBar;
}

BorvHintPanel *CameraGroupApp::GetHintPanel()
{
    EnsureEditor();
    return m_hint;
}

// Runs from the constructor too, before there is an editor. The editor's texts are then set by
// EnsureEditor when it is made.
void CameraGroupApp::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::camera_group_camera_group_edit_dlg_title));
    m_groupList->RetranslateUi();
    if (m_editor)
        RetranslateEditor();
}

void CameraGroupApp::RetranslateEditor()
{
    m_nameLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_name) + QLatin1Char(':'));
    m_descLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_description) + QLatin1Char(':'));
    m_hint->SetText(FillHyperText(
        StrTable::LoadStr(StrTable::camera_group_camera_group_no_group_tip), QStringLiteral("#ADD"),
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
        QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    m_picker->GetSelectedCamListWidget()->SetTitle(StrTable::LoadStr(StrTable::camera_group_camera_group_cameras));
}

// Switches the fields, the picker and Save together. The Close button is left out, so the window
// can still be closed from the bottom bar when there is no group.
void CameraGroupApp::SetCamGrpEditEnabled(bool enabled)
{
    EnsureEditor();
    m_nameEdit->setEnabled(enabled);
    m_descEdit->setEnabled(enabled);
    m_picker->SetEnabled(enabled);
    m_bottomBar->GetButton(BOTTOM_BTN_SAVE)->setEnabled(enabled);
}

void CameraGroupApp::showEvent(QShowEvent *event)
{
    LoadCamGroup(true, -1);
    BorvAppWindow::showEvent(event);
}

// Asks for the whole list. GroupId is the group to select afterwards; with -1 the load ends
// without the "applied" message. blMask is false when the caller has masked the window already, as
// SlotSave has before SaveCamGroupBack reloads.
void CameraGroupApp::LoadCamGroup(bool blMask, int GroupId)
{
    using namespace CameraGroupAppFile;
    if (blMask) {
        SlotMask(false);
        // The editor is not built merely to show a status; EnsureEditor catches up on it.
        if (m_bottomBar)
            m_bottomBar->SlotShowStatus(STATUS_LOADING);
        else
            m_loadingPending = true;
    }
    Json::Value params(Json::objectValue);
    params["privCamType"] = 3;
    params["blGetSortInfo"] = true;
    // The wanted group travels as the request's owner and comes back with the reply. Raising the
    // serial makes the first part of an older load count as outdated.
    SendWebApi(QLatin1String(kApi), QStringLiteral("Enum"), kVersion, 0, params,
               QSharedPointer<Destructible>(new CamGroupIdHolder(GroupId)),
               QSharedPointer<BorvWebApiCallback>(new EnumCallback(this, ++m_loadSerial)), nullptr, BorvWebApi::REDIRECT_NONE, false,
               false);
}

// Replaces what out held, so a member that is missing or no array leaves an empty list. Ids that
// are absent become -1.
void CameraGroupApp::JsonToCamInfoList(const Json::Value &camList, QList<BorvDevInfo> &out)
{
    using namespace CameraGroupAppFile;
    out.clear();
    if (!camList.isArray())
        return;
    for (const Json::Value &entry : camList) {
        BorvDevInfo camera{QString()};
        camera.id = JsonIn(entry, "id", -1);
        camera.idOnRec = JsonIn(entry, "camIdOnRecServer", -1);
        camera.crvId = JsonIn(entry, "crvId", -1);
        camera.name = Utf8(entry, "name");
        out << camera;
    }
}

// The original text is emptied along with the shown one, so that the blank fields don't count as
// an edit, and an earlier verdict of illegal input is lifted.
void CameraGroupApp::ResetEditor()
{
    EnsureEditor();
    for (BorvLineEdit *edit : {m_nameEdit, m_descEdit}) {
        edit->setText(QString());
        edit->SetOriText(QString());
        edit->SetLegal(true);
    }
}

// Reads the groups from first up to but not including end, cut to what the reply holds. It uses no
// state of the window, which lets EnumCallback call it on the parse thread.
CamGroupRead CameraGroupApp::ReadGroups(const Json::Value &data, int first, int end)
{
    using namespace CameraGroupAppFile;
    CamGroupRead read;
    read.sortInfo = QString::fromStdString(JsonIn(data, "sortInfo", "id,asc"));
    const Json::Value &groups = Array(data, "data");
    const int count = int(std::min<Json::ArrayIndex>(groups.size(), Json::ArrayIndex(INT_MAX)));
    first = std::max(first, 0);
    end = std::min(end, count);
    // The range is empty when first lies past the end: with 3 groups and first = 5, end - first is
    // -2, and the reserve must not get a negative size.
    read.groups.reserve(std::max(0, end - first));
    for (int i = first; i < end; ++i) {
        const Json::Value &entry = groups[Json::ArrayIndex(i)];
        CamGroupInfo group;
        group.id = JsonIn(entry, "id", -1);
        group.name = Utf8(entry, "name");
        group.desc = Utf8(entry, "desc");
        JsonToCamInfoList(VTRYJson::MemberOrNull(entry, "camList"), group.camList);
        read.groups << group;
    }
    return read;
}

// Takes a reply as plain JSON and passes it on without a serial, so it is shown as a complete load
// and not as the rest of a part.
void CameraGroupApp::LoadCamGroupBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible> owner)
{
    LoadGroups(success, success ? ReadGroups(data) : CamGroupRead(), owner);
}

// Takes the complete answer of a load. If the first part of the same load is already shown, the
// remaining rows are added behind it; otherwise the list starts anew. After a failure the groups
// shown so far stay.
void CameraGroupApp::LoadGroups(bool success, const CamGroupRead &read, QSharedPointer<Destructible> owner,
                                int serial)
{
    using namespace CameraGroupAppFile;
    const auto *holder = dynamic_cast<const CamGroupIdHolder *>(owner.data());
    const int wanted = holder ? holder->GetGroupId() : -1;
    EnsureEditor();
    m_stack->show();
    const bool restOfPart = serial != 0 && serial == m_partSerial;
    // Cleared before FillStep runs below: while it is set, FillStep takes more groups to be on
    // their way and doesn't finish the fill.
    m_partSerial = 0;
    if (restOfPart) {
        // The first groups are in (and may be chosen): the others follow them, from this turn.
        if (success)
            m_groups = read.groups;
        // The full list repeats the first part at the same indexes, so the rows already in the
        // list and m_shownGroup stay valid while the row count grows.
        if (m_filling) {
            m_turns->Grow(m_groups.size());
            FillStep();
        }
        EndLoad(wanted);
        return;
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "blApiSuccess = %d, pCamGroupIdHolder = %p", 0,
                 static_cast<const void *>(holder));
    } else {
        BeginRows(read, wanted);
    }
    EndLoad(wanted);
}

void CameraGroupApp::LoadGroupsPart(int serial, const CamGroupRead &part, QSharedPointer<Destructible> owner)
{
    // A newer load is out: its answer replaces this one's, which is not waited for.
    if (serial == 0 || serial != m_loadSerial || part.groups.isEmpty())
        return;
    const auto *holder = dynamic_cast<const CamGroupIdHolder *>(owner.data());
    EnsureEditor();
    m_stack->show();
    // Set before BeginRows, whose first fill step runs inside the call and would otherwise take
    // the part for the whole list and select a row.
    m_partSerial = serial;
    BeginRows(part, holder ? holder->GetGroupId() : -1);
    // The first groups can be used while the others are still being read.
    SlotUnmask();
}

void CameraGroupApp::BeginRows(const CamGroupRead &read, int wanted)
{
    // The old fill has to end before the list is cleared; a later turn of it would add rows for
    // groups that are being replaced.
    m_turns->Stop();
    m_filling = false;
    m_groupList->Clear();
    ResetEditor();
    m_picker->ClearSelectedCamList();
    CameraGroupAppFile::LetGo(m_groups);
    m_groups = read.groups;
    // Without this, a reload that selects the index shown before would be taken for the same group
    // by SlotSwitchCamGrpItem, and the editor just emptied would stay blank.
    m_shownGroup = -1;
    if (m_groups.isEmpty()) {
        // With no group there is nothing to edit, so the hint with its link for adding one takes
        // the editor's place.
        SetCamGrpEditEnabled(false);
        m_groupList->SetBtnEnabled(true, false, false);
        m_stack->setCurrentWidget(m_hint);
        return;
    }
    SetCamGrpEditEnabled(true);
    m_groupList->SetBtnEnabled(true, false, true);
    m_stack->setCurrentWidget(m_editor);
    // The rows go in sorted as they come: the emptied list's column back first, which the
    // proxy's sort needs to hold on to.
    const BorvSortInfo sortInfo(read.sortInfo);
    m_groupList->GetListView()->GetSourceModel()->setColumnCount(1);
    m_groupList->SetSortRole(sortInfo.GetRole());
    m_groupList->SetSortOrder(sortInfo.GetOrder());
    StartFill(wanted);
}

// Ends a load whether it succeeded or not, so the mask can't outlast a failed one.
void CameraGroupApp::EndLoad(int wanted)
{
    using namespace CameraGroupAppFile;
    if (wanted == -1)
        m_bottomBar->SlotClearStatus();
    else
        m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kStatusMs);
    SlotUnmask();
}

void CameraGroupApp::StartFill(int wanted)
{
    // The colour and the row height are looked up once per fill rather than per row. The first
    // step runs within this call, so rows are there before control returns to the event loop.
    m_turns->Start(m_groups.size());
    m_filling = true;
    m_fillWanted = wanted;
    m_fillWantedItem = nullptr;
    m_fillColour = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    m_fillHeight = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                             SKIN_BORV_ADD_DEL_GRID_PANEL::LIST_ITEM_HEIGHT);
    FillStep();
}

// Adds the next step of rows and lets m_turns call again while rows remain. When the last row is
// in, it selects the wanted group, or the first row if that group isn't in the list.
void CameraGroupApp::FillStep()
{
    using namespace CameraGroupAppFile;
    // A turn that arrives after BeginRows has cancelled the fill does nothing.
    if (!m_filling)
        return;
    const int end = m_turns->TurnEnd();
    QList<QStandardItem *> items;
    items.reserve(end - m_turns->Next());
    for (int next = m_turns->Next(); next < end; ++next) {
        const CamGroupInfo &group = m_groups.at(next);
        auto *item = new QStandardItem(group.name);
        item->setData(group.name, Qt::ToolTipRole);
        item->setData(m_fillColour, Qt::ForegroundRole);
        item->setData(QSize(0, m_fillHeight), Qt::SizeHintRole);
        item->setData(next, kRoleIndex);
        item->setData(group.id, kRoleGroupId);
        item->setData(group.id, kRoleSortId);
        item->setData(group.name, kRoleSortName);
        // The first group with the wanted id is kept as an item, not a row number, since rows
        // added later may sort in front of it.
        if (group.id == m_fillWanted && !m_fillWantedItem)
            m_fillWantedItem = item;
        items << item;
    }
    // One insertion a step: the list's sorting proxy places the step's rows at once.
    m_groupList->GetListView()->AppendItems(items);
    if (m_turns->NextTurn(end))
        return;
    // The first groups of a reply are in: the fill goes on when the others are read.
    if (m_partSerial != 0)
        return;
    // Reached once the whole list is in. Until then m_filling stays set, which tells LoadGroups to
    // carry on with the fill instead of leaving it.
    m_filling = false;
    // A group the user chose while the rows went in (or a new one begun) stays.
    if (m_shownGroup != -1)
        return;
    // The item knows its row in the source model, but the list selects by sorted row, so the proxy
    // translates: the third group loaded may stand first.
    const QSortFilterProxyModel *proxy = m_groupList->GetProxyModel();
    const QModelIndex wanted =
        m_fillWantedItem && proxy ? proxy->mapFromSource(m_fillWantedItem->index()) : QModelIndex();
    m_fillWantedItem = nullptr;
    m_groupList->SetSelectItem(wanted.isValid() ? wanted.row() : 0);
}

// Gives the name field the names already taken. The edited group's own id is left out, or its
// unchanged name would clash with itself; -2 stands for a new group and leaves out none.
void CameraGroupApp::SetUniqueNames(int exceptId)
{
    EnsureEditor();
    QStringList names;
    for (const CamGroupInfo &group : m_groups) {
        if (exceptId == -2 || group.id != exceptId)
            names << group.name;
    }
    m_nameEdit->SetUniqueTextList(names, true);
}

// Loads the chosen group into the editor without asking about unsaved changes. That question is
// put earlier, in eventFilter and ForwardListKey.
void CameraGroupApp::SlotSwitchCamGrpItem(QModelIndex Index)
{
    using namespace CameraGroupAppFile;
    if (!Index.isValid()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "ModelIndex is invalid.");
        return;
    }
    const int index = Index.data(kRoleIndex).toInt();
    // Choosing the shown group again is ignored; reloading it would overwrite what the user has
    // typed.
    if (index < 0 || index >= m_groups.size() || index == m_shownGroup)
        return;
    EnsureEditor();
    m_shownGroup = index;
    const CamGroupInfo &group = m_groups.at(index);
    // The text and the original text are set alike, so a group just opened has no changes to lose.
    m_nameEdit->setText(group.name);
    m_nameEdit->SetOriText(group.name);
    m_nameEdit->SetLegal(true);
    m_descEdit->setText(group.desc);
    m_descEdit->SetOriText(group.desc);
    m_descEdit->SetLegal(true);
    m_picker->UpdateSelectedCamList(group.camList);
    SetUniqueNames(group.id);
}

bool CameraGroupApp::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_viewport &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            BorvAddDelListView *view = m_groupList->GetListView();
            const QModelIndex index = view->indexAt(mouse->pos());
            // A click is held back only if it hits another row, no question is open yet and there
            // are changes. The row test comes first because IsDirty may have to compare all the
            // cameras. As m_pendingRow is set, the release of the same click opens no second box.
            if (index.isValid() && index.row() != view->currentIndex().row() && m_pendingRow == -1 && IsDirty()) {
                m_pendingRow = index.row();
                BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
                    this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
                connect(box, &BorvMsgWidget::SigYesClicked, this, &CameraGroupApp::SlotLostChange);
                connect(box, &BorvMsgWidget::SigNoClicked, this, &CameraGroupApp::SlotKeepChange);
                // Swallowing the event keeps the view on the current row. SlotLostChange moves to
                // the noted row if the user agrees.
                return true;
            }
        }
    }
    // ForwardListKey sends the key to the view again, which comes back through this filter. The
    // flag lets that second pass through to the view.
    if (type == QEvent::KeyPress && !m_forwardingKey && watched == m_groupList->GetListView())
        return ForwardListKey(static_cast<QKeyEvent *>(event));
    return BorvAppWindow::eventFilter(watched, event);
}

// Lets the view handle the key first and then looks at where the current row went, so the view's
// own key rules need not be repeated here. The result is true throughout, as the view has had the
// event by then.
bool CameraGroupApp::ForwardListKey(QKeyEvent *event)
{
    BorvAddDelListView *view = m_groupList->GetListView();
    QItemSelectionModel *selection = view->selectionModel();
    // The row, the selection and the unsaved state are taken before the key is sent, because
    // afterwards the view may stand on another row.
    const QPersistentModelIndex before = view->currentIndex();
    const QItemSelection selectedBefore = selection->selection();
    const bool dirty = m_pendingRow == -1 && IsDirty();
    // The view moves the row itself (arrows, Home, End, the page keys and its other keys).
    m_forwardingKey = true;
    QCoreApplication::sendEvent(view, event);
    m_forwardingKey = false;
    const QModelIndex after = view->currentIndex();
    if (!after.isValid() || after == before)
        return true;
    if (dirty && before.isValid()) {
        // As with a click on another row: the list stays on the group being edited until the
        // user agrees to lose the changes.
        selection->select(selectedBefore, QItemSelectionModel::ClearAndSelect);
        // The old selection is already restored, so the current row is put back without touching
        // it; a selection of several rows survives as it was.
        selection->setCurrentIndex(before, QItemSelectionModel::NoUpdate);
        m_pendingRow = after.row();
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &CameraGroupApp::SlotLostChange);
        connect(box, &BorvMsgWidget::SigNoClicked, this, &CameraGroupApp::SlotKeepChange);
        return true;
    }
    // A move by key is passed on directly, for the panel's SigPressed reports presses.
    SlotSwitchCamGrpItem(after);
    return true;
}

void CameraGroupApp::SlotLostChange()
{
    // The noted row is cleared before the selection changes, so that the next click or key can
    // raise the question again.
    const int row = m_pendingRow;
    m_pendingRow = -1;
    if (row >= 0)
        m_groupList->SetSelectItem(row);
}

void CameraGroupApp::SlotKeepChange()
{
    m_pendingRow = -1;
}

void CameraGroupApp::SlotAddGroup()
{
    EnsureEditor();
    // With no groups the hint page is showing, so the editor is brought forward first.
    m_stack->setCurrentWidget(m_editor);
    if (!IsDirty()) {
        SlotConfirmAddGroup();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // Queued, so the editor is emptied and the focus moved from the event loop, after the box has
    // finished handling its click.
    connect(box, &BorvMsgWidget::SigYesClicked, this, &CameraGroupApp::SlotConfirmAddGroup, Qt::QueuedConnection);
}

void CameraGroupApp::SlotConfirmAddGroup()
{
    EnsureEditor();
    // The editor is disabled after a load without groups and has to be opened for the first one.
    SetCamGrpEditEnabled(true);
    m_groupList->ClearSelection();
    ResetEditor();
    m_picker->ClearSelectedCamList();
    m_nameEdit->setFocus();
    m_nameEdit->setToolTip(QString());
    // Marks a new group: IsDirty then counts any chosen camera as a change, SlotSave sends the id
    // -1, and a fill still running leaves the editor alone when it ends.
    m_shownGroup = -2;
    SetUniqueNames(-2);
}

// Checks the fields, then sends the one group being edited with its complete camera list. The
// window stays masked until SaveCamGroupBack, or the load it starts, lifts the mask.
void CameraGroupApp::SlotSave()
{
    EnsureEditor();
    using namespace CameraGroupAppFile;
    // A field keeps the verdict of its last check, made when the focus left it; the Save button
    // takes no focus, so a name typed (or emptied) just before it is checked here.
    for (BorvLineEdit *edit : {m_nameEdit, m_descEdit}) {
        if (edit->isEnabled())
            edit->Validate();
    }
    if (!m_nameEdit->IsLegal() || !m_descEdit->IsLegal()) {
        // The name comes first: the description is pointed out only when the name is legal.
        QWidget *field = m_nameEdit->IsLegal() ? static_cast<QWidget *>(m_descEdit) : m_nameEdit;
        BorvInvalidField::Reveal(field);
        m_bottomBar->SlotShowWarning(BorvInvalidField::Message(field), kStatusMs);
        return;
    }
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, kStatusMs);
        return;
    }
    SlotMask(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    Json::Value group(Json::objectValue);
    // An index outside m_groups, such as the -2 of a new group, sends -1 in place of a stored id.
    group["id"] = m_shownGroup >= 0 && m_shownGroup < m_groups.size() ? m_groups.at(m_shownGroup).id : -1;
    group["name"] = m_nameEdit->text().toStdString();
    group["desc"] = m_descEdit->text().toStdString();
    Json::Value cameras(Json::arrayValue);
    for (const BorvDevInfo &camera : m_picker->GetSelectedCamList()) {
        Json::Value entry(Json::objectValue);
        entry["id"] = camera.id;
        entry["crvId"] = camera.crvId;
        entry["camIdOnRecServer"] = camera.idOnRec;
        entry["crvName"] = CamGroupCamSelectWidget::GetCrvName(camera.crvId).toStdString();
        entry["name"] = camera.name.toStdString();
        cameras.append(entry);
    }
    group["camList"] = cameras;
    Json::Value params(Json::objectValue);
    params["groupList"] = Json::Value(Json::arrayValue);
    params["groupList"].append(group);
    SendWebApi(QLatin1String(kApi), QStringLiteral("Save"), kVersion, 0, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<CameraGroupApp>(this, &CameraGroupApp::SaveCamGroupBack)));
}

void CameraGroupApp::ShowError(const Json::Value &data)
{
    EnsureEditor();
    // The server's reason, in place of a silent failure: the user sees why nothing changed.
    m_bottomBar->SlotShowWarning(GetErrorMsg(data));
}

// On success the list is read again from the server, with the id from the reply as the group to
// select.
void CameraGroupApp::SaveCamGroupBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    using namespace CameraGroupAppFile;
    EnsureEditor();
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "WebApi error.");
        SlotUnmask();
        // Cleared before ShowError, which writes to the same status bar; the other way round the
        // reason would vanish at once.
        m_bottomBar->SlotClearStatus();
        ShowError(data);
        return;
    }
    const Json::Value &saved = VTRYJson::MemberOrNull(data, "groupList");
    if (saved.isArray()) {
        const int id = saved.empty() ? -1 : JsonIn(saved[0], "id", -1);
        // The mask and the saving status set by SlotSave stay up during this reload, and EndLoad
        // replaces them. An empty list gives -1, so that load ends without the message.
        LoadCamGroup(false, id);
        return;
    }
    // Nothing names the saved group: reload without a wish, so the list still shows it.
    SlotUnmask();
    m_bottomBar->SlotClearStatus();
    LoadCamGroup(true, -1);
}

void CameraGroupApp::SlotDelGroup()
{
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_group_camera_group_confirm_delete),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &CameraGroupApp::SlotConfirmDelGroup);
}

// Deletes all the selected groups with one request. The selection is read when the user agrees,
// not when the question is put.
void CameraGroupApp::SlotConfirmDelGroup()
{
    using namespace CameraGroupAppFile;
    const QModelIndexList indexes = m_groupList->GetSelectionIndexList();
    if (indexes.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "IndexList is empty.");
        return;
    }
    EnsureEditor();
    SlotMask(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    QStringList ids;
    for (const QModelIndex &index : indexes) {
        if (index.isValid())
            ids << QString::number(index.data(kRoleGroupId).toInt());
    }
    Json::Value params(Json::objectValue);
    // The ids travel as one comma-separated string: groups 3 and 7 become "3,7".
    params["id"] = ids.join(QLatin1Char(',')).toStdString();
    SendWebApi(QLatin1String(kApi), QStringLiteral("Delete"), kVersion, 0, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<CameraGroupApp>(this, &CameraGroupApp::DelCamGroupBack)));
}

void CameraGroupApp::DelCamGroupBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    EnsureEditor();
    // The status and the mask of the delete go first in both cases. A reload then sets its own,
    // and an error text stays visible.
    m_bottomBar->SlotClearStatus();
    SlotUnmask();
    if (success) {
        LoadCamGroup(true, -1);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "WebApi error.");
    ShowError(data);
}

// Tells whether the editor differs from the stored group, going from the cheap tests to the dear
// one: the fields, the number of cameras, then the cameras themselves.
bool CameraGroupApp::IsDirty()
{
    // Nothing was edited where no editor was made.
    if (!m_editor)
        return false;
    if (m_nameEdit->IsDirty() || m_descEdit->IsDirty())
        return true;
    // A new group has nothing stored to compare with, so one chosen camera is enough.
    if (m_shownGroup == -2)
        return m_picker->GetSelectedCamCount() > 0;
    if (m_shownGroup < 0 || m_shownGroup >= m_groups.size())
        return false;
    const QList<BorvDevInfo> &stored = m_groups.at(m_shownGroup).camList;
    // The equal sizes are also what the steps below rest on: if no chosen camera fails to find a
    // stored one of its own, none can be left over.
    if (m_picker->GetSelectedCamCount() != stored.size())
        return true;
    // Each chosen camera is looked up among the stored ones by its unique id and compared with
    // the one it finds, so an order change is no change. A unique id names one (server id, id)
    // pair, the key of the look-up. A stored list that names a camera twice is compared sorted.
    using namespace CameraGroupAppFile;
    QHash<quint64, int> storedAt;
    storedAt.reserve(stored.size());
    for (int i = 0; i < stored.size(); ++i)
        storedAt.insert(CameraKey(stored.at(i)), i);
    // Inserting a key twice keeps one entry, so a smaller table shows a repeated camera: three
    // stored cameras with one named twice give two entries.
    if (storedAt.size() != stored.size())
        return SortedListsDiffer(m_picker->GetSelectedCamList(), stored);
    // A stored camera matched once: a second chosen row of it leaves another one unmatched.
    std::vector<bool> matched(size_t(stored.size()), false);
    // With A and B stored and A chosen twice, the first A marks its place and the second finds it
    // taken, so the lists count as different although the sizes agree.
    const bool same = m_picker->VisitSelectedCams([&](const BorvDevInfo &camera) {
        const auto it = storedAt.constFind(CameraKey(camera));
        if (it == storedAt.constEnd() || matched[size_t(*it)] || !(camera == stored.at(*it)))
            return false;
        matched[size_t(*it)] = true;
        return true;
    });
    return !same;
}

void CameraGroupApp::SlotCheckClose()
{
    if (!IsDirty()) {
        BorvAppWindow::SlotClose();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // The base class's close is called directly, since going through SlotCheckClose would ask
    // again. With the window as context, the connection ends when the window does.
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this] { BorvAppWindow::SlotClose(); });
}
