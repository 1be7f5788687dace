#pragma once
// The header of the source panel: a title (the chosen server or list), a filter field and a
// filter-icon menu button. The menu offers the sort order (name or creation time, ascending or
// descending) and, in the menu look, the server (all servers, the host, one recording server).
// In the selector look (the live-view layout editor) a source selector chooses the server
// instead. Two hidden entries switch the tree to camera groups or layouts when a layout editor
// edits a camera-group or sequence layout.
//
// Contract: LoadSrcList rebuilds the mode entries and chooses the default server; every choice
// is reported with SigModeClicked (the list mode, the entry's text and the server's id, so that
// two servers of one name stay apart); sort choices with SigChangeSort; typing with
// SigFilterTextChanged. GUI thread only.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include "widget/srctree/BorvSrcTreeWidget.h"

class BorvElideLabel;
class BorvFilterTextBar;
class BorvMenuButton;
class BorvMenuSeparator;
class BorvRightMenuButton;
class BorvSrcComboBox;
class BorvTickButton;
class QAbstractButton;
class QButtonGroup;

typedef int LAYOUT_TYPE;

class BorvSrcHeaderWidget : public QWidget
{
    Q_OBJECT
public:
    BorvSrcHeaderWidget(QWidget *parent, SRC_LIST_MODE mode);

    void LoadSrcList();
    void SelectDefaultServer();
    void UpdateHeaderTitle();
    void UpdateCategByLayoutType(LAYOUT_TYPE type);
    void SetServerVisible(bool visible);
    void SetArchId(int archId);
    void ResetBtnsChecked();
    void ClearTextFilter();
    void RetranslateUi();

    // For the owner and tests.
    bool IsSelectorLook() const { return m_selectorLook; }
    QString GetTitle() const;
    BorvFilterTextBar *GetFilterField() const { return m_filter; }
    BorvMenuButton *GetMenuButton() const { return m_menuBtn; }
    BorvRightMenuButton *GetServerSubEntry() const { return m_serverSubEntry; }
    BorvRightMenuButton *GetSortSubEntry() const { return m_sortSubEntry; }
    BorvSrcComboBox *GetSelector() const { return m_selector; }
    const QList<BorvTickButton *> &GetModeEntries() const { return m_modeEntries; }
    QList<BorvTickButton *> GetSortEntries() const { return {m_sortName, m_sortTime, m_sortAsc, m_sortDesc}; }
    BorvTickButton *GetCheckedEntry() const;
    // The sort the entries choose (what SigChangeSort sends).
    Qt::SortOrder GetSortOrder() const;
    SRC_TREE_SORT_TYPE GetSortType() const;
    bool IsServerPartVisible() const;

signals:
    void SigModeClicked(BorvSrcTreeWidget::ListMode Mode, const QString &strText, int CrvId);
    void SigFilterTextChanged(QString strFilterText);
    void SigChangeSort(Qt::SortOrder Order, SRC_TREE_SORT_TYPE Type);

public slots:
    void SlotChangeSort();
    void SlotSelDefaultSort();
    void SlotSelDefaultServ();
    void SlotModeClicked();
    void SlotFilterTextChanged(QString strText);
    void SlotServSelected();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void GenModeMenu();
    BorvTickButton *AddModeEntry(const QString &text, BorvSrcTreeWidget::ListMode mode, int crvId, bool hidden);
    void ClickEntry(QAbstractButton *entry);
    void EmitSort();
    void RefreshMainMenu();

    bool m_selectorLook;
    BorvElideLabel *m_title = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    QPointer<BorvTickButton> m_rememberedEntry;
    BorvTickButton *m_allServersBtn = nullptr;
    BorvTickButton *m_localHostBtn = nullptr;
    BorvTickButton *m_camGroupBtn = nullptr;
    BorvTickButton *m_layoutBtn = nullptr;
    QList<BorvTickButton *> m_modeEntries;
    BorvMenuButton *m_menuBtn = nullptr;
    BorvRightMenuButton *m_serverSubEntry = nullptr;
    BorvMenuSeparator *m_separator = nullptr;
    BorvRightMenuButton *m_sortSubEntry = nullptr;
    BorvSrcComboBox *m_selector = nullptr;
    BorvTickButton *m_sortName = nullptr;
    BorvTickButton *m_sortTime = nullptr;
    BorvTickButton *m_sortAsc = nullptr;
    BorvTickButton *m_sortDesc = nullptr;
    QButtonGroup *m_entryGroup = nullptr;
    QMap<QAbstractButton *, BorvSrcTreeWidget::ListMode> m_entryModes;
    QMap<QAbstractButton *, int> m_entryServers;
    int m_archId = 0;
};
