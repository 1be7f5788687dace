/*
 * Shows one status at a time as an icon beside a text. The Show calls go through ShowKind, which
 * stops a pending clear, sets style, text and icon, shows the line and starts the clear timer if
 * asked; SlotClearStatus hides it all again, at once or from the timer. m_loading and the widget's
 * real visibility together decide whether the spinner runs, so UpdateMovie follows each change of
 * either. UpdateWrapWidth must run again after the text, the wrap mode or the maximum width
 * changes.
 */
#include "widget/label/BorvStatusWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/Repolish.h"
#include "widget/WidgetUtils.h"
#include "widget/label/BorvElideLabel.h"

namespace BorvStatusWidgetFile {
constexpr int kSpacing = 6;
// An id is one of these bits plus a number counted from 1: 513 is 0x200 + 1, a loading state.
constexpr int kWarningBit = 0x100;
constexpr int kLoadingBit = 0x200;
constexpr int kSuccessBit = 0x400;

}  // namespace BorvStatusWidgetFile

BorvStatusWidget::BorvStatusWidget(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    m_textLabel = new BorvElideLabel(this);
    m_textLabel->setObjectName(QStringLiteral("StatusText"));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_iconBox = new QWidget(this);
    m_iconBox->setFixedWidth(skin->GetInt(SKIN_MODULE::BORV_STATUS_WIDGET, SKIN_BORV_STATUS_WIDGET::PIC_FIX_WIDTH));
    m_loadingLabel = new QLabel(m_iconBox);
    m_loadingLabel->setMaximumHeight(
        skin->GetInt(SKIN_MODULE::BORV_STATUS_WIDGET, SKIN_BORV_STATUS_WIDGET::LOAD_MOVIE_MAX_HEIGHT));
    m_loadingLabel->setAlignment(Qt::AlignCenter);
    m_loadingMovie =
        new QMovie(SkinPathWithRatio(skin->GetPath(SKIN_MODULE::BORV_STATUS_WIDGET,
                                                   SKIN_BORV_STATUS_WIDGET::STYLE_PLAYER_LOADING_GIF)),
                   QByteArray(), this);
    m_loadingLabel->setMovie(m_loadingMovie);
    // The two signs take their images from the application style sheet by object name.
    m_warningIcon = new QWidget(m_iconBox);
    m_warningIcon->setObjectName(QStringLiteral("StatusWarnIcon"));
    m_successIcon = new QWidget(m_iconBox);
    m_successIcon->setObjectName(QStringLiteral("StatusTickIcon"));
    auto *icons = new QVBoxLayout(m_iconBox);
    icons->setContentsMargins(0, 0, 0, 0);
    // Hidden widgets take no room in a layout, so the one icon shown has the whole box.
    icons->addWidget(m_warningIcon);
    icons->addWidget(m_successIcon);
    icons->addWidget(m_loadingLabel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BorvStatusWidgetFile::kSpacing);
    layout->addWidget(m_iconBox);
    layout->addWidget(m_textLabel);
    m_clearTimer.setSingleShot(true);
    connect(&m_clearTimer, &QTimer::timeout, this, &BorvStatusWidget::SlotClearStatus);
    // The explicit hide keeps the line out of sight when its parent is shown, until the first
    // status arrives.
    SlotClearStatus();
}

QString BorvStatusWidget::StatusText(WIDGET_STATUS_ID id)
{
    switch (id) {
        case STATUS_WARN_NO_CHANGE:
            return StrTable::LoadStr(StrTable::vtry_common_setting_nochange);
        case STATUS_WARN_PRESS_SAVE:
            return StrTable::LoadStr(StrTable::vtry_common_press_save);
        case STATUS_WARN_FORM_INVALID:
            return StrTable::LoadStr(StrTable::vtry_common_forminvalid);
        case STATUS_WARN_OPERATION_FAILED:
            return StrTable::LoadStr(StrTable::vtry_common_error_system);
        case STATUS_LOADING:
            return StrTable::LoadStr(StrTable::vtry_common_common_loading);
        case STATUS_SAVING:
            return StrTable::LoadStr(StrTable::vtry_common_common_saving);
        case STATUS_SEARCHING:
            return StrTable::LoadStr(StrTable::vtry_common_searching2);
        case STATUS_CREATING:
            return StrTable::LoadStr(StrTable::sysinfo_volume_status_create);
        case STATUS_CONFIGURING:
            return StrTable::LoadStr(StrTable::camera_conn_status_configuring);
        case STATUS_UPLOADING:
            return StrTable::LoadStr(StrTable::vtry_common_uploading);
        case STATUS_SUCCESS_APPLIED:
            return StrTable::LoadStr(StrTable::vtry_common_setting_applied);
    }
    return QString();
}

void BorvStatusWidget::ShowKind(Kind kind, const QString &text, int clearAfterMs)
{
    // A clear left from the previous status would hide this one early: 4 seconds into a 5 second
    // delay, the new status would last 1 second.
    m_clearTimer.stop();
    SetStyle(kind == KIND_WARNING ? QStringLiteral("Warning")
                                  : kind == KIND_LOADING ? QStringLiteral("Loading") : QStringLiteral("Success"));
    m_textLabel->setText(text);
    // Comes after setText because it measures the label's complete text.
    UpdateWrapWidth();
    m_warningIcon->setVisible(kind == KIND_WARNING);
    m_successIcon->setVisible(kind == KIND_SUCCESS);
    m_loadingLabel->setVisible(kind == KIND_LOADING);
    m_loading = kind == KIND_LOADING;
    m_iconBox->show();
    show();
    // Comes after show(), as the spinner needs a visible line. In a dialog not yet shown
    // isVisible() is still false here, and showEvent starts the spinner later.
    UpdateMovie();
    // A delay of 0 must not reach ClearStatus, which would hide the new status at once.
    if (clearAfterMs >= 1) {
        ClearStatus(clearAfterMs);
    }
}

void BorvStatusWidget::ShowWarning(const QString &text, int clearAfterMs)
{
    ShowKind(KIND_WARNING, text, clearAfterMs);
}

void BorvStatusWidget::ShowWarning(WIDGET_STATUS_ID id, int clearAfterMs)
{
    ShowKind(KIND_WARNING, StatusText(id), clearAfterMs);
}

void BorvStatusWidget::ShowLoading(const QString &text, int clearAfterMs)
{
    ShowKind(KIND_LOADING, text, clearAfterMs);
}

void BorvStatusWidget::ShowSuccess(const QString &text, int clearAfterMs)
{
    ShowKind(KIND_SUCCESS, text, clearAfterMs);
}

void BorvStatusWidget::ShowStatus(WIDGET_STATUS_ID id)
{
    // 260 is 0x104, so it shows as a warning and clears after 5000 ms; 516 is 0x204 and stays
    // until it is replaced or cleared.
    if (id & BorvStatusWidgetFile::kWarningBit) {
        ShowKind(KIND_WARNING, StatusText(id), kStatusShowMs);
    } else if (id & BorvStatusWidgetFile::kLoadingBit) {
        ShowKind(KIND_LOADING, StatusText(id), 0);
    } else if (id & BorvStatusWidgetFile::kSuccessBit) {
        ShowKind(KIND_SUCCESS, StatusText(id), kStatusShowMs);
    }
}

void BorvStatusWidget::ClearStatus(int delayMs)
{
    if (delayMs > 0) {
        m_clearTimer.start(delayMs);
    } else {
        SlotClearStatus();
    }
}

void BorvStatusWidget::SlotClearStatus()
{
    hide();
    m_iconBox->hide();
    m_warningIcon->hide();
    m_successIcon->hide();
    m_loadingLabel->hide();
    m_loading = false;
    // Stops the spinner also when the line was not visible before, in which case hide() sends no
    // hideEvent.
    UpdateMovie();
}

void BorvStatusWidget::UpdateMovie()
{
    if (m_loading && isVisible()) {
        if (m_loadingMovie->state() != QMovie::Running) {
            m_loadingMovie->start();
        }
    } else {
        m_loadingMovie->stop();
    }
}

// Showing or hiding an ancestor changes isVisible() without a call on this class; this event and
// hideEvent catch that.
void BorvStatusWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateMovie();
}

void BorvStatusWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    UpdateMovie();
}

void BorvStatusWidget::SetLabelTextMaxWidth(int width)
{
    if (width <= 0) {
        return;
    }
    m_textLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::MinimumExpanding);
    // The icon box has a fixed width, so its width() holds before the first layout. With width
    // 300, a box of 20 and the spacing of 6, the text gets at most 274 pixels.
    m_textLabel->setMaximumWidth(width - m_iconBox->width() - BorvStatusWidgetFile::kSpacing);
    UpdateWrapWidth();
}

void BorvStatusWidget::SetWordWrap(bool wrap)
{
    m_textLabel->setWordWrap(wrap);
    // The label may hold an elided string from the unwrapped mode; setting the complete text again
    // lets it wrap whole, or elides it when wrapping is turned off.
    m_textLabel->setText(m_textLabel->GetCompleteText());
    UpdateWrapWidth();
}

void BorvStatusWidget::UpdateWrapWidth()
{
    // A wrapping text takes the room its one line needs, at most all the room, so that it breaks
    // into as few lines as it can; a short one leaves the rest to the bar's buttons.
    int width = 0;
    if (m_textLabel->wordWrap() && m_textLabel->maximumWidth() < QWIDGETSIZE_MAX) {
        const int line = m_textLabel->fontMetrics().horizontalAdvance(m_textLabel->GetCompleteText()) +
                         2 * m_textLabel->margin() + m_textLabel->contentsMargins().left() +
                         m_textLabel->contentsMargins().right() + 1;
        // With a maximum of 274, a line of 120 gives 120 and one of 600 gives 274, so only the
        // longer text breaks.
        width = std::min(m_textLabel->maximumWidth(), line);
    }
    // Set even when 0, so that the minimum of an earlier wrapped text does not keep the label
    // wide.
    m_textLabel->setMinimumWidth(width);
}

QString BorvStatusWidget::GetStyle() const
{
    return m_style;
}

void BorvStatusWidget::SetStyle(const QString &style)
{
    m_style = style;
    // The property sits on this widget but colours the text, so the text label is the one to
    // polish again.
    RepolishIfPolished(m_textLabel);
    update();
}

BorvElideLabel *BorvStatusWidget::GetTextLabel() const
{
    return m_textLabel;
}

QLabel *BorvStatusWidget::GetLoadingLabel() const
{
    return m_loadingLabel;
}

QWidget *BorvStatusWidget::GetWarningIcon() const
{
    return m_warningIcon;
}

QWidget *BorvStatusWidget::GetSuccessIcon() const
{
    return m_successIcon;
}

QWidget *BorvStatusWidget::GetIconBox() const
{
    return m_iconBox;
}

QTimer *BorvStatusWidget::GetClearTimer()
{
    return &m_clearTimer;
}
