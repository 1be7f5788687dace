#pragma once
// One cell of a layout grid display: a push button whose centred rich-text label shows the
// cell's text (escaped: it is never read as markup) wrapped at word boundaries (anywhere inside a word longer than a line) in as many
// lines as fit, the last shown line elided when text remains; or, in preview mode, the icon its
// display puts on it. The dynamic property "GridBtnStyle" (0 text cell, 1 preview cell, 2
// highlighted cell) is read by the application's style sheet. GUI thread only.

#include <QPushButton>
#include <QString>

class QLabel;

class LayoutGridButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int GridBtnStyle READ GetGridBtnStyle WRITE SetGridBtnStyle)
public:
    explicit LayoutGridButton(QWidget *parent);

    // The full text of the cell; the label shows its wrapped and elided form.
    void SetText(const QString &text) { m_text = text; }
    QString GetText() const { return m_text; }
    QLabel *GetLabel() const { return m_label; }

    void UpdateDisplayText();

    int GetGridBtnStyle() const { return m_gridBtnStyle; }
    // Re-polishes the button when the value changes, so that the style sheet applies.
    void SetGridBtnStyle(int value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitLabel();

    QLabel *m_label = nullptr;
    QString m_text;
    int m_gridBtnStyle = 0;
};
