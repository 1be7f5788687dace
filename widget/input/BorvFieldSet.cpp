/*
 * Fills a field set and gives it the skin's measures. The stacked layout and the grid both read
 * margins and spacing through the same two helpers, so either kind of content gets equal
 * distances. SetWidets builds a layout inside the content widget the panel already has, while
 * InitFldset puts a caller's own widget in as the content.
 */
#include "widget/input/BorvFieldSet.h"

#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"

namespace BorvFieldSetFile {

// Read from the skin at each call; a layout copies the value when it is built and keeps it.
QMargins ContentMargins()
{
    return GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS);
}

int ContentSpacing()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING);
}

}  // namespace BorvFieldSetFile

BorvFieldSet::BorvFieldSet(QWidget *parent) : BorvPanel(parent)
{
    // The field-set rules select on this class: a title already polished as a plain panel's is
    // polished again now that it is one; one not polished yet is styled as a field set's at its
    // first polish.
    QPushButton *header = GetHeaderBtn();
    if (header->testAttribute(Qt::WA_WState_Polished)) {
        header->style()->unpolish(header);
        header->style()->polish(header);
    }
}

void BorvFieldSet::SetWidets(const QList<QWidget *> &widgets)
{
    // A widget holds one layout at a time, so this expects a content widget that has none yet.
    auto *layout = new QVBoxLayout(GetContentWidget());
    layout->setContentsMargins(BorvFieldSetFile::ContentMargins());
    layout->setSpacing(BorvFieldSetFile::ContentSpacing());
    for (QWidget *widget : widgets) {
        layout->addWidget(widget);
    }
    // The stretch takes the spare height, so the widgets stay together at the top.
    layout->addStretch(1);
    EnableAutoWidth(true);
    EnabledHfwSupport();
}

FieldSetGridLayout::FieldSetGridLayout(QWidget *parent) : QGridLayout(parent)
{
    setContentsMargins(BorvFieldSetFile::ContentMargins());
    setHorizontalSpacing(BorvFieldSetFile::ContentSpacing());
    setVerticalSpacing(BorvFieldSetFile::ContentSpacing());
}

void InitFldset(BorvFieldSet *fieldSet, QWidget *content, bool autoWidth)
{
    if (fieldSet == nullptr) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Field set for init is null.");
        return;
    }
    if (content == nullptr) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Content for field set is null.");
        return;
    }
    if (content == fieldSet->GetBodyWidget()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Content shoud not be field set's body widget.");
        return;
    }
    // Set before the test below, so content already in place gets the same policies and auto width
    // as content newly installed.
    content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    fieldSet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    fieldSet->EnableAutoWidth(autoWidth);
    if (content == fieldSet->GetContentWidget()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG,
                 "Content is already as field set's content widget, skip SetContentWidget");
        fieldSet->adjustSize();
        return;
    }
    fieldSet->SetContentWidget(content);
}
