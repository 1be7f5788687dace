/*
 * Keeps the sizes a label has measured in a table shared by all labels of this kind, under a key
 * built from what the measures depend on. A size request builds the key and looks it up; only a
 * miss runs the base class's layout, and its result is then stored. Hints and heights share one
 * entry but are filled separately.
 */
#include "apps/livebroadcast/LiveBroadcastDescLabel.h"

#include <QHash>

#include <utility>

namespace LiveBroadcastDescLabelFile {

constexpr int kMaxKeys = 16;
constexpr int kMaxWidths = 32;

struct KeptMeasures
{
    bool hasHints = false;
    QSize hint;
    QSize least;
    QHash<int, int> heights;
};

QHash<QString, KeptMeasures> &Kept()
{
    static QHash<QString, KeptMeasures> kept;
    return kept;
}

KeptMeasures &KeptFor(const QString &key)
{
    QHash<QString, KeptMeasures> &kept = Kept();
    auto found = kept.find(key);
    if (found != kept.end()) {
        return found.value();
    }
    // The table is emptied as a whole: a seventeenth key drops the sixteen before it. References
    // returned earlier are void after that.
    if (kept.size() >= kMaxKeys) {
        kept.clear();
    }
    // Inserts an empty entry whose hasHints is false, so an entry made for a height alone is not
    // taken for one with hints.
    return kept[key];
}

int g_madeMeasures = 0;

}  // namespace LiveBroadcastDescLabelFile

using namespace LiveBroadcastDescLabelFile;

LiveBroadcastDescLabel::LiveBroadcastDescLabel(QWidget *parent) : BorvElideLabel(parent)
{
}

QString LiveBroadcastDescLabel::MeasureKey() const
{
    // Everything the label's measures read: what it shows, in which font and at which resolution,
    // and every length between its edge and its text or that bounds its size.
    const QMargins contents = contentsMargins();
    const QSize least = minimumSize();
    const QSize most = maximumSize();
    const int numbers[] = {int(textFormat()), int(alignment()), wordWrap() ? 1 : 0, int(layoutDirection()),
                           logicalDpiX(),     logicalDpiY(),    frameWidth(),       margin(),
                           indent(),          contents.left(),  contents.top(),     contents.right(),
                           contents.bottom(), least.width(),    least.height(),     most.width(),
                           most.height()};
    QString key;
    key.reserve(text().size() + GetCompleteText().size() + 160);
    for (int number : numbers) {
        key += QString::number(number);
        key += QLatin1Char(',');
    }
    key += font().key();
    // The zero character keeps the parts apart: without it "ab" then "c" would give the same key
    // as "a" then "bc".
    key += QChar(0);
    key += GetCompleteText();
    key += QChar(0);
    key += text();
    return key;
}

std::pair<QSize, QSize> LiveBroadcastDescLabel::KeptHints() const
{
    // The label polishes itself before it measures its hints; a polish may change the font.
    ensurePolished();
    const QString key = MeasureKey();
    const auto found = Kept().constFind(key);
    if (found != Kept().constEnd() && found->hasHints) {
        return {found->hint, found->least};
    }
    // Counts one measure for the two hints together, and one for each height.
    ++g_madeMeasures;
    // Measured before the figures are kept: a measure that reached back here cannot move them.
    const QSize least = BorvElideLabel::minimumSizeHint();
    const QSize hint = BorvElideLabel::sizeHint();
    KeptMeasures &kept = KeptFor(key);
    kept.least = least;
    kept.hint = hint;
    kept.hasHints = true;
    return {hint, least};
}

QSize LiveBroadcastDescLabel::sizeHint() const
{
    return KeptHints().first;
}

QSize LiveBroadcastDescLabel::minimumSizeHint() const
{
    return KeptHints().second;
}

int LiveBroadcastDescLabel::heightForWidth(int width) const
{
    const QString key = MeasureKey();
    const auto found = Kept().constFind(key);
    if (found != Kept().constEnd()) {
        const auto height = found->heights.constFind(width);
        if (height != found->heights.constEnd()) {
            return height.value();
        }
    }
    ++g_madeMeasures;
    const int height = BorvElideLabel::heightForWidth(width);
    // Looked up only after the measure, which may itself have changed the table.
    KeptMeasures &kept = KeptFor(key);
    // Only the heights go at the thirty-third width; the entry's hints stay.
    if (kept.heights.size() >= kMaxWidths) {
        kept.heights.clear();
    }
    kept.heights.insert(width, height);
    return height;
}

int LiveBroadcastDescLabel::MadeMeasures()
{
    return g_madeMeasures;
}
