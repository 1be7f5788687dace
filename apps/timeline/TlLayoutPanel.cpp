/*
 * Builds the panel's widgets and keeps pointers to the ones other classes work with. The
 * constructor stacks the editor button, the combo box and a row of four image buttons in a body of
 * fixed width and hands that body to BorvPanel. It sets no texts, so RetranslateUi has to be
 * called before the panel is shown and again when the language changes. One shared
 * BorvStateImagePainter paints the option buttons.
 */
#include "apps/timeline/TlLayoutPanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "apps/timeline/TlSkinImage.h"
#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvStateImagePainter.h"
#include "widget/selector/BorvTreeComboBox.h"

namespace TlLayoutPanelFile {

// The icon names of the option buttons, in row order.
const char *const kOptionIcons[] = {"icon_btn_info", "icon_btn_video_label", "icon_btn_fix_ratio",
                                    "icon_btn_fullscreen"};

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TIMELINE, key);
}

// One pixel wide, it is all border: its colour fills it.
QWidget *Divider(QWidget *parent)
{
    auto *divider = new TlSkinImage(parent, QColor(0xCC, 0xCC, 0xCC));
    // As tall as the 32 pixel option buttons, so the line runs the full height of the row.
    divider->setFixedSize(1, 32);
    return divider;
}

}  // namespace TlLayoutPanelFile

TlLayoutPanel::TlLayoutPanel(QWidget *parent) : BorvPanel(parent)
{
    m_Body = new QWidget(GetBodyWidget());
    m_Body->setFixedWidth(TlLayoutPanelFile::SkinInt(SKIN_TIMELINE::CONTROL_PANEL_W));
    const int buttonWidth = TlLayoutPanelFile::SkinInt(SKIN_TIMELINE::SK_BTN_W);
    m_EditorBtn = new BorvButton(m_Body);
    m_EditorBtn->setFixedWidth(buttonWidth);
    m_Combo = new BorvTreeComboBox(m_Body);
    m_Combo->setFixedWidth(buttonWidth);
    m_Combo->SetUsedTree(true, true);

    auto *options = new QHBoxLayout;
    options->setContentsMargins(0, 0, 0, 3);
    options->setSpacing(0);
    // Same order as kOptionIcons, since one index picks both the icon and the member to fill; a
    // button added to one needs the same place in the other, and a higher loop bound.
    QPushButton **targets[] = {&m_InfoBtn, &m_VideoLabelBtn, &m_FixRatioBtn, &m_FullScreenBtn};
    // Painted with their images ("normal; :hover:!pressed; :pressed; :disabled; :checked" as
    // pressed) in place of a style sheet each.
    auto *painter = new BorvStateImagePainter(m_Body, true);
    for (int i = 0; i < 4; ++i) {
        auto *button = new BorvBaseButton(m_Body);
        button->setCheckable(true);
        // Without a focus policy a click on an option does not take the keyboard focus from the
        // widget that has it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(32, 32);
        const QString icon = QLatin1String(TlLayoutPanelFile::kOptionIcons[i]);
        // For icon_btn_info and hover this builds :/skin/%x/layoutpanel/icon_btn_info_hover.png;
        // arg fills the numbered markers and leaves %x for GetImageDprReplacedPath.
        auto image = [&icon](const char *state) {
            return DpiUtils::GetImageDprReplacedPath(
                QStringLiteral(":/skin/%x/layoutpanel/%1_%2.png").arg(icon, QLatin1String(state)), 0);
        };
        const QString paths[BorvStateImagePainter::LOOK_COUNT] = {image("normal"), image("hover"),
                                                                  image("pressed"), image("disabled")};
        painter->AddButton(button, paths);
        options->addWidget(button);
        // Three dividers for four buttons: none follows the last.
        if (i < 3) {
            options->addWidget(TlLayoutPanelFile::Divider(m_Body));
        }
        *targets[i] = button;
    }
    // Takes up the width left over, so the buttons stay together instead of spreading across the
    // row.
    options->addStretch(1);
    auto *column = new QVBoxLayout(m_Body);
    column->setContentsMargins(0, 10, 0, 1);
    column->setSpacing(10);
    column->addWidget(m_EditorBtn, 0, Qt::AlignHCenter);
    column->addWidget(m_Combo, 0, Qt::AlignHCenter);
    column->addLayout(options);
    m_Body->adjustSize();
    SetContentWidget(m_Body);
}

void TlLayoutPanel::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::liveview_liveview_layout));
    m_EditorBtn->setText(StrTable::LoadStr(StrTable::event_event_management));
    m_InfoBtn->setToolTip(StrTable::LoadStr(StrTable::lumenbox_detail_info));
    m_VideoLabelBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_camera_info));
    m_FixRatioBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_fix_aspect_ratio));
    m_FullScreenBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_liveview_full_screen));
    for (int row = 0; row < m_Combo->GetCount(); ++row) {
        const QString text = m_Combo->GetItemTextByIdx(row);
        const int mark = text.indexOf(QStringLiteral(" ("));
        if (mark >= 0) {
            m_Combo->SetItemText(row, text.left(mark) + QStringLiteral(" (") +
                                          StrTable::LoadStr(StrTable::vtry_common_default) +
                                          QLatin1Char(')'));
        }
    }
}

void TlLayoutPanel::EnableOptions(bool enabled)
{
    // Disabling leaves the checked state as it is, so the options come back as they were set.
    for (QPushButton *button : {m_InfoBtn, m_VideoLabelBtn, m_FullScreenBtn, m_FixRatioBtn}) {
        button->setEnabled(enabled);
    }
}
