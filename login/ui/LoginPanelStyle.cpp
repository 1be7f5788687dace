/*
 * Builds the login panel's style sheet and finds its images in the skin's LOGIN_WINDOW module. The
 * image getters go through Image() and ask the skin again on each call, so no path is kept here.
 * The sheet is a fixed text without image paths; the widgets get those from the getters and draw
 * them themselves. The functions share no state that changes and can be called in any order.
 */
#include "login/ui/LoginPanelStyle.h"

#include <QHash>

#include "skin/Skin.h"

namespace LoginPanelStyleFile {
// The key must come from SKIN_LOGIN_WINDOW, because it is looked up in that module only; a plain
// int from another module's keys would compile as well.
QString Image(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::LOGIN_WINDOW, key);
}
}  // namespace LoginPanelStyleFile

// The paths are matched by position: normal, hover, pressed, disabled. They are all strings, so a
// swapped pair compiles and shows only on screen.
LoginStateImageButton::StateImages LoginPanelStyle::SearchButtonImages()
{
    using namespace LoginPanelStyleFile;
    using namespace SKIN_LOGIN_WINDOW;
    return {Image(BTN_SEARCH_NORMAL), Image(BTN_SEARCH_HOVER), Image(BTN_SEARCH_PRESSED),
            Image(BTN_SEARCH_DISABLED), false};
}

// There is no disabled image here: the fourth path is empty on purpose of the position, so the
// flag after it still lands in its own member.
LoginStateImageButton::StateImages LoginPanelStyle::OptionButtonImages()
{
    using namespace LoginPanelStyleFile;
    using namespace SKIN_LOGIN_WINDOW;
    return {Image(BTN_SETTING_NORMAL), Image(BTN_SETTING_HOVER), Image(BTN_SETTING_PRESSED), QString(),
            false};
}

// Has images for normal and hover only; pressed and disabled are empty. The flag at the end is
// true here and false for the search and option buttons.
LoginStateImageButton::StateImages LoginPanelStyle::InfoButtonImages()
{
    using namespace LoginPanelStyleFile;
    using namespace SKIN_LOGIN_WINDOW;
    return {Image(ICON_INFO_NORMAL), Image(ICON_INFO_HOVER), QString(), QString(), true};
}

QString LoginPanelStyle::FieldIconPath(const QString &fieldName)
{
    using namespace SKIN_LOGIN_WINDOW;
    // Built once, on the first call. It holds skin keys and not paths, so each call still resolves
    // the path anew.
    static const QHash<QString, int> icons{{QStringLiteral("HostEditWidget"), ICON_SERVER},
                                           {QStringLiteral("UsernameEditWidget"), ICON_ADMIN},
                                           {QStringLiteral("PasswordEditWidget"), ICON_PASSWORD},
                                           {QStringLiteral("OtpEditWidget"), ICON_OTP}};
    // The match is exact and case-sensitive: "OtpEditWidget" gives the ICON_OTP path,
    // "otpEditWidget" an empty string. A field whose object name changes loses its icon without an
    // error.
    const auto icon = icons.constFind(fieldName);
    return icon == icons.constEnd() ? QString() : LoginPanelStyleFile::Image(icon.value());
}

QString LoginPanelStyle::BackgroundTilePath()
{
    return LoginPanelStyleFile::Image(SKIN_LOGIN_WINDOW::NOISE);
}

QString LoginPanelStyle::ClientLogoPath()
{
    return LoginPanelStyleFile::Image(SKIN_LOGIN_WINDOW::ICON_TITLE);
}

QString LoginPanelStyle::MakerLogoPath()
{
    return LoginPanelStyleFile::Image(SKIN_LOGIN_WINDOW::BORVLOGO);
}

// Rules find their widgets by class name, object name or property, so renaming one of these in the
// form drops its style silently. Qt does not restyle a widget when a property such as "Hover" or
// "Legal" changes: whoever sets it must have the style polish the widget again.
QString LoginPanelStyle::PanelSheet()
{
    // An integer alpha counts to 255: 77 is about 30% black, 38 about 15%.
    return QStringLiteral(
        "LoginLineEditWidget, LoginHostEditWidget { background-color: rgba(0, 0, 0, 77); border: none; "
        "border-radius: 4px; }"
        "LoginLineEditWidget[Hover=\"true\"], LoginHostEditWidget[Hover=\"true\"] { border: 1px solid "
        "#0BA7E1; }"
        "CustomPlaceholderLineEdit { background: transparent; border: none; font-size: 15px; color: #E4E5E6; "
        "}"
        "CustomPlaceholderLineEdit:disabled { color: #828A91; }"
        // The image buttons draw no text, but their size hints still measure a line of their
        // font: in the fields' size they take the font engine the fields load anyway, where the
        // default size would load one for nothing painted. The field icons (plain widgets, which
        // measure nothing) take it as well: a field is all in one font.
        "QWidget#IconLabel, LoginStateImageButton { font-size: 15px; }"
        "QWidget#DividerLineWidget { background-color: #6E818E; }"
        "QToolTip { font-size: 15px; }"
        "QCheckBox, QLabel#TrustDeviceLabel, BorvWordWrapLabel { font-size: 15px; color: #E4E5E6; "
        "background: transparent; }"
        "QCheckBox:disabled, QLabel#TrustDeviceLabel:disabled { color: #828A91; }"
        // The indicator's images are drawn by the check boxes (LoginCheckBox): the sheet sizes it
        // and draws nothing in it (the style's own partly checked mark stays).
        "QCheckBox::indicator { width: 24px; height: 24px; }"
        "QCheckBox::indicator:checked, QCheckBox::indicator:unchecked { border: none; }"
        "QPushButton#LoginButtonBase { border: none; border-radius: 4px; background: qlineargradient(x1:0, "
        "y1:0, x2:0, y2:1, stop:0 #1AA3E8, stop:1 #0B86C9); }"
        "QPushButton#LoginButtonBase:hover:!pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 #35B3F0, stop:1 #1896D6); }"
        "QPushButton#LoginButtonBase:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 "
        "#0B86C9, stop:1 #0870A8); }"
        "QLabel#LoginButtonLabel { font-size: 15px; color: #F8F9FB; background: transparent; }"
        "QLabel#LoginButtonLabel:disabled { color: #B6E1F5; }"
        "LoginInfoLabel { background-color: rgba(0, 0, 0, 38); border-radius: 4px; }"
        "LoginInfoLabel[Legal=\"false\"] { background-color: rgba(166, 64, 71, 0.45); }"
        "QLabel#InfoTextLabel { font-size: 15px; color: #E4E5E6; background: transparent; }"
        "QPushButton#LostPhoneButton, QPushButton#LoginSettingButton { background: none; border: none; "
        "text-decoration: underline; font-size: 12px; padding: 0px; min-height: 0px; }"
        "QPushButton#LostPhoneButton { color: #E4E5E6; }"
        "QPushButton#LoginSettingButton { color: #13BECB; }");
}

// Matched by position too: unchecked normal, hover, disabled, then the same three for checked.
LoginCheckBox::Images LoginPanelStyle::CheckBoxImages()
{
    using namespace LoginPanelStyleFile;
    using namespace SKIN_LOGIN_WINDOW;
    return {Image(CHK_NORMAL),         Image(CHK_HOVER),         Image(CHK_DISABLED),
            Image(CHK_CHECKED_NORMAL), Image(CHK_CHECKED_HOVER), Image(CHK_CHECKED_DISABLED)};
}
