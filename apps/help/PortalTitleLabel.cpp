/*
 * Gives the wrapping label one skin value as minimum height, base height and increment, so the
 * skin alone decides its line height.
 */
#include "apps/help/PortalTitleLabel.h"

#include "skin/Skin.h"

PortalTitleLabel::PortalTitleLabel(QWidget *parent) : BorvWrapLabel(parent, POLICY_FIT_TEXT)
{
    setMinimumHeight(GetBaseHeight());
    EnableAutoWrap(parent, 1.0f);
}

int PortalTitleLabel::GetBaseHeight() const
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::HELP, SKIN_HELP::PORTAL_TITLE_BASE_HEIGHT);
}

int PortalTitleLabel::GetIncrementHeight() const
{
    return GetBaseHeight();
}
