#pragma once
// The tool row above the lists of list apps and selection pages: a left row of widgets (add,
// edit, delete), a stretch, and a right row (filters) whose first widget stands rightmost.
// It paints its style-sheet background itself. GUI thread only.
//
// A wide right-row widget (a filter field) may be made to yield: it keeps its width while the
// row has room and narrows, down to a floor, where the row would otherwise squeeze the left
// buttons below their texts' widths (their texts would then be cut).

#include <QPointer>
#include <QWidget>

class QBoxLayout;

class BorvButtonBar : public QWidget
{
    Q_OBJECT
public:
    explicit BorvButtonBar(QWidget *parent = nullptr);

    void AddButton(QWidget *widget);
    void AddRightButton(QWidget *widget);
    void SetLeftButtonsDisabled(bool disabled);
    void SetRightButtonsDisabled(bool disabled);
    void SetMargins(int left, int top, int right, int bottom);
    void SetMargins(const QMargins &margins);
    void SetLeftMargin(int left);
    // The widget (of the right row, fixed at its full width) narrows to no less than
    // `minimumWidth` when the bar is short of room, and is back at its full width when it is not.
    void SetYielding(QWidget *widget, int minimumWidth);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static void SetRowDisabled(QBoxLayout *row, bool disabled);
    void FitYielding();

    QPointer<QWidget> m_yielding;
    int m_yieldingFull = 0;
    int m_yieldingMinimum = 0;

    QBoxLayout *m_left = nullptr;
    QBoxLayout *m_right = nullptr;
};
