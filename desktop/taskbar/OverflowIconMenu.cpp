/*
 * Keeps a vertical list in step with the icons it is handed, reusing entry widgets instead of
 * rebuilding them. UpdateOverflowIcons overwrites existing entries, appends missing ones through
 * CreateMenuIcon and trims the rest, then AdjustSize derives the height from what is left. Index
 * arithmetic throughout relies on entries at even layout positions with one separator between
 * neighbours.
 */
#include "desktop/taskbar/OverflowIconMenu.h"

#include <QVBoxLayout>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/taskbar/OverflowIconWidget.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "skin/Skin.h"
#include "widget/shadow/BorvWidgetShadow.h"

namespace OverflowIconMenuFile {
constexpr int kEntryPitch = 55;
constexpr int kExtraHeight = 5;
}  // namespace OverflowIconMenuFile

OverflowIconMenu::OverflowIconMenu(QWidget *button) : BorvFloatMenu(button)
{
    setFixedWidth(kWidth);
    setStyleSheet(QStringLiteral("background-color: %1;")
                      .arg(GetSkinInstance()
                               ->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR)
                               .name()));
    new BorvWidgetShadow(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 4, 10, 4);
    auto *inner = new QWidget(this);
    m_entryLayout = new QVBoxLayout(inner);
    // Makes the inner widget take the size of its contents, so it grows and shrinks as entries
    // come and go.
    m_entryLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_entryLayout->setContentsMargins(2, 2, 2, 2);
    m_entryLayout->setSpacing(0);
    outer->addWidget(inner);
    AdjustSize();
}

void OverflowIconMenu::UpdateOverflowIcons(const QList<TaskbarIcon *> &icons)
{
    // Taken before the loop so that items appended during it are not mistaken for old entries to
    // overwrite.
    const int existingItems = m_entryLayout->count();
    int index = 0;
    int shown = 0;
    for (TaskbarIcon *icon : icons) {
        // An icon without an image path gets no entry, and since index stays put, the next icon
        // takes the place and no gap arises.
        if (BorvAppFactory::GetAppIconPath(icon->GetAppType(), TaskbarIcon::kImageSize).isEmpty()) {
            continue;
        }
        if (index < existingItems) {
            UpdateMenuIcon(index, icon);
            index += 2;
        } else {
            CreateMenuIcon(icon);
        }
        ++shown;
    }
    // Drop the separator after the last used entry and everything after it.
    const int existingEntries = (existingItems + 1) / 2;
    if (shown < existingEntries) {
        // With three old entries there are 5 items; if one is shown, from is 1 and the 4 items
        // after it go. If none is shown, qMax turns -1 into 0 and the list is emptied.
        const int from = qMax(0, 2 * shown - 1);
        while (m_entryLayout->count() > from) {
            QLayoutItem *item = m_entryLayout->takeAt(from);
            if (QWidget *widget = item->widget()) {
                // Deletion waits for the event loop, so the widget is hidden at once. The layout
                // item is separate: takeAt hands it over, and it has to be deleted here.
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
    }
    AdjustSize();
}

void OverflowIconMenu::CreateMenuIcon(TaskbarIcon *icon)
{
    // The separator goes before each entry but the first, which keeps entry k at index 2k and
    // leaves none at the end.
    if (m_entryLayout->count() > 0) {
        AddSeperator();
    }
    auto *entry = new OverflowIconWidget(m_entryLayout->parentWidget(), icon);
    connect(entry, &OverflowIconWidget::SigItemClicked, this, [this]() { SetVisible(false); });
    m_entryLayout->addWidget(entry);
}

void OverflowIconMenu::UpdateMenuIcon(int index, TaskbarIcon *icon)
{
    if (index >= m_entryLayout->count()) {
        return;
    }
    // An odd index holds a separator, for which the cast gives null, so nothing happens.
    if (auto *entry = qobject_cast<OverflowIconWidget *>(m_entryLayout->itemAt(index)->widget())) {
        entry->UpdateApp(icon);
    }
}

void OverflowIconMenu::AddSeperator()
{
    auto *separator = new QWidget(m_entryLayout->parentWidget());
    separator->setFixedSize(OverflowIconWidget::kWidth, kSeparatorHeight);
    separator->setStyleSheet(
        QStringLiteral("border-top: 1px solid; border-color: %1;")
            .arg(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SEPERATOR_COLOR).name()));
    m_entryLayout->addWidget(separator);
}

void OverflowIconMenu::AdjustSize()
{
    // n entries have n - 1 separators, 2n - 1 items in all: 5 items give (5 + 1) / 2 = 3 entries
    // and a height of 3 * 55 + 5 = 170. An empty list gives 0 entries and a height of 5.
    const int entries = (m_entryLayout->count() + 1) / 2;
    setFixedHeight(entries * OverflowIconMenuFile::kEntryPitch + OverflowIconMenuFile::kExtraHeight);
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG3, "IconCnt:%d", entries);
}

int OverflowIconMenu::GetEntryCount() const
{
    return (m_entryLayout->count() + 1) / 2;
}

OverflowIconWidget *OverflowIconMenu::GetEntry(int entry) const
{
    const int index = entry * 2;
    if (entry < 0 || index >= m_entryLayout->count()) {
        return nullptr;
    }
    return qobject_cast<OverflowIconWidget *>(m_entryLayout->itemAt(index)->widget());
}
