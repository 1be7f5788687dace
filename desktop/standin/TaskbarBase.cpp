#include "desktop/standin/TaskbarBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "desktop/standin/StandInTrace.h"
#include "strings/StrTable.h"
#include "widget/MainDialogBase.h"
#include "widget/TaskbarStandIn.h"

TaskbarBase::TaskbarBase(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TaskbarBase"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#TaskbarBase { background: #1F2A33; } QLabel { color: #FFFFFF; }"
                       "QToolButton { color: #FFFFFF; border: none; padding: 4px 10px; }"
                       "QToolButton:checked { background: #0086E5; }"));
    setFixedHeight(40);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    auto *title = new QLabel(StrTable::LoadStr(StrTable::vtry_client_app_name), this);
    row->addWidget(title);
    row->addStretch(1);
    auto *fullScreen = new QToolButton(this);
    fullScreen->setObjectName(QStringLiteral("TaskbarFullScreenButton"));
    fullScreen->setText(QStringLiteral("\u26F6"));
    fullScreen->setCheckable(true);
    row->addWidget(fullScreen);
    m_fullScreen = fullScreen;
    m_icons = new TaskbarStandIn(this);
    connect(fullScreen, &QToolButton::clicked, this, [](bool on) {
        if (MainDialogBase *dialog = GetMainDialog()) {
            dialog->ShowFullScreen(on);
        }
    });
}

QAbstractButton *TaskbarBase::GetTaskbarBtn(int id) const
{
    return id == 1 ? m_fullScreen : nullptr;
}

TaskbarBaseIf *TaskbarBase::GetIconsIf() const
{
    return m_icons;
}

void TaskbarBase::CreateLoadingAppIcon(BORV_APP type)
{
    StandInTrace::Add(QStringLiteral("TaskbarBase::CreateLoadingAppIcon(%1)").arg(static_cast<int>(type)));
    m_loading.append(static_cast<int>(type));
}

void TaskbarBase::CreatePinnedAppIcon(BORV_APP type)
{
    StandInTrace::Add(QStringLiteral("TaskbarBase::CreatePinnedAppIcon(%1)").arg(static_cast<int>(type)));
    m_pinned.append(static_cast<int>(type));
}

void TaskbarBase::RestoreMiniWidget()
{
    StandInTrace::Add(QStringLiteral("TaskbarBase::RestoreMiniWidget"));
}

void TaskbarBase::RemoveLoadingAppIcon(BORV_APP type)
{
    m_loading.removeOne(static_cast<int>(type));
}
