/*
 * Creates the caption and the group box as children of the given parent, which then owns them; the
 * box comes without a layout, so each section installs its own.
 */
#include "GalleryBoxes.h"

#include <QGroupBox>
#include <QLabel>

QLabel *GalleryCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #8A939A; font-size: 11px;"));
    return label;
}

QGroupBox *GalleryBox(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    // The selectors name QGroupBox, so the frame also applies to group boxes nested inside this
    // one, but not to other kinds of child widget.
    box->setStyleSheet(
        QStringLiteral("QGroupBox { font-weight: bold; border: 1px solid #D4D8DB; margin-top: 14px; "
                       "padding: 10px 8px 8px 8px; background: #FFFFFF; } "
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    return box;
}
