/*
 * Passes the parent to QPushButton; subclasses supply appearance and placement.
 */
#include "desktop/drag/BorvDragItem.h"

BorvDragItem::BorvDragItem(QWidget *parent) : QPushButton(parent)
{
}
