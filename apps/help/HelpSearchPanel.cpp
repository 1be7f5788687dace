/*
 * Takes a help search from keystroke to rows. Search shows the searching state and restarts a
 * single-shot timer; when it fires, the controller gets the latest keyword, and its SigSearchDone
 * comes back through SlotSearchDone to SearchCallback, which fills the model or shows that nothing
 * was found. ShowStyle decides which part is visible and sets the fixed height to match, so the
 * rows and the height have to be kept in step. A clicked row hands back the whole hit stored in
 * it.
 */
#include "apps/help/HelpSearchPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMovie>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/help/HelpAppController.h"
#include "apps/help/HelpReplies.h"
#include "apps/help/HelpSearchListDelegate.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/shadow/BorvWidgetShadow.h"

HelpSearchPanel::HelpSearchPanel(QWidget *reference, bool compact)
    : BorvFloatMenu(nullptr), m_compact(compact), m_reference(reference)
{
    setObjectName(QStringLiteral("HelpSearchPanel"));
    // A window of its own that floats under its search box: it goes with the box's window.
    if (reference)
        connect(reference, &QObject::destroyed, this, &QObject::deleteLater);
    Skin *skin = GetSkinInstance();
    // Begins with ";}" because it closes the HelpSearchPanel rule that the string below leaves
    // open.
    const QString tail =
        compact ? QStringLiteral(";}QListView{background: transparent; border: none;}")
                : QStringLiteral(";}QListView{background: transparent; border: none; font-size:20px;}");
    setStyleSheet(QStringLiteral("HelpSearchPanel{background: %1; border: 1px solid %2")
                      .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BUTTON_BACKGROUND_COLOR).name(),
                           skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_BORDER).name()) +
                  tail +
                  QStringLiteral(
                      "QLabel#HelpSearchTitleLabel{padding-left: 4px;}QLabel#HelpSearchingIcon{padding-left: "
                      "4px;}QLabel#HelpSearchNoResultLabel{padding-left: 4px;}"));
    setFixedSize(Width(), kResultsMaxHeight);
    new BorvWidgetShadow(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    m_title = new BorvElideLabel(StrTable::LoadStr(StrTable::vtry_common_search_results), this);
    m_title->setObjectName(QStringLiteral("HelpSearchTitleLabel"));
    m_list = new QListView(this);
    m_list->setMouseTracking(true);
    // A click reports its hit and leaves no mark on the row; the view emits clicked without a
    // selection too.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view takes ownership of neither its delegate nor its model, so both get a parent here.
    m_list->setItemDelegate(new HelpSearchListDelegate(m_list));
    m_model = new QStandardItemModel(this);
    m_list->setModel(m_model);
    connect(m_list, &QListView::clicked, this, &HelpSearchPanel::SlotItemClick);

    m_searching = new QWidget(this);
    auto *row = new QHBoxLayout(m_searching);
    row->setContentsMargins(0, 0, 0, 0);
    auto *spinner = new QLabel(m_searching);
    spinner->setObjectName(QStringLiteral("HelpSearchingIcon"));
    spinner->setFixedWidth(32);
    m_movie = new QMovie(SkinPathWithRatio(DpiUtils::GetImageDprReplacedPath(
                             skin->GetPath(SKIN_MODULE::GENERAL, SKIN_GENERAL::LOADING_GIF_M), 0)),
                         QByteArray(), this);
    spinner->setMovie(m_movie);
    row->addWidget(spinner);
    row->addWidget(new BorvElideLabel(StrTable::LoadStr(StrTable::vtry_common_searching), m_searching), 1);
    m_noResult = new BorvElideLabel(QStringLiteral("No Results"), this);
    m_noResult->setObjectName(QStringLiteral("HelpSearchNoResultLabel"));

    layout->addWidget(m_title);
    layout->addWidget(m_list);
    layout->addWidget(m_searching);
    layout->addWidget(m_noResult);
}

void HelpSearchPanel::SetController(HelpAppController *controller)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Help panel set controller, controller = [%p]",
             static_cast<void *>(controller));
    // Cuts off replies from the former controller. It also keeps a second call with the same
    // controller from connecting twice, which would handle each reply twice.
    if (m_controller) {
        disconnect(m_controller, nullptr, this, nullptr);
    }
    m_controller = controller;
    if (controller) {
        connect(controller, &HelpAppController::SigSearchDone, this, &HelpSearchPanel::SlotSearchDone);
    }
}

void HelpSearchPanel::Search(const QString &keyword, bool online)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Search help online with keyword = [%s]",
             keyword.toUtf8().constData());
    ShowStyle(STYLE_SEARCHING);
    m_keyword = keyword;
    m_online = online;
    // Created on the first search, so GetSearchTimer gives null before that and Clear has to test
    // for it.
    if (!m_searchTimer) {
        m_searchTimer = new QTimer(this);
        m_searchTimer->setSingleShot(true);
        m_searchTimer->setInterval(kSearchDelayMs);
        // Keyword and online flag are read when the timer fires, not when it starts: keys at 0,
        // 100 and 200 ms give one request at about 500 ms, with the last text. The controller may
        // be gone by then, which the QPointer shows as null.
        connect(m_searchTimer, &QTimer::timeout, this, [this] {
            if (m_controller) {
                m_controller->Search(m_keyword, m_online);
            }
        });
    }
    // Each key starts the wait again: the search goes out for the word, once.
    m_searchTimer->start();
}

// Leaves the style and the height as they are; the caller sets those or hides the panel.
void HelpSearchPanel::Clear()
{
    if (m_searchTimer) {
        m_searchTimer->stop();
    }
    m_model->removeRows(0, m_model->rowCount());
}

bool HelpSearchPanel::IsOnline() const
{
    return m_controller && m_controller->IsOnline();
}

// Before the first call the style is -1 and list, spinner and label are all unhidden, so a style
// has to be set before the panel is seen.
void HelpSearchPanel::ShowStyle(int style)
{
    m_style = style;
    m_list->setVisible(style == STYLE_RESULTS);
    m_searching->setVisible(style == STYLE_SEARCHING);
    m_noResult->setVisible(style == STYLE_NO_RESULT);
    if (style == STYLE_SEARCHING) {
        m_movie->start();
    } else {
        m_movie->stop();
    }
    // The results height depends on the model's row count at this moment; rows added later need
    // the size set again.
    setFixedSize(Width(), style == STYLE_RESULTS ? ResultsHeight() : kStateHeight);
}

int HelpSearchPanel::ResultsHeight() const
{
    // The style sheet sets the list's frame and the title's padding.
    ensurePolished();
    m_list->ensurePolished();
    m_title->ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    // With a 20 px title and no frame, 3 hits want 20 + 20 + 84 = 124 px. One hit wants 68 and
    // gets 84; 12 hits want 376 and get 360.
    const int wanted = margins.top() + margins.bottom() + m_title->sizeHint().height() +
                       2 * m_list->frameWidth() + m_model->rowCount() * kRowHeight;
    return qBound(kStateHeight, wanted, kResultsMaxHeight);
}

void HelpSearchPanel::SearchCallback(bool success, const Json::Value &data)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Search callback, success = [%d], response = [%s]",
             int(success), VTRYJson::WriteRedacted(data).c_str());
    Clear();
    // A failed search and a reply without usable hits both end as an empty list, and so as "No
    // Results".
    const QVariantList hits = success ? HelpReplies::ReadHits(data) : QVariantList();
    if (hits.isEmpty()) {
        ShowStyle(STYLE_NO_RESULT);
        return;
    }
    // The model is still empty here, so the height set now is only provisional; the last line of
    // this method sets the real one.
    ShowStyle(STYLE_RESULTS);
    QList<QStandardItem *> rows;
    rows.reserve(hits.size());
    for (const QVariant &value : hits) {
        const QVariantMap hit = value.toMap();
        const QString owner = hit.value(QStringLiteral("owner")).toString();
        auto *item = new QStandardItem(LoadStrIfColonExist(hit.value(QStringLiteral("title")).toString()));
        item->setData(HelpUtils::GetHelpIndexIcon(owner), Qt::DecorationRole);
        // Only the height matters, since the list view widens its rows to its own width.
        item->setData(QSize(0, kRowHeight), Qt::SizeHintRole);
        item->setData(HelpAppController::GetAppNameById(owner), kAppNameRole);
        // The whole hit is kept, with members the row doesn't show, because SlotItemClick has
        // nothing else to report from.
        item->setData(hit, kHitRole);
        item->setEditable(false);
        rows << item;
    }
    for (QStandardItem *item : rows) {
        // From here on the model owns the item, and the next Clear deletes it.
        m_model->appendRow(item);
    }
    // As tall as its hits, up to its most; the list scrolls beyond.
    setFixedSize(Width(), ResultsHeight());
}

void HelpSearchPanel::SlotItemClick(QModelIndex const &Index)
{
    // The map goes out by value, so it stays valid if a receiver clears the panel. Hiding the
    // panel is not done here.
    emit SigClicked(Index.data(kHitRole).toMap());
}

void HelpSearchPanel::SlotSearchDone(bool const &blSuccess, Json::Value const &jsonResponse)
{
    SearchCallback(blSuccess, jsonResponse);
}

// Does nothing without a parent widget or once the reference is gone.
void HelpSearchPanel::AdjustPos()
{
    QWidget *parent = parentWidget();
    if (!m_reference || !parent) {
        return;
    }
    // Puts the panel's right edge 1 px inside the reference's and its top 4 px below: a 654 px
    // panel under a 654 by 44 px box gets (-1, 48). The point goes through global coordinates
    // because the two may have different parents.
    const QPoint point(m_reference->width() - width() - 1, m_reference->height() + 4);
    move(parent->mapFromGlobal(m_reference->mapToGlobal(point)));
    KeepInDisplay(this, 0);
}

// A QWidget subclass gets the background and border of its style sheet only if it draws PE_Widget
// itself.
void HelpSearchPanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
