#pragma once
// The drop-down button of the kit: a shadow button that owns a pop-up BorvMenu of push buttons
// and opens it by becoming checked (clicking it again, or closing the menu any other way,
// unchecks it). It paints its own drop-down indicator and, by its drop-down type, a view-mode
// icon at the left:
//   0   text button, indicator 21 px from the right edge (the initial type);
//   1   fixed-width icon-only button showing the list icon;
//   2   fixed-width list/thumbnail toggle: a split button whose left part steps the cycle list
//       (the view-mode rows of its menu) and whose right 18 px open the menu;
//   3   split button whose left part emits SigLeftRectClicked() (the main action);
//   -1  (and any other value) text button with the indicator 13 px from the right edge.
// A click on the left part of a split button neither opens the menu nor emits clicked() or
// toggled(); it steps the cycle list (when there is one) and then emits SigLeftRectClicked().
// Each of the twelve state images is read once per process, when a menu button first paints it,
// and shared.
// GUI thread only; the menu is created by the button when first asked for or opened (rows handed
// in before wait hidden, out of any window, each with its own enabled state as in a menu) and
// deleted with it.

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <functional>

#include "widget/button/BorvShadowButton.h"

class BorvMenu;
class QButtonGroup;

class BorvMenuButton : public BorvShadowButton
{
    Q_OBJECT
public:
    explicit BorvMenuButton(QWidget *parent = nullptr);
    BorvMenuButton(QString text, QWidget *parent = nullptr);
    ~BorvMenuButton() override;

    void SetDropDownType(int type);
    int GetDropDownType() const { return m_dropDownType; }
    int CurrentIconIndex() const { return m_currentIconIndex; }
    void SetCurrentIconIndex(int index) { m_currentIconIndex = index; }
    void SetDrawIndicator(bool draw);
    void SetDrawNormalIndicator(bool normal) { m_drawNormalIndicator = normal; }
    bool IsSplit() const { return m_split; }

    BorvMenu *GetMenu() const;
    bool IsEmpty() const;
    void UpdateBtnList(QList<QPushButton *> list);
    void UpdateCycleList(const QList<QPushButton *> &list);
    void IterateCycleList();

    // The state word the painting uses: "Disabled", "Pressed", "Hover" or "Normal".
    QString StateWord() const;
    // Cache keys of the images the next paint draws (empty when none): the left icon and the
    // indicator.
    QString IconKey() const;
    QString IndicatorKey() const;
    // The image a key of IconKey() or IndicatorKey() names (null for any other key), read on
    // first need; and the keys asked for so far in this process.
    static QPixmap StateImage(const QString &key);
    static QStringList LoadedStateImageKeys();
    // The x of the indicator image and of the split line (-1 when not split).
    int IndicatorX() const;
    int SplitLineX() const;

    // The rows `maker` hands to UpdateBtnList are made when the menu is first made, right after
    // it (before it opens); until then the menu counts as holding rows. For rows nobody sees
    // before the menu opens (nested menus and their ticks).
    void SetLateRows(std::function<void()> maker);

signals:
    void SigLeftRectClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_dropDownType = 0;
    int m_currentIconIndex = -1;
    bool m_drawIndicator = true;
    bool m_drawNormalIndicator = false;
    bool m_split = false;
    // Makes the menu on first need and hands it the rows that were waiting.
    BorvMenu *EnsureMenu() const;

    QButtonGroup *m_cycleGroup = nullptr;
    mutable QPointer<BorvMenu> m_menu;
    mutable bool m_menuMade = false;
    // Rows handed in before the menu was made; a separator where `separator` is set.
    struct PendingRow
    {
        bool separator = false;
        QPointer<QPushButton> row;
    };
    mutable QList<PendingRow> m_pendingRows;
    // The hidden parent of those rows until then.
    mutable QWidget *m_rowHolder = nullptr;
    // Rows left to the menu's making (SetLateRows).
    mutable std::function<void()> m_lateRows;
};
