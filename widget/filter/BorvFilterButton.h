#pragma once
// The checkable button with a search icon that opens a list app's filter panel. It looks like a
// search field: text typed at it goes to its panel's keyword row where the panel has one
// (BorvFilterWidget::SetKeywordField).

#include <QPointer>
#include <QPushButton>
#include <functional>

class BorvFilterWidget;
class QKeyEvent;

class BorvFilterButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BorvFilterButton(QWidget *parent = nullptr);

    // Whether a key press is text an operator types: printable and not only blank (space still
    // works the button), without Ctrl, Alt or Meta (shortcuts).
    static bool IsTyped(const QKeyEvent *event);
    // The panel that takes what is typed here (set by the panel with its keyword row).
    void SetTypingPanel(BorvFilterWidget *panel);
    // Makes the panel where it is made when first needed: called at the first text typed here.
    void SetPanelMaker(std::function<void()> make) { m_makePanel = std::move(make); }

    // The skin's search icon with the pixel ratio of its image set (read from its file once).
    // Shared with the filter text bar.
    static QPixmap SearchIcon();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<BorvFilterWidget> m_typingPanel;
    std::function<void()> m_makePanel;
};
