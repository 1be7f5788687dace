#pragma once
// STAND-IN: the edge storage and edge retrieval commands, no-ops with their listed triples, so
// that the camera editor's capability batch queues its whole set from the start. The edge
// recording commands' own unit takes this file's place (and the include in FullCameraEdit.cpp
// changes). Execute writes one debug line and touches no field. GUI thread only.

#include "apps/camera/Command/AbstractCamEditCmd.h"

class CmdEdgeStorageClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeStorageClear();
    void Execute() override;
};

class CmdEdgeStorageLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeStorageLoad();
    void Execute() override;
};

class CmdEdgeStorageSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeStorageSelect();
    void Execute() override;
};

class CmdEdgeStorageEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeStorageEnable();
    void Execute() override;
};

class CmdEdgeStorageShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeStorageShow();
    void Execute() override;
};

class CmdEdgeRetrieveClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeRetrieveClear();
    void Execute() override;
};

class CmdEdgeRetrieveLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeRetrieveLoad();
    void Execute() override;
};

class CmdEdgeRetrieveSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeRetrieveSelect();
    void Execute() override;
};

class CmdEdgeRetrieveEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeRetrieveEnable();
    void Execute() override;
};
