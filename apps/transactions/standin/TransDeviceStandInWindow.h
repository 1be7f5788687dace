#pragma once
// Stand-in: the editor of one POS device until the device editor window lands. It says so in
// words under its title and holds the device's pages as tabs (the data definition page today;
// another page is added with AddPage). The data definition page is live: its raw input client
// talks to the device's server, and a connect sends the device record the row describes with the
// page's values (these are written to the journal at debug level; the record holds no password).
// Save is disabled: nothing is written to the server. Close asks first when a page holds a change;
// the window is deleted when closed, and the client with it, which closes the server's connection.
// GUI thread only.

#include <QModelIndex>

#include <json/json.h>

#include "widget/BorvRevertableGroup.h"
#include "widget/BorvWindow.h"

class BorvTabWidget;
class QLabel;
class TransInputStreamClient;
class TransWizardDefinitionPage;

class TransDeviceStandInWindow : public BorvWindow, public BorvRevertableGroup
{
    Q_OBJECT
public:
    explicit TransDeviceStandInWindow(const QModelIndex &device);

    // A page of the device as a further tab, tracked for changes when it is revertable.
    void AddPage(QWidget *page, const QString &title);
    // The record a connect sends: the row's connection settings, then the pages' values.
    Json::Value GetDeviceRecord();

    BorvTabWidget *GetTabs() const { return m_tabs; }
    TransWizardDefinitionPage *GetDefinitionPage() const { return m_definition; }
    TransInputStreamClient *GetInputStream() const { return m_input; }
    QString GetNote() const;

public slots:
    void SlotCheckClose();

private slots:
    void SlotConnect();

private:
    Json::Value m_record;
    BorvTabWidget *m_tabs = nullptr;
    QLabel *m_note = nullptr;
    TransInputStreamClient *m_input = nullptr;
    TransWizardDefinitionPage *m_definition = nullptr;
};
