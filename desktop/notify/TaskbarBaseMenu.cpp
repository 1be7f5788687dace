#include "desktop/notify/TaskbarBaseMenu.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

#include "desktop/BorvRebootHelper.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/shadow/BorvWidgetShadow.h"

namespace TaskbarBaseMenuFile {
const int kTitleHeight = 41;
const int kEntryHeight = 36;
const int kEntryMinWidth = 136;
}  // namespace TaskbarBaseMenuFile

TaskbarBaseMenu::TaskbarBaseMenu(QWidget *dependent, ScreenBaseIf *screen)
    : TaskbarFloatPanel(dependent, screen),
      m_title(new BorvElideLabel(this)),
      m_rebootHelper(new BorvRebootHelper(this))
{
    InitUi();
    RegSignals();
}

void TaskbarBaseMenu::InitUi()
{
    using namespace TaskbarBaseMenuFile;
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setFocusPolicy(Qt::NoFocus);
    Skin *skin = GetSkinInstance();
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::RichText);
    m_title->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_title->setFixedHeight(kTitleHeight);
    m_title->setStyleSheet(
        QStringLiteral("QLabel{font-size:%1px;color:%2;font-weight:bold;}")
            .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_BIG))
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name()));
    new BorvWidgetShadow(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 0, 12, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_title);
    AddSeperator();
}

void TaskbarBaseMenu::RegSignals()
{
    connect(m_rebootHelper, &BorvRebootHelper::SigHide, this, &BorvFloatMenu::SlotHide);
}

QString TaskbarBaseMenu::EntryStyle(const QString &imageName)
{
    Skin *skin = GetSkinInstance();
    auto image = [&](int key) {
        return skin->GetPath(SKIN_MODULE::DESKTOP, key).replace(QStringLiteral("%1"), imageName);
    };
    return QStringLiteral("QPushButton{background-image:url(%1);padding-left:27px;padding-right:21px;}"
                          "QPushButton:hover{background-image:url(%2);}"
                          "QPushButton:pressed{background-image:url(%3);color:%4;}")
        .arg(image(SKIN_DESKTOP::TASKBAR_BTN_NORMAL), image(SKIN_DESKTOP::TASKBAR_BTN_HOVER),
             image(SKIN_DESKTOP::TASKBAR_BTN_PRESSED),
             skin->GetColor(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASKBAR_BTN_TEXT_COLOR).name());
}

QPushButton *TaskbarBaseMenu::AddButton(const QString &imageName)
{
    using namespace TaskbarBaseMenuFile;
    auto *button = new QPushButton(this);
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    button->setFixedHeight(kEntryHeight);
    button->setMinimumWidth(kEntryMinWidth);
    button->setStyleSheet(EntryStyle(imageName));
    if (CursorMgr *cursors = CursorMgr::GetInstance()) {
        button->setCursor(cursors->GetCursor(CURSOR_POINTING_HAND));
    }
    button->setFocusPolicy(Qt::NoFocus);
    m_layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &BorvFloatMenu::SlotHide);
    return button;
}

QWidget *TaskbarBaseMenu::AddSeperator()
{
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("LineSeperator"));
    line->setMinimumSize(TaskbarBaseMenuFile::kEntryMinWidth, 1);
    line->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_layout->addWidget(line);
    m_layout->addSpacing(2);
    return line;
}

void TaskbarBaseMenu::SetTitleText(const QString &text)
{
    m_title->setText(text);
}

void TaskbarBaseMenu::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
