/*
 * Sets up a clock label entirely in its constructor: the font resources are registered, missing
 * fonts are loaded, then the flag picks family, letter spacing and fixed height. The flag is not
 * changed afterwards, so the other style needs another label.
 */
#include "widget/datetime/BorvDateTimeLabel.h"

#include <QFontDatabase>

#include "skin/Skin.h"

// Q_INIT_RESOURCE must stand in the global namespace.
static void InitClockFonts()
{
    Q_INIT_RESOURCE(clockfonts);
}

namespace BorvDateTimeLabelFile {

// The check goes by family name, so the file at the path must carry exactly that family; otherwise
// each new label would load it again.
void LoadFontOnce(const QString &family, const QString &path)
{
    if (!QFontDatabase().families().contains(family)) {
        QFontDatabase::addApplicationFont(path);
    }
}

}  // namespace BorvDateTimeLabelFile

BorvDateTimeLabel::BorvDateTimeLabel(QWidget *parent, bool isDate) : QLabel(parent), m_isDate(isDate)
{
    // The function-local static runs this once per process. It must come before the loads, which
    // read from ":/" paths.
    static const bool resourcesReady = (InitClockFonts(), true);
    Q_UNUSED(resourcesReady);
    BorvDateTimeLabelFile::LoadFontOnce(QStringLiteral("Roboto Light"),
                                        QStringLiteral(":/Liveview/Roboto-Light.ttf"));
    BorvDateTimeLabelFile::LoadFontOnce(QStringLiteral("Roboto"),
                                        QStringLiteral(":/Liveview/Roboto-Regular.ttf"));

    Skin *skin = GetSkinInstance();
    QFont f = font();
    if (isDate) {
        f.setFamily(QStringLiteral("Roboto Light"));
        f.setLetterSpacing(QFont::PercentageSpacing,
                           skin->GetInt(SKIN_MODULE::BORV_DIGITAL_CLOCK,
                                        SKIN_BORV_DIGITAL_CLOCK::CLOCK_DATE_LETTER_SPACING));
        f.setWeight(QFont::Bold);
        // BorvDigitalClock adds up the same skin heights for its own fixed size, so both must keep
        // using the same keys.
        setFixedHeight(
            skin->GetInt(SKIN_MODULE::BORV_DIGITAL_CLOCK, SKIN_BORV_DIGITAL_CLOCK::CLOCK_DATE_HEIGHT));
    } else {
        f.setFamily(QStringLiteral("Roboto"));
        f.setLetterSpacing(QFont::PercentageSpacing,
                           skin->GetInt(SKIN_MODULE::BORV_DIGITAL_CLOCK,
                                        SKIN_BORV_DIGITAL_CLOCK::CLOCK_TIME_LETTER_SPACING));
        setFixedHeight(
            skin->GetInt(SKIN_MODULE::BORV_DIGITAL_CLOCK, SKIN_BORV_DIGITAL_CLOCK::CLOCK_TIME_HEIGHT));
    }
    setFont(f);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
