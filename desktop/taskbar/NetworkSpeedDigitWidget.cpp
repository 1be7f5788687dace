/*
 * Turns a rate in KB/s into a row of digit and unit images plus a tooltip. SetSpeed drives the
 * work: ConvertToDisplayRange scales the rate and picks the unit, the result is rounded once to a
 * whole number of tenths, and GetDigit cuts that number into the places whose images are then set.
 * The widgets are built once in the constructor and later only get new images or are shown and
 * hidden. The tooltip doubles as the store of the last rate text, which RetranslateUi reuses under
 * a new title.
 */
#include "desktop/taskbar/NetworkSpeedDigitWidget.h"

#include <cfloat>
#include <cmath>

#include <QHBoxLayout>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/taskbar/TaskBarUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace NetworkSpeedDigitWidgetFile {
// Image sizes in pixels. With every part visible the row takes 9+1+9+1+9 for the whole digits,
// 1+2+1+9 for the decimal part and 2+32 for the gap and the unit: 76 in all.
constexpr int kDigitWidth = 9;
constexpr int kPointWidth = 2;
constexpr int kUnitWidth = 32;
constexpr int kHeight = 12;
// The unit changes above this many of the smaller unit, while each step divides by 1024.
constexpr float kUnitLimit = 1000.0f;
// Divisions that lead from KB/s to TB/s. The scaling loop may make one more, and that extra step
// is its sign that the rate is too large for the row.
constexpr int kUnitSteps = 3;
// Ten times the largest values the row shows: 999.9 with a decimal part, 999 without.
constexpr long kLargestTenths = 9999;
// A multiple of ten, so that the tooltip of a capped KB/s rate reads 999.0 and agrees with the
// three digits shown.
constexpr long kLargestWholeTenths = 9990;

QString ImagePath()
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::RESOURCE_MONITOR,
                                      SKIN_RESOURCE_MONITOR::RESOURCE_MONITOR_IMAGE_PATH);
}

// A style sheet is parsed and the widget re-polished on every set: the images that stay the same
// from one rate to the next are left alone.
void SetImage(QWidget *widget, const QString &styleSheet)
{
    if (widget->styleSheet() != styleSheet) {
        widget->setStyleSheet(styleSheet);
    }
}

// The image set here is only the starting one; SetSpeed replaces it for the digits and the unit,
// while the point keeps its image for good.
QWidget *ImageWidget(QWidget *parent, int width, int key)
{
    auto *widget = new QWidget(parent);
    widget->setFixedSize(width, kHeight);
    widget->setStyleSheet(TaskBarUtils::ResourceMonitorImageStyle(key));
    return widget;
}
}  // namespace NetworkSpeedDigitWidgetFile

NetworkSpeedDigitWidget::NetworkSpeedDigitWidget(QWidget *parent, int titleStringId, const QString &imageName,
                                                 int digitKey, int dotKey, int unitKey)
    : QWidget(parent),
      m_title(StrTable::LoadStr(titleStringId)),
      m_titleStringId(titleStringId),
      m_imageName(imageName)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_hundreds =
        NetworkSpeedDigitWidgetFile::ImageWidget(this, NetworkSpeedDigitWidgetFile::kDigitWidth, digitKey);
    m_tens =
        NetworkSpeedDigitWidgetFile::ImageWidget(this, NetworkSpeedDigitWidgetFile::kDigitWidth, digitKey);
    m_units =
        NetworkSpeedDigitWidgetFile::ImageWidget(this, NetworkSpeedDigitWidgetFile::kDigitWidth, digitKey);
    // The point and the tenths digit sit in a widget of their own, so one setVisible call removes
    // both together with the two gaps beside the point.
    m_decimal = new QWidget(this);
    auto *decimalRow = new QHBoxLayout(m_decimal);
    decimalRow->setContentsMargins(0, 0, 0, 0);
    decimalRow->setSpacing(0);
    m_point =
        NetworkSpeedDigitWidgetFile::ImageWidget(m_decimal, NetworkSpeedDigitWidgetFile::kPointWidth, dotKey);
    m_tenths = NetworkSpeedDigitWidgetFile::ImageWidget(m_decimal, NetworkSpeedDigitWidgetFile::kDigitWidth,
                                                        digitKey);
    decimalRow->addSpacing(1);
    decimalRow->addWidget(m_point);
    decimalRow->addSpacing(1);
    decimalRow->addWidget(m_tenths);
    m_unit = NetworkSpeedDigitWidgetFile::ImageWidget(this, NetworkSpeedDigitWidgetFile::kUnitWidth, unitKey);

    // The stretch comes first and takes up the spare width on the left, so the unit keeps its
    // place at the right edge when leading digits appear or vanish.
    row->addStretch();
    row->addWidget(m_hundreds);
    row->addSpacing(1);
    row->addWidget(m_tens);
    row->addSpacing(1);
    row->addWidget(m_units);
    row->addWidget(m_decimal);
    row->addSpacing(2);
    row->addWidget(m_unit);
    m_hundreds->hide();
    m_tens->hide();
}

float NetworkSpeedDigitWidget::ConvertToDisplayRange(float speed, RESOURCE_MONITOR_UNIT_TYPE &unit) const
{
    if (speed < 0) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "Invalid argument speed");
        return 0;
    }
    // Infinity (and NaN, which no comparison admits) reads as nothing measured.
    if (!(speed <= FLT_MAX)) {
        unit = RESOURCE_MONITOR_UNIT_KBPS;
        return 0;
    }
    // The limit itself still belongs to the smaller unit: 1000 stays in KB/s, whereas 1001 goes on
    // to the loop and comes out as about 0.98 MB/s.
    if (speed <= NetworkSpeedDigitWidgetFile::kUnitLimit) {
        unit = RESOURCE_MONITOR_UNIT_KBPS;
        return speed;
    }
    int steps = 0;
    // The test on steps lets the body run at most four times, which bounds the loop for huge
    // rates.
    while (speed > NetworkSpeedDigitWidgetFile::kUnitLimit &&
           steps <= NetworkSpeedDigitWidgetFile::kUnitSteps) {
        speed /= 1024.0f;
        ++steps;
    }
    // Four steps mean that the value was still above 1000 after three divisions, that is, more
    // than 1000 TB/s.
    if (steps > NetworkSpeedDigitWidgetFile::kUnitSteps) {
        unit = RESOURCE_MONITOR_UNIT_TBPS;
        return 999.9f;
    }
    // The cast relies on the enum values being the number of divisions made: 1 for MB/s, 2 for
    // GB/s, 3 for TB/s. Reordering the enum would break it.
    unit = static_cast<RESOURCE_MONITOR_UNIT_TYPE>(steps);
    return speed;
}

void NetworkSpeedDigitWidget::SetSpeed(float kilobytesPerSecond)
{
    // NaN passes this test, since comparing it with 0 is false; the conversion then turns it into
    // 0 KB/s.
    if (kilobytesPerSecond < 0) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "Invalid argument speed");
        return;
    }
    RESOURCE_MONITOR_UNIT_TYPE unit = RESOURCE_MONITOR_UNIT_KBPS;
    float value = ConvertToDisplayRange(kilobytesPerSecond, unit);
    // Both checks come before any widget is touched, so a rejected result leaves the previous rate
    // on display.
    if (value < 0 || value > NetworkSpeedDigitWidgetFile::kUnitLimit) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "ConvertToDisplayRange implementation error");
        return;
    }
    if (unit > RESOURCE_MONITOR_UNIT_TBPS) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "Invalid unit type");
        return;
    }
    const bool hasDecimal = unit != RESOURCE_MONITOR_UNIT_KBPS;
    // Rounding once here keeps the places consistent, because a carry runs through all of them:
    // 9.96 becomes 100 tenths and shows as 10.0, not as 9 with a separately rounded digit.
    long tenths = std::lround(value * 10.0f);
    // From 999.95 up to 1000 the four places would all read 0: show the largest value instead.
    if (tenths > NetworkSpeedDigitWidgetFile::kLargestTenths) {
        tenths = hasDecimal ? NetworkSpeedDigitWidgetFile::kLargestTenths
                            : NetworkSpeedDigitWidgetFile::kLargestWholeTenths;
        value = static_cast<float>(tenths) / 10.0f;
    }
    const int n = static_cast<int>(tenths);
    // Positions count from the tenths: 123.4 is 1234 here, so position 4 gives 1, position 3 gives
    // 2, position 2 gives 3 and position 1 gives 4.
    const int hundreds = GetDigit(n, 4);
    const int tens = GetDigit(n, 3);
    NetworkSpeedDigitWidgetFile::SetImage(m_hundreds, GetNumberImageStyleSheet(hundreds));
    NetworkSpeedDigitWidgetFile::SetImage(m_tens, GetNumberImageStyleSheet(tens));
    NetworkSpeedDigitWidgetFile::SetImage(m_units, GetNumberImageStyleSheet(GetDigit(n, 2)));
    NetworkSpeedDigitWidgetFile::SetImage(m_tenths, GetNumberImageStyleSheet(GetDigit(n, 1)));
    NetworkSpeedDigitWidgetFile::SetImage(m_unit, GetUnitStyleSheet(unit));
    m_hundreds->setVisible(hundreds != 0);
    // A zero in the tens place is hidden only when it leads: 105 keeps its 0, while 5 shows the
    // units digit alone.
    m_tens->setVisible(hundreds != 0 || tens != 0);
    m_decimal->setVisible(hasDecimal);
    // The colon is fixed text outside the translated title because RetranslateUi looks for it. The
    // four-argument arg() fills all places in one pass, so a percent sign in the title is not
    // taken for a placeholder.
    setToolTip(
        QStringLiteral("%1%2 %3%4")
            .arg(m_title, QStringLiteral(":"), QString::number(value, 'f', 1), UnitTypeToString(unit)));
}

int NetworkSpeedDigitWidget::GetDigit(int number, int position) const
{
    if (position < 1 || position > 8) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Invalid argument digit");
        return 0;
    }
    if (number < 0) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Invalid argument number");
        return 0;
    }
    // For number 1234 and position 3, lower ends at 100 and upper is 1000: 1234 % 1000 is 234, and
    // 234 / 100 gives 2.
    int lower = 1;
    for (int i = 1; i < position; ++i) {
        lower *= 10;
    }
    // 10 to the power 8 does not fit the modulus of an int at every position: take it in 64 bits.
    const qint64 upper = static_cast<qint64>(lower) * 10;
    return static_cast<int>((number % upper) / lower);
}

QString NetworkSpeedDigitWidget::GetNumberImageStyleSheet(int digit) const
{
    return QStringLiteral("background-image: url(%1/network_%2_digit_%3.png);")
        .arg(NetworkSpeedDigitWidgetFile::ImagePath(), m_imageName, QString::number(digit));
}

QString NetworkSpeedDigitWidget::GetUnitStyleSheet(RESOURCE_MONITOR_UNIT_TYPE unit) const
{
    // The unit indexes m_unitImageNames below, so a value outside its four entries has to stop
    // here. The order of that array must match the enum.
    if (unit < RESOURCE_MONITOR_UNIT_KBPS || unit > RESOURCE_MONITOR_UNIT_TBPS) {
        return QString();
    }
    return QStringLiteral("background-image: url(%1/network_%2_unit_%3.png);")
        .arg(NetworkSpeedDigitWidgetFile::ImagePath(), m_imageName, QLatin1String(m_unitImageNames[unit]));
}

QString NetworkSpeedDigitWidget::UnitTypeToString(RESOURCE_MONITOR_UNIT_TYPE unit) const
{
    int id = -1;
    switch (unit) {
        case RESOURCE_MONITOR_UNIT_KBPS:
            id = StrTable::vtry_common_size_kb;
            break;
        case RESOURCE_MONITOR_UNIT_MBPS:
            id = StrTable::vtry_common_size_mb;
            break;
        case RESOURCE_MONITOR_UNIT_GBPS:
            id = StrTable::vtry_common_size_gb;
            break;
        case RESOURCE_MONITOR_UNIT_TBPS:
            id = StrTable::vtry_common_size_tb;
            break;
    }
    return id < 0 ? QString() : StrTable::LoadStr(id) + QStringLiteral("/s");
}

void NetworkSpeedDigitWidget::RetranslateUi()
{
    m_title = StrTable::LoadStr(m_titleStringId);
    // Only the part before the colon is replaced; the rate and its unit text stay as they were
    // until the next SetSpeed builds the whole tooltip again.
    const QString tip = toolTip();
    const int colon = tip.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        setToolTip(m_title + tip.mid(colon));
    }
}
