#pragma once
// Keyword match over a grouped list: a group row passes when its title (role 921) holds the
// keyword, an item row when one of its cells from the index's column rightwards holds it in its
// searchable name (role 924); case-insensitive substring search, an empty keyword matches all.
// A dependence filter, when set, is ANDed in for group rows and/or item rows as chosen.
// GUI thread only.

#include <QSharedPointer>
#include <QString>

#include "widget/itemview/BorvGroupCustomFilter.h"

enum KEYWORD_FILTER_ROLE : int
{
    KEYWORD_ROLE_GROUP_TITLE = Qt::UserRole + 665,  // 921
    KEYWORD_ROLE_ITEM_NAME = Qt::UserRole + 668,    // 924
};

class BorvKeywordFilter : public BorvGroupCustomFilter
{
public:
    explicit BorvKeywordFilter(QString keyword = QString());

    void SetKeyword(const QString &keyword);
    // A null filter removes the dependence.
    void SetDependenceFilter(QSharedPointer<BorvGroupCustomFilter> filter, bool applyToGroupRows,
                             bool applyToItemRows);
    bool Accept(const QModelIndex &index) override;

private:
    void ApplyDependenceFilter(bool &result, const QModelIndex &index);

    QString m_keyword;
    QSharedPointer<BorvGroupCustomFilter> m_dependence;
    bool m_applyToGroupRows = false;
    bool m_applyToItemRows = false;
};
