#pragma once
// The list of camera help topics: one row per topic (title, description, questions) in an item
// model painted by CamFaqListDelegate. A row's expand button and a double click on it flip the
// row's expanded flag and lay the rows out again; a click on a question opens its address
// (http and https only, CamFaqSettings::OpenHelpUrl). GUI thread only.

#include <QModelIndex>
#include <QVariant>
#include <QWidget>

class BorvListView;
class CamFaqListDelegate;
class QStandardItemModel;

class CamFaqListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CamFaqListWidget(QWidget *parent);

    // Appends one collapsed topic; questions holds a CamFaqQuestionList.
    void AddItem(QString title, QString description, QVariant questions, int count);

    QStandardItemModel *GetModel() const { return m_model; }
    BorvListView *GetListView() const { return m_view; }
    CamFaqListDelegate *GetDelegate() const { return m_delegate; }

public slots:
    void SlotToggleExpList(const QModelIndex &index);

private:
    QStandardItemModel *m_model = nullptr;
    BorvListView *m_view = nullptr;
    CamFaqListDelegate *m_delegate = nullptr;
};
