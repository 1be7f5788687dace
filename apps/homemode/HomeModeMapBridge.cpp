/*
 * Turns the page's calls into signals for the view, passing values on unchanged and folding ready
 * and failed into one flag.
 */
#include "apps/homemode/HomeModeMapBridge.h"

HomeModeMapBridge::HomeModeMapBridge(QObject *parent) : QObject(parent)
{
}

void HomeModeMapBridge::SlotUpdateAddrByMarkDragEnd(const QVariant &Lat, const QVariant &Lng)
{
    emit SigDragEnd(Lat, Lng);
}

void HomeModeMapBridge::SlotMapReady()
{
    emit SigPageReady(true);
}

void HomeModeMapBridge::SlotMapFailed()
{
    emit SigPageReady(false);
}
