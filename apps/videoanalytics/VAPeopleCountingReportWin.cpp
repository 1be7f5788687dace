/*
 * Shows the people-counting report as chart or table, with a panel of choices on its left, and
 * exports it. The content is built on the first show; from then on a change of task, date,
 * interval, unit or view sends GetReport with the choices of that moment, and the reply fills the
 * view and is kept in m_lastReport for resizing and for the export picture. GetNoRecordDate runs
 * beside it and feeds the calendar's disabled days. An xlsx export is queued as a download at
 * once, while an html export first uploads a picture of the chart and queues the download when the
 * server has named the page.
 */
#include "apps/videoanalytics/VAPeopleCountingReportWin.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/log/LogDownloadWin.h"
#include "apps/videoanalytics/VAPeopleCountingReportCanvas.h"
#include "apps/videoanalytics/VAPeopleCountingReportTable.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/TextBound.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "skin/Skin.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace VAPeopleCountingReportWinFile {

const char kApi[] = "BORV.Vantory.IVA.Report";

// An empty indentation makes the writer put the whole value on one line, which suits the log.
QString Compact(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return QString::fromStdString(Json::writeString(builder, value));
}

// The unit lists of the three intervals: (template, unit word, value).
struct UnitEntry
{
    // %1 takes the translated word below, %2 the translated word for "unit"; InitDisplayFldSet
    // fills both in one arg call, so a percent sign inside a translation is not expanded again.
    const char *pattern;
    StrTable::StringID word;
    // Sent as "intervalUnit". The values run on from 0 to 6 across the three lists, so a value
    // also tells which list it came from.
    int value;
};

QList<UnitEntry> UnitEntries(int list)
{
    switch (list) {
    case 0:
        return {{"%1 (%2)", StrTable::vtry_common_time_hours, 0},
                {"4 %1 (%2)", StrTable::vtry_common_time_hours, 1},
                {"8 %1 (%2)", StrTable::vtry_common_time_hours, 2}};
    case 1:
        return {{"%1 (%2)", StrTable::vtry_common_time_days, 3}, {"%1 (%2)", StrTable::vtry_common_time_weeks, 4}};
    default:
        return {{"%1 (%2)", StrTable::vtry_common_time_months, 5}, {"%1 (%2)", StrTable::vtry_common_time_seasons, 6}};
    }
}

// Daily gives list 0, monthly 1, and whatever else 2, the same fallback as the default case of
// UnitEntries. The result also indexes m_unitLists.
int UnitListIndex(int interval)
{
    return interval == VAPeopleCountingReportWin::kIntervalDaily     ? 0
           : interval == VAPeopleCountingReportWin::kIntervalMonthly ? 1
                                                                     : 2;
}

// The combos must hold their entries before this call, since the width is measured from them. The
// set's final width is the larger of 190 and the widest combo's minimum width plus the content
// margins: a combo of 200 with margins of 10 and 10 gives 220.
BorvFieldSet *MakeFieldSet(QWidget *panel, StrTable::StringID title, const QList<QWidget *> &widgets)
{
    auto *set = new BorvFieldSet(panel);
    set->SetTitle(StrTable::LoadStr(title));
    set->SetWidets(widgets);
    // 190 wide, or wider where a choice's text would be cut (a longer language, a larger font).
    const QMargins margins = set->GetContentWidget()->layout()->contentsMargins();
    int width = 190;
    for (QWidget *widget : widgets) {
        if (auto *combo = qobject_cast<BorvComboBox *>(widget)) {
            // Applies the style sheet's font now; otherwise the metrics below could be those of
            // the default font.
            combo->ensurePolished();
            QString longest;
            for (int i = 0; i < combo->count(); ++i) {
                // Compares pixel widths, not character counts: in a proportional font a shorter
                // text can be the wider one.
                if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) >
                    combo->fontMetrics().horizontalAdvance(longest)) {
                    longest = combo->itemText(i);
                }
            }
            combo->KeepFaceTextWhole(longest, 0, false);
            // Read after KeepFaceTextWhole, which is given the longest text to keep whole.
            width = std::max(width, combo->minimumWidth() + margins.left() + margins.right());
        }
    }
    set->setFixedWidth(width);
    return set;
}

}  // namespace VAPeopleCountingReportWinFile

namespace VPRW = VAPeopleCountingReportWinFile;

// Sets up the frame alone; fields, chart and table come with the first showEvent. Closing deletes
// the object, so it has to be created with new, and a pointer kept elsewhere dangles after the
// close.
VAPeopleCountingReportWin::VAPeopleCountingReportWin() : BorvBaseWindow(WINDOW_MARGIN_TYPE(4), nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::PPL_REPORT_WIN_SIZE));
    resize(minimumSize());
    SetTitle(StrTable::LoadStr(StrTable::video_analytics_people_counting_report));
    // Centred on the desktop: placed below its anchor (the whole results tab) it would open
    // with its lower part off the screen.
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_CENTER, true);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}

VAPeopleCountingReportWin::~VAPeopleCountingReportWin() = default;

// ---- Rules --------------------------------------------------------------------------------------

qint64 VAPeopleCountingReportWin::DayTimestamp(const QDate &date)
{
    // Counts calendar days, so neither the local zone nor daylight saving enters: 2 January 1970
    // gives 86400. The zone travels separately as "timezone". An invalid date counts as 0 days and
    // gives 0.
    return QDate(1970, 1, 1).daysTo(date) * 86400;
}

// February 1970 gives 31 * 86400 + 43200 = 2721600. Noon of the 1st stays within the month when an
// offset between -12 and +14 hours is applied, where midnight would slip into the month before for
// a negative one.
qint64 VAPeopleCountingReportWin::MonthNoonTimestamp(int year, int month)
{
    return DayTimestamp(QDate(year, month, 1)) + 12 * 3600;
}

// Builds the parameters shared by GetReport and both exports, so a key added here reaches the
// report request and the download parameters alike.
Json::Value VAPeopleCountingReportWin::ReportParams(const QString &ids, int interval, int unit, const QDate &date,
                                                    int timezone)
{
    Json::Value params(Json::objectValue);
    params["ids"] = ids.toStdString();
    params["interval"] = interval;
    params["intervalUnit"] = unit;
    params["timestamp"] = Json::Int64(DayTimestamp(date));
    params["timezone"] = timezone;
    return params;
}

Json::Value VAPeopleCountingReportWin::NoRecordParams(const QString &ids, int year, int month, int timezone)
{
    Json::Value params(Json::objectValue);
    params["ids"] = ids.toStdString();
    params["timestamp"] = Json::Int64(MonthNoonTimestamp(year, month));
    params["timezone"] = timezone;
    return params;
}

// Returns false when "dayList" is no array; an empty array is a valid answer and returns true.
// Days are appended, so what the caller's list already holds stays.
bool VAPeopleCountingReportWin::ReadNoRecordDays(const Json::Value &data, QList<QDate> *days)
{
    const Json::Value &list = VTRYJson::MemberOrNull(data, "dayList");
    if (!list.isArray()) {
        return false;
    }
    int read = 0;
    for (const Json::Value &entry : list) {
        // Counts entries before looking at them, so skipped ones use up the limit too and the loop
        // stays bounded for a long reply of unusable entries.
        if (++read > kMaxNoRecordDays) {
            break;
        }
        if (!entry.isString()) {
            continue;
        }
        // Ten bytes are exactly MM/dd/yyyy, so a time behind the date is cut off: "02/01/1970
        // 00:00" reads as 1 February 1970. Text that does not parse is skipped without failing the
        // reply.
        const QDate date = QDate::fromString(QString::fromStdString(VTRYJson::Utf8Prefix(entry, 10)),
                                             QStringLiteral("MM/dd/yyyy"));
        if (date.isValid()) {
            days->append(date);
        }
    }
    return true;
}

QString VAPeopleCountingReportWin::ReadUploadFileName(const Json::Value &data)
{
    const std::string name = JsonInWhole(data, "filename", kMaxFileNameBytes);
    // Whole as decoded too: bytes that are no UTF-8 become three bytes each.
    const QString text = QString::fromStdString(name);
    // The limit is checked again on the decoded text because that is what FillDownloadParam
    // encodes and sends back. An empty result means no usable name, and UploadReportImgDataBack
    // treats it as a failed upload.
    return TextBound::Utf8Bytes(text) <= kMaxFileNameBytes ? text : QString();
}

// Returns an empty array for an empty picture and for one that would exceed the limit; ExportHtml
// reports both the same way.
QByteArray VAPeopleCountingReportWin::ImageDataUrl(const QByteArray &png)
{
    static const QByteArray prefix("data:image/png;base64,");
    // Base64 makes four bytes of every three.
    if (png.isEmpty() || prefix.size() + (png.size() + 2) / 3 * 4 > kMaxImageDataBytes) {
        return QByteArray();
    }
    return prefix + png.toBase64();
}

// The name on the user's side, such as qva_report_19700201-093005.xlsx; the server's name of an
// uploaded page goes into the parameters instead.
QString VAPeopleCountingReportWin::ExportFileName(const QDateTime &localNow, bool html)
{
    return QStringLiteral("qva_report_%1.%2")
        .arg(localNow.toString(QStringLiteral("yyyyMMdd-HHmmss")), html ? QStringLiteral("html") : QStringLiteral("xlsx"));
}

// In the order of the unit list, so the first value is the one ReloadIntervalUnit makes current:
// daily gives 0, 1, 2, monthly 3, 4 and any other interval 5, 6.
QList<int> VAPeopleCountingReportWin::UnitValuesFor(int interval)
{
    QList<int> values;
    for (const VPRW::UnitEntry &entry : VPRW::UnitEntries(VPRW::UnitListIndex(interval))) {
        values.append(entry.value);
    }
    return values;
}

void VAPeopleCountingReportWin::FillDownloadParam(Json::Value &params, const QString &filename,
                                                  int exportFileType) const
{
    // Replaces the whole value, so keys the caller set before are gone; add extra ones after this
    // call. The choices are read as they stand at the call.
    params = ReportParams(SelectedIds(), CurrentValue(m_interval), CurrentValue(m_unit), m_dateField->GetDate(),
                          VAUtils::ZoneOffsetMinutes());
    params["peopleMode"] = CurrentValue(m_peopleMode);
    params["filename"] = filename.toStdString();
    params["exportFileType"] = exportFileType;
}

int VAPeopleCountingReportWin::CurrentValue(const BorvComboBox *combo) const
{
    // Gives 0 while the combo is not built yet, so callers need no check of their own.
    return combo ? combo->GetCurrentData(0).toInt() : 0;
}

QString VAPeopleCountingReportWin::SelectedIds() const
{
    return m_taskField ? m_taskField->GetSelectedModesNumStr() : QString();
}

int VAPeopleCountingReportWin::GetRequestCount(const QString &method) const
{
    return m_requestCounts.value(method, 0);
}

Json::Value VAPeopleCountingReportWin::GetLastParams(const QString &method) const
{
    // A null value for a method that has not been sent.
    return m_lastParams.value(method);
}

// ---- Showing ------------------------------------------------------------------------------------

void VAPeopleCountingReportWin::showEvent(QShowEvent *event)
{
    BorvBaseWindow::showEvent(event);
    // A window that is hidden and shown again keeps its content and sends no new requests.
    if (m_initialised) {
        return;
    }
    InitUI();
    GetNoRecordDate();
    GetReportData();
    // Set last, so that resize events arriving while InitUI lays out the content are still ignored
    // by resizeEvent.
    m_initialised = true;
}

void VAPeopleCountingReportWin::resizeEvent(QResizeEvent *event)
{
    if (!m_initialised) {
        return;
    }
    BorvBaseWindow::resizeEvent(event);
    // The chart keeps its bars' layout on a resize, so the last report is passed again to have
    // them laid out at the new size. After a failure m_lastReport is null and the canvas redraws
    // its note and grid by itself. The table needs no such step.
    if (CurrentValue(m_reportType) == kReportTypeChart && !m_lastReport.isNull()) {
        m_canvas->SetReportData(m_lastReport);
        m_canvas->update();
    }
}

void VAPeopleCountingReportWin::InitUI()
{
    m_leftPanel = new QWidget(GetContent());
    InitSourceFldSet(m_leftPanel);
    InitDisplayFldSet(m_leftPanel);
    InitOperationFldSet(m_leftPanel);
    // 200 wide, 10 more than its field sets, which may grow to show their choices whole.
    const int sets = std::max({m_source->width(), m_display->width(), m_operation->width()});
    for (BorvFieldSet *set : {m_source, m_display, m_operation}) {
        set->setFixedWidth(sets);
    }
    m_leftPanel->setFixedWidth(sets + 10);
    auto *column = new QVBoxLayout(m_leftPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_source);
    column->addWidget(m_display);
    column->addWidget(m_operation);
    column->addStretch();

    auto *shadow = new QWidget(GetContent());
    shadow->setStyleSheet(
        QStringLiteral("QWidget{background-color: transparent; border-image: url(%1);}")
            .arg(DpiUtils::GetImageDprReplacedPath(QStringLiteral(":/ux/images/%x/shadow/shadow_left.png"), 0)));
    shadow->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::SHADOW_LEFT_WIDTH));

    m_stack = new QStackedWidget(GetContent());
    m_canvas = new VAPeopleCountingReportCanvas(m_stack);
    m_table = new VAPeopleCountingReportTable(m_stack);
    m_stack->addWidget(m_canvas);
    m_stack->addWidget(m_table);
    m_stack->setCurrentWidget(m_canvas);

    QBoxLayout *row = GetContentLayout(QBoxLayout::LeftToRight);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_leftPanel);
    row->addWidget(shadow);
    row->addWidget(m_stack, 1);

    connect(m_table, &VAPeopleCountingReportTable::SigRefresh, this, &VAPeopleCountingReportWin::GetReportData);
    // Has to come last: it writes to the canvas and disables inputs that all three field sets have
    // created.
    CheckEmptyStyle();
}

void VAPeopleCountingReportWin::InitSourceFldSet(QWidget *panel)
{
    m_taskField = new BorvMultiSelectField(panel);
    m_dateField = new BorvDateField(panel);
    BorvDatePicker *picker = m_dateField->GetDatePicker();
    picker->SetDefaultDisableAllDates(true);
    m_dateField->Reset();
    m_source = VPRW::MakeFieldSet(panel, StrTable::vtry_common_source, {m_taskField, m_dateField});

    // Ticking tasks sends nothing while the menu is open; FullUpdate asks once, when it closes.
    connect(m_taskField, &BorvMultiSelectField::SigFloatMenuHide, this, &VAPeopleCountingReportWin::FullUpdate);
    connect(m_dateField, &BorvDateField::SigDateChanged, this, [this](QDate) {
        // The change is committed before GetReportData, which reads the date back from the field
        // with GetDate.
        m_dateField->CommitChange();
        m_dateField->Revert();
        GetReportData();
    });
    // Paging to another month asks for that month's days without records; the report stays as it
    // is.
    connect(picker, &BorvDatePicker::SigPageChanged, this, &VAPeopleCountingReportWin::GetNoRecordDate);
    connect(picker, &BorvFloatMenu::SigFloatMenuHide, m_dateField, [this] { m_dateField->Revert(); });
    InitCmbPplSource();
}

void VAPeopleCountingReportWin::InitCmbPplSource()
{
    // Outside the analytics app window there is no task cache: as good as no task.
    const VATaskData *tasks = VAUtils::GetAppStore(this);
    const QList<QPair<QString, int>> people = tasks ? tasks->GetPplNameIdList(false) : QList<QPair<QString, int>>();
    if (people.isEmpty()) {
        m_taskField->MenuAddModeAll(StrTable::video_analytics_no_available_task);
        m_taskField->SetEmptyText(StrTable::LoadStr(StrTable::video_analytics_no_available_task));
        m_taskField->setText(StrTable::LoadStr(StrTable::video_analytics_no_available_task));
        // m_taskCount is not raised on this path, and CheckEmptyStyle and GetReportDataBack take
        // that as the sign to keep inputs and export disabled.
        return;
    }
    m_taskField->MenuAddModeAll(StrTable::vtry_common_common_all);
    m_taskField->MenuAddSeparator();
    m_taskCount = people.size();
    QList<int> ids;
    for (const auto &task : people) {
        // The list holds (name, id) pairs while the menu takes the id first.
        m_taskField->MenuAddMode(task.second, task.first);
        ids.append(task.second);
    }
    m_taskField->Setup();
    // All tasks start selected. Committing that selection makes it the state IsDirty compares
    // with, so closing the menu unchanged asks for nothing.
    m_taskField->SetMode(ids);
    m_taskField->CommitChange();
}

void VAPeopleCountingReportWin::InitDisplayFldSet(QWidget *panel)
{
    m_reportType = new BorvComboBox(panel);
    m_reportType->addItem(StrTable::LoadStr(StrTable::video_analytics_histogram), kReportTypeChart);
    m_reportType->addItem(StrTable::LoadStr(StrTable::video_analytics_table), kReportTypeTable);
    m_interval = new BorvComboBox(panel);
    m_interval->addItem(StrTable::LoadStr(StrTable::edge_storage_daily), kIntervalDaily);
    m_interval->addItem(StrTable::LoadStr(StrTable::vtry_common_monthly), kIntervalMonthly);
    m_interval->addItem(StrTable::LoadStr(StrTable::vtry_common_yearly), kIntervalYearly);
    m_unit = new BorvComboBox(panel);
    for (int list = 0; list < 3; ++list) {
        // Owned by the window, not by the combo: QComboBox deletes a replaced model that is its
        // own child, and these lists are swapped back and forth.
        m_unitLists[list] = new QStandardItemModel(this);
        for (const VPRW::UnitEntry &entry : VPRW::UnitEntries(list)) {
            auto *item = new QStandardItem(QString::fromLatin1(entry.pattern)
                                               .arg(StrTable::LoadStr(entry.word),
                                                    StrTable::LoadStr(StrTable::vtry_common_common_unit)));
            item->setData(entry.value, Qt::UserRole);
            m_unitLists[list]->appendRow(item);
        }
    }
    m_unit->setModel(m_unitLists[0]);
    m_unit->setCurrentIndex(0);
    m_peopleMode = new BorvComboBox(panel);
    m_peopleMode->addItem(StrTable::LoadStr(StrTable::video_analytics_enter_exit_people_number), 0);
    m_peopleMode->addItem(StrTable::LoadStr(StrTable::video_analytics_enter_people_number), 1);
    m_peopleMode->addItem(StrTable::LoadStr(StrTable::video_analytics_exit_people_number), 2);
    for (BorvComboBox *combo : {m_reportType, m_interval, m_peopleMode}) {
        combo->setCurrentIndex(0);
    }
    m_display = VPRW::MakeFieldSet(panel, StrTable::vtry_common_display, {m_reportType, m_interval, m_unit, m_peopleMode});

    // One report per change of interval: the unit list follows it without asking on its own.
    connect(m_interval, &QComboBox::currentTextChanged, this, [this] {
        ReloadIntervalUnit();
        GetReportData();
    });
    connect(m_reportType, &QComboBox::currentTextChanged, this, &VAPeopleCountingReportWin::UpdateReportType);
    connect(m_unit, &QComboBox::currentTextChanged, this, &VAPeopleCountingReportWin::GetReportData);
    connect(m_peopleMode, &QComboBox::currentTextChanged, this, &VAPeopleCountingReportWin::UpdatePeopleMode);
}

void VAPeopleCountingReportWin::InitOperationFldSet(QWidget *panel)
{
    m_export = new BorvButton(StrTable::LoadStr(StrTable::video_analytics_export), panel);
    m_export->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_operation = VPRW::MakeFieldSet(panel, StrTable::vtry_common_operation, {m_export});
    connect(m_export, &QAbstractButton::clicked, this, &VAPeopleCountingReportWin::Export);
}

// ---- Choices ------------------------------------------------------------------------------------

void VAPeopleCountingReportWin::ReloadIntervalUnit()
{
    QStandardItemModel *list = m_unitLists[VPRW::UnitListIndex(CurrentValue(m_interval))];
    // Keeps the chosen unit when the list does not change. Otherwise the first entry becomes
    // current: from daily with unit 2 to monthly, the next request carries unit 3.
    if (m_unit->model() == list) {
        return;
    }
    // A new list makes its first entry current; the interval's change asks for the report.
    const QSignalBlocker blocker(m_unit);
    m_unit->setModel(list);
    m_unit->setCurrentIndex(0);
}

// The choice of counts affects the chart alone, so it is disabled for the table. The views are not
// switched here: GetReportDataBack does that when the reply comes, so the old view stays until
// then.
void VAPeopleCountingReportWin::UpdateReportType()
{
    m_peopleMode->setEnabled(CurrentValue(m_reportType) == kReportTypeChart && m_taskCount > 0);
    GetReportData();
}

// Needs no request, as a report holds both counts. The repaint is asked for here because the
// canvas's SetPeopleMode leaves it to the caller.
void VAPeopleCountingReportWin::UpdatePeopleMode()
{
    const int mode = CurrentValue(m_peopleMode);
    if (CurrentValue(m_reportType) != kReportTypeChart) {
        m_table->SetPeopleMode(mode);
        m_table->update();
    } else {
        m_canvas->SetPeopleMode(mode);
        m_canvas->update();
    }
}

void VAPeopleCountingReportWin::FullUpdate()
{
    // Committed at the end of this method, so the next close of the menu is measured against the
    // selection that was just requested.
    if (!m_taskField->IsDirty()) {
        return;
    }
    GetNoRecordDate();
    GetReportData();
    m_taskField->CommitChange();
}

void VAPeopleCountingReportWin::CheckEmptyStyle()
{
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "PPl task count:%d", m_taskCount);
    if (m_taskCount > 0) {
        return;
    }
    // The chart says so too until the server's (empty) report comes.
    m_canvas->SetErrorReport(StrTable::LoadStr(StrTable::video_analytics_no_available_task));
    // Disabling the inputs does not hold back the first requests: showEvent still sends them, with
    // whatever ids SelectedIds gives.
    for (QWidget *input : std::initializer_list<QWidget *>{m_taskField, m_dateField, m_reportType, m_interval, m_unit,
                                                           m_peopleMode, m_export}) {
        input->setEnabled(false);
    }
}

// ---- Requests -----------------------------------------------------------------------------------

int VAPeopleCountingReportWin::Send(const QString &method, const Json::Value &params,
                                    void (VAPeopleCountingReportWin::*back)(bool, const Json::Value &,
                                                                            const Json::Value &,
                                                                            QSharedPointer<Destructible>))
{
    // Count and parameters are recorded before sending, so GetRequestCount and GetLastParams cover
    // requests that fail as well.
    ++m_requestCounts[method];
    m_lastParams[method] = params;
    // The adapter ties the reply to this window and the given member function; the shared pointer
    // owns it, so there is nothing to delete here.
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<VAPeopleCountingReportWin>(this, back));
    return SendWebApi(QString::fromLatin1(VPRW::kApi), method, 1, GetAppCrvId(this), params,
                      QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void VAPeopleCountingReportWin::GetReportData()
{
    // Nothing is sent before InitUI has reached the stack, since the reply writes to the stack,
    // the chart and the table.
    if (!m_stack) {
        return;
    }
    const Json::Value params = ReportParams(SelectedIds(), CurrentValue(m_interval), CurrentValue(m_unit),
                                            m_dateField->GetDate(), VAUtils::ZoneOffsetMinutes());
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "GetReport %s", qPrintable(VPRW::Compact(params)));
    Send(QStringLiteral("GetReport"), params, &VAPeopleCountingReportWin::GetReportDataBack);
}

void VAPeopleCountingReportWin::GetReportDataBack(bool ok, const Json::Value &data, const Json::Value &,
                                                  QSharedPointer<Destructible>)
{
    // Export saves the report shown: there is none to save after a failure.
    m_export->setEnabled(ok && m_taskCount > 0);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to get report.");
        // Numbers of an older report would read as this one's: both views go empty and the
        // chart names the failure until a report comes.
        m_lastReport = Json::Value();
        m_table->SetReportData(Json::Value());
        m_canvas->SetErrorReport(StrTable::LoadStr(StrTable::vtry_common_error_system));
        m_stack->setCurrentWidget(m_canvas);
        return;
    }
    // Goes by the view chosen when the reply arrives, not by the one chosen when it was asked for.
    // The hidden chart is normally left unfilled; PaintExportImage passes it the report when it
    // needs it.
    if (CurrentValue(m_reportType) != kReportTypeChart) {
        m_stack->setCurrentWidget(m_table);
        m_table->SetReportData(data);
        if (!m_canvas->GetErrorNote().isEmpty()) {
            // The failure is over: the chart behind the table no longer says so.
            m_canvas->SetReportData(data);
        }
    } else {
        m_stack->setCurrentWidget(m_canvas);
        m_canvas->SetReportData(data);
    }
    // Carries the chosen counts to the view now showing and repaints it, which SetReportData of
    // the canvas does not do. A mode set while the other view was up reaches this one here.
    UpdatePeopleMode();
    m_lastReport = data;
}

void VAPeopleCountingReportWin::GetNoRecordDate()
{
    if (!m_dateField) {
        return;
    }
    // Asks for the month the calendar shows, which need not be the month of the chosen date.
    const BorvDatePicker *picker = m_dateField->GetDatePicker();
    const Json::Value params =
        NoRecordParams(SelectedIds(), picker->GetShownYear(), picker->GetShownMonth(), VAUtils::ZoneOffsetMinutes());
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "GetNoRecordDate %s", qPrintable(VPRW::Compact(params)));
    Send(QStringLiteral("GetNoRecordDate"), params, &VAPeopleCountingReportWin::GetNoRecordDateBack);
}

void VAPeopleCountingReportWin::GetNoRecordDateBack(bool ok, const Json::Value &data, const Json::Value &,
                                                    QSharedPointer<Destructible>)
{
    // A failed or malformed reply leaves the calendar's disabled days as they were, and no message
    // box is shown.
    if (!ok) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to get no record date.");
        return;
    }
    QList<QDate> days;
    if (!ReadNoRecordDays(data, &days)) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Invalid json responses.");
        return;
    }
    m_dateField->GetDatePicker()->SetDisabledDates(days, -1, 3);
}

// ---- Export -------------------------------------------------------------------------------------

void VAPeopleCountingReportWin::Export()
{
    BorvAppWindow *app = GetApp();
    auto *window = new LogDownloadWin(app, this, StrTable::LoadStr(StrTable::video_analytics_download_report_tip));
    window->ShowAsModalWindow(this);
}

void VAPeopleCountingReportWin::SlotConfirmDownload(const QString &strFileType)
{
    // Any type other than "html" is exported as xlsx.
    if (strFileType == QLatin1String("html")) {
        ExportHtml();
    } else {
        ExportXlsx();
    }
}

void VAPeopleCountingReportWin::InsertDownload(const QString &localName, const Json::Value &params)
{
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_ANALYTICS_REPORT;
    info.m_CrvId = GetAppCrvId(this);
    info.m_FileName = localName;
    // A fixed figure, not a size measured from this report.
    info.m_FileSizeByte = kExpectedExportBytes;
    info.m_JsonParams = params;
    // Without a download manager the export ends here, with nothing queued.
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
        downloads->InsertTask(info);
    }
}

void VAPeopleCountingReportWin::ExportXlsx()
{
    Json::Value params;
    // No server file name is needed: the parameters alone describe the report, so no upload comes
    // first.
    FillDownloadParam(params, QString(), kExportExcel);
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Export %s", qPrintable(VPRW::Compact(params)));
    InsertDownload(ExportFileName(QDateTime::currentDateTime(), false), params);
}

// Tasks "Door A" and "Door B" give "Door A, Door B  |  date  |  interval, unit  |  counts".
QString VAPeopleCountingReportWin::ExportCaption(const QStringList &tasks, const QString &date, const QString &interval,
                                                const QString &unit, const QString &peopleMode)
{
    return QStringList{tasks.join(QStringLiteral(", ")), date, interval + QStringLiteral(", ") + unit, peopleMode}
        .join(QStringLiteral("  |  "));
}

QString VAPeopleCountingReportWin::GetExportCaption() const
{
    return ExportCaption(m_taskField->GetSelectedModesStrList(), m_dateField->text(), m_interval->currentText(),
                         m_unit->currentText(), m_peopleMode->currentText());
}

QImage VAPeopleCountingReportWin::PaintExportImage()
{
    // A saved page is read away from this window: a line above the chart says which tasks, day,
    // interval and count it shows.
    const QString caption = GetExportCaption();
    QFont font = m_canvas->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int margin = 8;
    const int band = metrics.height() + 2 * margin;
    // Wide enough for both chart and caption: a canvas of 800 with a caption of 900 gives 900 + 2
    // * 8 = 916, and the strip right of the chart stays white.
    const int width = std::max(m_canvas->width(), metrics.horizontalAdvance(caption) + 2 * margin);
    QImage image(width, m_canvas->height() + band, QImage::Format_ARGB32);
    // A page shows the picture on white: a transparent one would take the page's colour.
    image.fill(Qt::white);
    // While the table is up the chart may hold an older report or none, so it gets the last one
    // and the chosen counts before it is painted. In chart mode it already has both.
    if (CurrentValue(m_reportType) != kReportTypeChart) {
        if (!m_lastReport.isNull()) {
            m_canvas->SetReportData(m_lastReport);
        }
        m_canvas->SetPeopleMode(CurrentValue(m_peopleMode));
    }
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(margin, margin, width - 2 * margin, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     caption);
    // Moves the origin below the caption, because the canvas paints from its own top left corner.
    painter.translate(0, band);
    m_canvas->Paint(painter);
    return image;
}

void VAPeopleCountingReportWin::ExportHtml()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is not checked on its own: with no bytes written, png stays empty,
    // ImageDataUrl returns nothing and the message below appears.
    PaintExportImage().save(&buffer, "PNG");
    const QByteArray url = ImageDataUrl(png);
    if (url.isEmpty()) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Report picture of %d bytes not sent", png.size());
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    Json::Value params(Json::objectValue);
    params["rawData"] = url.toStdString();
    // The export goes on in UploadReportImgDataBack; until the server answers, no download is
    // queued.
    Send(QStringLiteral("UploadReportImgData"), params, &VAPeopleCountingReportWin::UploadReportImgDataBack);
}

void VAPeopleCountingReportWin::UploadReportImgDataBack(bool ok, const Json::Value &data, const Json::Value &,
                                                        QSharedPointer<Destructible>)
{
    const QString filename = ok ? ReadUploadFileName(data) : QString();
    if (filename.isEmpty()) {
        // Without the server's name of the page there is nothing to download.
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to upload the report picture");
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    Json::Value params;
    // The server's name goes into the parameters to identify the uploaded page, while the download
    // is saved under a local name made from the current time.
    FillDownloadParam(params, filename, kExportHtml);
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Export %s", qPrintable(VPRW::Compact(params)));
    InsertDownload(ExportFileName(QDateTime::currentDateTime(), true), params);
}
