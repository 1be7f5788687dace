#pragma once
// The help window's tutorial page: one card row per tutorial category of the loaded tutorial
// tree (icon, title, description), each expandable into the category's tutorial links. A
// clicked link emits SigItemClicked with the tutorial's page id. UpdateList replaces every row
// (all collapsed) each time a tree arrives; a tree that arrives while the page is hidden is kept
// and its rows made when the page shows or its model is asked for. The model, view and painter
// are made with the first rows. GUI thread only.

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>
#include <QWidget>

class BorvListView;
class HelpTutorialDelegate;
class QStandardItemModel;

using HelpTutorialEntries = QList<QPair<QString, QString>>;

enum HELP_TUTORIAL_ROLE : int
{
    HELP_TUTORIAL_ROLE_TITLE = Qt::UserRole,
    HELP_TUTORIAL_ROLE_DESC = Qt::UserRole + 1,
    HELP_TUTORIAL_ROLE_ICON = Qt::UserRole + 2,
    HELP_TUTORIAL_ROLE_ENTRIES = Qt::UserRole + 3,
    HELP_TUTORIAL_ROLE_COUNT = Qt::UserRole + 4,
    HELP_TUTORIAL_ROLE_EXPANDED = Qt::UserRole + 5,
};

class HelpTutorialWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HelpTutorialWidget(QWidget *parent = nullptr);

    void UpdateList(const QMap<QString, QVariant> &data);
    // A tree is kept for the page's next showing.
    bool HasPendingList() const { return m_pending; }

    // The rows, made now from a kept tree.
    QStandardItemModel *GetModel();
    BorvListView *GetListView() const { return m_listView; }
    HelpTutorialDelegate *GetDelegate() const { return m_delegate; }

    // The (id, resolved text) pairs of a category's "children".
    static HelpTutorialEntries GetSubList(const QVariantMap &category);
    // The row icon's skin path chosen by the first entry's topic, or empty.
    static QString GetIconPath(const QVariantMap &category);

signals:
    void SigItemClicked(QString strId);

public slots:
    void SlotToggleExpList(const QModelIndex &Index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CheckInitUi();
    void Fill(const QMap<QString, QVariant> &data);

    QStandardItemModel *m_model = nullptr;
    BorvListView *m_listView = nullptr;
    HelpTutorialDelegate *m_delegate = nullptr;
    bool m_pending = false;
    QMap<QString, QVariant> m_pendingData;
};
