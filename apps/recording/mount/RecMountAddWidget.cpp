#include "apps/recording/mount/RecMountAddWidget.h"

#include <QGridLayout>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStandardItemModel>

#include "apps/recording/mount/RecMountController.h"
#include "core/DateTimeFormatter.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"

namespace RecMountAddWidgetFile {

constexpr int kCheckRole = 256;
constexpr int kRecordRole = 257;

QStandardItem *Cell(const QString &text, const QVariant &key)
{
    auto *item = new QStandardItem(text);
    item->setData(key, kCheckRole);
    item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    item->setEditable(false);
    return item;
}

QString Utf8(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

}  // namespace RecMountAddWidgetFile

Json::Value RecMountAddWidget::SelectArchives(const QList<Json::Value> &checked,
                                              const std::function<bool(const QString &)> &mounted,
                                              VALIDATE_RESULT &result)
{
    Json::Value archives(Json::arrayValue);
    for (const Json::Value &record : checked) {
        if (mounted && mounted(RecMountAddWidgetFile::Utf8(record, "expid"))) {
            result = VALIDATE_ALREADY_MOUNTED;
            return Json::Value();
        }
        Json::Value accepted = record.isObject() ? record : Json::Value(Json::objectValue);
        accepted["checked"] = true;
        archives.append(accepted);
    }
    if (archives.empty()) {
        result = VALIDATE_NONE_CHECKED;
        return Json::Value();
    }
    result = VALIDATE_OK;
    return archives;
}

RecMountAddWidget::RecMountAddWidget(RecMountController *controller) : m_controller(controller)
{
    using namespace RecMountAddWidgetFile;
    auto skin = [](int key) { return GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, key); };
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING, SKIN_RECORDING::MOUNT_ADD_WIDGET_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::rec_mount_wizard));
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(8, 20, 8, 0);
    grid->setColumnStretch(0, skin(SKIN_RECORDING::MOUNT_ADD_FORM_LABEL_STRETCH));
    grid->setColumnStretch(1, skin(SKIN_RECORDING::MOUNT_ADD_FORM_EDIT_STRETCH));
    grid->setColumnStretch(2, skin(SKIN_RECORDING::MOUNT_ADD_FORM_SPACE_STRETCH));
    grid->setSpacing(skin(SKIN_RECORDING::MOUNT_ADD_FORM_GRID_SPACING));
    auto *desc = new BorvElideLabel(content);
    desc->setText(StrTable::LoadStr(StrTable::rec_mount_add_desc));
    auto *sourceLabel = new BorvElideLabel(content);
    sourceLabel->setText(LoadStrColon(StrTable::vtry_common_source));
    m_source = new BorvComboBox(content);
    auto *shareLabel = new BorvElideLabel(content);
    shareLabel->setText(LoadStrColon(StrTable::rec_storage_shared_folder));
    m_share = new BorvComboBox(content);
    m_share->SetEmptyText(StrTable::LoadStr(StrTable::cam_archiving_import_msg_no_select));
    auto *recLabel = new BorvElideLabel(content);
    recLabel->setText(LoadStrColon(StrTable::rec_mount_recording));
    const bool cmsHost = CmsUtil::IsCmsHost();
    desc->setVisible(!cmsHost);
    sourceLabel->setVisible(cmsHost);
    m_source->setVisible(cmsHost);
    grid->addWidget(desc, 0, 0, 1, -1);
    grid->addWidget(sourceLabel, 1, 0);
    grid->addWidget(m_source, 1, 1);
    grid->addWidget(shareLabel, 2, 0);
    grid->addWidget(m_share, 2, 1);
    grid->addWidget(recLabel, 3, 0);

    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels({QString(), StrTable::LoadStr(StrTable::vtry_common_common_name),
                                        StrTable::LoadStr(StrTable::vtry_common_cameras),
                                        StrTable::LoadStr(StrTable::rec_mount_start_date_time),
                                        StrTable::LoadStr(StrTable::rec_mount_stop_date_time)});
    auto *tableArea = new QWidget(content);
    auto *stack = new QStackedLayout(tableArea);
    stack->setStackingMode(QStackedLayout::StackAll);
    SetColumnHeaderCheckable(0, m_model);
    m_table = new BorvMultiSelectTable(tableArea);
    auto *header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    header->SetOperateRole(kCheckRole);
    m_table->setHorizontalHeader(header);
    m_table->setModel(m_model);
    auto *delegate = new BorvTableDelegate(m_table);
    delegate->SetCheckBoxRole(kCheckRole);
    m_table->SetItemDelegate(delegate);
    m_table->SetSortingEnabled(true, kCheckRole, {0});
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->SetUnsetCursorOnEmpty(true);
    for (int column = 0; column < 4; ++column)
        m_table->SetColumnStretch(column, 1);
    m_table->SetColumnWidth(0, skin(SKIN_RECORDING::MOUNT_ADD_CHK_COLUMN_WIDTH));
    m_table->SetMouseResizable(true, {0});
    m_hint = new BorvHintPanel(tableArea);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->SetText(StrTable::LoadStr(StrTable::rec_mount_no_archive));
    stack->addWidget(m_table);
    stack->addWidget(m_hint);
    grid->addWidget(tableArea, 4, 0, 1, -1);
    grid->setRowStretch(4, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    FillServerInfo();
    if (m_controller) {
        m_shareStore = m_controller->GetShareFolderStore();
        m_backupStore = m_controller->GetBackEnumStore();
        connect(m_controller, &RecMountController::SigSaveMountDone, this, &RecMountAddWidget::SlotAddDone);
        connect(m_shareStore.data(), &BorvWebApiStore::SigLoad, this, &RecMountAddWidget::SlotShareListDone);
        connect(m_backupStore.data(), &BorvWebApiStore::SigLoad, this, &RecMountAddWidget::SlotBackEnumDone);
    }
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &RecMountAddWidget::SlotOk);
    connect(m_source, QOverload<const QString &>::of(&QComboBox::currentIndexChanged), this,
            &RecMountAddWidget::SlotSourceCmbChange);
    connect(m_share, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RecMountAddWidget::SlotShareCmbChange);
}

RecMountAddWidget::~RecMountAddWidget()
{
    if (m_sambaReqId > 0)
        AbortReq(m_sambaReqId);
    if (m_shareStore)
        m_shareStore->AbortWebapi();
    if (m_backupStore)
        m_backupStore->AbortWebapi();
}

void RecMountAddWidget::FillServerInfo()
{
    const QSignalBlocker blocker(m_source);
    m_source->clear();
    m_source->addItem(StrTable::LoadStr(StrTable::vtry_common_local_host), 0);
    if (CmsUtil::IsCmsHost()) {
        if (const BorvServerList *servers = GlobalStore::GetServerList()) {
            const QMap<int, BorvServerInfo> recs = servers->GetRecServMap();
            for (auto it = recs.cbegin(); it != recs.cend(); ++it)
                m_source->addItem(it.value().GetName(), it.key());
        }
    }
    m_source->setCurrentIndex(0);
}

void RecMountAddWidget::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    SlotSourceCmbChange(StrTable::LoadStr(StrTable::vtry_common_local_host));
}

int RecMountAddWidget::GetSelectedCrvId() const
{
    return m_source->GetCurrentData(0).toInt();
}

QString RecMountAddWidget::GetSelectedShare() const
{
    return m_share->GetCurrentData().toString();
}

void RecMountAddWidget::SetMask(WIDGET_STATUS_ID id)
{
    SlotMask(true);
    SlotShowStatus(id);
}

void RecMountAddWidget::ClearMask()
{
    SlotUnmask();
    SlotClearStatus();
}

void RecMountAddWidget::SlotSourceCmbChange(const QString &strServName)
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    const bool accepted = strServName == StrTable::LoadStr(StrTable::vtry_common_local_host) ||
                          (servers && servers->IsRecServNormal(strServName));
    if (!accepted) {
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(this,
                                      StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed)
                                          .replace(QLatin1String("{0}"), strServName),
                                      ICON_TYPE_NONE, MSG_BTNS_OK);
        if (box) {
            connect(box, &BorvMsgWidget::SigOkClicked, this, [this] {
                const int index = m_source->findData(m_committedSource);
                if (index >= 0)
                    m_source->setCurrentIndex(index);
            });
        }
        return;
    }
    m_committedSource = GetSelectedCrvId();
    if (!m_shareStore)
        return;
    SetMask(STATUS_LOADING);
    m_shareStore->SetCrvId(GetSelectedCrvId());
    m_shareStore->Load(Json::Value(Json::objectValue), nullptr);
}

void RecMountAddWidget::SlotShareListDone(const BorvWebApiStore *, const RecordPtrList &Records)
{
    m_share->setUpdatesEnabled(false);
    m_share->clear();
    {
        const QSignalBlocker blocker(m_share);
        for (const QSharedPointer<Record> &record : Records) {
            if (record)
                m_share->addItem(RecMountAddWidgetFile::Utf8(record->data, "display"),
                                 RecMountAddWidgetFile::Utf8(record->data, "value"));
        }
        m_share->setCurrentIndex(m_share->findData(QStringLiteral("public")));
    }
    m_share->setUpdatesEnabled(true);
    if (m_share->GetCurrentData().toString() == QLatin1String("public"))
        SlotShareCmbChange();
    ClearMask();
}

void RecMountAddWidget::SlotShareCmbChange()
{
    const QVariant folder = m_share->GetCurrentData();
    if (!folder.isValid() || !m_backupStore) {
        SlotBackEnumDone(nullptr, {});
        return;
    }
    SetMask(STATUS_LOADING);
    m_backupStore->SetCrvId(GetSelectedCrvId());
    Json::Value params(Json::objectValue);
    params["shareName"] = folder.toString().toStdString();
    m_backupStore->Load(params, nullptr);
}

void RecMountAddWidget::AddRow(const Json::Value &record)
{
    using namespace RecMountAddWidgetFile;
    const int start = JsonIn(record, "start_time", 0);
    const int stop = JsonIn(record, "stop_time", 0);
    QStandardItem *check = Cell(QString(), QVariant());
    check->setData(m_records.size(), kRecordRole);
    m_records.append(record);
    const QList<QStandardItem *> row{check, Cell(Utf8(record, "name"), Utf8(record, "name")),
                                     Cell(Utf8(record, "camlist"), Utf8(record, "camlist")),
                                     Cell(DateTimeFormatter::Utc2DateTimeStr(start, true), start),
                                     Cell(DateTimeFormatter::Utc2DateTimeStr(stop, true), stop)};
    // An archive mounted already is listed, but cannot be ticked, and says why.
    if (m_controller && m_controller->CheckExpRecMounted(Utf8(record, "expid"))) {
        check->setData(true, BORV_ROLE_CELL_DISABLED);
        for (QStandardItem *cell : row) {
            cell->setToolTip(StrTable::LoadStr(StrTable::rec_mount_already_mounted));
        }
    }
    m_model->appendRow(row);
}

void RecMountAddWidget::SlotBackEnumDone(const BorvWebApiStore *, const RecordPtrList &Records)
{
    m_model->removeRows(0, m_model->rowCount());
    m_records.clear();
    for (const QSharedPointer<Record> &record : Records) {
        if (record)
            AddRow(record->data);
    }
    m_table->Sort();
    m_hint->setVisible(m_model->rowCount() == 0);
    ClearMask();
}

void RecMountAddWidget::SetChecked(int row, bool checked)
{
    if (QStandardItem *item = m_model->item(row, 0))
        item->setData(checked ? QVariant(true) : QVariant(), RecMountAddWidgetFile::kCheckRole);
}

Json::Value RecMountAddWidget::GetAvailableSelectedRec(VALIDATE_RESULT &result)
{
    QList<Json::Value> checked;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = m_model->item(row, 0);
        if (item && item->data(RecMountAddWidgetFile::kCheckRole).toBool())
            checked.append(m_records.value(item->data(RecMountAddWidgetFile::kRecordRole).toInt()));
    }
    QPointer<RecMountController> controller = m_controller;
    return SelectArchives(
        checked,
        [controller](const QString &expid) { return controller && controller->CheckExpRecMounted(expid); },
        result);
}

RecMountAddWidget::VALIDATE_RESULT RecMountAddWidget::Validate()
{
    // Each refusal says why in the status line and beside its field (no box over the table).
    const bool folder = m_share->GetCurrentData().isValid();
    m_share->SetLegal(folder);
    if (!folder) {
        BorvInvalidField::Reveal(m_share);
        SlotShowWarning(BorvInvalidField::Message(m_share));
        return VALIDATE_NO_FOLDER;
    }
    VALIDATE_RESULT result = VALIDATE_OK;
    m_selected = GetAvailableSelectedRec(result);
    if (result == VALIDATE_ALREADY_MOUNTED) {
        BorvInvalidField::RefuseChoice(m_table, StrTable::LoadStr(StrTable::rec_mount_already_mounted));
        return result;
    }
    if (result == VALIDATE_NONE_CHECKED) {
        BorvInvalidField::RefuseChoice(m_table, StrTable::LoadStr(StrTable::rec_mount_select_one));
        return result;
    }
    const int mounted = m_controller ? m_controller->GetMountedRecCount() : 0;
    if (int(m_selected.size()) + mounted > RecMountController::kMaxMounts) {
        BorvInvalidField::RefuseChoice(
            m_table, StrTable::LoadStr(StrTable::rec_mount_limit)
                         .replace(QLatin1String("{0}"), QString::number(RecMountController::kMaxMounts)));
        return VALIDATE_TOO_MANY;
    }
    return VALIDATE_OK;
}

void RecMountAddWidget::SlotOk()
{
    if (Validate() != VALIDATE_OK)
        return;
    if (GetSelectedCrvId() != 0)
        CheckSamBaService();
    else
        SlotSubmit();
}

void RecMountAddWidget::CheckSamBaService()
{
    SetMask(STATUS_LOADING);
    if (m_sambaReqId > 0)
        AbortReq(m_sambaReqId);
    Json::Value params(Json::objectValue);
    params["crvIdList"] = std::to_string(GetSelectedCrvId());
    const QSharedPointer<BorvWebApiCallback> adapter(
        new BorvWebApiCallbackAdapter<RecMountAddWidget>(this, &RecMountAddWidget::CheckSamBaCallBack));
    m_sambaReqId = SendWebApi(QStringLiteral("BORV.Vantory.CMS"), QStringLiteral("BatCheckSambaService"), 1,
                              0, params, {}, adapter, {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void RecMountAddWidget::CheckSamBaCallBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_sambaReqId = 0;
    if (success && JsonIn(data, "allSambaEnabled", false)) {
        SlotSubmit();
        return;
    }
    ClearMask();
    if (success) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::event_achieving_samba_is_not_enable_warning), ICON_TYPE_NONE,
            MSG_BTNS_YES_NO);
        if (box)
            connect(box, &BorvMsgWidget::SigYesClicked, this, &RecMountAddWidget::SlotSubmit);
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void RecMountAddWidget::SlotSubmit()
{
    SetMask(STATUS_SAVING);
    if (m_controller)
        m_controller->SaveMountRec(GetSelectedCrvId(), GetSelectedShare(), m_selected);
}

void RecMountAddWidget::SlotAddDone(bool blSuccess)
{
    ClearMask();
    if (blSuccess)
        close();
}
