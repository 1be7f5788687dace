/*
 * Turns the loaded tutorial tree into model rows and connects the list view to the delegate that
 * paints them. UpdateList fills the model at once when the page is visible; otherwise it keeps the
 * tree until showEvent or GetModel asks for the rows. Fill builds the model, delegate and view on
 * first use through CheckInitUi, so the pointers to them are null until then. Expanding a row only
 * flips a flag in the model, which the delegate reads back for size and painting.
 */
#include "apps/help/HelpTutorialWidget.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

#include <utility>

#include "apps/help/HelpTutorialDelegate.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvListView.h"

HelpTutorialWidget::HelpTutorialWidget(QWidget *parent) : QWidget(parent)
{
}

// Each part is made only if missing, so Fill can call this every time without a second view or a
// doubled signal connection. The model and delegate come first because the view is handed both.
void HelpTutorialWidget::CheckInitUi()
{
    if (!m_model) {
        m_model = new QStandardItemModel(this);
    }
    if (!m_delegate) {
        m_delegate = new HelpTutorialDelegate(this);
        connect(m_delegate, &HelpTutorialDelegate::SigItemClicked, this, &HelpTutorialWidget::SigItemClicked);
    }
    if (!m_listView) {
        m_listView = new BorvListView(this);
        m_listView->setModel(m_model);
        m_listView->SetItemDelegate(m_delegate);
        m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The slots are named as strings and resolved at run time, so renaming SlotToggleExpList
        // compiles but breaks the expanding.
        m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
        m_listView->SetDblClickBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
        auto *layout = new QVBoxLayout(this);
        const int side = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
        layout->setContentsMargins(side, 0, side, 0);
        layout->setSpacing(0);
        layout->addWidget(m_listView, 1);
        // Made as the page shows: in its first paint.
        if (isVisible()) {
            m_listView->show();
        }
    }
}

// A category without children gives an empty list, hence a count of 0 and no links.
HelpTutorialEntries HelpTutorialWidget::GetSubList(const QVariantMap &category)
{
    HelpTutorialEntries entries;
    for (const QVariant &child : category.value(QStringLiteral("children")).toList()) {
        const QVariantMap entry = child.toMap();
        entries.append(qMakePair(entry.value(QStringLiteral("id")).toString(),
                                 LoadStrIfColonExist(entry.value(QStringLiteral("text")).toString())));
    }
    return entries;
}

QString HelpTutorialWidget::GetIconPath(const QVariantMap &category)
{
    const QVariantList children = category.value(QStringLiteral("children")).toList();
    if (children.isEmpty()) {
        return QString();
    }
    const QString topic = children.first().toMap().value(QStringLiteral("topic")).toString();
    static const struct
    {
        const char *word;
        int key;
    } kRules[] = {{"add_ipcamera", SKIN_HELP::LIST_ADD},
                  {"search_recording", SKIN_HELP::LIST_SEARCH},
                  {"homemode_schedule", SKIN_HELP::LIST_SCHEDULE}};
    // The rules are tried in order and the first word found anywhere in the topic wins. With no
    // match the path stays empty and the delegate draws no icon.
    for (const auto &rule : kRules) {
        if (topic.contains(QLatin1String(rule.word))) {
            return GetSkinInstance()->GetPath(SKIN_MODULE::HELP, rule.key);
        }
    }
    return QString();
}

void HelpTutorialWidget::UpdateList(const QMap<QString, QVariant> &data)
{
    if (!isVisible()) {
        m_pending = true;
        // Only the newest tree is kept; an earlier one still waiting is overwritten.
        m_pendingData = data;
        return;
    }
    Fill(data);
}

void HelpTutorialWidget::showEvent(QShowEvent *event)
{
    // Called for its side effect: it makes the rows of a kept tree before the page is first
    // painted.
    GetModel();
    QWidget::showEvent(event);
}

QStandardItemModel *HelpTutorialWidget::GetModel()
{
    if (m_pending) {
        // The flag is cleared before filling, so a nested call would not fill again. The exchange
        // also empties the kept tree, which is not needed once the rows exist.
        m_pending = false;
        Fill(std::exchange(m_pendingData, {}));
    }
    return m_model;
}

void HelpTutorialWidget::Fill(const QMap<QString, QVariant> &data)
{
    CheckInitUi();
    // Holds back painting while rows are removed and added, so no half-built list is shown.
    setUpdatesEnabled(false);
    const QVariantList tree = data.value(QStringLiteral("tree")).toList();
    // The categories are the children of the tree's first root. A missing or empty tree yields
    // none, and the list ends up empty.
    const QVariantList categories =
        tree.isEmpty() ? QVariantList() : tree.first().toMap().value(QStringLiteral("children")).toList();
    m_model->removeRows(0, m_model->rowCount());
    m_delegate->ClearLinks();
    for (const QVariant &value : categories) {
        const QVariantMap category = value.toMap();
        const HelpTutorialEntries entries = GetSubList(category);
        auto *item = new QStandardItem;
        item->setData(LoadStrIfColonExist(category.value(QStringLiteral("text")).toString()),
                      HELP_TUTORIAL_ROLE_TITLE);
        item->setData(LoadStrIfColonExist(category.value(QStringLiteral("desc")).toString()),
                      HELP_TUTORIAL_ROLE_DESC);
        item->setData(GetIconPath(category), HELP_TUTORIAL_ROLE_ICON);
        item->setData(QVariant::fromValue(entries), HELP_TUTORIAL_ROLE_ENTRIES);
        // Must equal the number of entries, because sizeHint reserves the height for the links
        // from it.
        item->setData(entries.size(), HELP_TUTORIAL_ROLE_COUNT);
        item->setData(false, HELP_TUTORIAL_ROLE_EXPANDED);
        // Standard items are editable by default, while a double click here is meant to expand the
        // row.
        item->setEditable(false);
        // The model takes ownership of the item.
        m_model->appendRow(item);
    }
    setUpdatesEnabled(true);
}

void HelpTutorialWidget::SlotToggleExpList(const QModelIndex &Index)
{
    if (!Index.isValid() || !m_model) {
        return;
    }
    // The flag is changed before the view is told, since the delegate's sizeHint reads it. A
    // non-null model implies a view, as CheckInitUi makes both in one go.
    m_model->setData(Index, !Index.data(HELP_TUTORIAL_ROLE_EXPANDED).toBool(), HELP_TUTORIAL_ROLE_EXPANDED);
    m_listView->UpdateExpList();
}
