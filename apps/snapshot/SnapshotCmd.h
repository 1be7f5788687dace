#pragma once
// The owner of one snapshot list command request: it carries the command (SNAPSHOT_ACTION_TYPE
// 0 to 8), so that the reply handler knows what was done.

#include "webapi/Destructible.h"

class SnapshotCmd : public Destructible
{
public:
    explicit SnapshotCmd(int cmd) : m_cmd(cmd) {}
    int GetCmd() const { return m_cmd; }

private:
    int m_cmd;
};
