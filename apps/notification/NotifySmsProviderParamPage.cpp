/*
 * Turns a sample URL into one row per parameter, each with a combo box for its category, and turns
 * the chosen categories back into a template. Relayout does the first half: it discards the old
 * rows, parses the URL and preselects categories from the stored template where that still
 * applies. CreateTemplate does the second half and relies on the parser still holding the items of
 * the last Relayout, in the same order as the boxes.
 */
#include "apps/notification/NotifySmsProviderParamPage.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QVBoxLayout>

#include "apps/notification/NotifySmsProviderMainPage.h"
#include "apps/notification/NotifySmsProviderWizard.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/label/BorvElideLabel.h"

namespace NotifySmsProviderParamPageFile {

constexpr int kLabelWidth = 260;
constexpr int kBoxWidth = 280;

// A single arg call does not rescan the inserted text, so percent escapes in a URL value survive:
// "a=b%20c" becomes "a=b%20c:".
QString WithColon(const QString &text)
{
    return QStringLiteral("%1:").arg(text);
}

}  // namespace NotifySmsProviderParamPageFile

// Only the description is laid out here; parameter rows appear with the first Relayout.
NotifySmsProviderParamPage::NotifySmsProviderParamPage(ProviderMode mode, const NotifySmsProviderInfo &provider,
                                                       NotifySmsProviderWizard *wizard)
    : m_mode(mode), m_wizard(wizard), m_provider(provider)
{
    SetPageTitle(StrTable::LoadStr(StrTable::notification_sms_prov_param));
    InitForm();
    InitUi();
}

void NotifySmsProviderParamPage::InitForm()
{
    // The order must follow the category numbers, because a combo box index is used directly as
    // the category.
    m_categoryTexts = QStringList{StrTable::LoadStr(StrTable::vtry_common_account_user_name),
                                  StrTable::LoadStr(StrTable::vtry_common_password),
                                  StrTable::LoadStr(StrTable::notification_sms_cat_phone),
                                  StrTable::LoadStr(StrTable::notification_sms_cat_content),
                                  StrTable::LoadStr(StrTable::options_others)};
    // The two maps are inverses, which needs a distinct placeholder per category. The last
    // category, others, has none and serves as the fallback for unknown values.
    for (int c = NotifySmsUrlTemplate::CATEGORY_USER; c < NotifySmsUrlTemplate::CATEGORY_OTHERS; ++c) {
        m_placeholderOf.insert(c, NotifySmsUrlTemplate::Placeholder(c));
        m_categoryOf.insert(NotifySmsUrlTemplate::Placeholder(c), c);
    }
}

void NotifySmsProviderParamPage::InitUi()
{
    using namespace NotifySmsProviderParamPageFile;
    m_content = new QWidget(this);
    m_grid = new QGridLayout(m_content);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setVerticalSpacing(4);
    m_grid->setHorizontalSpacing(5);
    m_grid->setColumnMinimumWidth(0, kLabelWidth);
    m_grid->setColumnMinimumWidth(1, kBoxWidth);
    m_grid->setColumnStretch(2, 1);
    m_grid->setRowStretch(12, 1);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *desc = new BorvElideLabel(WithColon(StrTable::LoadStr(StrTable::notification_sms_prov_select)), m_content);
    desc->setWordWrap(true);
    m_grid->addWidget(desc, 0, 0, 1, -1);
    SetPageContent(m_content);
}

// Replaces the whole content widget instead of emptying the grid. The box list must be cleared
// with it, since the boxes are children of the old widget and their pointers would dangle.
void NotifySmsProviderParamPage::ClearForm()
{
    m_tplItems.clear();
    m_boxes.clear();
    if (m_content) {
        // Deletion waits for the event loop, so the old rows are hidden at once.
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    InitUi();
}

int NotifySmsProviderParamPage::ParseUrl(const QString &url)
{
    return m_parser.ParseUrl(url);
}

// Appends to the list, so ClearForm has to run first or items of an earlier template would shift
// the positions.
int NotifySmsProviderParamPage::ParseTpl(const QString &tpl)
{
    m_tplItems.append(NotifySmsUrlTemplate::ParseTemplateItems(tpl));
    return 0;
}

// Returns the parser's code. On failure the old rows are already gone and the page shows just its
// description.
int NotifySmsProviderParamPage::Relayout(const QString &url)
{
    using namespace NotifySmsProviderParamPageFile;
    NotifySmsProviderMainPage *main = m_wizard ? m_wizard->GetMainPage() : nullptr;
    const bool dirty = main && main->IsDirty();
    m_url = url;
    ClearForm();
    // The stored template is used only in edit mode with the first page unchanged; otherwise each
    // row starts as others.
    const bool stored = !dirty && m_mode == PROVIDER_MODE_EDIT;
    if (stored) {
        ParseTpl(m_provider.template_);
    }
    const int code = ParseUrl(url);
    if (code != NotifySmsUrlTemplate::RESULT_OK) {
        return code;
    }
    const QList<PairKeyValue> &items = m_parser.GetItems();
    for (int i = 0; i < items.size(); ++i) {
        const QString text = WithColon(items[i].key + QLatin1Char('=') + items[i].value);
        auto *label = new BorvElideLabel(text, m_content);
        const QFontMetrics metrics(label->font());
        // Text wider than 260 pixels is cut with an ellipsis, and the tooltip keeps it whole.
        if (metrics.horizontalAdvance(text) > kLabelWidth) {
            label->setToolTip(text);
            label->setText(metrics.elidedText(text, Qt::ElideRight, kLabelWidth));
        }
        auto *box = new BorvComboBox(m_content);
        box->addItems(m_categoryTexts);
        int category = NotifySmsUrlTemplate::CATEGORY_OTHERS;
        // Template and URL are matched by position and key together. If item 2 is "to" in the URL
        // but "from" in the template, or the template has fewer items, the row stays at others.
        if (stored && i < m_tplItems.size() && m_tplItems[i].key == items[i].key) {
            category = m_categoryOf.value(m_tplItems[i].value, NotifySmsUrlTemplate::CATEGORY_OTHERS);
        }
        box->setCurrentIndex(category);
        // Makes the preselected category the baseline, so IsDirty reports only what the user
        // changes afterwards.
        box->CommitChange();
        // Row 0 holds the description, so item 0 goes to row 1.
        m_grid->addWidget(label, i + 1, 0);
        m_grid->addWidget(box, i + 1, 1);
        m_boxes.append(box);
    }
    return NotifySmsUrlTemplate::RESULT_OK;
}

// Passes one category per box in row order. Template and separator are copied only on success, so
// a rejected choice leaves the previous values in place.
int NotifySmsProviderParamPage::CreateTemplate()
{
    QList<int> categories;
    for (BorvComboBox *box : m_boxes) {
        categories.append(box->currentIndex());
    }
    const int code = m_parser.CreateTemplate(categories);
    if (code == NotifySmsUrlTemplate::RESULT_OK) {
        m_template = m_parser.GetTemplate();
        m_separator = m_parser.GetSeparator();
    }
    return code;
}

// False when there are no rows.
bool NotifySmsProviderParamPage::IsDirty() const
{
    for (BorvComboBox *box : m_boxes) {
        if (box->IsDirty()) {
            return true;
        }
    }
    return false;
}
