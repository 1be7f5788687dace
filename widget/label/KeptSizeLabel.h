#pragma once
// A plain-text label whose size answers (size hint, minimum size hint, height for a width) are
// kept for the whole program: windows open again and again with the same captions and
// descriptions in the same fonts, and a label lays its text out anew for each answer (a
// word-wrapping one up to five times for its hints, and again for every width a layout tries).
// Each answer is QLabel's own for the same text, font, resolution, alignment, wrapping, indent,
// margins, frame and size bounds, asked the first time it is needed: what a QLabel set up so from
// the start gives (one that has answered keeps its hints through a change of its size bounds;
// this one answers anew). A label with rich or selectable text, a buddy, or a picture answers as
// a plain QLabel. At most a few thousand answers
// are kept; past that the store starts again. GUI thread only.

#include <QLabel>

class KeptSizeLabel : public QLabel
{
    Q_OBJECT
public:
    explicit KeptSizeLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // How many answers are kept now.
    static int KeptAnswers();

private:
    // Whether the label's answers depend only on what the kept answers are keyed by.
    bool IsPlain() const;
};
