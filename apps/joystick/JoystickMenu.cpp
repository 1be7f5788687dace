#include "apps/joystick/JoystickMenu.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "apps/joystick/JoystickSettingWidget.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/shadow/BorvWidgetShadow.h"

namespace JoystickMenuFile {

const QString kAxisProduct = QStringLiteral("AXIS T8311");
const QString kChProduct = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::JOYSTICK, key);
}

QString Color(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::JOYSTICK, key).name();
}

QString GeneralColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key).name();
}

void PaintStyle(QWidget *widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

}  // namespace JoystickMenuFile

JoystickMenuItem::JoystickMenuItem(QWidget *parent, const QString &productName)
    : QWidget(parent), m_productName(productName)
{
    setObjectName(QStringLiteral("JoystickItemWidget"));
    const int width = JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_W) -
                      2 * JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_ITEM_MARGIN);
    const int height = JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_BTN_H);
    setFixedSize(width, height);
    setStyleSheet(QStringLiteral("QWidget#JoystickItemWidget{border-top: %1px solid %2;}")
                      .arg(JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_JOYSTICK_ITEM_FONT))
                      .arg(JoystickMenuFile::Color(SKIN_JOYSTICK::MENU_JOYSTICK_ITEM)));
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    const int margin = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_SPACING));
    m_button = new BorvFlatButton(this);
    m_button->setMinimumWidth(width);
    m_button->setFixedHeight(height);
    m_button->setText(GetJoystickTitleByProductName(productName));
    m_button->setStyleSheet(
        QStringLiteral("QPushButton{padding-left: %1px; margin-left: %2px}"
                       "QPushButton:hover:!pressed{color: %3;}QPushButton:pressed{color: %4;}")
            .arg(JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_JOYSTICK_BTN_PADDING_LEFT))
            .arg(JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_JOYSTICK_BTN_MARGIN_LEFT))
            .arg(JoystickMenuFile::Color(SKIN_JOYSTICK::MENU_JOYSTICK_BTN_HOVER))
            .arg(JoystickMenuFile::Color(SKIN_JOYSTICK::MENU_JOYSTICK_BTN_PRESSED)));
    layout->addWidget(m_button);
}

void JoystickMenuItem::paintEvent(QPaintEvent *)
{
    JoystickMenuFile::PaintStyle(this);  // the top border of the style sheet
}

JoystickMenu::JoystickMenu(QWidget *taskbarButton, ScreenBaseIf *screen)
    : TaskbarFloatPanel(taskbarButton, screen), m_taskbarButton(taskbarButton)
{
    const int width = JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_W);
    const int margin = JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_ITEM_MARGIN);
    setFixedSize(width, JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_H));
    setStyleSheet(QStringLiteral("background-color: %1;")
                      .arg(JoystickMenuFile::GeneralColor(SKIN_GENERAL::BORV_BACKGROUND_COLOR)));
    new BorvWidgetShadow(this);

    m_title = new QLabel(this);
    m_title->setFixedSize(width - 2 * margin, JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_BTN_H));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(
        QStringLiteral("QLabel{font-size: %1px;  font-weight: bold; color: %2;  border-bottom: "
                       "1px; border-color: %3; border-style: solid;}")
            .arg(JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_TITLE_FONT))
            .arg(JoystickMenuFile::GeneralColor(SKIN_GENERAL::PRIMARY_TEXT_COLOR))
            .arg(JoystickMenuFile::GeneralColor(SKIN_GENERAL::BORDER_BOTTOM_COLOR)));
    auto *separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("LineSeperator"));
    separator->setMinimumWidth(width - 2 * margin);
    separator->setFixedHeight(JoystickMenuFile::Geometry(SKIN_JOYSTICK::MENU_SEPARATOR_H));
    m_axis = new JoystickMenuItem(this, JoystickMenuFile::kAxisProduct);
    m_ch = new JoystickMenuItem(this, JoystickMenuFile::kChProduct);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, 0, margin, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    layout->addWidget(separator);
    layout->addSpacing(2);
    layout->addWidget(m_axis);
    layout->addWidget(m_ch);

    connect(m_axis->GetButton(), &QAbstractButton::clicked, this, &JoystickMenu::SlotItemChecked);
    connect(m_ch->GetButton(), &QAbstractButton::clicked, this, &JoystickMenu::SlotItemChecked);
    RetranslateUi();
    hide();
}

void JoystickMenu::RetranslateUi()
{
    m_title->setText(QStringLiteral("<b>%1</b>").arg(StrTable::LoadStr(StrTable::joystick_joystick)));
    adjustSize();
}

void JoystickMenu::paintEvent(QPaintEvent *)
{
    JoystickMenuFile::PaintStyle(this);
}

void JoystickMenu::SlotItemChecked()
{
    QObject *from = sender();
    QString product;
    if (from == m_axis->GetButton()) {
        product = m_axis->GetProductName();
    } else if (from == m_ch->GetButton()) {
        product = m_ch->GetProductName();
    } else {
        return;
    }
    SlotOpenJoystickSetting(product);
    SetVisible(false);
}

void JoystickMenu::SlotOpenJoystickSetting(const QString &productName)
{
    JoystickSettingWidget *window = JoystickSettingWidget::ShowSettingWidget(productName);
    if (!window) {
        return;
    }
    connect(window, &BorvBaseWindow::SigClose, this, [this]() { SetButtonChecked(false); });
    connect(window, &BorvAppWindow::SigDeactivated, this, [this]() { SetButtonChecked(false); });
    connect(window, &BorvAppWindow::SigActivated, this, [this]() { SetButtonChecked(true); });
}

void JoystickMenu::SetButtonChecked(bool checked)
{
    if (auto *button = qobject_cast<QAbstractButton *>(m_taskbarButton)) {
        button->setChecked(checked);  // not a click: the button opens nothing
    }
}

void JoystickMenu::SetVisible(bool visible)
{
    if (visible != isHidden()) {
        return;
    }
    setVisible(visible);
    SetButtonChecked(visible || JoystickSettingWidget::IsSettingWidgetOpen());
}

void JoystickMenu::SlotBtnChecked(bool blToggled)
{
    if (!blToggled) {
        hide();
    }
}
