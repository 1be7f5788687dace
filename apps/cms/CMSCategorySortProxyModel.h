#pragma once
// The text filter between a server list's item model and its view: hides the servers whose name
// and address ("ip", never the Farlink ID) both lack the filter text, ignoring case; an empty
// text shows every row, child rows always show. It keeps the source model's order (the lists
// sort their source model themselves). GUI thread only.

#include <QSortFilterProxyModel>

class CMSCategorySortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CMSCategorySortProxyModel(QObject *parent);

    void SetFilterText(const QString &text);
    QString GetFilterText() const { return m_filterText; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool filterAcceptsColumn(int, const QModelIndex &) const override { return true; }

private:
    QString m_filterText;
};
