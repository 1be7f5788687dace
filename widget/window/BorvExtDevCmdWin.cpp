#include "widget/window/BorvExtDevCmdWin.h"

#include <QUrl>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/label/BorvNoteLabel.h"

namespace BorvExtDevCmdWinFile {
// The server's trigger call; %1 scheme, %2 "address:port", %3 event number, %4 the name of the
// event name parameter, %5 the event name (percent-encoded). Account and password stay
// placeholders for the user to fill in on the device.
const char kCommandTemplate[] = "%1://%2/webapi/entry.cgi?api=BORV.Vantory.ExternalEvent"
                                "&method=\"Trigger\"&version=1&eventId=%3&%4=\"%5\""
                                "&account=\"{account}\"&password=\"{password}\"";
// The optional parameter the note below the command names.
const char kEventNameParam[] = "eventName";
// The event name the command carries until the user changes it; %1 the event number.
const char kDefaultEventName[] = "This is external event%1";
// Between the window's name and the event's in the title, and in front of the note.
const char kTitleSeparator[] = " - ";
const char kNoteMark[] = "*";
}  // namespace BorvExtDevCmdWinFile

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
    using namespace BorvExtDevCmdWinFile;
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_ext_cmd_event) + QLatin1String(kTitleSeparator) +
             StrTable::LoadStr(StrTable::vtry_common_external_event) + QLatin1Char(' ') +
             QString::number(m_eventNumber));
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_text = new BorvTextEdit(content, TEXT_VTYPE_NONE, false, 0);
    m_text->setReadOnly(true);
    m_text->setMinimumSize(skin->GetSize(SKIN_MODULE::BORV_EXT_DEV_CMD_WIN, SKIN_BORV_EXT_DEV_CMD_WIN::URL_EDIT_SIZE));
    layout->addWidget(m_text, 1);
    QString optional = StrTable::LoadStr(StrTable::vtry_common_optional_param);
    optional.replace(QStringLiteral("{0}"), QLatin1String(kEventNameParam));
    auto *note = new BorvNoteLabel(content, QString());
    note->setTextFormat(Qt::RichText);
    note->setText(QLatin1String(kNoteMark) + optional);
    layout->addWidget(note);
    auto *credentials = new BorvNoteLabel(content, StrTable::LoadStr(StrTable::vtry_common_ext_cmd_cred_note));
    credentials->setObjectName(QStringLiteral("CredentialNote"));
    credentials->setWordWrap(true);
    layout->addWidget(credentials);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}

QString BorvExtDevCmdWin::BuildCommand(const QString &scheme, const QString &hostPart, int eventNumber)
{
    using namespace BorvExtDevCmdWinFile;
    const QString number = QString::number(eventNumber);
    const QString name =
        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(kDefaultEventName).arg(number)));
    // One pass: a replacement text is never scanned again.
    return QString::fromLatin1(kCommandTemplate)
        .arg(scheme, hostPart, number, QString::fromLatin1(kEventNameParam), name);
}

void BorvExtDevCmdWin::UpdateContent(int serverId)
{
    BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers) {
        return;
    }
    BorvServerInfo info;
    if (servers->GetServerInfo(serverId, info, true) != 0) {
        return;
    }
    const QString address = serverId == 0 ? GetRealLocalHostIp() : info.GetIp();
    const QString hostPart = address + QLatin1Char(':') + QString::number(info.GetPort());
    m_text->setText(BuildCommand(info.GetUrlScheme(), hostPart, m_eventNumber));
}
