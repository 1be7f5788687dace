#pragma once
// The gallery's framing: a titled white box per group of widgets and a small grey caption.

class QGroupBox;
class QLabel;
class QString;
class QWidget;

QLabel *GalleryCaption(const QString &text, QWidget *parent);
QGroupBox *GalleryBox(const QString &title, QWidget *parent);
