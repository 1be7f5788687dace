/*
 * Loads one log entry's detail and shows it in a table whose shape depends on the entry's log
 * type. The constructor reduces the type to a kind, and that kind decides the title, the headers
 * and how UpdateTable reads the reply. Each show sends a request; its callback stores the archive
 * name and the parsed detail in members, and UpdateTable rebuilds the rows from them. m_reqId is
 * non-zero while a request is out, so that a reload or the destructor can abort it.
 */
#include "apps/log/LogDetailWin.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include "apps/log/LogDetailDelegate.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/GridTableUtils.h"

namespace LogDetailWinFile {

// A detail larger than this is not parsed.
constexpr int kMaxDetailBytes = 1 << 20;
// The cap counts the rows of the whole table, not those of one camera, since the loops compare it
// with the model's row count.
constexpr int kMaxRows = 100000;

}  // namespace LogDetailWinFile

LogDetailWin::LogDetailWin(const QModelIndex &index)
{
    // With an invalid index the ids keep their zeros and the kind becomes 0; the window still
    // opens, but LoadLogDetail sends nothing.
    m_indexValid = index.isValid() && index.model() && index.row() >= 0 && index.column() >= 0;
    if (m_indexValid) {
        m_detailId = index.data(ROLE_DETAIL_ID).toInt();
        m_serverId = index.data(ROLE_SERVER_ID).toInt();
        m_timeText = index.data(ROLE_TIME_TEXT).toString();
        m_logType = index.data(ROLE_LOG_TYPE).toInt();
    }
    // The kind must be known before the title and InitUi, which both depend on it.
    m_kind = KindOfLogType(m_logType);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_SMALL));
    setAttribute(Qt::WA_DeleteOnClose);
    SetWindowFlag(13, true);
    SetTitle(GetDetailWinTitle());
    connect(this, &BorvWindow::SigCloseClicked, this, &QWidget::close);
    InitUi();
}

LogDetailWin::~LogDetailWin()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

int LogDetailWin::KindOfLogType(int logType)
{
    switch (logType) {
    case 0x1330015e: return 1;
    case 0x1330016d: return 2;
    case 0x13300160: return 3;
    case 0x1330016f: return 4;
    case 0x13300166: return 5;
    case 0x13300173: return 6;
    case 0x1330009c: return 7;
    case 0x1330017c:
    case 0x1330017d:
    case 0x1330017e:
    case 0x1330017f:
    case 0x1330018a: return 8;
    // An unlisted code falls back to kind 0, so it is shown as a files table under the deleted
    // recording title.
    default: return 0;
    }
}

bool LogDetailWin::IsFilesKind(int kind)
{
    return kind == 0 || kind == 2 || kind == 4 || kind == 8;
}

QString LogDetailWin::KindTitle(int kind)
{
    switch (kind) {
    case 1: return StrTable::LoadStr(StrTable::log_detail_locked_snapshot);
    case 2: return StrTable::LoadStr(StrTable::log_detail_locked_liveview);
    case 3: return StrTable::LoadStr(StrTable::log_detail_unlocked_snapshot);
    case 4: return StrTable::LoadStr(StrTable::log_detail_unlocked_liveview);
    case 5: return StrTable::LoadStr(StrTable::log_detail_deleted_liveview_layout);
    case 6: return StrTable::LoadStr(StrTable::log_detail_deleted_timeline_layout);
    case 7: return StrTable::LoadStr(StrTable::log_detail_deleted_snapshot);
    // Kinds 0 and 8 share this title; they differ in the header of the second column.
    default: return StrTable::LoadStr(StrTable::log_detail_deleted_recording);
    }
}

QString LogDetailWin::GetDetailWinTitle() const
{
    // Both texts go into one arg call, so a percent marker inside the first is not mistaken for
    // the place of the second.
    return StrTable::LoadStr(StrTable::log_detail_title).arg(KindTitle(m_kind), m_timeText);
}

void LogDetailWin::InitUi()
{
    m_model = new QStandardItemModel(0, 3, this);
    m_table = CreateGridBorvTable(this, false);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->setModel(m_model);
    m_delegate = new LogDetailDelegate(m_table, this);
    m_table->setItemDelegate(m_delegate);
    // The table already has its model here, so the stretch and visibility settings have three
    // columns to apply to.
    SetTableUi();
    m_table->SetMouseResizable(true);
    AddContent(m_table);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
}

void LogDetailWin::SetTableUi()
{
    if (IsDefaultTable()) {
        m_table->SetSortingEnabled(true, ROLE_SORT, {0});
        // The archive name is still empty when InitUi gets here, so the first header starts as the
        // server label. UpdateTable sets it again once the reply has told which one applies.
        m_model->setHorizontalHeaderLabels(
            {StrTable::LoadStr(m_archName.isEmpty() ? StrTable::vtry_common_wardex_server : StrTable::log_task_name),
             StrTable::LoadStr(m_kind == 8 ? StrTable::video_analytics_task : StrTable::vtry_common_cameras),
             StrTable::LoadStr(StrTable::log_file_name)});
        m_table->SetColumnStretch(0, 180);
        m_table->SetColumnStretch(1, 180);
        m_table->SetColumnStretch(2, 480);
        return;
    }
    m_table->SetSortingEnabled(true, ROLE_SORT, {});
    const bool layouts = m_kind == 5 || m_kind == 6;
    // The model keeps three columns in this shape too; the two without a label are hidden below,
    // and AppendRow's callers fill them with empty texts.
    m_model->setHorizontalHeaderLabels(
        {StrTable::LoadStr(layouts ? StrTable::liveview_liveview_layout : StrTable::log_file_name), QString(), QString()});
    m_table->SetColumnStretch(0, 840);
    m_table->SetColumnVisible(1, false);
    m_table->SetColumnVisible(2, false);
}

void LogDetailWin::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    LoadLogDetail();
}

void LogDetailWin::LoadLogDetail()
{
    if (!m_indexValid) {
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_WARNING, "Index is invalid.");
        return;
    }
    emit SigMask();
    Json::Value params(Json::objectValue);
    params["detail_id"] = m_detailId;
    // Showing the window again can find an earlier request still out. It is aborted before its id
    // is overwritten, so one reply at most is awaited.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    // The request is addressed to the server of the entry, whose detail id goes in the parameters.
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Log"), QStringLiteral("GetLogDetail"), 3, m_serverId, params,
                         QSharedPointer<Destructible>(), QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<LogDetailWin>(this, &LogDetailWin::LoadLogDatailCallback)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void LogDetailWin::LoadLogDatailCallback(bool ok, const Json::Value &reply, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    using namespace LogDetailWinFile;
    m_reqId = 0;
    if (ok) {
        m_archName = QString::fromStdString(JsonIn(reply, "arch_name", ""));
        const std::string text = JsonInWhole(reply, "json_detail", size_t(kMaxDetailBytes));
        // The old detail is dropped before parsing, so an empty or oversized reply gives an empty
        // table instead of the rows of the previous one.
        m_detail = Json::Value();
        // An empty result while the member itself holds text means that the size limit was
        // exceeded; a member that is missing or empty passes without a warning.
        if (text.empty() && !JsonIn(reply, "json_detail", "").empty()) {
            VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_WARNING, "jsonLogDetail larger than %d bytes", kMaxDetailBytes);
        } else if (!text.empty()) {
            VTRYJson::Parse(text, m_detail);
        }
        UpdateTable();
    } else {
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "LoadLogDatailCallback, errmsg: %s",
                 GetErrorMsg(reply).toUtf8().constData());
    }
    // Success and failure both end here, matching the SigMask sent by LoadLogDetail.
    emit SigUnmask();
}

void LogDetailWin::AppendRow(const QStringList &texts)
{
    QList<QStandardItem *> row;
    for (const QString &text : texts) {
        auto *item = new QStandardItem(text);
        // Sorting uses the case-folded text, so "B.mp4" and "b.mp4" rank the same while the cell
        // shows the original spelling.
        item->setData(text.toCaseFolded(), ROLE_SORT);
        item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        row.append(item);
    }
    m_model->appendRow(row);
}

void LogDetailWin::UpdateTable()
{
    using namespace LogDetailWinFile;
    // Removing the rows leaves columns and headers in place, which clearing the model would not.
    m_model->removeRows(0, m_model->rowCount());
    if (!IsDefaultTable()) {
        // The empty check also protects the access to element 0 below, because the non-const index
        // operator would add an element to an empty array.
        if (VTRYJson::Validate("{type: array, element: {type: object}}", m_detail) != 0 || m_detail.empty()) {
            VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_WARNING, "jsonLogDetail incorrect format");
            return;
        }
        // Only the first element counts in this shape: [{"name": ["Lobby", "Gate"]}] gives two
        // rows.
        const Json::Value &names = VTRYJson::MemberOrNull(m_detail[0], "name");
        if (!names.isArray()) {
            return;
        }
        for (Json::ArrayIndex i = 0; i < names.size() && m_model->rowCount() < kMaxRows; ++i) {
            if (names[i].isString()) {
                AppendRow({QString::fromStdString(names[i].asString()), QString(), QString()});
            }
        }
        return;
    }
    QString name = m_archName;
    // The archiving task's name takes precedence; the server's name is looked up only without one,
    // and stays empty if there is no server list.
    if (name.isEmpty()) {
        const BorvServerList *servers = GlobalStore::GetServerList();
        name = servers ? servers->GetServerInfo(m_serverId).GetName() : QString();
    }
    m_model->setHeaderData(
        0, Qt::Horizontal,
        StrTable::LoadStr(m_archName.isEmpty() ? StrTable::vtry_common_wardex_server : StrTable::log_task_name));
    if (!m_detail.isArray()) {
        return;
    }
    for (Json::ArrayIndex i = 0; i < m_detail.size(); ++i) {
        const Json::Value &element = m_detail[i];
        // An element of the wrong form is skipped, and the remaining ones still get their rows.
        if (!element.isObject()) {
            continue;
        }
        const QString camera = QString::fromStdString(JsonIn(element, "camName", ""));
        const Json::Value &files = VTRYJson::MemberOrNull(element, "fileList");
        if (!files.isArray()) {
            continue;
        }
        for (Json::ArrayIndex f = 0; f < files.size() && m_model->rowCount() < kMaxRows; ++f) {
            const std::string written = VTRYJson::Write(files[f], true);
            // The first and last characters of the written JSON are cut, which for a string are
            // its quotes: "a.mp4" is 7 characters long with them, and substr(1, 5) leaves a.mp4.
            // The size test keeps the unsigned subtraction from wrapping round on a shorter text.
            const QString text = written.size() >= 2 ? QString::fromStdString(written.substr(1, written.size() - 2))
                                                     : QString();
            AppendRow({name, camera, text});
        }
    }
}
