#include "apps/appcenter/standin/AppCntrContentWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/BorvButton.h"

namespace AppCntrContentWidgetFile {
constexpr int kIconSize = 128;
constexpr int kMargin = 20;
}  // namespace AppCntrContentWidgetFile

AppCntrContentWidget::AppCntrContentWidget(QWidget *parent, QMap<APPLICATION_TAG, AppCntrTag> &,
                                           QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : QWidget(parent)
    , m_statusMap(statusMap)
{
    using namespace AppCntrContentWidgetFile;
    const Skin *skin = GetSkinInstance();
    m_icon = new QLabel(this);
    m_icon->setFixedSize(kIconSize, kIconSize);
    m_icon->setScaledContents(true);
    m_name = new QLabel(this);
    m_name->setWordWrap(true);
    m_name->setStyleSheet(QStringLiteral("QLabel{font-size: %1px; color: %2}")
                              .arg(skin->GetInt(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::CONTENT_TITLE_FONT_SIZE))
                              .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
    m_version = new QLabel(this);
    m_status = new QLabel(this);
    m_status->setStyleSheet(QStringLiteral("QLabel{color: %1}")
                                .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR)));
    m_desc = new QLabel(this);
    m_desc->setWordWrap(true);
    m_desc->setOpenExternalLinks(true);
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    auto *head = new QHBoxLayout();
    head->addWidget(m_icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout();
    texts->addWidget(m_name);
    texts->addWidget(m_version);
    texts->addWidget(m_status);
    m_opRow = new QHBoxLayout();
    m_opRow->addStretch();
    texts->addLayout(m_opRow);
    texts->addStretch();
    head->addSpacing(kMargin);
    head->addLayout(texts, 1);
    page->addLayout(head);
    page->addSpacing(kMargin);
    page->addWidget(m_desc, 1);
}

void AppCntrContentWidget::SetItemStatus(APPLICATION app)
{
    m_app = app;
    SlotUpdateAppStatus();
}

void AppCntrContentWidget::SlotUpdateAppStatus()
{
    const auto it = m_statusMap.constFind(m_app);
    if (it == m_statusMap.constEnd()) {
        return;
    }
    const AppCntrItemStatus &record = it.value();
    m_icon->setPixmap(QPixmap(record.GetLargeIconPath()));
    m_name->setText(StrTable::LoadStr(record.m_nameStrId));
    const QString version = record.GetVersion();
    m_version->setText(version.isEmpty() ? QString()
                                         : StrTable::LoadStr(StrTable::vtry_common_version) + QStringLiteral(": ") + version);
    m_version->setVisible(!version.isEmpty());
    m_status->setText(record.GetStatusStr());
    m_status->setVisible(!m_status->text().isEmpty());
    m_desc->setText(record.GetDesc(true));

    qDeleteAll(m_opButtons);
    m_opButtons.clear();
    int at = 0;
    for (APPLICATION_OPERATION op : record.m_ops) {
        QString label = GetOpString(op);
        if (op == APPLICATION_OPERATION_UPDATE) {
            label = StrTable::LoadStr(StrTable::addons_update);
        }
        if (label.isEmpty()) {
            continue;
        }
        auto *button = new BorvButton(label, this);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(button, &QPushButton::clicked, this, [this, op]() { emit SigTriggerOp(m_app, op); });
        m_opRow->insertWidget(at++, button);
        m_opButtons << button;
    }
}
