#pragma once
// The tool row above the lists of list apps and selection pages: a left row of widgets (add,
// edit, delete), a stretch, and a right row (filters) whose first widget stands rightmost.
// It paints its style-sheet background itself. GUI thread only.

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static void SetRowDisabled(QBoxLayout *row, bool disabled);

    QBoxLayout *m_left = nullptr;
    QBoxLayout *m_right = nullptr;
};
