#include "login/ui/LoginCheckBox.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "core/ImageFileRead.h"

namespace LoginCheckBoxFile {

// As the sheet's image: an icon of the file's image at its own size and a pixel ratio of 1, which
// the icon scales to the painter's device as it does for the sheet.
QIcon IconOf(const QString &path)
{
    static QHash<QString, QIcon> icons;
    const auto found = icons.constFind(path);
    if (found != icons.constEnd()) {
        return found.value();
    }
    QIcon icon;
    const QImage image = ImageFileRead::Read(path);
    if (!image.isNull()) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    icons.insert(path, icon);
    return icon;
}

}  // namespace LoginCheckBoxFile

LoginCheckBox::LoginCheckBox(const Images &images, QWidget *parent) : QCheckBox(parent), m_images(images)
{
}

LoginCheckBox::LoginCheckBox(const Images &images, const QString &text, QWidget *parent)
    : QCheckBox(text, parent), m_images(images)
{
}

QString LoginCheckBox::CurrentImagePath() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return ImagePathFor(option);
}

QString LoginCheckBox::ImagePathFor(const QStyleOptionButton &option) const
{
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool hover = option.state & QStyle::State_MouseOver;
    if (option.state & QStyle::State_On) {
        return !enabled ? m_images.checkedDisabled : hover ? m_images.checkedHover : m_images.checked;
    }
    if (option.state & QStyle::State_Off) {
        return !enabled ? m_images.uncheckedDisabled : hover ? m_images.uncheckedHover : m_images.unchecked;
    }
    return QString();
}

void LoginCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString path = ImagePathFor(option);
    if (!path.isEmpty()) {
        const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        LoginCheckBoxFile::IconOf(path).paint(&painter, indicator, Qt::AlignCenter);
    }
    painter.drawControl(QStyle::CE_CheckBox, option);
}
