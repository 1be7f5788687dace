/*
 * Uses the icon layout itself as the record of which icons exist and in what order; no separate
 * list is kept. Insertion, removal and resizing all end in UpdateLayout, which asks
 * GetHiddenIconList for the icons that do not fit and sets visibility from the answer. The
 * overflow menu is filled from the same calculation when its button is checked, so it matches the
 * row's width at that moment.
 */
#include "desktop/taskbar/IconPlaceHolder.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QtMath>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/taskbar/OverflowIconMenu.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "skin/Skin.h"

namespace IconPlaceHolderFile {
bool HasRowImage(const TaskbarIcon *icon)
{
    return !BorvAppFactory::GetAppIconPath(icon->GetAppType(), TaskbarIcon::kImageSize).isEmpty();
}
}  // namespace IconPlaceHolderFile

using namespace IconPlaceHolderFile;

IconPlaceHolder::IconPlaceHolder(QWidget *parent) : QWidget(parent)
{
    InitUi();
}

void IconPlaceHolder::InitUi()
{
    m_iconContainer = new QWidget(this);
    m_iconLayout = new QHBoxLayout(m_iconContainer);
    m_iconLayout->setContentsMargins(0, 0, 0, 0);
    m_iconLayout->setSpacing(0);
    m_iconLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Keeps the container at the size its visible icons need, so the outer row does not squeeze
    // them; the fit is worked out from this widget's own width.
    m_iconLayout->setSizeConstraint(QLayout::SetFixedSize);

    m_overflowBtn = new QPushButton(this);
    m_overflowBtn->setObjectName(QStringLiteral("TaskbarOverflowButton"));
    m_overflowBtn->setCheckable(true);
    m_overflowBtn->setFixedSize(kOverflowBtnWidth, kOverflowBtnHeight);
    Skin *skin = GetSkinInstance();
    const QString normal = skin->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASKBER_MORE_NORMAL);
    const QString hover = skin->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASKBER_MORE_HOVER);
    const QString pressed = skin->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASKBER_MORE_PRESSED);
    m_overflowBtn->setStyleSheet(
        QStringLiteral("QPushButton{background: url(%1) center no-repeat;}"
                       "QPushButton{border: 0px; padding: 0px; outline: none;}"
                       "QPushButton:disabled{background-image: url(%1);}"
                       "QPushButton:!checked:!pressed:hover{background-image: url(%2);}"
                       "QPushButton:pressed{background-image: url(%3);}"
                       "QPushButton:checked{background-image: url(%3);}")
            .arg(normal, hover, pressed));
    m_overflowBtn->hide();
    m_overflowMenu = new OverflowIconMenu(m_overflowBtn);
    connect(m_overflowBtn, &QPushButton::clicked, this, &IconPlaceHolder::SlotOverflowClicked);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_iconContainer);
    // The stretch takes up the free space, holding the icons at the left and the overflow button
    // at the right.
    row->addStretch(1);
    row->addWidget(m_overflowBtn);
}

void IconPlaceHolder::InsertIcon(TaskbarIcon *icon)
{
    // A null or already held icon adds nothing, but the row is still fitted below.
    if (icon && m_iconLayout->indexOf(icon) < 0) {
        m_iconLayout->addWidget(icon);
    }
    UpdateLayout();
}

void IconPlaceHolder::RemoveIcon(TaskbarIcon *icon)
{
    if (icon) {
        // The layout lets go of the icon, which stays a child of the container with its visibility
        // unchanged; what becomes of it is up to the caller.
        m_iconLayout->removeWidget(icon);
    }
    UpdateLayout();
}

bool IconPlaceHolder::Contains(TaskbarIcon *icon) const
{
    return icon && m_iconLayout->indexOf(icon) >= 0;
}

QList<TaskbarIcon *> IconPlaceHolder::GetIconList() const
{
    QList<TaskbarIcon *> icons;
    const int count = m_iconLayout->count();
    icons.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The cast gives null for a layout item that is not a taskbar icon, and such items are
        // skipped.
        if (auto *icon = qobject_cast<TaskbarIcon *>(m_iconLayout->itemAt(i)->widget())) {
            icons.append(icon);
        }
    }
    return icons;
}

QList<TaskbarIcon *> IconPlaceHolder::GetPinnedTaskbarIconList() const
{
    QList<TaskbarIcon *> pinned;
    for (TaskbarIcon *icon : GetIconList()) {
        if (icon->IsPinned()) {
            pinned.append(icon);
        }
    }
    return pinned;
}

QList<BORV_APP> IconPlaceHolder::GetPinedIconList() const
{
    QList<BORV_APP> types;
    for (TaskbarIcon *icon : GetPinnedTaskbarIconList()) {
        types.append(icon->GetAppType());
    }
    return types;
}

QList<TaskbarIcon *> IconPlaceHolder::GetHiddenIconList() const
{
    QList<TaskbarIcon *> hidden;
    const int available = width() - kOverflowBtnWidth;
    // At 72 px or less, as before the first real layout, there is no room to reckon with and no
    // icon is reported as hidden.
    if (available <= 0) {
        return hidden;
    }
    // The layout counts hidden icons too, so the result does not depend on what is shown now; this
    // is how icons come back when the row widens.
    const int count = m_iconLayout->count();
    const int needed = count * TaskbarIcon::kWidth;
    if (needed > available) {
        // At a width of 400, 328 px are available; six icons need 372, which is 44 too many. 44 /
        // 62 rounds up to 1, so the last icon goes and five take 310 px. Integer division would
        // give 0 and hide none.
        const int k = qMin(count, qCeil(double(needed - available) / TaskbarIcon::kWidth));
        for (int i = count - k; i < count; ++i) {
            if (auto *icon = qobject_cast<TaskbarIcon *>(m_iconLayout->itemAt(i)->widget())) {
                hidden.append(icon);
            }
        }
    }
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG2, "HiddenIconList size:%d", hidden.size());
    return hidden;
}

void IconPlaceHolder::UpdateLayout()
{
    const QList<TaskbarIcon *> hidden = GetHiddenIconList();
    // The hidden icons are the tail of the row: everything before the first one fits.
    const int firstHidden = m_iconLayout->count() - hidden.size();
    bool anyHidden = false;
    const int count = m_iconLayout->count();
    for (int i = 0; i < count; ++i) {
        auto *icon = qobject_cast<TaskbarIcon *>(m_iconLayout->itemAt(i)->widget());
        // An icon without an image keeps its visibility and does not bring up the overflow button,
        // though it still counts as one slot in the fit.
        if (!icon || !HasRowImage(icon)) {
            continue;
        }
        // With six icons and one hidden, firstHidden is 5, so indexes 0 to 4 are shown and 5 is
        // hidden.
        const bool hide = i >= firstHidden;
        icon->setVisible(!hide);
        anyHidden = anyHidden || hide;
    }
    m_overflowBtn->setVisible(anyHidden);
}

void IconPlaceHolder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateLayout();
}

void IconPlaceHolder::SlotOverflowClicked(bool checked)
{
    if (checked) {
        m_overflowMenu->UpdateOverflowIcons(GetHiddenIconList());
    }
}
