#pragma once
// The list of the smart-search results panel: the alert list view over the hit rows, whose
// every press makes the row under the pointer current and reports the selection first (so the
// panel sets its buttons before a menu opens); a right press on a row opens the context menu
// with the entries of the panel's buttons. GUI thread only.

#include "apps/alert/AlertListView.h"

class SmartSearchResultsListView : public AlertListView
{
    Q_OBJECT
public:
    explicit SmartSearchResultsListView(QWidget *parent = nullptr);

protected:
    void UpdateContextMenu(QMouseEvent *event) override;
};
