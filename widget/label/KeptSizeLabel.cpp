#include "widget/label/KeptSizeLabel.h"

#include <QHash>
#include <QPicture>
#include <QPixmap>
#include <QTextDocument>

namespace KeptSizeLabelFile {

// What QLabel's size answers for a plain text depend on, and which answer (the two hints, or the
// height for a width).
struct Key
{
    QString text;
    QFont font;
    int dpi;
    int alignment;
    bool wordWrap;
    int indent;
    int margin;
    int frameWidth;
    QMargins contents;
    QSize minimum;
    QSize maximum;
    // -1: the size hint and the minimum size hint; else the width of a height for width (-2 for
    // any negative width, which QLabel answers alike).
    int width;
    bool operator==(const Key &other) const
    {
        return width == other.width && alignment == other.alignment && wordWrap == other.wordWrap &&
               indent == other.indent && margin == other.margin && frameWidth == other.frameWidth &&
               dpi == other.dpi && contents == other.contents && minimum == other.minimum &&
               maximum == other.maximum && text == other.text && font == other.font;
    }
};

uint qHash(const Key &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^
           uint(key.width * 31 + key.alignment * 7 + key.minimum.width() * 13 + key.maximum.width() * 17);
}

struct Answer
{
    QSize hint;
    QSize minimum;
    int height = 0;
};

const int kMostKept = 4096;

QHash<Key, Answer> &Kept()
{
    static QHash<Key, Answer> kept;
    return kept;
}

Key KeyOf(const QLabel *label, int width)
{
    return Key{label->text(),           label->font(),        label->logicalDpiY(),
               int(label->alignment()), label->wordWrap(),    label->indent(),
               label->margin(),         label->frameWidth(),  label->contentsMargins(),
               label->minimumSize(),    label->maximumSize(), width};
}

void Keep(Key &&key, const Answer &answer)
{
    QHash<Key, Answer> &kept = Kept();
    if (kept.size() >= kMostKept) {
        kept.clear();
    }
    kept.insert(std::move(key), answer);
}

}  // namespace KeptSizeLabelFile

KeptSizeLabel::KeptSizeLabel(QWidget *parent) : QLabel(parent)
{
}

bool KeptSizeLabel::IsPlain() const
{
    // Rich or selectable text is laid out by a text document, a buddy's mnemonic changes the
    // text measured, and a picture has no text at all.
    const Qt::TextFormat format = textFormat();
    const bool rich = format == Qt::RichText || format == Qt::MarkdownText ||
                      (format == Qt::AutoText && Qt::mightBeRichText(text()));
    return !rich && !buddy() &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           pixmap(Qt::ReturnByValue).isNull() && picture(Qt::ReturnByValue).isNull() && !movie();
}

QSize KeptSizeLabel::minimumSizeHint() const
{
    using namespace KeptSizeLabelFile;
    // As QLabel does, the answer is the polished label's.
    ensurePolished();
    if (!IsPlain()) {
        return QLabel::minimumSizeHint();
    }
    Key key = KeyOf(this, -1);
    const auto found = Kept().constFind(key);
    if (found != Kept().constEnd()) {
        return found.value().minimum;
    }
    Answer answer;
    answer.minimum = QLabel::minimumSizeHint();
    answer.hint = QLabel::sizeHint();
    Keep(std::move(key), answer);
    return answer.minimum;
}

QSize KeptSizeLabel::sizeHint() const
{
    using namespace KeptSizeLabelFile;
    ensurePolished();
    if (!IsPlain()) {
        return QLabel::sizeHint();
    }
    Key key = KeyOf(this, -1);
    const auto found = Kept().constFind(key);
    if (found != Kept().constEnd()) {
        return found.value().hint;
    }
    Answer answer;
    answer.minimum = QLabel::minimumSizeHint();
    answer.hint = QLabel::sizeHint();
    Keep(std::move(key), answer);
    return answer.hint;
}

int KeptSizeLabel::heightForWidth(int width) const
{
    using namespace KeptSizeLabelFile;
    if (!IsPlain()) {
        return QLabel::heightForWidth(width);
    }
    // A width of -1 is QLabel's own question too; it never meets the hints' entry, whose
    // answers are sizes.
    Key key = KeyOf(this, width < 0 ? -2 : width);
    const auto found = Kept().constFind(key);
    if (found != Kept().constEnd()) {
        return found.value().height;
    }
    Answer answer;
    answer.height = QLabel::heightForWidth(width);
    Keep(std::move(key), answer);
    return answer.height;
}

int KeptSizeLabel::KeptAnswers()
{
    return KeptSizeLabelFile::Kept().size();
}
