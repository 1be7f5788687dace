/*
 * Fills a small fixed-size window's table from the home-mode store's record of one server and
 * sends the unbind requests its two buttons lead to. Data flows one way: the store's update signal
 * leads to UpdateTable, which rebuilds the rows from ReadDevices, and a successful request just
 * asks the store to load again. A click on a button passes through a question box to SlotUnbind or
 * SlotUnbindAll, then UnbindWebApi, and ends in UnbindCallback. m_reqId ties these together: while
 * it is non-zero a request runs, both buttons are grey and no second request goes out.
 */
#include "apps/homemode/HomeModeBindingDevWin.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HomeModeUtils.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/itemview/BorvHeaderView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/window/BorvMsgWidget.h"

namespace HomeModeBindingDevWinFile {
const char kApi[] = "BORV.Vantory.HomeMode.Mobile";
constexpr int kColumns = 3;

// The cut keeps one overlong text from swelling its cell and tool tip; a member that cannot be
// read as text gives the empty default.
QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, "")).left(HomeModeBindingDevWin::kMaxTextChars);
}

// The case-folded copy under Qt::UserRole is the key the table sorts by: "anna" comes before
// "Bob", although a plain comparison puts capitals first. The text shown keeps its case.
QStandardItem *Cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setData(text.toCaseFolded(), Qt::UserRole);
    item->setData(text, Qt::ToolTipRole);  // a long name is elided in its cell
    item->setData(int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    item->setEditable(false);
    return item;
}
}  // namespace HomeModeBindingDevWinFile

HomeModeBindingDevWin::HomeModeBindingDevWin(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_HOME_MODE_BINDING_DEV, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    // The order matters: InitSignal connects the buttons and the selection model that InitUi
    // makes, and RetranslateUi writes to them. UpdateTable comes last, so that a record the store
    // already holds shows without waiting for its next update.
    InitUi();
    InitSignal();
    RetranslateUi();
    UpdateTable();
}

void HomeModeBindingDevWin::InitUi()
{
    using namespace HomeModeBindingDevWinFile;
    const Skin *skin = GetSkinInstance();
    // Exactly these: no minimise or maximise button, not resizable.
    SetWindowFlag(WINDOW_FLAG_CLOSE | WINDOW_FLAG_SHADOW, false);
    setFixedSize(skin->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_SMALL));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *bar = new BorvButtonBar(GetContent());
    bar->SetLeftMargin(skin->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT));
    m_unbindBtn = new BorvButton(QString(), bar);
    m_unbindBtn->setEnabled(false);
    m_unbindAllBtn = new BorvButton(QString(), bar);
    bar->AddButton(m_unbindBtn);
    bar->AddButton(m_unbindAllBtn);

    m_table = new BorvMultiSelectTable(GetContent());
    m_model = new QStandardItemModel(0, kColumns, this);
    auto *header = new BorvHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(header);
    // Must happen before InitSignal: Qt's item views get a new selection model in setModel, so a
    // connection made earlier would stay on the old one and the Unbind button would not follow the
    // selection.
    m_table->setModel(m_model);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->SetUnsetCursorOnEmpty(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    header->setSectionsClickable(true);
    // Section -1 is Qt's value for no sort column. Set before sorting is switched on, it leaves
    // the rows in the order they were appended until a header is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->SetSortingEnabled(true, Qt::UserRole);
    m_table->SetMouseResizable(true);
    for (int column = 0; column < kColumns; ++column) {
        m_table->SetColumnStretch(column, 1);
    }

    QBoxLayout *layout = GetContentLayout();
    layout->addWidget(bar);
    layout->addWidget(m_table, 1);
    layout->addSpacing(10);
}

void HomeModeBindingDevWin::InitSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(m_unbindBtn, &QAbstractButton::clicked, this, &HomeModeBindingDevWin::SlotConfirmUnbind);
    connect(m_unbindAllBtn, &QAbstractButton::clicked, this, &HomeModeBindingDevWin::SlotConfirmUnbindAll);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HomeModeBindingDevWin::SlotUpdateBtnStatus);
    connect(GlobalStore::GetHomeModeInfo(), &HomeModeInfo::SigInfoUpdated, this,
            &HomeModeBindingDevWin::SlotUpdateTable);
}

void HomeModeBindingDevWin::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::home_mode_bound_devices_title));
    m_unbindBtn->setText(StrTable::LoadStr(StrTable::home_mode_unbind));
    m_unbindAllBtn->setText(StrTable::LoadStr(StrTable::home_mode_unbind_all));
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::vtry_common_common_name),
                                        StrTable::LoadStr(StrTable::vtry_common_device_info),
                                        StrTable::LoadStr(StrTable::vtry_common_common_user)});
    BorvAppWindow::RetranslateUi();
}

QVector<HomeModeBoundDevice> HomeModeBindingDevWin::ReadDevices(const Json::Value &info)
{
    using HomeModeBindingDevWinFile::Text;
    QVector<HomeModeBoundDevice> devices;
    const Json::Value &mobiles = VTRYJson::MemberOrNull(info, "geo_mobiles");
    if (!mobiles.isArray()) {
        return devices;
    }
    // The limit counts elements, not rows: of 1200 elements the first 1000 are looked at, and if 5
    // of those are not objects the result has 995 rows.
    const int count = qMin(int(mobiles.size()), kMaxRows);
    for (int i = 0; i < count; ++i) {
        const Json::Value &mobile = mobiles[i];
        if (!mobile.isObject()) {
            continue;
        }
        HomeModeBoundDevice device;
        device.mobileId = JsonIn(mobile, "mobile_id", 0);
        device.name = Text(mobile, "name");
        device.information = HomeModeUtils::GetMobileOsString(JsonIn(mobile, "os_type", 0)) + QLatin1Char(' ') +
                             Text(mobile, "glancer_version");
        device.user = Text(mobile, "user_name");
        devices.append(device);
    }
    return devices;
}

void HomeModeBindingDevWin::UpdateTable()
{
    using HomeModeBindingDevWinFile::Cell;
    // Takes out the rows only: QStandardItemModel::clear() would drop the header labels as well,
    // and those are set in RetranslateUi alone. The selection goes with the rows, so Unbind is
    // grey after a refill.
    m_model->removeRows(0, m_model->rowCount());
    for (const HomeModeBoundDevice &device : ReadDevices(GlobalStore::GetHomeModeInfo()->GetJson(GetCrvId()))) {
        QStandardItem *name = Cell(device.name);
        // The id sits on the first column's item and so moves with its row when a sort reorders
        // the table; UnbindWebApi reads it back from column 0 by the same role.
        name->setData(device.mobileId, kRoleMobileId);
        m_model->appendRow({name, Cell(device.information), Cell(device.user)});
    }
    // No device: said in words over the table.
    m_table->UpdateEmptyStyle(StrTable::LoadStr(StrTable::vtry_client_history_empty));
    // Called directly because a refill can change the row count without any change of selection,
    // and Unbind All depends on the row count.
    SlotUpdateBtnStatus();
}

void HomeModeBindingDevWin::SlotUpdateTable(int CrvId)
{
    // One store holds the records of several servers, so an update for another one must not
    // rebuild these rows and lose the selection.
    if (CrvId == GetCrvId()) {
        UpdateTable();
    }
}

void HomeModeBindingDevWin::SlotUpdateBtnStatus()
{
    const bool allowed = m_model->rowCount() > 0 && PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_HOME_MODE);
    const bool busy = m_reqId != 0;
    // With three rows, the edit right and nothing selected, Unbind All is enabled and Unbind is
    // not; selecting a row enables both, and a running request disables both.
    m_unbindBtn->setEnabled(allowed && !busy && m_table->selectionModel()->selectedRows().size() == 1);
    m_unbindAllBtn->setEnabled(allowed && !busy);
}

void HomeModeBindingDevWin::SlotConfirmUnbind()
{
    // The answer arrives later through SigYesClicked, and the row is read after Yes, not at the
    // click. If a refill has dropped the selection by then, UnbindWebApi finds no row and sends
    // nothing.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::home_mode_unbind_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &HomeModeBindingDevWin::SlotUnbind);
    }
}

void HomeModeBindingDevWin::SlotConfirmUnbindAll()
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::home_mode_unbind_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &HomeModeBindingDevWin::SlotUnbindAll);
    }
}

void HomeModeBindingDevWin::SlotUnbind()
{
    UnbindWebApi(false);
}

void HomeModeBindingDevWin::SlotUnbindAll()
{
    UnbindWebApi(true);
}

Json::Value HomeModeBindingDevWin::UnbindParams(bool all, int mobileId)
{
    Json::Value params(Json::objectValue);
    // The id plays no part when all is true: (false, 7) gives "7", (true, 7) gives "-1".
    params["id_list"] = all ? std::string("-1") : std::to_string(mobileId);
    return params;
}

void HomeModeBindingDevWin::UnbindWebApi(bool all)
{
    int mobileId = 0;
    if (!all) {
        const QModelIndexList rows = m_table->selectionModel()->selectedRows(0);
        if (rows.size() != 1) {
            return;
        }
        mobileId = rows.first().data(kRoleMobileId).toInt();
    }
    // The grey buttons alone do not rule out a second request, since a question box opened earlier
    // can still be answered. Without this check the new id would overwrite the one of the request
    // still running.
    if (m_reqId != 0) {
        return;
    }
    m_reqId = SendWebApi(QString::fromLatin1(HomeModeBindingDevWinFile::kApi), QStringLiteral("Unbind"), 1,
                         GetCrvId(), UnbindParams(all, mobileId),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HomeModeBindingDevWin>(
                             this, &HomeModeBindingDevWin::UnbindCallback)));
    // Has to follow the assignment above, as the buttons' state is worked out from m_reqId.
    SlotUpdateBtnStatus();
}

void HomeModeBindingDevWin::UnbindCallback(bool ok, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    // Cleared ahead of the success test, so that the buttons come back after a failure too and the
    // user can try again.
    m_reqId = 0;
    SlotUpdateBtnStatus();
    if (ok) {
        GlobalStore::GetHomeModeInfo()->Load(GetCrvId());
        return;
    }
    const QString message = GetErrorMsg(data);
    VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to unbind device, errmsg: %s", message.toUtf8().constData());
    BorvMsgWidget::ShowMsgBox(this, message, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
}
