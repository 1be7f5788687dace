/*
 * Edits the rectangular motion areas of one camera with a list, a set of fields and drag regions
 * over a snapshot. Each list item carries its area's record in item roles; fields and regions are
 * working copies that UpdateControlWidget fills and CommitChange writes back once a save has
 * succeeded. Requests go through SendRoiRequest, which tracks one at a time, and their handlers
 * unmask the window and bring the list up to date. Rectangles are stored in ratio units from 0 to
 * kRatioMax and become pixels through the size of the shown picture, so they are converted again
 * when it changes.
 */
#include "apps/camera/detection/mdarea/RectangleMDAreaWindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyle>
#include <QVariant>

#include <cmath>

#include "apps/snapshot/SnapshotWidget.h"
#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "skin/Skin.h"
#include "store/BorvSortInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/WidgetUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/keyboard/KeyboardEnableType.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvDragRegion.h"
#include "widget/window/BorvMsgWidget.h"

namespace RectangleMDAreaWindowFile {

const char *const kRoiApi = "BORV.Vantory.Camera.Event";
// ROIs of one camera: more rows than this in a reply are not shown.
constexpr int kMaxRois = 1024;

// The member when the container is an object holding it, else null.
const Json::Value &RoiMember(const Json::Value &object, const char *key)
{
    // Static, because a reference to it is returned. A lookup in the null value gives null again,
    // so calls can be chained without checks between them.
    static const Json::Value null;
    if (!object.isObject())
        return null;
    // find() leaves the object as it is and returns a null pointer for a missing key.
    const Json::Value *found = object.find(key, key + std::strlen(key));
    return found ? *found : null;
}

int RoundHalfUp(double value)
{
    // Halves go upward: 2.5 gives 3 and -2.5 gives -2. The bound keeps the cast to int defined.
    return int(std::floor(qBound(-1.0e9, value, 1.0e9) + 0.5));
}

void UpdateDragRegionWinType(BorvDragRegion *region, int type)
{
    const QVariant current = region->property("WinType");
    // A region without the property yet gives an invalid value, which must not pass for type 0;
    // otherwise its first polish would be skipped.
    if (current.isValid() && current.toInt() == type)
        return;
    region->setProperty("WinType", type);
    // Style sheet rules that select on a property are not evaluated again when it changes;
    // polishing the region anew applies the new type's colours.
    region->style()->unpolish(region);
    region->style()->polish(region);
}

QString RoiBlankIfEmpty(const QString &text)
{
    // Qt shows no tool tip for an empty text, so an unnamed area gets a space.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

}  // namespace RectangleMDAreaWindowFile

// Parameters that are not an object are replaced by an empty one, so later lookups find nothing
// instead of meeting an unexpected type. The calls in the body depend on their order: InitSignal
// and Reset use widgets made by InitUi, and Load comes last because its reply fills the emptied
// list.
RectangleMDAreaWindow::RectangleMDAreaWindow(const int &cameraIdOnHost, const Json::Value &motionParams)
    : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr), m_camId(cameraIdOnHost),
      m_params(motionParams.isObject() ? motionParams : Json::Value(Json::objectValue))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(800);
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
    InitSignal();
    RetranslateUi();
    Reset();
    Load();
}

RectangleMDAreaWindow::~RectangleMDAreaWindow()
{
    // The callback targets this window, so a request still pending is aborted before the window
    // goes. The handlers set the id to 0, so a positive one means that no reply has come.
    if (m_reqId > 0)
        AbortReq(m_reqId);
}

// Offers sorting by name or by idx. AppendRoiToAddDelPanel fills both sort roles for each item,
// and CommitChange renews the name.
BorvAddDelGridPanel::SortMenuConfig RectangleMDAreaWindow::GetSortMenuConfig()
{
    BorvAddDelGridPanel::SortMenuConfig config;
    config.insert(0, qMakePair(StrTable::vtry_common_common_name, int(BORV_SORT_ROLE_NAME)));
    config.insert(1, qMakePair(StrTable::camera_md_area_default_order, int(BORV_SORT_ROLE_IDX)));
    return config;
}

// The order ties several things together: index k also selects the field, the label, the text in
// RetranslateUi and the item role ROLE_SENSITIVITY + k. The same keys are used in the camera's
// parameters and in an area's record. An index out of range gives an empty key.
const char *RectangleMDAreaWindow::ParamKey(int param)
{
    static const char *const kKeys[kParamCount] = {"sensitivity", "threshold", "history", "objectSize", "percentage"};
    return param >= 0 && param < kParamCount ? kKeys[param] : "";
}

bool RectangleMDAreaWindow::CanConvert(const QSize &picture)
{
    // The conversions divide by or scale with the size minus one, so a side of one pixel would
    // mean a division by zero.
    return picture.width() > 1 && picture.height() > 1;
}

// Scales by the size minus one because right() and bottom() are inclusive: in a picture 101 pixels
// wide, pixel 0 gives 0 and pixel 100 gives exactly kRatioMax. Each edge is rounded on its own. A
// picture that cannot be converted returns the rectangle unchanged, still in pixels, so callers
// check CanConvert first.
QRect RectangleMDAreaWindow::GetRatioAreaFromMDArea(const QRect &pixels, const QSize &picture)
{
    using namespace RectangleMDAreaWindowFile;
    if (!CanConvert(picture))
        return pixels;
    const double sx = double(kRatioMax) / (picture.width() - 1);
    const double sy = double(kRatioMax) / (picture.height() - 1);
    return QRect(QPoint(RoundHalfUp(pixels.left() * sx), RoundHalfUp(pixels.top() * sy)),
                 QPoint(RoundHalfUp(pixels.right() * sx), RoundHalfUp(pixels.bottom() * sy)));
}

// The reverse of GetRatioAreaFromMDArea, with the same size minus one: kRatioMax lands on the last
// pixel. When the picture has fewer pixels than there are ratio units, several ratio values share
// a pixel, so going to pixels and back can change a value. KeptRatioArea makes up for that.
QRect RectangleMDAreaWindow::GetMDAreaFromRatioArea(const QRect &ratio, const QSize &picture)
{
    using namespace RectangleMDAreaWindowFile;
    if (!CanConvert(picture))
        return ratio;
    const double sx = (picture.width() - 1) / double(kRatioMax);
    const double sy = (picture.height() - 1) / double(kRatioMax);
    return QRect(QPoint(RoundHalfUp(ratio.left() * sx), RoundHalfUp(ratio.top() * sy)),
                 QPoint(RoundHalfUp(ratio.right() * sx), RoundHalfUp(ratio.bottom() * sy)));
}

// Converts a region back to ratio units without rounding drift. Each edge still on the pixel where
// the stored value places it keeps that value, and only an edge that moved is computed anew.
// Dragging the right edge alone thus leaves left, top and bottom exactly as stored, however often
// the area is saved.
QRect RectangleMDAreaWindow::KeptRatioArea(const QRect &stored, const QRect &pixels, const QSize &picture)
{
    if (!CanConvert(picture))
        return stored;
    const QRect placed = GetMDAreaFromRatioArea(stored, picture);
    const QRect moved = GetRatioAreaFromMDArea(pixels, picture);
    return QRect(QPoint(pixels.left() == placed.left() ? stored.left() : moved.left(),
                        pixels.top() == placed.top() ? stored.top() : moved.top()),
                 QPoint(pixels.right() == placed.right() ? stored.right() : moved.right(),
                        pixels.bottom() == placed.bottom() ? stored.bottom() : moved.bottom()));
}

void RectangleMDAreaWindow::InitUi()
{
    QWidget *content = GetContent();
    m_panel = new BorvAddDelGridPanel(content, false, QStringLiteral("md_roi"), GetSortMenuConfig(), false);
    m_panel->setFixedWidth(220);
    m_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_panel->SetBtnEnabled(true, false, true);
    m_panel->GetListView()->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_nameEdit = new BorvLineEdit(content, VTYPE_NONE, true, 32);
    m_typeCombo = new BorvComboBox(content);
    // Other methods use the combo index itself as the window type, in the item role, the save
    // request and the WinType property. The order of these two entries is therefore part of the
    // data: index 0 is include, index 1 exclude.
    m_typeCombo->addItem(StrTable::LoadStr(StrTable::camera_md_area_include), WINDOW_TYPE_INCLUDE);
    m_typeCombo->addItem(StrTable::LoadStr(StrTable::camera_md_area_exclude), WINDOW_TYPE_EXCLUDE);
    m_nameLabel = new BorvElideLabel(content);
    m_typeLabel = new BorvElideLabel(content);
    for (int k = 0; k < kParamCount; ++k) {
        // A field is made for every parameter, shown or not; LoadMDParam decides later which ones
        // are visible.
        m_paramEdits[k] = new BorvLineEdit(content, VTYPE_NUMBER, false, 0);
        m_paramLabels[k] = new BorvElideLabel(content);
    }

    m_snapshotContainer = new QWidget(content);
    m_snapshotContainer->setObjectName(QStringLiteral("MDAreaSnapshotContainer"));
    auto *snapLayout = new QGridLayout(m_snapshotContainer);
    snapLayout->setContentsMargins(0, 0, 0, 0);
    snapLayout->setSpacing(0);
    // The outer rows and columns take the spare space, which keeps the snapshot centred in the
    // middle cell.
    snapLayout->setRowStretch(0, 1);
    snapLayout->setRowStretch(2, 1);
    snapLayout->setColumnStretch(0, 1);
    snapLayout->setColumnStretch(2, 1);
    m_snapshot = new SnapshotWidget(m_snapshotContainer);
    // Until ShowPicture gives it a size CanConvert fails, so PlaceRegion keeps the regions hidden.
    m_snapshot->setFixedSize(0, 0);
    // eventFilter needs the snapshot's resize events to move the regions along with the picture.
    m_snapshot->installEventFilter(this);
    snapLayout->addWidget(m_snapshot, 1, 1);

    auto *separator = new QWidget(content);
    separator->setFixedWidth(4);
    separator->setStyleSheet(QStringLiteral("QWidget{border-image:url(%1);}")
                                 .arg(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_LEFT)));

    m_bottomBar = new BorvBottomBar(content);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);

    auto *grid = new QGridLayout();
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(0);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 2);
    grid->addWidget(m_typeLabel, 1, 0);
    grid->addWidget(m_typeCombo, 1, 2);
    // The five parameters take rows 2 to 6, and the fixed rows follow from 7. One more parameter
    // would run into the spacer row, so the numbers below would have to move too.
    for (int k = 0; k < kParamCount; ++k) {
        grid->addWidget(m_paramLabels[k], 2 + k, 0);
        grid->addWidget(m_paramEdits[k], 2 + k, 2);
    }
    grid->setRowMinimumHeight(7, 8);
    grid->setRowMinimumHeight(8, 300);
    grid->addWidget(m_snapshotContainer, 8, 0, 1, 3);
    grid->setRowMinimumHeight(9, 8);
    grid->addWidget(m_bottomBar, 10, 0, 1, 3);
    grid->setColumnMinimumWidth(0, 100);
    grid->setColumnMinimumWidth(1, 20);
    grid->setColumnStretch(2, 1);

    QBoxLayout *layout = GetContentLayout(QBoxLayout::LeftToRight);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->addWidget(m_panel);
    layout->addSpacing(10);
    layout->addWidget(separator);
    layout->addSpacing(20);
    layout->addLayout(grid, 1);

    if (AppSignaler *signaler = AppSignaler::GetInstance())
        connect(signaler, &AppSignaler::SigPlayerBgColorChanged, this,
                &RectangleMDAreaWindow::SlotDesktopBgColorChange);
}

void RectangleMDAreaWindow::InitSignal()
{
    // The window's close signal and the bottom bar's Close button share one slot, so both ask
    // about unsaved changes.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &RectangleMDAreaWindow::SlotClose);
    connect(m_panel->GetListView(), &BorvAddDelListView::SigAfterSelectionEvent, this,
            &RectangleMDAreaWindow::SlotAfterSelectionEvent);
    connect(m_panel, &BorvAddDelGridPanel::SigAddBtnClicked, this, &RectangleMDAreaWindow::SlotAddRoi);
    connect(m_panel, &BorvAddDelGridPanel::SigDelBtnClicked, this, &RectangleMDAreaWindow::SlotDelRoi);
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RectangleMDAreaWindow::SlotWinTypeChanged);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QPushButton::clicked, this,
            &RectangleMDAreaWindow::SlotSaveRoi);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QPushButton::clicked, this,
            &RectangleMDAreaWindow::SlotClose);
}

void RectangleMDAreaWindow::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::camera_md_area_title));
    m_panel->RetranslateUi();
    const QString colon = QStringLiteral(":");
    m_nameLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_name) + colon);
    m_typeLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_type) + colon);
    // Same order as the keys in ParamKey; a different order would put a caption beside another
    // parameter's field.
    const StrTable::StringID labels[kParamCount] = {
        StrTable::camera_camera_summary_sensitivity, StrTable::camera_camera_event_threshold,
        StrTable::camera_camera_event_history, StrTable::camera_camera_event_objsize,
        StrTable::camera_camera_event_percentage};
    for (int k = 0; k < kParamCount; ++k) {
        m_paramLabels[k]->setText(StrTable::LoadStr(labels[k]) + colon);
        m_paramEdits[k]->SetKbdType(KEYBOARD_ENABLE_TYPE(8));
    }
    m_nameEdit->SetKbdType(KEYBOARD_ENABLE_TYPE(0));
    // Changes the texts in place instead of refilling the combo, so the current index, and with it
    // the window type, stays.
    m_typeCombo->setItemText(0, StrTable::LoadStr(StrTable::camera_md_area_include));
    m_typeCombo->setItemText(1, StrTable::LoadStr(StrTable::camera_md_area_exclude));
}

// Masks the window until LoadDone clears the status. The parameters come from the constructor's
// argument and are applied at once; the areas arrive later with the reply.
void RectangleMDAreaWindow::Load()
{
    SlotMask(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    LoadMDParam();
    LoadRoi();
}

void RectangleMDAreaWindow::LoadMDParam()
{
    using namespace RectangleMDAreaWindowFile;
    for (int k = 0; k < kParamCount; ++k) {
        const Json::Value &param = RoiMember(m_params, ParamKey(k));
        // Hides the label and the field together. A hidden field still holds its area's value, and
        // SlotSaveRoi sends it back with the others.
        const bool shown = JsonIn(param, "camCap", false);
        m_paramLabels[k]->setVisible(shown);
        m_paramEdits[k]->setVisible(shown);
        // A parameter without its range takes any number: a hidden field the user cannot reach
        // must not make every save invalid.
        if (HasJsonMember(param, "minValue") && HasJsonMember(param, "maxValue"))
            m_paramEdits[k]->SetIntRange(JsonIn(param, "minValue", 0), JsonIn(param, "maxValue", 0));
        else
            m_paramEdits[k]->RemoveIntRange();
    }
    // Must follow the loop: hidden rows change the height the content needs, and the window's
    // fixed height is taken from the size hint afterwards.
    GetContent()->adjustSize();
    setFixedHeight(sizeHint().height());
}

// Sends one request and remembers its id, aborting a pending one first, since there is a single id
// to track. Every handler sets m_reqId back to 0 at its start; otherwise the next request, or the
// destructor, would abort an id that is already finished.
int RectangleMDAreaWindow::SendRoiRequest(const char *method, const Json::Value &params,
                                          void (RectangleMDAreaWindow::*handler)(bool, const Json::Value &,
                                                                                 const Json::Value &,
                                                                                 QSharedPointer<Destructible>))
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
    m_reqId = SendWebApi(QString::fromLatin1(RectangleMDAreaWindowFile::kRoiApi), QString::fromLatin1(method), 1, 0,
                         params, QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<RectangleMDAreaWindow>(this, handler)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    return m_reqId;
}

void RectangleMDAreaWindow::LoadRoi()
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Send load roi webapi, params = '%s'", VTRYJson::Write(params).c_str());
    SendRoiRequest("RoiListPoll", params, &RectangleMDAreaWindow::LoadDone);
}

void RectangleMDAreaWindow::LoadDone(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    using namespace RectangleMDAreaWindowFile;
    m_reqId = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load callback, success = '%d', response = '%s'", int(success),
             VTRYJson::WriteRedacted(data).c_str());
    // A reply of another shape gives the null value here, which is no array, so it takes the error
    // path like a failed request.
    const Json::Value &list = RoiMember(data, "roiList");
    if (success && list.isArray()) {
        QString sortText = QString::fromStdString(JsonIn(data, "sortInfo", "idx,asc"));
        // Maps the sort key "id" to "idx" and keeps the rest: "id,desc" becomes "idx" plus
        // ",desc". The comma in the test keeps "idx,asc" from matching.
        if (sortText.startsWith(QLatin1String("id,")))
            sortText = QStringLiteral("idx") + sortText.mid(2);
        const BorvSortInfo sort(sortText);
        const int count = qMin(int(list.size()), kMaxRois);
        if (int(list.size()) > count)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Roi list of %u records cut to %d", list.size(), count);
        for (int k = 0; k < count; ++k)
            AppendRoiToAddDelPanel(list[k]);
        // The sorting is set after the rows are in. Revert then clears the selection, so the
        // window starts with no area chosen and its fields disabled.
        m_panel->SetSortRole(sort.GetRole());
        m_panel->SetSortOrder(sort.GetOrder());
        Revert();
    } else {
        BorvMsgWidget *box = PrepareBox(GetErrorMsg(data), false);
        box->ShowAsModalWindow(this);
    }
    // Runs after success and failure alike; without it the mask set by Load would stay after an
    // error.
    SlotClearStatus();
}

// Sets up the one message box that all notices and questions share. Callers connect their own Yes
// action after this call, because it removes the earlier ones.
BorvMsgWidget *RectangleMDAreaWindow::PrepareBox(const QString &text, bool question)
{
    if (!m_msgBox)
        m_msgBox = new BorvMsgWidget(this);
    // Disconnects every receiver of the three signals. Without this, the action of an earlier
    // question would still be attached: a Yes to losing changes could also run a deletion asked
    // about before.
    QObject::disconnect(m_msgBox, &BorvMsgWidget::SigOkClicked, nullptr, nullptr);
    QObject::disconnect(m_msgBox, &BorvMsgWidget::SigYesClicked, nullptr, nullptr);
    QObject::disconnect(m_msgBox, &BorvMsgWidget::SigNoClicked, nullptr, nullptr);
    m_msgBox->SetParam(ICON_TYPE_NONE, question ? MSG_BTNS_YES_NO : MSG_BTNS_OK, text, SCREEN_MASK_PRIORITY_NONE);
    m_msgBox->UpdateUI();
    BorvMsgWidget *box = m_msgBox;
    // The disconnects removed these closing connections too, so they are made again each time.
    // Slots run in the order of connection, so on Yes the box closes before the caller's action
    // starts.
    connect(box, &BorvMsgWidget::SigOkClicked, box, &QWidget::close);
    connect(box, &BorvMsgWidget::SigNoClicked, box, &QWidget::close);
    connect(box, &BorvMsgWidget::SigYesClicked, box, &QWidget::close);
    return box;
}

// Turns one record from the server into a list item that holds all of it in roles. Missing members
// get defaults, and values with a fixed range are bounded here, so code that reads the roles need
// not check them again.
void RectangleMDAreaWindow::AppendRoiToAddDelPanel(const Json::Value &roi)
{
    const QString name = QString::fromStdString(JsonIn(roi, "name", ""));
    auto *item = new QStandardItem();
    item->setData(name, Qt::DisplayRole);
    item->setData(RectangleMDAreaWindowFile::RoiBlankIfEmpty(name), Qt::ToolTipRole);
    item->setData(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR),
                  Qt::ForegroundRole);
    item->setData(QSize(0, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                                      SKIN_BORV_ADD_DEL_GRID_PANEL::LIST_ITEM_HEIGHT)),
                  Qt::SizeHintRole);
    // The idx, not the row, identifies an area: it keys m_regions and finds the item again
    // whatever the sorting. A record without one gets -1.
    const int idx = JsonIn(roi, "idx", -1);
    item->setData(idx, ROLE_IDX);
    // Keeps the type a valid combo index: 7 becomes 1 and -3 becomes 0.
    item->setData(qBound(0, JsonIn(roi, "windowType", 0), 1), ROLE_WINDOW_TYPE);
    // The parameter roles must be consecutive from ROLE_SENSITIVITY, in the order of ParamKey.
    for (int k = 0; k < kParamCount; ++k)
        item->setData(JsonIn(roi, ParamKey(k), 0), ROLE_SENSITIVITY + k);
    // Keeps each edge within 0 to kRatioMax, so the stored rectangle is converted to pixels inside
    // the picture.
    const auto edge = [&roi](const char *key) { return qBound(0, JsonIn(roi, key, 0), int(kRatioMax)); };
    item->setData(QRect(QPoint(edge("left"), edge("top")), QPoint(edge("right"), edge("bottom"))), ROLE_RECT);
    item->setData(name, BORV_SORT_ROLE_NAME);
    item->setData(idx, BORV_SORT_ROLE_IDX);
    m_panel->SetItem(m_panel->GetRowCnt(), item);
}

QList<QStandardItem *> RectangleMDAreaWindow::GetItemsInViewOrder() const
{
    QList<QStandardItem *> items;
    // The view's own model is walked, so the items come in the order shown rather than that of the
    // source rows.
    QAbstractItemModel *model = m_panel->GetListView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        items.append(m_panel->GetListView()->GetItem(model->index(row, 0)));
    return items;
}

// Null both when nothing is selected and when several items are. Callers rely on this: the fields
// describe one area, so only a single selection can be dirty, committed or saved.
QStandardItem *RectangleMDAreaWindow::SelectedItem() const
{
    const QList<QStandardItem *> items = m_panel->GetSelectedItemList();
    return items.size() == 1 ? items.first() : nullptr;
}

QRect RectangleMDAreaWindow::RegionPixelRect(const BorvDragRegion *region) const
{
    return region->geometry();
}

// Finds the region of an area, else takes a hidden one from the pool, else makes a new one. A
// pooled region keeps its signal connection and style sheet, which are set once at creation, but
// also its former place, tool tip, type and editable state. The caller sets all of these, as
// UpdateControlWidget does.
BorvDragRegion *RectangleMDAreaWindow::GetDragRegion(int idx)
{
    if (BorvDragRegion *region = m_regions.value(idx, nullptr))
        return region;
    BorvDragRegion *region = nullptr;
    if (!m_pool.isEmpty()) {
        region = m_pool.takeLast();
    } else {
        // Written out as rgba because QColor::name() leaves out the alpha, which would turn a
        // translucent fill opaque over the picture.
        auto colour = [](int key) {
            const QColor c = GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, key);
            return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
        };
        region = new BorvDragRegion(m_snapshot, m_snapshot);
        region->hide();
        connect(region, &BorvDragRegion::SigSelected, this, &RectangleMDAreaWindow::SlotMDAreaSelected);
        const QString border = colour(SKIN_CAMERA::MD_AREA_DRAG_REGION_BORDER_COLOR);
        // One sheet holds both looks and the WinType property selects between them: "0" is include
        // and "1" exclude. A type change thus needs only UpdateDragRegionWinType, not a new sheet.
        region->setStyleSheet(QStringLiteral("BorvDragRegion[WinType=\"0\"]{border: 2px solid %1;background: %2;}"
                                             "BorvDragRegion[WinType=\"1\"]{border: 2px solid %1;background: %3;}")
                                  .arg(border, colour(SKIN_CAMERA::MD_AREA_INCLUDE_REGION_BG_COLOR),
                                       colour(SKIN_CAMERA::MD_AREA_EXCLUDE_REGION_BG_COLOR)));
    }
    m_regions.insert(idx, region);
    return region;
}

void RectangleMDAreaWindow::PlaceRegion(BorvDragRegion *region, const QStandardItem *item)
{
    // Nothing is placed on a picture too small to convert: the region waits for the picture.
    const QSize picture = m_snapshot->size();
    if (!CanConvert(picture)) {
        region->hide();
        return;
    }
    region->setGeometry(GetMDAreaFromRatioArea(item->data(ROLE_RECT).toRect(), picture));
    // Follows each geometry change made in this class.
    region->UpdateResizeRegion();
    region->show();
    // The region placed last is on top, so with several areas selected the later items cover the
    // earlier ones where they overlap.
    region->raise();
}

// Brings buttons, fields and regions in line with the current selection. One item fills the fields
// and gets an editable region; several items show their regions only, with the fields disabled;
// none hides everything. The fields are overwritten from the item, so unsaved edits are lost: a
// caller that may meet some has to ask the user first.
void RectangleMDAreaWindow::UpdateControlWidget()
{
    // Starts as all regions in use and loses those of the selected items, so whatever is left at
    // the end is hidden. It is a copy, so GetDragRegion can add to m_regions meanwhile.
    QMap<int, BorvDragRegion *> rest = m_regions;
    const QList<QStandardItem *> items = m_panel->GetSelectedItemList();
    // The picture size for which the regions are now placed; eventFilter needs it to tell a moved
    // region from an untouched one.
    m_placedSize = m_snapshot->size();
    if (items.isEmpty()) {
        m_panel->SetBtnEnabled(true, false, true);
        SetControlWidgetEnabled(false);
    } else if (items.size() == 1) {
        QStandardItem *item = items.first();
        m_panel->SetBtnEnabled(true, true, true);
        SetControlWidgetEnabled(true);
        m_nameEdit->setText(item->data(Qt::DisplayRole).toString());
        {
            // Keeps the index change from reaching SlotWinTypeChanged; the region's type is set
            // below, once the region is known.
            const QSignalBlocker block(m_typeCombo);
            m_typeCombo->setCurrentIndex(item->data(ROLE_WINDOW_TYPE).toInt());
        }
        for (int k = 0; k < kParamCount; ++k)
            m_paramEdits[k]->setText(QString::number(item->data(ROLE_SENSITIVITY + k).toInt()));
        // Makes the values just loaded the baseline, so IsDirty does not take them for edits.
        CommitControlWidgetChange();
        const int idx = item->data(ROLE_IDX).toInt();
        BorvDragRegion *region = GetDragRegion(idx);
        PlaceRegion(region, item);
        region->SetEditable(true);
        region->setToolTip(QString());
        RectangleMDAreaWindowFile::UpdateDragRegionWinType(region, item->data(ROLE_WINDOW_TYPE).toInt());
        rest.remove(idx);
    } else {
        m_panel->SetBtnEnabled(true, true, true);
        SetControlWidgetEnabled(false);
        for (QStandardItem *item : items) {
            const int idx = item->data(ROLE_IDX).toInt();
            BorvDragRegion *region = GetDragRegion(idx);
            PlaceRegion(region, item);
            region->SetEditable(false);
            // The name field is disabled when several areas are shown, so the tool tip tells the
            // regions apart.
            region->setToolTip(RectangleMDAreaWindowFile::RoiBlankIfEmpty(item->data(Qt::DisplayRole).toString()));
            RectangleMDAreaWindowFile::UpdateDragRegionWinType(region, item->data(ROLE_WINDOW_TYPE).toInt());
            rest.remove(idx);
        }
    }
    for (BorvDragRegion *region : rest)
        region->hide();
}

void RectangleMDAreaWindow::SetControlWidgetEnabled(bool enabled)
{
    m_nameEdit->setEnabled(enabled);
    m_typeCombo->setEnabled(enabled);
    for (BorvLineEdit *edit : m_paramEdits)
        edit->setEnabled(enabled);
    m_bottomBar->GetButton(BOTTOM_BTN_SAVE)->setEnabled(enabled);
    // Enabling ends here, as UpdateControlWidget fills the fields from the item next. Disabling
    // goes on to replace the values, so no former area's data stays visible.
    if (enabled)
        return;
    const QString none = QStringLiteral("--");
    m_nameEdit->setText(none);
    for (BorvLineEdit *edit : m_paramEdits)
        edit->setText(none);
    {
        const QSignalBlocker block(m_typeCombo);
        m_typeCombo->setCurrentIndex(-1);
    }
    // Without this the "--" texts and the empty type would count as edits.
    CommitControlWidgetChange();
}

// Makes the shown values the new baseline for the controls' IsDirty and removes the mark of a
// refused input. It leaves the list item alone; writing to that is the work of CommitChange.
void RectangleMDAreaWindow::CommitControlWidgetChange()
{
    m_nameEdit->SetLegal(true);
    m_nameEdit->CommitChange();
    m_typeCombo->SetLegal(true);
    m_typeCombo->CommitChange();
    for (BorvLineEdit *edit : m_paramEdits) {
        edit->SetLegal(true);
        edit->CommitChange();
    }
}

// Tells whether the single selected area differs from its item, in the fields first and then in
// the region's place. With no selection or several items there is nothing to edit, so the answer
// is false.
bool RectangleMDAreaWindow::IsDirty()
{
    QStandardItem *item = SelectedItem();
    if (!item)
        return false;
    if (m_nameEdit->IsDirty() || m_typeCombo->IsDirty())
        return true;
    for (BorvLineEdit *edit : m_paramEdits) {
        if (edit->IsDirty())
            return true;
    }
    const BorvDragRegion *region = m_regions.value(item->data(ROLE_IDX).toInt(), nullptr);
    const QSize picture = m_snapshot->size();
    if (!region || !CanConvert(picture))
        return false;
    // Compared in pixels, through the same conversion that placed the region, so an untouched one
    // is equal. Converting the region to ratio units instead could report a change that is only
    // rounding.
    return RegionPixelRect(region) != GetMDAreaFromRatioArea(item->data(ROLE_RECT).toRect(), picture);
}

// Writes the fields and the region into the selected item, after the server has accepted them. It
// reads the selection and the controls as they are at that moment, so they must still be those the
// request was built from.
void RectangleMDAreaWindow::CommitChange()
{
    QStandardItem *item = SelectedItem();
    if (!item)
        return;
    const QString name = m_nameEdit->text();
    item->setData(name, Qt::DisplayRole);
    item->setData(RectangleMDAreaWindowFile::RoiBlankIfEmpty(name), Qt::ToolTipRole);
    item->setData(m_typeCombo->currentIndex(), ROLE_WINDOW_TYPE);
    for (int k = 0; k < kParamCount; ++k)
        item->setData(m_paramEdits[k]->text().toInt(), ROLE_SENSITIVITY + k);
    BorvDragRegion *region = m_regions.value(item->data(ROLE_IDX).toInt(), nullptr);
    const QSize picture = m_snapshot->size();
    if (region && CanConvert(picture)) {
        // Computed from the old stored rectangle before the role is overwritten, so edges that
        // were not moved keep their exact values.
        const QRect ratio = KeptRatioArea(item->data(ROLE_RECT).toRect(), RegionPixelRect(region), picture);
        item->setData(ratio, ROLE_RECT);
        // The region snaps to what the ratio units express.
        region->setGeometry(GetMDAreaFromRatioArea(ratio, picture));
        region->UpdateResizeRegion();
    }
    // The sort role is separate from the displayed name; left as it was, sorting by name would go
    // by the old one.
    item->setData(name, BORV_SORT_ROLE_NAME);
    CommitControlWidgetChange();
}

// Drops the selection and, through UpdateControlWidget, all unsaved edits, without asking.
void RectangleMDAreaWindow::Revert()
{
    m_panel->GetListView()->clearSelection();
    UpdateControlWidget();
}

// Empties the list and puts all regions back into the pool. Clearing the map matters: an area
// loaded later with the same idx would otherwise find the old region. Afterwards nothing is
// selected, so IsDirty is false and the window can close without a question.
void RectangleMDAreaWindow::Reset()
{
    m_panel->Clear();
    UpdateControlWidget();
    for (auto it = m_regions.constBegin(); it != m_regions.constEnd(); ++it) {
        it.value()->hide();
        m_pool.append(it.value());
    }
    m_regions.clear();
}

void RectangleMDAreaWindow::SlotClearStatus()
{
    m_bottomBar->SlotClearStatus();
    SlotUnmask();
}

void RectangleMDAreaWindow::SlotMDAreaSelected()
{
    auto *region = qobject_cast<BorvDragRegion *>(sender());
    // Looks up the idx by region. A sender of another type or a region not in the map gives -1,
    // and the click is ignored.
    const int idx = m_regions.key(region, -1);
    if (idx < 0)
        return;
    const QModelIndex index = m_panel->GetItem(idx, ROLE_IDX);
    if (!index.isValid())
        return;
    // The row is found through the idx because the list may be sorted, so an idx says nothing
    // about a position.
    m_panel->SetSelectItem(index.row());
    UpdateControlWidget();
}

// Runs when the view has already changed its selection, and takes that change back until it is
// clear that no edits are lost. Example: area A is selected and the user picks B. The selection
// returns to A, so that IsDirty compares the fields with A's item; then B is selected again, at
// once or after a Yes. After a No, A simply stays selected.
void RectangleMDAreaWindow::SlotAfterSelectionEvent(const QItemSelection &selected, const QItemSelection &deselected)
{
    QItemSelectionModel *model = m_panel->GetListView()->selectionModel();
    m_pendingSelected = selected;
    m_pendingDeselected = deselected;
    {
        // The signals are blocked so that taking the change back does not count as another
        // selection change.
        const QSignalBlocker block(model);
        model->select(deselected, QItemSelectionModel::Select);
        model->select(selected, QItemSelectionModel::Deselect);
    }
    // With its signals blocked the model tells the view nothing, so the repaint is asked for here.
    m_panel->GetListView()->viewport()->update();
    if (!IsDirty()) {
        SlotConfirmSelectionChanged();
        return;
    }
    BorvMsgWidget *box = PrepareBox(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), true);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &RectangleMDAreaWindow::SlotConfirmSelectionChanged);
    box->ShowAsModalWindow(this);
}

// Applies the change that SlotAfterSelectionEvent took back, then loads the fields and regions for
// it. This is where edits of the former area are dropped.
void RectangleMDAreaWindow::SlotConfirmSelectionChanged()
{
    QItemSelectionModel *model = m_panel->GetListView()->selectionModel();
    {
        const QSignalBlocker block(model);
        model->select(m_pendingSelected, QItemSelectionModel::Select);
        model->select(m_pendingDeselected, QItemSelectionModel::Deselect);
    }
    // Cleared so that the same change cannot be applied twice.
    m_pendingSelected.clear();
    m_pendingDeselected.clear();
    m_panel->GetListView()->viewport()->update();
    UpdateControlWidget();
}

// Recolours the region as a preview; the item keeps its old type until CommitChange. Index -1,
// which stands for no single area, is ignored.
void RectangleMDAreaWindow::SlotWinTypeChanged()
{
    QStandardItem *item = SelectedItem();
    if (!item || m_typeCombo->currentIndex() < 0)
        return;
    if (BorvDragRegion *region = m_regions.value(item->data(ROLE_IDX).toInt(), nullptr))
        RectangleMDAreaWindowFile::UpdateDragRegionWinType(region, m_typeCombo->currentIndex());
}

void RectangleMDAreaWindow::SlotAddRoi()
{
    using namespace RectangleMDAreaWindowFile;
    // A missing limit counts as 0, which refuses every new area. With a limit of 4, a list of 3
    // may grow and a list of 4 may not. It is tested before the question about unsaved changes, so
    // nobody gives up edits for an addition that is then refused.
    const int limit = JsonIn(RoiMember(m_params, "camRoi"), "regionNumMax", 0);
    if (m_panel->GetRowCnt() >= limit) {
        PrepareBox(StrTable::LoadStr(StrTable::camera_md_area_limit), false)->ShowAsModalWindow(this);
        return;
    }
    if (!IsDirty()) {
        SlotConfirmAddRoi();
        return;
    }
    BorvMsgWidget *box = PrepareBox(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), true);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &RectangleMDAreaWindow::SlotConfirmAddRoi);
    box->ShowAsModalWindow(this);
}

// Sends only the camera id; the new area's record comes back in the reply. The fields are not
// touched yet, so edits of the current area survive if the request fails.
void RectangleMDAreaWindow::SlotConfirmAddRoi()
{
    SlotMask(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    SendRoiRequest("RoiAdd", params, &RectangleMDAreaWindow::AddDone);
}

void RectangleMDAreaWindow::AddDone(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_reqId = 0;
    // Has to come before the warning below, since clearing the status afterwards would remove it.
    SlotClearStatus();
    const Json::Value &roi = RectangleMDAreaWindowFile::RoiMember(data, "roi");
    if (success && roi.isObject()) {
        AppendRoiToAddDelPanel(roi);
        // The new ROI's row: with the list sorted it need not be the last one.
        const QModelIndex added = m_panel->GetItem(JsonIn(roi, "idx", -1), ROLE_IDX);
        // Falls back to the last row when the reply's idx is not found in the list.
        m_panel->SetSelectItem(added.isValid() ? added.row() : m_panel->GetRowCnt() - 1);
        UpdateControlWidget();
    } else {
        m_bottomBar->SlotShowWarning(GetErrorMsg(data), 5000);
    }
}

// Asks about the deletion only, not about unsaved edits, which go with the deleted area.
void RectangleMDAreaWindow::SlotDelRoi()
{
    BorvMsgWidget *box = PrepareBox(StrTable::LoadStr(StrTable::vtry_common_confirm_delete), true);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &RectangleMDAreaWindow::SlotConfirmDelRoi);
    box->ShowAsModalWindow(this);
}

void RectangleMDAreaWindow::SlotConfirmDelRoi()
{
    QStringList idxList;
    // Sent as one comma-separated text: areas 3 and 7 give "3,7".
    for (QStandardItem *item : m_panel->GetSelectedItemList())
        idxList.append(QString::number(item->data(ROLE_IDX).toInt()));
    if (idxList.isEmpty())
        return;
    SlotMask(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    params["idxList"] = idxList.join(QLatin1Char(',')).toStdString();
    SendRoiRequest("RoiDel", params, &RectangleMDAreaWindow::DelDone);
}

void RectangleMDAreaWindow::DelDone(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_reqId = 0;
    SlotClearStatus();
    if (success)
        RemoveRoiFromAddDelPanel();
    else
        m_bottomBar->SlotShowWarning(GetErrorMsg(data), 5000);
}

// Removes the items selected now, not the ids that were sent, so the selection must not change
// between the request and its reply.
void RectangleMDAreaWindow::RemoveRoiFromAddDelPanel()
{
    QList<int> rows;
    for (QStandardItem *item : m_panel->GetSelectedItemList()) {
        const int idx = item->data(ROLE_IDX).toInt();
        // take() gives null for an area that never had a region. A region that exists goes back to
        // the pool hidden, ready for another area.
        if (BorvDragRegion *region = m_regions.take(idx)) {
            region->hide();
            m_pool.append(region);
        }
        rows.append(item->row());
    }
    // Highest row first, so that a removal does not shift the rows still to come: of rows 2 and 5,
    // removing 2 first would turn 5 into 4. They are rows of the source model, from which they are
    // removed below.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QStandardItemModel *model = m_panel->GetListView()->GetSourceModel();
    for (int row : rows)
        model->removeRow(row);
    UpdateControlWidget();
}

void RectangleMDAreaWindow::SlotSaveRoi()
{
    // Every field checked; the first refused one takes the focus, its range beside it.
    BorvLineEdit *refused = m_nameEdit->Validate() == REASON_NONE ? nullptr : m_nameEdit;
    // Goes on after the first refusal so that every field is validated, while only the first
    // refused one is kept for the focus.
    for (BorvLineEdit *edit : m_paramEdits) {
        if (edit->Validate() != REASON_NONE && !refused)
            refused = edit;
    }
    if (refused) {
        BorvInvalidField::Reveal(refused);
        m_bottomBar->SlotShowWarning(BorvInvalidField::Message(refused), BorvStatusWidget::kStatusShowMs);
        return;
    }
    QStandardItem *item = SelectedItem();
    if (!item) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cannot save multiple roi");
        return;
    }
    // With no difference from the item, no request is sent and the user is told so.
    if (!IsDirty()) {
        m_bottomBar->SlotShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    SlotMask(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    Json::Value roi(Json::objectValue);
    // The whole record goes out, changed or not, as the single element of a list.
    roi["idx"] = item->data(ROLE_IDX).toInt();
    roi["name"] = m_nameEdit->text().toStdString();
    roi["windowType"] = m_typeCombo->currentIndex();
    for (int k = 0; k < kParamCount; ++k)
        roi[ParamKey(k)] = m_paramEdits[k]->text().toInt();
    QRect ratio = item->data(ROLE_RECT).toRect();
    const BorvDragRegion *region = m_regions.value(item->data(ROLE_IDX).toInt(), nullptr);
    // Before a picture can be converted the stored rectangle goes out unchanged.
    if (region && CanConvert(m_snapshot->size()))
        ratio = KeptRatioArea(ratio, RegionPixelRect(region), m_snapshot->size());
    roi["left"] = ratio.left();
    roi["top"] = ratio.top();
    roi["right"] = ratio.right();
    roi["bottom"] = ratio.bottom();
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    params["roiList"] = Json::Value(Json::arrayValue);
    params["roiList"].append(roi);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Send save roi web api, params = '%s'", VTRYJson::Write(params).c_str());
    SendRoiRequest("RoiListSave", params, &RectangleMDAreaWindow::SaveDone);
}

void RectangleMDAreaWindow::SaveDone(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_reqId = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save roi callback, success = '%d', response = '%s'", int(success),
             VTRYJson::WriteRedacted(data).c_str());
    // Only unmasks, unlike the other handlers: the saving status is replaced below by the success
    // or the warning.
    SlotUnmask();
    if (success) {
        m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
        // Commits only on success. After a failure the item keeps its old values and the fields
        // stay dirty, so the user can save again or is asked before losing them.
        CommitChange();
    } else {
        m_bottomBar->SlotShowWarning(GetErrorMsg(data), 5000);
    }
}

void RectangleMDAreaWindow::SlotClose()
{
    if (!IsDirty()) {
        // Also runs before close() in the answer to the question below; since the window has
        // Qt::WA_DeleteOnClose, closing it also deletes it.
        Reset();
        close();
        return;
    }
    BorvMsgWidget *box = PrepareBox(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), true);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this]() {
        Reset();
        close();
    });
    box->ShowAsModalWindow(this);
}

// Colour values 0 and -1 select the light background and 1 the dark one; any other value is logged
// and leaves the present colour.
void RectangleMDAreaWindow::UpdateSnapshotBgColor(int colour)
{
    int key = -1;
    if (colour == 0 || colour == -1)
        key = SKIN_CAMERA::MD_AREA_BG_COLOR_LIGHT;
    else if (colour == 1)
        key = SKIN_CAMERA::MD_AREA_BG_COLOR_DARK;
    if (key < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled player background color = '%d'", colour);
        return;
    }
    m_snapshotContainer->setStyleSheet(
        QStringLiteral("QWidget{background: %1;}").arg(GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, key).name()));
}

void RectangleMDAreaWindow::ShowPicture(const QImage &image, bool fit)
{
    // Fits the picture into the container with its proportions kept: 1600 × 900 in a space of 400
    // × 300 becomes 400 × 225.
    const QImage scaled =
        fit ? image.scaled(m_snapshotContainer->size(), Qt::KeepAspectRatio, Qt::FastTransformation) : image;
    m_snapshot->m_Image = scaled;
    const qreal ratio = scaled.devicePixelRatio() > 0 ? scaled.devicePixelRatio() : 1.0;
    // Widget sizes are logical pixels, so an image of 200 × 100 with a device pixel ratio of 2
    // gives 100 × 50. This is also the size that all area conversions use, and changing it
    // triggers the resize handling in eventFilter.
    m_snapshot->setFixedSize(qRound(scaled.width() / ratio), qRound(scaled.height() / ratio));
    m_snapshot->update();
}

void RectangleMDAreaWindow::SlotSetSnapshotImg(bool ok, QImage image)
{
    m_snapshotOk = ok && !image.isNull();
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    const int preference = settings ? settings->GetPlayerBgColor() : 0;
    if (m_snapshotOk) {
        UpdateSnapshotBgColor(preference);
        // From here on a colour change touches only the background, as SlotDesktopBgColorChange
        // returns before it loads the placeholder.
        m_showingSnapshot = true;
        ShowPicture(image, true);
    } else {
        // A failed snapshot goes through the colour slot, which shows the placeholder, or keeps a
        // snapshot that is already on display.
        SlotDesktopBgColorChange(preference);
    }
}

void RectangleMDAreaWindow::SlotDesktopBgColorChange(int colour)
{
    UpdateSnapshotBgColor(colour);
    if (m_showingSnapshot)
        return;
    int key = -1;
    if (colour == 0 || colour == -1)
        key = SKIN_BORV_PLAYER::ICON_CAMERA_DISCONNECTED_GRAY_M;
    else if (colour == 1)
        key = SKIN_BORV_PLAYER::ICON_CAMERA_DISCONNECTED_BLACK_M;
    if (key < 0)
        return;
    // The placeholder keeps its own size (in logical pixels).
    const QPixmap placeholder = LoadSkinPixmap(
        DpiUtils::GetImageDprReplacedPath(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_PLAYER, key), 0));
    if (!placeholder.isNull())
        ShowPicture(placeholder.toImage(), false);
}

bool RectangleMDAreaWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The shown rectangles follow the picture when it changes size: an unchanged one is placed
    // from its stored rectangle again, a moved one keeps its place in ratio units.
    if (watched == m_snapshot && event->type() == QEvent::Move) {
        for (BorvDragRegion *region : qAsConst(m_regions))
            region->UpdateResizeRegion();
    }
    if (watched == m_snapshot && event->type() == QEvent::Resize) {
        const QSize now = m_snapshot->size();
        // Read before m_placedSize is replaced: the regions still stand where the old size put
        // them, so only that size can interpret their pixels.
        const QSize before = m_placedSize;
        m_placedSize = now;
        if (CanConvert(now)) {
            for (QStandardItem *item : m_panel->GetSelectedItemList()) {
                BorvDragRegion *region = m_regions.value(item->data(ROLE_IDX).toInt(), nullptr);
                if (!region)
                    continue;
                const QRect stored = item->data(ROLE_RECT).toRect();
                QRect ratio = stored;
                // A region that differs from its stored place was moved by the user, so its
                // present place is converted with the old size. A left edge at pixel 50 of 101
                // thus comes to about 100 of 201. The item is not written, so the edit still
                // counts as unsaved.
                if (CanConvert(before) && region->isVisible() &&
                    RegionPixelRect(region) != GetMDAreaFromRatioArea(stored, before))
                    ratio = GetRatioAreaFromMDArea(RegionPixelRect(region), before);
                region->setGeometry(GetMDAreaFromRatioArea(ratio, now));
                region->UpdateResizeRegion();
                // Regions that PlaceRegion left hidden for want of a usable picture appear here,
                // once the picture has its size.
                region->show();
                region->raise();
            }
        }
    }
    // The event is passed on in every case; the filter reacts to it without consuming it.
    return BorvBaseWindow::eventFilter(watched, event);
}
