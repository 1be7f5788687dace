#include "apps/camera/command/CmdFieldKey.h"

#include "widget/input/BorvComboBox.h"

QString CmdFieldKey(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    auto *box = edit ? qobject_cast<BorvComboBox *>(edit->GetEditor(index, {})) : nullptr;
    return box ? box->GetCurrentData(QVariant()).toString() : QString();
}
