/*
 * Switches one row of parts between animation, tick and nothing. The three status methods set the
 * visibility of the parts and the syncing flag, then leave the movie to UpdateMovie(). The show
 * and hide events call the same method, so the flag and the widget's visibility together decide
 * whether the movie runs.
 */
#include "widget/progress/BorvSyncingWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

namespace BorvSyncingWidgetFile {
constexpr int kIconSize = 28;
}

BorvSyncingWidget::BorvSyncingWidget(QWidget *parent, QWidget *leading) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_animationLabel = new QLabel(this);
    m_animationLabel->setFixedSize(BorvSyncingWidgetFile::kIconSize, BorvSyncingWidgetFile::kIconSize);
    m_successIcon = new QWidget(this);
    m_successIcon->setMinimumSize(BorvSyncingWidgetFile::kIconSize, BorvSyncingWidgetFile::kIconSize);
    m_successIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_successIcon->setStyleSheet(QStringLiteral("QWidget{border-image: url(%1);}")
                                     .arg(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SYNC_OK)));
    m_movie = new QMovie(SkinPathWithRatio(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SYNCING)),
                         QByteArray(), this);
    m_animationLabel->setMovie(m_movie);
    m_textLabel = new QLabel(this);
    // Plain text keeps markup in a caption from being interpreted.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setStyleSheet(
        QStringLiteral("QLabel{color: %1; font-size: %2px; }")
            .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR))
            .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)));
    if (leading) {
        m_layout->addWidget(leading);
    }
    m_layout->addWidget(m_animationLabel);
    m_layout->addWidget(m_successIcon);
    m_layout->addWidget(m_textLabel);
    m_layout->addStretch();
    // Hidden explicitly, so that showing the widget does not reveal them before a status is set.
    m_animationLabel->hide();
    m_successIcon->hide();
    m_textLabel->hide();
}

// The flag must be set before UpdateMovie(), which reads it. The text is checked here, so an empty
// caption takes no room.
void BorvSyncingWidget::SetStatusSync()
{
    m_syncing = true;
    m_animationLabel->show();
    UpdateMovie();
    m_successIcon->hide();
    m_textLabel->setVisible(!m_textLabel->text().isEmpty());
}

void BorvSyncingWidget::SetStatusSuccess()
{
    m_syncing = false;
    m_animationLabel->hide();
    UpdateMovie();
    m_successIcon->show();
    m_textLabel->hide();
}

// Stopping rather than pausing makes the next sync begin at the first frame.
void BorvSyncingWidget::SetStatusClear()
{
    m_animationLabel->hide();
    m_successIcon->hide();
    m_textLabel->hide();
    m_syncing = false;
    UpdateMovie();
}

// Safe to call repeatedly, since it acts on the movie's current state. A sync begun in a hidden
// tab leaves the movie unstarted; the show event starts it, a later hide pauses it and the next
// show resumes it. A status change to success or clear stops it even while hidden.
void BorvSyncingWidget::UpdateMovie()
{
    if (!m_syncing) {
        m_movie->stop();
        return;
    }
    if (!isVisible()) {
        // Paused where it stands: shown again, it goes on from that frame.
        if (m_movie->state() == QMovie::Running) {
            m_movie->setPaused(true);
        }
        return;
    }
    if (m_movie->state() == QMovie::Paused) {
        m_movie->setPaused(false);
    } else if (m_movie->state() == QMovie::NotRunning) {
        m_movie->start();
    }
}

// isVisible() is already true when this event arrives, so the movie can start at once.
void BorvSyncingWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateMovie();
}

// After a hide() of this widget or an ancestor isVisible() is already false here, which leads
// UpdateMovie() to its pausing branch.
void BorvSyncingWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    UpdateMovie();
}

void BorvSyncingWidget::SetSyncText(const QString &text)
{
    m_textLabel->setText(text);
}

QLabel *BorvSyncingWidget::GetAnimationLabel() const
{
    return m_animationLabel;
}

QWidget *BorvSyncingWidget::GetSuccessIcon() const
{
    return m_successIcon;
}

QLabel *BorvSyncingWidget::GetTextLabel() const
{
    return m_textLabel;
}

QMovie *BorvSyncingWidget::GetMovie() const
{
    return m_movie;
}
