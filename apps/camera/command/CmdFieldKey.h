#pragma once
// The key a command reads from a brand or model box: the item data of the current item of the
// editor's field, as a string; the empty text when the field is missing, is no combo box or has
// no current item. GUI thread only.

#include <QString>

#include "apps/camera/editor/AbstractCameraEdit.h"

QString CmdFieldKey(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index);
