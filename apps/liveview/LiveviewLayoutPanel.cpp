/*
 * Builds the fixed part of the panel in one pass and adds the two step rows on demand. The
 * constructor fills the column with the editor button, the layout box and the view buttons;
 * MakeRow later finds its place by looking up the layout box, so that box has to stay in the
 * column. The row getters, and SetRowVisible when it shows a row, go through MakeRow, whose early
 * return keeps each row single. SetRowsEnabled records its state in m_RowsEnabled, from which a
 * row made afterwards takes it.
 */
#include "apps/liveview/LiveviewLayoutPanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvStateImagePainter.h"
#include "widget/selector/BorvEditableTreeComboBox.h"

// Sets the view buttons' tooltips, but neither the title nor the editor button's text: those are
// written in RetranslateUi.
LiveviewLayoutPanel::LiveviewLayoutPanel(QWidget *parent) : LiveviewPanel(parent)
{
    Skin *skin = GetSkinInstance();
    QVBoxLayout *column = Column();
    const int width = ContentWidth();
    m_EditorBtn = new BorvButton(Content());
    m_EditorBtn->setFixedWidth(width);
    // As wide as the layout combo box below it, one column.
    m_EditorBtn->setProperty("vtryFillsWidth", true);
    m_LayoutCmb = new BorvEditableTreeComboBox(Content());
    m_LayoutCmb->setFixedWidth(width);
    column->addWidget(m_EditorBtn, 0, Qt::AlignHCenter);
    column->addWidget(m_LayoutCmb, 0, Qt::AlignHCenter);

    // The sequence and alert rows (a step selector and a pause button each) are hidden until a
    // layout of their kind shows: they are made then (MakeRow), below the layout box.
    column->addSpacing(4);

    auto *buttons = new QHBoxLayout;
    // The view buttons' state images are painted for them: a sheet of each button's own cost
    // about 2M instructions per window at every open.
    m_BtnPainter = new BorvStateImagePainter(this, true);
    buttons->setContentsMargins(skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::LAYOUT_PANEL_MARGIN));
    buttons->setSpacing(3);
    buttons->addSpacing(2);
    // Each entry pairs a member's address with its icon name, so the loop can fill the member and
    // tell the buttons apart by address. The order here is the order on screen.
    const QPair<QPushButton **, const char *> views[] = {{&m_ShowInfoBtn, "icon_btn_info"},
                                                         {&m_VideoLabelBtn, "icon_btn_video_label"},
                                                         {&m_EmapBtn, "icon_btn_emap"},
                                                         {&m_FixRatioBtn, "icon_btn_ratio"},
                                                         {&m_FullScreenBtn, "icon_btn_fullscreen"}};
    for (const auto &view : views) {
        auto *button = new BorvBaseButton(Content());
        // The e-map button is a plain push button; the other four keep a checked state.
        button->setCheckable(view.first != &m_EmapBtn);
        button->setFocusPolicy(Qt::NoFocus);
        StyleViewButton(button, QLatin1String(view.second));
        // A divider goes before each button but the first: five buttons, four dividers.
        if (view.first != &m_ShowInfoBtn) {
            buttons->addWidget(MakeDivider());
        }
        buttons->addWidget(button);
        *view.first = button;
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addSpacing(6);
    Content()->adjustSize();
    Finish(false);
    SetTips();
}

// Worked out from the skin alone, so it holds before any layout has run and a row made late gets
// the same width as the layout box. With a panel 280 wide, outer margins of 8 and inner ones of 6
// on each side, it gives 280 - 16 - 12 = 252.
int LiveviewLayoutPanel::ContentWidth()
{
    Skin *skin = GetSkinInstance();
    const QMargins outer = skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_MARGIN);
    const QMargins inner = skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::LAYOUT_PANEL_MARGIN);
    return SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_WIDTH) - outer.left() - outer.right() -
           inner.left() - inner.right();
}

// The divider is made without a parent; the layout it is added to sees to that.
QWidget *LiveviewLayoutPanel::MakeDivider() const
{
    // One pixel wide, it is all border: its colour fills it (from its palette, in place of a
    // style sheet of its own, which was worked out for each divider at every open).
    auto *divider = new QWidget;
    const QSize button = GetSkinInstance()->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_BTN_SIZE);
    divider->setFixedSize(1, button.width());
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window,
                     GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_SPLIT_COLOR));
    divider->setPalette(palette);
    // A plain child widget does not paint its palette's window colour unless it is told to fill
    // its background.
    divider->setAutoFillBackground(true);
    return divider;
}

// The button's images: normal, hover, pressed, disabled, and checked showing the pressed one.
void LiveviewLayoutPanel::StyleViewButton(QPushButton *button, const QString &icon) const
{
    Skin *skin = GetSkinInstance();
    auto image = [skin, &icon](int key) {
        return DpiUtils::GetImageDprReplacedPath(skin->GetPath(SKIN_MODULE::GENERAL, key).arg(icon), 0);
    };
    // The painter takes the images by position, so the order normal, hover, pressed, disabled must
    // stay as it is.
    const QString paths[BorvStateImagePainter::LOOK_COUNT] = {
        image(SKIN_GENERAL::LAYOUT_PANEL_BTN_NORMAL), image(SKIN_GENERAL::LAYOUT_PANEL_BTN_HOVER),
        image(SKIN_GENERAL::LAYOUT_PANEL_BTN_PRESSED), image(SKIN_GENERAL::LAYOUT_PANEL_BTN_DISABLED)};
    button->setFixedSize(skin->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_BTN_SIZE));
    m_BtnPainter->AddButton(button, paths);
}

// Puts the images in a style sheet on the button itself, where the checked state picks the icon.
// The view buttons go through the shared painter instead.
void LiveviewLayoutPanel::StylePlayButton(QPushButton *button)
{
    // QString::arg fills %1 and %2 only; the %x stays in the path that is handed to DpiUtils.
    auto image = [](const char *icon, const char *state) {
        return DpiUtils::GetImageDprReplacedPath(
            QStringLiteral(":/ux/images/%x/button/%1_%2.png").arg(QLatin1String(icon), QLatin1String(state)), 0);
    };
    QString sheet;
    // Paused (checked) it offers to play; running, to pause.
    const QPair<const char *, const char *> looks[] = {{":checked", "icon_btn_round_play"},
                                                       {":!checked", "icon_btn_round_pause"}};
    for (const auto &look : looks) {
        const QString on = QLatin1String(look.first);
        sheet += QStringLiteral("QPushButton%1{border-image: url(%2);}").arg(on, image(look.second, "normal"));
        // A pressed button is usually hovered too, and this rule is the more specific one: without
        // :!pressed it would win over the pressed image.
        sheet += QStringLiteral("QPushButton%1:hover:!pressed{border-image: url(%2);}").arg(on, image(look.second, "hover"));
        sheet += QStringLiteral("QPushButton%1:pressed{border-image: url(%2);}").arg(on, image(look.second, "pressed"));
        sheet += QStringLiteral("QPushButton%1:disabled{border-image: url(%2);}").arg(on, image(look.second, "disabled"));
    }
    button->setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::SEQ_PLAY_BTN_SIZE));
    button->setStyleSheet(sheet);
}

// ---- The sequence and alert rows ----

void LiveviewLayoutPanel::MakeRow(bool alert)
{
    // References to the members, not copies: what is assigned through rowWidget, box and button
    // below lands in the sequence or the alert set, whichever `alert` chose.
    QWidget *&rowWidget = alert ? m_AlertRow : m_SeqRow;
    // Every getter call comes through here, so a second call must leave the existing row and its
    // connections alone.
    if (rowWidget) {
        return;
    }
    const int width = ContentWidth();
    const QSize play = GetSkinInstance()->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::SEQ_PLAY_BTN_SIZE);
    BorvTreeComboBox *&box = alert ? m_AlertCmb : m_SeqCmb;
    QPushButton *&button = alert ? m_AlertBtn : m_SeqPlayBtn;
    // Hidden before it is placed, so that it neither shows nor flickers at (0, 0).
    rowWidget = new QWidget(Content());
    rowWidget->hide();
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    box = new BorvTreeComboBox(rowWidget);
    // The 3 is the row's spacing: selector, gap and button together come to the content width.
    box->setFixedWidth(width - play.width() - 3);
    box->SetDefaultText(QStringLiteral("--"));
    button = new BorvBaseButton(rowWidget);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    StylePlayButton(button);
    button->setToolTip(StrTable::LoadStr(StrTable::event_event_pause));
    row->addWidget(box);
    row->addWidget(button);
    // SetRowsEnabled may have run before this row existed and could not reach it then.
    box->setEnabled(m_RowsEnabled);
    button->setEnabled(m_RowsEnabled);
    // Under the layout box, the sequence row above the alert row.
    int at = Column()->indexOf(m_LayoutCmb) + 1;
    // With the layout box at position 1, a sequence row goes in at 2 and an alert row at 3 if the
    // sequence row exists. An alert row made first sits at 2 and is pushed down to 3 when the
    // sequence row is inserted.
    if (alert && m_SeqRow) {
        ++at;
    }
    Column()->insertWidget(at, rowWidget, 0, Qt::AlignHCenter);
    connect(box, &BorvTreeComboBox::SigActive, this,
            alert ? &LiveviewLayoutPanel::SigAlertStepActivated : &LiveviewLayoutPanel::SigSeqStepActivated);
    connect(button, &QPushButton::clicked, this,
            alert ? &LiveviewLayoutPanel::SigAlertPauseClicked : &LiveviewLayoutPanel::SigSeqPlayClicked);
    QPushButton *made = button;
    // Unlike clicked, toggled also fires when code changes the checked state, so the tooltip
    // follows both. On a click it comes before clicked, so SigAlertPauseToggled goes out ahead of
    // SigAlertPauseClicked.
    connect(button, &QPushButton::toggled, this, [this, made, alert](bool checked) {
        if (alert) {
            emit SigAlertPauseToggled(checked);
        }
        made->setToolTip(StrTable::LoadStr(checked ? StrTable::joystick_opt_start : StrTable::event_event_pause));
    });
}

// Never null, but asking has a price: the row's widgets are made if they were not there, and stay
// hidden until SetRowVisible shows them. Code that only wants to look should use SeqBoxIfMade.
BorvTreeComboBox *LiveviewLayoutPanel::SeqBox()
{
    MakeRow(false);
    return m_SeqCmb;
}

QPushButton *LiveviewLayoutPanel::SeqPlayButton()
{
    MakeRow(false);
    return m_SeqPlayBtn;
}

BorvTreeComboBox *LiveviewLayoutPanel::AlertBox()
{
    MakeRow(true);
    return m_AlertCmb;
}

QPushButton *LiveviewLayoutPanel::AlertPauseButton()
{
    MakeRow(true);
    return m_AlertBtn;
}

// Reads the member and not SeqPlayButton(), which would make the row just to answer false.
bool LiveviewLayoutPanel::IsSeqPauseChecked() const
{
    return m_SeqPlayBtn && m_SeqPlayBtn->isChecked();
}

bool LiveviewLayoutPanel::IsAlertPauseChecked() const
{
    return m_AlertBtn && m_AlertBtn->isChecked();
}

void LiveviewLayoutPanel::SetRowVisible(bool alert, bool visible)
{
    QWidget *row = alert ? m_AlertRow : m_SeqRow;
    // Hiding a row that was never made must not make it; only the size is fitted again then.
    if (visible || row) {
        MakeRow(alert);
        (alert ? m_AlertRow : m_SeqRow)->setVisible(visible);
    }
    // Showing or hiding a child merely posts a layout request. Activating the layout now lets the
    // sizes taken below count the change at once.
    if (Content()->layout()) {
        Content()->layout()->activate();
    }
    // The content first, then the panel around it, whose size depends on it.
    Content()->adjustSize();
    adjustSize();
}

void LiveviewLayoutPanel::SetRowsEnabled(bool enabled)
{
    // Kept for MakeRow, which gives it to rows made later.
    m_RowsEnabled = enabled;
    // The parts of a row not made yet are null here and are skipped.
    for (QWidget *w : std::initializer_list<QWidget *>{m_SeqCmb, m_SeqPlayBtn, m_AlertCmb, m_AlertBtn}) {
        if (w) {
            w->setEnabled(enabled);
        }
    }
}

void LiveviewLayoutPanel::SetViewButtonsEnabled(bool enabled)
{
    // These exist from the constructor on, so no null check is needed. The video label button is
    // left out and keeps its state.
    for (QPushButton *b : {m_ShowInfoBtn, m_EmapBtn, m_FixRatioBtn, m_FullScreenBtn}) {
        b->setEnabled(enabled);
    }
}

void LiveviewLayoutPanel::SetChecked(QAbstractButton *button, bool checked, bool silent)
{
    // blockSignals returns the earlier setting; putting that back, rather than false, keeps a
    // button blocked that the caller had blocked already.
    const bool was = button->blockSignals(silent);
    button->setChecked(checked);
    button->blockSignals(was);
}

// ---- Texts ----

void LiveviewLayoutPanel::SetTips()
{
    m_ShowInfoBtn->setToolTip(StrTable::LoadStr(StrTable::lumenbox_detail_info));
    m_VideoLabelBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_camera_info));
    m_EmapBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_emap));
    m_FixRatioBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_fix_aspect_ratio));
    m_FullScreenBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_liveview_full_screen));
}

void LiveviewLayoutPanel::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::liveview_liveview_layouts));
    m_EditorBtn->setText(StrTable::LoadStr(StrTable::event_event_management));
    for (int row = 0; row < m_LayoutCmb->GetCount(); ++row) {
        const QString text = m_LayoutCmb->GetItemTextByIdx(row);
        const int mark = text.indexOf(QStringLiteral(" ("));
        if (mark >= 0) {
            m_LayoutCmb->SetItemText(row, text.left(mark) + QStringLiteral(" (") +
                                              StrTable::LoadStr(StrTable::vtry_common_default) + QLatin1Char(')'));
            break;
        }
    }
    SetTips();
}
