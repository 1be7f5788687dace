/*
 * Connects the topic model, the list view and the delegate into one widget. AddItem fills the
 * roles the delegate reads, the view's expand and double-click actions flip the expanded role, and
 * a clicked question's address goes to CamFaqSettings.
 */
#include "apps/camera/helptopics/CamFaqListWidget.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/camera/helptopics/CamFaqListDelegate.h"
#include "apps/camera/helptopics/CamFaqSettings.h"
#include "widget/itemview/BorvListView.h"

CamFaqListWidget::CamFaqListWidget(QWidget *parent) : QWidget(parent)
{
    m_model = new QStandardItemModel(this);
    m_delegate = new CamFaqListDelegate(this);
    m_view = new BorvListView(this);
    m_view->setModel(m_model);
    m_view->SetItemDelegate(m_delegate);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_view, 1);
    // SLOT turns the signature into text, so renaming the slot still compiles but breaks both
    // actions.
    m_view->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_view->SetDblClickBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    connect(m_delegate, &CamFaqListDelegate::SigItemClicked, this,
            [](const QString &address) { CamFaqSettings::OpenHelpUrl(address); });
}

// The count must equal the number of questions, since the delegate derives the expanded height
// from it.
void CamFaqListWidget::AddItem(QString title, QString description, QVariant questions, int count)
{
    auto *item = new QStandardItem;
    item->setData(title, CamFaqListDelegate::FAQ_ROLE_TITLE);
    item->setData(description, CamFaqListDelegate::FAQ_ROLE_DESC);
    item->setData(questions, CamFaqListDelegate::FAQ_ROLE_QUESTIONS);
    item->setData(count, CamFaqListDelegate::FAQ_ROLE_COUNT);
    item->setData(false, CamFaqListDelegate::FAQ_ROLE_EXPANDED);
    // A non-editable item keeps a double click from opening Qt's text editor over the row.
    item->setEditable(false);
    m_model->appendRow(item);
}

void CamFaqListWidget::SlotToggleExpList(const QModelIndex &index)
{
    if (!index.isValid()) {
        return;
    }
    const bool expanded = index.data(CamFaqListDelegate::FAQ_ROLE_EXPANDED).toBool();
    // The flag is stored before the update, because the delegate's sizeHint reads it to choose the
    // row height.
    m_model->setData(index, !expanded, CamFaqListDelegate::FAQ_ROLE_EXPANDED);
    m_view->UpdateExpList();
}
