#pragma once
// "Import Cardholder": many cardholders at once from a CSV file. The chosen file goes up to the
// server ("UploadCardHolder"), which sends back its first four columns as rows of text; the rows
// stand in an editable table under four column choices (first name, last name, PIN, card number
// or unassigned). Every upload, mapping change, edit and deleted row checks all cells again
// (DoorCardholderImportRules) against the file and the cardholders already on the server, and
// marks the bad ones in red with the reason. OK refuses invalid cells or mapping in words (the
// first invalid cell scrolled to, selected and opened with its reason beside it); with
// conflicts it asks whether to replace the existing cardholders or ignore the new ones, then
// sends the rows ("ImportCardHolder") and hands the server's job id on (SigImportProcessStart)
// before closing; the cardholder tab follows the job.
//
// A file that is no ".csv" (in any case) is refused in words. Every call goes to the server of
// the window the dialog opens over (GetAppCrvId). At most one request is in flight; a new one
// aborts the last, and so does closing. A refused upload or import says the server's reason and
// keeps the table. The rows carry PINs and card numbers: nothing here logs them. GUI thread only.

#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <json/json.h>

#include "apps/door/CardholderTab/DoorCardholderImportRules.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/window/BorvWindow.h"

class BorvComboBox;
class BorvFileButton;
class BorvRadioOptionWindow;
class BorvTable;
class CompositeTableDelegate;
class DelegateHandlerBase;
class DelegateHandlerDelete;
class Destructible;
class QStandardItemModel;

class DoorCardholderImportDialog : public BorvWindow
{
    Q_OBJECT
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    // The four field columns and the combos above them: with the delete column and a scroll bar
    // they fit the table inside the window's margins.
    static constexpr int kColumnWidth = 130;

    DoorCardholderImportDialog();
    ~DoorCardholderImportDialog() override;

    // The parts, for the tests and the gallery.
    BorvFileButton *GetFileButton() const { return m_fileBtn; }
    QList<BorvComboBox *> GetCombos() const { return m_combos; }
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    QVector<int> GetColumnTypes() const { return m_types; }
    BorvRadioOptionWindow *GetOptionWindow() const { return m_options; }
    // The rows as the table holds them, with their marks.
    QVector<DoorCardholderImportRules::Row> GetRows() const;
    // What the server holds already (filled when the cardholder list answers).
    void SetExisting(const DoorCardholderImportRules::Existing &existing) { m_existing = existing; }
    // Fills the table as an upload reply does, then checks it.
    void SetRows(const QVector<QStringList> &rows);

signals:
    void SigImportProcessStart(int Pid);

public slots:
    void SlotFileSelected(const QString &strFilePath);
    void SlotLoadingMask(bool blMask);
    void SlotShowNoUsb();
    void SlotDataTypeConfigChanged();
    void SlotOk();
    void SlotItemEdited();
    void SlotDeleteItem(int Row, int Column);
    void SlotImportOptionChosen(int Index);
    void SlotLoadBack(const BorvWebApiStore *pStore, const RecordPtrList &Records);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void InitWebApiStore();
    void InitSignal();
    QVector<int> ChosenTypes() const;
    bool ValidateDataTypeConfig();
    void ValidateData();
    // A refused OK: the first invalid cell in table order scrolled to, selected and opened, its
    // reason beside it.
    void RevealFirstInvalidCell(const QVector<DoorCardholderImportRules::Row> &rows);
    void UploadCallback(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void AbortPending();

    QSharedPointer<BorvWebApiStore> m_store;
    DoorCardholderImportRules::Existing m_existing;
    BorvFileButton *m_fileBtn = nullptr;
    QList<BorvComboBox *> m_combos;
    BorvTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    CompositeTableDelegate *m_delegate = nullptr;
    QMap<int, DelegateHandlerBase *> m_handlers;
    DelegateHandlerDelete *m_deleteHandler = nullptr;
    QVector<int> m_types;
    BorvRadioOptionWindow *m_options = nullptr;
    int m_reqId = -1;
};
