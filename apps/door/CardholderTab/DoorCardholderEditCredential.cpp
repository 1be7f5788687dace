/*
 * Edits a cardholder's PIN, card and validity period and hands them back as named values for
 * saving. SetData fills the fields from a role map and makes them the baseline for the dirty
 * state; DataList reads them out again, using the stored map for days that are switched off. The
 * store supplies the card numbers and raw cards already taken, which the duplicate validators
 * consult. Two web requests serve the card reader row: one lists the readers, the other fetches
 * the last card read. Call SetData before SetStore, since the cardholder's own id is looked up
 * when the store's list is loaded.
 */
#include "apps/door/CardholderTab/DoorCardholderEditCredential.h"

#include <QGridLayout>

#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/DoorCardholder.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvLineEditLambdaValidator.h"
#include "widget/input/BorvRegularExpressionValidator.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWordWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace DoorCardholderEditCredentialFile {

constexpr int kFieldWidth = 220;

QString WithColon(StrTable::StringID id)
{
    return StrTable::LoadStr(id) + QLatin1Char(':');
}

// Refuses a text the set holds; the set is read at each check, so a rebuilt one counts.
BorvLineEditLambdaValidator *DuplicateCheck(const QSet<QString> &used, QObject *parent)
{
    // The lambda keeps a reference, so the set must outlive the validator and be refilled in
    // place. Both sets are members of this widget, and LoadUsedCredentialList assigns new contents
    // to them without moving them.
    return new BorvLineEditLambdaValidator(
        [&used](const QString &text, QString &message) {
            if (!used.contains(text)) {
                return true;
            }
            message = QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::axis_access_controller_duplicate_card_info));
            return false;
        },
        parent);
}

}  // namespace DoorCardholderEditCredentialFile

DoorCardholderEditCredential::DoorCardholderEditCredential(QWidget *parent) : QWidget(parent)
{
    // Comes first: the two steps after it use the field pointers that it sets.
    InitUi();
    InitRevertableGroup();
    InitConnections();
}

void DoorCardholderEditCredential::InitUi()
{
    using namespace DoorCardholderEditCredentialFile;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(4);
    // Loops over the addresses of the members, because the pointers themselves are assigned here.
    for (BorvLineEdit **field : {&m_pin, &m_facility, &m_cardNum, &m_cardRaw}) {
        *field = new BorvLineEdit(this, VTYPE_NONE, true, kMaxLength);
    }
    // The raw card is left out, as it takes hexadecimal text; it gets its own pattern below.
    for (BorvLineEdit *field : {m_pin, m_facility, m_cardNum}) {
        field->AddValidator(DoorCardholder::GetCardholderDigitValidator(field));
    }
    m_cardNum->AddValidator(DuplicateCheck(m_usedCardNumbers, m_cardNum));
    // Lower case only: "a3f" and the empty text pass, "A3F" does not. Empty must pass here because
    // a single filled credential is enough; Validate deals with all four being empty.
    m_cardRaw->AddValidator(new BorvRegularExpressionValidator(
        QStringLiteral("^[0-9a-f]*$"), StrTable::LoadStr(StrTable::axis_access_controller_tip_card_raw), m_cardRaw));
    m_cardRaw->AddValidator(DuplicateCheck(m_usedRawCards, m_cardRaw));
    // The PIN opens a door: it shows only when asked for.
    m_pin->setEchoMode(QLineEdit::Password);
    m_showPin = new BorvCheckBox(StrTable::LoadStr(StrTable::axis_access_controller_show_pin), this);
    m_rawInfo = new BorvInfoIcon(this);
    m_rawInfo->setToolTip(StrTable::LoadStr(StrTable::axis_access_controller_tip_card_raw));
    m_readers = new BorvComboBox(this);
    m_readers->setFixedWidth(kFieldWidth);
    m_retrieve = new BorvButton(StrTable::LoadStr(StrTable::axis_access_controller_retrieve), this);
    m_fromBox = new BorvCheckBox(StrTable::LoadStr(StrTable::axis_access_controller_valid_from), this);
    m_from = new BorvDateField(this, true);
    m_untilBox = new BorvCheckBox(StrTable::LoadStr(StrTable::axis_access_controller_valid_until), this);
    m_until = new BorvDateField(this, true);
    m_longAccess = new BorvComboBox(this);
    // The bool kept with each item is what SetData selects by and DataList reads, so the order and
    // wording of the items can change freely.
    m_longAccess->addItem(StrTable::LoadStr(StrTable::vtry_common_common_disable), false);
    m_longAccess->addItem(StrTable::LoadStr(StrTable::vtry_common_common_enable), true);
    auto *restrict = new BorvDateRestrict(this);
    restrict->SetDateLimit(QDate(), QDate(2037, 12, 31));
    // Ties the two dates together, so editing one may move the other, even one whose box is off.
    // SentDay and IsDirty both allow for that.
    restrict->SetDate(m_from, m_until, 1);

    const Qt::Alignment top = Qt::AlignTop;
    grid->addWidget(new BorvElideLabel(StrTable::LoadStr(StrTable::vtry_common_pin), this), 0, 0);
    grid->addWidget(m_pin, 0, 1);
    grid->addWidget(m_showPin, 0, 3, 1, 2, Qt::AlignLeft);
    grid->addWidget(new BorvElideLabel(WithColon(StrTable::axis_access_controller_facility_code), this), 1, 0);
    grid->addWidget(m_facility, 1, 1);
    grid->addWidget(new BorvElideLabel(WithColon(StrTable::axis_access_controller_card_num), this), 2, 0);
    grid->addWidget(m_cardNum, 2, 1);
    grid->addWidget(new BorvWordWrapLabel(WithColon(StrTable::axis_access_controller_card_raw), this, false), 3, 0);
    grid->addWidget(m_cardRaw, 3, 1, top);
    grid->addWidget(m_rawInfo, 3, 3, 1, 2, top | Qt::AlignLeft);
    grid->addWidget(new BorvWordWrapLabel(WithColon(StrTable::axis_access_controller_retrieve_last_card), this, false),
                    4, 0);
    grid->addWidget(m_readers, 4, 1, top);
    grid->addWidget(m_retrieve, 4, 4, top | Qt::AlignLeft);
    grid->addWidget(m_fromBox, 5, 0);
    grid->addWidget(m_from, 5, 1, top);
    grid->addWidget(m_untilBox, 6, 0);
    grid->addWidget(m_until, 6, 1, top);
    grid->addWidget(new BorvWordWrapLabel(WithColon(StrTable::axis_access_controller_long_access_time), this, false),
                    7, 0);
    grid->addWidget(m_longAccess, 7, 1, top);
    // Fields beside a wrapping label carry its text as their name (a refused save names them).
    m_cardRaw->setAccessibleName(StrTable::LoadStr(StrTable::axis_access_controller_card_raw));
    m_readers->setAccessibleName(StrTable::LoadStr(StrTable::axis_access_controller_retrieve_last_card));
    m_longAccess->setAccessibleName(StrTable::LoadStr(StrTable::axis_access_controller_long_access_time));
    // Row 8 and column 5 hold no widget; they take up the spare room and keep the form at the top
    // left.
    grid->setRowStretch(8, 1);
    // The horizontal spacing is 0, so the gap between the fields and what stands to their right
    // comes from the narrow columns 2 and 3.
    const int widths[] = {185, kFieldWidth, 4, 4};
    for (int column = 0; column < 4; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    grid->setColumnStretch(5, 1);
}

// The one pairing of roles with text fields, used for loading, validating, the dirty state and the
// signals. DataList names its fields itself, so a new text field has to be added there as well as
// here.
QList<QPair<int, BorvLineEdit *>> DoorCardholderEditCredential::DataLineEditPairList() const
{
    return {{DoorCardholder::PIN, m_pin},
            {DoorCardholder::FACILITY_CODE, m_facility},
            {DoorCardholder::CARD_NUM, m_cardNum},
            {DoorCardholder::CARD_RAW, m_cardRaw}};
}

// The reader list and the "show PIN" box are left out: they are aids for filling in the form, not
// cardholder data, and using them must not count as a change.
void DoorCardholderEditCredential::InitRevertableGroup()
{
    for (const auto &pair : DataLineEditPairList()) {
        AddRevertable(pair.second);
    }
    AddRevertable(m_fromBox);
    AddRevertable(m_from);
    AddRevertable(m_untilBox);
    AddRevertable(m_until);
    AddRevertable(m_longAccess);
}

void DoorCardholderEditCredential::InitConnections()
{
    connect(m_fromBox, &QCheckBox::toggled, m_from, &QWidget::setEnabled);
    connect(m_untilBox, &QCheckBox::toggled, m_until, &QWidget::setEnabled);
    connect(m_showPin, &QCheckBox::toggled, this,
            [this](bool shown) { m_pin->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
    connect(m_retrieve, &QAbstractButton::clicked, this, &DoorCardholderEditCredential::SlotRetrieveCard);
    // Leaving any one field checks all four, since whether an empty field is acceptable depends on
    // the others.
    for (const auto &pair : DataLineEditPairList()) {
        connect(pair.second, &QLineEdit::editingFinished, this, &DoorCardholderEditCredential::Validate);
    }
}

void DoorCardholderEditCredential::SetStore(QSharedPointer<BorvWebApiStore> store)
{
    if (m_store) {
        // Cuts every connection from the old store to this widget; otherwise a later load there
        // would overwrite the sets taken from the new one.
        disconnect(m_store.data(), nullptr, this, nullptr);
    }
    m_store = std::move(store);
    if (!m_store) {
        return;
    }
    // SigLoad reports only loads still to come, so the list the store holds now is taken over
    // directly.
    LoadUsedCredentialList(m_store.data(), m_store->GetList());
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &DoorCardholderEditCredential::LoadUsedCredentialList);
}

// Rebuilds both sets of taken cards, passing on the id of the cardholder being edited so that
// their own card can be told from other people's. Before SetData there is no id and -1 is passed.
// SetData does not rebuild the sets itself, so the id counts from the next load.
void DoorCardholderEditCredential::LoadUsedCredentialList(const BorvWebApiStore *, const RecordPtrList &records)
{
    const int ownId = m_roleMap.contains(DoorCardholder::ID) ? m_roleMap.value(DoorCardholder::ID).toInt() : -1;
    const DoorCardholderEditRules::UsedCredentials used = DoorCardholderEditRules::TakenCredentials(records, ownId);
    m_usedCardNumbers = used.cardNumbers;
    m_usedRawCards = used.rawCards;
    // Checks again, because a new list may make a text on show a duplicate or clear it. Without
    // cardholder data the fields are still blank, and checking would mark them all as missing.
    if (m_roleMap.contains(DoorCardholder::CARD_NUM)) {
        Validate();
    }
}

void DoorCardholderEditCredential::SetData(const QMap<int, QVariant> &roleMap)
{
    m_roleMap = roleMap;
    // Hides the PIN again, so that one shown for the previous cardholder does not leave the next
    // one's readable.
    m_showPin->setChecked(false);
    for (const auto &pair : DataLineEditPairList()) {
        pair.second->setText(roleMap.value(pair.first).toString());
    }
    // Emptied before the request, as ControllerCallback only appends. The answer arrives later,
    // and the rest of the form does not wait for it.
    m_readers->clear();
    LoadControllerList();
    const bool fromOn = roleMap.value(DoorCardholder::ENABLE_VALID_FROM).toBool();
    const qint64 from = roleMap.value(DoorCardholder::VALID_FROM).toLongLong();
    const bool untilOn = roleMap.value(DoorCardholder::ENABLE_VALID_UNTIL).toBool();
    const qint64 until = roleMap.value(DoorCardholder::VALID_UNTIL).toLongLong();
    m_fromBox->setChecked(fromOn);
    // Set here as well as through the toggled signal, because Qt sends that signal only on a
    // change: loading "off" into a box that is already off would leave the date field as it was.
    m_from->setEnabled(fromOn);
    const QDate today = QDate::currentDate();
    QDate fromDay = today;
    QDate untilDay = today;
    // A stored 0 means no day. With one day stored, both fields show it: from 1 May 2030 and until
    // 0 show 1 May 2030 twice, where today as the end would lie before the start. With neither
    // stored, both show today.
    if (from != 0) {
        fromDay = DoorCardholderEditRules::DayOfSeconds(from);
        untilDay = until != 0 ? DoorCardholderEditRules::DayOfSeconds(until) : fromDay;
    } else if (until != 0) {
        fromDay = untilDay = DoorCardholderEditRules::DayOfSeconds(until);
    }
    m_from->SetDate(fromDay);
    m_untilBox->setChecked(untilOn);
    m_until->setEnabled(untilOn);
    m_until->SetDate(untilDay);
    m_longAccess->SelectByData(roleMap.value(DoorCardholder::ENABLE_LONG_ACCESS_TIME).toBool(), -1);
    // Must come last, so that the values just filled in become the baseline and the form starts
    // unmodified.
    CommitChange();
}

// Picks the seconds to send for one of the two days. Example: with the box off and 0 stored, the
// field shows today but 0 goes back. With the box ticked, or with nothing stored for the role, the
// day shown is used.
qint64 DoorCardholderEditCredential::SentDay(const BorvCheckBox *box, int role, qint64 shown) const
{
    // A day whose box is off counts for nothing, and the other day's restriction moves it as the
    // user edits: the stored value goes back as it came.
    if (!box->isChecked() && m_roleMap.contains(role) && m_roleMap.value(role).isValid()) {
        return m_roleMap.value(role).toLongLong();
    }
    return shown;
}

// Every value is listed whether it changed or not. The start is sent as a second of its day given
// by FirstSecondOf and the end by LastSecondOf, so the two differ even when both fields show the
// same day.
QList<QPair<std::string, QVariant>> DoorCardholderEditCredential::DataList() const
{
    const QList<QPair<int, QVariant>> roles{
        {DoorCardholder::PIN, m_pin->text()},
        {DoorCardholder::FACILITY_CODE, m_facility->text()},
        {DoorCardholder::CARD_NUM, m_cardNum->text()},
        {DoorCardholder::CARD_RAW, m_cardRaw->text()},
        {DoorCardholder::ENABLE_VALID_FROM, m_fromBox->isChecked()},
        {DoorCardholder::VALID_FROM,
         SentDay(m_fromBox, DoorCardholder::VALID_FROM, DoorCardholderEditRules::FirstSecondOf(m_from->GetDate()))},
        {DoorCardholder::ENABLE_VALID_UNTIL, m_untilBox->isChecked()},
        {DoorCardholder::VALID_UNTIL,
         SentDay(m_untilBox, DoorCardholder::VALID_UNTIL, DoorCardholderEditRules::LastSecondOf(m_until->GetDate()))},
        {DoorCardholder::ENABLE_LONG_ACCESS_TIME, m_longAccess->GetCurrentData(false).toBool()}};
    return DoorCardholder::RoleDataListToStrDataList(roles);
}

// Legal means at least one of the four texts is filled and each field passes its own validators.
// The outcome is shown on the fields as well as returned.
bool DoorCardholderEditCredential::Validate()
{
    const QList<QPair<int, BorvLineEdit *>> fields = DataLineEditPairList();
    bool allEmpty = true;
    for (const auto &pair : fields) {
        allEmpty = allEmpty && pair.second->text().isEmpty();
    }
    const QString atLeastOne = StrTable::LoadStr(StrTable::axis_access_controller_validation_failed_credential);
    for (const auto &pair : fields) {
        // Runs in both cases: with all fields empty it marks each of them with the same message,
        // and once one is filled it takes that mark off the others.
        pair.second->SetStatus(!allEmpty, allEmpty ? atLeastOne : QString(), true);
    }
    if (allEmpty) {
        return false;
    }
    bool legal = true;
    for (const auto &pair : fields) {
        // The field's check stands to the left of &&, so it runs even after an earlier failure and
        // every wrong field gets marked, not just the first.
        legal = pair.second->Validate() == REASON_NONE && legal;
    }
    return legal;
}

// A date counts only while its box is ticked. With the box off, the other date's restriction may
// have moved it, and SentDay returns the stored value anyway, so there would be nothing to save.
bool DoorCardholderEditCredential::IsDirty()
{
    for (const auto &pair : DataLineEditPairList()) {
        if (pair.second->IsDirty()) {
            return true;
        }
    }
    if (m_fromBox->IsDirty() || (m_fromBox->isChecked() && m_from->IsDirty())) {
        return true;
    }
    if (m_untilBox->IsDirty() || (m_untilBox->isChecked() && m_until->IsDirty())) {
        return true;
    }
    return m_longAccess->IsDirty();
}

// Shared by both requests. The server is looked up from the widget at each call, and the answer
// goes to the given member through the callback adapter.
void DoorCardholderEditCredential::Send(const char *method, const Json::Value &params,
                                        void (DoorCardholderEditCredential::*member)(bool, const Json::Value &,
                                                                                     const Json::Value &,
                                                                                     QSharedPointer<Destructible>))
{
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QString::fromLatin1(method), DoorCardholder::kVersion,
               GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<DoorCardholderEditCredential>(this, member)));
}

void DoorCardholderEditCredential::LoadControllerList()
{
    Send("Enum", Json::Value(), &DoorCardholderEditCredential::ControllerCallback);
}

void DoorCardholderEditCredential::ControllerCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                      QSharedPointer<Destructible>)
{
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    for (const DoorCardholderEditRules::Reader &reader : DoorCardholderEditRules::Readers(data)) {
        // The door is the visible text; the point travels as the item's data and becomes the
        // parameter of SlotRetrieveCard.
        m_readers->addItem(reader.door, reader.point);
    }
}

void DoorCardholderEditCredential::SlotRetrieveCard()
{
    // With an empty list the data is invalid, and the request goes out with null parameters.
    const QVariant reader = m_readers->currentData(Qt::UserRole);
    const Json::Value params = reader.isValid() ? VTRYJson::FromQVariant(reader) : Json::Value();
    Send("RetrieveLastCard", params, &DoorCardholderEditCredential::RetrieveCardCallback);
}

void DoorCardholderEditCredential::RetrieveCardCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                        QSharedPointer<Destructible>)
{
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    const QString number = DoorCardholder::Value(data, DoorCardholder::CARD_NUM).toString();
    const QString raw = DoorCardholder::Value(data, DoorCardholder::CARD_RAW).toString();
    // Refused only when both are missing. If just one came, both fields are still overwritten
    // below, so a number and a raw value from different cards are not mixed.
    if (number.isEmpty() && raw.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_no_last_card_info),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // QLineEdit sends no editingFinished for setText, so these texts are checked at the next
    // Validate.
    m_cardNum->setText(number);
    m_cardRaw->setText(raw);
}
