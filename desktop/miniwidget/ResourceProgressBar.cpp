/*
 * Feeds one percentage to both the bar's length and its colour level.
 */
#include "desktop/miniwidget/ResourceProgressBar.h"

#include <QStyle>

#include "skin/Skin.h"
#include "widget/Repolish.h"

ResourceProgressBar::ResourceProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setFixedHeight(GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET,
                                             SKIN_DESKTOP_MINI_WIDGET::RESOURCE_PROGRESS_BAR_HEIGHT));
    setRange(0, 100);
}

void ResourceProgressBar::SetLevel(int value)
{
    const int level = value > 90 ? 2 : (value > 80 ? 1 : 0);
    if (level == m_level) {
        return;
    }
    // Stored before the re-polish, which reads the property again to choose the matching style
    // rule; Qt does not re-evaluate such rules when a property merely changes.
    m_level = level;
    RepolishIfPolished(this);
}

void ResourceProgressBar::SetValue(int value)
{
    setValue(value);
    SetLevel(value);
}
