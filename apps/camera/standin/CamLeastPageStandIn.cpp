#include "apps/camera/standin/CamLeastPageStandIn.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "strings/StrTable.h"

CamLeastPageStandIn::CamLeastPageStandIn(QWidget *parent, const char *name, int first, int last)
    : QWidget(parent), m_name(name), m_first(first), m_last(last)
{
}

void CamLeastPageStandIn::InitUi()
{
    if (m_uiInited)
        return;
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(StrTable::LoadStr(StrTable::cms_page_coming), this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_uiInited = true;
    emit SigUiInited();
}

QWidget *CamLeastPageStandIn::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (index < m_first || index > m_last)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request index '%d' unhandled in %s", static_cast<int>(index),
                 m_name);
    return nullptr;
}

void CamLeastPageStandIn::SetEditorVisible(CAMERA_EDITOR_IDX index, bool, QList<QVariant>)
{
    if (index < m_first || index > m_last)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request index '%d' unhandled in %s", static_cast<int>(index),
                 m_name);
}

QHash<QString, QVariant> CamLeastPageStandIn::ExportState()
{
    InitUi();
    return {};
}

void CamLeastPageStandIn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    InitUi();
}
