/*
 * Builds the sign-in form once in InitUi(), wires it once in ConnectController(), and from then on
 * only fills, shows and hides its parts. Enter in a field or a click on the button leads to
 * SlotLogin(), which checks a one-time code and then emits the start signal through
 * m_signalHelper; the overrides of LoginUiBase carry data and messages back to the form.
 * showEvent() resets the form and then binds it to the controller, in a fixed order. Two states
 * steer the rest: d->formType decides which rows show and whether a code is checked, and a hidden
 * form makes ShowTextMsg() drop its text.
 */
#include "login/ui/LoginScreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "login/LoginController.h"
#include "login/dualauth/DualAuthInitHelper.h"
#include "login/dualauth/DualAuthWin.h"
#include "login/ui/LoginWindowUtils.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/keyboard/BorvKbdLineEdit.h"
#include "widget/keyboard/WidgetKeyboard.h"
#include "widget/mixin/BorvListener.h"

namespace LoginScreenFile {
// Keys must come from SKIN_LOGIN_WIDGET, as for Image() below: both look in that module only.
int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LOGIN_WIDGET, key);
}

QString Image(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::LOGIN_WIDGET, key);
}

// The skin's value is put straight after "background-color:" in the row sheets, so it has to be a
// colour value and not a whole rule.
QString RowBackground()
{
    return GetSkinInstance()->GetString(SKIN_MODULE::LOGIN_WIDGET,
                                        SKIN_LOGIN_WIDGET::LOGIN_AUTOLOGIN_SIGNIN_BG_STYLE);
}

QString FieldSheet()
{
    Skin *skin = GetSkinInstance();
    // The size goes in first, as a number for %1; the second arg() then fills the lowest mark
    // left, %2. Swapping the two calls would put the colour into the font size.
    return QStringLiteral(
               "BorvKbdLineEdit { background: transparent; border-radius: 0px; border: none; font-size: "
               "%1px; color: %2; }")
        .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_BIG))
        .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE));
}

QString CheckBoxSheet()
{
    using namespace SKIN_LOGIN_WIDGET;
    // One arg() call with all seven strings replaces the marks in a single pass, so a "%" and
    // digit inside an image path is not taken for a mark. The order of the arguments is the order
    // of the marks: text colour, three unchecked images, three checked ones.
    return QStringLiteral(
               "BorvCheckBox { background: transparent; color: %1; font-size: 15px; }"
               "BorvCheckBox::indicator { width: 28px; height: 28px; }"
               "BorvCheckBox::indicator:unchecked { image: url(%2); }"
               "BorvCheckBox::indicator:unchecked:hover { image: url(%3); }"
               "BorvCheckBox::indicator:unchecked:disabled { image: url(%4); }"
               "BorvCheckBox::indicator:checked { image: url(%5); }"
               "BorvCheckBox::indicator:checked:hover { image: url(%6); }"
               "BorvCheckBox::indicator:checked:disabled { image: url(%7); }")
        .arg(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE),
             Image(LOGIN_AUTOLOGIN_CHK_UNCHECKED), Image(LOGIN_AUTOLOGIN_CHK_UNCHECKED_HOVER),
             Image(LOGIN_AUTOLOGIN_CHK_UNCHECKED_DISABLED), Image(LOGIN_AUTOLOGIN_CHK_CHECKED),
             Image(LOGIN_AUTOLOGIN_CHK_CHECKED_HOVER), Image(LOGIN_AUTOLOGIN_CHK_CHECKED_DISABLED));
}

QString BlueButtonSheet()
{
    // The hover rule excludes the pressed state, so a button held down under the pointer takes its
    // background from the pressed rule alone.
    return QStringLiteral(
        "QPushButton { color: white; font-size: 18px; padding: 0px 14px 2px 14px; border: 1px solid #1270B2; "
        "border-radius: 3px; border-top: 2px double qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1270B2, "
        "stop:0.5 #1270B2, stop:0.51 #30A1F3, stop:1 #30A1F3); "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #0D92F2, stop:1 #0086E5); }"
        "QPushButton:hover:!pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #0C9AFF, "
        "stop:1 #008EF2); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #0A8BE5, stop:1 "
        "#007ED9); }"
        "QPushButton:disabled { color: #79C0F2; }");
}

// Works on a copy of the button's palette. The first call sets the text colour for all colour
// groups, so the disabled colour must come after it or it would be overwritten. Styles that etch
// disabled text draw its shadow in the Light role; transparent makes that shadow vanish.
QPalette BlueButtonPalette(QPalette palette)
{
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(QStringLiteral("#79C0F2")));
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return palette;
}
}  // namespace LoginScreenFile

// The pointers own nothing: each widget has a Qt parent under the screen, which deletes it. This
// object goes before the QWidget base deletes those children, so nothing that runs during their
// destruction may use d.
class LoginScreen::Private
{
public:
    // Must agree with what InitUi() leaves visible (the code row, the trust row, Back and the
    // lost-phone link hidden), because SetFormType() does nothing when the type is already set.
    LoginUiBase::FormType formType = LoginUiBase::FORM_ACCOUNT;
    QStackedWidget *stack = nullptr;
    QLabel *logo = nullptr;
    QLabel *message = nullptr;
    QWidget *page = nullptr;
    QWidget *form = nullptr;
    QWidget *userRow = nullptr;
    QWidget *passwordRow = nullptr;
    QWidget *otpRow = nullptr;
    QWidget *stayRow = nullptr;
    QWidget *trustRow = nullptr;
    QWidget *signInArea = nullptr;
    BorvCheckBox *stay = nullptr;
    BorvCheckBox *trust = nullptr;
    BorvBaseButton *login = nullptr;
    BorvBaseButton *back = nullptr;
    BorvBaseButton *lostPhone = nullptr;
    WidgetKeyboard *keyboard = nullptr;
    BorvKbdLineEdit *user = nullptr;
    BorvKbdLineEdit *password = nullptr;
    BorvKbdLineEdit *otp = nullptr;
    DualAuthInitHelper *dualAuthHelper = nullptr;
    bool connected = false;
};

LoginScreen::LoginScreen(QWidget *parent) : QWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("WallPaper"));
    // The object name in the selector keeps the wallpaper off the child widgets, which inherit
    // this sheet. A border-image is stretched to the widget's size.
    setStyleSheet(QStringLiteral("QWidget#WallPaper { border-image: url(%1); }")
                      .arg(LoginScreenFile::Image(SKIN_LOGIN_WIDGET::DEF_WALLPAPER_STYLE)));
    // One helper is passed to each window ShowDualAuthPanel() opens; as a child of the screen it
    // lasts as long as the screen.
    d->dualAuthHelper = new DualAuthInitHelper(this);
    // The order matters: ConnectController() uses the fields and buttons InitUi() creates.
    InitUi();
    ConnectController();
}

// Defined here, where Private is complete: unique_ptr needs the full type to delete it, and the
// header only declares it.
LoginScreen::~LoginScreen() = default;

void LoginScreen::InitUi()
{
    using namespace LoginScreenFile;
    using namespace SKIN_LOGIN_WIDGET;
    const int boxWidth = Geometry(LOGIN_BOX_W);
    d->stack = new QStackedWidget(this);
    d->page = new QWidget(d->stack);
    d->stack->addWidget(d->page);
    d->form = new QWidget(d->page);
    d->form->setObjectName(QStringLiteral("LoginForm"));

    // 1. Logo.
    d->logo = new QLabel(d->form);
    d->logo->setFixedSize(boxWidth, Geometry(LOGIN_TITLE_H));
    d->logo->setStyleSheet(QStringLiteral("QLabel { border-image: url(%1); }").arg(Image(LOGIN_TITLE_STYLE)));

    // 2. On-screen keyboard, placed under the form whenever the form shows.
    d->keyboard = new WidgetKeyboard(this);
    d->keyboard->SetBtnType(KBD_TYPE_ALL);
    d->keyboard->hide();
    auto *listener = new BorvListener(d->form);
    connect(listener, &BorvListener::SigShowListened, this, &LoginScreen::SlotUpdateKbdPos);

    // 3. The three field rows.
    const QSize iconSize = GetSkinInstance()->GetSize(SKIN_MODULE::LOGIN_WIDGET, LOGIN_ICON_SIZE);
    // Builds one row and returns it; the new field goes out through the pointer reference, so the
    // caller's d member is set by the call.
    auto makeRow = [&](BorvKbdLineEdit *&field, LineEditVType type, int maxLength, const QString &iconSheet) {
        auto *row = new QWidget(d->form);
        row->setFixedSize(boxWidth, Geometry(LOGIN_EDIT_BG_H));
        // The leading dot limits the rule to plain QWidget objects: the label and the field inside
        // the row are subclasses and do not get the background and the line.
        row->setStyleSheet(
            QStringLiteral(".QWidget{background-color:rgba(255, 255, 255, 30%); "
                           "border-bottom:1px solid rgba(255, 255, 255, 40%);}"));
        auto *layout = new QHBoxLayout(row);
        // With the 28 px field, the margins need a row of at least 50 px (11 + 28 + 11); the
        // height itself comes from the skin.
        layout->setContentsMargins(18, 11, 14, 11);
        layout->setSpacing(5);
        auto *icon = new QLabel(row);
        icon->setFixedSize(iconSize);
        icon->setStyleSheet(iconSheet);
        field = new BorvKbdLineEdit(row, d->keyboard, type, true, maxLength);
        field->setFixedHeight(28);
        field->setStyleSheet(FieldSheet());
        layout->addWidget(icon);
        layout->addWidget(field, 1);
        return row;
    };
    d->userRow =
        makeRow(d->user, VTYPE_NONE, -1,
                QStringLiteral("QLabel { border-image: url(%1); }").arg(Image(LOGIN_USER_ICON_STYLE)));
    // This icon and the code row's are background images, drawn in their own size, while the user
    // icon is a border-image and is scaled to the label.
    d->passwordRow =
        makeRow(d->password, VTYPE_NONE, -1,
                QStringLiteral("QLabel { background-image: url(%1); }").arg(Image(LOGIN_PWD_ICON_STYLE)));
    d->password->setEchoMode(QLineEdit::Password);
    d->otpRow =
        makeRow(d->otp, VTYPE_NONE, 8,
                QStringLiteral("QLabel { background-image: url(%1); }").arg(Image(LOGIN_DEVICE_ICON_STYLE)));
    // Digits only: the code field refuses letters and a ninth digit.
    d->otp->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), d->otp));
    // The limits still let through an incomplete code, say 7 digits; SlotLogin() refuses that one.
    d->otp->setMaxLength(8);
    d->otpRow->hide();

    // 4. The two option rows.
    auto makeOptionRow = [&](BorvCheckBox *&box) {
        auto *row = new QWidget(d->form);
        // The name ties the background to the row itself, so the check box in it stays
        // transparent.
        row->setObjectName(QStringLiteral("OptionRow"));
        row->setFixedWidth(boxWidth);
        row->setStyleSheet(
            QStringLiteral("QWidget#OptionRow { background-color: %1; }").arg(RowBackground()));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(18, 6, 14, 0);
        box = new BorvCheckBox(row);
        box->setStyleSheet(CheckBoxSheet());
        layout->addWidget(box);
        return row;
    };
    d->stayRow = makeOptionRow(d->stay);
    d->trustRow = makeOptionRow(d->trust);
    d->trustRow->hide();

    // 5. Sign-in area.
    d->signInArea = new QWidget(d->form);
    d->signInArea->setObjectName(QStringLiteral("SignInArea"));
    d->signInArea->setFixedWidth(boxWidth);
    d->signInArea->setStyleSheet(
        QStringLiteral("QWidget#SignInArea { background-color: %1; }").arg(RowBackground()));
    auto *area = new QVBoxLayout(d->signInArea);
    area->setContentsMargins(20, 10, 20, 20);
    area->setSpacing(0);
    d->login = new BorvBaseButton(d->signInArea);
    d->back = new BorvBaseButton(d->signInArea);
    for (BorvBaseButton *button : {d->login, d->back}) {
        button->setFixedSize(Geometry(LOGIN_BTN_W), Geometry(LOGIN_BTN_H));
        button->setPalette(BlueButtonPalette(button->palette()));
        button->setStyleSheet(BlueButtonSheet());
    }
    d->back->hide();
    d->lostPhone = new BorvBaseButton(d->signInArea);
    d->lostPhone->setFixedHeight(18);
    d->lostPhone->setFlat(true);
    d->lostPhone->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; image: none; color: white; "
                       "font-size: 15px; text-decoration: underline; padding: 0px; min-height: 0px; }"));
    d->lostPhone->hide();
    area->addWidget(d->login);
    // Fixed gaps stay when a button is hidden: without Back, the sign-in button and the link row
    // are still 17 px apart (7 + 10).
    area->addSpacing(7);
    area->addWidget(d->back);
    area->addSpacing(10);
    auto *lostRow = new QHBoxLayout;
    lostRow->addWidget(d->lostPhone);
    lostRow->addStretch();
    area->addLayout(lostRow);

    // 6. Message line.
    d->message = new QLabel(d->page);
    d->message->setWordWrap(true);
    d->message->setFixedWidth(boxWidth);
    // The background follows the "Legal" property: dark for a normal text, red for an error.
    // ShowTextMsg() sets it.
    d->message->setStyleSheet(
        QStringLiteral("QLabel{color:white; font-size:15px; padding: 9px 20px;}"
                       "QLabel[Legal=true]{background: rgba(0,0,0,20%);}"
                       "QLabel[Legal=false]{background: rgba(229, 69, 69, 60%);}"));
    d->message->setProperty("Legal", true);
    d->message->hide();

    // 7. Layouts.
    auto *formLayout = new QVBoxLayout(d->form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    formLayout->setAlignment(Qt::AlignTop);
    formLayout->addWidget(d->logo);
    formLayout->addSpacing(16);
    // The rows of both form types are stacked here. A hidden row takes no room, so the visible
    // ones close up under the logo and the stretch at the end takes what is left.
    for (QWidget *row : {d->userRow, d->passwordRow, d->otpRow, d->stayRow, d->trustRow, d->signInArea}) {
        formLayout->addWidget(row);
    }
    formLayout->addSpacing(8);
    formLayout->addStretch();
    // The fixed height keeps the form's lower edge in place when the rows change, and with it the
    // message line and the keyboard, which are placed from that edge.
    d->form->setFixedHeight(Geometry(LOGIN_PANEL_HEIGHT));
    auto *grid = new QGridLayout(d->page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Equal stretch on both sides of the middle cell centres the form; the message sits at the top
    // of the cell below and so directly under the form.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(d->form, 1, 1);
    grid->addWidget(d->message, 2, 1, Qt::AlignTop);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(d->stack);
    // Comes last because it writes to widgets from several of the steps above.
    RetranslateUi();
}

void LoginScreen::ConnectController()
{
    // Connected once: a second show must not start a second sign-in per click.
    for (BorvKbdLineEdit *field : {d->user, d->password, d->otp}) {
        connect(field, &BorvKbdLineEdit::SigEnterPressed, this, &LoginScreen::SlotLogin);
    }
    connect(d->login, &QAbstractButton::clicked, this, &LoginScreen::SlotLogin);
    // Back and the lost-phone link go straight on as signals, with no check here; only the sign-in
    // passes through a slot of the screen.
    connect(d->back, &QAbstractButton::clicked, &m_signalHelper, &UiBaseSignalHelper::SigCancelOtp);
    connect(d->lostPhone, &QAbstractButton::clicked, &m_signalHelper,
            &UiBaseSignalHelper::SigLostPhoneClicked);
}

// Also runs on each show, so texts loaded after a change of language appear the next time the
// screen shows. It needs all the widgets it names to exist.
void LoginScreen::RetranslateUi()
{
    d->otp->setPlaceholderText(StrTable::LoadStr(StrTable::login_otp_placeholder));
    d->stay->setText(StrTable::LoadStr(StrTable::login_keep_me_logged_in));
    d->trust->setText(StrTable::LoadStr(StrTable::login_trust_device));
    d->login->setText(StrTable::LoadStr(StrTable::login_sign_in));
    d->back->setText(StrTable::LoadStr(StrTable::login_back));
    d->lostPhone->setText(StrTable::LoadStr(StrTable::login_lost_phone));
}

void LoginScreen::SetLoginButtonEnabled(bool enabled)
{
    d->login->setEnabled(enabled);
}

// Includes the sign-in button, so a call here overrides an earlier SetLoginButtonEnabled(). The
// casts give the list one element type, which the loop needs.
void LoginScreen::SetFormEnabled(bool enabled)
{
    for (QWidget *widget :
         {static_cast<QWidget *>(d->user), static_cast<QWidget *>(d->password),
          static_cast<QWidget *>(d->otp), static_cast<QWidget *>(d->login), static_cast<QWidget *>(d->back),
          static_cast<QWidget *>(d->stay), static_cast<QWidget *>(d->trust)}) {
        widget->setEnabled(enabled);
    }
}

void LoginScreen::SetFormType(LoginUiBase::FormType type)
{
    // Setting the same type again keeps the typed code and the message. showEvent() therefore
    // hides the message itself.
    if (type == d->formType) {
        return;
    }
    // The screen's outer layout is off while the rows switch, so it does not react to a
    // half-changed form; it must be turned on again on the way out.
    layout()->setEnabled(false);
    d->formType = type;
    const bool account = type == LoginUiBase::FORM_ACCOUNT;
    const bool otp = type == LoginUiBase::FORM_OTP;
    d->userRow->setVisible(account);
    d->passwordRow->setVisible(account);
    d->stayRow->setVisible(account);
    d->otpRow->setVisible(otp);
    d->trustRow->setVisible(otp);
    d->back->setVisible(otp);
    d->lostPhone->setVisible(otp);
    HideMessage();
    // Each real switch empties the code, so a used one does not come back with the next code form,
    // and GetData() carries no code from it in the account form.
    d->otp->clear();
    layout()->setEnabled(true);
}

LoginUiBase::FormType LoginScreen::GetFormType() const
{
    return d->formType;
}

// Ending the loading state only enables the form again. The loading text stays until HideMessage()
// or another message takes its place.
void LoginScreen::SetLoading(bool loading)
{
    SetFormEnabled(!loading);
    if (loading) {
        ShowNormalMessage(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    } else {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "no op");
    }
}

void LoginScreen::HideMessage()
{
    d->message->hide();
}

// Uses only the second text; the first and the flag are ignored. The form is shown first because
// ShowTextMsg() drops texts while it is hidden, as it is during an automatic sign-in.
void LoginScreen::ShowErrorMessage(const QString &, const QString &message, bool)
{
    d->form->show();
    ShowTextMsg(message, false);
}

void LoginScreen::ShowNormalMessage(const QString &text)
{
    ShowTextMsg(text, true);
}

void LoginScreen::ShowTextMsg(const QString &text, bool normal)
{
    // isHidden() is true only after an explicit hide, so a text set while the screen itself is not
    // yet on display is still taken.
    if (d->form->isHidden()) {
        return;
    }
    d->message->setText(text);
    d->message->setProperty("Legal", normal);
    // A style sheet does not notice a changed property by itself: without these two calls the line
    // would keep the colour of the message before.
    d->message->style()->unpolish(d->message);
    d->message->style()->polish(d->message);
    d->message->show();
}

void LoginScreen::ShowSslErrorMsg(const char *slotOk, const char *slotCancel)
{
    // The sign-in waits for this answer: without the question it would stall for good.
    d->form->show();
    // The slot names belong to the controller, which is passed along as the object to run them on.
    LoginWindowUtils::ShowSslErrorBox(this, LoginController::GetInstance(), QString::fromLatin1(slotOk),
                                      QString::fromLatin1(slotCancel));
}

void LoginScreen::ShowDualAuthPanel()
{
    auto *window = new DualAuthWin(d->dualAuthHelper);
    // The window's own flags are passed again because setParent() would otherwise clear its window
    // type. Changing the parent also hides a widget, so show() has to come after it. The screen
    // owns the window from here on.
    window->setParent(this, window->windowFlags());
    window->adjustSize();
    window->setGeometry(GetRectCenterAlign(rect(), window->size()));
    window->raise();
    window->show();
}

// Takes the user name, the password and the stay option; the address, the code and the trust
// option in the data are not used.
void LoginScreen::SetData(const LoginFormData &data)
{
    d->user->setText(data.user);
    d->password->setText(data.password);
    d->stay->setChecked(data.staySignedIn);
}

LoginFormData LoginScreen::GetData() const
{
    // The address comes from the server list's local host on each call, joined as "ip:port", and
    // never from the form. The code is read in either form type and is empty in the account form.
    LoginFormData data;
    const BorvServerInfo &host = GlobalStore::GetServerList()->GetLocalhost();
    data.address = QStringLiteral("%1:%2").arg(host.GetIp()).arg(host.GetPort());
    data.user = d->user->text();
    data.password = d->password->text();
    data.otpCode = d->otp->text();
    data.enableDeviceToken = d->trust->isChecked();
    data.staySignedIn = d->stay->isChecked();
    return data;
}

// Checks only the code form; in the account form even empty fields are passed on. "123456" and
// "12345678" go through, while "1234567" and an empty code show the format message and no signal
// is sent.
void LoginScreen::SlotLogin()
{
    if (d->formType == LoginUiBase::FORM_OTP) {
        static const QRegularExpression codeForm(QStringLiteral("^([0-9]{6}|[0-9]{8})$"));
        if (!codeForm.match(d->otp->text()).hasMatch()) {
            // The log line is a fixed text; the typed code must stay out of it.
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Otp format is invalid.");
            const QString text = StrTable::LoadStr(StrTable::login_otp_wrong_input_format);
            // The text is given twice so that it appears whichever of the two the function shows.
            ShowErrorMessage(text, text, false);
            return;
        }
    }
    m_signalHelper.EmitSigStartLogin();
}

// Centres the keyboard across the screen: a width of 1920 and a keyboard of 800 give x = 560. The
// form's geometry is relative to its page, but page and stack fill the screen without margins, so
// the values fit the keyboard's parent as they are.
void LoginScreen::SlotUpdateKbdPos()
{
    if (!d->keyboard) {
        return;
    }
    const int x = (width() - d->keyboard->width()) / 2;
    const int y =
        d->form->geometry().bottom() + LoginScreenFile::Geometry(SKIN_LOGIN_WIDGET::LOGIN_KBD_MARGIN_TOP);
    d->keyboard->move(x, y);
}

// Drops every connection from the controller to this screen, the one to this slot included; the
// next show makes that one again. The screen's own signals through m_signalHelper are not touched.
void LoginScreen::SlotDetach()
{
    if (LoginController *controller = LoginController::GetInstance()) {
        disconnect(controller, nullptr, this, nullptr);
    }
}

// An unknown role gives a null pointer. The parts stay owned by the screen.
QWidget *LoginScreen::GetPart(const QString &role) const
{
    const QHash<QString, QWidget *> parts{
        {QStringLiteral("user"), d->user},         {QStringLiteral("password"), d->password},
        {QStringLiteral("otp"), d->otp},           {QStringLiteral("stay"), d->stay},
        {QStringLiteral("trust"), d->trust},       {QStringLiteral("login"), d->login},
        {QStringLiteral("back"), d->back},         {QStringLiteral("lostPhone"), d->lostPhone},
        {QStringLiteral("message"), d->message},   {QStringLiteral("form"), d->form},
        {QStringLiteral("keyboard"), d->keyboard}, {QStringLiteral("otpRow"), d->otpRow},
        {QStringLiteral("userRow"), d->userRow}};
    return parts.value(role);
}

// A QWidget subclass does not paint its style sheet's background by itself; without this the
// wallpaper would be missing.
void LoginScreen::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    LoginController *controller = LoginController::GetInstance();
    if (controller) {
        // A repeated show must not add a second connection; after SlotDetach() this call sets it
        // up anew.
        connect(controller, &LoginController::SigFinished, this, &LoginScreen::SlotDetach,
                Qt::UniqueConnection);
    }
    // Reset the form.
    SetFormType(LoginUiBase::FORM_ACCOUNT);
    HideMessage();
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    d->stay->setChecked(info->IsStaySignedIn());
    d->trust->setChecked(false);
    d->password->clear();
    // With no stored name, the text already in the field stays. The focus then goes to the first
    // field still to be filled.
    if (!info->GetUserName().isEmpty()) {
        d->user->setText(info->GetUserName());
    }
    if (d->user->text().isEmpty()) {
        d->user->setFocus(Qt::OtherFocusReason);
    } else {
        d->password->setFocus(Qt::OtherFocusReason);
    }
    RetranslateUi();
    d->keyboard->hide();
    // Without a controller the screen is reset but bound to nothing.
    if (!controller) {
        return;
    }
    // Bound first, so that the controller has this screen to fill when it is asked for the
    // previous sign-in on the next line.
    controller->BindLoginUi(this);
    controller->GetPrevSignInStatus();
    // During an automatic sign-in only the wallpaper shows: normal messages are dropped with the
    // form hidden, and an error or the certificate question brings the form back.
    d->form->setVisible(!controller->IsAutoLogin());
    // The focus was chosen before the controller could fill the form: an empty name put it on the
    // user field, and a password filled in since then moves it on.
    if (!d->password->text().isEmpty()) {
        d->password->setFocus(Qt::OtherFocusReason);
    }
    // Has to stay last: it may start a sign-in at once, which needs the filled form and the
    // visibility set above.
    controller->LoginUiShowed();
}
