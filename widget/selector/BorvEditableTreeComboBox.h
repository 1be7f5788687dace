#pragma once
// A tree combo box with a line edit in its closed box: typing filters the pop-up's rows. While
// the box has the focus its text changes run the filter: the rows whose text holds the typed
// text (any letter case) stay, headers and separators go, the first match is highlighted, and
// the pop-up opens while something matches and closes when nothing does. Losing the focus, or
// Escape, puts the current row's text back; Return picks the highlighted match. Opened by a
// click on the text or on the arrow, the rows come with the text selected, so that what is
// typed is a search and never changes the shown name. Filtering walks the rows once per keystroke. GUI thread only.

#include "widget/selector/BorvTreeComboBox.h"

class BorvLineEdit;

class BorvEditableTreeComboBox : public BorvTreeComboBox
{
    Q_OBJECT
public:
    explicit BorvEditableTreeComboBox(QWidget *parent = nullptr);

    // The rows the last filtering counted as shown; the row count before the first filtering.
    int GetVisiableItemCount() const;
    // Shows every row again (when a filter was applied).
    void ResetFilterResult();
    void UpdateVisibleItems(const QString &filter);
    BorvLineEdit *GetLineEdit() const { return m_lineEdit; }

public slots:
    void SlotPressed() override;
    void SlotTextChanged(const QString &text);

protected:
    void UpdateLayout() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Activates the highlighted shown row of a filtered, open list; false when there is none.
    bool PickHighlightedRow();

    BorvLineEdit *m_lineEdit = nullptr;
    int m_visibleCount = -1;
};
