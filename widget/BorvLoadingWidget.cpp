/*
 * Draws a small panel with an animated icon beside a line of text. The constructor builds both
 * labels, then applies text, layout and look before sizing once; later text changes size the panel
 * again through SetText. The animation is tied to visibility: show events start it and hide events
 * stop it. SetInfoIcon swaps the animation for a still picture, and nothing here swaps it back.
 */
#include "widget/BorvLoadingWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QStyleOption>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/BorvDropShadowEffect.h"
#include "widget/WidgetUtils.h"

BorvLoadingWidget::BorvLoadingWidget(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    // Has no parent yet; adding it to the layout installed on this widget gives it one.
    m_textLabel = new QLabel();
    m_iconLabel = new QLabel(this);
    m_iconLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_iconLabel->setFixedSize(
        skin->GetSize(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::LOADING_GIF_SIZE));
    // The label is made the movie's parent because QLabel::setMovie() takes no ownership.
    auto *movie = new QMovie(SkinPathWithRatio(skin->GetPath(SKIN_MODULE::BORV_LOADING_MASK,
                                                             SKIN_BORV_LOADING_MASK::STYLE_LOADING_GIF)),
                             QByteArray(), m_iconLabel);
    m_iconLabel->setMovie(movie);
    m_iconLabel->setStyleSheet(QStringLiteral("QLabel{background: transparent;}"));
    // Sized once, below, when its look is complete: each earlier sizing polishes the widget
    // only for the next sheet to polish it again.
    ApplyText(StrTable::LoadStr(StrTable::vtry_common_common_loading));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel);
    layout->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::MARGIN));
    layout->setSpacing(
        skin->GetInt(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::ICON_TEXT_SPACING));

    // The sheets in SetStyle select on this name, so it is set before the first of them is
    // applied.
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
    // adjustSize() keeps the top-left corner, so whoever centres the panel has to place it again
    // after a text change.
    adjustSize();
}

void BorvLoadingWidget::ApplyText(const QString &text)
{
    const Skin *skin = GetSkinInstance();
    const QString sheet =
        QStringLiteral("QLabel{font-size: %1px; color: %2; background-color: transparent;}")
            .arg(skin->GetInt(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::TITLE_FONT_SIZE))
            .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    // Setting a sheet parses and polishes again even when it is the same.
    if (m_textLabel->styleSheet() != sheet) {
        m_textLabel->setStyleSheet(sheet);
    }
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
    const Skin *skin = GetSkinInstance();
    switch (style) {
        case LOADING_WIDGET_STYLE_BOXED:
            setStyleSheet(
                QStringLiteral(
                    "QWidget#LoadWidgetBg{background-color: %1; border: 1px solid %2; border-radius: 3px;}")
                    .arg(skin->GetString(SKIN_MODULE::BORV_HINT_PANEL, SKIN_BORV_HINT_PANEL::GL14_BG_COLOR))
                    .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_BORDER)));
            // setGraphicsEffect() takes ownership and deletes the effect set before, so repeated
            // style changes do not pile up shadows.
            setGraphicsEffect(new BorvDropShadowEffect());
            break;
        case LOADING_WIDGET_STYLE_TRANSPARENT:
            setStyleSheet(
                QStringLiteral("QWidget#LoadWidgetBg{background-color: transparent; border: 0px;}"));
            setGraphicsEffect(nullptr);
            break;
    }
}

void BorvLoadingWidget::SetInfoIcon()
{
    const Skin *skin = GetSkinInstance();
    QMovie *old = m_iconLabel->movie();
    // The new, empty movie keeps Movie() from returning null and takes the old one's place in the
    // label before that is deleted; setMovie() does not delete it.
    m_iconLabel->setMovie(new QMovie(m_iconLabel));
    delete old;
    m_iconLabel->setFixedSize(
        skin->GetSize(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::INFO_ICON_SIZE));
    // The picture is drawn as the label's background, since the empty movie supplies no frame.
    m_iconLabel->setStyleSheet(QStringLiteral("QWidget{background-image: url(%1); background-position: top "
                                              "center; background-repeat: no-repeat;}")
                                   .arg(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::EXCLAMATION_ICON)));
    setMinimumSize(
        skin->GetSize(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::LOADING_INFO_ICON_STYLE_SIZE));
}

void BorvLoadingWidget::RetranslateUi()
{
    // A text given earlier through SetText is replaced by the default one and has to be set again
    // after a language change.
    SetText(StrTable::LoadStr(StrTable::vtry_common_common_loading));
}

void BorvLoadingWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QMovie *movie = m_iconLabel->movie()) {
        movie->start();
    }
}

void BorvLoadingWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Without this the movie's timer would keep running and decoding frames that nobody sees.
    if (QMovie *movie = m_iconLabel->movie()) {
        movie->stop();
    }
}

// A QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget is what
// makes the box from SetStyle visible.
void BorvLoadingWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
