#include "storeutil/standin/LayoutUtils.h"

#include "skin/Skin.h"

bool LayoutUtils::IsSequencableLayout(LAYOUT_TYPE type)
{
    return type == 0 || type == -3;
}

QString LayoutUtils::GetLayoutIconPath(LAYOUT_TYPE type, LAYOUT_APP_TYPE)
{
    QString kind = QStringLiteral("layout");
    if (type == -2) {
        kind = QStringLiteral("camera_group");
    } else if (IsSequencableLayout(type)) {
        kind = QStringLiteral("layout_sequence");
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::TREE_WIDGET, SKIN_TREE_WIDGET::ICON_ARGS)
        .arg(kind, QStringLiteral("normal"));
}
