/*
 * Shows a device's data definition in a window with one tab and can connect an input stream with
 * the settings as they stand on the page. The constructor copies the device row into m_record;
 * GetDeviceRecord lays the page's present keys over that copy, and SlotConnect hands the result to
 * the stream client. Closing goes through SlotCheckClose, which asks first if there are changes.
 */
#include "apps/transactions/standin/TransDeviceStandInWindow.h"

#include <QLabel>

#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvMsgWidget.h"
#include "widget/BorvTabWidget.h"

namespace TransDeviceStandInWindowFile {

// The connection settings of a device row, as the record names them.
struct RoleKey
{
    int role;
    const char *key;
};
// Numbers and texts are kept in two tables because they are converted differently. To add a
// setting to the record, add its role and key to the matching one.
const RoleKey kIntRoles[] = {{POS_IDX_ID, "id"},
                             {POS_IDX_CONNECTOR, "connector"},
                             {POS_IDX_PORT, "port"},
                             {POS_IDX_BAUDRATE, "baudrate"},
                             {POS_IDX_DATABITS, "databits"},
                             {POS_IDX_STOPBITS, "stopbits"},
                             {POS_IDX_PARITYCHECK, "paritycheck"},
                             {POS_IDX_FLOWCONTROL, "flowcontrol"},
                             {POS_IDX_TRANS_SOURCE, "trans_source"}};
const RoleKey kTextRoles[] = {{POS_IDX_NAME, "name"}, {POS_IDX_HOST, "host"}};

}  // namespace TransDeviceStandInWindowFile

TransDeviceStandInWindow::TransDeviceStandInWindow(const QModelIndex &device)
{
    using namespace TransDeviceStandInWindowFile;
    // Taken now: the list may reload its rows while the window is open.
    m_record = Json::Value(Json::objectValue);
    // A role without data ends up as 0 here and as an empty text below, so each key of both tables
    // is present in the record.
    for (const RoleKey &entry : kIntRoles)
        m_record[entry.key] = device.data(entry.role).toInt();
    for (const RoleKey &entry : kTextRoles)
        m_record[entry.key] = device.data(entry.role).toString().toStdString();
    // Closing deletes the window, so it must be created with new and a pointer to it is not valid
    // after close().
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::transactions_interim_edit_title)
                 .replace(QLatin1String("{0}"), device.data(POS_IDX_NAME).toString()));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::EDIT_WINDOW_SIZE));
    m_note = new QLabel(StrTable::LoadStr(StrTable::transactions_interim_edit_note), GetContent());
    m_note->setWordWrap(true);
    AddContent(m_note);
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->EnableDirtyCheck(false);
    AddContent(m_tabs);

    m_input = new TransInputStreamClient(this, device.data(POS_IDX_CRV_ID).toInt());
    m_definition = new TransWizardDefinitionPage(m_tabs->GetPageParent());
    // The page is given its stream client before the device is loaded into it.
    m_definition->SetInputStream(m_input);
    m_definition->InitItem(device);
    connect(m_definition, &TransWizardDefinitionPage::SigConnectBtnClicked, this,
            &TransDeviceStandInWindow::SlotConnect);
    AddPage(m_definition, StrTable::LoadStr(StrTable::transactions_def_tab));

    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    GetButton(BOTTOM_BTN_SAVE)->setEnabled(false);
    // The button only emits the window's own close signal, so both ways of closing pass the same
    // check for changes.
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &BorvBaseWindow::SigCloseClicked);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &TransDeviceStandInWindow::SlotCheckClose);
}

// Adds the page as a tab and, if it is also a BorvRevertable, registers it with the window. The
// cast goes sideways from QWidget to the other base class, so it has to be dynamic; a page without
// that base becomes a plain tab.
void TransDeviceStandInWindow::AddPage(QWidget *page, const QString &title)
{
    m_tabs->AddTab(page, title);
    if (auto *revertable = dynamic_cast<BorvRevertable *>(page))
        AddRevertable(revertable);
}

QString TransDeviceStandInWindow::GetNote() const
{
    return m_note->text();
}

// Works on a copy, so m_record keeps the values from the time of opening. Where both have a key,
// the page's value wins, which brings in edits that are not saved yet.
Json::Value TransDeviceStandInWindow::GetDeviceRecord()
{
    Json::Value device = m_record;
    Json::Value page(Json::objectValue);
    m_definition->FillParams(page);
    // The level is tested first so that the JSON text is built only when it will be logged.
    if (VTRY_LOG_ENABLED(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_DEBUG, "data definition of device %d: %s",
                 JsonIn(m_record, "id", 0), VTRYJson::Write(page, true).c_str());
    for (const std::string &key : page.getMemberNames())
        device[key] = page[key];
    return device;
}

void TransDeviceStandInWindow::SlotConnect()
{
    m_input->Connect(GetDeviceRecord());
}

// Without changes the window closes at once. Otherwise it stays open until Yes is clicked in the
// box; if no box could be shown, it simply stays open.
void TransDeviceStandInWindow::SlotCheckClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE))
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
}
