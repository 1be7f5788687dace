#pragma once
// The style sheet of the login panel and its form (one sheet, set on the panel), with the
// images of the skin's login-window module (resolved for the display's pixel ratio). What carries
// meaning: the "Hover" property of the fields (blue border) and the "Legal" property of the
// banner (red tint when false). The image buttons and check boxes of the form, the logos
// (LoginImage) and the panel's background take their images from here, not from the sheet.

#include <QColor>
#include <QString>

#include "login/ui/LoginCheckBox.h"
#include "login/ui/LoginStateImageButton.h"

class LoginPanelStyle
{
public:
    static QString PanelSheet();
    // The panel's background: a colour under an image repeated from the top left (the panel
    // draws them).
    static constexpr QRgb BACKGROUND_COLOR = 0xFF4B6374;
    static QString BackgroundTilePath();
    // A field's icon, by the field's object name ("HostEditWidget", ...; LoginLineEditWidget
    // draws it); empty for another name.
    static QString FieldIconPath(const QString &fieldName);
    // The logos' images (LoginImage draws them).
    static QString ClientLogoPath();
    static QString MakerLogoPath();
    static LoginStateImageButton::StateImages SearchButtonImages();
    static LoginStateImageButton::StateImages OptionButtonImages();
    static LoginStateImageButton::StateImages InfoButtonImages();
    static LoginCheckBox::Images CheckBoxImages();
};
