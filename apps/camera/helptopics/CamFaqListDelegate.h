#pragma once
// The painter of the camera help topics: a 74-pixel row per topic with its title and one-line
// description, and, when the row is expanded, its questions as links (a square bullet and the
// question text, 28 pixels apart), each clickable over the rectangle its text was last painted
// in. A press on a question followed by a release on a question of the same row emits
// SigItemClicked with the address of the question under the release.
//
// The link map keeps, per row, the rectangle of each address as last painted (view
// coordinates); a row never painted expanded has none and ignores the pointer. When two
// questions of a row share an address only the later one's rectangle is kept. GUI thread only.

#include <QMap>
#include <QPersistentModelIndex>
#include <QRect>

#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"

class CamFaqListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    // The topic rows' roles.
    enum FAQ_ROLE : int
    {
        FAQ_ROLE_TITLE = Qt::UserRole,
        FAQ_ROLE_DESC = Qt::UserRole + 1,
        FAQ_ROLE_QUESTIONS = Qt::UserRole + 2,  // QList<QPair<QString, QString>>: text, address
        FAQ_ROLE_COUNT = Qt::UserRole + 3,
        FAQ_ROLE_EXPANDED = Qt::UserRole + 4,
    };
    // The pointer states (those the base delegate uses for its own row buttons).
    enum LINK_STATE : int
    {
        LINK_NORMAL = 8,
        LINK_PRESSED = 32,
        LINK_HOVER = 8192,
    };

    explicit CamFaqListDelegate(QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QString GetHoverStrId(const QModelIndex &index, const QPoint &pos) const;
    // The rectangles of a row's addresses as last painted (empty when never painted expanded).
    QMap<QString, QRect> GetLinkRects(const QModelIndex &index) const { return m_links.value(index); }
    int GetLinkState() const { return m_state; }

    int GetContentPaddingLeft() const override { return 20; }
    int GetItemHeight(const QModelIndex &) const override { return 74; }
    int GetContentTitleTopPadding(const QModelIndex &) const override { return 14; }
    int GetContentDescTopPadding(const QModelIndex &) const override { return 36; }
    bool IsShowExpListBtn(const QModelIndex &) const override { return true; }
    bool IsShowExpList(const QModelIndex &index) const override;
    bool HasCustomBtn() const override { return true; }
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;
    bool IsShowHandCursor() const override;

signals:
    void SigItemClicked(QString strId);

protected:
    void DrawIcon(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawDescRight(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    mutable QMap<QPersistentModelIndex, QMap<QString, QRect>> m_links;
    int m_state = LINK_NORMAL;
    QPersistentModelIndex m_pressedRow;
};

typedef QPair<QString, QString> CamFaqQuestion;
typedef QList<CamFaqQuestion> CamFaqQuestionList;
Q_DECLARE_METATYPE(CamFaqQuestion)
Q_DECLARE_METATYPE(CamFaqQuestionList)
