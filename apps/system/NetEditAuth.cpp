/*
 * Shows one interface's 802.1X settings as a form and carries them to and from the server. A reply
 * goes through GetEntryDataFromJson into a map by FormEntry, which SetData spreads over the rows
 * and then commits as the unchanged state; GetWebApiSetParam reads the widgets back for a save or
 * a test. A FormEntry doubles as the row's index in m_rows, so the two orders must agree. Saved
 * passwords are held as flags in m_secrets, not as texts, and certificates are imported and
 * removed at once, outside the save.
 */
#include "apps/system/NetEditAuth.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/system/AuthUploadWin.h"
#include "apps/system/CompositeField.h"
#include "apps/system/DisplayField.h"
#include "apps/system/NetSettingHelper.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

namespace NetEditAuthFile {
using Entry = NetEditAuth::FormEntry;

// SlotTypeChanged hides the members of this list that MethodFields does not name for the chosen
// method. A field that a method shows must stand here too, or it would stay visible after a switch
// to another method.
const QList<Entry> kMethodFields = {NetEditAuth::AUTH_ENTRY_PHASE2,       NetEditAuth::AUTH_ENTRY_IDENTITY,
                                    NetEditAuth::AUTH_ENTRY_PASSWORD,     NetEditAuth::AUTH_ENTRY_USER_CERT,
                                    NetEditAuth::AUTH_ENTRY_KEY,          NetEditAuth::AUTH_ENTRY_KEY_PASSWORD,
                                    NetEditAuth::AUTH_ENTRY_CA_CERT,      NetEditAuth::AUTH_ENTRY_ANONYMOUS_IDENTITY};

// Rows 1 to 9: what the enable box switches.
QList<Entry> SwitchedRows()
{
    QList<Entry> rows;
    for (int entry = NetEditAuth::AUTH_ENTRY_EAP; entry <= NetEditAuth::AUTH_ENTRY_ANONYMOUS_IDENTITY; ++entry) {
        rows << Entry(entry);
    }
    return rows;
}

QString Text(const Json::Value &reply, const char *key)
{
    return QString::fromStdString(JsonIn(reply, key, "")).left(NetEditAuth::kMaxText);
}

QString Coloured(const QString &colour, const QString &text)
{
    // Escapes the text but not the colour, so the colour must come from the skin and not from a
    // reply. Both go in by one arg call, which leaves a %1 inside the text as it is.
    return QStringLiteral("<a style=\"color: %1;\">%2</a>").arg(colour, text.toHtmlEscaped());
}

QString SkinColour(int key)
{
    return GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, key);
}

// The widgets of a row that answer GetData, composite fields searched inside.
void CollectValueWidgets(const QList<QWidget *> &widgets, QList<QWidget *> *out)
{
    // Goes through the widgets in row order and descends into composites, so the EAP row yields
    // its combo box and not the button. A row's label is a plain BorvElideLabel, which matches
    // none of the casts, while a DisplayField matches its own.
    for (QWidget *widget : widgets) {
        if (auto *composite = qobject_cast<CompositeField *>(widget)) {
            CollectValueWidgets(composite->GetItems(), out);
        } else if (qobject_cast<BorvLineEdit *>(widget) || qobject_cast<BorvComboBox *>(widget) ||
                   qobject_cast<BorvCheckBox *>(widget) || qobject_cast<DisplayField *>(widget)) {
            *out << widget;
        }
    }
}
}  // namespace NetEditAuthFile

BorvComboBox *CreateAuthTypeComboBox(QWidget *parent)
{
    auto *combo = new BorvComboBox(parent);
    const std::pair<const char *, const char *> methods[] = {
        {"auto", "Auto"}, {"peap", "PEAP"}, {"ttls", "TTLS"}, {"tls", "TLS"}};
    for (const auto &method : methods) {
        combo->addItem(QString::fromLatin1(method.second), QString::fromLatin1(method.first));
    }
    return combo;
}

BorvComboBox *CreatePhaseTwoTypeComboBox(QWidget *parent)
{
    auto *combo = new BorvComboBox(parent);
    combo->addItem(QStringLiteral("MS-CHAP v2"), QStringLiteral("mschapv2"));
    combo->addItem(QStringLiteral("GTC"), QStringLiteral("gtc"));
    return combo;
}

QString GetTransferStatus(const QString &status)
{
    using namespace NetEditAuthFile;
    // Turns the server's status word into label text. The word itself is not shown: three known
    // words pick their text, another non-empty word reads as an unknown error, and an empty one as
    // disabled. Two of the results carry markup, so the label that takes them must be set to rich
    // text.
    if (status == QLatin1String("authenticated")) {
        return Coloured(SkinColour(SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR),
                        StrTable::LoadStr(StrTable::system_mail_authentication_success));
    }
    if (status == QLatin1String("authenticating")) {
        return StrTable::LoadStr(StrTable::system_auth_processing);
    }
    if (status == QLatin1String("unauthenticated")) {
        return Coloured(SkinColour(SKIN_GENERAL::STATUS_TEXT_RED_COLOR),
                        StrTable::LoadStr(StrTable::system_service_ddns_status_auth_failed));
    }
    if (!status.isEmpty()) {
        return StrTable::LoadStr(StrTable::system_service_ddns_error_unknown);
    }
    return StrTable::LoadStr(StrTable::vtry_common_common_disabled);
}

NetEditAuth::NetEditAuth(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper)
    : NetEditTabBase(parent, info, helper)
{
    InitForm();
}

NetEditAuth::~NetEditAuth()
{
    // The line edits are children of this widget and are destroyed after this body has run, so
    // they can still be emptied here.
    ClearSecrets();
}

// Builds the widgets, then the rows in m_rows, then the layout, and connects the slots before the
// first SetData. The order counts: the layout takes the remove links from m_secrets, so they must
// exist by then, and GetLineEdit finds a field only once its row is in m_rows.
void NetEditAuth::InitForm()
{
    Skin *skin = GetSkinInstance();
    const int labelWidth = skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETEDIT_AUTH_LABEL_WIDTH);
    const int editWidth = skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETEDIT_AUTH_EDIT_WIDTH);
    const int certWidth = skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETEDIT_AUTH_CERT_LABEL_WIDTH);
    const int padding = skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETEDIT_AUTH_LABEL_PADDING);

    auto *enable = new BorvCheckBox(StrTable::LoadStr(StrTable::system_auth_enable), this);
    m_eapCombo = CreateAuthTypeComboBox(this);
    m_eapCombo->setFixedWidth(editWidth);
    m_testBtn = new BorvButton(StrTable::LoadStr(StrTable::system_routerconf_test_conn), this);
    auto *eapRow = new CompositeField(this);
    eapRow->SetItem({m_eapCombo, m_testBtn});
    auto *identity = new BorvLineEdit(this, VTYPE_NAME, true);
    auto *password = new BorvLineEdit(this, VTYPE_NONE, true);
    password->setEchoMode(QLineEdit::Password);
    auto *keyPassword = new BorvLineEdit(this, VTYPE_NONE, true);
    keyPassword->setEchoMode(QLineEdit::Password);
    auto *anonymous = new BorvLineEdit(this, VTYPE_NONE, false);
    m_userCertField = new DisplayField(this);
    m_keyField = new DisplayField(this);
    m_caCertField = new DisplayField(this);
    m_statusField = new DisplayField(this);
    for (DisplayField *field : {m_userCertField, m_keyField, m_caCertField, m_statusField}) {
        field->setTextFormat(Qt::RichText);
    }
    for (DisplayField *field : {m_userCertField, m_keyField, m_caCertField}) {
        field->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        field->setOpenExternalLinks(false);
        connect(field, &QLabel::linkActivated, this, &NetEditAuth::SlotLinkActivated);
    }

    // Width 0: none fixed.
    const struct
    {
        int label;  // -1: the field is its own label
        QWidget *field;
        int width;
    } table[] = {
        {-1, enable, 0},
        {StrTable::system_auth_eap, eapRow, 0},
        {StrTable::system_auth_phase2, CreatePhaseTwoTypeComboBox(this), editWidth},
        {StrTable::vtry_common_account_user_name, identity, editWidth},
        {StrTable::system_auth_user_cert, m_userCertField, certWidth},
        {StrTable::system_auth_private_key, m_keyField, certWidth},
        {StrTable::system_user_pass, password, editWidth},
        {StrTable::system_auth_private_key_passwd, keyPassword, editWidth},
        {StrTable::system_auth_ca_cert, m_caCertField, certWidth},
        {StrTable::system_auth_anonymous, anonymous, editWidth},
        {StrTable::vtry_common_status, m_statusField, 0},
    };
    // The label column is as wide as the skin asks, or as its longest text needs.
    QList<BorvElideLabel *> labels;
    int labelColumn = labelWidth;
    // The table's order fixes the indexes in m_rows: the user certificate is the fifth entry, so
    // row 4, and AUTH_ENTRY_USER_CERT has to be 4 for Field, GetData and the layout loop to reach
    // it.
    for (const auto &row : table) {
        if (row.width > 0) {
            row.field->setFixedWidth(row.width);
        }
        if (row.label < 0) {
            m_rows.append({row.field});
            continue;
        }
        auto *label = new BorvElideLabel(LoadStrColon(StrTable::StringID(row.label)), this);
        label->setObjectName(QStringLiteral("FormLabel"));
        // The row labels stand indented under the enable box.
        label->setContentsMargins(padding, 0, 0, 0);
        // Polishing applies the style sheet's font before the size hint is taken; without it a
        // label could be measured too narrow. With a skin width of 120 and a longest hint of 150,
        // labelColumn ends at 150 for every label.
        label->ensurePolished();
        labelColumn = qMax(labelColumn, label->sizeHint().width());
        label->setBuddy(row.field);
        labels << label;
        m_rows.append({label, row.field});
    }
    for (BorvElideLabel *label : qAsConst(labels)) {
        label->setFixedWidth(labelColumn);
    }

    // The "Remove" link of a saved password, as the certificate rows show theirs.
    const QString anchor = skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
    for (Secret &secret : m_secrets) {
        secret.link = new QLabel(this);
        secret.link->setObjectName(QStringLiteral("SecretRemoveLink"));
        secret.link->setTextFormat(Qt::RichText);
        secret.link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        secret.link->setText(QStringLiteral("<a href=\"remove\" style=\"text-decoration:none; color: %1;\">%2</a>")
                                 .arg(anchor, StrTable::LoadStr(StrTable::vtry_common_remove).toHtmlEscaped()));
        secret.link->hide();
        const FormEntry entry = secret.entry;
        connect(secret.link, &QLabel::linkActivated, this, [this, entry] { RemoveSecret(entry); });
    }

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int entry = 0; entry < m_rows.size(); ++entry) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget *widget : qAsConst(m_rows[entry])) {
            row->addWidget(widget);
        }
        // The remove link is laid out in the row but not added to m_rows, so SetFieldVisible and
        // SetFieldEnable do not reach it; UpdateSecret sets its state.
        if (const Secret *secret = SecretOf(FormEntry(entry))) {
            row->addWidget(secret->link);
        }
        row->addStretch(1);
        layout->addLayout(row);
    }
    for (const Secret &secret : m_secrets) {
        connect(GetLineEdit(secret.entry), &QLineEdit::textChanged, this, [this] { UpdateSecrets(); });
    }
    const bool lmx = m_helper && m_helper->IsLmxSetting();
    BorvSessionData *session = GlobalStore::GetSession();
    // The server's product name as the main window names it, the same when the session has none.
    const QString product = QStringLiteral("Corvale");
    const QString device = lmx ? StrTable::LoadStr(StrTable::vtry_common_common_lmx)
                               : (session ? session->GetStrData(QStringLiteral("PRODUCT_NAME"), product) : product);
    QString noteText = StrTable::LoadStr(StrTable::system_auth_note);
    noteText.replace(QStringLiteral("_CORVALE_"), device);
    auto *note = new QLabel(this);
    note->setObjectName(QStringLiteral("AuthNote"));
    note->setTextFormat(Qt::RichText);
    note->setWordWrap(true);
    note->setText(QStringLiteral("%1 %2").arg(
        NetEditAuthFile::Coloured(NetEditAuthFile::SkinColour(SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR),
                                  StrTable::LoadStr(StrTable::vtry_common_note) +
                                      StrTable::LoadStr(StrTable::vtry_common_common_colon)),
        noteText.toHtmlEscaped()));
    layout->addSpacing(8);
    layout->addWidget(note);
    layout->addStretch(1);

    connect(m_eapCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &NetEditAuth::SlotTypeChanged);
    connect(m_testBtn, &QAbstractButton::clicked, this, &NetEditAuth::SlotTest);
    connect(enable, &QAbstractButton::toggled, this, &NetEditAuth::SlotEnable);

    // The revertable group: every revertable widget that is a direct member of a row, and the
    // EAP method inside its composite row, so that a method change alone is saved too.
    for (const QList<QWidget *> &row : qAsConst(m_rows)) {
        for (QWidget *widget : row) {
            // BorvRevertable is a mixin beside the widget base, so it takes dynamic_cast to reach
            // it. The widget is kept with the interface because IsDirty also asks whether it is
            // enabled and visible.
            if (auto *revertable = dynamic_cast<BorvRevertable *>(widget)) {
                AddRevertable(revertable);
                m_revertables.append({widget, revertable});
            }
        }
    }
    AddRevertable(m_eapCombo);
    m_revertables.append(std::make_pair(static_cast<QWidget *>(m_eapCombo), static_cast<BorvRevertable *>(m_eapCombo)));

    // Until a reply arrives: the defaults of a failed load.
    SetData(QMap<FormEntry, QVariant>());
}

QWidget *NetEditAuth::Field(FormEntry entry) const
{
    const QList<QWidget *> row = m_rows.value(entry);
    return row.isEmpty() ? nullptr : row.last();
}

BorvCheckBox *NetEditAuth::GetEnableBox() const
{
    return qobject_cast<BorvCheckBox *>(Field(AUTH_ENTRY_ENABLE));
}

BorvComboBox *NetEditAuth::GetPhaseTwoCombo() const
{
    return qobject_cast<BorvComboBox *>(Field(AUTH_ENTRY_PHASE2));
}

BorvLineEdit *NetEditAuth::GetLineEdit(FormEntry entry) const
{
    return qobject_cast<BorvLineEdit *>(Field(entry));
}

DisplayField *NetEditAuth::GetCertField(FormEntry entry) const
{
    switch (entry) {
        case AUTH_ENTRY_USER_CERT:
            return m_userCertField;
        case AUTH_ENTRY_KEY:
            return m_keyField;
        case AUTH_ENTRY_CA_CERT:
            return m_caCertField;
        default:
            return nullptr;
    }
}

QMap<NetEditAuth::FormEntry, QVariant> NetEditAuth::GetEntryDataFromJson(const Json::Value &reply)
{
    using NetEditAuthFile::Text;
    QMap<FormEntry, QVariant> data;
    data[AUTH_ENTRY_ENABLE] = JsonIn(reply, "enable", false);
    const QString eap = Text(reply, "eap");
    data[AUTH_ENTRY_EAP] = eap.isEmpty() ? QStringLiteral("auto") : eap;
    // The secrets' texts go no further than this test.
    data[AUTH_ENTRY_PASSWORD] = !JsonIn(reply, "password", "").empty();
    data[AUTH_ENTRY_KEY_PASSWORD] = !JsonIn(reply, "key_password", "").empty();
    const std::pair<FormEntry, const char *> texts[] = {
        {AUTH_ENTRY_PHASE2, "phase2"},
        {AUTH_ENTRY_IDENTITY, "identity"},
        {AUTH_ENTRY_ANONYMOUS_IDENTITY, "anonymous_identity"},
        {AUTH_ENTRY_STATUS, "status"},
        {AUTH_ENTRY_USER_CERT, "user_cert_update_time"},
        {AUTH_ENTRY_KEY, "key_update_time"},
        {AUTH_ENTRY_CA_CERT, "ca_cert_update_time"},
    };
    for (const auto &text : texts) {
        data[text.first] = Text(reply, text.second);
    }
    return data;
}

// Says which rows a method needs; SlotTypeChanged shows these and hides the other method fields.
// The EAP row is not listed because it stays visible whatever the method. An unknown or empty
// method gives an empty list, and so hides the method fields altogether.
QList<NetEditAuth::FormEntry> NetEditAuth::MethodFields(const QString &eap)
{
    if (eap == QLatin1String("auto")) {
        return {AUTH_ENTRY_IDENTITY, AUTH_ENTRY_PASSWORD};
    }
    if (eap == QLatin1String("peap") || eap == QLatin1String("ttls")) {
        return {AUTH_ENTRY_PHASE2, AUTH_ENTRY_IDENTITY, AUTH_ENTRY_PASSWORD, AUTH_ENTRY_CA_CERT,
                AUTH_ENTRY_ANONYMOUS_IDENTITY};
    }
    if (eap == QLatin1String("tls")) {
        return {AUTH_ENTRY_IDENTITY, AUTH_ENTRY_USER_CERT, AUTH_ENTRY_KEY, AUTH_ENTRY_KEY_PASSWORD,
                AUTH_ENTRY_CA_CERT};
    }
    return {};
}

// Doubles as the test for a certificate row: SlotLinkActivated goes on only when the result is not
// empty, and then uses GetCertField without a null check. Both switches must therefore know the
// same entries.
QString NetEditAuth::UploadType(int entry)
{
    switch (entry) {
        case AUTH_ENTRY_USER_CERT:
            return QStringLiteral("user_cert");
        case AUTH_ENTRY_KEY:
            return QStringLiteral("key");
        case AUTH_ENTRY_CA_CERT:
            return QStringLiteral("ca_cert");
        default:
            return QString();
    }
}

QString NetEditAuth::KindText(const QString &uploadType)
{
    if (uploadType == QLatin1String("user_cert")) {
        return StrTable::LoadStr(StrTable::system_auth_user_cert);
    }
    if (uploadType == QLatin1String("key")) {
        return StrTable::LoadStr(StrTable::system_auth_private_key);
    }
    if (uploadType == QLatin1String("ca_cert")) {
        return StrTable::LoadStr(StrTable::system_auth_ca_cert);
    }
    return QString();
}

QList<std::string> NetEditAuth::SecretNames()
{
    return {"password", "key_password"};
}

QString NetEditAuth::PageName() const
{
    return StrTable::LoadStr(StrTable::system_auth_8021x);
}

// Reads a row's value whatever its widget: a text, a combo box's data word, a checked state or a
// DisplayField's data. Hidden and disabled fields are read as well. A row that holds no value
// widget gives an invalid QVariant.
QVariant NetEditAuth::GetData(FormEntry entry) const
{
    QList<QWidget *> widgets;
    NetEditAuthFile::CollectValueWidgets(m_rows.value(entry), &widgets);
    if (widgets.isEmpty()) {
        return QVariant();
    }
    QWidget *widget = widgets.last();
    if (auto *edit = qobject_cast<BorvLineEdit *>(widget)) {
        return edit->text();
    }
    if (auto *combo = qobject_cast<BorvComboBox *>(widget)) {
        return combo->currentData();
    }
    if (auto *box = qobject_cast<BorvCheckBox *>(widget)) {
        return box->isChecked();
    }
    return static_cast<DisplayField *>(widget)->GetData();
}

// Writes the value into the first widget of the list that can take it, and returns, so the label
// before a field is passed over. A DisplayField takes nothing here; UpdateField and the status
// text fill those.
void NetEditAuth::SetData(const QList<QWidget *> &widgets, const QVariant &value)
{
    for (QWidget *widget : widgets) {
        if (auto *edit = qobject_cast<BorvLineEdit *>(widget)) {
            edit->setText(value.toString());
            return;
        }
        if (auto *combo = qobject_cast<BorvComboBox *>(widget)) {
            // The signal is held back so that SlotTypeChanged does not run on a half-filled form;
            // SetData on the map calls it afterwards. A word without an item gives index -1, no
            // selection.
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(combo->findData(value.toString()));
            return;
        }
        if (auto *box = qobject_cast<BorvCheckBox *>(widget)) {
            const QSignalBlocker blocker(box);
            box->setChecked(value.toBool());
            return;
        }
        if (auto *composite = qobject_cast<CompositeField *>(widget)) {
            SetData(composite->GetItems(), value);
            return;
        }
    }
}

// Fills the whole form from one map and makes the result the committed state. Entries missing from
// the map read as invalid values, so an empty map gives an unchecked box, empty texts and no
// selected method.
void NetEditAuth::SetData(const QMap<FormEntry, QVariant> &data)
{
    for (int entry = 0; entry < m_rows.size(); ++entry) {
        if (Secret *secret = SecretOf(FormEntry(entry))) {
            // Never the text: only whether the server holds one.
            secret->stored = data.value(FormEntry(entry)).toBool();
            secret->removed = false;
            GetLineEdit(secret->entry)->clear();
            continue;
        }
        SetData(m_rows[entry], data.value(FormEntry(entry)));
    }
    for (FormEntry entry : {AUTH_ENTRY_USER_CERT, AUTH_ENTRY_KEY, AUTH_ENTRY_CA_CERT}) {
        UpdateField(GetCertField(entry), data.value(entry), entry);
    }
    m_statusField->setText(GetTransferStatus(data.value(AUTH_ENTRY_STATUS).toString()));
    // SlotTypeChanged enables the rows of the method, so SlotEnable has to follow it to disable
    // them again when the box is off. Both are called by hand because the signals were blocked
    // while the fields were filled.
    SlotTypeChanged();
    SlotEnable();
    ClearFieldInvalid(NetEditAuthFile::SwitchedRows());
    // Committing comes after the slots, so that a phase 2 method filled in by SlotTypeChanged
    // counts as loaded and not as a change. The password fields are empty here, so CommitChange
    // leaves the stored flags as just set.
    CommitChange();
    UpdateSecrets();
}

NetEditAuth::Secret *NetEditAuth::SecretOf(FormEntry entry)
{
    for (Secret &secret : m_secrets) {
        if (secret.entry == entry) {
            return &secret;
        }
    }
    return nullptr;
}

const NetEditAuth::Secret *NetEditAuth::SecretOf(FormEntry entry) const
{
    return const_cast<NetEditAuth *>(this)->SecretOf(entry);
}

bool NetEditAuth::IsSecretStored(FormEntry entry) const
{
    const Secret *secret = SecretOf(entry);
    return secret && secret->stored;
}

bool NetEditAuth::IsSecretRemoved(FormEntry entry) const
{
    const Secret *secret = SecretOf(entry);
    return secret && secret->removed;
}

QLabel *NetEditAuth::GetSecretLink(FormEntry entry) const
{
    const Secret *secret = SecretOf(entry);
    return secret ? secret->link : nullptr;
}

// Marks the saved password for removal without sending anything; the next request built by
// GetWebApiSetParam carries an empty text for it. Revert takes the mark back. Without a saved
// password there is nothing to mark.
void NetEditAuth::RemoveSecret(FormEntry entry)
{
    Secret *secret = SecretOf(entry);
    if (!secret || !secret->stored) {
        return;
    }
    secret->removed = true;
    GetLineEdit(entry)->clear();
    UpdateSecret(*secret);
}

void NetEditAuth::UpdateSecret(Secret &secret)
{
    BorvLineEdit *edit = GetLineEdit(secret.entry);
    if (!edit || !secret.link) {
        return;
    }
    // A password counts as held while it is stored and not marked for removal. The placeholder
    // tells the user so, as the saved text is not shown. Stored true with removed true gives no
    // placeholder and no link.
    const bool held = secret.stored && !secret.removed;
    edit->setPlaceholderText(held ? StrTable::LoadStr(StrTable::vtry_client_password_saved) : QString());
    edit->setToolTip(held ? StrTable::LoadStr(StrTable::system_auth_secret_saved_tip) : QString());
    // The link stands beside the field while the field shows the saved one.
    secret.link->setVisible(held && edit->text().isEmpty() && edit->isVisibleTo(this));
    secret.link->setEnabled(edit->isEnabled());
}

void NetEditAuth::UpdateSecrets()
{
    for (Secret &secret : m_secrets) {
        UpdateSecret(secret);
    }
}

void NetEditAuth::Revert()
{
    // The base is left the fields' values; the removal marks lie outside the revertable group and
    // are dropped here, so that the remove link can come back.
    NetEditTabBase::Revert();
    for (Secret &secret : m_secrets) {
        secret.removed = false;
        UpdateSecret(secret);
    }
}

void NetEditAuth::CommitChange()
{
    // What the server holds once this state is saved: a typed password, or none once removed.
    for (Secret &secret : m_secrets) {
        // A typed text wins over a removal mark: removed and then retyped, the password counts as
        // stored. With stored true, removed true and an empty field, stored turns false; an empty
        // field without the mark changes nothing.
        BorvLineEdit *edit = GetLineEdit(secret.entry);
        if (edit && !edit->text().isEmpty()) {
            secret.stored = true;
        } else if (secret.removed) {
            secret.stored = false;
        }
        secret.removed = false;
        // Saved, the text leaves the field: the field says a password is saved.
        if (edit) {
            edit->clear();
        }
    }
    // The base commits after the fields are emptied, so that the empty text is what IsDirty later
    // compares with.
    NetEditTabBase::CommitChange();
    UpdateSecrets();
}

void NetEditAuth::ApplyReply(const Json::Value &reply)
{
    SetData(GetEntryDataFromJson(reply));
}

void NetEditAuth::SetFieldVisible(const QList<FormEntry> &entries, bool visible)
{
    for (FormEntry entry : entries) {
        for (QWidget *widget : m_rows.value(entry)) {
            widget->setVisible(visible);
        }
    }
}

void NetEditAuth::SetFieldEnable(const QList<FormEntry> &entries, bool enable)
{
    for (FormEntry entry : entries) {
        for (QWidget *widget : m_rows.value(entry)) {
            // Labels, the certificate rows (whose links stay usable) and the status stay as they are.
            if (!qobject_cast<BorvElideLabel *>(widget)) {
                widget->setEnabled(enable);
            }
        }
    }
}

void NetEditAuth::ClearFieldInvalid(const QList<FormEntry> &entries)
{
    for (FormEntry entry : entries) {
        QList<QWidget *> widgets;
        NetEditAuthFile::CollectValueWidgets(m_rows.value(entry), &widgets);
        for (QWidget *widget : qAsConst(widgets)) {
            if (auto *edit = qobject_cast<BorvLineEdit *>(widget)) {
                edit->SetStatus(true, QString(), true);
            }
        }
    }
}

// Puts a certificate row in one of two states. With an update time the field keeps it as data and
// offers removal; without one the data is invalid and the link offers an import. SlotLinkActivated
// tells the two apart by that data, so text and data must change together.
void NetEditAuth::UpdateField(DisplayField *field, const QVariant &value, FormEntry entry)
{
    if (!field) {
        return;
    }
    const QString colour = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
    const QString link = QStringLiteral("<a href=%2 style=\"text-decoration:none; color: ") + colour +
                         QStringLiteral(";\">%1</a>");
    const QString target = QString::number(int(entry));
    const QString text = value.toString();
    if (!text.isEmpty()) {
        field->SetData(text);
        QString imported = StrTable::LoadStr(StrTable::system_auth_import_notify);
        imported.replace(QStringLiteral("{0}"), text);
        field->setText(QStringLiteral("%1 (%2)").arg(imported.toHtmlEscaped(),
                                                      link.arg(StrTable::LoadStr(StrTable::vtry_common_remove), target)));
        return;
    }
    field->SetData(QVariant());
    field->setText(link.arg(StrTable::LoadStr(StrTable::system_auth_import_file), target));
}

// Runs on a method change and, called directly, from SetData and SlotEnable. From "ttls" to
// "auto", for example, the identity and password rows stay, while phase 2, CA certificate and
// anonymous identity go. The values of hidden rows are kept.
void NetEditAuth::SlotTypeChanged()
{
    const QString eap = GetData(AUTH_ENTRY_EAP).toString();
    const QList<FormEntry> shown = MethodFields(eap);
    QList<FormEntry> hidden;
    for (FormEntry entry : NetEditAuthFile::kMethodFields) {
        if (!shown.contains(entry)) {
            hidden << entry;
        }
    }
    SetFieldVisible(hidden, false);
    SetFieldVisible(shown, true);
    SetFieldEnable(shown, true);
    m_testBtn->setEnabled(true);
    // Comes after the rows are shown and enabled, because UpdateSecret derives the link's state
    // from its field.
    UpdateSecrets();
    BorvComboBox *phaseTwo = GetPhaseTwoCombo();
    // These two methods use an inner method, and the combo box has no selection when the reply
    // named none or an unknown one. A choice already made is kept.
    if ((eap == QLatin1String("peap") || eap == QLatin1String("ttls")) && phaseTwo->currentIndex() < 0) {
        const QSignalBlocker blocker(phaseTwo);
        phaseTwo->setCurrentIndex(phaseTwo->findData(QStringLiteral("mschapv2")));
    }
}

void NetEditAuth::SlotEnable()
{
    // Unchecked, the rows stay as visible as they were and are disabled, except the certificate
    // links. The enable box itself is not among the switched rows, so it can be turned on again.
    if (!GetEnableBox()->isChecked()) {
        SetFieldEnable(NetEditAuthFile::SwitchedRows(), false);
        UpdateSecrets();
        return;
    }
    SetFieldEnable({AUTH_ENTRY_EAP}, true);
    SlotTypeChanged();
}

bool NetEditAuth::IsLegal()
{
    bool legal = true;
    for (const QList<QWidget *> &row : qAsConst(m_rows)) {
        for (QWidget *widget : row) {
            // isVisibleTo(this) asks whether the field would be visible if this page were shown,
            // so a page behind another tab is checked as well. Fields of other methods are hidden
            // and do not block a save.
            auto *edit = qobject_cast<BorvLineEdit *>(widget);
            // Every field is checked, so that each shows its state; the first invalid one is
            // what the editor names.
            if (edit && edit->isEnabled() && edit->isVisibleTo(this) && edit->Validate() != REASON_NONE) {
                legal = false;
            }
        }
    }
    return legal;
}

bool NetEditAuth::IsDirty()
{
    // A removal mark is looked at separately: when the field was empty before and after, its line
    // edit sees no change.
    for (const Secret &secret : m_secrets) {
        const BorvLineEdit *edit = GetLineEdit(secret.entry);
        if (secret.removed && edit && edit->isEnabled() && edit->isVisibleTo(this)) {
            return true;
        }
    }
    for (const auto &member : qAsConst(m_revertables)) {
        // Fields the user cannot reach do not count: a text typed under one method and then hidden
        // by another is no change. The enable box stays reachable, so switching 802.1X off is
        // noticed although that disables the other rows.
        if (member.first->isEnabled() && member.first->isVisibleTo(this) && member.second->IsDirty()) {
            return true;
        }
    }
    return false;
}

Json::Value NetEditAuth::GetWebApiSetParam() const
{
    // Builds the parameters of both the save and the test from the current widgets, hidden rows
    // included. A password member has three outcomes: a typed text is sent as it is; an empty
    // field over a stored one is left out; a removed one, or one that was not stored, is sent as
    // an empty text.
    Json::Value params(Json::objectValue);
    params["enable"] = GetData(AUTH_ENTRY_ENABLE).toBool();
    params["ifname"] = m_info.strIfName.toStdString();
    const std::pair<const char *, FormEntry> texts[] = {
        {"identity", AUTH_ENTRY_IDENTITY}, {"anonymous_identity", AUTH_ENTRY_ANONYMOUS_IDENTITY},
        {"password", AUTH_ENTRY_PASSWORD}, {"key_password", AUTH_ENTRY_KEY_PASSWORD},
        {"eap", AUTH_ENTRY_EAP},           {"phase2", AUTH_ENTRY_PHASE2},
    };
    for (const auto &text : texts) {
        const Secret *secret = SecretOf(text.second);
        const QString value = GetData(text.second).toString();
        // An empty field over a saved password keeps it: the member stays out.
        if (secret && value.isEmpty() && secret->stored && !secret->removed) {
            continue;
        }
        params[text.first] = value.toStdString();
    }
    return params;
}

void NetEditAuth::ClearSecrets()
{
    for (FormEntry entry : {AUTH_ENTRY_PASSWORD, AUTH_ENTRY_KEY_PASSWORD}) {
        if (BorvLineEdit *edit = GetLineEdit(entry)) {
            edit->clear();
        }
    }
}

// Save and test share this request and differ in method and handler. SecretNames tells Send which
// parameters hold passwords; a password member added to GetWebApiSetParam must be named there too.
int NetEditAuth::SendAuth(const QString &method,
                          void (NetEditTabBase::*handler)(bool, const Json::Value &, const Json::Value &,
                                                          QSharedPointer<Destructible>))
{
    return Send(QStringLiteral("BORV.Core.Network.Authentication"), method, GetWebApiSetParam(), handler,
                QSharedPointer<Destructible>(), SecretNames());
}

QList<int> NetEditAuth::SendGetWebapi()
{
    using Handler = void (NetEditTabBase::*)(bool, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>);
    Json::Value params(Json::objectValue);
    params["ifname"] = m_info.strIfName.toStdString();
    // The cast turns a pointer to a member of this class into one to a member of the base. It
    // holds as long as the handler is called on a NetEditAuth, as this object is.
    return {Send(QStringLiteral("BORV.Core.Network.Authentication"), QStringLiteral("get"), params,
                 static_cast<Handler>(&NetEditAuth::AuthGetCallBack))};
}

void NetEditAuth::AuthGetCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    // A failed load shows the defaults, with the server's reason in the status line.
    ApplyReply(ok ? data : Json::Value());
    if (!ok) {
        emit SigShowErrorStr(GetErrorMsg(data));
    }
}

QList<int> NetEditAuth::SendSaveWebapi()
{
    using Handler = void (NetEditTabBase::*)(bool, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>);
    m_error.clear();
    return {SendAuth(QStringLiteral("set"), static_cast<Handler>(&NetEditAuth::AuthSaveBack))};
}

void NetEditAuth::AuthSaveBack(bool ok, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner)
{
    // The host window masks and unmasks around its save and shows the error text it keeps.
    SaveCallBack(ok, data, params, owner);
    if (ok && data.isString()) {
        m_statusField->setText(GetTransferStatus(QString::fromStdString(data.asString()).left(kMaxText)));
    }
}

void NetEditAuth::SlotTest()
{
    using Handler = void (NetEditTabBase::*)(bool, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>);
    // Masks the page until AuthTestBack. The test sends what the form holds now, saved or not, and
    // a saved password that was not retyped is left out, as in a save.
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    SendAuth(QStringLiteral("test"), static_cast<Handler>(&NetEditAuth::AuthTestBack));
}

void NetEditAuth::AuthTestBack(bool ok, const Json::Value &data, const Json::Value &,
                               QSharedPointer<Destructible>)
{
    emit SigUnmask();
    emit SigClearStatus();
    if (!ok) {
        emit SigShowErrorStr(GetErrorMsg(data));
        return;
    }
    if (data.isString()) {
        m_statusField->setText(GetTransferStatus(QString::fromStdString(data.asString()).left(kMaxText)));
    }
}

void NetEditAuth::SlotLinkActivated(QString strLink)
{
    // The target is the entry number that UpdateField wrote. A text that is no number leaves the
    // flag false; a number of another row has no upload type. Valid data in the field means a
    // certificate is there, so the link removes it; otherwise it opens the upload window.
    bool number = false;
    const int entry = strLink.toInt(&number);
    const QString uploadType = UploadType(entry);
    if (!number || uploadType.isEmpty()) {
        return;
    }
    if (GetCertField(FormEntry(entry))->GetData().isValid()) {
        SendDeleteCertWebApi(entry, uploadType);
        return;
    }
    auto *window = new AuthUploadWin(m_helper, m_info.strIfName, uploadType);
    connect(window, &AuthUploadWin::SigUploadDone, this, &NetEditAuth::SlotUploadDone);
    if (BorvBaseWindow *base = GetBaseWindow(this)) {
        window->SetScreen(base->GetScreen());
        window->ShowAsModalWindow(base);
    } else {
        window->show();
    }
}

void NetEditAuth::SendDeleteCertWebApi(int entry, const QString &uploadType)
{
    using Handler = void (NetEditTabBase::*)(bool, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>);
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["ifname"] = m_info.strIfName.toStdString();
    params["upload_type"] = uploadType.toStdString();
    // The entry travels with the request as owner, so that DeleteAuthBack knows which row to
    // empty.
    Send(QStringLiteral("BORV.Core.Network.Authentication.Cert"), QStringLiteral("delete"), params,
         static_cast<Handler>(&NetEditAuth::DeleteAuthBack),
         QSharedPointer<Destructible>(new DestructibleVar(entry)), {});
}

void NetEditAuth::DeleteAuthBack(bool ok, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible> owner)
{
    emit SigUnmask();
    emit SigClearStatus();
    const auto *holder = dynamic_cast<DestructibleVar *>(owner.data());
    // Without a holder the entry is -1, GetCertField gives null and UpdateField returns at once.
    const FormEntry entry = FormEntry(holder ? holder->GetValue().toInt() : -1);
    if (!ok) {
        emit SigShowErrorStr(GetErrorMsg(data));
        // The server may still hold the certificate: only a removal it confirmed empties the row.
        return;
    }
    UpdateField(GetCertField(entry), QVariant(), entry);
}

void NetEditAuth::SlotUploadDone(Json::Value jsonResp)
{
    // Takes the three update times from the upload's reply and leaves the other fields alone, so
    // that values typed but not saved survive. SetData on the whole map would overwrite them and
    // commit the result.
    const QMap<FormEntry, QVariant> data = GetEntryDataFromJson(jsonResp);
    for (FormEntry entry : {AUTH_ENTRY_USER_CERT, AUTH_ENTRY_KEY, AUTH_ENTRY_CA_CERT}) {
        UpdateField(GetCertField(entry), data.value(entry), entry);
    }
}
