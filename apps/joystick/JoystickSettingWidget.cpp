#include "apps/joystick/JoystickSettingWidget.h"

#include <QCursor>
#include <QLabel>
#include <QVBoxLayout>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/MainDialogBase.h"
#include "widget/WindowMgrIf.h"

JoystickSettingWidget::JoystickSettingWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_JOYSTICK, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    SetWindowFlag(WINDOW_FLAG_MINIMIZE, false);
    SetWindowFlag(WINDOW_FLAG_CENTER, true);
    resize(GetSkinInstance()->GetSize(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::WINDOW_SZ));
    RetranslateUi();
}

JoystickSettingWidget::~JoystickSettingWidget() = default;

QList<JoystickSettingWidget *> JoystickSettingWidget::FindAll()
{
    MainDialogBase *main = GetMainDialog();
    return main ? main->findChildren<JoystickSettingWidget *>() : QList<JoystickSettingWidget *>();
}

JoystickSettingWidget *JoystickSettingWidget::ShowSettingWidget(const QString &productName)
{
    if (IsSettingWidgetOpen()) {
        return nullptr;
    }
    MainDialogBase *main = GetMainDialog();
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    BorvBaseWindow *made = windows ? windows->CreateApp(screen, APP_JOYSTICK, 0, nullptr) : nullptr;
    auto *window = qobject_cast<JoystickSettingWidget *>(made);
    if (!window) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "Fail to cast joystick setting app");
        return nullptr;
    }
    window->SetProductName(productName);
    window->Init();
    windows->ShowApp(window);
    return window;
}

bool JoystickSettingWidget::IsSettingWidgetOpen()
{
    return !FindAll().isEmpty();
}

JoystickSettingWidget *JoystickSettingWidget::GetCurSettingWidget()
{
    const QList<JoystickSettingWidget *> all = FindAll();
    return all.isEmpty() ? nullptr : all.first();
}

void JoystickSettingWidget::CloseSettingWidget()
{
    for (JoystickSettingWidget *window : FindAll()) {
        window->SlotCheckClose();
    }
}

void JoystickSettingWidget::SetProductName(const QString &productName)
{
    if (m_productName.isEmpty()) {
        m_productName = productName;
    }
}

void JoystickSettingWidget::Init()
{
    if (m_modelLabel) {
        return;
    }
    m_modelLabel = new QLabel(GetContent());
    m_modelLabel->setObjectName(QStringLiteral("JoystickModelLabel"));
    m_modelLabel->setAlignment(Qt::AlignCenter);
    GetContentLayout()->addWidget(m_modelLabel);
    RetranslateUi();
}

void JoystickSettingWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::joystick_opt_setting));
    if (m_modelLabel) {
        const QString title = GetJoystickTitleByProductName(m_productName);
        m_modelLabel->setText(title.isEmpty() ? m_productName : title);
    }
    BorvAppWindow::RetranslateUi();
}
