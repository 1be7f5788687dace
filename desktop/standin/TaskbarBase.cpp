#include "desktop/standin/TaskbarBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "strings/StrTable.h"
#include "widget/MainDialogBase.h"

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
