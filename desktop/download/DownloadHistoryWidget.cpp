/*
 * Shows the download history as a table, newest record first, with a button bar and a context menu
 * that share their commands. Load rewrites all rows from the history; between loads a timer
 * refreshes speed, time left and progress of running tasks, and status signals update single rows.
 * The name cell carries the task id and the status cell the status number, and the commands read
 * these rather than the visible text. Pausing, resuming and removing go to the download manager,
 * never straight to the model.
 */
#include "desktop/download/DownloadHistoryWidget.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTime>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <map>
#include <memory>

#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/download/DownloadHistoryDialog.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "platform/FileManagerShow.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/itemview/BorvHeaderView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/window/MainDialogBase.h"

namespace DownloadHistoryWidgetFile {
const int kRefreshMs = 500;
const int kMinWidth = 1140;
const int kMinHeight = 660;
const int kButtonSize = 28;

// One button of the bar. The slot is kept as SLOT() text, which Qt looks up only when connecting:
// a renamed slot still compiles, and its button then does nothing but log a warning at run time.
struct ButtonRow
{
    DownloadHistoryWidget::DH_BTN kind;
    const char *objectName;
    StrTable::StringID tip;
    const char *slot;
};

// The order here is the order of the buttons in the bar.
const ButtonRow kButtons[] = {
    {DownloadHistoryWidget::DH_BTN_PAUSE, "BtnPause", StrTable::vtry_client_download_btn_pause, SLOT(SlotPauseSelected())},
    {DownloadHistoryWidget::DH_BTN_RESUME, "BtnResume", StrTable::vtry_client_download_btn_resume,
     SLOT(SlotResumeSelected())},
    {DownloadHistoryWidget::DH_BTN_OPEN_FOLDER, "BtnOpenDownloadFolder", StrTable::vtry_client_upgrade_open_download_dir,
     SLOT(SlotOpenSelectedDownloadFolder())},
    {DownloadHistoryWidget::DH_BTN_REMOVE, "BtnRemove", StrTable::camera_group_camera_group_remove_camera,
     SLOT(SlotRemoveSelected())},
    {DownloadHistoryWidget::DH_BTN_CLEAR, "BtnClearCompleted", StrTable::vtry_client_download_tip_clear,
     SLOT(SlotClearCompletedAndCanceledItems())},
};

bool IsSignedIn()
{
    const MainDialogBase *dialog = GetMainDialog();
    return dialog && dialog->IsUserSignIn();
}

// Tells which tasks have moving figures. Waiting and paused ones are not live, so refresh ticks
// leave their cells alone.
bool IsLive(int status)
{
    return status == DOWNLOAD_TASK_DOWNLOADING || status == DOWNLOAD_TASK_FINISHING;
}

DownloadHistoryMgr *History()
{
    return FileDownloadMgr::GetHistoryMgr();
}

// Indexed by ProgressShown::unit, so the number of entries and the unit limit of 4 in ShowProgress
// must change together.
const StrTable::StringID kSizeUnits[] = {StrTable::vtry_common_size_byte, StrTable::vtry_common_size_kb,
                                         StrTable::vtry_common_size_mb, StrTable::vtry_common_size_gb,
                                         StrTable::vtry_common_size_tb};

// What a progress cell shows: the percentage done and the total rounded into its unit.
struct ProgressShown
{
    int percent = 0;
    qint64 value = 0;
    int unit = 0;
    bool operator==(const ProgressShown &other) const
    {
        return percent == other.percent && value == other.value && unit == other.unit;
    }
};

// The percentage is cut, not rounded: 999 of 1000 bytes is 99.9 and shows 99, so 100 is not shown
// early. An unknown total (0 or less) gives 0 percent of 0 in the smallest unit.
ProgressShown ShowProgress(qint64 done, qint64 total)
{
    ProgressShown shown;
    if (total > 0) {
        const double exact = double(done) / double(total) * 100.0;
        shown.percent = exact >= 100.0 ? 100 : exact <= 0.0 ? 0 : int(exact);
    }
    shown.value = total > 0 ? total : 0;
    // Each step rounds to the nearest whole unit. 2500000 bytes become (2500000 + 512) / 1024 =
    // 2441, then (2441 + 512) / 1024 = 2 in unit 2, megabytes. Rounding can also carry over:
    // 1048064 bytes become 1024, which goes round once more and ends as 1 MB. Beyond the last unit
    // the number just grows.
    while (shown.value >= 1024 && shown.unit < 4) {
        shown.value = (shown.value + 512) / 1024;
        ++shown.unit;
    }
    return shown;
}

QString FormatProgress(const ProgressShown &shown, const QString &unitName)
{
    return QString::number(shown.percent) + QLatin1String("% (") + QString::number(shown.value) +
           QLatin1Char(' ') + unitName + QLatin1Char(')');
}

void FillStatusItem(QStandardItem *item, int shown, const QString &text, const QColor &colour)
{
    item->setText(text);
    item->setToolTip(text);
    // Without a colour of its own the cell keeps the table's text colour.
    if (colour.isValid())
        item->setForeground(QBrush(colour));
    else
        item->setData(QVariant(), Qt::ForegroundRole);
    // StatusFromIndex reads this number back, so the commands do not depend on the translated
    // text.
    item->setData(shown, DownloadHistoryWidget::kStatusRole);
    item->setTextAlignment(Qt::AlignCenter);
}

// The part of a record's progress cell shown at load: the done size of a finished or paused
// download (false for the others, whose cell stays empty until a refresh tick fills it).
bool LoadedProgress(const DownloadInfo &info, qint64 &done)
{
    // A finishing task counts as fully written, so its cell shows 100 percent.
    if (info.m_Status == DOWNLOAD_TASK_COMPLETED || info.m_Status == DOWNLOAD_TASK_FINISHING) {
        done = info.m_FileSizeByte;
        return true;
    }
    if (info.m_Status == DOWNLOAD_TASK_PAUSED) {
        done = info.GetCurFileSize();
        return true;
    }
    return false;
}

// A name cell's look, the same for every record of one file type: alignment and icon.
void FillNameKind(QStandardItem *item, int fileType)
{
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QPixmap icon = DownloadHistoryWidget::IconOfFileType(fileType);
    if (!icon.isNull())
        item->setData(icon, Qt::DecorationRole);
}

// A name cell's record: the file name as text and tooltip, and the task id.
void FillNameOf(QStandardItem *item, const DownloadInfo &info)
{
    item->setText(info.m_FileName);
    item->setToolTip(info.m_FileName);
    // RowWithId and IdAtRow find a record through this id; row numbers are no substitute, as they
    // shift with every new download.
    item->setData(info.m_TaskId, DownloadHistoryWidget::kIdRole);
}

// The cells a load of thousands of rows writes, looked up once per load: a status cell per
// status, a name cell per file type, an empty centred cell and an empty cell are copied into the
// rows (their data is shared until a cell changes), the unit names are read once, and rows of the
// same size share one progress text. A reload writes into the cells the rows already have: no
// cell is deleted or made again but for the rows the list gains or loses.
// A cell a load writes, which a later load can write again in place.
class Cell : public QStandardItem
{
public:
    // The subclass is needed because QStandardItem keeps its copy constructor and assignment
    // protected.
    Cell() = default;
    Cell(const Cell &other) : QStandardItem(other) {}
    // Returns a Cell and not a plain QStandardItem, so that Place recognises the copy by its
    // dynamic_cast at the next load and writes into it again.
    QStandardItem *clone() const override { return new Cell(*this); }
    // The other cell's data, shared until one of them changes.
    void Assign(const Cell &other) { QStandardItem::operator=(other); }
};

class RowBuilder
{
public:
    // Prepares one status cell for each number from 0 to FINISHING, so texts and colours are
    // looked up once per load and not once per row. The model must outlive the builder, which
    // keeps only a pointer to it.
    explicit RowBuilder(QStandardItemModel *model) : m_Model(model)
    {
        for (int status = 0; status < kStatusCount; ++status) {
            m_Status[status].reset(new Cell());
            FillStatusItem(m_Status[status].get(), status, DownloadHistoryWidget::StatusText(status),
                           DownloadHistoryWidget::StatusColor(status));
        }
        m_Centred.setTextAlignment(Qt::AlignCenter);
        for (int unit = 0; unit < 5; ++unit)
            m_Units[unit] = StrTable::LoadStr(kSizeUnits[unit]);
    }

    // The row of one record, every cell written.
    void Row(int row, const DownloadInfo &info)
    {
        using W = DownloadHistoryWidget;
        Name(row, info);
        // Time left and speed start blank for each record; the UpdateSpeed call at the end of Load
        // fills them for running tasks.
        Place(row, W::COL_TIME_LEFT, m_Centred);
        Place(row, W::COL_SPEED, m_Centred);
        Progress(row, info);
        const int status = info.m_Status;
        // The status becomes an array index below, so a number outside the known range is shown as
        // 0, a cell without text.
        const int shown = status >= DOWNLOAD_TASK_NONE && status <= DOWNLOAD_TASK_FINISHING ? status : 0;
        Place(row, W::COL_STATUS, *m_Status[shown]);
        Place(row, W::COL_PATH, m_Plain)->setText(info.m_DownloadPath);
        Place(row, W::COL_ACCOUNT, m_Plain)->setText(info.m_Account);
        Place(row, W::COL_HOST, m_Plain)->setText(info.m_Host);
    }

private:
    // FINISHING is taken as the highest status. One added above it would be shown as 0 until this
    // count, the test in Row and the one in SetStatusItemData are extended.
    static const int kStatusCount = DOWNLOAD_TASK_FINISHING + 1;

    // The cell at row and column as a copy of cell: the one there rewritten, else a new one.
    QStandardItem *Place(int row, int column, const Cell &cell)
    {
        // The cast gives null both for an empty position and for an item of another class. In both
        // cases a new cell is set, which the model then owns, deleting whatever stood there.
        if (auto *kept = dynamic_cast<Cell *>(m_Model->item(row, column))) {
            kept->Assign(cell);
            return kept;
        }
        QStandardItem *made = cell.clone();
        m_Model->setItem(row, column, made);
        return made;
    }

    // The name cell starts from one prepared cell per file type (alignment and icon).
    void Name(int row, const DownloadInfo &info)
    {
        // The map makes an empty pointer for a file type met for the first time; the test below
        // fills it, so the icon is looked up once per type and load.
        std::unique_ptr<Cell> &kind = m_Names[info.m_FileType];
        if (!kind) {
            kind.reset(new Cell());
            FillNameKind(kind.get(), info.m_FileType);
        }
        FillNameOf(Place(row, DownloadHistoryWidget::COL_NAME, *kind), info);
    }

    void Progress(int row, const DownloadInfo &info)
    {
        qint64 done = 0;
        if (!LoadedProgress(info, done)) {
            Place(row, DownloadHistoryWidget::COL_PROGRESS, m_Plain);
            return;
        }
        const ProgressShown shown = ShowProgress(done, info.m_FileSizeByte);
        // Neighbouring rows often show the same text, so only the last one is kept. m_HasLast is
        // needed because a first row of unknown size gives 0, 0, 0, which equals the default
        // m_Last and would otherwise get an empty text.
        if (!m_HasLast || !(shown == m_Last)) {
            m_Last = shown;
            m_LastText = FormatProgress(shown, m_Units[shown.unit]);
            m_HasLast = true;
        }
        QStandardItem *item = Place(row, DownloadHistoryWidget::COL_PROGRESS, m_Centred);
        item->setText(m_LastText);
        item->setToolTip(m_LastText);
    }

    QStandardItemModel *m_Model;
    std::unique_ptr<Cell> m_Status[kStatusCount];
    Cell m_Centred;
    const Cell m_Plain;
    std::map<int, std::unique_ptr<Cell>> m_Names;
    QString m_Units[5];
    bool m_HasLast = false;
    ProgressShown m_Last;
    QString m_LastText;
};
}  // namespace DownloadHistoryWidgetFile

using namespace DownloadHistoryWidgetFile;

// Builds the table, fills it and then follows the manager's signals. InitUi must come before Load,
// which writes into the table. Without a manager the list is still shown, but nothing refreshes it
// by itself.
DownloadHistoryWidget::DownloadHistoryWidget(QWidget *parent) : QWidget(parent)
{
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setMinimumSize(kMinWidth, kMinHeight);
    InitUi();
    Load();
    m_Timer.setInterval(kRefreshMs);
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance()) {
        connect(manager, &FileDownloadMgr::SigStatusChanged, this, &DownloadHistoryWidget::UpdateStatus);
        connect(manager, &FileDownloadMgr::SigNewTaskCreated, this, &DownloadHistoryWidget::Load);
        // Slots run in the order they were connected, so this comes after Load. If the UpdateSpeed
        // inside Load found no unfinished task yet and stopped the timer, it is started again
        // here, and the next tick decides anew.
        connect(manager, &FileDownloadMgr::SigNewTaskCreated, &m_Timer, QOverload<>::of(&QTimer::start));
        connect(manager, &FileDownloadMgr::SigDisplayRefresh, this, &DownloadHistoryWidget::Load);
        connect(manager, &FileDownloadMgr::SigAllNonPausedTaskFinished, &m_Timer, &QTimer::stop);
    }
    connect(&m_Timer, &QTimer::timeout, this, &DownloadHistoryWidget::UpdateSpeed);
}

DownloadHistoryWidget::~DownloadHistoryWidget() = default;

// The open window is searched for among the top-level widgets and not remembered, since it deletes
// itself when closed and a kept pointer would dangle. After the loop the pointer is null unless a
// cast succeeded, because each failed cast resets it.
DownloadHistoryDialog *DownloadHistoryWidget::ShowAndRaise()
{
    DownloadHistoryDialog *dialog = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        dialog = qobject_cast<DownloadHistoryDialog *>(top);
        if (dialog)
            break;
    }
    if (!dialog) {
        dialog = new DownloadHistoryDialog();
        // Only a new window is placed; one already open stays where the user moved it.
        dialog->PlaceOnDesktop();
    }
    // Only the minimised bit is taken away, so a window state such as maximised survives.
    dialog->setWindowState((dialog->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    dialog->show();
    dialog->raise();
    return dialog;
}

// ---- building ------------------------------------------------------------------------------

void DownloadHistoryWidget::InitUi()
{
    // The buttons come first: InitTable passes them to the context menu from m_Buttons, where they
    // would still be null.
    InitButtons();
    InitTable();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pButtonBar);
    layout->addWidget(m_pTable);
}

void DownloadHistoryWidget::InitButtons()
{
    m_pButtonBar = new BorvButtonBar(this);
    for (const ButtonRow &row : kButtons) {
        auto *button = new BorvFlatButton(m_pButtonBar);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setObjectName(QLatin1String(row.objectName));
        button->setToolTip(StrTable::LoadStr(row.tip));
        connect(button, SIGNAL(clicked()), this, row.slot);
        m_Buttons.insert(row.kind, button);
        m_pButtonBar->AddButton(button);
    }
}

void DownloadHistoryWidget::InitTable()
{
    m_pTable = CreateGridBorvTable(this, true);
    auto *header = new BorvHeaderView(Qt::Horizontal, m_pTable);
    m_pModel = new QStandardItemModel(0, COL_COUNT, m_pTable);
    const StrTable::StringID headers[] = {StrTable::watermark_header_filename, StrTable::vtry_client_download_time_left,
                                          StrTable::camera_speed, StrTable::vtry_common_progress,
                                          StrTable::vtry_common_status};
    for (int column = 0; column < 5; ++column)
        m_pModel->setHeaderData(column, Qt::Horizontal, StrTable::LoadStr(headers[column]), Qt::EditRole);
    m_pTable->setModel(m_pModel);
    m_pTable->setHorizontalHeader(header);
    m_pTable->SetItemDelegate(new BorvTableDelegate(m_pTable));
    m_pTable->SetMouseResizable(true, {COL_PATH, COL_ACCOUNT, COL_HOST});
    // The shares add up to 1140, the widget's least width, so at that width they can be read as
    // pixels.
    const int stretch[] = {516, 162, 114, 168, 180};
    for (int column = 0; column < 5; ++column)
        m_pTable->SetColumnStretch(column, stretch[column]);
    // The hidden columns hold folder, account and host. FolderCommandPath and OpenCommandPath take
    // the folder from there, so the columns must stay filled although nobody sees them.
    for (int column = COL_PATH; column < COL_COUNT; ++column)
        m_pTable->SetColumnVisible(column, false);
    m_pTable->SetSelectedBehavior(SLOT(SlotUpdateUi()), this);
    m_pTable->SetDblClickBehavior(SLOT(SlotOpenFile()), this);
    // setModel gives the view a new selection model, so this connection has to follow it; setting
    // another model later would leave it tied to the old one.
    connect(m_pTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DownloadHistoryWidget::SlotUpdateUi);

    m_pTable->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Opening a file has no button in the bar, so this entry gets a condition where the others get
    // their button. It holds for exactly one selected, completed row.
    m_pTable->AddContextMenuItem(StrTable::vtry_common_common_open, SLOT(SlotOpenFile()),
                                 std::function<bool()>([this] { return !OpenCommandPath().isEmpty(); }), this);
    m_pTable->AddContextMenuItem(StrTable::vtry_client_download_btn_pause, SLOT(SlotPauseSelected()),
                                 m_Buttons.value(DH_BTN_PAUSE), this);
    m_pTable->AddContextMenuItem(StrTable::vtry_client_download_btn_resume, SLOT(SlotResumeSelected()),
                                 m_Buttons.value(DH_BTN_RESUME), this);
    m_pTable->AddContextMenuSeparator();
    m_pTable->AddContextMenuItem(StrTable::vtry_client_upgrade_open_download_dir,
                                 SLOT(SlotOpenSelectedDownloadFolder()), m_Buttons.value(DH_BTN_OPEN_FOLDER), this);
    m_pTable->AddContextMenuItem(StrTable::camera_group_camera_group_remove_camera, SLOT(SlotRemoveSelected()),
                                 m_Buttons.value(DH_BTN_REMOVE), this);
    m_pTable->AddContextMenuItem(StrTable::vtry_client_download_tip_clear,
                                 SLOT(SlotClearCompletedAndCanceledItems()), m_Buttons.value(DH_BTN_CLEAR), this);
}

// ---- cells ---------------------------------------------------------------------------------

QPixmap DownloadHistoryWidget::IconOfFileType(int fileType)
{
    // One image per app type for every row and reload (a list holds thousands of rows).
    static QHash<int, QPixmap> icons;
    // The cache goes by app and not by file type, so file types of the same app share one image. A
    // negative app means the type has no icon.
    const int app = FileDownloadMgr::AppTypeOfFileType(fileType);
    if (app < 0)
        return QPixmap();
    const auto found = icons.constFind(app);
    if (found != icons.constEnd())
        return found.value();
    // An image 32 pixels wide gets the ratio 32 / 16 = 2 and is drawn 16 wide. One that cannot be
    // loaded is cached as a null pixmap: the row then shows no icon, and loading is not tried
    // again.
    QImage image(BorvAppFactory::GetAppIconPath(BORV_APP(app), 16));
    // The image of a denser screen keeps its 16-pixel size on the screen.
    if (image.width() > 16)
        image.setDevicePixelRatio(image.width() / 16.0);
    const QPixmap icon = QPixmap::fromImage(image);
    icons.insert(app, icon);
    return icon;
}

// Uses the same helpers as RowBuilder, so a cell made singly looks like a loaded one. The caller
// owns the item until a model takes it.
QStandardItem *DownloadHistoryWidget::CreateNameStdItem(const DownloadInfo &info)
{
    auto *item = new QStandardItem();
    FillNameKind(item, info.m_FileType);
    FillNameOf(item, info);
    return item;
}

QStandardItem *DownloadHistoryWidget::CreateProgressStdItem(const DownloadInfo &info)
{
    auto *item = new QStandardItem();
    qint64 done = 0;
    if (LoadedProgress(info, done))
        SetProgressItemData(item, done, info.m_FileSizeByte);
    return item;
}

QStandardItem *DownloadHistoryWidget::CreateStatusStdItem(const DownloadInfo &info)
{
    auto *item = new QStandardItem();
    SetStatusItemData(item, DOWNLOAD_TASK_STATUS(info.m_Status));
    return item;
}

// Finishing reads as downloading, so the user sees one continuous step. A status without a text of
// its own, such as none, gives an empty cell.
QString DownloadHistoryWidget::StatusText(int status)
{
    switch (status) {
    case DOWNLOAD_TASK_WAITING:
        return StrTable::LoadStr(StrTable::localdisplay_volume_status_waiting);
    case DOWNLOAD_TASK_COMPLETED:
        return StrTable::LoadStr(StrTable::vtry_client_download_task_finished);
    case DOWNLOAD_TASK_DOWNLOADING:
    case DOWNLOAD_TASK_FINISHING:
        return StrTable::LoadStr(StrTable::vtry_client_download_task_downloading);
    case DOWNLOAD_TASK_PAUSED:
        return StrTable::LoadStr(StrTable::vtry_client_download_task_paused);
    case DOWNLOAD_TASK_CANCELED:
        return StrTable::LoadStr(StrTable::vtry_client_download_task_canceled);
    case DOWNLOAD_TASK_FAILED:
        return StrTable::LoadStr(StrTable::edge_storage_task_failed);
    default:
        return QString();
    }
}

// An invalid colour is a real answer here: waiting, paused and unknown statuses keep the table's
// own text colour, which FillStatusItem restores when it gets one.
QColor DownloadHistoryWidget::StatusColor(int status)
{
    int key = -1;
    switch (status) {
    case DOWNLOAD_TASK_COMPLETED:
        key = SKIN_GENERAL::SECONDARY_TEXT_COLOR;
        break;
    case DOWNLOAD_TASK_DOWNLOADING:
    case DOWNLOAD_TASK_FINISHING:
        key = SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR;
        break;
    case DOWNLOAD_TASK_CANCELED:
    case DOWNLOAD_TASK_FAILED:
        key = SKIN_GENERAL::STATUS_TEXT_RED_COLOR;
        break;
    default:
        return QColor();
    }
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

// Takes a null item, so callers may pass on what the model returns for a missing cell. The number
// is limited as in RowBuilder, and the limited one is also what the cell stores for the commands.
void DownloadHistoryWidget::SetStatusItemData(QStandardItem *item, DOWNLOAD_TASK_STATUS status)
{
    if (!item)
        return;
    const int shown = status >= DOWNLOAD_TASK_NONE && status <= DOWNLOAD_TASK_FINISHING ? int(status) : 0;
    FillStatusItem(item, shown, StatusText(shown), StatusColor(shown));
}

QString DownloadHistoryWidget::SpeedText(double bytesPerSecond)
{
    double value = bytesPerSecond;
    const char *unit = "B/s";
    if (bytesPerSecond >= 1048576.0) {
        value = bytesPerSecond / 1048576.0;
        unit = "MB/s";
    } else if (bytesPerSecond >= 1024.0) {
        value = bytesPerSecond / 1024.0;
        unit = "KB/s";
    }
    return QStringLiteral("%1 %2").arg(value, 3, 'f', 1).arg(QLatin1String(unit));
}

void DownloadHistoryWidget::SetSpeedItemData(QStandardItem *item, double bytesPerSecond)
{
    if (!item)
        return;
    const QString text = SpeedText(bytesPerSecond);
    item->setText(text);
    item->setToolTip(text);
    item->setTextAlignment(Qt::AlignCenter);
}

// The speed test is written as a negation so that a NaN is caught along with zero and negative
// speeds.
QString DownloadHistoryWidget::RemainingTimeText(double bytesPerSecond, qint64 written, qint64 total)
{
    // No speed yet: nothing to divide by.
    if (!(bytesPerSecond > 0.0))
        return QStringLiteral("00:00");
    // Rounded up, so time is shown until the last byte: 1000 bytes left at 300 per second are 3.33
    // seconds and show "00:04".
    const double seconds = std::ceil(double(total - written) / bytesPerSecond);
    // QTime wraps at 24 hours, so a day or more would show a wrong short time; the text stays
    // empty instead. Comparing as double also keeps a huge value away from the cast to int.
    if (seconds >= 86400.0)
        return QString();
    // More written than the total gives negative seconds, which count as 0.
    const int whole = seconds > 0.0 ? int(seconds) : 0;
    // Hours appear only when needed: 3599 seconds show "59:59", 3600 show "01:00:00".
    return QTime(0, 0).addSecs(whole).toString(whole >= 3600 ? QStringLiteral("hh:mm:ss") : QStringLiteral("mm:ss"));
}

void DownloadHistoryWidget::SetRemainingTimeItemData(QStandardItem *item, double bytesPerSecond, qint64 written,
                                                     qint64 total)
{
    if (!item)
        return;
    item->setText(RemainingTimeText(bytesPerSecond, written, total));
    item->setTextAlignment(Qt::AlignCenter);
}

QString DownloadHistoryWidget::ProgressText(qint64 done, qint64 total)
{
    const ProgressShown shown = ShowProgress(done, total);
    return FormatProgress(shown, StrTable::LoadStr(kSizeUnits[shown.unit]));
}

void DownloadHistoryWidget::SetProgressItemData(QStandardItem *item, qint64 done, qint64 total)
{
    if (!item)
        return;
    const QString text = ProgressText(done, total);
    item->setText(text);
    item->setToolTip(text);
    item->setTextAlignment(Qt::AlignCenter);
}

// ---- rows ----------------------------------------------------------------------------------

int DownloadHistoryWidget::RowWithId(int id) const
{
    // Searches the rows from the top, which makes each call linear in the length of the list.
    // Callers take -1 to mean that the record has no row at present.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QStandardItem *item = m_pModel->item(row, COL_NAME);
        if (item && item->data(kIdRole).toInt() == id)
            return row;
    }
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG, "Fail to map download id");
    return -1;
}

int DownloadHistoryWidget::IdAtRow(int row) const
{
    const QStandardItem *item = m_pModel->item(row, COL_NAME);
    return item ? item->data(kIdRole).toInt() : -1;
}

int DownloadHistoryWidget::StatusFromIndex(const QModelIndex &index) const
{
    const QStandardItem *item = m_pModel->itemFromIndex(index);
    // A missing cell counts as status 0, which allows neither pausing, resuming nor opening.
    return item ? item->data(kStatusRole).toInt() : 0;
}

QList<int> DownloadHistoryWidget::SelectedRows(int column) const
{
    QList<int> rows;
    if (!m_pTable->selectionModel())
        return rows;
    // Qt reports a row here only when all its columns are selected, and once per row. The column
    // decides merely which index is returned, and only its row number is kept.
    for (const QModelIndex &index : m_pTable->selectionModel()->selectedRows(column))
        rows.append(index.row());
    return rows;
}

void DownloadHistoryWidget::Load()
{
    // The selection is saved by task id because rows shift: after one new download the record of
    // row 0 stands in row 1. It must be saved before the rows are rewritten and restored once they
    // carry their new ids.
    m_pTable->BackupSelection(kIdRole, COL_NAME);
    if (QItemSelectionModel *selection = m_pTable->selectionModel())
        selection->clear();
    // The rows arrive as one insertion or removal and one change, not as a signal per row and
    // cell; the records are read in place, newest first, into the rows there are.
    const int count = History() ? History()->RecordCount() : 0;
    // Rows are added or cut at the end only, whichever record came or went, since the contents of
    // every row are written again below. This happens before the signals are blocked, as the view
    // must hear about a changed row count.
    const int rows = m_pModel->rowCount();
    if (rows > count)
        m_pModel->removeRows(count, rows - count);
    else if (rows < count)
        m_pModel->setRowCount(count);
    if (count > 0) {
        // Keeps the model silent while the cells are written. The blocker ends with this block, so
        // the single dataChanged below still reaches the view; emitted inside, it would be lost
        // and the table would show old text.
        const QSignalBlocker quiet(m_pModel);
        RowBuilder cells(m_pModel);
        // The history runs oldest first and the table newest first: with three records, position 0
        // goes to row 2 and position 2 to row 0.
        History()->VisitRecords([&](int position, const DownloadInfo &info) { cells.Row(count - 1 - position, info); });
    }
    if (count > 0)
        emit m_pModel->dataChanged(m_pModel->index(0, 0), m_pModel->index(count - 1, COL_COUNT - 1));
    // The rows were just written with blank live cells, so running tasks get their figures now and
    // not only at the next tick. This call also starts or stops the timer.
    UpdateSpeed();
    m_pTable->RestoreSelection();
    // An empty list says so, as the other lists do, in place of bare headers.
    m_pTable->UpdateEmptyStyle(StrTable::LoadStr(StrTable::vtry_client_history_empty));
    // Needed even if the same rows are selected again, because their statuses may have changed.
    SlotUpdateUi();
}

// Serves as the timer's tick and as the last step of filling the rows in Load. Each call sets the
// timer anew, so it stops by itself after the last unfinished task, and without a manager it does
// not run.
void DownloadHistoryWidget::UpdateSpeed()
{
    FileDownloadMgr *manager = FileDownloadMgr::GetInstance();
    UpdateLiveCells(manager ? *manager->GetProgressMap() : FileDownloadMgr::ProgressMap());
    // The clock refreshes the list only while something downloads.
    if (manager && manager->UncompletedTaskNumber() > 0)
        m_Timer.start(kRefreshMs);
    else
        m_Timer.stop();
}

// The map goes from task id to speed and bytes written. The total size and the status come from
// the history, so both must know the task for its row to change.
void DownloadHistoryWidget::UpdateLiveCells(const QMap<int, std::tuple<double, qint64>> &progress)
{
    for (auto entry = progress.constBegin(); entry != progress.constEnd(); ++entry) {
        const int row = RowWithId(entry.key());
        if (row < 0)
            continue;
        DownloadInfo info;
        if (History())
            History()->GetRecord(entry.key(), info);
        // An entry of a paused or ended task is passed over, so a tick does not overwrite the
        // cells that ItemCleanup has settled.
        if (!IsLive(info.m_Status))
            continue;
        const double speed = std::get<0>(entry.value());
        const qint64 written = std::get<1>(entry.value());
        SetSpeedItemData(m_pModel->item(row, COL_SPEED), speed);
        SetRemainingTimeItemData(m_pModel->item(row, COL_TIME_LEFT), speed, written, info.m_FileSizeByte);
        SetProgressItemData(m_pModel->item(row, COL_PROGRESS), written, info.m_FileSizeByte);
    }
}

void DownloadHistoryWidget::UpdateStatus(int id, DOWNLOAD_TASK_STATUS status)
{
    const int row = RowWithId(id);
    if (row >= 0)
        SetStatusItemData(m_pModel->item(row, COL_STATUS), status);
    // Waiting and running tasks keep their cells; any other status ends the live figures, and the
    // row gets its resting look.
    if (status != DOWNLOAD_TASK_WAITING && !IsLive(status))
        ItemCleanup(id, status);
    SlotUpdateUi();
}

// Blanks time left and speed and settles the progress: full for a completed task, the size reached
// for a paused one, empty otherwise. The sizes are read from the history, so it must hold them
// before the status signal is sent.
void DownloadHistoryWidget::ItemCleanup(int id, DOWNLOAD_TASK_STATUS status)
{
    const int row = RowWithId(id);
    if (row < 0)
        return;
    DownloadInfo info;
    if (History())
        History()->GetRecord(id, info);
    for (int column : {int(COL_TIME_LEFT), int(COL_SPEED)}) {
        // Load writes every column of a row, which is why the cells are used here without a null
        // test.
        QStandardItem *item = m_pModel->item(row, column);
        item->setText(QString());
        item->setToolTip(QString());
    }
    QStandardItem *progress = m_pModel->item(row, COL_PROGRESS);
    if (status == DOWNLOAD_TASK_COMPLETED) {
        SetProgressItemData(progress, info.m_FileSizeByte, info.m_FileSizeByte);
    } else if (status == DOWNLOAD_TASK_PAUSED) {
        SetProgressItemData(progress, info.GetCurFileSize(), info.m_FileSizeByte);
    } else {
        progress->setText(QString());
        progress->setToolTip(QString());
    }
}

// ---- commands ------------------------------------------------------------------------------

void DownloadHistoryWidget::SlotUpdateUi()
{
    // Runs after each change of selection, status or rows, since the buttons depend on all three.
    const QList<int> rows = SelectedRows(COL_STATUS);
    bool canPause = false;
    bool canResume = false;
    for (int row : rows) {
        const int status = StatusFromIndex(m_pModel->index(row, COL_STATUS));
        // One fitting row is enough to enable a command; the slots pick the rows it applies to and
        // skip the others in a mixed selection.
        canPause = canPause || status == DOWNLOAD_TASK_WAITING || status == DOWNLOAD_TASK_DOWNLOADING;
        canResume = canResume || status == DOWNLOAD_TASK_PAUSED;
    }
    // Pausing and resuming need a signed-in user, while opening the folder, removing and clearing
    // work without one.
    const bool signedIn = IsSignedIn();
    bool canOpenFolder = false;
    if (rows.size() == 1) {
        const int status = StatusFromIndex(m_pModel->index(rows.first(), COL_STATUS));
        canOpenFolder = status == DOWNLOAD_TASK_COMPLETED || status == DOWNLOAD_TASK_DOWNLOADING ||
                        status == DOWNLOAD_TASK_PAUSED || status == DOWNLOAD_TASK_FINISHING;
    }
    m_Buttons.value(DH_BTN_PAUSE)->setEnabled(canPause && signedIn);
    m_Buttons.value(DH_BTN_RESUME)->setEnabled(canResume && signedIn);
    m_Buttons.value(DH_BTN_OPEN_FOLDER)->setEnabled(canOpenFolder);
    m_Buttons.value(DH_BTN_REMOVE)->setEnabled(!rows.isEmpty());
    m_Buttons.value(DH_BTN_CLEAR)->setEnabled(m_pModel->rowCount() > 0);
}

void DownloadHistoryWidget::ReloadLater()
{
    // A zero timer runs Load from the event loop, after the calling slot and the manager's work
    // have returned, so rows are not rewritten under a running command. With this widget as
    // context, the call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, &DownloadHistoryWidget::Load);
}

void DownloadHistoryWidget::SlotPauseSelected()
{
    // The ids are collected before the manager is called, because its signals can update the table
    // while rows are still being read.
    QList<int> ids;
    for (int row : SelectedRows(COL_STATUS)) {
        const int status = StatusFromIndex(m_pModel->index(row, COL_STATUS));
        if (status == DOWNLOAD_TASK_WAITING || status == DOWNLOAD_TASK_DOWNLOADING)
            ids.append(IdAtRow(row));
    }
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance())
        manager->PauseTasks(ids);
}

void DownloadHistoryWidget::SlotResumeSelected()
{
    FileDownloadMgr *manager = FileDownloadMgr::GetInstance();
    if (!manager)
        return;
    for (int row : SelectedRows(COL_STATUS)) {
        // Only paused rows are resumed. The record is fetched from the history by id, since the
        // table holds just part of what a task needs.
        if (StatusFromIndex(m_pModel->index(row, COL_STATUS)) != DOWNLOAD_TASK_PAUSED)
            continue;
        DownloadInfo info;
        if (History() && History()->GetRecord(IdAtRow(row), info))
            manager->ResumeTask(info, this);
    }
    ReloadLater();
}

void DownloadHistoryWidget::SlotRemoveSelected()
{
    // Takes the selected rows whatever their status, running ones included.
    QList<int> ids;
    for (int row : SelectedRows(COL_NAME))
        ids.append(IdAtRow(row));
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance())
        manager->RemoveTasks(ids);
    ReloadLater();
}

// Goes through all rows and ignores the selection. Failed and paused downloads stay in the list,
// so they can still be seen or resumed.
void DownloadHistoryWidget::SlotClearCompletedAndCanceledItems()
{
    QList<int> ids;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const int status = StatusFromIndex(m_pModel->index(row, COL_STATUS));
        if (status == DOWNLOAD_TASK_COMPLETED || status == DOWNLOAD_TASK_CANCELED)
            ids.append(IdAtRow(row));
    }
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance())
        manager->RemoveTasks(ids);
    ReloadLater();
}

// Gives the path of the file as it now lies on disk, or an empty text unless exactly one row is
// selected. Until a download is completed its file bears the partial suffix, so the file manager
// would not find it under the plain name.
QString DownloadHistoryWidget::FolderCommandPath() const
{
    const QList<int> rows = SelectedRows(COL_PATH);
    if (rows.size() != 1)
        return QString();
    const int row = rows.first();
    const QString folder = m_pModel->item(row, COL_PATH)->text();
    QString name = m_pModel->item(row, COL_NAME)->text();
    if (StatusFromIndex(m_pModel->index(row, COL_STATUS)) != DOWNLOAD_TASK_COMPLETED)
        name += DownloadInfo::PartialSuffix();
    return QDir::toNativeSeparators(QStringLiteral("%1/%2").arg(folder, name));
}

// Unlike FolderCommandPath this gives a path for a completed download only, so a partial file is
// never opened. The context menu's condition and SlotOpenFile both rely on the empty text for
// everything else.
QString DownloadHistoryWidget::OpenCommandPath() const
{
    const QList<int> rows = SelectedRows(COL_STATUS);
    if (rows.size() != 1)
        return QString();
    const int row = rows.first();
    if (StatusFromIndex(m_pModel->index(row, COL_STATUS)) != DOWNLOAD_TASK_COMPLETED)
        return QString();
    return QStringLiteral("%1/%2").arg(m_pModel->item(row, COL_PATH)->text(), m_pModel->item(row, COL_NAME)->text());
}

void DownloadHistoryWidget::SlotOpenSelectedDownloadFolder()
{
    const QString path = FolderCommandPath();
    if (path.isEmpty())
        return;
    // The file manager selects the file where it can; else the folder opens. Nothing is reported.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    // The folder is captured by value, so the fallback does not depend on this function's locals
    // if it is called after the return.
    FileManagerShow::ShowItem(path, [folder] { QDesktopServices::openUrl(folder); });
}

// A double click gets here for a row of any status; the empty path makes it do nothing unless the
// download is completed.
void DownloadHistoryWidget::SlotOpenFile()
{
    const QString path = OpenCommandPath();
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
