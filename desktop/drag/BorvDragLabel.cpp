#include "desktop/drag/BorvDragLabel.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/shadow/BorvDropShadowEffect.h"
#include "widget/shadow/BorvRoundedShadow.h"

namespace BorvDragLabelImpl {
// The box's corners, for its style sheet and its shadow.
const int kCornerRadius = 2;
}  // namespace BorvDragLabelImpl

BorvDragLabel::BorvDragLabel(QWidget *parent) : BorvDragItem(parent)
{
    const Skin *skin = GetSkinInstance();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(
        QStringLiteral("BorvDragLabel {background-color: %1; border: 1px solid %2; border-radius: %3px;}")
            .arg(skin->GetString(SKIN_MODULE::BORV_HINT_PANEL, SKIN_BORV_HINT_PANEL::GL14_BG_COLOR),
                 skin->GetString(SKIN_MODULE::BORV_HINT_PANEL, SKIN_BORV_HINT_PANEL::GL14_BORDER_COLOR))
            .arg(BorvDragLabelImpl::kCornerRadius));
    m_icon = new QLabel(this);
    m_icon->setFixedSize(skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DRAG_LABEL_ICON_SIZE));
    m_icon->setAlignment(Qt::AlignCenter);
    m_text = new BorvElideLabel(this);
    auto *layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DRAG_LABEL_MARGINS));
    layout->setSpacing(4);
    layout->addWidget(m_icon);
    layout->addWidget(m_text);
    hide();
    // The label moves with every mouse move of a drag: a shadow effect would render it anew into
    // an image at each; its painted shadow is made once per size.
    BorvDropShadowEffect::EffectArguments soft{};
    if (DpiUtils::IsDprInt() &&
        BorvDropShadowEffect::PresetArguments(BorvDropShadowEffect::EFFECT_PRESET_SOFT, soft)) {
        m_shadow = new BorvRoundedShadow(this, soft, BorvDragLabelImpl::kCornerRadius);
    } else {
        BorvDropShadowEffect::ApplyEffect(this, BorvDropShadowEffect::EFFECT_PRESET_SOFT, true);
    }
}

BorvDragLabel::~BorvDragLabel()
{
    delete m_shadow.data();
}

void BorvDragLabel::SetSelectedCount(int count)
{
    m_count = count;
    update();
}

void BorvDragLabel::SetDragIcon(bool valid)
{
    const Skin *skin = GetSkinInstance();
    // The skin's path comes with the image folder of the current pixel ratio.
    const QString path =
        skin->GetPath(SKIN_MODULE::DESKTOP, valid ? SKIN_DESKTOP::DRAG_ADD_ICON : SKIN_DESKTOP::DRAG_BAN_ICON);
    m_icon->setPixmap(DpiUtils::GetScaledPixmap(path, m_icon->size()));
    m_text->setText(StrTable::LoadStr(StrTable::vtry_common_items_selected)
                        .replace(QStringLiteral("{0}"), QString::number(m_count)));
}

void BorvDragLabel::SetValid(bool valid)
{
    SetDragIcon(valid);
}

void BorvDragLabel::MoveByMousePosition(QPoint pos)
{
    move(pos.x() + 16, pos.y() + 20);
}
