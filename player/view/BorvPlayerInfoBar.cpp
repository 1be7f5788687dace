/*
 * Draws a cell's title as the label's own text, centred over the whole bar, while a layout on top
 * holds two boxes of small widgets at the ends. Whatever changes the free room (a resize, an added
 * widget, a layout request from a box) ends in SetTitle, which shortens the stored full title
 * again. Colours come from a style sheet with one rule per colour scheme; changing the scheme sets
 * a property and polishes the bar again. The scheme follows the user's setting through two signals
 * until DisableStyleChange cuts them.
 */
#include "player/view/BorvPlayerInfoBar.h"

#include <QBoxLayout>
#include <QEvent>
#include <QStyle>

#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/window/MainDialogBase.h"

namespace BorvPlayerInfoBarFile {

// Gives the colour as upper-case "#RRGGBB" text for a style sheet; the built-in one is used
// without a skin or when the skin has no valid colour for the key.
QString SkinColor(int key, const char *builtIn)
{
    Skin *skin = GetSkinInstance();
    const QColor color = skin ? skin->GetColor(SKIN_MODULE::GENERAL, key) : QColor();
    return color.isValid() ? color.name().toUpper() : QString::fromLatin1(builtIn);
}

// Zero and negative values count as not set, so a skin cannot ask for a size of 0.
int SkinInt(int module, int key, int builtIn)
{
    Skin *skin = GetSkinInstance();
    const int value = skin ? skin->GetInt(module, key) : 0;
    return value > 0 ? value : builtIn;
}

}  // namespace BorvPlayerInfoBarFile
using namespace BorvPlayerInfoBarFile;

BorvPlayerInfoBar::BorvPlayerInfoBar(QWidget *parent) : QLabel(parent)
{
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        m_colorScheme = settings->GetPlayerBgColor();
    }
    // The boxes and their layouts must exist before anything can reach SetTitle, which measures
    // both.
    InitUi();
    InitInfoBar();
    UpdateTitleStyle();
    if (MainDialogBase *dialog = MainDialogBase::GetInstance()) {
        m_signInConnection = connect(dialog, &MainDialogBase::SigSignInDone, this, &BorvPlayerInfoBar::SlotUpdateColor);
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        m_colorConnection =
            connect(signaler, &AppSignaler::SigPlayerBgColorChanged, this, &BorvPlayerInfoBar::SlotUpdateColor);
    }
}

void BorvPlayerInfoBar::InitUi()
{
    auto *layout = new QHBoxLayout(this);
    m_leftBox = new QWidget(this);
    m_rightBox = new QWidget(this);
    m_leftLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_leftBox);
    m_rightLayout = new QBoxLayout(QBoxLayout::RightToLeft, m_rightBox);
    // A box gets a LayoutRequest when its content changes size; the filter uses it to fit the
    // title again.
    m_leftBox->installEventFilter(this);
    m_rightBox->installEventFilter(this);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    SetFont(this, SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL, 12));
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_leftLayout->setSpacing(0);
    m_rightLayout->setContentsMargins(0, 0, 5, 0);
    m_rightLayout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(2);
    layout->addWidget(m_leftBox);
    layout->addSpacing(10);
    // The stretch keeps the right box at the far end. The title has no layout item, since the
    // label paints it behind the boxes.
    layout->addStretch(1);
    layout->addSpacing(10);
    layout->addWidget(m_rightBox);
    layout->addSpacing(2);
}

void BorvPlayerInfoBar::InitInfoBar()
{
    const QString gb = SkinColor(SKIN_GENERAL::PLAYER_INFOBAR_BG_COLOR_GRAY, "#767B80");
    const QString gt = SkinColor(SKIN_GENERAL::PLAYER_INFOBAR_TEXT_COLOR_GRAY, "#FFFFFF");
    const QString bb = SkinColor(SKIN_GENERAL::PLAYER_INFOBAR_BG_COLOR_BLACK, "#25282B");
    const QString bt = SkinColor(SKIN_GENERAL::PLAYER_INFOBAR_TEXT_COLOR_BLACK, "#F2F2F2");
    // The title looks the same focused or not: the rules select on the colour scheme alone, so
    // that a change of focus (every layout focuses its first cell) restyles nothing.
    auto rule = [](const char *scheme, const QString &text, const QString &bg) {
        // The number in the selector is compared with the "ColorScheme" property as text, so a
        // scheme other than 0 or 1 matches neither rule.
        return QStringLiteral(
                   "QLabel[ColorScheme=\"%1\"]{color: %2; background-color: %3; font-weight: bold; "
                   "border:none;}")
            .arg(QLatin1String(scheme), text, bg);
    };
    setStyleSheet(rule("0", gt, gb) + rule("1", bt, bb));
    setFixedHeight(SkinInt(SKIN_MODULE::BORV_PLAYER_INFO_BAR, SKIN_BORV_PLAYER_INFO_BAR::INFO_BAR_HEIGHT, 23));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BorvPlayerInfoBar::SetTitle(QString title, QString tooltip)
{
    if (tooltip.isEmpty()) {
        tooltip = title;
    }
    if (m_titleVisible) {
        // The title is centred on the bar, so the wider side is reserved twice to keep the text
        // clear of both. With a width of 300 and sides of 30 and 50, the room is 300 - 100 - 20 =
        // 180.
        const int side = qMax(m_leftLayout->sizeHint().width(), m_rightLayout->sizeHint().width());
        const int available = width() - 2 * side - 20;
        // Layout requests and resizes come often; the text is set again only if the title or the
        // room differs from last time.
        if (title != m_title || available != m_elideWidth) {
            setText(fontMetrics().elidedText(title, Qt::ElideRight, qMax(0, available)));
            m_elideWidth = available;
        }
        setToolTip(tooltip);
    }
    // Stored even while the title is hidden, so that SetTitleVisible can bring back the latest
    // one.
    m_title = title;
    m_tooltip = tooltip;
}

void BorvPlayerInfoBar::SetTitleVisible(bool visible)
{
    m_titleVisible = visible;
    if (visible) {
        m_elideWidth = -1;
        const QString title = m_title;
        // Clearing the stored title and the width makes SetTitle see a change; otherwise it would
        // skip setText and leave the bar blank. The local copy keeps the title across the
        // clearing.
        m_title.clear();
        SetTitle(title, m_tooltip);
    } else {
        setText(QString());
        setToolTip(QString());
    }
}

void BorvPlayerInfoBar::AddToInfoBar(QWidget *widget, INFO_BAR_POSITION position)
{
    if (!widget) {
        return;
    }
    (position == INFO_BAR_LEFT ? m_leftLayout : m_rightLayout)->addWidget(widget);
    // The new widget may narrow the room, so the title is fitted again at once.
    SetTitle(m_title, m_tooltip);
}

// Removing a widget from a layout that does not hold it has no effect, so the caller need not say
// which side it was on. The widget is neither hidden nor deleted.
void BorvPlayerInfoBar::RemoveFromInfoBar(QWidget *widget)
{
    if (!widget) {
        return;
    }
    m_leftLayout->removeWidget(widget);
    m_rightLayout->removeWidget(widget);
}

void BorvPlayerInfoBar::SetRightLayoutMargins(int left, int top, int right, int bottom)
{
    m_rightLayout->setContentsMargins(left, top, right, bottom);
}

// No polish is needed here because no style rule selects on this property.
void BorvPlayerInfoBar::SetFocus(bool focus)
{
    m_focus = focus;
    setProperty("TitleFocus", m_focus);
}

// The signal connections stay, so a later change of the user's setting can replace this scheme.
void BorvPlayerInfoBar::SetColorScheme(int scheme)
{
    if (scheme != m_colorScheme) {
        m_colorScheme = scheme;
        UpdateTitleStyle();
    }
}

void BorvPlayerInfoBar::SlotUpdateColor()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    const int scheme = settings ? settings->GetPlayerBgColor() : 0;
    if (scheme != m_colorScheme) {
        m_colorScheme = scheme;
        UpdateTitleStyle();
    }
}

// Pins the bar to scheme 0. The connections are cut first, and cutting one that was never made is
// harmless; SetColorScheme still works afterwards.
void BorvPlayerInfoBar::DisableStyleChange()
{
    disconnect(m_signInConnection);
    disconnect(m_colorConnection);
    if (m_colorScheme != 0) {
        m_colorScheme = 0;
        UpdateTitleStyle();
    }
}

void BorvPlayerInfoBar::UpdateTitleStyle()
{
    setProperty("TitleFocus", m_focus);
    setProperty("ColorScheme", m_colorScheme);
    // A bar not polished yet reads both at its first polish; polishing it now would only style
    // it twice (every cell makes one, hidden).
    if (testAttribute(Qt::WA_WState_Polished)) {
        // Style sheet rules that select on a property are not matched again when it changes; the
        // unpolish and polish pair forces that.
        style()->unpolish(this);
        style()->polish(this);
    }
}

bool BorvPlayerInfoBar::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_leftBox || watched == m_rightBox) && event->type() == QEvent::LayoutRequest) {
        SetTitle(m_title, m_tooltip);
    }
    // The event is passed on, so the box still does its own layout.
    return QLabel::eventFilter(watched, event);
}

void BorvPlayerInfoBar::resizeEvent(QResizeEvent *event)
{
    SetTitle(m_title, m_tooltip);
    QLabel::resizeEvent(event);
}
