/*
 * Shows, in a read-only field, the web API URL that triggers one external event on a server. The
 * event number is fixed at construction, where the window and its notes are built; the field stays
 * empty until UpdateContent looks up a server and hands its scheme, address and port to
 * BuildCommand. The window deletes itself on closing, so it has to live on the heap and a pointer
 * to it is dead afterwards.
 */
#include "widget/BorvExtDevCmdWin.h"

#include <QUrl>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvNoteLabel.h"
#include "widget/BorvTextEdit.h"

BorvExtDevCmdWin::BorvExtDevCmdWin(int eventNumber) : m_eventNumber(eventNumber)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
}

void BorvExtDevCmdWin::InitUi()
{
    const Skin *skin = GetSkinInstance();
    setFixedSize(skin->GetSize(SKIN_MODULE::BORV_EXT_DEV_CMD_WIN, SKIN_BORV_EXT_DEV_CMD_WIN::WIN_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_ext_cmd_event) + QStringLiteral(" - ") +
             StrTable::LoadStr(StrTable::vtry_common_external_event) +
             QStringLiteral(" %1").arg(m_eventNumber));
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_text = new BorvTextEdit(content, TEXT_VTYPE_NONE, false, 0);
    m_text->setReadOnly(true);
    m_text->setMinimumSize(skin->GetSize(SKIN_MODULE::BORV_EXT_DEV_CMD_WIN, SKIN_BORV_EXT_DEV_CMD_WIN::URL_EDIT_SIZE));
    layout->addWidget(m_text, 1);
    QString optional = StrTable::LoadStr(StrTable::vtry_common_optional_param);
    optional.replace(QStringLiteral("{0}"), QStringLiteral("eventName"));
    auto *note = new BorvNoteLabel(content, QString());
    note->setTextFormat(Qt::RichText);
    note->setText(QStringLiteral("*") + optional);
    layout->addWidget(note);
    auto *credentials = new BorvNoteLabel(content, StrTable::LoadStr(StrTable::vtry_common_ext_cmd_cred_note));
    credentials->setObjectName(QStringLiteral("CredentialNote"));
    credentials->setWordWrap(true);
    layout->addWidget(credentials);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    // The bottom button and the base window's close signal both end in close(), which is what
    // makes WA_DeleteOnClose destroy the window.
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}

QString BorvExtDevCmdWin::BuildCommand(const QString &scheme, const QString &hostPart, int eventNumber)
{
    const QString number = QString::number(eventNumber);
    // For event 3 this gives This%20is%20external%20event3; chained arg() calls would take the %20
    // for a place marker. The braces around account and password below stay in the result as
    // literal text.
    const QString name = QString::fromLatin1(
        QUrl::toPercentEncoding(QStringLiteral("This is external event%1").arg(number)));
    // One pass: a replacement text is never scanned again.
    return QStringLiteral("%1://%2/webapi/entry.cgi?api=BORV.Vantory.ExternalEvent"
                          "&method=\"Trigger\"&version=1&eventId=%3&eventName=\"%4\""
                          "&account=\"{account}\"&password=\"{password}\"")
        .arg(scheme, hostPart, number, name);
}

void BorvExtDevCmdWin::UpdateContent(int serverId)
{
    BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers) {
        return;
    }
    BorvServerInfo info;
    // On a failed lookup the field keeps the text it had.
    if (servers->GetServerInfo(serverId, info, true) != 0) {
        return;
    }
    // Id 0 takes its address from GetRealLocalHostIp(), but its scheme and port still come from
    // the looked-up entry, so the lookup above has to succeed for it too.
    const QString address = serverId == 0 ? GetRealLocalHostIp() : info.GetIp();
    const QString hostPart = address + QStringLiteral(":") + QString::number(info.GetPort());
    m_text->setText(BuildCommand(info.GetUrlScheme(), hostPart, m_eventNumber));
}
