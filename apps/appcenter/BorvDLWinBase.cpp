/*
 * Builds a window frame with a styled heading and, below it, an empty content widget. The base
 * constructor finishes before a subclass's own begins, so the subclass can fill
 * GetDownloadContent() straight away.
 */
#include "apps/appcenter/BorvDLWinBase.h"

#include <QLabel>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "strings/StrTable.h"

BorvDLWinBase::BorvDLWinBase()
{
    const Skin *skin = GetSkinInstance();
    // Closing destroys the object, so it has to be created with new, and pointers to it end with
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(skin->GetSize(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::DOWNLOAD_WIN_SIZE));
    auto *area = new QWidget(this);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(20, 0, 20, 0);
    auto *heading = new QLabel(StrTable::LoadStr(StrTable::appcenter_title_download_tools), area);
    heading->setStyleSheet(QStringLiteral("QLabel{color: %1; font-size: 18px; font-weight: bold; border-bottom: 1px; "
                                          "border-style: solid; border-color: %2;}")
                               .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR))
                               .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::SEPERATOR_COLOR)));
    m_content = new QWidget(area);
    column->addWidget(heading);
    column->addWidget(m_content);
    // The stretch takes the spare height, which keeps heading and content at the top.
    column->addStretch();
    AddContent(area);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}
