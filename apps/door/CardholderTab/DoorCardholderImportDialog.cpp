#include "apps/door/CardholderTab/DoorCardholderImportDialog.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHttpMultiPart>
#include <QStandardItemModel>

#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvFileButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CompositeTableDelegate.h"
#include "widget/itemview/DelegateHandlerDelete.h"
#include "widget/itemview/DelegateHandlerLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvRadioOptionWindow.h"
#include "widget/window/WindowLookups.h"

namespace DoorCardholderImportDialogFile {

using Rules = DoorCardholderImportRules;

constexpr int kDeleteColumn = Rules::kColumns;
constexpr int kOptionWidth = 520;
constexpr int kOptionHeight = 270;
constexpr int kWarnMs = 5000;

StrTable::StringID ChoiceText(int type)
{
    switch (type) {
        case DoorCardholder::FIRST_NAME:
            return StrTable::vtry_common_first_name;
        case DoorCardholder::LAST_NAME:
            return StrTable::vtry_common_last_name;
        case DoorCardholder::PIN:
            return StrTable::axis_access_controller_pin_number;
        case DoorCardholder::CARD_NUM:
            return StrTable::axis_access_controller_card_num;
        default:
            return StrTable::vtry_common_unassigned;
    }
}

QStandardItem *CellItem(const QString &text)
{
    auto *item = new QStandardItem;
    item->setData(text, BORV_ROLE_EDIT_VALUE);
    item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    item->setData(false, BORV_ROLE_INVALID);
    item->setData(false, BORV_ROLE_CONFLICT);
    return item;
}

}  // namespace DoorCardholderImportDialogFile

DoorCardholderImportDialog::DoorCardholderImportDialog()
{
    setObjectName(QStringLiteral("DoorCardholderImportDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
    InitSignal();
    SlotDataTypeConfigChanged();
}

DoorCardholderImportDialog::~DoorCardholderImportDialog()
{
    AbortPending();
}

void DoorCardholderImportDialog::AbortPending()
{
    if (m_reqId >= 0) {
        AbortReq(m_reqId);
        m_reqId = -1;
    }
}

void DoorCardholderImportDialog::InitUi()
{
    using namespace DoorCardholderImportDialogFile;
    const QString title = StrTable::LoadStr(StrTable::vtry_privilege_door_import_cardholder);
    SetTitle(title);
    setWindowTitle(title);
    setFixedSize(kWidth, kHeight);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_OK);

    QWidget *content = GetContent();
    auto *grid = new QGridLayout;
    grid->setContentsMargins(8, 8, 8, 0);
    grid->setSpacing(0);
    GetContentLayout()->addLayout(grid);
    auto *label = new BorvElideLabel(
        StrTable::LoadStr(StrTable::cam_archiving_camera_import) + QLatin1Char(':'), content);
    label->setMinimumWidth(80);
    grid->addWidget(label, 0, 0);
    m_fileBtn = new BorvFileButton(content, false, false);
    m_fileBtn->setText(StrTable::LoadStr(StrTable::vtry_common_upload_browse));
    m_fileBtn->setFixedWidth(m_fileBtn->sizeHint().width());
    grid->addWidget(m_fileBtn, 0, 1);
    auto *gap = new QWidget(content);
    gap->setMinimumWidth(12);
    grid->addWidget(gap, 0, 2);
    auto *info = new BorvInfoIcon(content);
    info->setToolTip(StrTable::LoadStr(StrTable::axis_access_controller_import_cardholder_tip));
    grid->addWidget(info, 0, 3, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setRowMinimumHeight(1, 8);

    auto *panel = new QWidget(content);
    panel->setObjectName(QStringLiteral("Panel"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QVector<int> initial = Rules::DefaultMapping();
    for (int column = 0; column < Rules::kColumns; ++column) {
        auto *combo = new BorvComboBox(panel);
        combo->setFixedWidth(kColumnWidth);
        for (int type : Rules::MappingChoices()) {
            combo->addItem(StrTable::LoadStr(ChoiceText(type)),
                           type == Rules::kUnassigned ? QVariant() : QVariant(type));
        }
        combo->setCurrentIndex(combo->findData(initial.at(column)));
        m_combos << combo;
        row->addWidget(combo);
    }
    row->addStretch(1);
    grid->addWidget(panel, 2, 0, 1, 5);

    m_table = new BorvTable(content);
    m_table->setObjectName(QStringLiteral("EditPanel"));
    m_model = new QStandardItemModel(0, Rules::kColumns + 1, m_table);
    m_table->setModel(m_model);
    m_table->horizontalHeader()->hide();
    m_delegate = new CompositeTableDelegate(m_table);
    for (int type : Rules::MappingChoices()) {
        const LineEditVType check = type == DoorCardholder::FIRST_NAME || type == DoorCardholder::LAST_NAME
                                        ? VTYPE_NAME
                                    : type == Rules::kUnassigned ? VTYPE_NONE
                                                                 : VTYPE_NUMBER;
        m_handlers.insert(type, new DelegateHandlerLineEdit(this, check));
    }
    m_deleteHandler = new DelegateHandlerDelete(this);
    m_table->SetItemDelegate(m_delegate);
    for (int column = 0; column < Rules::kColumns; ++column) {
        m_table->SetColumnWidth(column, kColumnWidth);
    }
    m_table->SetColumnStretch(kDeleteColumn, 1);
    m_table->setStyleSheet(QStringLiteral("QTableView#EditPanel::item { border: 0px; padding: 0px 2px }"));
    grid->addWidget(m_table, 3, 0, 1, 5);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(4, 1);
    // On the panel alone: a sheet on the dialog would reach the windows it opens over itself.
    panel->setStyleSheet(QStringLiteral("QWidget#Panel{border: 1px solid #C7C7C7;}"));
}

void DoorCardholderImportDialog::InitWebApiStore()
{
    // The store is made for the window the dialog opens over: on the first show.
    if (m_store) {
        return;
    }
    m_store = DoorCardholder::CreateTakenStore(GetAppCrvId(this));
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &DoorCardholderImportDialog::SlotLoadBack);
    m_store->Load(Json::Value(), nullptr);
}

void DoorCardholderImportDialog::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    InitWebApiStore();
}

void DoorCardholderImportDialog::InitSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &DoorCardholderImportDialog::SlotOk);
    connect(m_fileBtn, &BorvFileButton::SigFileSelected, this, &DoorCardholderImportDialog::SlotFileSelected);
    connect(m_fileBtn, &BorvFileButton::SigLoadingMask, this, &DoorCardholderImportDialog::SlotLoadingMask);
    connect(m_fileBtn, &BorvFileButton::SigNoUsb, this, &DoorCardholderImportDialog::SlotShowNoUsb);
    for (BorvComboBox *combo : m_combos) {
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DoorCardholderImportDialog::SlotDataTypeConfigChanged);
    }
    for (DelegateHandlerBase *handler : m_handlers) {
        connect(static_cast<DelegateHandlerLineEdit *>(handler), &DelegateHandlerLineEdit::SigDataModified,
                this, &DoorCardholderImportDialog::SlotItemEdited);
    }
    // Queued: the row goes once the delegate has finished with the click.
    connect(m_deleteHandler, &DelegateHandlerDelete::SigDeleteClicked, this,
            &DoorCardholderImportDialog::SlotDeleteItem, Qt::QueuedConnection);
}

QVector<int> DoorCardholderImportDialog::ChosenTypes() const
{
    QVector<int> types;
    for (BorvComboBox *combo : m_combos) {
        const QVariant data = combo->currentData();
        types << (data.isValid() ? data.toInt() : DoorCardholderImportRules::kUnassigned);
    }
    return types;
}

bool DoorCardholderImportDialog::ValidateDataTypeConfig()
{
    QVector<bool> illegal;
    const bool valid = DoorCardholderImportRules::CheckMapping(ChosenTypes(), &illegal);
    for (int i = 0; i < m_combos.size(); ++i) {
        m_combos.at(i)->SetLegal(!illegal.value(i));
    }
    return valid;
}

void DoorCardholderImportDialog::SlotDataTypeConfigChanged()
{
    if (!ValidateDataTypeConfig()) {
        return;
    }
    const QVector<int> types = ChosenTypes();
    if (types == m_types) {
        return;
    }
    m_types = types;
    QList<DelegateHandlerBase *> handlers;
    for (int type : m_types) {
        handlers << m_handlers.value(type);
    }
    handlers << m_deleteHandler;
    m_delegate->SetHandlers(handlers);
    ValidateData();
}

QVector<DoorCardholderImportRules::Row> DoorCardholderImportDialog::GetRows() const
{
    QVector<DoorCardholderImportRules::Row> rows;
    rows.reserve(m_model->rowCount());
    for (int r = 0; r < m_model->rowCount(); ++r) {
        DoorCardholderImportRules::Row row(DoorCardholderImportRules::kColumns);
        for (int c = 0; c < DoorCardholderImportRules::kColumns; ++c) {
            const QStandardItem *item = m_model->item(r, c);
            if (!item) {
                continue;
            }
            row[c].text = item->data(BORV_ROLE_EDIT_VALUE).toString();
            row[c].invalid = item->data(BORV_ROLE_INVALID).toBool();
            row[c].conflict = item->data(BORV_ROLE_CONFLICT).toBool();
            row[c].tip = item->toolTip();
        }
        rows << row;
    }
    return rows;
}

void DoorCardholderImportDialog::SetRows(const QVector<QStringList> &rows)
{
    using namespace DoorCardholderImportDialogFile;
    m_model->removeRows(0, m_model->rowCount());
    for (const QStringList &cells : rows) {
        QList<QStandardItem *> items;
        for (int c = 0; c < Rules::kColumns; ++c) {
            items << CellItem(c < cells.size() ? DoorCardholderImportRules::CleanCell(cells.at(c))
                                               : QString());
        }
        items << new QStandardItem;
        m_model->appendRow(items);
    }
    ValidateData();
}

void DoorCardholderImportDialog::ValidateData()
{
    // The empty table says so; the combos stand in for the header, which stays hidden.
    m_table->UpdateEmptyStyle(StrTable::LoadStr(StrTable::vtry_client_history_empty));
    m_table->horizontalHeader()->hide();
    if (m_types.isEmpty()) {
        return;
    }
    QVector<DoorCardholderImportRules::Row> rows = GetRows();
    DoorCardholderImportRules::Validate(rows, m_types, m_existing);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < DoorCardholderImportRules::kColumns; ++c) {
            QStandardItem *item = m_model->item(r, c);
            if (!item) {
                continue;
            }
            const DoorCardholderImportRules::Cell &cell = rows.at(r).at(c);
            if (item->data(BORV_ROLE_INVALID).toBool() != cell.invalid) {
                item->setData(cell.invalid, BORV_ROLE_INVALID);
            }
            if (item->data(BORV_ROLE_CONFLICT).toBool() != cell.conflict) {
                item->setData(cell.conflict, BORV_ROLE_CONFLICT);
            }
            if (item->toolTip() != cell.tip) {
                item->setToolTip(cell.tip);
            }
        }
    }
}

void DoorCardholderImportDialog::SlotLoadBack(const BorvWebApiStore *, const RecordPtrList &records)
{
    m_existing = DoorCardholderImportRules::Existing();
    for (const QSharedPointer<Record> &record : records) {
        if (!record) {
            continue;
        }
        const auto value = DoorCardholder::CreateDataGetter(record->data);
        m_existing.names.insert(qMakePair(value(DoorCardholder::FIRST_NAME).toString(),
                                          value(DoorCardholder::LAST_NAME).toString()));
        const QString card = value(DoorCardholder::CARD_NUM).toString();
        if (!card.isEmpty()) {
            m_existing.cards.insert(card);
        }
    }
    ValidateData();
}

void DoorCardholderImportDialog::SlotFileSelected(const QString &strFilePath)
{
    if (!DoorCardholderImportRules::IsCsv(strFilePath)) {
        BorvMsgWidget::ShowMsgBox(this,
                                  StrTable::LoadStr(StrTable::axis_access_controller_import_cardholder_tip),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    auto *file = new QFile(strFilePath);
    if (!QFileInfo(strFilePath).isFile() || !file->open(QIODevice::ReadOnly)) {
        VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_ERROR, "Can not open cardholder file[%s]",
                 qUtf8Printable(strFilePath));
        delete file;
        UploadCallback(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
        return;
    }
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    QString name = QFileInfo(strFilePath).fileName();
    name.replace(QLatin1Char('"'), QStringLiteral("%22"))
        .replace(QLatin1Char('\r'), QStringLiteral("%0D"))
        .replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    part.setRawHeader(
        "Content-Disposition",
        QStringLiteral("form-data; name=\"cardHolderFile\"; filename=\"%1\"").arg(name).toUtf8());
    part.setRawHeader("Content-Type", QByteArrayLiteral("text/csv"));
    part.setBodyDevice(file);
    file->setParent(body);
    body->append(part);
    AbortPending();
    m_reqId = SendWebApi(
        QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("UploadCardHolder"),
        DoorCardholder::kVersion, GetAppCrvId(this), Json::Value(), QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DoorCardholderImportDialog>(
            this, &DoorCardholderImportDialog::UploadCallback)),
        body, BorvWebApi::REDIRECT_NONE, false, false);
    SlotShowStatus(STATUS_LOADING);
    SlotMask(false);
}

void DoorCardholderImportDialog::UploadCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    m_reqId = -1;
    SlotClearStatus();
    SlotUnmask();
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    QVector<QStringList> rows = DoorCardholderImportRules::ReadUploadRows(data);
    // The server sends the file's rows as they are: a header row names the columns, it is no
    // cardholder.
    if (!rows.isEmpty() && DoorCardholderImportRules::IsHeaderRow(rows.first(), m_types)) {
        rows.removeFirst();
    }
    SetRows(rows);
}

void DoorCardholderImportDialog::SlotItemEdited()
{
    ValidateData();
}

void DoorCardholderImportDialog::SlotDeleteItem(int Row, int)
{
    if (Row >= 0 && Row < m_model->rowCount()) {
        m_model->removeRow(Row);
        ValidateData();
    }
}

void DoorCardholderImportDialog::SlotOk()
{
    using namespace DoorCardholderImportDialogFile;
    const QVector<DoorCardholderImportRules::Row> rows = GetRows();
    if (!ValidateDataTypeConfig() || DoorCardholderImportRules::HasInvalid(rows)) {
        SlotShowWarning(STATUS_WARN_FORM_INVALID, kWarnMs);
        RevealFirstInvalidCell(rows);
        return;
    }
    if (!DoorCardholderImportRules::HasConflict(rows)) {
        SlotImportOptionChosen(1);
        return;
    }
    const QString title = StrTable::LoadStr(StrTable::vtry_privilege_door_import_cardholder) +
                          QLatin1Char('-') + StrTable::LoadStr(StrTable::vtry_common_conflict);
    m_options = new BorvRadioOptionWindow(
        title, DoorCardholderImportRules::ConflictNotice(rows, m_types),
        {qMakePair(StrTable::LoadStr(StrTable::axis_access_controller_replace_exist_cardholdrs),
                   StrTable::LoadStr(StrTable::axis_access_controller_replace_exist_cardholdrs_hint)),
         qMakePair(StrTable::LoadStr(StrTable::axis_access_controller_ignore_new_cardholders), QString())});
    m_options->setFixedSize(kOptionWidth, kOptionHeight);
    connect(m_options, &BorvRadioOptionWindow::SigOptionChosen, this,
            &DoorCardholderImportDialog::SlotImportOptionChosen);
    OpenModalWin(this, m_options);
}

void DoorCardholderImportDialog::RevealFirstInvalidCell(const QVector<DoorCardholderImportRules::Row> &rows)
{
    // An invalid mapping shows on its combos: the cells are checked under a valid one only.
    if (m_types != ChosenTypes()) {
        return;
    }
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            if (!rows.at(r).at(c).invalid) {
                continue;
            }
            // The cell in sight and selected, its text field open on it: an invalid cell opens
            // it refused, with the cell's reason, which the refusal rule shows beside it.
            const QModelIndex index = m_model->index(r, c);
            m_table->scrollTo(index);
            m_table->setCurrentIndex(index);
            m_table->edit(index);
            if (QWidget *editor = m_table->indexWidget(index)) {
                BorvInvalidField::Reveal(editor);
            }
            return;
        }
    }
}

void DoorCardholderImportDialog::SlotImportOptionChosen(int Index)
{
    Json::Value params(Json::objectValue);
    params["importCardHdrList"] = DoorCardholderImportRules::ImportList(GetRows(), m_types, Index != 0);
    AbortPending();
    m_reqId = SendWebApi(
        QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("ImportCardHolder"),
        DoorCardholder::kVersion, GetAppCrvId(this), params,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DoorCardholderImportDialog>(
            this, &DoorCardholderImportDialog::SaveCallback)));
}

void DoorCardholderImportDialog::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    m_reqId = -1;
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this,
                                  DoorRules::ErrorCode(data) == 415
                                      ? StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg)
                                      : GetErrorMsg(data),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    emit SigImportProcessStart(JsonIn(data, "pid", 0));
    close();
}

void DoorCardholderImportDialog::SlotShowNoUsb()
{
    BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_PLUG_USB);
}

void DoorCardholderImportDialog::SlotLoadingMask(bool blMask)
{
    if (blMask) {
        SlotMask(false);
        SlotShowStatus(STATUS_LOADING);
    } else {
        SlotUnmask();
        SlotClearStatus();
    }
}
