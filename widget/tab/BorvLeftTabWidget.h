#pragma once
// Left tabs with one page per tab, pages keyed by their widget (settings windows). A page change
// by the user is reported by SigLeftTabChanged with the new index; SwitchTab changes the page
// without asking the page that is left. It reports the current page's help index.
// GUI thread only.

#include <QHash>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/tab/BorvLeftTabBase.h"

class BorvLeftTabWidget : public BorvLeftTabBase, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit BorvLeftTabWidget(QWidget *parent = nullptr);

    BorvTabButton *AddTab(QString iconName, StrTable::StringID textId, QWidget *page);
    // The tab of a page, or of the page a widget is on; these four take either.
    BorvTabButton *GetTabBtn(QWidget *page) const;
    void HideTab(QWidget *page);
    void ShowTab(QWidget *page);
    void SwitchTab(QWidget *page);
    // Shows the page and checks its tab; no signal.
    void SetTabChecked(int index) override;
    QString GetHelpIndex() override;

signals:
    void SigLeftTabChanged(int index);

public slots:
    void SlotChangePage(int NextPageIdx) override;

private:
    QHash<QWidget *, BorvTabButton *> m_pageButtons;
};
