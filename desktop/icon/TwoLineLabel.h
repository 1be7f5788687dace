#pragma once
// The caption of every app icon, desktop shortcut and shortcut group: two stacked labels. A name
// is broken over the two lines at a blank when the second part then fits; otherwise character
// by character, with a hyphen when the break falls inside a word, and the rest is elided on the
// second line. A text of the form <div>first</div><div>second</div> puts each part on its own
// line, each elided. The last text is kept and laid out again after a size or style change, so
// callers may set it before or after sizing. GUI thread only.

#include <QWidget>

class QFontMetrics;
class QLabel;

class TwoLineLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TwoLineLabel(QWidget *parent = nullptr, Qt::AlignmentFlag align = Qt::AlignCenter);

    void SetText(const QString &text);
    // The last text given to SetText.
    QString GetText() const { return m_text; }
    // Fixes the widget to width x height and each line to width x height / 2.
    void SetSize(int width, int height);
    void SetStyleSheet(const QString &styleSheet);
    // The lines styled now by the rules of the widgets above them (as SetStyleSheet does with
    // rules of their own), so that the text is measured in their font; the text laid out again.
    void PolishLines();

    // The two lines the label shows for text, each line measured in its own metrics and width;
    // false (and the lines left as they are) for a <div> text without exactly two parts.
    static bool BreakLines(const QString &text, const QFontMetrics &first, int width1, const QFontMetrics &second,
                           int width2, QString *line1, QString *line2);

    QLabel *GetFirstLine() const { return m_firstLine; }
    QLabel *GetSecondLine() const { return m_secondLine; }

private:
    static bool WordWrap(const QString &text, const QFontMetrics &first, int width1, const QFontMetrics &second,
                         int width2, QString *line1, QString *line2);
    static void CharWrap(const QString &text, const QFontMetrics &first, int width1, const QFontMetrics &second,
                         int width2, QString *line1, QString *line2);
    static bool SplitDivs(const QString &text, const QFontMetrics &first, int width1, const QFontMetrics &second,
                          int width2, QString *line1, QString *line2);
    void Relayout();

    QLabel *m_firstLine = nullptr;
    QLabel *m_secondLine = nullptr;
    QString m_text;
};
