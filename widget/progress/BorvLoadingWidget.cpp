/*
 * Shows a movie label and a text label side by side on a background drawn from the style sheet.
 * Showing and hiding the widget start and stop the movie, and a show in the boxed style also
 * creates the shadow. SetStyle and SetInfoIcon switch dynamic properties and then repolish. Texts
 * pass through ApplyText, and SetText resizes the widget afterwards.
 */
#include "widget/progress/BorvLoadingWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QStyleOption>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/Repolish.h"
#include "widget/WidgetUtils.h"
#include "widget/shadow/BorvWidgetShadow.h"

BorvLoadingWidget::BorvLoadingWidget(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    m_textLabel = new QLabel();
    m_iconLabel = new QLabel(this);
    m_iconLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_iconLabel->setFixedSize(
        skin->GetSize(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::LOADING_GIF_SIZE));
    auto *movie = new QMovie(SkinPathWithRatio(skin->GetPath(SKIN_MODULE::BORV_LOADING_MASK,
                                                             SKIN_BORV_LOADING_MASK::STYLE_LOADING_GIF)),
                             QByteArray(), m_iconLabel);
    m_iconLabel->setMovie(movie);
    // The application sheet draws the box, the icon and the text (by these names).
    m_iconLabel->setObjectName(QStringLiteral("LoadingIcon"));
    m_iconLabel->setProperty("InfoIcon", false);
    m_textLabel->setObjectName(QStringLiteral("LoadingText"));
    // Sized once, below, when its look is complete: each earlier sizing polishes the widget
    // only for the next sheet to polish it again.
    ApplyText(StrTable::LoadStr(StrTable::vtry_common_common_loading));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_iconLabel);
    // The text label was created without a parent; adding it to this layout makes the widget its
    // parent and owner.
    layout->addWidget(m_textLabel);
    layout->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::MARGIN));
    layout->setSpacing(
        skin->GetInt(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::ICON_TEXT_SPACING));

    setObjectName(QStringLiteral("LoadWidgetBg"));
    setMinimumSize(
        skin->GetSize(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::LOADING_WIDGET_SIZE));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    SetStyle(LOADING_WIDGET_STYLE_BOXED);
    adjustSize();
}

void BorvLoadingWidget::SetText(const QString &text)
{
    ApplyText(text);
    adjustSize();
}

void BorvLoadingWidget::ApplyText(const QString &text)
{
    // Server and caller texts are shown as they are, never as markup.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setText(text);
}

QString BorvLoadingWidget::Text() const
{
    return m_textLabel->text();
}

QMovie *BorvLoadingWidget::Movie() const
{
    return m_iconLabel->movie();
}

void BorvLoadingWidget::SetStyle(LOADING_WIDGET_STYLE style)
{
    const bool boxed = style == LOADING_WIDGET_STYLE_BOXED;
    setProperty("LoadingStyle", boxed ? QByteArray("Boxed") : QByteArray("Transparent"));
    // Qt does not re-evaluate a sheet's property selectors when a dynamic property changes, so the
    // new look needs this step.
    RepolishIfPolished(this);
    m_boxed = boxed;
    if (!boxed) {
        // The QPointer turns null with the deletion, so a return to the boxed style makes a new
        // shadow: just below if the widget is visible, otherwise in showEvent.
        delete m_shadow;
    } else if (isVisible()) {
        EnsureShadow();
    }
}

BorvWidgetShadow *BorvLoadingWidget::Shadow() const
{
    return m_shadow;
}

void BorvLoadingWidget::EnsureShadow()
{
    // A box without a parent (a window of its own) casts none: its shadow would be a window.
    if (m_shadow || !parentWidget())
        return;
    m_shadow = new BorvWidgetShadow(this);
}

void BorvLoadingWidget::SetInfoIcon()
{
    const Skin *skin = GetSkinInstance();
    QMovie *old = m_iconLabel->movie();
    // The label does not own its movie, so the old one, a child of the label, would live until the
    // label dies. It is deleted only after the label has let go of it. The replacement has no file
    // and so no frames, but it keeps Movie() non-null.
    m_iconLabel->setMovie(new QMovie(m_iconLabel));
    delete old;
    m_iconLabel->setFixedSize(
        skin->GetSize(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::INFO_ICON_SIZE));
    m_iconLabel->setProperty("InfoIcon", true);
    RepolishIfPolished(m_iconLabel);
    setMinimumSize(
        skin->GetSize(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::LOADING_INFO_ICON_STYLE_SIZE));
}

void BorvLoadingWidget::RetranslateUi()
{
    // Puts the default text back, even over one given to SetText.
    SetText(StrTable::LoadStr(StrTable::vtry_common_common_loading));
}

void BorvLoadingWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_boxed)
        EnsureShadow();
    if (QMovie *movie = m_iconLabel->movie()) {
        movie->start();
    }
}

void BorvLoadingWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (QMovie *movie = m_iconLabel->movie()) {
        // A running movie goes on producing frames on its timer even when nothing shows them.
        movie->stop();
    }
}

void BorvLoadingWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass that overrides paintEvent gets no style sheet background unless it draws
    // this primitive itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
