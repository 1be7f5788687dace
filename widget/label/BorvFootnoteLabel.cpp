/*
 * Supplies the footnote's own skin heights and the "*" prefix to a wrapping label, with auto wrap
 * turned on at construction.
 */
#include "widget/label/BorvFootnoteLabel.h"

#include "skin/Skin.h"

BorvFootnoteLabel::BorvFootnoteLabel(QWidget *parent) : BorvWrapLabel(parent, POLICY_FULL_WIDTH)
{
    EnableAutoWrap(parent, 1.0f);
}

void BorvFootnoteLabel::SetFootnote(const QString &text)
{
    // The marker is replaced once, so a "%1" inside the text itself stays as written.
    setText(QStringLiteral("*%1").arg(text));
}

int BorvFootnoteLabel::GetBaseHeight() const
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_FOOTNOTE_LABEL,
                                     SKIN_BORV_FOOTNOTE_LABEL::FOOTNOTE_LABEL_BASE_HEIGHT);
}

int BorvFootnoteLabel::GetIncrementHeight() const
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_FOOTNOTE_LABEL,
                                     SKIN_BORV_FOOTNOTE_LABEL::FOOTNOTE_LABEL_INCREMENT_HEIGHT);
}
