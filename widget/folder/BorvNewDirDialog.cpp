/*
 * Wires a single text field to a server request. Pressing OK runs SlotOk, which puts the text
 * through CheckFolderName and hands an accepted name, with the add path and the server id, to the
 * BorvDirAdder. Its answer comes back through SlotDirAdded or SlotDirAddFailed, and both repeat it
 * as the dialog's own signal before closing. SetAddPath must therefore be called before OK is
 * pressed, because the path is read at that moment.
 */
#include "widget/folder/BorvNewDirDialog.h"

#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/folder/BorvDirAdder.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"

BorvNewDirDialog::BorvNewDirDialog(int serverId) : m_serverId(serverId)
{
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_DIR_DIALOG,
                                              SKIN_BORV_DIR_DIALOG::NEW_FOLDER_DIALOG_MIN_SIZE));
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    InitUi();
}

void BorvNewDirDialog::InitUi()
{
    SetTitle(StrTable::LoadStr(StrTable::share_folder_create_folder));
    SetupBottomBar();
    InitContent();
}

// Cancel closes at once, while OK goes to SlotOk and leaves the window open until an answer
// arrives.
void BorvNewDirDialog::SetupBottomBar()
{
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &BorvNewDirDialog::SlotOk);
}

void BorvNewDirDialog::InitContent()
{
    m_content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->setSpacing(1);
    m_label = new BorvElideLabel(StrTable::LoadStr(StrTable::share_folder_enter_folder_name), m_content);
    m_nameField = new BorvLineEdit(m_content, VTYPE_NONE, true, -1);
    m_nameField->SetKbdType(KEYBOARD_ENABLE_TYPE(6));
    layout->addWidget(m_label);
    layout->addWidget(m_nameField);
    layout->addStretch();
    AddContent(m_content);
}

// Passes the first focus on to the name field so the user can type at once. The flag drops after
// that, so a later click on the window's background keeps the focus where the click put it.
void BorvNewDirDialog::focusInEvent(QFocusEvent *event)
{
    BorvWindow::focusInEvent(event);
    if (m_firstFocus) {
        m_firstFocus = false;
        m_nameField->setFocus(Qt::OtherFocusReason);
    }
}

void BorvNewDirDialog::SetAddPath(QString path)
{
    m_addPath = std::move(path);
}

// Creates the adder on first use and reuses it. The connections sit inside the null check because
// repeating them would deliver an answer more than once.
BorvDirAdder *BorvNewDirDialog::GetDirAdder()
{
    if (!m_adder) {
        m_adder = new BorvDirAdder(this);
        connect(m_adder, &BorvDirAdder::SigDirAdded, this, &BorvNewDirDialog::SlotDirAdded);
        connect(m_adder, &BorvDirAdder::SigDirAddFailed, this, &BorvNewDirDialog::SlotDirAddFailed);
    }
    return m_adder;
}

// The patterns are meant for exactMatch. The fixed strings refuse just that name, so "." is
// refused but "a.b" passes, and "@eadir" passes because of the case-sensitive match. The wildcards
// refuse a ":" or "/" anywhere and a leading "._".
QList<QRegExp> BorvNewDirDialog::GetInvalidFolderPatterns()
{
    return {QRegExp(QStringLiteral("@eaDir"), Qt::CaseSensitive, QRegExp::FixedString),
            QRegExp(QStringLiteral("."), Qt::CaseInsensitive, QRegExp::FixedString),
            QRegExp(QStringLiteral(".."), Qt::CaseInsensitive, QRegExp::FixedString),
            QRegExp(QStringLiteral("*:*"), Qt::CaseInsensitive, QRegExp::Wildcard),
            QRegExp(QStringLiteral("*/*"), Qt::CaseInsensitive, QRegExp::Wildcard),
            QRegExp(QStringLiteral("._*"), Qt::CaseInsensitive, QRegExp::Wildcard)};
}

QString BorvNewDirDialog::CheckFolderName(QString name)
{
    if (name.isEmpty()) {
        return StrTable::LoadStr(StrTable::share_folder_error_empty_name);
    }
    // QString::size counts UTF-16 units, so 242 pass, 243 fail, and a character outside the basic
    // plane counts as two.
    if (name.size() > 242) {
        return StrTable::LoadStr(StrTable::share_folder_error_long_path);
    }
    bool reserved = false;
    // The loop goes on after a match so that the log names each matching pattern: "._a:b" logs
    // both "*:*" and "._*" but gives one error text.
    for (const QRegExp &pattern : GetInvalidFolderPatterns()) {
        if (pattern.exactMatch(name)) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Invalid pattern '%s' match folder name '%s'",
                     qUtf8Printable(pattern.pattern()), qUtf8Printable(name));
            reserved = true;
        }
    }
    return reserved ? StrTable::LoadStr(StrTable::share_folder_error_reserved_name) : QString();
}

void BorvNewDirDialog::SlotOk()
{
    const QString name = m_nameField->text();
    const QString error = CheckFolderName(name);
    if (!error.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, error, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Folder name = '%s'", qUtf8Printable(name));
    // One press, one folder: OK waits for the server's answer.
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    GetDirAdder()->AddDir(m_addPath, name, m_serverId);
}

void BorvNewDirDialog::SlotDirAdded(QList<DirData> DirList)
{
    for (const DirData &dir : DirList) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Dir added, name = '%s'", qUtf8Printable(dir.name));
    }
    // Emitted before close(), so directly connected listeners run while the dialog is still open.
    emit SigDirAdded(DirList);
    close();
}

void BorvNewDirDialog::SlotDirAddFailed(QString strErrorMsg)
{
    emit SigDirAddFailed(strErrorMsg);
    close();
}
