#pragma once
// A check box of the sign-in form whose indicator shows one image per state, as the sheet's
// "::indicator" image rules would: ":unchecked", ":unchecked:hover", ":unchecked:disabled" and
// the same three for ":checked", the disabled image winning over the hover one; the partly
// checked state keeps the style's own mark. The sheet still sizes and places the indicator and
// draws nothing in it (its indicator rules have no image and no border); the image goes under
// what the style paints for the box (its text and focus frame; the form's sheet gives the box no
// background), centred in the indicator as the sheet's image is.
// The sheet's image rules went through QIcon, whose reader detects the file's format and so first
// loads every image format plug-in: here each image is read by the toolkit's PNG reader
// (ImageFileRead), once for the process, when a paint first shows it. GUI thread only.

#include <QCheckBox>

class LoginCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    struct Images
    {
        QString unchecked;
        QString uncheckedHover;
        QString uncheckedDisabled;
        QString checked;
        QString checkedHover;
        QString checkedDisabled;
    };

    explicit LoginCheckBox(const Images &images, QWidget *parent = nullptr);
    LoginCheckBox(const Images &images, const QString &text, QWidget *parent = nullptr);

    // The path of the image the next paint draws in the indicator; empty for none.
    QString CurrentImagePath() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString ImagePathFor(const class QStyleOptionButton &option) const;

    Images m_images;
};
