#pragma once
// The row painter of the home-mode profile's action-rule table: column 0 the rule's status icon,
// its name in bold as a link (the "All action rules" row plain), " - " and the status word when
// the rule is disabled or invalid (the name elided first so that they stay visible) and the rule
// type below; column 1 the check box. A left press on the painted name emits SigTextLinkClicked
// with it. GUI thread only.

#include "widget/itemview/BorvTableDelegate.h"

class BorvTable;

// Item data roles of the table's column 0.
enum PROFILE_ACTRULE_ROLE : int
{
    PROFILE_ACTRULE_ROLE_ID = Qt::UserRole,              // rule id, -1 on the "All action rules" row
    PROFILE_ACTRULE_ROLE_TYPE = Qt::UserRole + 1,        // "ruleType"
    PROFILE_ACTRULE_ROLE_STATUS = Qt::UserRole + 2,      // display status (ACTRULE_DISP_STATUS)
    PROFILE_ACTRULE_ROLE_TYPE_TEXT = Qt::UserRole + 3,   // the rule type's text
    PROFILE_ACTRULE_ROLE_LINK_RECT = Qt::UserRole + 4,   // the painted name's rectangle (QRect)
};

class ProfileActRuleDelegate : public BorvTableDelegate
{
    Q_OBJECT
public:
    ProfileActRuleDelegate(BorvTable *view, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    static bool IsAllActRuleItem(const QModelIndex &index);

signals:
    void SigTextLinkClicked(const QString &strRuleName);

private:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void CheckMouseEventOnTextLink(QEvent *event, const QModelIndex &index);

    BorvTable *m_view = nullptr;
};
