#pragma once
// What the Save of every event detection page shares (and the hint a page gives as it changes): the checks that come first, each saying why
// nothing goes out in the page's status bar ("forminvalid" for invalid fields, revealing the first
// with its reason beside it; "setting_nochange" for unchanged ones), the detection player's level bar stopped and "Saving..." shown; then one
// "BORV.Vantory.Camera.Event" save request in flight per page, a new one aborting the last. The
// page is any widget with IsDirty() and the SigSetStatusWidget(int, QString, int, int) signal.
// GUI thread only.

#include <json/json.h>

#include <QSharedPointer>
#include <QString>

#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvInvalidField.h"

class Destructible;

class EventDetectionSave
{
public:
    // Whether the page's controls go out now: legal (the page's own check, taken by the caller)
    // and changed. The player may be null (a page without one).
    template <class Page>
    static bool Begin(Page *page, bool legal, EventDetectionPlayerWidget *player)
    {
        if (!legal) {
            // At the first refused field, focused, with its reason beside it.
            QWidget *field = BorvInvalidField::FirstField(page);
            if (field)
                BorvInvalidField::Reveal(field);
            emit page->SigSetStatusWidget(2, BorvInvalidField::Message(field), 0, 0);
            return false;
        }
        if (!page->IsDirty()) {
            emit page->SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_setting_nochange), 0, 5000);
            return false;
        }
        if (player)
            player->StopLevelBar();
        emit page->SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_saving), 1, 0);
        return true;
    }

    // The page's hint in the window's status line after a change of its controls: while the page
    // is shown, "forminvalid" for invalid input (legal() is the page's own check, asked only
    // then) or "save_to_obain_new_status" for a change, else none; once the page was left, the
    // hint it gave goes when its change was discarded. *shown tells whether its hint is up.
    template <class Page, class Legal>
    static void UpdateHint(Page *page, Legal legal, bool *shown)
    {
        if (!page->isVisible()) {
            if (*shown && !page->IsDirty()) {
                *shown = false;
                emit page->SigSetStatusWidget(3, QString(), 0, 0);
            }
            return;
        }
        *shown = true;
        if (!legal()) {
            emit page->SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_forminvalid), 0, 0);
        } else if (page->IsDirty()) {
            emit page->SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_save_to_obain_new_status), 0,
                                          0);
        } else {
            *shown = false;
            emit page->SigSetStatusWidget(3, QString(), 0, 0);
        }
    }

    // Sends method of "BORV.Vantory.Camera.Event" v1 to serverId with params, answered by done;
    // *pending holds the request's id (0 once answered, which done sets).
    template <class Page>
    static void Send(Page *page, const QString &method, int serverId, const Json::Value &params, int *pending,
                     typename BorvWebApiCallbackAdapter<Page>::Member done)
    {
        if (*pending > 0)
            AbortReq(*pending);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending event detection save '%s', params = '%s'",
                 qPrintable(method), VTRYJson::Write(params).c_str());
        *pending = SendWebApi(QStringLiteral("BORV.Vantory.Camera.Event"), method, 1, serverId, params,
                              QSharedPointer<Destructible>(),
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<Page>(page, done)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    }
};
