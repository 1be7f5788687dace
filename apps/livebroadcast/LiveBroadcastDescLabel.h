#pragma once
// The live broadcast window's description: a wrapped rich-text label (it holds the link to the
// service's dashboard) whose measures are kept for the process. A wrapped rich-text label lays
// its whole text out again at every measure (twice: once at the width asked, once back at the
// width it had), and its layouts ask each opening of the window for the same measures several
// times; this label measures a text once per font, width and frame, and every later window with
// the same text, look and width takes the kept figures.
//
// Contract: sizeHint, minimumSizeHint and heightForWidth return exactly what the plain label
// returns for the same text, format, font, screen resolution, frame, margins, indent, alignment
// and size limits; any change of one of them is a new key, measured anew. At most a few dozen
// texts and widths are kept (the oldest set goes when the count is reached).
// GUI thread only.

#include <utility>

#include "widget/label/BorvElideLabel.h"

class LiveBroadcastDescLabel : public BorvElideLabel
{
    Q_OBJECT
public:
    explicit LiveBroadcastDescLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // How many measures labels of this kind have made in the process (for tests).
    static int MadeMeasures();

private:
    QString MeasureKey() const;
    // The size hint and the least size hint, measured or kept.
    std::pair<QSize, QSize> KeptHints() const;
};
