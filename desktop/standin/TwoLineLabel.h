#pragma once
// Stand-in: the caption of an app icon, at most two lines, centred. Replaced by the two-line
// caption of the main-menu and shortcut layer (which elides the second line); until then a
// word-wrapping label. GUI thread only.

#include <QLabel>

class TwoLineLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TwoLineLabel(QWidget *parent = nullptr);

    void SetText(const QString &text);
};
