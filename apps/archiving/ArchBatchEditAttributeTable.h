#pragma once
// The attribute table of the archiving batch edit wizard: the nine settings of a task that a
// batch edit copies, under four groups (General, Storage, Recording, Advanced), each with the base
// task's current value and an Apply tick. Settings that only scheduled tasks have are grey, show no
// value and cannot be ticked (not even by the header's check-all box) when the base task is a
// one-time task. Preview mode shows only the ticked rows, with the preview tick images.
//
// Export writes the ticked settings with the base task's values under "attrs" (a limit travels
// with its switch, and only when switched on); IsAllAttrGeneral tells whether every ticked
// setting exists for both task kinds. The base task is read from the archiving store when the
// table is filled and when it exports. GUI thread only.

#include <json/json.h>

#include "widget/batch/BorvBatchAttributeTable.h"

class ArchBatchEditAttributeTable : public BorvBatchAttributeTable
{
    Q_OBJECT
public:
    enum GROUP
    {
        GROUP_GENERAL = 0,
        GROUP_STORAGE = 1,
        GROUP_RECORDING = 2,
        GROUP_ADVANCED = 3,
        GROUP_COUNT = 4,
    };
    enum ArrtEnum
    {
        ATTR_SCHEDULE = 0,
        ATTR_STORAGE_PATH = 1,
        ATTR_DAY_LIMIT = 2,
        ATTR_SIZE_LIMIT = 3,
        ATTR_ROTATE_FILE = 4,
        ATTR_REC_SCHEDULE = 5,
        ATTR_REC_MODE = 6,
        ATTR_USE_REC_DET = 7,
        ATTR_NO_OVERLAP = 8,
        ATTR_COUNT = 9,
    };
    // Roles of column 0 of an attribute row.
    static constexpr int kKeyRole = Qt::UserRole + 1;
    static constexpr int kValueRole = Qt::UserRole + 2;
    static constexpr int kGeneralRole = Qt::UserRole + 3;

    struct AttrDef
    {
        GROUP group;
        const char *key;
        ArrtEnum attr;
        bool forEveryKind;
        bool scheduledOnly;
    };
    static const AttrDef &Definition(int index);
    static QString AttrName(ArrtEnum attr);
    static QString GroupTitle(GROUP group);
    // The value shown after a setting's name, from a task record.
    static QString ValueText(ArrtEnum attr, const Json::Value &task);

    ArchBatchEditAttributeTable(QWidget *parent, TABLE_MODE mode, const int &taskId);

    void InitContent();
    void AddAttribute(const QModelIndex &group, const QString &name, const bool &scheduledOnly, const QString &key,
                      const QString &valueText, bool forEveryKind);
    bool IsAllAttrGeneral() const;
    void Export(Json::Value &params);
    void ExportToJsonRecursive(Json::Value &attrs, const QModelIndex &index);

    // The source row of a setting's key (column 0), for tests and the gallery.
    QModelIndex FindAttribute(const QString &key) const;

protected:
    void ApplyColumnWidths() override;

private:
    int m_taskId;
};
