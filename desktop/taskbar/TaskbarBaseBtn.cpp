/*
 * Gives a taskbar button its skin images, translated tooltip and number badge. The constructor
 * applies the first icon and tooltip and routes clicks to the virtual SlotClicked. Later calls
 * replace one part at a time: UpdateIcon the style sheet, RetranslateUi the tooltip and
 * SlotUpdateBadge the badge.
 */
#include "desktop/taskbar/TaskbarBaseBtn.h"

#include <QLabel>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/MainDialogBase.h"

namespace TaskbarBaseBtnFile {
constexpr int kBadgeWidth = 19;
constexpr int kBadgeHeight = 13;
constexpr int kBadgePos = 20;
}  // namespace TaskbarBaseBtnFile

TaskbarBaseBtn::TaskbarBaseBtn(QWidget *parent, int width, int tooltipId, const QString &iconName, Type type)
    : QPushButton(parent), m_tooltipId(tooltipId), m_type(type)
{
    setCheckable(true);
    setFixedWidth(width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    UpdateIcon(iconName);
    RetranslateUi();
    // SlotClicked is virtual, so this one connection reaches a subclass's override; the base
    // version does nothing.
    connect(this, &QPushButton::clicked, this, &TaskbarBaseBtn::SlotClicked);
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigRetranslateUi, this, &TaskbarBaseBtn::RetranslateUi);
    }
}

QString TaskbarBaseBtn::IconStyle(const QString &iconName)
{
    Skin *skin = GetSkinInstance();
    // The skin paths carry %1 for the icon name; replace() leaves a path without it unchanged.
    auto image = [&](int key) {
        return skin->GetPath(SKIN_MODULE::TASKBAR, key).replace(QLatin1String("%1"), iconName);
    };
    // Pressed and checked both use %4, so a checked button looks held down. The hover rule
    // excludes both states so that it cannot override them.
    return QStringLiteral(
               "QPushButton{background: url(%1) center no-repeat;}"
               "QPushButton{border: 0px; padding: 0px; outline: none;}"
               "QPushButton:disabled{background-image: url(%2);}"
               "QPushButton:!checked:!pressed:hover{background-image: url(%3);}"
               "QPushButton:pressed{background-image: url(%4);}"
               "QPushButton:checked{background-image: url(%4);}")
        .arg(image(SKIN_TASKBAR::BTN_BASE_NORMAL), image(SKIN_TASKBAR::BTN_BASE_DISABLED),
             image(SKIN_TASKBAR::BTN_BASE_HOVER), image(SKIN_TASKBAR::BTN_BASE_PRESSED));
}

void TaskbarBaseBtn::UpdateIcon(const QString &iconName)
{
    if (iconName.isEmpty()) {
        return;
    }
    m_iconName = iconName;
    setStyleSheet(IconStyle(iconName));
}

void TaskbarBaseBtn::SetTooltipId(int tooltipId)
{
    m_tooltipId = tooltipId;
    RetranslateUi();
}

// A negative id means no tooltip; 0 is looked up like other ids.
void TaskbarBaseBtn::RetranslateUi()
{
    setToolTip(m_tooltipId >= 0 ? StrTable::LoadStr(m_tooltipId) : QString());
}

void TaskbarBaseBtn::SlotClicked(bool)
{
}

// For example, 0 hides the badge and stores 0, 7 shows 7, and 250 is capped to 100. Even a first
// call with 0 creates the badge, hidden, so GetBadge() is not null afterwards.
void TaskbarBaseBtn::SlotUpdateBadge(int number)
{
    using namespace TaskbarBaseBtnFile;
    if (!m_badge) {
        m_badge = new QLabel(this);
        m_badge->setAlignment(Qt::AlignCenter);
        m_badge->setObjectName(QStringLiteral("TaskbarBtnBadge"));
        m_badge->setFixedSize(kBadgeWidth, kBadgeHeight);
        m_badge->move(kBadgePos, kBadgePos);
        // Clicks on the badge pass through to the button beneath it.
        m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_badge->hide();
    }
    if (number < 1) {
        m_badgeNumber = 0;
        m_badge->hide();
        return;
    }
    m_badgeNumber = qMin(number, kBadgeMax);
    const QString image = GetSkinInstance()
                              ->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::NTF_NUM)
                              .replace(QLatin1String("%1"), QString::number(m_badgeNumber));
    m_badge->setStyleSheet(QStringLiteral("QWidget{border-image:url(%1);}").arg(image));
    // A skin with one badge image for every number gets the number written on it.
    const bool perNumberImage =
        GetSkinInstance()->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::NTF_NUM).contains(QLatin1String("%1"));
    // An image made for the number already shows it, so text on top would print it twice.
    m_badge->setText(perNumberImage ? QString() : QString::number(m_badgeNumber));
    m_badge->show();
    m_badge->raise();
}
