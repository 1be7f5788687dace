#include "apps/camera/Command/CmdFieldKey.h"

#include "widget/BorvComboBox.h"

QString CmdFieldKey(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    auto *box = edit ? qobject_cast<BorvComboBox *>(edit->GetEditor(index, {})) : nullptr;
    return box ? box->GetCurrentData(QVariant()).toString() : QString();
}
