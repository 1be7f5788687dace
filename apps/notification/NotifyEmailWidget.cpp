/*
 * Runs the form that loads, edits, tests and saves the mail sender settings kept behind two server
 * APIs. A load asks both APIs, each reply fills its own record, and SlotLoadDone then shows the
 * record m_curInfo points to. A save collects the fields with GetForm, builds the outgoing record
 * in m_saveInfo, sends it through SendEmailApi and loads again. m_vntReqId and m_crvmReqId hold
 * the running request of each API, 0 when there is none. Most slots end in SlotUpdateBtnTest,
 * because the test button depends on whether the form has unsaved changes.
 */
#include "apps/notification/NotifyEmailWidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QTimer>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "platform/ClientSettingsStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/KeptSizeLabel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace NotifyEmailWidgetFile {

const char kVntApi[] = "BORV.Vantory.Notification.Email";
const char kCrvmApi[] = "BORV.Core.Notification.Mail.Conf";
constexpr int kVersion = 1;
// Two minutes, in milliseconds.
constexpr int kTestMailMs = 120000;

// One row per preset provider. The table is indexed by the provider value itself, so its rows must
// stay in the order Gmail, Yahoo, Outlook, QQ.
struct PresetEntry
{
    // The key below "Notification/" in the client settings whose value replaces the host; the port
    // cannot be replaced this way.
    const char *setting;
    const char *host;
    int port;
};

// The public SMTP submission hosts of the four providers; a deployment may set its own.
const PresetEntry kPresets[] = {
    {"SmtpHostGmail", "smtp.gmail.com", 465},
    {"SmtpHostYahoo", "smtp.mail.yahoo.com", 587},
    {"SmtpHostOutlook", "smtp-mail.outlook.com", 587},
    {"SmtpHostQQ", "smtp.qq.com", 465},
};

// The markup makes Qt treat the tip as rich text, which it wraps over several lines; a plain tip
// would stay on one long line.
QString Tip(StrTable::StringID id)
{
    return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(id));
}

// The tab's captions and description keep their sizes for the program: the tab opens again and
// again with the same texts.
QLabel *NewLabel(QWidget *parent)
{
    return new KeptSizeLabel(parent);
}

// The preset of a provider from Gmail to QQ, its host as the settings name it.
NotifySmtpInfo ReadPreset(const QSettings &settings, int provider)
{
    // For Yahoo this reads "Notification/SmtpHostYahoo" and falls back to the table's host when
    // the key is absent. A key that is present but empty gives an empty host.
    const QString host =
        settings
            .value(QStringLiteral("Notification/") + QLatin1String(kPresets[provider].setting),
                   NotifyEmailWidget::DefaultPresetHost(provider))
            .toString()
            .trimmed();
    return NotifySmtpInfo(host, kPresets[provider].port, true, true);
}

}  // namespace NotifyEmailWidgetFile

// The order matters. The widgets must exist before signals are connected, and the presets before
// SlotProviderChanged copies one into the fields. The two slots are called by hand at the end, so
// that enabled and visible states fit the initial values without waiting for a signal.
NotifyEmailWidget::NotifyEmailWidget(QWidget *parent) : BorvScrollArea(parent, true)
{
    InitUi();
    // The settings are opened once for the four presets.
    const std::unique_ptr<QSettings> settings = ClientSettingsStore::Open();
    for (int provider = SMTP_SERVER_GMAIL; provider <= SMTP_SERVER_QQ; ++provider) {
        m_smtpPresets.insert(provider, NotifyEmailWidgetFile::ReadPreset(*settings, provider));
    }
    InitSignal();
    RetranslateUi();
    Reset();
    SlotEnableEmailChanged();
    SlotProviderChanged();
    m_testMailTimer = new QTimer(this);
    // Single shot: one test mail gives at most one timeout message, and SendTestEmailBack stops
    // the timer when the reply comes first.
    m_testMailTimer->setSingleShot(true);
    m_testMailTimer->setInterval(NotifyEmailWidgetFile::kTestMailMs);
    connect(m_testMailTimer, &QTimer::timeout, this, &NotifyEmailWidget::SlotSendTestMailTimeout);
}

NotifyEmailWidget::~NotifyEmailWidget()
{
    AbortSlots();
    // The holder has no parent, so nothing else would delete it and the rows still waiting in it.
    // After PlaceServerRows the pointer is null and this does nothing.
    delete m_rowHolder;
    // A sign-in window of a closed tab would hand its result to nobody. It goes now, not on a
    // later turn of the event loop, which a tab closed as the client ends never gets: its web
    // engine would then outlive the application object, and its late teardown crashes.
    delete m_gmailLogin.data();
}

void NotifyEmailWidget::InitUi()
{
    using namespace NotifyEmailWidgetFile;
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Made in the viewport it is shown in: a filled page moved there would be styled again, all
    // of it.
    m_inner = new QWidget(viewport());
    m_inner->setAutoFillBackground(false);
    auto *grid = new QGridLayout(m_inner);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(0);
    // Columns 0 and 1 are indents, 2 holds captions, 3 is a gap and 4 holds fields. First-level
    // captions start in column 1 and span two, second-level ones start in column 2. Column 5 takes
    // the info icons, and column 6 takes the spare width.
    const int widths[] = {30, 30, 240, 5, 300};
    for (int column = 0; column < 5; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    grid->setColumnStretch(6, 1);
    // Row 18 is the last one used, so the empty row 19 takes the spare height and the form stays
    // at the top.
    grid->setRowStretch(19, 1);

    m_desc = NewLabel(m_inner);
    m_desc->setWordWrap(true);
    grid->addWidget(m_desc, 0, 0, 1, -1);
    m_enableBox = new BorvCheckBox(m_inner);
    grid->addWidget(m_enableBox, 1, 0, 1, -1);

    m_recipientsLabel = NewLabel(m_inner);
    m_recipients = new BorvLineEdit(m_inner, VTYPE_EMAIL_LIST, false, 255);
    m_recipientsIcon = new BorvInfoIcon(m_inner);
    grid->addWidget(m_recipientsLabel, 2, 1, 1, 2);
    grid->addWidget(m_recipients, 2, 4);
    grid->addWidget(m_recipientsIcon, 2, 5);
    m_subjectLabel = NewLabel(m_inner);
    m_subject = new BorvLineEdit(m_inner, VTYPE_NONE, true, 32);
    grid->addWidget(m_subjectLabel, 3, 1, 1, 2);
    grid->addWidget(m_subject, 3, 4);

    m_serverSection = NewLabel(m_inner);
    grid->addWidget(m_serverSection, 4, 1, 1, -1);
    m_providerLabel = NewLabel(m_inner);
    m_provider = new BorvComboBox(m_inner);
    // Items are added in provider order, so the index of an item equals its provider value. The
    // rest of the class relies on that when it uses currentIndex() as the provider. The number
    // shown is a stopgap until RetranslateUi sets the names.
    for (int provider = SMTP_SERVER_GMAIL; provider <= SMTP_SERVER_CUSTOM; ++provider) {
        m_provider->addItem(QString::number(provider), provider);
    }
    grid->addWidget(m_providerLabel, 5, 2);
    grid->addWidget(m_provider, 5, 4);
    // The server, account and sender rows are shown only for a provider other than Gmail, the
    // one chosen at opening. They are made now, so that the form keeps and reads their values as
    // always, but wait in a holder out of any window until a provider needs them (PlaceServerRows):
    // the tab then neither styles nor lays out fifteen widgets it does not show.
    m_grid = grid;
    m_rowHolder = new QWidget;
    QWidget *rows = m_rowHolder;
    m_serverLabel = NewLabel(rows);
    m_server = new BorvLineEdit(rows, VTYPE_HOST, false, 255);
    m_portLabel = NewLabel(rows);
    m_port = new BorvLineEdit(rows, VTYPE_PORT, false, 5);
    m_authBox = new BorvCheckBox(rows);

    m_gmailRow = new QHBoxLayout;
    m_gmailRow->setSpacing(4);
    m_gmailBtn = new BorvButton(m_inner);
    m_gmailRow->addWidget(m_gmailBtn);
    // The hint standing for the sign-in where the web view module is missing (only a sign-in
    // attempt finds that out) is made when first needed or asked for (EnsureGmailHint).
    m_gmailRow->addStretch(1);
    // Row 9 lies between the authentication box (8) and the user name (10), which PlaceServerRows
    // adds later; rows 6 to 8 and 10 to 14 stay free for it.
    grid->addLayout(m_gmailRow, 9, 2, 1, -1);

    m_userLabel = NewLabel(rows);
    m_user = new BorvLineEdit(rows, VTYPE_EMAIL, false, 256);
    m_passwordLabel = NewLabel(rows);
    m_password = new BorvLineEdit(rows, VTYPE_NONE, false, 256);
    m_password->setEchoMode(QLineEdit::Password);
    m_sslBox = new BorvCheckBox(rows);
    m_senderNameLabel = NewLabel(rows);
    m_senderName = new BorvLineEdit(rows, VTYPE_NONE, true, 64);
    m_senderMailLabel = NewLabel(rows);
    m_senderMail = new BorvLineEdit(rows, VTYPE_EMAIL, true, 64);
    m_senderMailIcon = new BorvInfoIcon(rows);
    // Every widget asks to be styled on the next turn of the event loop; out of a window that would
    // style the waiting rows all the same. They are styled when placed and shown, as the others.
    QCoreApplication::removePostedEvents(rows, QEvent::PolishRequest);
    // findChildren searches at all depths, so it also reaches widgets inside the line edits and
    // boxes.
    for (QWidget *widget : rows->findChildren<QWidget *>()) {
        QCoreApplication::removePostedEvents(widget, QEvent::PolishRequest);
    }

    auto *snapshotRow = new QHBoxLayout;
    snapshotRow->setSpacing(4);
    m_snapshotBox = new BorvCheckBox(m_inner);
    m_snapshotIcon = new BorvInfoIcon(m_inner);
    snapshotRow->addWidget(m_snapshotBox);
    snapshotRow->addWidget(m_snapshotIcon);
    snapshotRow->addStretch(1);
    grid->addLayout(snapshotRow, 15, 1, 1, -1);
    m_intervalBox = new BorvCheckBox(m_inner);
    grid->addWidget(m_intervalBox, 16, 1, 1, -1);
    m_intervalLabel = NewLabel(m_inner);
    m_intervalLabel->setWordWrap(true);
    m_interval = new BorvLineEdit(m_inner, VTYPE_NUMBER, false, 9);
    // Minutes between messages, 1 to 10000 inclusive.
    m_interval->SetIntRange(1, 10000);
    m_intervalIcon = new BorvInfoIcon(m_inner);
    grid->addWidget(m_intervalLabel, 17, 2);
    grid->addWidget(m_interval, 17, 4);
    grid->addWidget(m_intervalIcon, 17, 5);

    auto *testRow = new QHBoxLayout;
    m_testBtn = new BorvButton(m_inner);
    testRow->addWidget(m_testBtn);
    testRow->addStretch(1);
    grid->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 18, 0);
    grid->addLayout(testRow, 18, 0, 1, -1, Qt::AlignBottom);
    for (BorvLineEdit *field : {m_recipients, m_subject, m_server, m_port, m_user, m_password, m_senderName,
                                m_senderMail, m_interval}) {
        field->SetValidateOnRevert(false);
    }
    setWidget(m_inner);
    InitShadow();
}

// Moves the waiting rows into the grid, once: the holder is deleted at the end and its null
// pointer makes later calls return at once. SlotProviderChanged calls it before it sets
// visibility, the first time a provider other than Gmail is chosen.
void NotifyEmailWidget::PlaceServerRows()
{
    if (!m_rowHolder) {
        return;
    }
    struct Cell
    {
        QWidget *widget;
        int row;
        int column;
        int columns;
    };
    // Row, column and column span in the form's grid; a span of -1 reaches to the right edge.
    const Cell cells[] = {
        {m_serverLabel, 6, 2, 1},
        {m_server, 6, 4, 1},
        {m_portLabel, 7, 2, 1},
        {m_port, 7, 4, 1},
        {m_authBox, 8, 2, -1},
        {m_userLabel, 10, 2, 1},
        {m_user, 10, 4, 1},
        {m_passwordLabel, 11, 2, 1},
        {m_password, 11, 4, 1},
        {m_sslBox, 12, 2, -1},
        {m_senderNameLabel, 13, 2, 1},
        {m_senderName, 13, 4, 1},
        {m_senderMailLabel, 14, 2, 1},
        {m_senderMail, 14, 4, 1},
        {m_senderMailIcon, 14, 5, 1},
    };
    for (const Cell &cell : cells) {
        // Each keeps the visibility it was given while it waited, as a row placed at once would.
        const bool hidden = cell.widget->isHidden();
        // Adding a widget to the grid also gives it the form as its new parent, and Qt may hide a
        // widget that changes parents. That is why its state is read before this call and set
        // again after it.
        m_grid->addWidget(cell.widget, cell.row, cell.column, 1, cell.columns);
        cell.widget->setVisible(!hidden);
    }
    // Only now is the holder empty. Deleted earlier, it would take the rows with it, since a Qt
    // parent deletes its children.
    delete m_rowHolder;
    m_rowHolder = nullptr;
    // Tab goes through the fields in the order they stand, not the order they reached the form.
    const QList<QWidget *> order{m_provider,   m_server,      m_port,        m_authBox,
                                 m_user,       m_password,    m_sslBox,      m_senderName,
                                 m_senderMail, m_snapshotBox, m_intervalBox, m_interval};
    for (int i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

// Each box is connected twice on purpose. toggled also fires when code sets the box, and keeps the
// enabled states right during a load; clicked fires for the user or for click(), and clears error
// marks of fields that no longer count.
void NotifyEmailWidget::InitSignal()
{
    connect(m_enableBox, &QAbstractButton::toggled, this, &NotifyEmailWidget::SlotEnableEmailChanged);
    connect(m_enableBox, &QAbstractButton::clicked, this, &NotifyEmailWidget::SlotEnableEmailValidate);
    connect(m_provider, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NotifyEmailWidget::SlotProviderChanged);
    connect(m_authBox, &QAbstractButton::toggled, this, &NotifyEmailWidget::SlotAuthChanged);
    connect(m_authBox, &QAbstractButton::clicked, this, &NotifyEmailWidget::SlotAuthValidate);
    connect(m_intervalBox, &QAbstractButton::toggled, this, &NotifyEmailWidget::SlotIntervalChanged);
    connect(m_intervalBox, &QAbstractButton::clicked, this, &NotifyEmailWidget::SlotIntervalValidate);
    for (BorvLineEdit *field : {m_recipients, m_subject, m_server, m_port, m_user, m_password, m_senderName,
                                m_senderMail, m_interval}) {
        // editingFinished comes when a field is left or Enter is pressed, so the test button
        // follows a typed change at that moment and not at each key.
        connect(field, &QLineEdit::editingFinished, this, &NotifyEmailWidget::SlotUpdateBtnTest);
    }
    connect(m_sslBox, &QAbstractButton::toggled, this, &NotifyEmailWidget::SlotUpdateBtnTest);
    connect(m_snapshotBox, &QAbstractButton::toggled, this, &NotifyEmailWidget::SlotUpdateBtnTest);
    connect(m_testBtn, &QAbstractButton::clicked, this, &NotifyEmailWidget::SlotSendTestEmail);
    connect(m_gmailBtn, &QAbstractButton::clicked, this, &NotifyEmailWidget::SlotLoginLogoutGmail);
}

void NotifyEmailWidget::RetranslateUi()
{
    using namespace NotifyEmailWidgetFile;
    m_desc->setText(StrTable::LoadStr(StrTable::notification_email_desc));
    m_enableBox->setText(StrTable::LoadStr(StrTable::notification_email_enable));
    m_recipientsLabel->setText(LoadStrColon(StrTable::notification_email_recipients));
    m_recipientsIcon->setToolTip(Tip(StrTable::notification_email_recipients_tip));
    m_subjectLabel->setText(LoadStrColon(StrTable::notification_email_subject_prefix));
    m_serverSection->setText(StrTable::LoadStr(StrTable::notification_email_server));
    m_providerLabel->setText(LoadStrColon(StrTable::notification_email_provider));
    // In the order of the provider values, one name for each item added in InitUi; a new provider
    // needs an entry here too.
    const StrTable::StringID providers[] = {
        StrTable::notification_email_gmail, StrTable::notification_email_yahoo,
        StrTable::notification_email_outlook, StrTable::notification_email_qq,
        StrTable::notification_email_custom};
    for (int i = 0; i < m_provider->count(); ++i) {
        m_provider->setItemText(i, StrTable::LoadStr(providers[i]));
    }
    m_serverLabel->setText(LoadStrColon(StrTable::notification_email_smtp_server));
    m_portLabel->setText(LoadStrColon(StrTable::notification_email_smtp_port));
    m_authBox->setText(StrTable::LoadStr(StrTable::notification_email_auth));
    RetranslateGmailHint();
    m_userLabel->setText(LoadStrColon(StrTable::vtry_common_account_user_name));
    m_passwordLabel->setText(LoadStrColon(StrTable::vtry_common_password));
    m_sslBox->setText(StrTable::LoadStr(StrTable::notification_email_ssl));
    m_senderNameLabel->setText(LoadStrColon(StrTable::notification_email_sender_name));
    m_senderMailLabel->setText(LoadStrColon(StrTable::notification_email_sender_mail));
    m_senderMailIcon->setToolTip(Tip(StrTable::notification_email_sender_tip));
    m_snapshotBox->setText(StrTable::LoadStr(StrTable::notification_email_snapshot));
    m_snapshotIcon->setToolTip(StrTable::LoadStr(StrTable::notification_email_snapshot_tip));
    m_intervalBox->setText(StrTable::LoadStr(StrTable::notification_email_interval));
    m_intervalLabel->setText(LoadStrColon(StrTable::notification_email_interval_min));
    m_intervalIcon->setToolTip(Tip(StrTable::notification_interval_tip));
    m_testBtn->setText(StrTable::LoadStr(StrTable::notification_email_test));
    // The button's caption depends on the sign-in state, so it is set there and not here.
    UpdateGmailRow();
}

void NotifyEmailWidget::RetranslateGmailHint()
{
    if (!m_gmailHint) {
        return;
    }
    m_gmailHint->setToolTip(NotifyEmailWidgetFile::Tip(StrTable::notification_email_gmail_hint));
    m_gmailHintText->setText(StrTable::LoadStr(StrTable::notification_email_gmail_hint));
}

// Later calls return at once, so callers may ask for the hint freely.
void NotifyEmailWidget::EnsureGmailHint()
{
    if (m_gmailHint) {
        return;
    }
    // Between the button and the stretch, as a hint made with the row stands; hidden until the
    // row shows it.
    m_gmailHint = new BorvInfoIcon(m_inner);
    m_gmailHintText = NotifyEmailWidgetFile::NewLabel(m_inner);
    m_gmailHintText->setWordWrap(true);
    m_gmailHint->hide();
    m_gmailHintText->hide();
    // The button is item 0 of the row, so the icon becomes item 1 and the text item 2, with the
    // stretch after them.
    m_gmailRow->insertWidget(1, m_gmailHint);
    m_gmailRow->insertWidget(2, m_gmailHintText, 1);
    RetranslateGmailHint();
}

QLabel *NotifyEmailWidget::GetGmailHint() const
{
    // The hint is made on demand, which changes the widget although this getter is const; hence
    // the cast.
    const_cast<NotifyEmailWidget *>(this)->EnsureGmailHint();
    return m_gmailHintText;
}

// Called when a sign-in window could not be made. UpdateGmailRow then replaces the button with the
// hint for as long as no sign-in is applied.
void NotifyEmailWidget::SetNoWebView()
{
    m_noWebView = true;
    UpdateGmailRow();
}

// Chooses between button and hint from three facts: the provider, the applied sign-in and the
// missing web view. With Gmail, no sign-in and no web view the hint shows; with Gmail and a
// sign-in the button shows as sign-out, web view or not; with any other provider both are hidden.
// Call it after a change to any of the three.
void NotifyEmailWidget::UpdateGmailRow()
{
    const bool oauth = m_curInfo->blOauth;
    m_gmailBtn->setText(StrTable::LoadStr(oauth ? StrTable::notification_email_gmail_logout
                                                : StrTable::notification_email_gmail_login));
    // Signing in needs the provider's pages in a web view: where its module is missing, the row
    // says where to sign in instead. An applied sign-in can always be signed out here.
    const bool gmail = m_provider->currentIndex() == SMTP_SERVER_GMAIL;
    const bool hint = gmail && !oauth && m_noWebView;
    m_gmailBtn->setVisible(gmail && !hint);
    if (hint) {
        EnsureGmailHint();
    }
    if (m_gmailHint) {
        m_gmailHint->setVisible(hint);
        m_gmailHintText->setVisible(hint);
    }
}

QString NotifyEmailWidget::DefaultPresetHost(int provider)
{
    if (provider < SMTP_SERVER_GMAIL || provider > SMTP_SERVER_QQ) {
        return QString();
    }
    return QLatin1String(NotifyEmailWidgetFile::kPresets[provider].host);
}

// Falls back to the settings when the map lacks one of the four presets. The custom entry exists
// only after a load has stored it, and until then an empty record is returned.
NotifySmtpInfo NotifyEmailWidget::GetPreset(int provider) const
{
    using namespace NotifyEmailWidgetFile;
    if (m_smtpPresets.contains(provider)) {
        return m_smtpPresets.value(provider);
    }
    if (provider < SMTP_SERVER_GMAIL || provider > SMTP_SERVER_QQ) {
        return NotifySmtpInfo();
    }
    return ReadPreset(*ClientSettingsStore::Open(), provider);
}

void NotifyEmailWidget::SetTestMailTimeout(int ms)
{
    m_testMailTimer->setInterval(ms);
}

bool NotifyEmailWidget::IsTestMailPending() const
{
    return m_testMailTimer->isActive();
}

// A ticked but disabled box counts as off: that is the case while e-mail is switched off or
// messages are combined.
bool NotifyEmailWidget::IsChkSnapshot() const
{
    return m_snapshotBox->isEnabled() && m_snapshotBox->isChecked();
}

QString NotifyEmailWidget::GetServerProviderName() const
{
    return NotifyEmailInfo::ProviderName(m_provider->currentIndex());
}

// Drops both running requests. Each id is set back to 0, since the other methods take a nonzero id
// as a request still under way.
void NotifyEmailWidget::AbortSlots()
{
    if (m_vntReqId != 0) {
        AbortReq(m_vntReqId);
        m_vntReqId = 0;
    }
    if (m_crvmReqId != 0) {
        AbortReq(m_crvmReqId);
        m_crvmReqId = 0;
    }
}

void NotifyEmailWidget::ShowMsg(const QString &text)
{
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

// Sends one request and notes its id in the slot of its API. Just one request per API runs at a
// time: a load, a save, a sign-in check or a test mail on the same API replaces the one before it.
// The handler has to set the slot back to 0 itself.
int NotifyEmailWidget::SendEmailApi(bool crvm, const char *method, const Json::Value &params,
                                    void (NotifyEmailWidget::*handler)(bool, const Json::Value &,
                                                                       const Json::Value &,
                                                                       QSharedPointer<Destructible>))
{
    using namespace NotifyEmailWidgetFile;
    // A reference, so that both the abort and the new id below change the member and not a copy.
    int &slot = crvm ? m_crvmReqId : m_vntReqId;
    if (slot != 0) {
        AbortReq(slot);
        slot = 0;
    }
    const QList<std::string> secrets = NotifyEmailInfo::SecretParamNames(params);
    slot = ::SendWebApi(
        QString::fromLatin1(crvm ? kCrvmApi : kVntApi), QString::fromLatin1(method), kVersion,
        GetAppCrvId(this), params, QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyEmailWidget>(this, handler)),
        secrets, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    return slot;
}

// Starts both requests, whichever source the form shows, because the advanced tab may switch the
// source later and both records should be at hand by then. The compounder calls SlotLoadDone when
// both have answered.
void NotifyEmailWidget::SlotLoad()
{
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    AbortSlots();
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification e-mail settings load");
    const int vnt = SendEmailApi(false, "GetSetting", Json::Value(), &NotifyEmailWidget::LoadVntBack);
    const int crvm = SendEmailApi(true, "get", Json::Value(), &NotifyEmailWidget::LoadCrvmBack);
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotLoadDone()), false);
    group->AddReq(QList<int>{vnt, crvm});
    // Taken as good until a reply says otherwise. Either handler clears the flag on failure, so
    // one failed request out of two is enough for SlotLoadDone to show the error and leave the
    // fields alone.
    m_blLoadOk = true;
}

void NotifyEmailWidget::LoadVntBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_vntReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Notification e-mail settings load failed");
        m_blLoadOk = false;
        return;
    }
    NotifyEmailExtras extras;
    m_vntInfo = NotifyEmailInfo::FromVntReply(data, &extras);
    // These three controls exist only in this reply, so they are filled here, whichever record
    // SlotLoadDone goes on to show.
    m_snapshotBox->setChecked(extras.blAttachSnapshot);
    m_intervalBox->setChecked(extras.blEnableInterval);
    m_interval->setText(QString::number(extras.msgInterval));
}

void NotifyEmailWidget::LoadCrvmBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_crvmReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "CRVM e-mail settings load failed");
        m_blLoadOk = false;
        return;
    }
    m_crvmInfo = NotifyEmailInfo::FromCrvmReply(data, &m_blSendWelcomeMail);
}

// Writes the current record into the fields and makes that the state IsDirty compares with.
// blClearStatus is false when only the source was switched, where no mask or status was put up.
// After a failed load the fields keep what they held.
void NotifyEmailWidget::SlotLoadDone(bool blClearStatus)
{
    if (blClearStatus) {
        emit SigUnmask();
        emit SigClearStatus();
    }
    if (!m_blLoadOk) {
        ShowMsg(StrTable::LoadStr(StrTable::vtry_common_error_system));
        return;
    }
    // A reference: the sender changes below go into the stored record as well.
    NotifyEmailInfo &record = *m_curInfo;
    m_enableBox->setChecked(record.blEnable);
    m_recipients->setText(record.strSecondaryEmail.isEmpty()
                              ? record.strPrimaryEmail
                              : record.strPrimaryEmail + QLatin1Char(';') + record.strSecondaryEmail);
    m_subject->setText(record.strSubjectPrefix);
    // Finds the provider by comparing the record with each preset. No match means custom, and an
    // empty server means nothing is set up yet, which shows as Gmail. Gmail also needs its
    // sign-in: with the default hosts, a record that holds Gmail's server and port but has blOauth
    // false is shown as custom.
    int provider = SMTP_SERVER_CUSTOM;
    if (record.smtpInfo.server.isEmpty()) {
        provider = SMTP_SERVER_GMAIL;
    } else {
        for (int index = SMTP_SERVER_GMAIL; index <= SMTP_SERVER_QQ; ++index) {
            if (m_smtpPresets.contains(index) && m_smtpPresets.value(index) == record.smtpInfo &&
                (index != SMTP_SERVER_GMAIL || record.blOauth)) {
                provider = index;
                break;
            }
        }
    }
    // This may run SlotProviderChanged, which fills the fields from a preset. The record's own
    // values must therefore be written after it, or the preset would replace them.
    m_provider->setCurrentIndex(provider);
    m_server->setText(record.smtpInfo.server);
    m_port->setText(QString::number(record.smtpInfo.port));
    m_authBox->setChecked(record.smtpInfo.blAuth);
    m_user->setText(record.strUser);
    m_password->setText(record.strPassword);
    m_sslBox->setChecked(record.smtpInfo.blSsl);
    if (provider != SMTP_SERVER_CUSTOM) {
        record.strSenderName.clear();
        record.strSenderMail = record.strUser;
    }
    m_senderName->setText(record.strSenderName);
    m_senderMail->setText(record.strSenderMail);
    // Remembers the loaded server as the custom entry, so choosing custom later brings it back
    // instead of an empty form.
    m_smtpPresets.insert(SMTP_SERVER_CUSTOM, record.smtpInfo);
    UpdateGmailRow();
    // After the last field is filled and before the test button is updated: the loaded values
    // become the reference, and SlotUpdateBtnTest would otherwise see a changed form.
    CommitChange();
    SlotEnableEmailChanged();
    SlotUpdateBtnTest();
}

void NotifyEmailWidget::SlotUpdateSyncCrvm(bool blSyncCrvm)
{
    NotifyEmailInfo *source = blSyncCrvm ? &m_crvmInfo : &m_vntInfo;
    // The advanced tab's load may answer after this tab's, while the user is already editing:
    // the form shows this source's record then, and filling it again would drop the edits (a
    // provider chosen for a Gmail sign-in that is under way).
    if (source == m_curInfo) {
        return;
    }
    m_curInfo = source;
    // With a request still running there is nothing to do here, as SlotLoadDone will read the new
    // m_curInfo when it comes. Otherwise both records are already filled and the form is written
    // at once.
    if (m_vntReqId == 0 && m_crvmReqId == 0) {
        SlotLoadDone(false);
    }
}

void NotifyEmailWidget::SlotUpdateCompactMsg(bool blCompactMsg)
{
    m_blCompactMsg = blCompactMsg;
    // Combined messages carry no snapshots, so the box is disabled but keeps its tick for when
    // combining ends.
    m_snapshotBox->setEnabled(!m_blCompactMsg && m_enableBox->isChecked());
}

void NotifyEmailWidget::SlotEnableEmailChanged()
{
    const bool enabled = m_enableBox->isChecked();
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_recipients, m_recipientsLabel, m_subject, m_subjectLabel,
                                          m_provider, m_authBox, m_sslBox, m_senderName, m_senderMail}) {
        widget->setEnabled(enabled);
    }
    m_snapshotBox->setEnabled(enabled && !m_blCompactMsg);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_intervalBox, m_server, m_port, m_gmailBtn}) {
        widget->setEnabled(enabled);
    }
    // Both slots ask whether their box is enabled, so they must follow the loops above. When
    // e-mail is switched off, they also disable the user name, password and interval fields.
    SlotAuthChanged();
    SlotIntervalChanged();
    SlotUpdateBtnTest();
}

void NotifyEmailWidget::SlotEnableEmailValidate()
{
    // Switching e-mail off clears the error marks of fields that are now disabled; switching it on
    // leaves marks as they are. The two calls below do the same for the fields behind their own
    // boxes.
    if (!m_enableBox->isChecked()) {
        for (BorvLineEdit *field : {m_recipients, m_subject, m_senderName, m_senderMail}) {
            field->SetLegal(true);
        }
    }
    SlotAuthValidate();
    SlotIntervalValidate();
}

// Applies a provider to the form: which rows show, the preset's server values and the rules for
// user name and sender. Gmail shows none of the account rows, Yahoo, Outlook and QQ show user name
// and password, and custom shows all of them.
void NotifyEmailWidget::SlotProviderChanged()
{
    const int provider = m_provider->currentIndex();
    const NotifySmtpInfo preset = m_smtpPresets.value(provider, NotifySmtpInfo());
    const bool custom = provider == SMTP_SERVER_CUSTOM;
    const bool gmail = provider == SMTP_SERVER_GMAIL;
    if (!gmail) {
        // Before the visibility is set below, so that the rows are already in the form when they
        // appear.
        PlaceServerRows();
    }
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_userLabel, m_user, m_passwordLabel, m_password}) {
        widget->setVisible(!gmail);
    }
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_serverLabel, m_server, m_portLabel, m_port, m_authBox, m_sslBox, m_senderNameLabel,
             m_senderName, m_senderMailLabel, m_senderMail, m_senderMailIcon}) {
        widget->setVisible(custom);
    }
    m_server->setText(preset.server);
    m_port->setText(QString::number(preset.port));
    m_authBox->setChecked(preset.blAuth);
    m_sslBox->setChecked(preset.blSsl);
    if (custom) {
        // A custom server may use any kind of user name; the four providers expect a mail address,
        // and it also becomes the sender's address.
        m_user->SetVType(VTYPE_NONE);
    } else {
        m_senderName->clear();
        m_senderMail->setText(m_user->text());
        m_user->SetVType(VTYPE_EMAIL);
    }
    // The rule for the field may just have changed, so a text already there is checked again. An
    // empty field is left alone, so that merely choosing a provider does not mark it.
    if (!m_user->text().isEmpty()) {
        m_user->Validate();
    }
    if (!m_senderName->text().isEmpty()) {
        m_senderName->Validate();
    }
    UpdateGmailRow();
    SlotAuthChanged();
    SlotUpdateBtnTest();
}

void NotifyEmailWidget::SlotAuthChanged()
{
    // The box itself is disabled while e-mail is off, so a tick alone is not enough.
    const bool on = m_authBox->isEnabled() && m_authBox->isChecked();
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_userLabel, m_user, m_passwordLabel, m_password}) {
        widget->setEnabled(on);
    }
    SlotUpdateBtnTest();
}

void NotifyEmailWidget::SlotAuthValidate()
{
    if (!(m_authBox->isEnabled() && m_authBox->isChecked())) {
        m_user->SetLegal(true);
        m_password->SetLegal(true);
    }
}

void NotifyEmailWidget::SlotIntervalChanged()
{
    const bool on = m_intervalBox->isEnabled() && m_intervalBox->isChecked();
    m_interval->setEnabled(on);
    m_intervalLabel->setEnabled(on);
    SlotUpdateBtnTest();
}

void NotifyEmailWidget::SlotIntervalValidate()
{
    if (!(m_intervalBox->isEnabled() && m_intervalBox->isChecked())) {
        m_interval->SetLegal(true);
    }
}

void NotifyEmailWidget::SlotUpdateBtnTest()
{
    // The test request carries no settings, so the server uses those it has stored. The button
    // therefore stays off while the form differs from them.
    m_testBtn->setEnabled(m_enableBox->isChecked() && !IsDirty());
}

NotifyEmailForm NotifyEmailWidget::GetForm() const
{
    NotifyEmailForm form;
    form.strRecipients = m_recipients->text();
    form.blEnable = m_enableBox->isChecked();
    form.strSubjectPrefix = m_subject->text();
    form.strServer = m_server->text();
    form.strPort = m_port->text();
    form.blAuth = m_authBox->isChecked();
    form.blSsl = m_sslBox->isChecked();
    form.strUser = m_user->text();
    form.strPassword = m_password->text();
    form.strSenderName = m_senderName->text();
    form.strSenderMail = m_senderMail->text();
    form.provider = m_provider->currentIndex();
    form.blAttachSnapshot = m_snapshotBox->isChecked();
    form.blEnableInterval = m_intervalBox->isChecked();
    form.strInterval = m_interval->text();
    // Taken from the fields' own comparison with their loaded values, so it must be read before a
    // load or CommitChange makes the present values the reference.
    form.blAuthChanged = m_authBox->IsDirty() || m_user->IsDirty() || m_password->IsDirty();
    return form;
}

void NotifyEmailWidget::UpdateSaveEmailInfo()
{
    // The record is its own base: FromForm keeps blOauth, expiresIn and strRefreshToken from it,
    // which SlotSaveGmailAuthInfo has put there and the form has no field for.
    m_saveInfo = NotifyEmailInfo::FromForm(GetForm(), m_saveInfo);
}

// Checks in order: something changed, the fields are valid, and for an enabled Gmail sender the
// server confirms the sign-in. The first two stop with a status; the last goes on in
// RequestAuthBack, and other cases save directly.
void NotifyEmailWidget::SlotSave()
{
    if (!IsDirty()) {
        emit SigShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (!IsValid()) {
        BorvInvalidField::GoTo(this);
        emit SigShowStatus(STATUS_WARN_FORM_INVALID);
        return;
    }
    if (m_provider->currentIndex() != SMTP_SERVER_GMAIL || !m_enableBox->isChecked()) {
        ConfirmSave();
        return;
    }
    // A Gmail sender is saved only while the server holds its sign-in.
    const bool crvm = m_curInfo == &m_crvmInfo;
    SendEmailApi(crvm, crvm ? "get" : "GetSetting", Json::Value(), &NotifyEmailWidget::RequestAuthBack);
}

void NotifyEmailWidget::RequestAuthBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    const bool crvm = m_curInfo == &m_crvmInfo;
    (crvm ? m_crvmReqId : m_vntReqId) = 0;
    // A failed request counts as not signed in, so the settings are not saved and the user is
    // asked to sign in first.
    const bool applied = success && JsonIn(data, crvm ? "enable_oauth" : "oauthApply", false);
    m_curInfo->blOauth = applied;
    UpdateGmailRow();
    if (applied) {
        ConfirmSave();
    } else {
        ShowMsg(StrTable::LoadStr(StrTable::notification_email_gmail_login_first));
    }
}

// Sends the form without checking it; the callers are responsible for that. In the operating
// system mode two requests go out, the full record to that API and the recipients and product-only
// options to the product's. Otherwise the product's API gets everything in one.
void NotifyEmailWidget::ConfirmSave()
{
    emit SigMask(false);
    emit SigShowStatus(STATUS_SAVING);
    AbortSlots();
    UpdateSaveEmailInfo();
    const NotifyEmailForm form = GetForm();
    const bool crvm = m_curInfo == &m_crvmInfo;
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification e-mail settings save (%s)",
             crvm ? "CRVM" : "recording server");
    int crvmId = 0;
    if (crvm) {
        crvmId =
            SendEmailApi(true, "set", NotifyEmailInfo::CrvmSaveParams(form, m_saveInfo, m_blSendWelcomeMail),
                         &NotifyEmailWidget::SaveCrvmBack);
    }
    const int vntId =
        SendEmailApi(false, "SetSetting", NotifyEmailInfo::VntSaveParams(form, m_saveInfo, crvm),
                     &NotifyEmailWidget::SaveVntBack);
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotSaveDone()), false);
    group->AddReq(vntId);
    // The id is still 0 when the second API is not used, and the group then waits for the one
    // request.
    if (crvmId > 0) {
        group->AddReq(crvmId);
    }
    // The same flag as for a load: either save handler clears it, and SlotSaveDone reads it after
    // the last reply.
    m_blLoadOk = true;
}

void NotifyEmailWidget::SaveVntBack(bool success, const Json::Value &, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_vntReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Notification e-mail settings save failed");
        m_blLoadOk = false;
    }
}

void NotifyEmailWidget::SaveCrvmBack(bool success, const Json::Value &, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_crvmReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "CRVM e-mail settings save failed");
        m_blLoadOk = false;
    }
}

void NotifyEmailWidget::SlotSaveDone()
{
    emit SigUnmask();
    // A successful save reads everything back, so the fields and the unsaved-changes check rest on
    // what the server now holds. After a failure the typed values stay for another try.
    if (m_blLoadOk) {
        SlotLoad();
        return;
    }
    emit SigClearStatus();
    ShowMsg(StrTable::LoadStr(StrTable::vtry_common_error_system));
}

void NotifyEmailWidget::SlotSendTestEmail()
{
    emit SigMask(false);
    emit SigShowStatus(STATUS_SAVING);
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification test mail");
    // Shares the product API's slot, so SlotSendTestMailTimeout can abort it by m_vntReqId.
    SendEmailApi(false, "SendTestMail", Json::Value(), &NotifyEmailWidget::SendTestEmailBack);
    m_testMailTimer->start();
}

void NotifyEmailWidget::SendTestEmailBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_vntReqId = 0;
    // Stopped before the message box opens, so the timeout cannot add a second message for a mail
    // that has been answered.
    m_testMailTimer->stop();
    emit SigUnmask();
    emit SigClearStatus();
    if (success) {
        ShowMsg(StrTable::LoadStr(StrTable::notification_email_test_sent));
        return;
    }
    QString detail;
    // Both branches are references to values that outlive this statement, so nothing is copied and
    // error stays valid below.
    const Json::Value &error =
        data.isObject() && data.isMember("error") ? data["error"] : Json::Value::nullSingleton();
    if (JsonIn(error, "code", 0) == 507) {
        detail = GetErrorMsg(data);
    } else if (error.isObject() && error.isMember("errors")) {
        const std::string text = JsonIn(error["errors"], "param1", "");
        // The text goes into the markup of the message below, so it is escaped; an angle bracket
        // in it would otherwise be read as a tag. When neither branch applies, the second line of
        // the message stays empty.
        detail = QString::fromUtf8(text.data(), int(text.size())).toHtmlEscaped();
    }
    ShowMsg(QStringLiteral("<span>%1<br>%2</span>")
                .arg(StrTable::LoadStr(StrTable::notification_email_test_failed), detail));
}

void NotifyEmailWidget::SlotSendTestMailTimeout()
{
    // The request is dropped before the message shows, so a late answer does not count as still
    // awaited.
    if (m_vntReqId != 0) {
        AbortReq(m_vntReqId);
        m_vntReqId = 0;
    }
    emit SigUnmask();
    emit SigClearStatus();
    ShowMsg(QStringLiteral("<span>%1<br>%2</span>")
                .arg(StrTable::LoadStr(StrTable::notification_email_test_failed),
                     StrTable::LoadStr(StrTable::vtry_common_error_timeout)));
}

void NotifyEmailWidget::SlotLoginLogoutGmail()
{
    if (m_curInfo->blOauth) {
        // Signing out switches e-mail notification off and saves at once.
        m_enableBox->click();
        // Takes the access token out of the field, so the save below does not send it again.
        m_password->setText(QString::fromLatin1(NotifyEmailInfo::kPasswordPlaceholder));
        m_curInfo->blOauth = false;
        UpdateGmailRow();
        // The box is off by now, so the record is saved as disabled; the product's API, when it
        // gets the full record, is told oauthApply false.
        ConfirmSave();
        return;
    }
    m_recipients->Validate();
    m_interval->Validate();
    // Only bad recipients stop the sign-in, since a finished sign-in saves at once. A bad interval
    // is marked here but repaired later in SlotSaveGmailAuthInfo.
    if (!m_recipients->IsLegal()) {
        ShowMsg(StrTable::LoadStr(StrTable::vtry_common_forminvalid));
        return;
    }
    // A window from an earlier attempt is used again, so its signal is connected just once per
    // window.
    if (!m_gmailLogin) {
        m_gmailLogin = NotifyGmailLogin::Create();
        if (!m_gmailLogin) {
            SetNoWebView();
            ShowMsg(StrTable::LoadStr(StrTable::notification_email_gmail_hint));
            return;
        }
        connect(m_gmailLogin, &NotifyGmailLogin::SigLoggedIn, this, &NotifyEmailWidget::SlotSaveGmailAuthInfo);
    }
    m_gmailLogin->Login();
    m_gmailLogin->show();
    m_gmailLogin->raise();
    m_gmailLogin->activateWindow();
}

void NotifyEmailWidget::SlotSaveGmailAuthInfo(QString strEmail, QString strAccessToken, qint64 ExpiresIn,
                                              QString strRefreshToken)
{
    // The form stays usable while the sign-in window is open. If another provider was chosen in
    // the meantime, or a sign-in is already applied, the result is dropped.
    if (m_provider->currentIndex() != SMTP_SERVER_GMAIL || m_curInfo->blOauth) {
        return;
    }
    const NotifySmtpInfo gmail = m_smtpPresets.value(SMTP_SERVER_GMAIL, NotifySmtpInfo());
    // The server rows are hidden for Gmail but GetForm reads them all the same, so they must hold
    // the preset's values before the save.
    m_server->setText(gmail.server);
    m_port->setText(QString::number(gmail.port));
    m_sslBox->setChecked(true);
    m_authBox->setChecked(true);
    m_user->setText(strEmail);
    // The access token takes the password's place. The changed field also sets blAuthChanged, so
    // CrvmSaveParams includes smtp_auth.
    m_password->setText(strAccessToken);
    m_senderName->clear();
    m_senderMail->setText(strEmail);
    m_saveInfo.expiresIn = ExpiresIn;
    m_saveInfo.strRefreshToken = strRefreshToken;
    // Set in both records: the one on display decides the button's caption, the other is the base
    // of the save.
    m_curInfo->blOauth = true;
    m_saveInfo.blOauth = true;
    m_interval->Validate();
    if (!m_interval->IsLegal()) {
        // ConfirmSave does not validate, and a text that is no number would be sent as 0, so a bad
        // interval becomes one minute.
        m_interval->setText(QStringLiteral("1"));
        m_interval->Validate();
    }
    UpdateGmailRow();
    ConfirmSave();
}

// The one list that Reset, Revert and CommitChange go through. A new field belongs here and, to
// count as a change, in IsDirty as well.
QList<BorvRevertable *> NotifyEmailWidget::Revertables() const
{
    return {m_enableBox,  m_recipients, m_subject,     m_provider,    m_server,
            m_port,       m_authBox,    m_user,        m_password,    m_sslBox,
            m_senderName, m_senderMail, m_snapshotBox, m_intervalBox, m_interval};
}

void NotifyEmailWidget::Reset()
{
    // Requests are dropped first, so a reply under way does not fill the form after it was
    // emptied.
    AbortSlots();
    for (BorvRevertable *member : Revertables()) {
        member->Reset();
    }
}

void NotifyEmailWidget::Revert()
{
    for (BorvRevertable *member : Revertables()) {
        member->Revert();
    }
}

void NotifyEmailWidget::CommitChange()
{
    for (BorvRevertable *member : Revertables()) {
        member->CommitChange();
    }
}

// The enabling box is asked first because the other fields are disabled while it is off, and
// disabled fields do not count. With e-mail off, an edit made earlier in the subject is therefore
// no change, but the box itself may be one.
bool NotifyEmailWidget::IsDirty()
{
    if (m_enableBox->IsDirty()) {
        return true;
    }
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_recipients, m_subject, m_provider, m_user, m_password,
                                          m_snapshotBox, m_intervalBox, m_interval}) {
        // The cast goes sideways from QWidget to the revert interface and its result is used
        // unchecked, so each widget listed must implement BorvRevertable.
        if (widget->isEnabled() && dynamic_cast<BorvRevertable *>(widget)->IsDirty()) {
            return true;
        }
    }
    for (QWidget *widget : std::initializer_list<QWidget *>{m_server, m_port, m_authBox, m_sslBox,
                                                            m_senderName, m_senderMail}) {
        // These rows are filled from the preset while hidden, and the provider box already reports
        // that change. isHidden() tells whether the row itself was hidden, so the answer is the
        // same while the whole tab is out of view.
        if (widget->isEnabled() && !widget->isHidden() && dynamic_cast<BorvRevertable *>(widget)->IsDirty()) {
            return true;
        }
    }
    return false;
}

void NotifyEmailWidget::Validate()
{
    for (BorvLineEdit *field : {m_recipients, m_subject, m_server, m_port, m_user, m_password, m_senderName,
                                m_senderMail, m_interval}) {
        field->Validate();
    }
}

bool NotifyEmailWidget::IsValid()
{
    // Validates every field first, so that all the wrong ones are marked and not just the one that
    // ends the check.
    Validate();
    for (BorvLineEdit *field : {m_recipients, m_subject, m_user, m_password, m_interval}) {
        if (field->isEnabled() && !field->IsLegal()) {
            return false;
        }
    }
    // Preset values in rows the user cannot see must not block a save, so these four count only
    // while shown. User name and password above count even when hidden, as Gmail's account is kept
    // there.
    for (BorvLineEdit *field : {m_server, m_port, m_senderName, m_senderMail}) {
        if (field->isEnabled() && !field->isHidden() && !field->IsLegal()) {
            return false;
        }
    }
    return true;
}

QString NotifyEmailWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_NOTIFICATION, QStringLiteral("notification_email"));
}
