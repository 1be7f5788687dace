/*
 * Builds the connection form of a POS device and turns it into JSON keys. A change of source,
 * connector or baud rate runs a slot that shows, refills or locks other fields; UpdateOptionValue
 * is the centre of this and also runs when a server or a device row is loaded. The names already
 * taken, serial support and a serial port in use are looked up in GlobalStore by the server id, so
 * the id has to be set before the fields that depend on it. Validate judges the fields of the
 * chosen connector, and FillParams writes them without judging them again.
 */
#include "apps/transactions/Wizard/TransWizardInfoPage.h"

#include <QGridLayout>
#include <QHash>
#include <QModelIndex>
#include <QVariant>

#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/TransTypedField.h"
#include "skin/Skin.h"
#include "store/BorvPosInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace TransWizardInfoPageFile {

// The server models with a serial port for a POS device (compared exactly).
const QStringList &SerialPortSupportedModels()
{
    // Built once, on the first call, and handed out by reference from then on.
    static const QStringList models{QStringLiteral("CRV-920"), QStringLiteral("CRV-1600")};
    return models;
}

// The transaction sources ("trans_source").
constexpr int TRANS_SOURCE_POS = 0;
constexpr int TRANS_SOURCE_THIRD_PARTY = 1;
constexpr int TRANS_SOURCE_AXIS_BARCODE = 2;
// A device with this status does not count as a user of the serial port in UpdateOptionValue.
constexpr int kStatusDeleted = 3;
constexpr int kDefaultBaudRate = 9600;
constexpr int kDefaultDataBits = 8;
constexpr int kDefaultStopBits = 1;
constexpr int kFlowRtsCts = 2;
// One row below the stretching row 8, which keeps the footnote at the bottom of the page.
constexpr int kFootnoteRow = 9;
constexpr char kUnsupportedColor[] = "#FA4B4B";

// The item data of the current entry as a number. The fallback is used only when the box gives an
// invalid variant, as with no selection; valid data that is not a number becomes 0, not the
// fallback.
int CurrentInt(const BorvComboBox *box, int fallback)
{
    const QVariant data = box->GetCurrentData();
    return data.isValid() ? data.toInt() : fallback;
}

}  // namespace TransWizardInfoPageFile

using namespace TransWizardInfoPageFile;

// Serves as the list of names a device may not take: InitCrvId uses it as it is, InitItem first
// takes out the name of the device being edited.
QStringList GetNameList(int crvId)
{
    QStringList names;
    for (const BorvPosInfo &pos : GlobalStore::GetSrcList()->GetServSrcInfo(crvId).posDevices) {
        names.append(pos.name);
    }
    return names;
}

// The widgets are children of the page, so Qt deletes them with it and the destructor has nothing
// to do. InitUi fills the boxes and sets the defaults; the labels get their words only afterwards,
// in RetranslateUi.
TransWizardInfoPage::TransWizardInfoPage(QWidget *parent)
    : QWidget(parent),
      m_nameLabel(new BorvElideLabel(this)),
      m_sourceLabel(new BorvElideLabel(this)),
      m_connectorLabel(new BorvElideLabel(this)),
      m_hostLabel(new BorvElideLabel(this)),
      m_portLabel(new BorvElideLabel(this)),
      m_baudRateLabel(new BorvElideLabel(this)),
      m_dataBitsLabel(new BorvElideLabel(this)),
      m_parityLabel(new BorvElideLabel(this)),
      m_stopBitsLabel(new BorvElideLabel(this)),
      m_flowControlLabel(new BorvElideLabel(this)),
      m_name(new BorvLineEdit(this, VTYPE_NAME, false)),
      m_source(new BorvComboBox(this)),
      m_connector(new BorvComboBox(this)),
      m_host(new BorvLineEdit(this, VTYPE_IPV4_HOST, false)),
      m_port(new BorvLineEdit(this, VTYPE_PORT, false)),
      m_baudRate(new BorvComboBox(this)),
      m_dataBits(new BorvComboBox(this)),
      m_parity(new BorvComboBox(this)),
      m_stopBits(new BorvComboBox(this)),
      m_flowControl(new BorvComboBox(this)),
      m_footnote(new BorvWrapLabel(this))
{
    // Lets the enum travel by name as the argument of SigCmbConnectorChanged, which a queued
    // connection needs.
    qRegisterMetaType<POS_CONNECTOR>("POS_CONNECTOR");
    InitUi();
    RetranslateUi();
    // The address and port keep what is typed and say their rule when refused.
    TransTypedField::KeepTyped(m_host, StrTable::LoadStr(StrTable::transactions_info_host_format));
    TransTypedField::KeepTyped(m_port);
}

TransWizardInfoPage::~TransWizardInfoPage() = default;

void TransWizardInfoPage::InitUi()
{
    Skin *skin = GetSkinInstance();
    const int margin = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_sourceLabel, 1, 0);
    grid->addWidget(m_source, 1, 1);
    grid->addWidget(m_connectorLabel, 2, 0);
    grid->addWidget(m_connector, 2, 1);
    // Rows 3 and 4 hold the address pair and the first two serial pairs; one of each is shown.
    grid->addWidget(m_hostLabel, 3, 0);
    grid->addWidget(m_host, 3, 1);
    grid->addWidget(m_baudRateLabel, 3, 0);
    grid->addWidget(m_baudRate, 3, 1);
    grid->addWidget(m_portLabel, 4, 0);
    grid->addWidget(m_port, 4, 1);
    grid->addWidget(m_dataBitsLabel, 4, 0);
    grid->addWidget(m_dataBits, 4, 1);
    grid->addWidget(m_parityLabel, 5, 0);
    grid->addWidget(m_parity, 5, 1);
    grid->addWidget(m_stopBitsLabel, 6, 0);
    grid->addWidget(m_stopBits, 6, 1);
    grid->addWidget(m_flowControlLabel, 7, 0);
    grid->addWidget(m_flowControl, 7, 1);
    // Spans columns 0 to 3, so the text can use the full width of the page and not only that of
    // the input column.
    grid->addWidget(m_footnote, kFootnoteRow, 0, 1, 4);
    grid->setColumnMinimumWidth(0, skin->GetInt(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::INFORMATION_COL_0_W));
    grid->setColumnMinimumWidth(1, skin->GetInt(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::INFORMATION_COL_1_W));
    // Row 8 and column 3 hold no field of their own and take the spare space, which keeps the
    // fields together at the top left when the page grows.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(3, 1);

    // The footnote is the page's own text (a line break, a red notice); every other label is
    // plain text.
    m_footnote->setTextFormat(Qt::RichText);
    m_footnote->setStyleSheet(
        QStringLiteral("BorvWrapLabel {color: ") +
        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR).name() + QStringLiteral(";}"));
    m_footnote->hide();

    // The entries must exist before the defaults below can be selected by their data.
    InitOptions();
    m_source->SelectByData(TRANS_SOURCE_POS, 0);
    m_connector->SelectByData(POS_CONNECTOR_TCP, 0);
    m_baudRate->SelectByData(kDefaultBaudRate, -1);
    m_dataBits->SelectByData(kDefaultDataBits, -1);
    m_stopBits->SelectByData(kDefaultStopBits, -1);
    m_parity->SelectByData(0, -1);
    m_flowControl->SelectByData(0, -1);
    // Called by hand because no slot is connected yet. The server id is still 0 here, and
    // InitCrvId or InitItem runs this again once the real server is known.
    UpdateOptionValue();

    // Connected only now: the defaults above run none of them.
    connect(m_source, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TransWizardInfoPage::SlotSourceChanged);
    connect(m_connector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TransWizardInfoPage::SlotUpdateOption);
    connect(m_baudRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TransWizardInfoPage::SlotUpdateFlowControlCmb);
    // A refusal judged the text that was there: a changed text is judged again by the next
    // Validate, so it no longer shows as refused (nor keeps the old reason).
    for (BorvLineEdit *edit : {m_name, m_host, m_port}) {
        // The page is the context object, so the connection ends with it. The signal also comes
        // from setText, so loading a row clears an old mark just as typing does.
        connect(edit, &QLineEdit::textChanged, this, [edit] {
            if (!edit->IsLegal()) {
                edit->SetStatus(true, QString(), false);
            }
            // An invalid QVariant removes a dynamic property altogether, while Validate stores an
            // empty string for a field that passed.
            edit->setProperty("InvalidText", QVariant());
        });
    }
}

// Fills the boxes with a shown text and a number as item data; the number is what SelectByData
// looks for and what FillParams writes. Meant to run once: except for the flow control, which is
// cleared first, a second run would add the entries again.
void TransWizardInfoPage::InitOptions()
{
    static const QList<int> BaudRate{300, 600, 1200, 1800, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    static const QList<int> DataBits{5, 6, 7, 8};
    static const QList<int> StopBits{1, 2};
    for (int value : BaudRate) {
        m_baudRate->addItem(QString::number(value), value);
    }
    for (int value : DataBits) {
        m_dataBits->addItem(QString::number(value), value);
    }
    for (int value : StopBits) {
        m_stopBits->addItem(QString::number(value), value);
    }
    m_connector->addItem(StrTable::LoadStr(StrTable::transactions_conn_tcp), POS_CONNECTOR_TCP);
    m_connector->addItem(StrTable::LoadStr(StrTable::transactions_conn_serial), POS_CONNECTOR_SERIAL);
    m_connector->addItem(StrTable::LoadStr(StrTable::transactions_conn_webapi), POS_CONNECTOR_WEBAPI);
    m_source->addItem(StrTable::LoadStr(StrTable::transactions_source_pos), TRANS_SOURCE_POS);
    m_source->addItem(StrTable::LoadStr(StrTable::transactions_source_third_party), TRANS_SOURCE_THIRD_PARTY);
    m_source->addItem(StrTable::LoadStr(StrTable::transactions_source_barcode_reader), TRANS_SOURCE_AXIS_BARCODE);
    m_parity->addItem(StrTable::LoadStr(StrTable::vtry_common_common_none), 0);
    m_parity->addItem(StrTable::LoadStr(StrTable::transactions_info_parity_odd), 1);
    m_parity->addItem(StrTable::LoadStr(StrTable::transactions_info_parity_even), 2);
    m_parity->addItem(StrTable::LoadStr(StrTable::transactions_info_parity_mark), 3);
    m_parity->addItem(StrTable::LoadStr(StrTable::transactions_info_parity_space), 4);
    ResetFlowControl(true);
}

// Rebuilds the flow-control list with three entries (data 0, 1 and 2) or with kFlowRtsCts alone.
// The old selection is lost, so the caller has to select again. SlotUpdateFlowControlCmb tells the
// full list by its count of 3, so an entry added here means changing that number too.
void TransWizardInfoPage::ResetFlowControl(bool allEntries)
{
    m_flowControl->clear();
    if (allEntries) {
        m_flowControl->addItem(StrTable::LoadStr(StrTable::vtry_common_common_none), 0);
        m_flowControl->addItem(StrTable::LoadStr(StrTable::transactions_info_flow_xon), 1);
    }
    m_flowControl->addItem(StrTable::LoadStr(StrTable::transactions_info_flow_rts), kFlowRtsCts);
}

// Sets the labels only; the texts of the box entries are loaded in InitOptions and
// ResetFlowControl. The colon added here is taken off again by GetInvalidFieldName.
void TransWizardInfoPage::RetranslateUi()
{
    m_nameLabel->setText(LoadStrColon(StrTable::vtry_common_common_name));
    m_sourceLabel->setText(LoadStrColon(StrTable::transactions_info_source));
    m_connectorLabel->setText(LoadStrColon(StrTable::transactions_info_conn_type));
    m_hostLabel->setText(LoadStrColon(StrTable::vtry_common_ip_address));
    m_portLabel->setText(LoadStrColon(StrTable::vtry_common_port));
    m_baudRateLabel->setText(LoadStrColon(StrTable::transactions_info_baud_rate));
    m_dataBitsLabel->setText(LoadStrColon(StrTable::transactions_info_data_bits));
    m_parityLabel->setText(LoadStrColon(StrTable::transactions_info_parity));
    m_stopBitsLabel->setText(LoadStrColon(StrTable::transactions_info_stop_bits));
    m_flowControlLabel->setText(LoadStrColon(StrTable::transactions_info_flow_control));
}

// The boxes that are shown, enabled, cleared and checked for changes together. The order matters:
// the baud rate comes before the flow control, because its slot can rebuild the flow-control list
// and select an entry in it.
QList<BorvComboBox *> TransWizardInfoPage::SerialBoxes() const
{
    return {m_baudRate, m_dataBits, m_parity, m_stopBits, m_flowControl};
}

BorvMsgWidget *TransWizardInfoPage::GetSerialConflictBox() const
{
    return m_serialBox.data();
}

QString TransWizardInfoPage::GetPosName() const
{
    return m_name->text();
}

// No selection counts as TCP. The number is cast without a range check, which is why
// UpdateFootnoteLabel has a default branch.
POS_CONNECTOR TransWizardInfoPage::GetSelectedConnector() const
{
    return static_cast<POS_CONNECTOR>(CurrentInt(m_connector, POS_CONNECTOR_TCP));
}

// Looks the model up on each call, so the answer follows m_serverId as soon as that changes. Case
// counts: "crv-920" would not match "CRV-920".
bool TransWizardInfoPage::IsModelSupportSerial() const
{
    return SerialPortSupportedModels().contains(GlobalStore::GetServerList()->GetServerInfo(m_serverId).GetModel(),
                                                Qt::CaseSensitive);
}

// Brings the page in line with the connector and the server: which fields show, whether address
// and port may be blank, whether the serial boxes can be used, whether another device already has
// the serial port, and the footnote. It does not judge the typed text; SlotUpdateOption does that
// after calling it.
void TransWizardInfoPage::UpdateOptionValue()
{
    const POS_CONNECTOR connector = GetSelectedConnector();
    // Sent on each run, also when the connector is the same as before, and before the page's own
    // fields have changed.
    emit SigCmbConnectorChanged(connector);
    const bool serial = connector == POS_CONNECTOR_SERIAL;
    for (QWidget *widget : {static_cast<QWidget *>(m_hostLabel), static_cast<QWidget *>(m_host),
                            static_cast<QWidget *>(m_portLabel), static_cast<QWidget *>(m_port)}) {
        widget->setVisible(!serial);
    }
    // Only the web API lets address and port stay empty. The rule must be set before the next
    // Validate of these two fields, which judges by it.
    m_host->SetAllowBlank(connector == POS_CONNECTOR_WEBAPI);
    m_port->SetAllowBlank(connector == POS_CONNECTOR_WEBAPI);
    for (QWidget *widget : {static_cast<QWidget *>(m_baudRateLabel), static_cast<QWidget *>(m_dataBitsLabel),
                            static_cast<QWidget *>(m_parityLabel), static_cast<QWidget *>(m_stopBitsLabel),
                            static_cast<QWidget *>(m_flowControlLabel)}) {
        widget->setVisible(serial);
    }
    for (BorvComboBox *box : SerialBoxes()) {
        box->setVisible(serial);
    }

    // Depends on the server's model alone, not on the connector, so the boxes are made ready or
    // emptied even while they are hidden.
    if (IsModelSupportSerial()) {
        for (BorvComboBox *box : SerialBoxes()) {
            box->setEnabled(true);
        }
        // After a server without serial ports the boxes are empty: the defaults the rest of
        // the page assumes (the baud rate's own slot then sets the flow-control entries).
        if (m_baudRate->currentIndex() < 0) {
            m_baudRate->SelectByData(kDefaultBaudRate, 0);
        }
        if (m_dataBits->currentIndex() < 0) {
            m_dataBits->SelectByData(kDefaultDataBits, 0);
        }
        m_parity->SelectDefaultIfInvalid(0);
        m_stopBits->SelectDefaultIfInvalid(0);
        // Comes after the baud rate, whose slot may have rebuilt this list and already made a
        // choice.
        m_flowControl->SelectDefaultIfInvalid(0);
    } else {
        for (BorvComboBox *box : SerialBoxes()) {
            box->setEnabled(false);
            // Clearing the baud rate can run its slot, which reads the empty box as 0, restores
            // the full flow-control list and selects an entry. The flow control is cleared last,
            // so it still ends up empty.
            box->ClearSelection();
        }
    }

    // One serial device per server: another device on the serial connector, unless it is marked
    // deleted, raises the conflict box. The device being edited is skipped by its id, so device 7
    // does not conflict with itself; with id 0, as for a new device, no entry counts as the page's
    // own.
    if (serial) {
        for (const BorvPosInfo &pos : GlobalStore::GetSrcList()->GetServSrcInfo(m_serverId).posDevices) {
            const bool self = m_deviceId > 0 && pos.id == m_deviceId;
            if (pos.connector != POS_CONNECTOR_SERIAL || pos.status == kStatusDeleted || self) {
                continue;
            }
            // A box from an earlier run is closed first, so that conflict boxes do not pile up.
            if (m_serialBox) {
                m_serialBox->close();
            }
            m_serialBox = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::transactions_info_serial_in_use),
                                                    ICON_TYPE_NONE, MSG_BTNS_OK);
            if (m_serialBox) {
                // OK takes back the connector choice. If that changes the index, SlotUpdateOption
                // runs again and the fields and footnote follow.
                connect(m_serialBox.data(), &BorvMsgWidget::SigOkClicked, this, [this]() { m_connector->Revert(); });
            }
            // The first conflict is enough. This run ends without touching the footnote, which
            // keeps its earlier text.
            return;
        }
    }
    UpdateFootnoteLabel();
}

// Chooses the note from the connector, the server's model for serial and the source for the web
// API, so a change of any of these has to lead here. The label is shown first and hidden again
// only for an unknown connector.
void TransWizardInfoPage::UpdateFootnoteLabel()
{
    m_footnote->show();
    switch (GetSelectedConnector()) {
    case POS_CONNECTOR_TCP:
        m_footnote->setText(StrTable::LoadStr(StrTable::transactions_info_note_tcp));
        break;
    case POS_CONNECTOR_SERIAL:
        if (IsModelSupportSerial()) {
            m_footnote->setText(StrTable::LoadStr(StrTable::transactions_info_note_serial));
        } else {
            // The label renders rich text, so the translated words are escaped before they go
            // inside the font tag. Both values are filled in by one arg call, so a percent sign in
            // the translation is not taken for a placeholder.
            m_footnote->setText(
                QStringLiteral("<font color=%1>%2</font>")
                    .arg(QLatin1String(kUnsupportedColor),
                         StrTable::LoadStr(StrTable::transactions_info_note_serial_unsupported).toHtmlEscaped()));
        }
        break;
    case POS_CONNECTOR_WEBAPI:
        m_footnote->setText(StrTable::LoadStr(CurrentInt(m_source, TRANS_SOURCE_POS) == TRANS_SOURCE_AXIS_BARCODE
                                                  ? StrTable::transactions_info_note_webapi_barcode
                                                  : StrTable::transactions_info_note_webapi));
        break;
    default:
        m_footnote->hide();
        break;
    }
}

// Updates first and judges afterwards, because the update sets whether blanks are allowed. Going
// from the web API to TCP with an empty address therefore marks the address at once. The results
// are not used here: focus and m_invalidField change only in Validate.
void TransWizardInfoPage::SlotUpdateOption()
{
    UpdateOptionValue();
    m_host->Validate();
    m_port->Validate();
}

// A barcode reader works over the web API only, so that connector is selected and locked. Another
// source unlocks the box but leaves the web API selected until the user changes it.
void TransWizardInfoPage::SlotSourceChanged()
{
    if (CurrentInt(m_source, TRANS_SOURCE_POS) == TRANS_SOURCE_AXIS_BARCODE) {
        m_connector->SelectByData(POS_CONNECTOR_WEBAPI, m_connector->currentIndex());
        m_connector->setEnabled(false);
    } else {
        m_connector->setEnabled(true);
    }
    // Needed even if the connector was already the web API: its index then does not change, no
    // slot runs, and the note would stay that of the old source.
    UpdateFootnoteLabel();
}

// Up to 9600 baud the three flow controls are on offer, above it only RTS/CTS. From 9600 to 19200
// the list shrinks to one entry; back at 4800 it has three again, with RTS/CTS still selected.
// From 4800 to 9600 the list is already full and the user's choice is kept.
void TransWizardInfoPage::SlotUpdateFlowControlCmb()
{
    // An empty baud-rate box counts as 0 and so gets the full list.
    const int baudRate = CurrentInt(m_baudRate, 0);
    if (baudRate <= kDefaultBaudRate) {
        if (m_flowControl->count() == 3) {
            return;
        }
        ResetFlowControl(true);
    } else {
        ResetFlowControl(false);
    }
    m_flowControl->SelectByData(kFlowRtsCts, -1);
}

// Finds the label that belongs to the refused field and returns its text without the colon,
// "Port:" becoming "Port". With no refused field the lookup gives null and the result is an empty
// string.
QString TransWizardInfoPage::GetInvalidFieldName() const
{
    const QHash<const QWidget *, const BorvElideLabel *> labels{
        {m_name, m_nameLabel}, {m_host, m_hostLabel}, {m_port, m_portLabel}, {m_connector, m_connectorLabel}};
    const BorvElideLabel *label = labels.value(m_invalidField.data());
    if (!label) {
        return QString();
    }
    QString text = label->GetCompleteText();
    if (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
    }
    return text;
}

// Collects the refused fields from top to bottom, so the first one, which gets the focus, is the
// topmost text field at fault. Address and port are judged only for the connectors that show them;
// for serial the question is whether the server's model has the port at all.
bool TransWizardInfoPage::Validate()
{
    // Cleared up front, so that after a pass GetInvalidField returns null and not the field of an
    // earlier run.
    m_invalidField.clear();
    const POS_CONNECTOR connector = GetSelectedConnector();
    QList<QWidget *> refused;
    if (m_name->Validate() != REASON_NONE) {
        refused.append(m_name);
    }
    if (connector == POS_CONNECTOR_TCP || connector == POS_CONNECTOR_WEBAPI) {
        if (m_host->Validate() != REASON_NONE) {
            refused.append(m_host);
        }
        if (m_port->Validate() != REASON_NONE) {
            refused.append(m_port);
        }
    } else if (connector == POS_CONNECTOR_SERIAL && !IsModelSupportSerial()) {
        // The entry is marked before the box is asked to judge itself. The connector is refused
        // here whatever ValidateValue returns.
        m_connector->SetInvalidIndex(m_connector->currentIndex(), true);
        m_connector->ValidateValue();
        refused.append(m_connector);
    }
    // The refusal says why (a name already used on this server, a port out of range), not only
    // that the value is invalid.
    for (BorvLineEdit *edit : {m_name, m_host, m_port}) {
        // Runs after the fields were judged, since the tooltip is read as the reason. Fields that
        // passed, or were not judged, get an empty text, so no reason from an earlier run is left
        // behind.
        edit->setProperty("InvalidText", refused.contains(edit) ? edit->toolTip() : QString());
    }
    if (refused.isEmpty()) {
        return true;
    }
    m_invalidField = refused.first();
    m_invalidField->setFocus(Qt::OtherFocusReason);
    return false;
}

// Binds the page to a server without loading a device: the names in use there are barred and the
// options follow its model. The fields are set to legal last, so a form that is still empty does
// not open with refusals.
void TransWizardInfoPage::InitCrvId(int crvId)
{
    m_serverId = crvId;
    m_name->SetUniqueTextList(GetNameList(crvId), true);
    UpdateOptionValue();
    m_name->SetLegal(true);
    m_host->SetLegal(true);
    m_port->SetLegal(true);
}

// Loads a device row, then commits it as the state that IsDirty compares with. Selecting an entry
// can run the slots at once, so the order of the steps below matters.
void TransWizardInfoPage::InitItem(const QModelIndex &index)
{
    const int crvId = index.data(POS_IDX_CRV_ID).toInt();
    const QString name = index.data(POS_IDX_NAME).toString();
    QStringList names = GetNameList(crvId);
    const int connector = index.data(POS_IDX_CONNECTOR).toInt();
    const int port = index.data(POS_IDX_PORT).toInt();

    // Server and device id come before the boxes: selecting the serial connector can run the
    // conflict check, which without the id would report this very device.
    m_serverId = crvId;
    m_enable = index.data(POS_IDX_ENABLE).toBool();
    m_deviceId = index.data(POS_IDX_ID).toInt();
    m_name->setText(name);
    m_source->SelectByData(index.data(POS_IDX_TRANS_SOURCE).toInt(), m_source->currentIndex());
    // Selected after the source, whose slot may have switched the connector to the web API, so the
    // row's own value is the last one applied.
    m_connector->SelectByData(connector, m_connector->currentIndex());
    m_host->setText(index.data(POS_IDX_HOST).toString());
    // A web API device without a port is stored as 0 and shown as blank; FillParams turns the
    // blank back into "0". For the other connectors a 0 is shown as it is.
    m_port->setText(connector == POS_CONNECTOR_WEBAPI && port == 0 ? QString() : QString::number(port));
    // Must precede the flow control: the slot of the baud rate may rebuild that list and select
    // RTS/CTS, which would overwrite a value loaded earlier.
    m_baudRate->SelectByData(index.data(POS_IDX_BAUDRATE).toInt(), -1);
    m_dataBits->SelectByData(index.data(POS_IDX_DATABITS).toInt(), -1);
    m_stopBits->SelectByData(index.data(POS_IDX_STOPBITS).toInt(), -1);
    m_parity->SelectByData(index.data(POS_IDX_PARITYCHECK).toInt(), -1);
    m_flowControl->SelectByData(index.data(POS_IDX_FLOWCONTROL).toInt(), -1);
    // The device may keep its own name; without this, an unchanged name would be refused as
    // already used.
    names.removeAll(name);
    m_name->SetUniqueTextList(names, true);
    CommitChange();
    SlotUpdateOption();
}

// Adds the page's keys to the object and leaves its other keys alone. The settings of the
// connectors not chosen are written too. Empty boxes give the defaults, for example 9600, 8 and 1
// on a server without serial ports, and the port goes out as text.
void TransWizardInfoPage::FillParams(Json::Value &object) const
{
    object["crv_id"] = m_serverId;
    object["enable"] = m_enable;
    object["status"] = m_status;
    object["id"] = m_deviceId;
    object["name"] = m_name->text().toStdString();
    object["connector"] = static_cast<int>(GetSelectedConnector());
    object["host"] = m_host->text().toStdString();
    object["port"] = m_port->text().isEmpty() ? std::string("0") : m_port->text().toStdString();
    object["trans_source"] = CurrentInt(m_source, TRANS_SOURCE_POS);
    object["baudrate"] = CurrentInt(m_baudRate, kDefaultBaudRate);
    object["databits"] = CurrentInt(m_dataBits, kDefaultDataBits);
    object["stopbits"] = CurrentInt(m_stopBits, kDefaultStopBits);
    object["paritycheck"] = CurrentInt(m_parity, 0);
    object["flowcontrol"] = CurrentInt(m_flowControl, 0);
}

void TransWizardInfoPage::Reset() {}

void TransWizardInfoPage::Revert() {}

// The serial boxes count only while the serial connector is selected. A baud rate changed and then
// hidden by going back to TCP does not make the page dirty, nor do boxes that were emptied for the
// server's model.
bool TransWizardInfoPage::IsDirty()
{
    if (m_connector->IsDirty() || m_name->IsDirty() || m_source->IsDirty() || m_host->IsDirty() ||
        m_port->IsDirty()) {
        return true;
    }
    if (GetSelectedConnector() != POS_CONNECTOR_SERIAL) {
        return false;
    }
    for (BorvComboBox *box : SerialBoxes()) {
        if (box->IsDirty()) {
            return true;
        }
    }
    return false;
}

bool TransWizardInfoPage::IsDefault()
{
    return false;
}

// Commits the serial boxes whatever the connector, so that a later switch to serial compares them
// with the values of this moment.
void TransWizardInfoPage::CommitChange()
{
    m_name->CommitChange();
    m_connector->CommitChange();
    m_source->CommitChange();
    m_host->CommitChange();
    m_port->CommitChange();
    m_baudRate->CommitChange();
    m_dataBits->CommitChange();
    m_parity->CommitChange();
    m_stopBits->CommitChange();
    m_flowControl->CommitChange();
}
