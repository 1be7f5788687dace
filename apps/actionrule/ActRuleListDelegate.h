#pragma once
// The painter of one rule row of the action-rule list: an icon by the rule's display status,
// the rule name in bold followed by a coloured status label (" - Disabled", " - Invalid",
// " - Partial Invalid"), the rule type below it and, when the row is expanded, a two-column block
// of the event, action and action-type descriptions followed by the rule's weekly schedule. It
// keeps no state: everything it paints lies in the item roles the list fills
// (ACTRULE_LIST_ROLE). Every row has an expand button. GUI thread only.

#include <QString>

#include <vector>

#include "widget/itemview/BorvListDelegate.h"

class QStandardItem;

// The item data roles of one rule row (Qt::UserRole is 256).
enum ACTRULE_LIST_ROLE : int
{
    ACTRULE_ROLE_NAME = Qt::UserRole,             // "name"
    ACTRULE_ROLE_ID_LIST = Qt::UserRole + 1,      // the action ids joined by ","
    ACTRULE_ROLE_STATUS = Qt::UserRole + 2,       // "status" of the server
    ACTRULE_ROLE_DISP_STATUS = Qt::UserRole + 3,  // ACTRULE_DISP_STATUS
    ACTRULE_ROLE_RULE_TYPE = Qt::UserRole + 4,    // "ruleType"
    ACTRULE_ROLE_RULE_TYPE_TEXT = Qt::UserRole + 5,
    ACTRULE_ROLE_DESC_COLOR = Qt::UserRole + 6,  // colour of the second line
    ACTRULE_ROLE_EVT_DESC = Qt::UserRole + 7,
    ACTRULE_ROLE_ACT_DESC = Qt::UserRole + 8,
    ACTRULE_ROLE_ACT_TYPE_DESC = Qt::UserRole + 9,
    ACTRULE_ROLE_SCHEDULE = Qt::UserRole + 10,     // "actSchedule"
    ACTRULE_ROLE_EXPANDED = Qt::UserRole + 11,     // bool; absent: collapsed
    ACTRULE_ROLE_TEXT_HEIGHT = Qt::UserRole + 12,  // height of the expanded texts
};

class ActRuleListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    explicit ActRuleListDelegate(QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &) const override { return true; }
    bool IsShowExpList(const QModelIndex &index) const override;

    // The status label of a display status ("Disabled", "Invalid", "Partial Invalid"; empty for
    // a normal rule) and its colour; the icon path of a display status.
    static QString StatusLabel(int dispStatus);
    static QString StatusLabelColor(int dispStatus);
    static QString IconPath(int dispStatus);
    // The height the expanded texts of a row need at the content width (the event description
    // only for a triggered rule, the action description and the action-type text).
    static int CalcContentTextHeight(int width, const QStandardItem *item);
    // The width a row's title needs to show the rule's name whole with its status label after it,
    // painted from the view's font as DrawTitle paints it.
    static int TitleWidth(const QModelIndex &index, const QFont &font);

    // Paints titles (bold) beside their rich-text contents from origin; returns the y below the
    // last content (0, drawing nothing, when the lists differ in length).
    int DrawTexts(QPainter *painter, const QPoint &origin, const std::vector<QString> &titles, int titleWidth,
                  const std::vector<QString> &contents, int contentWidth) const;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawDescRight(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
};
