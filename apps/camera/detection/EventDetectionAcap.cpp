/*
 * Shows a camera's applications in a table, with a box that makes an application an event source
 * and another that lets it trigger motion events. SetupForm filters the server's list, and
 * SetApplicationList fills the model along with two maps of saved values keyed by application
 * index. The dirty check, Revert and the live view button all work against those maps, not against
 * the boxes alone. A save sends all the rows; on success SaveDone copies what was sent into the
 * maps, then takes back the event setting of applications that the server could not enable. Hidden
 * columns carry the area kinds, configuration page and index that the buttons and the save need.
 */
#include "apps/camera/detection/EventDetectionAcap.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QResizeEvent>
#include <QSet>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/camera/detection/EventDetectionAcapDelegate.h"
#include "apps/camera/detection/EventDetectionAcapLvEdit.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/EventDetectionSave.h"
#include "apps/camera/editor/AbstractCameraEdit.h"
#include "apps/camera/record/CamDeviceInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"

namespace EventDetectionAcapFile {

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;  // 132
const QString kAxis = QStringLiteral("AXIS");
const QString kNo = QStringLiteral("no");
const QString kNotSupported = QStringLiteral("notsupported");
// Matched as whole strings, so the same two words in another order or with a space between them
// would not enable the live view button.
const QString kLineKinds = QStringLiteral("monitor_line,detected_line");
const QString kAreaKinds = QStringLiteral("include_area,detected_area");

// The value keeps its type in the display role, so a bool cell can be read back with toBool. The
// cell is not editable, which keeps Qt's text editor off it. The caller owns the item until
// appendRow gives it to the model.
QStandardItem *AcapCell(const QVariant &value)
{
    auto *item = new QStandardItem;
    item->setData(value, Qt::DisplayRole);
    item->setData(kCentred, Qt::TextAlignmentRole);
    item->setEditable(false);
    return item;
}

}  // namespace EventDetectionAcapFile

// The order matters: InitUi lays out the bar and the table made before it, and RetranslateUi
// writes to the buttons and the model. Changes are connected after that, so that building the page
// does not count as an edit.
EventDetectionAcap::EventDetectionAcap(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player)
    : QWidget(parent), m_tab(tab), m_player(player)
{
    InitButton();
    InitTable();
    InitUi();
    RetranslateUi();
    ConnectChanges(true);
    connect(m_table, &QAbstractItemView::clicked, this, &EventDetectionAcap::SlotUpdateLiveviewEditBtn);
    connect(m_liveViewBtn, &QAbstractButton::clicked, this, &EventDetectionAcap::SlotOpenLiveviewEdit);
    connect(m_webBtn, &QAbstractButton::clicked, this, &EventDetectionAcap::SlotOpenAcapWebEdit);
}

EventDetectionAcap::~EventDetectionAcap()
{
    // A reply must not reach the page after its destruction; 0 means that no save is on its way.
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
}

void EventDetectionAcap::InitButton()
{
    m_bar = new BorvButtonBar(this);
    m_liveViewBtn = new BorvButton(m_bar);
    m_webBtn = new BorvButton(m_bar);
    // Both stay off until SlotUpdateLiveviewEditBtn finds a valid current row.
    m_liveViewBtn->setEnabled(false);
    m_webBtn->setEnabled(false);
    m_bar->AddButton(m_liveViewBtn);
    m_bar->AddButton(m_webBtn);
}

void EventDetectionAcap::InitTable()
{
    m_table = new BorvTable(this);
    InitGridTableView(m_table, false);
    m_model = new QStandardItemModel(0, COL_COUNT, m_table);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_delegate = new EventDetectionAcapDelegate(m_table, m_table);
    m_table->setModel(m_model);
    m_table->setHorizontalHeader(m_header);
    m_table->setItemDelegate(m_delegate);
    // A resize mode can be set only on a section that exists, so the model and then the header
    // must be on the table by now. Fixed sections keep the user from dragging them;
    // UpdateHeaderWidth gives the widths.
    for (int column = COL_APPLICATION; column <= COL_TRIGGER_MOTION; ++column)
        m_header->setSectionResizeMode(column, QHeaderView::Fixed);
    m_header->setStretchLastSection(false);
    // Hidden columns remain in the model, where the slots and SaveParams read them by row.
    m_table->setColumnHidden(COL_LIVE_VIEW_EDIT, true);
    m_table->setColumnHidden(COL_CONFIG_PAGE, true);
    m_table->setColumnHidden(COL_INDEX, true);
    SetColumnHeaderCheckable(COL_AS_EVENT, m_model, false);
    SetColumnHeaderCheckable(COL_TRIGGER_MOTION, m_model, false);
}

void EventDetectionAcap::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_table, 1);
}

void EventDetectionAcap::RetranslateUi()
{
    m_liveViewBtn->setText(StrTable::LoadStr(StrTable::event_detection_acap_edit_live_view));
    m_webBtn->setText(StrTable::LoadStr(StrTable::event_detection_acap_web_ui));
    // The hidden columns get no title, as nobody sees their headers.
    const struct
    {
        int column;
        StrTable::StringID id;
    } headers[] = {{COL_APPLICATION, StrTable::vtry_common_application},
                   {COL_VERSION, StrTable::vtry_common_version},
                   {COL_INSTALLED, StrTable::event_detection_acap_installed},
                   {COL_AS_EVENT, StrTable::event_detection_acap_enable_on_vantory},
                   {COL_TRIGGER_MOTION, StrTable::event_detection_acap_trigger_motion_event}};
    for (const auto &header : headers)
        m_model->setHeaderData(header.column, Qt::Horizontal, StrTable::LoadStr(header.id), Qt::EditRole);
}

// Turned off while SetApplicationList swaps the rows, then on again. The kept handle removes just
// this connection and leaves the model's other receivers alone. Calls must alternate, since
// connecting twice would run the check twice and lose the first handle.
void EventDetectionAcap::ConnectChanges(bool connected)
{
    if (!connected) {
        disconnect(m_changes);
        return;
    }
    // Only the check values of the two box columns are changes: the delegate and the check-box
    // helper also write painting roles (tooltip areas, repaint triggers) into the model.
    m_changes = connect(m_model, &QAbstractItemModel::dataChanged, this,
                        [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles) {
                            // Tests for overlap, not equality: a change that spans the whole row
                            // passes because it covers the box columns, while one confined to the
                            // application name stops here.
                            if (bottomRight.column() < COL_AS_EVENT || topLeft.column() > COL_TRIGGER_MOTION)
                                return;
                            // In Qt an empty role list means that any role may have changed, so it
                            // has to pass.
                            if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole))
                                return;
                            SlotCheckShowHint();
                        });
}

// Folds two fields into one word for the column. With installed "no" the answer is "no", whatever
// supported says; otherwise a supported of "no" becomes "notsupported". So "no" in the column can
// be read as not installed, which the tooltips and the button rules depend on. Any other supported
// text is passed on as it is, empty when missing.
QString EventDetectionAcap::InstallState(const Json::Value &record)
{
    using namespace EventDetectionAcapFile;
    if (QString::fromStdString(JsonIn(record, "installed", "")) == kNo)
        return kNo;
    const QString supported = QString::fromStdString(JsonIn(record, "supported", ""));
    return supported == kNo ? kNotSupported : supported;
}

void EventDetectionAcap::SetupForm(const Json::Value &data)
{
    using namespace EventDetectionAcapFile;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "applicationList");
    QList<Json::Value> records;
    QSet<int> listed;
    if (list.isArray()) {
        for (const Json::Value &record : list) {
            if (!record.isObject() || IsApplicationVMD(record))
                continue;
            // The index names the application (the saved values are kept by it): a second
            // record of an index is dropped, or the page could never be clean.
            const int idx = JsonIn(record, "idx", -1);
            // A record without an index counts as -1, so at most one of those gets through.
            if (listed.contains(idx)) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Application index %d listed twice", idx);
                continue;
            }
            listed.insert(idx);
            // Tested after the duplicates are dropped, so they do not use up the limit. The record
            // that would exceed it and all those after it are left out.
            if (records.size() >= kMaxApplications) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Application list cut at %d records", kMaxApplications);
                break;
            }
            // Overwritten by each record kept, so the last one's vendor decides the columns and
            // widths of the whole table.
            m_vendor = QString::fromStdString(JsonIn(record, "vendor", ""));
            records.append(record);
        }
    }
    if (m_vendor != kAxis) {
        m_table->setColumnHidden(COL_VERSION, true);
        m_table->setColumnHidden(COL_INSTALLED, true);
    }
    SetApplicationList(records);
    UpdateHeaderWidth();
}

// Replaces the rows and the saved values together, so the page is clean afterwards. The records
// should already be free of repeated indexes, as SetupForm leaves them, because the maps hold one
// entry per index.
void EventDetectionAcap::SetApplicationList(const QList<Json::Value> &records)
{
    using namespace EventDetectionAcapFile;
    ConnectChanges(false);
    m_model->removeRows(0, m_model->rowCount());
    // A new list is the whole clean state: applications no longer listed go.
    m_savedAsEvent.clear();
    m_savedTriggerMotion.clear();
    for (const Json::Value &record : records) {
        const int idx = JsonIn(record, "idx", -1);
        const bool asEvent = JsonIn(record, "asEvent", false);
        const bool triggerMotion = JsonIn(record, "triggerMotion", false);
        const QString state = InstallState(record);
        QString kinds = QString::fromStdString(JsonIn(record, "liveViewEdit", ""));
        // The kinds may come under either spelling. The first wins whenever it is present, even if
        // its text is empty.
        if (!record.isMember("liveViewEdit"))
            kinds = QString::fromStdString(JsonIn(record, "live_view_edit", ""));
        QList<QStandardItem *> row;
        // The cells must follow the order of the COL_ constants: row[COL_INSTALLED] below and the
        // model lookups elsewhere find them by those numbers.
        row << AcapCell(QString::fromStdString(JsonIn(record, "application", "")))
            << AcapCell(QString::fromStdString(JsonIn(record, "version", ""))) << AcapCell(state) << AcapCell(asEvent)
            << AcapCell(triggerMotion) << AcapCell(kinds)
            << AcapCell(QString::fromStdString(JsonIn(record, "configurationPage", ""))) << AcapCell(idx);
        // Compares with the folded state, so an application that is both missing and unsupported
        // gets the advice to install it first.
        if (state == kNo) {
            QString tip = StrTable::LoadStr(StrTable::event_detection_acap_install_first);
            tip.replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::event_detection_acap_install));
            row[COL_INSTALLED]->setData(tip, Qt::ToolTipRole);
        } else if (state == kNotSupported) {
            row[COL_INSTALLED]->setData(StrTable::LoadStr(StrTable::event_detection_acap_not_supported_tip),
                                        Qt::ToolTipRole);
        }
        // Marks the cell for the delegate as a check box; whether it is checked is the bool in the
        // display role.
        row[COL_AS_EVENT]->setData(true, EventDetectionAcapDelegate::kCheckBoxRole);
        row[COL_TRIGGER_MOTION]->setData(true, EventDetectionAcapDelegate::kCheckBoxRole);
        m_model->appendRow(row);
        m_savedAsEvent[idx] = asEvent;
        m_savedTriggerMotion[idx] = triggerMotion;
    }
    ConnectChanges(true);
    // The rows and the saved values behind the buttons are new, so their state is worked out
    // again. Without a current row both go off.
    SlotUpdateLiveviewEditBtn(m_table->currentIndex());
}

void EventDetectionAcap::UpdateHeaderWidth()
{
    const int width = this->width();
    const bool axis = m_vendor == EventDetectionAcapFile::kAxis;
    m_table->setColumnWidth(COL_VERSION, int(width * 0.13));
    m_table->setColumnWidth(COL_INSTALLED, int(width * 0.13));
    m_table->setColumnWidth(COL_APPLICATION, int(width * (axis ? 0.24 : 0.34)));
    m_table->setColumnWidth(COL_AS_EVENT, int(width * (axis ? 0.25 : 0.33)));
    m_table->setColumnWidth(COL_TRIGGER_MOTION, int(width * (axis ? 0.25 : 0.33)));
}

bool EventDetectionAcap::IsChecked(int row, int column) const
{
    return m_model->index(row, column).data(Qt::DisplayRole).toBool();
}

// A value that differs makes the model emit dataChanged, so while the changes are connected this
// call also runs SlotCheckShowHint.
void EventDetectionAcap::SetChecked(int row, int column, bool checked)
{
    m_model->setData(m_model->index(row, column), checked, Qt::DisplayRole);
}

bool EventDetectionAcap::IsDirty()
{
    // Row by row: a row whose application has no saved entry is a change. (Comparing counts would
    // keep a list with two records of one index, or two without an index, dirty for good.)
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const int idx = m_model->index(row, COL_INDEX).data().toInt();
        if (!m_savedAsEvent.contains(idx))
            return true;
        if (m_savedAsEvent.value(idx, false) != IsChecked(row, COL_AS_EVENT) ||
            m_savedTriggerMotion.value(idx, false) != IsChecked(row, COL_TRIGGER_MOTION))
            return true;
    }
    return false;
}

// The changes stay connected, so each box that really flips runs the hint check again. Warnings
// sent along the way are followed by the empty text once the last differing box is back.
void EventDetectionAcap::Revert()
{
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const int idx = m_model->index(row, COL_INDEX).data().toInt();
        SetChecked(row, COL_AS_EVENT, m_savedAsEvent.value(idx, false));
        SetChecked(row, COL_TRIGGER_MOTION, m_savedTriggerMotion.value(idx, false));
    }
}

void EventDetectionAcap::SlotCheckShowHint()
{
    // A box checked and then unchecked is clean again, and the empty text is sent in place of the
    // warning.
    if (IsDirty())
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_save_to_obain_new_status), 0, 5000);
    else
        emit SigSetStatusWidget(3, QString(), 2, 0);
}

// Runs on a click, after a new list and after a successful save, since the answer depends on the
// row, the box and the saved value.
void EventDetectionAcap::SlotUpdateLiveviewEditBtn(const QModelIndex &index)
{
    using namespace EventDetectionAcapFile;
    if (!index.isValid()) {
        m_liveViewBtn->setEnabled(false);
        m_webBtn->setEnabled(false);
        return;
    }
    const int row = index.row();
    const int idx = m_model->index(row, COL_INDEX).data().toInt();
    const QString kinds = m_model->index(row, COL_LIVE_VIEW_EDIT).data().toString();
    // Everything but "no" counts as installed, "notsupported" included, so the web page of an
    // unsupported application can still be opened.
    const bool installed = m_model->index(row, COL_INSTALLED).data().toString() != kNo;
    // The saved value counts, not the box: a box checked but not saved leaves the button off.
    m_liveViewBtn->setEnabled((kinds == kLineKinds || kinds == kAreaKinds) && IsChecked(row, COL_AS_EVENT) &&
                              m_savedAsEvent.value(idx, false) && installed);
    m_webBtn->setEnabled(installed);
}

// Goes by the boxes as they stand, saved or not, so the names can be ahead of what the server
// knows.
QStringList EventDetectionAcap::GetTriggerMotionEvents() const
{
    QStringList names;
    const QString prefix = StrTable::LoadStr(StrTable::event_detection_acap) + QStringLiteral(" - ");
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsChecked(row, COL_TRIGGER_MOTION))
            names << prefix + m_model->index(row, COL_APPLICATION).data().toString();
    }
    return names;
}

Json::Value EventDetectionAcap::SaveParams() const
{
    Json::Value params(Json::objectValue);
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const int onHost = sources ? sources->GetCamIdOnHost(m_mediaInfo.serverId, m_mediaInfo.cameraId) : 0;
    // The save goes to server 0, so the camera needs the id it has there. If GetCamIdOnHost gives
    // 12, then 12 is sent; if it gives nothing above 0, a camera of server 0 sends its own id and
    // one of another server sends 0.
    params["camId"] = onHost > 0 ? onHost : (m_mediaInfo.serverId == 0 ? m_mediaInfo.cameraId : 0);
    Json::Value apps(Json::arrayValue);
    // One entry per row, in row order: ShowEnableFailed takes an entry's position as its row
    // number.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        Json::Value app(Json::objectValue);
        app["idx"] = m_model->index(row, COL_INDEX).data().toInt();
        app["asEvent"] = IsChecked(row, COL_AS_EVENT);
        app["triggerMotion"] = IsChecked(row, COL_TRIGGER_MOTION);
        app["application"] = m_model->index(row, COL_APPLICATION).data().toString().toStdString();
        apps.append(app);
    }
    params["AppData"] = apps;
    return params;
}

void EventDetectionAcap::Save()
{
    // This page has no field that could be invalid, hence true, and it passes no player to the
    // save.
    if (!EventDetectionSave::Begin(this, true, nullptr))
        return;
    EventDetectionSave::Send(this, QStringLiteral("AppParamSave"), 0, SaveParams(), &m_pendingSave,
                             &EventDetectionAcap::SaveDone);
}

// Takes the values from the parameters sent, not from the table, so a box changed while the save
// was on its way still counts as unsaved.
void EventDetectionAcap::CommitAppData(const Json::Value &appData)
{
    if (!appData.isArray())
        return;
    for (const Json::Value &app : appData) {
        const int idx = JsonIn(app, "idx", -1);
        if (idx == -1)
            continue;
        m_savedAsEvent[idx] = JsonIn(app, "asEvent", false);
        m_savedTriggerMotion[idx] = JsonIn(app, "triggerMotion", false);
    }
}

void EventDetectionAcap::SaveDone(bool success, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save call back, success = '%d', response = '%s'", int(success),
             VTRYJson::WriteRedacted(data).c_str());
    // A refused save leaves the maps alone, so the page stays dirty and can be saved again or
    // reverted.
    if (!success) {
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, 5000);
        return;
    }
    QList<int> failed;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "enableFailedAppIdxList");
    if (list.isArray()) {
        for (const Json::Value &idx : list) {
            // Entries that are not integers are skipped, and the list is kept to the number of
            // applications a page can hold.
            if (idx.isInt() && failed.size() < kMaxApplications)
                failed.append(idx.asInt());
        }
    }
    const Json::Value &appData = VTRYJson::MemberOrNull(params, "AppData");
    // Commits everything first; ShowEnableFailed then sets the failed applications back to false.
    // The other way round, this call would mark them as enabled again.
    CommitAppData(appData);
    if (AppSignaler *signaler = AppSignaler::GetInstance())
        signaler->NotifyEventDetectionChanged(m_mediaInfo.cameraId, m_mediaInfo.serverId);
    if (failed.isEmpty())
        emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, 5000);
    else
        ShowEnableFailed(failed, appData);
    // The live view button needs the saved value, which has just changed: an application checked
    // before the save can now be edited.
    SlotUpdateLiveviewEditBtn(m_table->currentIndex());
}

// Unchecks the applications that could not be enabled and names them in a message. Their
// trigger-motion values stay as they were sent.
void EventDetectionAcap::ShowEnableFailed(const QList<int> &failed, const Json::Value &appData)
{
    QStringList names;
    for (int idx : failed) {
        if (!appData.isArray())
            break;
        for (Json::ArrayIndex j = 0; j < appData.size(); ++j) {
            if (JsonIn(appData[j], "idx", -1) != idx)
                continue;
            // The map is set before the box because SetChecked runs the dirty check at once; in
            // the other order the row would briefly count as changed and raise the save warning.
            m_savedAsEvent[idx] = false;
            if (int(j) < m_model->rowCount())
                SetChecked(int(j), COL_AS_EVENT, false);
            // Names come from the server: escaped, since the message is rich text.
            names << QString::fromStdString(JsonIn(appData[j], "application", "")).toHtmlEscaped();
        }
    }
    // "A, B " before the full stop; an index the page did not send adds nothing.
    const QString joined = names.join(QStringLiteral(", ")) + QStringLiteral(" ");
    QString text = StrTable::LoadStr(StrTable::event_detection_acap_enable_failed);
    const QUrl console = CameraPageUrl(this, m_mediaInfo, QString());
    // {1} and {2} enclose the words that become the link. With no address to open, the markers go
    // and the words stay as plain text.
    if (console.isEmpty()) {
        text.remove(QStringLiteral("{1}")).remove(QStringLiteral("{2}"));
    } else {
        text = FillHyperText(text, console.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                             GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_HYPER_TEXT).name(),
                             QStringLiteral("{1}"), QStringLiteral("{2}"), 3);
    }
    // The names go in last, so a name that happens to contain "{1}" is not taken for a link
    // marker.
    text.replace(QStringLiteral("{0}"), joined);
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, BORV_ICON_TYPE(0), MSG_BTNS_OK);
    // The "web console" words are the camera's page: a click opens it (the box only reports it).
    if (box && !console.isEmpty())
        connect(box, &BorvMsgWidget::SigMsgLinkClick, this, [console](const QString &) { QDesktopServices::openUrl(console); });
    // Clears the status line, as the message box has already told the outcome.
    emit SigSetStatusWidget(3, QString(), 2, 0);
}

// Builds the http address from its parts instead of parsing one joined text, so no part can spill
// over into another. Any failure gives an empty URL, which the callers test for.
QUrl EventDetectionAcap::CameraPageUrl(const QString &host, int port, const QString &path, const QString &fragment)
{
    if (host.trimmed().isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.trimmed(), QUrl::StrictMode);
    // A host that is no host name or address (user info, a path, a port of its own) opens nothing.
    if (url.host().isEmpty() || !url.isValid())
        return QUrl();
    // A port outside 1 to 65535, such as 0 or 70000, is left out, and the URL then means http's
    // default port.
    if (port > 0 && port <= 65535)
        url.setPort(port);
    // DecodedMode takes the path literally: a "?" in it is encoded as %3F and does not start a
    // query. An empty path gives "/", the root page.
    url.setPath(QStringLiteral("/") + path, QUrl::DecodedMode);
    if (!fragment.isEmpty())
        url.setFragment(fragment, QUrl::DecodedMode);
    return url.isValid() ? url : QUrl();
}

QUrl EventDetectionAcap::CameraPageUrl(const QWidget *page, const sMediaInfo &media, const QString &path,
                                       const QString &fragment)
{
    // The editor's own record of the camera is the source of its address.
    for (const QWidget *level = page; level; level = level->parentWidget()) {
        auto *editor = dynamic_cast<const AbstractCameraEdit *>(level);
        CamInfo *info = editor ? const_cast<AbstractCameraEdit *>(editor)->GetCamInfo() : nullptr;
        // An editor without a host is passed over in favour of the stored list below. Port text
        // that is not a number becomes 0, which leaves the default port.
        if (info && !info->GetCamDeviceInfo().host.trimmed().isEmpty())
            return CameraPageUrl(info->GetCamDeviceInfo().host, info->GetCamDeviceInfo().port.toInt(), path, fragment);
        // The nearest editor is the one that holds this page, so editors further up are not asked.
        if (editor)
            break;
    }
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources)
        return QUrl();
    const BorvDevInfo camera =
        sources->GetCamInfo(media.serverId, media.serverId == 0 ? media.cameraId : 0, media.cameraId, 0);
    return CameraPageUrl(camera.host, camera.port, path, fragment);
}

void EventDetectionAcap::SlotOpenLiveviewEdit()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const QString title =
        m_model->index(row, COL_APPLICATION).data().toString() + QStringLiteral(" - ") + m_mediaInfo.cameraName;
    // The hidden column's text selects the kind of shape to edit; the button is enabled just for
    // the two known texts.
    const int type = EventDetectionAcapLvEdit::StrToSelectionType(m_model->index(row, COL_LIVE_VIEW_EDIT).data().toString());
    const int idx = m_model->index(row, COL_INDEX).data().toInt();
    EventDetectionAcapLvEdit *win = EventDetectionAcapLvEdit::OpenAcapLvEdit(this, m_player, idx, type, title, m_mediaInfo);
    if (win)
        win->ShowAsModalWindow(GetBaseWindow(this));
}

void EventDetectionAcap::SlotOpenAcapWebEdit()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    // An application without a configuration page still gets an address, the root page of the
    // camera.
    const QUrl url = CameraPageUrl(this, m_mediaInfo, m_model->index(current.row(), COL_CONFIG_PAGE).data().toString());
    if (url.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No address of the camera's web page");
        return;
    }
    QDesktopServices::openUrl(url);
}

// Hides the contents but not the page itself, so the page keeps its place in the layout.
void EventDetectionAcap::SetComponentVisible(bool visible)
{
    m_liveViewBtn->setVisible(visible);
    m_webBtn->setVisible(visible);
    m_table->setVisible(visible);
}

void EventDetectionAcap::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The columns may have been sized while the page was hidden and had another width.
    UpdateHeaderWidth();
}

void EventDetectionAcap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A page shown before its layout gave it a width would keep columns of no width.
    UpdateHeaderWidth();
}

QString EventDetectionAcap::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("event_detection_acap"));
}
