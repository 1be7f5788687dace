#pragma once
// The rows of a BorvMultiSelectModel in a BorvMultiSelectMenu, drawn as the menu's check entries
// are (check mark, text, hover) but one row at a time as it comes into sight: the view is as
// tall as its rows and scrolls with the menu's own column. A click on a row toggles its tick and
// is announced by SigRowToggled; the owner calls RefreshHover when it scrolls the view. GUI
// thread only.

#include <QListView>

class BorvMultiSelectModel;

class BorvMultiSelectView : public QListView
{
    Q_OBJECT
public:
    BorvMultiSelectView(QWidget *parent, BorvMultiSelectModel *model);

    int RowHeight() const { return m_rowHeight; }
    // The row under the pointer is marked again (the rows moved under a still pointer).
    void RefreshHover();

signals:
    void SigRowToggled();

private slots:
    void SlotFitRows();

private:
    int m_rowHeight;
};
