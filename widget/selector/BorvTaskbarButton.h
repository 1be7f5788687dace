#pragma once
// A flat push button whose caption is drawn by two labels behind it, siblings of the button in
// its parent: a coloured text label and a black copy shifted by one pixel, a shadow below the
// caption when the button is selected and above it when it is not. Selected captions are blue,
// unselected grey, lightened to a pale blue under the mouse; a disabled button is grey and does
// not react to hovering. The labels follow the button only through its own setGeometry. GUI
// thread only.

#include <QLabel>
#include <QPointer>
#include <QPushButton>

class BorvTaskbarButton : public QPushButton
{
    Q_OBJECT
public:
    BorvTaskbarButton(QWidget *parent, bool selected);
    ~BorvTaskbarButton() override;

    // The caption (the button's own text stays empty).
    QString text() const;
    void setText(const QString &text);
    void setFont(const QFont &font);
    void setGeometry(int x, int y, int w, int h);
    void setGeometry(const QRect &rect);

    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected);
    void SetDefaultStyle();
    void UpdateChildrenGeometry();

    const QLabel *TextLabel() const { return m_textLabel; }
    const QLabel *ShadowLabel() const { return m_shadowLabel; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void SetSelectedStyle();
    void SetUnselectedStyle();

    // Siblings in the parent, deleted with the button. Guarded, because lowering them puts them
    // ahead of the button in the parent's child list, so a dying parent deletes them first.
    QPointer<QLabel> m_shadowLabel;
    QPointer<QLabel> m_textLabel;
    int m_shadowOffsetX = 0;
    int m_shadowOffsetY = 0;
    bool m_selected = false;
};
