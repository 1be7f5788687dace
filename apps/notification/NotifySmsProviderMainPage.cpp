/*
 * Builds the first step of the SMS provider wizard and guards the way to the second. The
 * constructor fills the name and URL fields from the given provider and commits them as the
 * baseline, so dirtiness means an edit made since the page opened. Validation hands the URL text
 * to the parameter page, which rebuilds its rows from it and in turn asks this page whether it is
 * dirty. The wizard ties both pages together and shows the parser's error codes.
 */
#include "apps/notification/NotifySmsProviderMainPage.h"

#include <QGridLayout>

#include "apps/notification/NotifySmsProviderParamPage.h"
#include "apps/notification/NotifySmsProviderWizard.h"
#include "strings/StrTable.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/label/BorvElideLabel.h"

namespace NotifySmsProviderMainPageFile {

constexpr int kNameMax = 32;
constexpr int kUrlMax = 500;
constexpr int kUrlHeight = 100;
// Equals the minimum widths of the grid's first two columns, 200 + 450.
constexpr int kNoteWidth = 650;

QString WithColon(const QString &text)
{
    return QStringLiteral("%1:").arg(text);
}

BorvElideLabel *WrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new BorvElideLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace NotifySmsProviderMainPageFile

NotifySmsProviderMainPage::NotifySmsProviderMainPage(ProviderMode mode, QStringList names,
                                                     const NotifySmsProviderInfo &provider,
                                                     NotifySmsProviderWizard *wizard)
    : m_names(std::move(names)), m_provider(provider), m_mode(mode), m_wizard(wizard)
{
    using namespace NotifySmsProviderMainPageFile;
    SetPageTitle(StrTable::LoadStr(StrTable::notification_sms_prov_desc));
    auto *content = new QWidget(this);
    // Lets a click on the empty area take the focus away from the input fields.
    content->setFocusPolicy(Qt::ClickFocus);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(5);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 450);
    grid->setColumnMinimumWidth(2, 40);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setRowStretch(5, 1);

    grid->addWidget(WrappedLabel(WithColon(StrTable::LoadStr(StrTable::notification_sms_prov_name)), content), 0, 0);
    m_name = new BorvLineEdit(content, VTYPE_NAME, false, kNameMax);
    m_name->SetKbdType(KBD_TYPE_NAME);
    m_name->SetUniqueTextList(m_names, true);
    m_name->setText(provider.name);
    // Committing after the text is set makes the stored name the baseline; without it the
    // prefilled text could count as an edit, and the parameter page would ignore the stored
    // template.
    m_name->CommitChange();
    grid->addWidget(m_name, 0, 1);

    grid->addWidget(WrappedLabel(StrTable::LoadStr(StrTable::notification_sms_prov_url_desc), content), 1, 0, 1, -1);
    BorvElideLabel *urlLabel =
        WrappedLabel(WithColon(StrTable::LoadStr(StrTable::notification_sms_prov_url) + QLatin1Char('*')), content);
    urlLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(urlLabel, 2, 0);
    m_url = new BorvTextEdit(content, TEXT_VTYPE_URL, false, kUrlMax);
    m_url->setFixedHeight(kUrlHeight);
    m_url->setPlainText(provider.fullUrl);
    m_url->CommitChange();
    grid->addWidget(m_url, 2, 1, 2, 1);

    // A text edit stripped of scroll bar, menu, selection and frame, so that it acts as a plain
    // label that can also break inside long words.
    auto *note = new BorvTextEdit(content, TEXT_VTYPE_NONE, true, 0);
    note->setReadOnly(true);
    note->setFixedWidth(kNoteWidth);
    note->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setContextMenuPolicy(Qt::NoContextMenu);
    note->setTextInteractionFlags(Qt::NoTextInteraction);
    // The cursor goes on the viewport because that child widget covers the visible text area.
    note->viewport()->setCursor(Qt::ArrowCursor);
    note->setStyleSheet(QStringLiteral(
        "QTextEdit { border: none; padding: 0px; color: #36434D; background: transparent; border-color: transparent; }"));
    note->setPlainText(NoteText());
    grid->addWidget(note, 5, 0, 1, -1);
    SetPageContent(content);
}

QString NotifySmsProviderMainPage::NoteText()
{
    return QStringLiteral("* ") + StrTable::LoadStr(StrTable::notification_sms_prov_note);
}

// Needs a wizard that already has its parameter page. The rows there are rebuilt on every call,
// even when a field turns out invalid, so categories picked earlier are lost.
WIZARD_VALIDATE_RESULT NotifySmsProviderMainPage::ValidatePage()
{
    const int code = m_wizard->GetParamPage()->Relayout(GetFullUrl());
    // Both results are taken before the test, so a bad name does not keep the URL from being
    // checked.
    const bool nameOk = m_name->Validate() == REASON_NONE;
    const bool urlOk = m_url->Validate() == TEXT_VALID;
    if (!nameOk || !urlOk) {
        return VALIDATE_INVALID;
    }
    // A parse error is reported only once both fields are valid; field errors take precedence.
    if (code == NotifySmsUrlTemplate::RESULT_OK) {
        return VALIDATE_PASS;
    }
    m_wizard->PrintErrorMsg(code);
    return VALIDATE_ERROR_SHOWN;
}

bool NotifySmsProviderMainPage::IsDirty() const
{
    return m_name->IsDirty() || m_url->IsDirty();
}

bool NotifySmsProviderMainPage::IsLegal() const
{
    return m_name->IsLegal() && m_url->IsLegal();
}

QString NotifySmsProviderMainPage::GetProviderName() const
{
    return m_name->text();
}

QString NotifySmsProviderMainPage::GetFullUrl() const
{
    return m_url->toPlainText();
}
