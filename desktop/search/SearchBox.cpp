/*
 * Turns text typed into a taskbar panel into a server search for applications and lists the hits
 * under the field. Control runs from the text field through a typing timer to the web API store,
 * whose reply fills a list model; clicking a row starts the application and, if the record names
 * one, switches to a tab in its window. The panel shows one page at a time, a message or the list,
 * and its height is recomputed from that page and the model's row count. The model must therefore
 * be filled before the page is switched.
 */
#include "desktop/search/SearchBox.h"

#include <QHash>
#include <QListView>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/JsonQtModel.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/search/SearchListDelegate.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

namespace SearchBoxFile {
// The widths fit the left margin of 10 and right margin of 0: the list takes 340 - 10 = 330 and
// reaches the panel's right edge, while the field at 320 stops 10 short of it.
constexpr int kWidth = 340;
constexpr int kFieldWidth = 320;
constexpr int kFieldHeight = 28;
constexpr int kListWidth = 330;
constexpr int kListMaxHeight = 992;
constexpr int kLabelHeight = 28;
// Vertical space around the contents: top margin 10, gap below the field 10, bottom margin 10. It
// must change together with the margins and spacing set in InitUi.
constexpr int kChrome = 30;
const char kTabMark[] = "?fn=";

// A string-table key written with a colon between section and key.
QString Translate(QString key)
{
    // Every colon is replaced, so "app:title" is looked up as "app_title".
    key.replace(QLatin1Char(':'), QLatin1Char('_'));
    return StrTable::LoadStr(StrTable::LookupStrID(key));
}

// The text after the last "?fn=", empty without one.
QString TabClassName(const QString &id)
{
    // For "Foo?fn=Bar" the mark is found at 3 and the text from 3 + 4 = 7 on, "Bar", is returned.
    const int at = id.lastIndexOf(QLatin1String(kTabMark));
    return at < 0 ? QString() : id.mid(at + int(qstrlen(kTabMark)));
}
}  // namespace SearchBoxFile

// The order matters. InitUi clears the search field, which must not reach SlotSearchFieldChanged
// while there is no store yet, and InitSignal connects to the store that InitStore creates.
SearchBox::SearchBox(QWidget *parent, ScreenBase *screen) : TaskbarFloatPanel(parent, screen)
{
    m_typingTimer.setSingleShot(true);
    m_typingTimer.setInterval(kTypingMs);
    InitUi();
    InitStore();
    InitSignal();
}

SearchBox::~SearchBox()
{
    if (m_store) {
        m_store->AbortWebapi();
    }
}

void SearchBox::InitUi()
{
    using namespace SearchBoxFile;
    const Skin *skin = GetSkinInstance();
    new BorvWidgetShadow(this);
    setFixedWidth(kWidth);
    setMaximumHeight(kMaxHeight);
    // The style sheet below selects by this name, so the background applies to the panel and not
    // to its child widgets. Both strings must stay the same.
    setObjectName(QStringLiteral("SearchMainWidget"));
    setStyleSheet(QStringLiteral("QWidget#SearchMainWidget{background-color: ") +
                  skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR) + QStringLiteral(";}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 0, 10);
    column->setSpacing(0);
    m_searchField = new BorvFilterTextBar(this, false, VTYPE_NONE);
    m_searchField->setFixedSize(kFieldWidth, kFieldHeight);
    column->addWidget(m_searchField);
    column->addSpacing(10);

    m_contentStack = new QStackedWidget(this);
    m_messageLabel = new BorvElideLabel(m_contentStack);
    m_messageLabel->setMaximumWidth(kFieldWidth);
    m_messageLabel->setFixedHeight(kLabelHeight);
    m_listView = new QListView(m_contentStack);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_model = new QStandardItemModel(0, 1, m_listView);
    m_listView->setModel(m_model);
    m_delegate = new SearchListDelegate(m_listView);
    m_listView->setItemDelegate(m_delegate);
    m_listView->setFixedWidth(kListWidth);
    m_listView->setMaximumHeight(kListMaxHeight);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_listView->verticalScrollBar()->setSingleStep(SearchListDelegate::kRowHeight);
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    m_listView->setMouseTracking(true);
    m_listView->setFrameShape(QFrame::NoFrame);
    // The panel's height is set from its rows: no page may claim more than it is given.
    m_listView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_contentStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // The CONTENT_ constants are used directly as stack indexes, so the pages must be added in the
    // order of their values.
    m_contentStack->addWidget(m_messageLabel);
    m_contentStack->addWidget(m_listView);
    m_contentStack->setCurrentIndex(CONTENT_LIST);
    m_contentStack->hide();
    column->addWidget(m_contentStack);
    RetranslateUi();
    AdjustPanelHeight(true);
}

// Returns a configured store that has sent nothing yet; the caller owns it. The base parameters
// hold the fixed part of the request, SlotQuery supplies the text and language.
BorvWebApiStore *SearchBox::NewSearchStore()
{
    auto *store = new BorvWebApiStore();
    store->SetApi(QStringLiteral("BORV.Vantory.GlobalSearch"), QStringLiteral("Search"), 1);
    Json::Value base(Json::objectValue);
    base["action"] = "search";
    base["type"] = "app";
    store->SetBaseParams(base);
    store->SetStructure(QStringLiteral("items"), QString(), QStringLiteral("id"));
    store->SetCheckTotalProperty(false);
    store->SetFields(std::set<std::string>{"desc", "id", "owner", "title", "type"});
    store->Setup();
    return store;
}

void SearchBox::InitStore()
{
    m_store.reset(NewSearchStore());
}

void SearchBox::InitSignal()
{
    connect(m_searchField, &QLineEdit::textChanged, this, &SearchBox::SlotSearchFieldChanged);
    connect(&m_typingTimer, &QTimer::timeout, this, &SearchBox::SlotQuery);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &SearchBox::SlotQueryDone);
    connect(m_listView, &QListView::clicked, this, &SearchBox::SlotItemClick);
}

void SearchBox::RetranslateUi()
{
    // Clearing a field that holds text emits textChanged, which drops the running search and
    // collapses the panel, so results in the previous language don't stay on screen.
    m_searchField->clear();
    m_searchField->RetranslateUi();
}

void SearchBox::Abort()
{
    SetVisible(false);
    m_store->AbortWebapi();
}

// Each change restarts the timer, so typing "c", "ca", "cam" with pauses shorter than kTypingMs
// sends one query, for "cam". Emptying the field sends none and shrinks the panel to the field
// alone.
void SearchBox::SlotSearchFieldChanged(const QString &strKey)
{
    m_typingTimer.stop();
    if (!strKey.isEmpty()) {
        m_queryKey = strKey;
        m_typingTimer.start();
        return;
    }
    // A search already sent would bring the emptied results back.
    m_store->AbortWebapi();
    m_contentStack->hide();
    AdjustPanelHeight(true);
}

void SearchBox::SlotQuery()
{
    // Shown before the request goes out, and it stays until SlotQueryDone replaces it.
    UpdateContentWidget(CONTENT_MESSAGE, StrTable::LoadStr(StrTable::vtry_common_searching2));
    Json::Value params(Json::objectValue);
    params["query"] = m_queryKey.toStdString();
    params["lang"] = GetCurLanguage().toStdString();
    m_store->Load(params, nullptr);
}

// Rebuilds the model as one header row followed by a row per usable record, and returns the number
// of result rows without the header. Null records and those whose owner maps to no valid app are
// skipped: 5 records with one of each give 4 rows and a return value of 3. An empty list leaves
// the model empty, with no header.
int SearchBox::FillResultModel(QStandardItemModel *model, const RecordPtrList &records)
{
    using namespace SearchBoxFile;
    model->removeRows(0, model->rowCount());
    if (records.isEmpty()) {
        return 0;
    }
    auto *header = new QStandardItem(StrTable::LoadStr(StrTable::vtry_common_application));
    header->setData(true, SearchListDelegate::ROLE_HEADER);
    header->setEditable(false);
    model->appendRow(header);
    static const QRegularExpression ownerName(QStringLiteral("BORV\\.VTRY\\.App\\.(\\w+)\\.Instance"));
    // Results repeat their apps and keys: each is looked up once per reply.
    QHash<QString, QString> texts;
    QHash<QString, BORV_APP> types;
    QHash<int, QImage> icons;
    auto translate = [&texts](const QString &key) {
        auto it = texts.find(key);
        if (it == texts.end()) {
            it = texts.insert(key, Translate(key));
        }
        return it.value();
    };
    int results = 0;
    for (const QSharedPointer<Record> &record : records) {
        if (!record) {
            continue;
        }
        const QVariantMap map = VTRYJson::ToQVariant(record->data).toMap();
        const QString owner = map.value(QStringLiteral("owner")).toString();
        const QString id = map.value(QStringLiteral("id")).toString();
        auto known = types.find(owner);
        if (known == types.end()) {
            // "BORV.VTRY.App.Foo.Instance" becomes "Foo"; an owner of another form is passed on
            // unchanged. The replacement works on a copy because owner is still needed as the
            // cache key.
            const QString name = QString(owner).replace(ownerName, QStringLiteral("\\1"));
            known = types.insert(owner, BorvAppFactory::GetTypeByAppName(name));
        }
        const BORV_APP type = known.value();
        // Checked after caching, so an owner without a valid app is also resolved just once, and
        // before the icon is loaded.
        if (!AppUtils::IsValidApp(type)) {
            continue;
        }
        if (!icons.contains(type)) {
            icons.insert(type, QImage(BorvAppFactory::GetAppIconPath(type, 16)));
        }
        auto *item = new QStandardItem(translate(map.value(QStringLiteral("title")).toString()));
        item->setEditable(false);
        item->setData(icons.value(type), Qt::DecorationRole);
        item->setData(translate(map.value(QStringLiteral("desc")).toString()), Qt::ToolTipRole);
        // Only a result that points at a tab carries its application's name; for the others the
        // role holds an empty string.
        item->setData(id.contains(QLatin1String(kTabMark))
                          ? StrTable::LoadStr(BorvAppFactory::GetAppTooltipStringId(type))
                          : QString(),
                      SearchListDelegate::ROLE_APP_NAME);
        // SlotItemClick reads the id back from this map to find the tab.
        item->setData(map, SearchListDelegate::ROLE_RECORD);
        item->setData(int(type), SearchListDelegate::ROLE_APP_TYPE);
        model->appendRow(item);
        ++results;
    }
    return results;
}

void SearchBox::SlotQueryDone(const BorvWebApiStore *, const RecordPtrList &Records)
{
    if (Records.isEmpty()) {
        m_model->removeRows(0, m_model->rowCount());
        UpdateContentWidget(CONTENT_MESSAGE, StrTable::LoadStr(StrTable::vtry_common_no_search_result));
        return;
    }
    FillResultModel(m_model, Records);
    UpdateContentWidget(CONTENT_LIST, QString());
}

// Switches the page first, since AdjustPanelHeight measures whichever page is current, and shows
// the stack last. The text is used by the message page only. An unknown page is logged and the
// previous page stays current.
void SearchBox::UpdateContentWidget(int page, const QString &text)
{
    if (page == CONTENT_MESSAGE) {
        m_contentStack->setCurrentIndex(CONTENT_MESSAGE);
        m_messageLabel->setText(text);
    } else if (page == CONTENT_LIST) {
        m_contentStack->setCurrentIndex(CONTENT_LIST);
    } else {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_WARNING, "Content type not handle [%d].", page);
    }
    AdjustPanelHeight(false);
    m_contentStack->show();
}

// The field alone gives 28 + 30 = 58, and a message makes it 58 + 28 = 86. A list adds kRowHeight
// per model row, header included, so three results count as four rows.
void SearchBox::AdjustPanelHeight(bool onlySearchField)
{
    int height = m_searchField->height() + SearchBoxFile::kChrome;
    if (!onlySearchField) {
        if (m_contentStack->currentIndex() == CONTENT_MESSAGE) {
            height += m_messageLabel->height();
        } else if (m_contentStack->currentIndex() == CONTENT_LIST) {
            height += SearchListDelegate::kRowHeight * m_model->rowCount();
        }
    }
    // At the panel's maximum the list stops growing and scrolls.
    setFixedHeight(qMin(height, int(kMaxHeight)));
}

void SearchBox::SlotItemClick(const QModelIndex &index)
{
    // Row 0 is the header that FillResultModel puts first; it launches nothing.
    if (!index.isValid() || index.row() == 0) {
        return;
    }
    const BORV_APP type = BORV_APP(index.data(SearchListDelegate::ROLE_APP_TYPE).toInt());
    LaunchApp(type, 0, nullptr);
    // The index is still read after this, so hiding the panel must not clear or refill the model.
    SetVisible(false);
    WindowMgr *windows = WindowMgr::GetInstance();
    // Looked up after the launch so that a window it opened can be found; with several of this
    // type, the last in the list is used. Without a window or a tab widget the click ends with the
    // launch.
    const QList<BorvAppWindow *> open = windows ? windows->RetrieveAppListByType(type, 0) : QList<BorvAppWindow *>();
    BorvTabWidget *tabs = open.isEmpty() ? nullptr : open.last()->GetTabWidget();
    if (!tabs) {
        return;
    }
    const QString id = index.data(SearchListDelegate::ROLE_RECORD).toMap().value(QStringLiteral("id")).toString();
    if (id.contains(QLatin1String(SearchBoxFile::kTabMark))) {
        tabs->SwitchTabByJSClassName(SearchBoxFile::TabClassName(id));
    }
}

// A QWidget subclass doesn't paint a style sheet background by itself; drawing PE_Widget makes the
// colour set in InitUi appear.
void SearchBox::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// The text survives hiding, so the cursor returns to where hideEvent saved it and typing can go on
// from there.
void SearchBox::showEvent(QShowEvent *event)
{
    TaskbarFloatPanel::showEvent(event);
    m_searchField->setFocus();
    m_searchField->setCursorPosition(m_cursorPos);
}

void SearchBox::hideEvent(QHideEvent *event)
{
    TaskbarFloatPanel::hideEvent(event);
    m_cursorPos = m_searchField->cursorPosition();
}
