#include "apps/user/standin/UserAppWidget.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "apps/user/UserController.h"
#include "apps/user/standin/UserRowDelegate.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

UserAppWidget::UserAppWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_USER, id, screen, WINDOW_MARGIN_NORMAL)
{
    m_controller = new UserController(this);
    auto *content = new QWidget(GetContent());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    m_status = new QLabel(content);
    m_status->setWordWrap(true);
    m_list = new QListView(content);
    m_list->setObjectName(QStringLiteral("UserList"));
    m_list->setModel(m_controller->UserModel());
    m_list->setItemDelegate(new UserRowDelegate(m_controller, m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_status);
    column->addWidget(m_list, 1);
    GetContentLayout()->addWidget(content, 1);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::APP_MIN_SIZE));

    connect(m_controller, &UserController::SigLoadStarted, this, [this]() {
        m_loading = true;
        UpdateStatus();
    });
    connect(m_controller, &UserController::SigLoadDone, this, [this]() {
        m_loading = false;
        UpdateStatus();
    });
    connect(m_controller, &UserController::SigDownloadPhotoDone, m_list->viewport(),
            QOverload<>::of(&QWidget::update));
    RetranslateUi();
    m_controller->Load();
}

QString UserAppWidget::GetStatusText() const
{
    return m_status->text();
}

void UserAppWidget::UpdateStatus()
{
    if (m_loading) {
        m_status->setText(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    } else if (!m_controller->IsUserDataReady() || m_controller->UserModel()->rowCount() == 0) {
        m_status->setText(m_controller->UserModel()->rowCount() == 0
                              ? StrTable::LoadStr(StrTable::user_app_loading_failed)
                              : QString());
    } else {
        m_status->setText(QString());
    }
    m_status->setVisible(!m_status->text().isEmpty());
}

void UserAppWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_user));
    UpdateStatus();
}
