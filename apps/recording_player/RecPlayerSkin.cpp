/*
 * Passes reads straight to the one skin instance, filling a path's placeholder where asked, and
 * makes a polished widget match its style sheet again.
 */
#include "apps/recording_player/RecPlayerSkin.h"

#include <QColor>
#include <QStyle>
#include <QWidget>

#include "skin/Skin.h"

int RecPlayerSkin::Int(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QSize RecPlayerSkin::Size(int module, int key)
{
    return GetSkinInstance()->GetSize(module, key);
}

QString RecPlayerSkin::Path(int key, const QString &name)
{
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, key);
    // With an empty name any "%1" stays in the result, so a caller can fill it later.
    return name.isEmpty() || !path.contains(QLatin1String("%1")) ? path : path.arg(name);
}

QString RecPlayerSkin::Color(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key).name(QColor::HexRgb);
}

void RecPlayerSkin::Repolish(QWidget *widget)
{
    // Unpolishing is left out for a widget that has not had its first polish.
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
