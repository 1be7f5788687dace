/*
 * Shows a playback time with an optional speed suffix in a label of steady width. The time and the
 * suffix are stored apart and joined by UpdateText, so either can change alone. The placeholder
 * and the empty text replace only what is displayed, and ShowsTime keeps a speed or language
 * change from overwriting them with an old time. Widths are measured once per font family and
 * shared by the labels.
 */
#include "player/view/BorvPlayerTimeLabel.h"

#include <QApplication>
#include <QFontMetrics>

#include "core/DateTimeFormatter.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

namespace BorvPlayerTimeLabelFile {

// The rate number is the index: 0 is "1/8", 3 is "1" and 10 is "100".
const char *const kRateNames[BorvPlayerTimeLabel::kRateCount] = {"1/8", "1/4", "1/2", "1",  "2",  "4",
                                                                 "8",   "16",  "32",  "64", "100"};

int FontSizeNormal()
{
    const int size = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    return size > 0 ? size : 12;
}

}  // namespace BorvPlayerTimeLabelFile

const char *const BorvPlayerTimeLabel::kPlaceholder = "--:--:--";

BorvPlayerTimeLabel::BorvPlayerTimeLabel(QWidget *parent, VIEW_TYPE type) : QLabel(parent), m_type(type)
{
    Skin *skin = GetSkinInstance();
    const QColor colour = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_COLOR_BACKGROUND);
    setStyleSheet(QStringLiteral("QLabel{color: %1; font-size: %2px; border: none;}")
                      .arg(colour.isValid() ? colour.name().toUpper() : QStringLiteral("#FAFAFA"))
                      .arg(BorvPlayerTimeLabelFile::FontSizeNormal()));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The timeline shows the time of day alone; other views use the date and time format.
    m_format = type == VIEW_TYPE_TIMELINE ? QStringLiteral("hh:mm:ss") : DateTimeFormatter::GetQtDateTimeSecFotmat();
    // Also sets m_widths, which SetPlayRate reads, so it has to run before the first rate change.
    RetranslateUi();
}

// A rate outside the table gives an empty string.
QString BorvPlayerTimeLabel::RateName(int rate)
{
    return rate >= 0 && rate < kRateCount ? QString::fromLatin1(BorvPlayerTimeLabelFile::kRateNames[rate]) : QString();
}

bool BorvPlayerTimeLabel::ShowsTime() const
{
    return !text().isEmpty() && text() != QLatin1String(kPlaceholder);
}

void BorvPlayerTimeLabel::SetTime(const QDateTime &time)
{
    m_timeText = time.toString(m_format);
    UpdateText();
}

void BorvPlayerTimeLabel::SetTime(const QTime &current, const QTime &total)
{
    m_timeText = current.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" / ") +
                 total.toString(QStringLiteral("hh:mm:ss"));
    UpdateText();
}

void BorvPlayerTimeLabel::SetPlayRate(int rate)
{
    if (rate == kNormalRate) {
        m_rateText.clear();
        setFixedWidth(m_widths[0]);
    } else {
        m_rateText = QStringLiteral(" x%1").arg(RateName(rate));
        // Entry 2 is measured for fractions such as " x1/2", entry 1 for speeds up to " x100". The
        // fixed width stops the label from shifting as digits change.
        setFixedWidth(m_widths[rate < kNormalRate ? 2 : 1]);
    }
    // With the placeholder or no text showing, the suffix is only stored and appears with the next
    // SetTime.
    if (ShowsTime()) {
        UpdateText();
    }
}

void BorvPlayerTimeLabel::ShowDefaultText()
{
    setText(QLatin1String(kPlaceholder));
}

void BorvPlayerTimeLabel::ShowEmptyText()
{
    // The timeline asks for it on every tick: a label that is empty already is not repainted
    // (QLabel::clear repaints even then, and with it the cell underneath).
    if (!text().isEmpty()) {
        clear();
    }
}

void BorvPlayerTimeLabel::UpdateText()
{
    setText(m_timeText + m_rateText);
}

void BorvPlayerTimeLabel::RetranslateUi()
{
    m_widths = GetTimeLabelWidthConfig(m_type);
    SetFont(this, BorvPlayerTimeLabelFile::FontSizeNormal());
    if (ShowsTime()) {
        UpdateText();
    }
}

// Returns three widths: no suffix, fast, slow. The array is static, so the pointers labels keep
// stay valid, and a new measurement changes the values they see.
const int *BorvPlayerTimeLabel::GetTimeLabelWidthConfig(VIEW_TYPE type)
{
    static int widths[6] = {0, 0, 0, 0, 0, 0};
    static QString family;
    const QString current = QApplication::font().family();
    // Only a change of the application's font family triggers measuring.
    if (current != family) {
        QFont font(current);
        font.setPixelSize(BorvPlayerTimeLabelFile::FontSizeNormal());
        const QFontMetrics metrics(font);
        const QString suffixes[3] = {QString(), QStringLiteral(" x100"), QStringLiteral(" x1/2")};
        for (int i = 0; i < 3; ++i) {
            widths[i] = metrics.horizontalAdvance(QStringLiteral("%1%2").arg(QStringLiteral("99:99:99"), suffixes[i]));
            widths[3 + i] = metrics.horizontalAdvance(
                QStringLiteral("%1%2").arg(QStringLiteral("9999/99/99 99:99:99"), suffixes[i]));
        }
        family = current;
    }
    // The first three entries are for the bare time, the last three for date and time.
    return type == VIEW_TYPE_TIMELINE ? widths : widths + 3;
}
