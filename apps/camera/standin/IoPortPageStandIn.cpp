/*
 * Shows one text row per port and reports that there is nothing to save. The port count and the
 * port in use are only stored when set; CheckFieldNum turns them into rows and texts, and InitData
 * then shows the rows within the count. Both therefore have to run again after a change.
 */
#include "apps/camera/standin/IoPortPageStandIn.h"

#include <QLabel>
#include <QVBoxLayout>

#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "strings/StrTable.h"

namespace IoPortPageStandInFile {
constexpr int kWarning = 2;
constexpr int kWarningMs = 5000;
}  // namespace IoPortPageStandInFile

IoPortPageStandIn::IoPortPageStandIn(QWidget *parent, const QString &kind, const QString &helpPage)
    : QWidget(parent), m_kind(kind), m_helpPage(helpPage)
{
}

QString IoPortPageStandIn::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, m_helpPage);
}

void IoPortPageStandIn::InitUI()
{
    // A widget takes one layout, so repeated calls must do nothing.
    if (m_layout) {
        return;
    }
    m_layout = new QVBoxLayout(this);
    m_layout->setAlignment(Qt::AlignTop);
}

void IoPortPageStandIn::CheckFieldNum()
{
    InitUI();
    // Rows are only added: going from 4 ports to 2 keeps four labels, and InitData hides the last
    // two.
    while (m_rows.size() < m_portNum) {
        auto *row = new QLabel(this);
        m_layout->addWidget(row);
        m_rows << row;
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        QString text = QStringLiteral("%1 %2").arg(m_kind).arg(i + 1);
        // Ports count from 1, so an in-use port of 0 marks no row.
        if (i + 1 == m_inUsePort) {
            text += QStringLiteral(" *");
        }
        m_rows[i]->setText(text);
    }
}

void IoPortPageStandIn::HideAllFieldSets()
{
    for (QLabel *row : qAsConst(m_rows)) {
        row->hide();
    }
}

void IoPortPageStandIn::InitData()
{
    ++m_loads;
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->setVisible(i < m_portNum);
    }
}

void IoPortPageStandIn::Save()
{
    emit SigSetStatusWidget(IoPortPageStandInFile::kWarning, StrTable::LoadStr(StrTable::vtry_common_setting_nochange),
                            0, IoPortPageStandInFile::kWarningMs);
}

QStringList IoPortPageStandIn::GetRowTexts() const
{
    QStringList texts;
    // Skips rows left over from a larger port count.
    for (int i = 0; i < m_rows.size() && i < m_portNum; ++i) {
        texts << m_rows[i]->text();
    }
    return texts;
}
