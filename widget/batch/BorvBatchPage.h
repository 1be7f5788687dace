#pragma once
// The frame of a batch-edit wizard's page (the attributes of the source to copy, the records to
// copy them to): under the page's title a bar whose right side holds the page's filter control
// and then the mode menu (edit and preview mode, the pair the menu's button cycles through, and,
// for a tree, collapse all and expand all), the page's table below, and a footnote where the
// page has one. A page that filters by conditions has a filter button ("Search") with a
// condition bar under the bar, hidden while no condition is in use. The menu's choices switch
// the table's mode (a table that is no group table takes them through ApplyMode) and open or
// close its rows. The page masks itself with "Loading..." while its table loads. The ticks in
// the table are the page's input: the page holds a change while the set of ticked cells differs
// from the set at its first entry (a tick taken back again is no change). GUI thread only.

#include <functional>

#include <QSet>
#include <QString>

#include "widget/button/BorvTickButton.h"
#include "widget/window/BorvWizardPage.h"

class BorvButtonBar;
class BorvConditionBar;
class BorvFilterButton;
class BorvGroupTable;
class BorvMenuButton;
class QAbstractItemView;
class QVBoxLayout;

class BorvBatchPage : public BorvWizardPage
{
    Q_OBJECT
public:
    BorvMenuButton *GetModeButton() const { return m_modeBtn; }
    BorvTickButton *GetEditButton() const { return m_editBtn; }
    BorvTickButton *GetPreviewButton() const { return m_previewBtn; }
    // Null on a page whose table is not a tree.
    BorvTickButton *GetCollapseButton() const { return m_collapseBtn; }
    BorvTickButton *GetExpandButton() const { return m_expandBtn; }
    // Null on a page without conditions.
    BorvFilterButton *GetFilterButton() const { return m_filterBtn; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }

    void CommitEntry() override;
    bool HoldsChange() override;

public slots:
    void SlotMask();
    void SlotUnmask();
    void SlotEditMode();
    void SlotPreviewMode();

protected:
    BorvBatchPage(const QString &title, bool treeEntries);

    QWidget *Content() const { return m_content; }
    QVBoxLayout *Layout() const { return m_layout; }
    BorvButtonBar *Bar() const { return m_bar; }
    // The filter button, a child of the bar, and the hidden condition bar below it.
    BorvFilterButton *MakeFilterButton();
    // The filter control at the bar's right, then the mode menu.
    void PlaceFilter(QWidget *filter);
    // The table the menu acts on (its own expand and collapse).
    template <typename Table>
    void SetTable(Table *table)
    {
        m_table = table;
        if (m_expandBtn) {
            connect(m_expandBtn, &QAbstractButton::clicked, table, &Table::SlotExpandAll);
            connect(m_collapseBtn, &QAbstractButton::clicked, table, &Table::SlotCollapseAll);
        }
    }
    virtual void ApplyMode(bool preview);
    // The condition bar shown with its row's width (a hidden bar is left out of the layout, and
    // chips measured against no width would all count as overflowing and stay hidden).
    void ShowConditionBar();
    // The condition bar after new conditions: hidden with none; else shown with the number of
    // rows shown first (the chips are fitted beside the number as it reads), then the chips, made
    // without the bar's signals.
    void ShowConditions(bool noCondition, int shownRows, const std::function<void(BorvConditionBar *)> &addChips);
    // After a chip or the whole bar was closed: the number, and no bar once no condition is left.
    void ShowConditionsLeft(bool noCondition, int shownRows);
    // Refused when nothing is ticked: the message in the status line and beside table, which
    // takes the focus (BorvInvalidField::RefuseChoice; no box over the rows).
    WIZARD_VALIDATE_RESULT RefuseUnticked(QAbstractItemView *table, bool nothingTicked, int messageId);

private:
    // Every ticked cell of the table's source model, each named by its path of rows and column.
    QSet<QString> TickedCells() const;

    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvTickButton *m_editBtn = nullptr;
    BorvTickButton *m_previewBtn = nullptr;
    BorvTickButton *m_collapseBtn = nullptr;
    BorvTickButton *m_expandBtn = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    BorvGroupTable *m_table = nullptr;
    QSet<QString> m_entryTicks;
};
