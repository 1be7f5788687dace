#include "widget/button/PlayListTitleBtn.h"

#include "skin/Skin.h"

namespace PlayListTitleBtnFile {

constexpr int kHeight = 36;

QString Colour(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key).name(QColor::HexRgb);
}

}  // namespace PlayListTitleBtnFile

PlayListTitleBtn::PlayListTitleBtn(QWidget *parent) : BorvBaseButton(parent, false)
{
    using namespace PlayListTitleBtnFile;
    setCheckable(true);
    // A tab of the pair: the two share the list's width.
    setProperty("vtryFillsWidth", true);
    setFixedHeight(kHeight);
    // Inside an exclusive group the unchecked button of the pair takes the check at the press.
    connect(this, &QAbstractButton::pressed, this, [this] { setChecked(!isChecked()); });
    const QString text = Colour(SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    const QString accent = Colour(SKIN_GENERAL::INFO_BLUE_COLOR);
    setStyleSheet(QStringLiteral(".PlayListTitleBtn:!checked{border: 0px; padding: 0px; background-color: transparent; "
                                 "text-align: center; color: %1; }"
                                 ".PlayListTitleBtn:checked{border: 0px; padding: 0px; background-color: transparent; "
                                 "font-weight:bold; border-bottom:2px solid;border-color: %2; color: %2; }")
                      .arg(text, accent));
}

PlayListTitleBtn::~PlayListTitleBtn() = default;
