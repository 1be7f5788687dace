/*
 * Keeps the camera table of an archiving task as a source model, with a filter proxy between it
 * and the view. Rows come from the task's stored cameras or from a server listing; each rebuild
 * clears the rows, adds the "All Cameras" row first, then the cameras, then restores ticks and
 * commits them as the baseline for IsDirty. Row 0 is therefore the "All Cameras" row throughout,
 * and m_records runs parallel to the model rows. Ticks are read from the source model, so rows
 * hidden by the filter still count in Export, IsLegal and IsDirty.
 */
#include "apps/archiving/ArchivingCamerasPage.h"

#include <QHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/archiving/ArchivingPageMgr.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/mask/BorvLoadingMask.h"

namespace ArchivingCamerasPageFile {
// Stands in the id slot of the "All Cameras" row. CommitChange stores it like a camera id, so a
// change of that row's tick alone also makes the page dirty.
const int kAllId = -1;
const int kColumns = 4;
// Caps the loops over camera arrays and stored ids, so an oversized reply cannot grow the table
// without limit.
const int kMaxCameras = 100000;
// The members ExportRecord copies. "volumeSpace" is not among them: it feeds the table's size
// column but does not reach the exported record.
const char *const kRecordMembers[] = {"id",      "newName", "vendor", "model",   "firmware", "channel",
                                      "folder",  "ip",      "port",   "deleted", "status"};

// The proxy matches this text anywhere inside the id, so the minus sign is what keeps cameras with
// ids such as 1 or 21 from passing along with row 0.
QString AllFilter()
{
    return QString::number(kAllId);
}

// The array member of object, bounded; null when it is no array.
Json::ArrayIndex BoundedSize(const Json::Value &array)
{
    // Anything but an array counts as 0 entries, and an array of 250000 is read as 100000, so
    // callers can loop without a type check of their own.
    return array.isArray() ? std::min<Json::ArrayIndex>(array.size(), kMaxCameras) : 0;
}
}  // namespace ArchivingCamerasPageFile

ArchivingCamerasPage::ArchivingCamerasPage(QWidget *parent, ArchivingPageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    setFocusPolicy(Qt::ClickFocus);
    InitTable();
}

void ArchivingCamerasPage::InitTable()
{
    using namespace ArchivingCamerasPageFile;
    // Colours and texts are fetched once here because InsertItem needs them for each camera.
    m_presentColor = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    m_deletedColor = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
    m_unknownText = StrTable::LoadStr(StrTable::vtry_common_status_unknown);
    m_deletedText = QStringLiteral(" (") + StrTable::LoadStr(StrTable::camera_camera_deleted) + QLatin1Char(')');
    m_model = new QStandardItemModel(0, kColumns, this);
    m_model->setHorizontalHeaderLabels(
        {StrTable::LoadStr(StrTable::camera_camera_attr_name), StrTable::LoadStr(StrTable::vtry_common_ip_address),
         StrTable::LoadStr(StrTable::vtry_common_occupied) + QLatin1Char(' ') +
             StrTable::LoadStr(StrTable::archive_size_gb),
         StrTable::LoadStr(StrTable::vtry_common_choose)});
    SetColumnHeaderCheckable(ARCH_CAM_COL_SELECT, m_model, false);
    m_proxy = new QSortFilterProxyModel(this);
    // The filter changes only when "All Cameras" is ticked or unticked: ticks of 10,000 rows must
    // not re-filter row by row.
    m_proxy->setDynamicSortFilter(false);
    // The filter looks at the id held under this role in the name column, not at the camera name
    // on display.
    m_proxy->setFilterRole(Qt::UserRole);
    m_proxy->setFilterKeyColumn(ARCH_CAM_COL_NAME);
    m_proxy->setSourceModel(m_model);

    m_table = new BorvTable(this);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_delegate = new BorvTableDelegate(m_table);
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_proxy);
    m_table->SetItemDelegate(m_delegate);
    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setIconSize(QSize(24, 24));
    m_header->setSectionsClickable(false);
    m_table->SetMouseResizable(true);
    m_table->SetColumnWidth(ARCH_CAM_COL_NAME, 240);
    m_table->SetColumnWidth(ARCH_CAM_COL_IP, 150);
    m_table->SetColumnStretch(ARCH_CAM_COL_OCCUPIED, 130);
    m_table->SetColumnStretch(ARCH_CAM_COL_SELECT, 100);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table);

    // A tick in the header and a tick in a row take separate slots, but both end in
    // UpdateCheckAllUi when the "All Cameras" row is concerned.
    connect(m_header, &BorvCheckBoxHeaderView::SigToggled, this, &ArchivingCamerasPage::SlotHeaderChecked);
    connect(m_delegate->GetCheckBoxHelper(), &BorvCheckBoxDelegateHelper::SigToggled, this,
            &ArchivingCamerasPage::SlotUpdateCheckedUi);
}

void ArchivingCamerasPage::ClearRows()
{
    // The filter has to be lifted here: UpdateSelectedCam can only switch it on, so a filter left
    // from the previous rows would hide the new cameras.
    m_proxy->setFilterFixedString(QString());
    // Removing the rows keeps the column headers, which QStandardItemModel::clear would drop as
    // well.
    m_model->removeRows(0, m_model->rowCount());
    m_records.clear();
}

// Must run directly after ClearRows, since the rest of the class recognises this row by its
// position 0 and not by its id.
void ArchivingCamerasPage::InsertAllRow()
{
    using namespace ArchivingCamerasPageFile;
    const QColor color = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    QList<QStandardItem *> cells;
    const QString texts[] = {StrTable::LoadStr(StrTable::vtry_common_common_all_cameras), QStringLiteral("--"),
                             QStringLiteral("--")};
    for (const QString &text : texts) {
        cells.append(new QStandardItem(text));
    }
    auto *select = new QStandardItem;
    // A tick is a plain bool under the display role, not a Qt check state. Code that reads or sets
    // ticks has to use this role.
    select->setData(false, Qt::DisplayRole);
    cells.append(select);
    cells.first()->setData(kAllId, Qt::UserRole);
    for (QStandardItem *cell : qAsConst(cells)) {
        cell->setData(QVariant(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        cell->setData(color, Qt::ForegroundRole);
    }
    m_model->appendRow(cells);
    // The null record fills slot 0, so that the record of model row n is m_records[n].
    m_records.push_back(Json::Value());
}

// Members the entry lacks are written as null, so each record has the same set of names. The
// channel goes out twice, as "channel" and as "channel_id".
Json::Value ArchivingCamerasPage::ExportRecord(const Json::Value &entry)
{
    Json::Value record(Json::objectValue);
    for (const char *name : ArchivingCamerasPageFile::kRecordMembers) {
        record[name] = VTRYJson::MemberOrNull(entry, name);
    }
    record["channel_id"] = VTRYJson::MemberOrNull(entry, "channel");
    return record;
}

// Appends one camera row and its export record together, which keeps m_records in step with the
// model. With present false the row is drawn in the disabled colour, has the deleted suffix on its
// name, shows unknown space and cannot be ticked.
void ArchivingCamerasPage::InsertItem(const Json::Value &entry, bool present)
{
    QString name = QString::fromStdString(JsonIn(entry, "newName", ""));
    if (!present) {
        name += m_deletedText;
    }
    // The cloud vendor in any letter case: its cameras have no address of their own.
    const QString vendor = QString::fromStdString(JsonIn(entry, "vendor", ""));
    const QString ip = vendor.compare(QLatin1String("Netatmo"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("--")
                           : QString::fromStdString(JsonIn(entry, "ip", ""));
    const QString space = QString::fromStdString(JsonIn(entry, "volumeSpace", ""));
    // The space arrives as text: "1536.27" is shown as 1536.3, while empty or non-numeric text, or
    // a deleted camera, gives the unknown text.
    bool numeric = false;
    const double gigabytes = space.toDouble(&numeric);
    const QString occupied = present && !space.isEmpty() && numeric
                                 ? QString::number(gigabytes, 'f', 1)
                                 : m_unknownText;
    const QColor &color = present ? m_presentColor : m_deletedColor;
    QList<QStandardItem *> cells{new QStandardItem(name), new QStandardItem(ip), new QStandardItem(occupied),
                                 new QStandardItem};
    cells.at(ARCH_CAM_COL_SELECT)->setData(false, Qt::DisplayRole);
    // This flag makes UpdateSelectedCam and SetRowChecked pass over the row.
    cells.at(ARCH_CAM_COL_SELECT)->setData(!present, BORV_ROLE_CELL_DISABLED);
    // The id is kept as a number; code that compares it with the task's ids turns it into decimal
    // text first.
    cells.first()->setData(JsonIn(entry, "id", 0), Qt::UserRole);
    m_records.push_back(ExportRecord(entry));
    for (QStandardItem *cell : qAsConst(cells)) {
        cell->setData(QVariant(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        cell->setData(color, Qt::ForegroundRole);
    }
    m_model->appendRow(cells);
}

// The steps depend on their order: ticks need the rows in place, and the commit must come after
// the ticks, or an untouched page would report itself dirty. Without a manager only the "All
// Cameras" row is left.
void ArchivingCamerasPage::RebuildFromTask()
{
    ClearRows();
    InsertAllRow();
    const Json::Value cameras = m_mgr ? m_mgr->GetTaskCamListJson() : Json::Value();
    const Json::ArrayIndex count = ArchivingCamerasPageFile::BoundedSize(cameras);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        if (cameras[i].isObject()) {
            InsertItem(cameras[i], true);
        }
    }
    UpdateSelectedCam();
    CommitChange();
}

// Leaves m_listLoaded as it was, so a page first shown before the camera list arrives still puts
// up the loading mask.
void ArchivingCamerasPage::Import()
{
    RebuildFromTask();
}

// Serves when no listing is to be had from the source. The flag is set before the signal, so a
// slot that asks IsListLoaded gets true.
void ArchivingCamerasPage::LoadTaskCam()
{
    RebuildFromTask();
    m_listLoaded = true;
    emit SigListCamDone();
}

// Replaces the rows by the server's cameras, then appends stored cameras the server did not name.
// A failed listing keeps the rows but still sets the flag and emits the signal, because the mask
// put up by showEvent is taken off by that signal.
void ArchivingCamerasPage::ListCam(bool blSuccess, const Json::Value &reply)
{
    if (!blSuccess) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "Failed to list archiving camera");
    } else {
        ClearRows();
        InsertAllRow();
        const Json::Value &cameras = VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(reply, "data"), "cameras");
        const Json::ArrayIndex count = ArchivingCamerasPageFile::BoundedSize(cameras);
        // Ids are held as decimal text to match the strings GetTaskCamIds returns.
        QSet<QString> listed;
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            const Json::Value &entry = cameras[i];
            if (!entry.isObject()) {
                continue;
            }
            InsertItem(entry, true);
            listed.insert(QString::number(JsonIn(entry, "id", 0)));
        }
        if (m_mgr) {
            const QStringList stored = m_mgr->GetTaskCamIds();
            // The task's camera entries read once, by id (the first of an id wins).
            const Json::Value taskCameras = m_mgr->GetTaskCamListJson();
            QHash<QString, Json::ArrayIndex> byId;
            const Json::ArrayIndex storedCount = ArchivingCamerasPageFile::BoundedSize(taskCameras);
            for (Json::ArrayIndex i = 0; i < storedCount; ++i) {
                const Json::Value &camera = taskCameras[i];
                // An entry without an id would otherwise be indexed under the default 0.
                if (camera.isObject() && VTRYJson::FindMember(camera, "id")) {
                    const QString id = QString::number(JsonIn(camera, "id", 0));
                    if (!byId.contains(id)) {
                        byId.insert(id, i);
                    }
                }
            }
            // With stored ids 3, 5 and 9 and a reply that lists 3 and 9, only 5 gets a deleted
            // row, placed after the listed cameras and filled from the task's own entry.
            for (const QString &id : stored.mid(0, ArchivingCamerasPageFile::kMaxCameras)) {
                if (!listed.contains(id)) {
                    const auto found = byId.constFind(id);
                    InsertItem(found == byId.constEnd() ? Json::Value(Json::objectValue) : taskCameras[found.value()],
                               false);
                }
            }
        }
        UpdateSelectedCam();
        CommitChange();
    }
    m_listLoaded = true;
    emit SigListCamDone();
}

// Ticks the rows the stored task selects. It does nothing for a task being created, which starts
// without ticks.
void ArchivingCamerasPage::UpdateSelectedCam()
{
    if (!m_mgr || !m_mgr->IsEdit()) {
        return;
    }
    const int rows = m_model->rowCount();
    const QModelIndex first = m_model->index(0, ARCH_CAM_COL_SELECT);
    const QModelIndex last = m_model->index(rows - 1, ARCH_CAM_COL_SELECT);
    // The ticks are written with signals off and announced by one dataChanged over the column, so
    // the views do not react to each row.
    m_model->blockSignals(true);
    if (m_mgr->IsTaskSelAllCam()) {
        m_model->setData(first, true, Qt::DisplayRole);
    } else {
        const QStringList ids = m_mgr->GetTaskCamIds();
        // A set keeps the lookup cheap, as it is made once for each camera row.
        const QSet<QString> stored(ids.begin(), ids.end());
        for (int row = 1; row < rows; ++row) {
            const QModelIndex cell = m_model->index(row, ARCH_CAM_COL_SELECT);
            // Deleted rows are skipped here even though their ids are stored, so they do not enter
            // the committed selection.
            if (!cell.data(BORV_ROLE_CELL_DISABLED).toBool() &&
                stored.contains(QString::number(m_model->index(row, ARCH_CAM_COL_NAME).data(Qt::UserRole).toInt()))) {
                m_model->setData(cell, true, Qt::DisplayRole);
            }
        }
    }
    m_model->blockSignals(false);
    if (rows > 0) {
        emit m_model->dataChanged(first, last, {Qt::DisplayRole});
    }
    // Nothing else applies the filter on this path: SlotUpdateCheckedUi runs on user ticks and
    // SetRowChecked, not on model changes.
    if (IsRowChecked(0)) {
        SetFilterAll(true);
    }
}

// Setting the filter text makes the proxy filter again at once, even with dynamic filtering off.
void ArchivingCamerasPage::SetFilterAll(bool allOnly)
{
    m_proxy->setFilterFixedString(allOnly ? ArchivingCamerasPageFile::AllFilter() : QString());
}

// Copies the tick of row 0 to the rows below, in both directions: unticking "All Cameras" also
// clears each camera, including ones ticked one by one before.
void ArchivingCamerasPage::UpdateCheckAllUi()
{
    const int rows = m_model->rowCount();
    if (rows == 0) {
        return;
    }
    const bool all = IsRowChecked(0);
    // One change for the whole column: the views and the header take it in once.
    m_model->blockSignals(true);
    for (int row = 1; row < rows; ++row) {
        m_model->setData(m_model->index(row, ARCH_CAM_COL_SELECT), all, Qt::DisplayRole);
    }
    m_model->blockSignals(false);
    emit m_model->dataChanged(m_model->index(0, ARCH_CAM_COL_SELECT), m_model->index(rows - 1, ARCH_CAM_COL_SELECT),
                              {Qt::DisplayRole});
    // Comes after the ticks are set, so the rows that reappear on unticking already show their new
    // state.
    SetFilterAll(all);
}

// The column number is not used; the new state is read from row 0 of the model.
void ArchivingCamerasPage::SlotHeaderChecked(int)
{
    UpdateCheckAllUi();
}

// Takes an index of either model: the view's delegate works on the proxy, while SetRowChecked
// passes a source index. Ticks on other rows need no follow-up, as the model already holds them.
void ArchivingCamerasPage::SlotUpdateCheckedUi(QModelIndex Index)
{
    const QModelIndex source =
        Index.model() == m_proxy ? m_proxy->mapToSource(Index) : Index;
    if (source.isValid() && source.row() == 0) {
        UpdateCheckAllUi();
    }
}

// A row outside the model yields an invalid index with no data, which reads as unticked.
bool ArchivingCamerasPage::IsRowChecked(int row) const
{
    return m_model->index(row, ARCH_CAM_COL_SELECT).data(Qt::DisplayRole).toBool();
}

// Rows out of range and deleted rows are left alone. The slot is called by hand because a change
// of the model does not trigger it.
void ArchivingCamerasPage::SetRowChecked(int row, bool checked)
{
    const QModelIndex cell = m_model->index(row, ARCH_CAM_COL_SELECT);
    if (!cell.isValid() || cell.data(BORV_ROLE_CELL_DISABLED).toBool()) {
        return;
    }
    m_model->setData(cell, checked, Qt::DisplayRole);
    SlotUpdateCheckedUi(cell);
}

// With cameras 3, 5 and 9 and ticks on 3 and 9, "camIds" is "3,9" and "camInfo" holds those two
// records in row order.
Json::Value ArchivingCamerasPage::Export() const
{
    bool all = false;
    QStringList ids;
    Json::Value info(Json::arrayValue);
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (!IsRowChecked(row)) {
            continue;
        }
        if (row == 0) {
            all = true;
            // Row 0 is no camera: it adds neither an id nor its null record.
            continue;
        }
        const QModelIndex name = m_model->index(row, ARCH_CAM_COL_NAME);
        if (static_cast<size_t>(row) < m_records.size()) {
            info.append(m_records[static_cast<size_t>(row)]);
        }
        ids.append(QString::number(name.data(Qt::UserRole).toInt()));
    }
    Json::Value part(Json::objectValue);
    part["camIds"] = all ? std::string() : ids.join(QLatin1Char(',')).toStdString();
    part["camInfo"] = info.empty() ? Json::Value() : info;
    return part;
}

bool ArchivingCamerasPage::IsLegal() const
{
    const int rows = m_model->rowCount();
    // A lone "All Cameras" row means there are no cameras, so even a tick on it does not make the
    // page valid.
    if (rows <= 1) {
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        if (IsRowChecked(row)) {
            return true;
        }
    }
    return false;
}

// Compares each row's tick with the committed ids, so ticking a camera and unticking it again
// leaves the page clean.
bool ArchivingCamerasPage::IsDirty()
{
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const int id = m_model->index(row, ARCH_CAM_COL_NAME).data(Qt::UserRole).toInt();
        if (IsRowChecked(row) != m_committed.contains(id)) {
            return true;
        }
    }
    return false;
}

void ArchivingCamerasPage::CommitChange()
{
    m_committed.clear();
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (IsRowChecked(row)) {
            m_committed.insert(m_model->index(row, ARCH_CAM_COL_NAME).data(Qt::UserRole).toInt());
        }
    }
}

void ArchivingCamerasPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_listLoaded && m_mgr) {
        m_mgr->Mask();
        // Each show before the list is loaded comes through here again; the unique flag keeps one
        // connection, so UnMask runs once per signal. Unique connections work with member
        // functions but not with lambdas.
        connect(this, &ArchivingCamerasPage::SigListCamDone, m_mgr, &ArchivingPageMgr::UnMask,
                static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
    }
    // Applies to an existing one-time task only; while one is being created its cameras can still
    // be chosen. The flag keeps later shows from stacking a second mask.
    if (!m_oneTimeMaskShown && m_mgr && m_mgr->IsEdit() && m_mgr->IsOneTimeTask()) {
        // The camera choice of a one-time task is fixed once the task exists.
        m_oneTimeMaskShown = true;
        m_pageMask = new BorvLoadingMask(this);
        m_pageMask->Show(false);
    }
}

void ArchivingCamerasPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_pageMask) {
        // The mask is not in the layout, so its size has to follow the page by hand.
        m_pageMask->resize(size());
    }
}
